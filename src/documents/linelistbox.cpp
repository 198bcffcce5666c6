// SPDX-License-Identifier: MIT
#include "linelistbox.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

// The start of a text for typing in the list: its first three characters case-folded, 16 bits
// each. A character pair (beyond 16 bits) among them sets the top bit: such a start always has to
// be read in full.
constexpr int HeadChars = 3;
// Bit 63 is free for this mark because three characters of 16 bits fill just bits 0 to 47, so no
// packed start can be mistaken for it.
constexpr quint64 Unsure = quint64(1) << 63;

// The first character goes highest: "ABCD" gives 0x0061 in bits 32 to 47, 0x0062 in bits 16 to 31
// and 0x0063 in bits 0 to 15, and the D is left out. A shorter text leaves zeros in the places it
// does not reach, and an empty one gives 0.
quint64 headOf(const QString &text, int chars = HeadChars)
{
    quint64 head = 0;
    const int n = int(std::min<qsizetype>(text.size(), chars));
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isSurrogate())
            return Unsure;
        head |= quint64(c.toCaseFolded().unicode()) << (16 * (HeadChars - 1 - i));
    }
    return head;
}

// Covers the places that headOf fills for a text of that many characters, so a short prefix is
// compared on its own characters alone. One character gives 0xFFFF00000000, two give
// 0xFFFFFFFF0000; three or more give the same full 48 bits.
quint64 headMask(int chars)
{
    quint64 mask = 0;
    for (int i = 0; i < std::min(chars, HeadChars); ++i)
        mask |= quint64(0xFFFF) << (16 * (HeadChars - 1 - i));
    return mask;
}

} // namespace

// The lines behind the list, held in one list of texts, with the start of each beside it.
class LineListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Runs in step with heads: entry r of both belongs to row r, so a change to one list has to be
    // made to the other before the views are told.
    QStringList lines;
    // One per line: what typing in the list compares, without reaching into a million texts.
    QList<quint64> heads;

    void reset(const QStringList &all)
    {
        beginResetModel();
        lines = all;
        heads.resize(lines.size());
        std::transform(lines.begin(), lines.end(), heads.begin(), [](const QString &l) { return headOf(l); });
        endResetModel();
    }
    void insert(int row, const QStringList &more)
    {
        // Qt wants the last new row, not the one after it: three lines at row 5 are announced as 5
        // to 7. An empty list would give a last row before the first, which is why insertLines
        // turns it away beforehand.
        beginInsertRows({}, row, row + int(more.size()) - 1);
        // Room first, then the new lines in place: one move of the rows after them.
        lines.insert(row, more.size(), QString());
        std::copy(more.begin(), more.end(), lines.begin() + row);
        // The zeros are placeholders; the transform below replaces them before endInsertRows lets
        // a view look at the model.
        heads.insert(row, more.size(), 0);
        std::transform(more.begin(), more.end(), heads.begin() + row,
                       [](const QString &l) { return headOf(l); });
        endInsertRows();
    }
    void remove(int row, int n)
    {
        // The begin and end calls let the selection model and persistent indexes move with the
        // rows. The range is inclusive, so n must be at least 1 and the rows must exist;
        // removeLines checks both.
        beginRemoveRows({}, row, row + n - 1);
        lines.remove(row, n);
        heads.remove(row, n);
        endRemoveRows();
    }
    void set(int row, const QString &text)
    {
        lines[row] = text;
        // With a stale start here, match would skip the row for its new text without reading it.
        heads[row] = headOf(text);
        emit dataChanged(index(row), index(row), {Qt::DisplayRole, Qt::EditRole});
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat list: rows hang from the invalid root index, and a row itself has no children.
        return parent.isValid() ? 0 : int(lines.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= lines.size() ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return lines[index.row()];
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // Without the editable flag the view opens no editor of its own on a line; texts change
        // through setLine.
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    // Typing in the list looks for the next line that starts with what was typed: over the starts
    // of the lines, reading a text only where its start matches (folded, so that holds for a case
    // sensitive search too).
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits,
                          Qt::MatchFlags flags) const override
    {
        // The fast path takes one hit of a plain "starts with" search on a string; other kinds of
        // search go to Qt's general version, which asks for the texts through data().
        const Qt::MatchFlags kind = flags & Qt::MatchTypeMask;
        if ((role != Qt::DisplayRole && role != Qt::EditRole) || kind != Qt::MatchStartsWith || hits != 1 ||
            (flags & Qt::MatchRecursive) || value.userType() != QMetaType::QString)
            return QAbstractListModel::match(start, role, value, hits, flags);
        const QString prefix = value.toString();
        const Qt::CaseSensitivity cs =
            (flags & Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const quint64 key = headOf(prefix);
        // A prefix with a surrogate among its first three characters has no usable key. Mask 0
        // then makes the comparison below hold for every row, so the texts themselves decide.
        const quint64 mask = key == Unsure ? 0 : headMask(int(prefix.size()));
        const qsizetype n = lines.size();
        // An invalid start has row -1 and counts as row 0.
        const qsizetype from = std::clamp<qsizetype>(start.row(), 0, n);
        const qsizetype span = (flags & Qt::MatchWrap) ? n : n - from;
        for (qsizetype k = 0; k < span; ++k) {
            // Wraps past the end: of 10 rows starting at 8, the order is 8, 9, 0, 1 and so on. An
            // empty list has span 0, so the division by n is not reached.
            const qsizetype row = (from + k) % n;
            const quint64 head = heads[row];
            // For the prefix "AB", a line "abc" agrees in the upper two places and is read; a line
            // "a" has zero in the second place and is passed over. A line marked Unsure is read
            // whatever the key is.
            if (!(head & Unsure) && (head & mask) != (key & mask))
                continue;
            if (lines[row].startsWith(prefix, cs))
                return {index(int(row))};
        }
        return {};
    }
};

// The view is the model's parent and so deletes it. setModel also creates the selection model that
// the methods below use without a null check.
LineListBox::LineListBox(QWidget *parent) : QAbstractItemView(parent), m_model(new LineListModel(this))
{
    setModel(m_model);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerItem);
}

// Layout: row r takes the band from r × rowHeight() down, across the whole width; the vertical
// scroll bar counts rows.

int LineListBox::rowHeight() const
{
    // Measured once and kept until changeEvent sets it back to 0. The sample text gives the
    // delegate something to measure while the list is empty and index(0) is invalid. The font
    // height is the lower bound, which keeps the divisor in rowAt and visibleRows above zero.
    if (m_rowHeight <= 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.text = QStringLiteral("Xy");
        option.features |= QStyleOptionViewItem::HasDisplay;
        const QModelIndex any = m_model->index(0);
        m_rowHeight = std::max(itemDelegate()->sizeHint(option, any).height(), fontMetrics().height());
    }
    return m_rowHeight;
}

int LineListBox::rowAt(int y) const
{
    const int h = rowHeight();
    // Rounds down on both sides of zero, where plain integer division would round towards it. With
    // rows 20 high and row 10 on top, y = 45 is row 12, y = -1 is row 9 and y = -21 is row 8.
    // Callers limit the result to rows that exist.
    return verticalScrollBar()->value() + (y >= 0 ? y / h : (y - h + 1) / h);
}

int LineListBox::visibleRows() const
{
    // Counts whole rows: a viewport 210 high with rows of 20 shows 10, and the cut-off eleventh is
    // left out. At least 1, so paging still moves in a very low window.
    return std::max(1, viewport()->height() / rowHeight());
}

QRect LineListBox::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != m_model)
        return {};
    const int h = rowHeight();
    // May lie outside the viewport: with row 10 on top and rows of 20, row 8 starts at y = -40.
    return QRect(0, (index.row() - verticalScrollBar()->value()) * h, viewport()->width(), h);
}

void LineListBox::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    const int top = verticalScrollBar()->value();
    const int shown = visibleRows();
    // The values below may fall outside the list, for instance row 2 at the bottom of 10 shown
    // gives -7; the scroll bar limits them to its range. EnsureVisible moves as little as it can:
    // with rows 10 to 14 shown, row 20 puts 16 on top and row 12 changes nothing.
    switch (hint) {
    case PositionAtTop:
        verticalScrollBar()->setValue(row);
        break;
    case PositionAtBottom:
        verticalScrollBar()->setValue(row - shown + 1);
        break;
    case PositionAtCenter:
        verticalScrollBar()->setValue(row - shown / 2);
        break;
    case EnsureVisible:
        if (row < top)
            verticalScrollBar()->setValue(row);
        else if (row >= top + shown)
            verticalScrollBar()->setValue(row - shown + 1);
        break;
    }
}

QModelIndex LineListBox::indexAt(const QPoint &point) const
{
    const int row = rowAt(point.y());
    return row >= 0 && row < count() ? m_model->index(row) : QModelIndex();
}

QModelIndex LineListBox::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int n = count();
    if (n == 0)
        return {};
    const QModelIndex current = currentIndex();
    // With no current line, -1 stands for the place before the first row, so a step down lands on
    // row 0.
    const int row = current.isValid() ? current.row() : -1;
    int to = row;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        to = row < 0 ? 0 : row - 1;
        break;
    case MoveDown:
    case MoveNext:
        to = row + 1;
        break;
    case MovePageUp:
        to = row - visibleRows();
        break;
    case MovePageDown:
        to = row < 0 ? visibleRows() - 1 : row + visibleRows();
        break;
    case MoveHome:
        to = 0;
        break;
    case MoveEnd:
        to = n - 1;
        break;
    case MoveLeft:
    case MoveRight:
        return current;
    }
    // Moves beyond either end stop at the first or last row instead of leaving the list.
    return m_model->index(std::clamp(to, 0, n - 1));
}

int LineListBox::horizontalOffset() const
{
    return 0;
}

int LineListBox::verticalOffset() const
{
    // In pixels, as the base class expects, although the scroll bar itself counts rows.
    return verticalScrollBar()->value() * rowHeight();
}

bool LineListBox::isIndexHidden(const QModelIndex &) const
{
    return false;
}

void LineListBox::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    const int n = count();
    const QRect r = rect.normalized();
    // A drag may reach above the first row or below the last, so both ends are cut to the list.
    const int first = std::max(0, rowAt(r.top()));
    const int last = std::min(n - 1, rowAt(r.bottom()));
    if (n == 0 || first > last) {
        // The command still has to run with an empty selection: a click below the last row with a
        // clearing command removes the old marks.
        selectionModel()->select(QItemSelection(), command);
        return;
    }
    // One range for the whole stretch, however many rows it has, rather than one per row.
    selectionModel()->select(QItemSelection(m_model->index(first), m_model->index(last)), command);
}

QRegion LineListBox::visualRegionForSelection(const QItemSelection &selection) const
{
    // Only what is on screen: a selection may reach far beyond it.
    const int top = verticalScrollBar()->value();
    // One row past the whole ones, so the partly visible row at the bottom is repainted too.
    const int bottom = top + visibleRows();
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first <= last)
            region += visualRect(m_model->index(first)).united(visualRect(m_model->index(last)));
    }
    return region;
}

void LineListBox::scrollContentsBy(int, int dy)
{
    // The scroll bar counts rows; the picture moves by pixels.
    scrollDirtyRegion(0, dy * rowHeight());
    // Rows are moved as a picture, and the strip that comes free is repainted. Three rows down
    // arrive as dy = -3, which is 60 pixels up for rows of 20.
    viewport()->scroll(0, dy * rowHeight());
}

// Follows each change in the number of rows. The scroll range has to be right before the caller
// scrolls to a new row, because the bar would cut the value to the old range.
void LineListBox::rowsChanged()
{
    updateGeometries();
    viewport()->update();
}

void LineListBox::updateGeometries()
{
    const int shown = visibleRows();
    // The bar's value is the top row: 100 lines with 10 shown end at 90, so the last page is 90 to
    // 99. A list that fits gets the range 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, count() - shown));
    verticalScrollBar()->setPageStep(shown);
    verticalScrollBar()->setSingleStep(1);
    QAbstractItemView::updateGeometries();
}

void LineListBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int h = rowHeight();
    const int first = std::max(0, rowAt(event->rect().top()));
    // Just the rows that the exposed rectangle touches are drawn. For an empty list this is -1,
    // and the loop does not run.
    const int last = std::min(count() - 1, rowAt(event->rect().bottom()));
    const QModelIndex current = currentIndex();
    const bool focus = hasFocus() || viewport()->hasFocus();
    const QPalette::ColorGroup group =
        isEnabled() ? (isActiveWindow() ? QPalette::Active : QPalette::Inactive) : QPalette::Disabled;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model->index(row);
        // A fresh copy per row, or the selected and focus states would carry over to the rows
        // below.
        QStyleOptionViewItem o = option;
        o.rect = QRect(0, (row - verticalScrollBar()->value()) * h, viewport()->width(), h);
        o.palette.setCurrentColorGroup(group);
        if (selectionModel()->isSelected(index))
            o.state |= QStyle::State_Selected;
        if (focus && index == current)
            o.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&painter, o, index);
    }
}

bool LineListBox::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        updateGeometries();
    return QAbstractItemView::viewportEvent(event);
}

void LineListBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Has to come before updateGeometries, which asks for the row height and would otherwise
        // work with the old font's.
        m_rowHeight = 0;
        updateGeometries();
        viewport()->update();
    }
    QAbstractItemView::changeEvent(event);
}

int LineListBox::count() const
{
    return int(m_model->lines.size());
}

const QStringList &LineListBox::lines() const
{
    return m_model->lines;
}

QString LineListBox::line(int row) const
{
    // A row outside the list gives an empty string.
    return m_model->lines.value(row);
}

void LineListBox::setLine(int row, const QString &text)
{
    if (row < 0 || row >= count())
        return;
    // The row count stays the same, so rowsChanged is not needed; the model's dataChanged has the
    // row drawn again.
    m_model->set(row, text);
}

void LineListBox::setLines(const QStringList &lines)
{
    // A model reset drops the selection and the current line; a caller who wants them back has to
    // set them afterwards.
    m_model->reset(lines);
    rowsChanged();
}

void LineListBox::insertLines(int row, const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    m_model->insert(std::clamp(row, 0, count()), lines);
    rowsChanged();
}

void LineListBox::appendLines(const QStringList &lines)
{
    insertLines(count(), lines);
}

void LineListBox::removeLines(int row, int n)
{
    // A range that does not fit is refused as a whole, not shortened to the rows that exist.
    if (row < 0 || n <= 0 || row + n > count())
        return;
    m_model->remove(row, n);
    rowsChanged();
}

int LineListBox::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void LineListBox::setCurrentRow(int row)
{
    selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
}

QList<std::pair<int, int>> LineListBox::selectedRuns() const
{
    QList<std::pair<int, int>> runs;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        if (range.isValid())
            runs.append({range.top(), range.bottom()});
    std::sort(runs.begin(), runs.end());
    // Ranges of a selection may overlap or meet; a run is as long as they reach.
    QList<std::pair<int, int>> merged;
    // Sorted by first row, so comparing with the last run is enough: (5,7), (2,4), (6,9) become
    // (2,9). The larger end is kept because a range may lie inside the one before, as (3,4) does
    // in (2,9).
    for (const auto &r : runs) {
        if (!merged.isEmpty() && r.first <= merged.last().second + 1)
            merged.last().second = std::max(merged.last().second, r.second);
        else
            merged.append(r);
    }
    return merged;
}

int LineListBox::selectedCount() const
{
    int n = 0;
    // Counts over merged runs, so a row that lies in two overlapping ranges counts once.
    for (const auto &[first, last] : selectedRuns())
        n += last - first + 1;
    return n;
}

QStringList LineListBox::selectedLines() const
{
    QStringList out;
    // The order is that of the list, not the one in which the lines were selected.
    for (const auto &[first, last] : selectedRuns())
        for (int row = first; row <= last; ++row)
            out.append(m_model->lines[row]);
    return out;
}
