// SPDX-License-Identifier: MIT
#include "dialogseam.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QScreen>
#include <QTimer>

namespace {
// Each queue is a static inside its function, so it is built at first use and never depends on the
// order in which globals are initialised. Answers leave in the order they were queued, and one
// left over waits for the next question until Reset clears it.
QQueue<QMessageBox::StandardButton> &buttonAnswers()
{
    static QQueue<QMessageBox::StandardButton> q;
    return q;
}
QQueue<QString> &fileAnswers()
{
    static QQueue<QString> q;
    return q;
}
// Grows by one entry for each Ask, including those answered from the queue or by default, until
// Reset.
QList<DialogSeam::Shown> &shown()
{
    static QList<DialogSeam::Shown> s;
    return s;
}
// When set, a question with no queued answer opens no window: Ask falls back to a default button
// and the file functions return an empty name, as if cancelled. Reset leaves this flag as it is.
bool unattended = false;
// Moved only by askFileName. OpenOrCreateFileName neither reads nor updates it.
QString lastUsedFolder;
QString lastStart;
QString lastFilter;

QMessageBox::StandardButton firstButton(QMessageBox::StandardButtons buttons)
{
    // Standard buttons are single bits, so shifting visits them from the lowest up: for Yes | No
    // the result is Yes, whose bit is the lower.
    for (int b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1)
        if (buttons & b)
            return QMessageBox::StandardButton(b);
    return QMessageBox::NoButton;
}

using FileDialogFunction = QString (*)(QWidget *, const QString &, const QString &, const QString &,
                                       QString *, QFileDialog::Options);

// A queued answer, or the real dialog started in dir or else in the folder last used. A bare
// file name in dir is proposed in the folder last used.
QString askFileName(FileDialogFunction dialog, QWidget *parent, const QString &caption, const QString &dir,
                    const QString &filter)
{
    // With "/data/logs" last used, an empty dir starts there and "a.txt" becomes
    // "/data/logs/a.txt", while "sub/a.txt" or an absolute path is passed on as given.
    if (dir.isEmpty())
        lastStart = lastUsedFolder;
    else if (!lastUsedFolder.isEmpty() && !dir.contains(u'/') && QFileInfo(dir).isRelative())
        lastStart = QDir(lastUsedFolder).filePath(dir);
    else
        lastStart = dir;
    // The start and the filter are recorded before an answer is looked for, so they can be read
    // back even when no dialog opens.
    lastFilter = filter;
    QString chosen;
    if (!fileAnswers().isEmpty())
        chosen = fileAnswers().dequeue();
    else if (!unattended)
        chosen = dialog(parent, caption, lastStart, filter, nullptr, {});
    // An empty name means cancelled and keeps the old folder. Queued answers move the folder just
    // as real choices do.
    if (!chosen.isEmpty())
        lastUsedFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

// Keeps a box centred over its window, also while that window is still settling into place (a
// box at start-up comes before the window manager has maximised the main window).
class CentreOver : public QObject {
public:
    // The box is the QObject parent, so this object is deleted with it and needs no other owner.
    // The window may go first, hence the QPointer.
    CentreOver(QWidget *box, QWidget *over) : QObject(box), m_box(box), m_over(over)
    {
        if (m_over)
            m_over->installEventFilter(this);
        m_box->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter sees the event before the widget has handled it, so centring waits for the next
        // turn of the event loop, when the new geometry is in place. The timer is bound to this
        // object and does nothing once it is gone.
        const auto type = event->type();
        if ((watched == m_over && (type == QEvent::Move || type == QEvent::Resize)) ||
            (watched == m_box && (type == QEvent::Show || type == QEvent::LayoutRequest)))
            QTimer::singleShot(0, this, [this] { centre(); });
        return false;
    }
    void centre()
    {
        if (!m_over || !m_over->isVisible() || !m_box->isVisible())
            return;
        QRect frame = m_box->frameGeometry();
        frame.moveCenter(m_over->frameGeometry().center());
        if (const QScreen *screen = m_over->screen()) {
            const QRect room = screen->availableGeometry();
            // Keeps the whole frame on the screen: with room from 0 to 1919 and a frame 400 wide,
            // a left edge of 1700 is pulled back to 1519. For a frame wider than the room, qMax
            // keeps the upper bound from falling below the lower one, and the box starts at the
            // left edge.
            frame.moveLeft(qBound(room.left(), frame.left(), qMax(room.left(), room.right() - frame.width())));
            frame.moveTop(qBound(room.top(), frame.top(), qMax(room.top(), room.bottom() - frame.height())));
        }
        if (frame.topLeft() != m_box->frameGeometry().topLeft())
            m_box->move(frame.topLeft());
    }

private:
    QWidget *m_box;
    QPointer<QWidget> m_over;
};

} // namespace

QMessageBox::StandardButton DialogSeam::Ask(QWidget *parent, const QString &title, const QString &text,
                                            QMessageBox::StandardButtons buttons, Icon icon,
                                            QMessageBox::StandardButton defaultButton,
                                            const QMap<QMessageBox::StandardButton, QString> &words)
{
    // Recorded before any answer is taken, with the title as passed, even where the box would show
    // the application's name instead.
    shown().append({title, text, buttons, icon});
    // A queued answer wins over the unattended default and is not checked against the buttons
    // offered.
    if (!buttonAnswers().isEmpty())
        return buttonAnswers().dequeue();
    if (unattended)
        return defaultButton != QMessageBox::NoButton ? defaultButton : firstButton(buttons);

    QMessageBox::Icon qicon = QMessageBox::Information;
    switch (icon) {
    case Icon::Information: qicon = QMessageBox::Information; break;
    case Icon::Warning: qicon = QMessageBox::Warning; break;
    case Icon::Error: qicon = QMessageBox::Critical; break;
    case Icon::Question: qicon = QMessageBox::Question; break;
    }
    QMessageBox box(qicon, title.isEmpty() ? QApplication::applicationName() : title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // Pictures are dropped from every button; only buttons with an entry in words get another
    // text, the rest keep the toolkit's.
    for (QAbstractButton *b : box.buttons()) {
        b->setIcon(QIcon());
        if (const auto own = words.constFind(box.standardButton(b)); own != words.cend())
            b->setText(*own);
    }
    // Not a leak: the box owns it and deletes it on leaving this function.
    new CentreOver(&box, parent ? parent->window() : nullptr);
    return QMessageBox::StandardButton(box.exec());
}

void DialogSeam::Error(QWidget *parent, const QString &text)
{
    Ask(parent, QCoreApplication::translate("DialogSeam", "Error"), text, QMessageBox::Ok, Icon::Error);
}

void DialogSeam::Information(QWidget *parent, const QString &text)
{
    Ask(parent, QCoreApplication::translate("DialogSeam", "Information"), text, QMessageBox::Ok, Icon::Information);
}

QString DialogSeam::OpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter)
{
    return askFileName(&QFileDialog::getOpenFileName, parent, caption, dir, filter);
}

QString DialogSeam::OpenOrCreateFileName(QWidget *parent, const QString &caption, const QString &filter,
                                         const QString &defaultSuffix)
{
    // Adds the suffix only to a name that has none and matches no existing path: with "txt", "log"
    // becomes "log.txt", but stays "log" if that exists.
    auto withSuffix = [&](const QString &path) {
        const QFileInfo info(path);
        return path.isEmpty() || info.exists() || !info.suffix().isEmpty() ? path
                                                                           : path + u'.' + defaultSuffix;
    };
    // A queued path skips the folder check and the question about creating the file.
    if (!fileAnswers().isEmpty())
        return withSuffix(fileAnswers().dequeue());
    if (unattended)
        return {};
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // A missing folder or a refusal to create the file shows the same dialog again; only
    // cancelling or a usable path ends the loop.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        const QString path = withSuffix(dialog.selectedFiles().constFirst());
        const QFileInfo info(path);
        if (!info.absoluteDir().exists()) {
            Error(&dialog, QCoreApplication::translate("DialogSeam", "%1\nThe folder does not exist.").arg(path));
            continue;
        }
        // An existing file is returned without a question. For a new one, Yes only returns the
        // path; nothing is created here.
        if (info.exists() ||
            Ask(&dialog, caption, QCoreApplication::translate("DialogSeam", "%1\nThis file does not exist.\nCreate the file?").arg(path),
                QMessageBox::Yes | QMessageBox::No, Icon::Question) == QMessageBox::Yes)
            return path;
    }
}

QString DialogSeam::SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter)
{
    return askFileName(&QFileDialog::getSaveFileName, parent, caption, dir, filter);
}

QString DialogSeam::SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, const QString &defaultSuffix)
{
    QString name = SaveFileName(parent, caption, dir, filter);
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty() || defaultSuffix.isEmpty())
        return name;
    // The dialog could confirm only the name as typed. Adding the suffix makes another name,
    // "report" turning into "report.txt", so replacing that file has to be asked about here. Any
    // answer but Yes returns an empty name, like a cancel, though the last used folder has already
    // moved.
    name += u'.' + defaultSuffix;
    if (QFileInfo::exists(name) &&
        Ask(parent, QCoreApplication::translate("DialogSeam", "Confirm Save As"),
            QCoreApplication::translate("DialogSeam", "%1 already exists.\nDo you want to replace it?").arg(name),
            QMessageBox::Yes | QMessageBox::No, Icon::Warning, QMessageBox::No) != QMessageBox::Yes)
        return {};
    return name;
}

void DialogSeam::QueueButton(QMessageBox::StandardButton answer) { buttonAnswers().enqueue(answer); }
void DialogSeam::QueueFileName(const QString &path) { fileAnswers().enqueue(path); }
// A reference to the live list: later questions add to it and Reset empties it.
const QList<DialogSeam::Shown> &DialogSeam::ShownBoxes() { return shown(); }
// Gives the whole start path, including the file name when dir carried one.
QString DialogSeam::LastStartFolder()
{
    return lastStart;
}
QString DialogSeam::LastFilter()
{
    return lastFilter;
}
void DialogSeam::Reset()
{
    buttonAnswers().clear();
    fileAnswers().clear();
    shown().clear();
    lastUsedFolder.clear();
    lastStart.clear();
    lastFilter.clear();
}
void DialogSeam::SetUnattended(bool on) { unattended = on; }
