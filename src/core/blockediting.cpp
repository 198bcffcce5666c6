// SPDX-License-Identifier: MIT
#include "blockediting.h"

#include "messagefile.h"

#include <QCoreApplication>

namespace {

bool hasControlCharacter(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 32)
            return true;
    return false;
}

// Fields are matched as the encoder matches them: only a to z change case.
QString asciiUpper(QString text)
{
    for (QChar &c : text)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(char16_t(c.unicode() - 32));
    return text;
}

} // namespace

QString BlockEntryError(const TBlockInfo &block, bool timeEnable, bool dateEnable)
{
    const QString &text = block.Text;
    if (IsTextKind(block.Kind)) {
        if (text.isEmpty())
            return QStringLiteral("There must be at least 1 character for this block.");
        // The backslash closes the text of every kind, so no kind may carry one.
        if (text.contains(u'\\'))
            return QStringLiteral("The character \"\\\" is reserved and cannot be used in a block.");
        // Jump to Wipe text is held neither to the sign's width nor to Scroll's field rules: the
        // fields grow on the sign to lengths the program cannot know, and lines from files and
        // the clipboard are never checked, so a limit here would refuse text the sign may show
        // while guarding nothing. The preview shows what fits.
        if (block.Kind == btScroll) {
            const QString upper = asciiUpper(text);
            const bool anyField =
                upper.contains(QLatin1String("|TIME|")) || upper.contains(QLatin1String("|DATE|")) ||
                upper.contains(QLatin1String("|TEMPF|")) || upper.contains(QLatin1String("|TEMPC|"));
            if (text.contains(u'|') && !anyField)
                return QStringLiteral("The character \"|\" is reserved. Only fields "
                                      "\"|Time|\",\"|Date|\",\"|TEMPF|\", and \"|TEMPC|\" are allowed");
            // Where to turn the field on, in the words of the hint and of the Environment dialog.
            if (upper.contains(QLatin1String("|TIME|")) && !timeEnable)
                return QCoreApplication::translate("BlockEditing",
                                                   "The |Time| field is not enabled and cannot be used.\n"
                                                   "To use |TIME|, tick \"Sign has Time\" in Options > Environment.");
            if (upper.contains(QLatin1String("|DATE|")) && !dateEnable)
                return QCoreApplication::translate("BlockEditing",
                                                   "The |Date| field is not enabled and cannot be used.\n"
                                                   "To use |DATE|, tick \"Sign Has Date\" in Options > Environment.");
        }
    }
    return BlockLineError(block);
}

QString BlockLineError(const TBlockInfo &block)
{
    const QString &text = block.Text;
    if (block.Kind < btScroll || block.Kind > btComment)
        return QStringLiteral("Please choose a type of block.");
    if (IsTextKind(block.Kind)) {
        if (text.contains(u'\\'))
            return QStringLiteral("The character \"\\\" is reserved and cannot be used in a block.");
    } else if (block.Kind == btPause) {
        // The block line only reads back even lengths from 2 to 60 seconds.
        const int s = block.PauseSeconds;
        if (s < 2 || s > 60 || s % 2 != 0)
            return QStringLiteral("A pause must be an even number of seconds from 2 to 60.");
        return {};
    } else if (block.Kind == btComment) {
        // The remark is written between double quotes and read up to the next one.
        if (text.contains(u'"'))
            return QStringLiteral(
                "The double quote character (\") is reserved and cannot be used in a comment.");
    }

    // A line break or tab would split the line in the file or on the clipboard.
    if (hasControlCharacter(text))
        return QStringLiteral("Tabs, line breaks and other control characters cannot be used in a block.");
    if (!text.isValidUtf16()) // a lone surrogate
        return QStringLiteral("The text holds half of a character pair (a lone surrogate), which no "
                              "message file can hold.");
    const QString line = RenderBlock(block);
    if (line.size() > BlockLineWindow)
        return QStringLiteral("This block is too long. A block line holds at most %1 characters.")
            .arg(BlockLineWindow);
    const TBlockInfo back = ParseBlock(line);
    const bool same =
        back.Kind == block.Kind &&
        (block.Kind == btComment ||
         (back.Wide == block.Wide && back.Flashing == block.Flashing && back.Freeze == block.Freeze &&
          (block.Kind == btScroll || back.Centered == block.Centered))) &&
        back.Text == text;
    if (!same)
        return QStringLiteral("The block line \"%1\" does not read back as the same block.").arg(line);
    return {};
}

void PasteConvert(const QString &text, QStringList &lines)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto atEnd = [&] { return i >= n || text[i].unicode() == 0; };
    auto isBreak = [&] {
        const char16_t u = text[i].unicode();
        return u >= 1 && u < 32;
    };
    while (!atEnd()) {
        const qsizetype start = i;
        while (!atEnd() && !isBreak())
            ++i;
        const QString line = text.mid(start, i - start);
        if (!atEnd()) {
            ++i;
            if (!atEnd() && isBreak())
                ++i;
        }
        lines.append(line);
    }
}

QStringList PasteConvert(const QString &text)
{
    QStringList lines;
    PasteConvert(text, lines);
    return lines;
}

QString ClipboardText(const QStringList &lines)
{
    return MessageFile::JoinLines(lines);
}

int LineListState::SelectedCount() const
{
    return int(selected.count(true));
}

QStringList LineListState::SelectedLines() const
{
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (i < selected.size() && selected[i])
            out.append(lines[i]);
    return out;
}

TInsertPlace InsertPlaceBeforeCurrent(int count, int current, int firstSelected, int k)
{
    TInsertPlace place;
    int c = current;
    if (c < 0 || c >= count)
        c = firstSelected;
    if (c < 0 || c > count)
        c = count;
    place.at = c;
    place.current = current;
    if (k <= 0)
        return place;
    const int former = c + k; // the line that was current
    const int after = count + k;
    place.current = former < after ? former : -1;
    place.unselect = former < after ? former : -1;
    place.select = former + 1 < after ? former + 1 : -1;
    return place;
}

void InsertBeforeCurrent(LineListState &list, const QStringList &newLines)
{
    list.selected.resize(list.lines.size(), false);
    const qsizetype k = newLines.size();
    const TInsertPlace p = InsertPlaceBeforeCurrent(int(list.lines.size()), list.current,
                                                    int(list.selected.indexOf(true)), int(k));
    if (k == 0)
        return;
    // One line at a time would give the same result; a whole paste goes in at once.
    QStringList lines;
    lines.reserve(list.lines.size() + k);
    lines.append(list.lines.mid(0, p.at));
    lines.append(newLines);
    lines.append(list.lines.mid(p.at));
    QList<bool> selected;
    selected.reserve(lines.size());
    selected.append(list.selected.mid(0, p.at));
    selected.append(QList<bool>(k, false));
    selected.append(list.selected.mid(p.at));
    if (p.unselect >= 0)
        selected[p.unselect] = false;
    if (p.select >= 0)
        selected[p.select] = true;
    list.lines = std::move(lines);
    list.selected = std::move(selected);
    list.current = p.current;
}

void RemoveSelected(LineListState &list)
{
    QStringList kept;
    for (qsizetype i = 0; i < list.lines.size(); ++i)
        if (i >= list.selected.size() || !list.selected[i])
            kept.append(list.lines[i]);
    list.lines = kept;
    list.selected = QList<bool>(kept.size(), false);
    list.current = -1;
}
