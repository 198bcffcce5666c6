// SPDX-License-Identifier: MIT
#include "dialogbuttons.h"

#include "gui/help.h"
#include "gui/helptopics.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

DialogButtons::DialogButtons(QDialog *dialog, int helpContext, EmptyTag)
    : Box(new QWidget(dialog)), m_dialog(dialog),
      m_helpContext(helpContext > 0 ? helpContext : HelpTopics::ContextOfWindow(dialog->objectName()))
{
    Box->setObjectName(QLatin1String(BoxName));
    auto *row = new QHBoxLayout(Box);
    row->setContentsMargins(0, 0, 0, 0);
    // The buttons at the right, as wide as their words: a wider dialog widens only the gap.
    row->addStretch(1);
    if (helpContext > 0)
        Help::SetContext(dialog, helpContext);
    // Every dialog with a page of help shows Help, last in its row, whatever else the row holds.
    if (m_helpContext > 0)
        HelpBtn = AddStandard(Help, "HelpBtn", NoAutoDefault);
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
    // The row's Help is there from the start: a dialog's own takes it over, words and all.
    const bool ownHelp = role == Help && HelpBtn;
    QPushButton *b = ownHelp ? HelpBtn : new QPushButton(caption, Box);
    b->setText(caption);
    b->setObjectName(QLatin1String(objectName));
    if (options & NoAutoDefault)
        b->setAutoDefault(false);
    if (options & Default)
        b->setDefault(true);
    auto *row = static_cast<QHBoxLayout *>(Box->layout());
    if (!ownHelp) {
        if (HelpBtn)
            row->insertWidget(row->indexOf(HelpBtn), b);
        else
            row->addWidget(b);
    }
    // Tab goes along the row as it reads.
    QWidget *before = nullptr;
    for (int i = 0; i < row->count(); ++i)
        if (QWidget *w = row->itemAt(i)->widget()) {
            if (before)
                QWidget::setTabOrder(before, w);
            before = w;
        }

    QDialog *dialog = m_dialog;
    if (ownHelp)
        QObject::disconnect(b, &QPushButton::clicked, nullptr, nullptr);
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
    case Action:
        break;
    }
    return b;
}
