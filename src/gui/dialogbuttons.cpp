// SPDX-License-Identifier: MIT
#include "dialogbuttons.h"

#include "gui/help.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

// Builds a dialog's row of buttons and wires each one to what it does. The private constructor
// makes the bare row, the public one delegates to it and then adds OK, Cancel and perhaps Help.
// AddStandard only finds the words for a role; Add makes the button, places it, sets the Tab order
// and connects it. Add's own connections hold the dialog and a copy of the help context, not this
// object, so a DialogButtons can be a local variable in the dialog's constructor.
DialogButtons::DialogButtons(QDialog *dialog, int helpContext, EmptyTag)
    : Box(new QWidget(dialog)), m_dialog(dialog), m_helpContext(helpContext)
{
    Box->setObjectName(QLatin1String(BoxName));
    auto *row = new QHBoxLayout(Box);
    row->setContentsMargins(0, 0, 0, 0);
    // The buttons at the right, as wide as their words: a wider dialog widens only the gap.
    row->addStretch(1);
    if (helpContext > 0)
        Help::SetContext(dialog, helpContext);
}

DialogButtons DialogButtons::Empty(QDialog *dialog, int helpContext)
{
    return DialogButtons(dialog, helpContext, EmptyTag{});
}

DialogButtons::DialogButtons(QDialog *dialog, int helpContext)
    : DialogButtons(dialog, helpContext, EmptyTag{})
{
    OKBtn = AddStandard(Accept, "OKBtn", Default);
    CancelBtn = AddStandard(Reject, "CancelBtn");
    if (helpContext > 0)
        HelpBtn = AddStandard(Help, "HelpBtn");
}

QPushButton *DialogButtons::AddStandard(Role role, const char *objectName, int options,
                                        std::function<void()> click)
{
    // Our own words, not the platform's: some themes give these access keys or other words.
    QString words;
    switch (role) {
    case Accept:
        words = QCoreApplication::translate("DialogButtons", "OK");
        break;
    case Reject:
        words = QCoreApplication::translate("DialogButtons", "Cancel");
        break;
    case Help:
        words = QCoreApplication::translate("DialogButtons", "Help");
        break;
    case Action:
        // A button with the role Action has to come through Add, with a caption of its own.
        Q_ASSERT_X(false, "DialogButtons::AddStandard", "an action has no usual words");
        break;
    }
    return Add(role, words, objectName, options, std::move(click));
}

QPushButton *DialogButtons::Add(Role role, const QString &caption, const char *objectName, int options,
                                std::function<void()> click)
{
    auto *b = new QPushButton(caption, Box);
    b->setObjectName(QLatin1String(objectName));
    // The options are bits and can be combined: 3 sets both.
    if (options & NoAutoDefault)
        b->setAutoDefault(false);
    if (options & Default)
        b->setDefault(true);
    Box->layout()->addWidget(b);
    // Tab goes along the row in the order the buttons were added.
    const QList<QPushButton *> row = Box->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly);
    // The new button is already the last in the list. Adding Help after OK and Cancel gives a size
    // of 3, so row[1], Cancel, is followed by Help.
    if (row.size() > 1)
        QWidget::setTabOrder(row[row.size() - 2], b);

    QDialog *dialog = m_dialog;
    // The given click replaces the role's action entirely: even an Accept button then closes
    // nothing by itself.
    if (click) {
        QObject::connect(b, &QPushButton::clicked, dialog, std::move(click));
        return b;
    }
    switch (role) {
    case Accept:
        QObject::connect(b, &QPushButton::clicked, dialog, &QDialog::accept);
        break;
    case Reject:
        QObject::connect(b, &QPushButton::clicked, dialog, &QDialog::reject);
        break;
    case Help:
        QObject::connect(b, &QPushButton::clicked, dialog,
                         [dialog, context = m_helpContext] { Help::ShowTopic(context, dialog); });
        break;
    // Without a click of its own an Action button is left unconnected, for the caller to connect.
    case Action:
        break;
    }
    return b;
}
