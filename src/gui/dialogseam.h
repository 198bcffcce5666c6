// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// Every message box and file dialog of the program goes through here, so tests can give the
// answer instead of a person. With no answer queued the real dialog is shown.
class DialogSeam {
public:
    enum class Icon { Information, Warning, Error, Question };

    // Shows a box with the given buttons and returns the button chosen. words gives buttons words
    // of their own ("Restore" for Yes); the others keep their usual ones. Buttons show no
    // pictures, as in every dialog, and the box stays centred over its window.
    static QMessageBox::StandardButton Ask(QWidget *parent, const QString &title, const QString &text,
                                           QMessageBox::StandardButtons buttons, Icon icon,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                           const QMap<QMessageBox::StandardButton, QString> &words = {});
    static void Error(QWidget *parent, const QString &text);
    static void Information(QWidget *parent, const QString &text);

    // Empty when the user cancels. Without a dir of its own a file dialog starts in the folder
    // of the file last chosen in any file dialog during the run.
    static QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter);
    // An open dialog that also takes the name of a file still to be made: the folder must exist,
    // and a new name is confirmed first. A name without a suffix that is not there gets
    // defaultSuffix.
    static QString OpenOrCreateFileName(QWidget *parent, const QString &caption, const QString &filter,
                                        const QString &defaultSuffix);
    static QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter);
    // A save dialog whose name without a suffix gets defaultSuffix. The dialog asked about
    // overwriting the name as typed, so a suffixed name that is there gets its own question.
    static QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter, const QString &defaultSuffix);

    // Test hooks. Each queued answer serves one call of its kind, in order.
    struct Shown {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        Icon icon;
    };
    static void QueueButton(QMessageBox::StandardButton answer);
    static void QueueFileName(const QString &path); // an empty path stands for Cancel
    static const QList<Shown> &ShownBoxes();
    // Where the last file dialog started (its dir, or the folder last used), and its filter.
    static QString LastStartFolder();
    static QString LastFilter();
    static void Reset(); // forget queued answers, the shown boxes and the folder last used
    // When set, a box with no queued answer takes its default (or first) button instead of
    // blocking, so a forgotten answer cannot hang a test.
    static void SetUnattended(bool on);
};
