// SPDX-License-Identifier: MIT
#include "recentfilesmenu.h"

#include "core/recentfiles.h"
#include "gui/dialogseam.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

constexpr int MaxFolderShown = 48;

// A menu text shows "&" only doubled; alone it marks the access key.
QString ampersandsShown(QString text)
{
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

TRecentFilesMenu::TRecentFilesMenu(QWidget *owner, QMenu *file, QAction *before,
                                   std::function<void(const QString &)> open)
    : QObject(file), m_owner(owner), m_menu(file), m_before(before), m_open(std::move(open))
{
    connect(m_menu, &QMenu::aboutToShow, this, &TRecentFilesMenu::Refresh);
    Refresh();
}

void TRecentFilesMenu::Refresh()
{
    qDeleteAll(m_entries);
    m_entries.clear();
    const QStringList files = RecentFiles::Load();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        const QFileInfo info(path);
        // The name first, where the eye looks; the folder tells two of the same name apart, its
        // end kept when it is long (the whole path is in the status line).
        QString folder = QDir::toNativeSeparators(info.absolutePath());
        if (folder.size() > MaxFolderShown)
            folder = QStringLiteral("...") + folder.right(MaxFolderShown - 3);
        const QString text = QStringLiteral("&%1 %2  (%3)")
                                 .arg(i + 1)
                                 .arg(ampersandsShown(info.fileName()), ampersandsShown(folder));
        auto *action = new QAction(text, m_menu);
        action->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
        action->setStatusTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] {
            if (!QFileInfo::exists(path)) {
                RecentFiles::Remove(path);
                DialogSeam::Error(m_owner, tr("%1 is no longer there.").arg(QDir::toNativeSeparators(path)));
                return;
            }
            m_open(path);
        });
        m_menu->insertAction(m_before, action);
        m_entries.append(action);
    }
    if (!m_entries.isEmpty()) {
        QAction *separator = new QAction(m_menu);
        separator->setSeparator(true);
        separator->setObjectName(QStringLiteral("RecentFilesEnd"));
        m_menu->insertAction(m_before, separator);
        m_entries.append(separator);
    }
}
