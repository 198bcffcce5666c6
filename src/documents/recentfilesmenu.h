// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

// The recently opened files in the File menu, just above the item before and followed by a
// separator: "&1 name  (folder)", newest first, made afresh each time the menu opens. With none the menu is
// as it always was. A file that is gone is said to be gone and leaves the list.
class TRecentFilesMenu : public QObject {
    Q_OBJECT
public:
    // owner is the window a message about a gone file belongs to.
    TRecentFilesMenu(QWidget *owner, QMenu *file, QAction *before, std::function<void(const QString &)> open);

    // The entries in step with the list (the menu does it as it opens).
    void Refresh();

private:
    QWidget *m_owner;
    QMenu *m_menu;
    QAction *m_before;
    std::function<void(const QString &)> m_open;
    QList<QAction *> m_entries;
};
