// SPDX-License-Identifier: MIT
#include "signcommand.h"

#include "gui/signsend.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>

namespace SignCommand {

QString UsingPortError()
{
    return QCoreApplication::translate("SignCommand", "Error using COM Port. May be in use by another task.");
}

QString OpeningPortError()
{
    return QCoreApplication::translate("SignCommand",
                                       "Error opening COM Port. May be in use by another task.");
}

void SendFrame(QWidget *parent, const QByteArray &frame, const QString &failureText)
{
    SignSend::Send(parent, frame, failureText);
}

QSpinBox *Spin(QWidget *parent, const char *name, ZarnGlob::TFieldRange range, int value, int maxChars)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // The range goes in before the value, because setValue clamps to the range in force at that
    // moment.
    s->setRange(range.Min, range.Max);
    s->setValue(value);
    // QSpinBox keeps its editor as a child QLineEdit, and the length limit can be set only there.
    s->findChild<QLineEdit *>()->setMaxLength(maxChars);
    // Room for the digits beside the arrows, whatever the style gives a short range.
    s->setMinimumWidth(s->sizeHint().width() + s->fontMetrics().averageCharWidth() * 2);
    return s;
}

int SpinValue(const QSpinBox *spin)
{
    bool ok = false;
    // Reads the text as it stands in the field. With a range of 0 to 3, "7" gives 3, while an
    // empty field or a number too large for an int gives 0.
    const int v = spin->cleanText().toInt(&ok);
    return ok ? qBound(spin->minimum(), v, spin->maximum()) : spin->minimum();
}

} // namespace SignCommand
