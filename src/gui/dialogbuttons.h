// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QDialog;
class QPushButton;
class QString;
class QWidget;

// The closing row of a dialog's buttons, one look for every dialog whatever the platform: words
// without pictures, each button as wide as its words, at the right end of the row, in the order
// they are added, which is also the order Tab visits them. The dialog puts Box in its layout.
struct DialogButtons {
    enum Role {
        Accept, // closes the dialog with OK
        Reject, // closes the dialog with Cancel
        Action, // does what the dialog gives it to do; the dialog stays open
        Help,   // opens the dialog's help topic
    };
    enum Option {
        Default = 1,       // Enter in the dialog presses it
        NoAutoDefault = 2, // having the focus does not make it the button Enter presses
    };

    // OK (the default), Cancel, and Help: most dialogs' row. Every row ends with Help when the
    // dialog has a page of help, by helpContext or by the page that describes the window (its
    // objectName, set before the row is made).
    explicit DialogButtons(QDialog *dialog, int helpContext = 0);
    // A row that Add fills with the dialog's own buttons, before its Help.
    static DialogButtons Empty(QDialog *dialog, int helpContext = 0);

    // A button at the end of the row. A click does what the role says, or, given click, that
    // instead (which closes the dialog itself when it should). Help needs a help context.
    QPushButton *Add(Role role, const QString &caption, const char *objectName, int options = 0,
                     std::function<void()> click = {});
    // The same with the role's usual words: OK, Cancel or Help.
    QPushButton *AddStandard(Role role, const char *objectName, int options = 0,
                             std::function<void()> click = {});

    QWidget *Box = nullptr;
    QPushButton *OKBtn = nullptr; // those of the usual row; null in an Empty one
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr; // null without a page of help

    // The row's widget is known by this name, for the checks of the look.
    static constexpr const char *BoxName = "DialogButtons";

private:
    struct EmptyTag {};
    DialogButtons(QDialog *dialog, int helpContext, EmptyTag);

    QDialog *m_dialog = nullptr;
    int m_helpContext = 0;
};
