// SPDX-License-Identifier: MIT
#pragma once

// A main window with its dialogs for tests of message windows, and a driver for the block
// editor that answers it each time it is shown.

#include "app/forms.h"
#include "app/mainform.h"
#include "core/settings.h"
#include "documents/blockdialog.h"
#include "documents/mdichild.h"
#include "gui/dialogseam.h"
#include "support/testsupport.h"
#include "whenshown.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
        form = new TMainForm;
        Forms::CreateForms(form);
        ZarnGlob::StartTipFlag = false;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }

    void TearDown() override
    {
        for (TMDIChild *child : form->MDIChildren())
            child->hasChanged = false;
        // As at the end of a run, the message windows go before the frame does.
        form->MDIArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::DestroyForms();
        delete form;
        DialogSeam::Reset();
        DialogSeam::SetUnattended(false);
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // The captions of the message windows, oldest first.
    QStringList captions() const
    {
        QStringList out;
        for (TMDIChild *c : form->MDIChildren())
            out << c->windowTitle();
        return out;
    }

    // A window holding the given lines, unchanged, with the given rows selected and current.
    TMDIChild *document(const QStringList &lines, QList<int> selected = {}, int current = -1)
    {
        TMDIChild *child =
            form->NewMessageWindow(QStringLiteral("NONAME%1.MSG").arg(form->MDIChildCount() + 1));
        child->SetLines(lines);
        select(child, selected, current);
        return child;
    }

    static void select(TMDIChild *child, QList<int> rows, int current)
    {
        LineListState s = child->ListState();
        s.selected.fill(false);
        for (int r : rows)
            s.selected[r] = true;
        s.current = current;
        child->SetListState(s);
    }

    static QList<int> selectedRows(TMDIChild *child)
    {
        QList<int> rows;
        const LineListState s = child->ListState();
        for (int i = 0; i < s.selected.size(); ++i)
            if (s.selected[i])
                rows.append(i);
        return rows;
    }

    static QStringList shownTexts() { return ShownBoxTexts(); }

    TMainForm *form = nullptr;
    QTemporaryDir dir;
};

// Answers the block editor: each time it is shown, the next step runs once the dialog's own
// event loop is running. A step ends by closing the dialog (or the guard cancels it and fails).
class BlockDialogScript : public QObject {
public:
    using Step = std::function<void(TBlockDialog &)>;

    explicit BlockDialogScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        BlockDialog->installEventFilter(this);
    }
    ~BlockDialogScript() override
    {
        if (BlockDialog)
            BlockDialog->removeEventFilter(this);
        EXPECT_TRUE(m_steps.isEmpty()) << m_steps.size() << " block editor step(s) not used";
    }

    QStringList captions; // the caption of each showing

    // Sets the controls as the operator would, then presses OK.
    static Step Ok(int kind, const QString &text, std::function<void(TBlockDialog &)> more = {})
    {
        return [=](TBlockDialog &d) {
            d.RadioGroup1Items->button(kind)->click();
            d.Edit1->setText(text);
            if (more)
                more(d);
            d.OKBtn->click();
        };
    }
    static Step Cancel()
    {
        return [](TBlockDialog &d) { d.CancelBtn->click(); };
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == BlockDialog && e->type() == QEvent::Show) {
            captions.append(BlockDialog->windowTitle());
            const int showing = int(captions.size());
            Step step = m_steps.isEmpty() ? Step([](TBlockDialog &d) {
                ADD_FAILURE() << "block editor shown once too often";
                d.reject();
            })
                                          : m_steps.takeFirst();
            QPointer<TBlockDialog> dialog = BlockDialog.get();
            QTimer::singleShot(0, this, [step, dialog] {
                if (dialog)
                    step(*dialog);
            });
            // A step that left the dialog open would hang the test.
            QTimer::singleShot(3000, this, [this, dialog, showing] {
                if (dialog && dialog->isVisible() && captions.size() == showing) {
                    ADD_FAILURE() << "block editor left open";
                    dialog->reject();
                }
            });
        }
        return false;
    }

private:
    QList<Step> m_steps;
};
