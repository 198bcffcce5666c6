// SPDX-License-Identifier: MIT
#include "core/commandmodel.h"
#include "core/optionwalker.h"

#include "support/testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Tests the command model, which turns named fields into the frame for a sign. Fields written as
// JSON go through TCommandModel::FromJson or straight to Frame, and can be stored with Arguments
// and restored with FromArguments. The tests check that this detour keeps the frame, that bad
// fields give the right refusal and no frame, that PutAddress fills in a missing address, and that
// Options agrees with the field definitions. Text that is not valid JSON gives an empty object
// here, not an error.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A program's names for fields, as the bridge words them.
QString jsonName(const TCommandRefusal &r, const QString &field)
{
    // The item number is added only for the field that was refused. Other fields named in the same
    // message, such as the one it goes together with, are worded without it.
    return r.Item > 0 && field == r.Field ? QStringLiteral("field \"%1\", item %2").arg(field).arg(r.Item)
                                          : QStringLiteral("field \"%1\"").arg(field);
}

// The name must be one that Find knows: the check only records a failure and does not leave the
// function.
const TCommandDefinition &definition(const char *name)
{
    const TCommandDefinition *c = TCommandModel::Find(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return *c;
}

// Builds the frame of a command that is expected to be accepted; if it is refused, the refusals
// are printed. EXPECT is used because ASSERT cannot stand in a function that returns a value.
QByteArray frameOf(const char *command, const QJsonObject &values, TCommandDoor door = DoorBridge)
{
    QByteArray frame;
    TCommandRefusals refusals;
    // The fixed date and time keep the clock out of the result, so two calls with the same fields
    // can be compared.
    EXPECT_TRUE(TCommandModel::Frame(definition(command), values, door, frame, refusals,
                                     QDateTime(QDate(2027, 1, 3), QTime(17, 5, 9))))
        << command << ": " << TCommandModel::Text(refusals, jsonName).toStdString();
    return frame;
}

} // namespace

// A stored job keeps its command as arguments: read back, they give the same frame, for every
// command and for texts that begin with "-".
TEST(CommandModel, EveryCommandReadsBackFromItsArgumentsToTheSameFrame)
{
    // The fields are raw strings, so the backslashes in them are JSON escapes: "\\Hello\\" reaches
    // the model as \Hello\. Some values begin with "-", such as "-12345" and "-Left", and must not
    // be taken for options when they are read back.
    const struct {
        const char *Command;
        const char *Fields;
    } cases[] = {
        {"activate", R"({"number":4,"address":2,"duration":10,"next":5})"},
        {"send",
         R"({"lines":["Scroll \\Hello\\.","Jump, Wide, \\-x\\ then Freeze."],"number":3,"urgent":5,"address":7})"},
        {"send", R"({"blocks":[{"kind":0,"text":"Hi"}],"number":2})"},
        {"scroll-speed", R"({"address":3,"speed":2})"},
        {"flash-rate", R"({"address":0,"rate":1})"},
        {"refresh", R"({"address":200,"micros":750})"},
        {"config", R"({"current":8,"new":9,"width":20,"baud":9600,"two-digit":true})"},
        {"date", R"({"at":"2027-02-28"})"},
        {"time", R"({"at":"2027-02-28 23:59:58"})"},
        {"numeric", R"({"value":"-12345","address":150,"three-digit":true})"},
        {"numeric", R"({"value":"42"})"},
        {"preset", R"({"address":4,"value":"  -007 "})"},
        {"rate", R"({"address":1,"hours":0,"minutes":1,"seconds":30,"tenths":5,"hundredths":0})"},
        {"static", R"({"text":["-Left","Right"],"start":5,"width":10,"no-center":true})"},
    };
    for (const auto &c : cases) {
        const QJsonObject values = json(c.Fields);
        // The frame from the original fields is the reference for the one built after the detour.
        const QByteArray frame = frameOf(c.Command, values);
        ASSERT_FALSE(frame.isEmpty()) << c.Command;
        QByteArray input;
        // Arguments gets input as well as the fields. The same buffer has to go to FromArguments
        // together with the list, as the two make up the stored command.
        const QStringList args = TCommandModel::Arguments(definition(c.Command), values, input);
        QJsonObject back;
        TCommandRefusals refusals;
        ASSERT_TRUE(TCommandModel::FromArguments(definition(c.Command), args, input, back, refusals))
            << c.Command << ": " << args.join(u' ').toStdString();
        // Only the frames are compared, not the two sets of fields, so a command may come back in
        // another form as long as the sign gets the same bytes. Hex makes a difference readable.
        EXPECT_EQ(frameOf(c.Command, back).toHex(' '), frame.toHex(' '))
            << c.Command << " " << args.join(u' ').toStdString();
    }
}

// Each refusal names the field and the rule, in the door's words, and nothing is built.
TEST(CommandModel, RefusalsNameTheFieldAndTheRule)
{
    // Field and Rule are the stable keys of a refusal, and Words is its full text. Items, lines
    // and columns count from 1. In the line with U+0112, "Scroll \" takes 8 columns and "a" the
    // ninth, so the character is in column 10. Giving both lines and blocks is refused even when
    // both are empty, so being present is what counts there.
    const struct {
        const char *Command;
        const char *Fields;
        const char *Field;
        const char *Rule;
        // Null where only the keys matter; the text must then merely not be empty.
        const char *Words;
    } cases[] = {
        {"activate", R"({})", "number", "required", "field \"number\" is needed"},
        {"activate", R"({"number":300})", "number", "range",
         "field \"number\" takes a whole number from 0 to 99, not \"300\""},
        {"activate", R"({"number":"4"})", "number", "type",
         "field \"number\" takes a whole number from 0 to 99, not \"4\""},
        {"activate", R"({"number":[1,1,1]})", "number", "type", "field \"number\" takes one value"},
        {"activate", R"({"number":1.5})", "number", "type",
         "field \"number\" takes a whole number from 0 to 99, not \"1.5\""},
        {"activate", R"({"number":1,"duration":5})", "duration", "together",
         "field \"duration\" and field \"next\" go together"},
        {"activate", R"({"number":1,"colour":"red"})", "colour", "unknown", "unknown field \"colour\""},
        {"send", R"({"number":1})", "lines", "required", "field \"lines\" or field \"blocks\" is needed"},
        {"send", R"({"lines":["garbage line"]})", "lines", "block",
         "field \"lines\", line 1 does not parse as a block"},
        {"send", R"({"lines":["Scroll \\a\u0112b\\."]})", "lines", "character",
         "field \"lines\", line 1, column 10: \"\u0112\" (U+0112) is not a Windows-1252 character; it cannot "
         "go to a sign"},
        {"send", R"({"lines":[],"blocks":[]})", "lines", "either",
         "give either field \"lines\" or field \"blocks\", not both"},
        {"send", R"({"lines":[]})", "lines", "empty", nullptr},
        {"config", R"({"current":1,"new":2,"width":20,"baud":9601})", "baud", "choice",
         "field \"baud\" takes 150, 300, 600, 1200, 2400, 4800 or 9600, not \"9601\""},
        {"numeric", R"({"value":"1","three-digit":true})", "three-digit", "with",
         "field \"three-digit\" goes with field \"address\""},
        {"numeric", R"({"value":"12\u000434"})", "value", "character", nullptr},
        {"preset", R"({"address":1,"value":"12\u001234"})", "value", "character", nullptr},
        {"static", R"({"text":[]})", "text", "count", "field \"text\" takes 1 to 24 texts, not \"0\""},
        {"static", R"({"text":["ok","a\nb"]})", "text", "break", nullptr},
        {"static", R"({"text":["twenty-one characters"]})", "text", "length",
         "field \"text\", item 1 has 21 characters; the display takes 20 (field \"width\", 1 to 99)"},
        {"static", R"({"text":["\u0003"]})", "text", "character", nullptr},
        {"time", R"({"at":"2027-13-01 00:00:00"})", "at", "format", nullptr},
        {"date", R"({"at":"0000-01-01"})", "at", "format", nullptr},
        {"scroll-speed", R"({"address":1,"speed":true})", "speed", "type", nullptr},
        {"schedule", R"({"address":1,"lines":["x"]})", "lines", "format", nullptr},
        // A stored line must read back as one line.
        {"schedule", R"({"address":1,"lines":["0 0 0 0\r\u0000"]})", "lines", "character",
         "field \"lines\", line 1, column 8: U+000D is a control character; it cannot go to a sign"},
        {"send", R"({"lines":["Scroll \\a\\.","Scroll \\b\u0000\\."]})", "lines", "character", nullptr},
    };
    for (const auto &c : cases) {
        const QJsonObject fields = json(c.Fields);
        // A typing error in a case would give an empty object, which could be refused for a
        // missing field and hide the mistake. Only "{}" may be empty.
        ASSERT_FALSE(fields.isEmpty() && std::string(c.Fields) != "{}") << c.Fields;
        QJsonObject values;
        TCommandRefusals refusals;
        QByteArray frame;
        // Either step may refuse, and both report into the same list. Frame runs only if the
        // fields could be read, because values is not complete otherwise.
        const bool read =
            TCommandModel::FromJson(definition(c.Command), fields, DoorBridge, values, refusals);
        const bool built =
            read && TCommandModel::Frame(definition(c.Command), values, DoorBridge, frame, refusals);
        EXPECT_FALSE(built) << c.Command << " " << c.Fields;
        // A refused command must not leave part of a frame behind.
        EXPECT_TRUE(frame.isEmpty()) << c.Command << " " << c.Fields;
        // This has to stop the test, since first() below needs at least one entry.
        ASSERT_FALSE(refusals.isEmpty()) << c.Command << " " << c.Fields;
        // Only the first refusal is checked, so the order in which the rules are tried matters
        // when a case breaks several.
        EXPECT_EQ(refusals.first().Field.toStdString(), c.Field) << c.Command << " " << c.Fields;
        EXPECT_EQ(refusals.first().Rule.toStdString(), c.Rule) << c.Command << " " << c.Fields;
        const QString words = TCommandModel::Text(refusals.first(), jsonName);
        if (c.Words)
            EXPECT_EQ(words.toStdString(), c.Words) << c.Command << " " << c.Fields;
        EXPECT_FALSE(words.isEmpty());
    }
}

// The sign's own address goes where a request names none, and never over one it names.
TEST(CommandModel, ARequestWithoutAnAddressReachesTheSignsOwn)
{
    // The field that receives the address depends on the command: "address", "current" for config
    // and "start" for static. An address of 0 counts as named and stays. Numeric and time go on
    // without one, written here as -1.
    const struct {
        const char *Command;
        const char *Fields;
        const char *Field;
        int Expected;
    } cases[] = {
        {"activate", R"({"number":1})", "address", 7},
        {"activate", R"({"number":1,"address":0})", "address", 0},
        {"config", R"({"new":2,"width":20,"baud":9600})", "current", 7},
        {"static", R"({"text":["a"]})", "start", 7},
        {"numeric", R"({"value":"1"})", "address", -1},
        {"time", R"({})", "address", -1},
    };
    for (const auto &c : cases) {
        QJsonObject values = json(c.Fields);
        TCommandModel::PutAddress(definition(c.Command), values, 7);
        const QJsonValue v = values.value(QLatin1String(c.Field));
        // toInt gives 0 for a missing value, which would look like address 0, so a missing field
        // is turned into -1 first.
        EXPECT_EQ(v.isUndefined() ? -1 : v.toInt(), c.Expected) << c.Command;
    }
}

// velmarctl's options are the fields a person gives on the command line: a message's lines come
// from its file, never from an option, and every option's range is the field's.
TEST(CommandModel, OptionsAreTheFieldsOfTheCommandLine)
{
    for (const TCommandDefinition &c : TCommandModel::All())
        for (const TOptionEntry &e : TCommandModel::Options(c)) {
            // The option name without its two leading dashes must be the name of a field of the
            // same command.
            const TCommandField *f = c.Field(e.Name.mid(2));
            // Stops here because the checks below read through the pointer.
            ASSERT_NE(f, nullptr) << c.Name.toStdString() << " " << e.Name.toStdString();
            EXPECT_NE(f->Kind, TFieldKind::Lines) << c.Name.toStdString() << " " << e.Name.toStdString();
            EXPECT_NE(f->Kind, TFieldKind::Blocks) << c.Name.toStdString() << " " << e.Name.toStdString();
            // An operand is given by its position and not by a name, so it must not be listed
            // among the options.
            EXPECT_FALSE(f->Operand) << c.Name.toStdString() << " " << e.Name.toStdString();
            // Only number fields have their limits compared.
            if (f->Kind == TFieldKind::Number)
                EXPECT_EQ(std::make_pair(e.Min, e.Max), std::make_pair(f->Min, f->Max))
                    << c.Name.toStdString();
        }
}
