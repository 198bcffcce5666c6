// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractItemView>
#include <QStringList>

#include <utility>

class LineListModel;

// The list of a message window: its block lines as plain texts, one per row, every row as high as
// the next. A line costs its text and little more, and an edit touches only the rows it changes
// (a general list view lays out every row again after each insertion), so a document of a million
// lines opens, scrolls and edits as quickly as a short one.
class LineListBox : public QAbstractItemView {
    Q_OBJECT
public:
    explicit LineListBox(QWidget *parent = nullptr);

    int count() const;
    // All lines, shared rather than copied.
    const QStringList &lines() const;
    QString line(int row) const;
    void setLine(int row, const QString &text);
    void setLines(const QStringList &lines);
    void insertLines(int row, const QStringList &lines);
    void appendLines(const QStringList &lines);
    void removeLines(int row, int count);

    // -1 when there is none.
    int currentRow() const;
    // Makes row current and the only one selected, as a click on it does.
    void setCurrentRow(int row);

    // The selected rows as runs [first, last], in order, none touching another.
    QList<std::pair<int, int>> selectedRuns() const;
    int selectedCount() const;
    QStringList selectedLines() const;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int rowHeight() const;
    int rowAt(int y) const; // the row at viewport height y, unbounded
    int visibleRows() const;
    void rowsChanged();

    LineListModel *m_model = nullptr;
    mutable int m_rowHeight = 0; // 0: to be measured for the current font
};
