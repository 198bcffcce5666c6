// SPDX-License-Identifier: MIT
#include "signcommand.h"

#include "core/sendtosign.h"
#include "gui/dialogseam.h"
#include "gui/help.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace SignCommand {

QString UsingPortError()
{
    return QStringLiteral("Error using COM Port. May be in use by another task.");
}

QString OpeningPortError()
{
    return QStringLiteral("Error opening COM Port. May be in use by another task.");
}

void SendFrame(QWidget *parent, const QByteArray &frame, const QString &failureText)
{
    if (ZarnGlob::SendToSign(frame))
        DialogSeam::Error(parent, failureText);
}

QSpinBox *Spin(QWidget *parent, const char *name, ZarnGlob::TFieldRange range, int value, int maxChars)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(range.Min, range.Max);
    s->setValue(value);
    s->findChild<QLineEdit *>()->setMaxLength(maxChars);
    // Room for the digits beside the arrows, whatever the style gives a short range.
    s->setMinimumWidth(s->sizeHint().width() + s->fontMetrics().averageCharWidth() * 2);
    return s;
}

int SpinValue(const QSpinBox *spin)
{
    bool ok = false;
    const int v = spin->cleanText().toInt(&ok);
    return ok ? qBound(spin->minimum(), v, spin->maximum()) : spin->minimum();
}

TButtons Buttons(QDialog *dialog, int helpContext)
{
    TButtons b;
    b.Box = new QDialogButtonBox(dialog);
    b.OKBtn = b.Box->addButton(QDialogButtonBox::Ok);
    b.OKBtn->setObjectName(QStringLiteral("OKBtn"));
    b.OKBtn->setDefault(true);
    b.CancelBtn = b.Box->addButton(QDialogButtonBox::Cancel);
    b.CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    QObject::connect(b.OKBtn, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(b.CancelBtn, &QPushButton::clicked, dialog, &QDialog::reject);
    if (helpContext > 0) {
        Help::SetContext(dialog, helpContext);
        b.HelpBtn = b.Box->addButton(QDialogButtonBox::Help);
        b.HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
        QObject::connect(b.HelpBtn, &QPushButton::clicked, dialog,
                         [dialog, helpContext] { Help::ShowTopic(helpContext, dialog); });
    }
    return b;
}

} // namespace SignCommand
