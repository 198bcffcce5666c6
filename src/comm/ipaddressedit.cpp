// SPDX-License-Identifier: MIT
#include "ipaddressedit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace {

// Up to three digits worth at most 255. A larger number is refused as it is typed, so the field
// never shows an octet that the address would not hold.
class OctetValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        if (input.isEmpty())
            return Intermediate;
        if (input.size() > 3)
            return Invalid;
        for (QChar c : input)
            if (c < u'0' || c > u'9')
                return Invalid;
        return input.toInt() <= 255 ? Acceptable : Invalid;
    }
};

} // namespace

TIPAddressEdit::TIPAddressEdit(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (size_t i = 0; i < Fields.size(); ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto *field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("Octet%1").arg(i + 1));
        field->setValidator(new OctetValidator(field));
        field->setMaxLength(3);
        field->setAlignment(Qt::AlignCenter);
        field->setPlaceholderText(QStringLiteral("0"));
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
        field->installEventFilter(this);
        layout->addWidget(field);
        Fields[i] = field;
        // "010" and "10" are one octet; leaving the field shows it as the list will.
        connect(field, &QLineEdit::editingFinished, this, [field] {
            if (!field->text().isEmpty())
                field->setText(QString::number(field->text().toInt()));
        });
        if (i + 1 < Fields.size()) {
            connect(field, &QLineEdit::textEdited, this, [this, i](const QString &text) {
                if (text.size() == 3 && Fields[i]->cursorPosition() == 3) {
                    Fields[i + 1]->setFocus();
                    Fields[i + 1]->selectAll();
                }
            });
        }
    }
    layout->addStretch();
    setFocusProxy(Fields[0]);
}

quint32 TIPAddressEdit::Address() const
{
    quint32 address = 0;
    for (QLineEdit *field : Fields)
        address = (address << 8) | (quint32(qBound(0, field->text().toInt(), 255)) & 0xFF);
    return address;
}

void TIPAddressEdit::SetAddress(quint32 address)
{
    for (size_t i = 0; i < Fields.size(); ++i)
        Fields[i]->setText(QString::number((address >> (8 * (3 - i))) & 0xFF));
}

void TIPAddressEdit::Clear()
{
    for (QLineEdit *field : Fields)
        field->clear();
}

bool TIPAddressEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma) {
            for (size_t i = 0; i + 1 < Fields.size(); ++i) {
                if (watched == Fields[i]) {
                    Fields[i + 1]->setFocus();
                    Fields[i + 1]->selectAll();
                    break;
                }
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
