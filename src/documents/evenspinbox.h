// SPDX-License-Identifier: MIT
#pragma once

#include <QSpinBox>

// A spin box for lengths that only come in even numbers: the arrows step by 2, and a typed odd
// number (or one out of range) is brought to the even value below it, within the range, when the
// box lets go of it. So the box never holds a value that the block line cannot carry.
class TEvenSpinBox : public QSpinBox {
    Q_OBJECT
public:
    TEvenSpinBox(int minimum, int maximum, QWidget *parent = nullptr);

    // value brought to what the box can hold.
    int Nearest(int value) const;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
