// SPDX-License-Identifier: MIT
#include "evenspinbox.h"

#include <algorithm>

TEvenSpinBox::TEvenSpinBox(int minimum, int maximum, QWidget *parent) : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setSingleStep(2);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int TEvenSpinBox::Nearest(int value) const
{
    value = std::clamp(value, minimum(), maximum());
    if (value % 2 != 0)
        value = value - 1 >= minimum() ? value - 1 : value + 1;
    return value;
}

QValidator::State TEvenSpinBox::validate(QString &input, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    // An odd number may still be on its way to an even one ("3" before "30").
    if (state == QValidator::Acceptable && valueFromText(input) % 2 != 0)
        return QValidator::Intermediate;
    return state;
}

void TEvenSpinBox::fixup(QString &input) const
{
    bool ok = false;
    const int typed = input.trimmed().toInt(&ok);
    // Text that is not a number counts as the minimum.
    input = textFromValue(ok ? Nearest(typed) : minimum());
}
