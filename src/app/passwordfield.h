// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

// A text field that shows each character as "*" and lets nothing be copied out of it.
class PasswordField : public QLineEdit {
    Q_OBJECT
public:
    PasswordField(const char *name, QWidget *parent);
};
