// SPDX-License-Identifier: MIT
#include "commstat1.h"

#include "core/sendtosign.h"
#include "core/transmission.h"
#include "gui/dialogbuttons.h"
#include "gui/dialogseam.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

Forms::Instance<TCommStat1> CommStat1;

TCommStat1::TCommStat1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CommStat1"));
    setWindowTitle(tr("Sending/Activating Message..."));
    Label1 = new QLabel(tr("ZARN is now sending out data to the signs..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The window offers no button: it closes when the send is over.
    DialogButtons buttons = DialogButtons::Empty(this);
    OKBtn = buttons.Add(DialogButtons::Action, tr("OK"), "OKBtn");
    OKBtn->setVisible(false);
    buttons.Box->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Label3);
    layout->addWidget(buttons.Box);
    // One size for the whole send: the address and the count change in a window that holds still.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const QMargins margins = layout->contentsMargins();
    ProgressBar1->setMinimumWidth(360 - margins.left() - margins.right());
}

TCommStat1::~TCommStat1()
{
    if (CommStat1 == this)
        CommStat1 = nullptr;
}

void TCommStat1::Present(Transmission &tx)
{
    m_tx = &tx;
    m_started = false;
    connect(&tx, &Transmission::AddressStarted, this, [this, &tx](int n, const QString &address) {
        Label2->setText(QStringLiteral("IP #%1 - %2").arg(n).arg(address));
        showProgress(0, tx.Payload().size()); // each address from zero
    });
    connect(&tx, &Transmission::Progress, this, [this](qint64 sent, qint64 total) {
        // A fast line reports thousands of bytes a second: show every hundredth part and the end.
        if (sent == total || sent * 100 / total != ProgressBar1->value())
            showProgress(sent, total);
    });
    // The count where an address ended is the one the report gives, not the last hundredth shown:
    // what the far end is known to have had.
    connect(&tx, &Transmission::AddressFinished, this,
            [this, &tx](const TAddressResult &r) { showProgress(r.BytesAcknowledged, tx.Payload().size()); });
    connect(&tx, &Transmission::Finished, this, [this, &tx] {
        if (tx.CPort != 10 && tx.SentBytes() > 0)
            showProgress(tx.SentBytes(), tx.Payload().size());
        OKBtn->setEnabled(true);
        accept();
    });
    exec();
    disconnect(&tx, nullptr, this, nullptr);
    m_tx = nullptr;
}

void TCommStat1::showProgress(qint64 sent, qint64 total)
{
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(total > 0 ? int(sent * 100 / total) : 0);
    Label3->setText(tr("%1 of %2 bytes sent").arg(sent).arg(total));
}

bool TCommStat1::StartHerUp(Transmission &tx)
{
    return tx.StartHerUp();
}

void TCommStat1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TCommStat1::FormActivate()
{
    if (!m_tx || m_started)
        return;
    m_started = true;
    OKBtn->setEnabled(false);
    Label2->clear();
    Label3->clear();
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    m_tx->Start(m_tx->Timing.TickMs);
}

void TCommStat1::reject()
{
    // The window has no button to stop; closing it is the way, and a stopped send has failed.
    if (m_tx && m_tx->IsRunning()) {
        m_tx->Stop(tr("The transmission window was closed before the end."));
        return;
    }
    QDialog::reject();
}

void TCommStat1::closeEvent(QCloseEvent *event)
{
    if (m_tx && m_tx->IsRunning()) {
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

void TCommStat1::ShowReport(const ZarnGlob::TSendReport &report)
{
    QString text = report.Text;
    if (!report.Addresses.isEmpty() && !report.Stopped)
        text = tr("Sending failed at these addresses:\n%1").arg(report.Text);
    DialogSeam::Error(parentWidget(), text);
}
