// SPDX-License-Identifier: MIT
#include "signsendcommand.h"

#include "clicommand.h"

#include "core/messagefile.h"
#include "core/schedule.h"

#include <QJsonArray>

// Sends the slots of a scheduling file to a sign, or lists them. ReadOptions decides which of the
// two is wanted and keeps it in m_list, so it has to run before Frame. Frame reads and parses the
// file in both cases; it then either prints the list, or has TCommandModel check the values and
// build the frame.
class ScheduleCommand : public SignSendCommand {
public:
    QString Name() const override { return QStringLiteral("schedule"); }
    QString Summary() const override { return QStringLiteral("send a scheduling file's 32 slots to a sign"); }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl schedule FILE.sct --address N [OPTIONS]\n"
                   "       velmarctl schedule FILE.sct --list\n\n"
                   "Sends the 32 slots of the scheduling file FILE (- for standard input) to sign\n"
                   "N in one frame, as Send All Now! does after opening it; --list prints the\n"
                   "scheduler's 32 list lines instead. A file that does not read whole (fewer\n"
                   "than 32 lines, a word that is not a number, a number the sign cannot carry)\n"
                   "is refused with the line and the reason, and nothing is sent.\n\n") +
               OptionsHelp();
    }

protected:
    TOptionTable OwnOptions() const override
    {
        return {
            {QStringLiteral("--list"), {}, QStringLiteral("print the slots as the scheduler lists them")}};
    }
    bool ReadOptions(const OptionWalker &walker, QString *error) override
    {
        m_list = walker.Has(QStringLiteral("--list"));
        // The flags are equal in just the two bad cases, neither option given or both; exactly one
        // of them passes.
        if (walker.Has(QStringLiteral("--address")) == m_list) {
            if (error)
                *error = cli::tr("give either --address N or --list");
            return false;
        }
        return true;
    }

    bool Frame(const OptionWalker &walker, QJsonObject &values, QByteArray &frame, int &status) override
    {
        const QStringList &rest = walker.Operands();
        QByteArray bytes;
        if (!ReadOneFile(rest, bytes, status, InputFile::Kind::Schedule))
            return false;
        // The file is read here, so that its refusals name it; the model builds the frame of
        // its lines.
        QString error;
        TScheduleTable table{};
        Schedule::EmptyAll(table);
        const QString name = rest[0] == u"-" ? cli::tr("standard input") : rest[0];
        // Parsing comes before the choice between listing and sending, so a file that does not
        // read whole is refused with --list as well.
        if (!Schedule::Parse(bytes, name, table, &error)) {
            status = cli::Fail(Name(), error, 2);
            return false;
        }
        // Returning false is no failure here: it means that there is no frame to send, and status
        // 0 makes the listing a success. This stands before Check because ReadOptions has already
        // ruled out an --address together with --list.
        if (m_list) {
            cli::WriteOut(Schedule::ListLines(table).join(u'\n') + u'\n');
            status = 0;
            return false;
        }
        TCommandRefusals refusals;
        if (!TCommandModel::Check(*Definition(), values, DoorCli, refusals))
            return Refuse(refusals, status);
        // The model gets the lines of the file, not table, which has only served for the refusals
        // and the list. values belongs to the caller, so the lines are still in it after Frame
        // returns.
        values.insert(QStringLiteral("lines"), QJsonArray::fromStringList(MessageFile::Decode(bytes).lines));
        if (!TCommandModel::Build(*Definition(), values, frame, refusals))
            return Refuse(refusals, status);
        return true;
    }

private:
    bool m_list = false;
};

VELMAR_REGISTER_COMMAND(ScheduleCommand)
