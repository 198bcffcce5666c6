// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <array>

class QLineEdit;

// Four-field IP address entry. Each field takes 0 to 255 and refuses a keystroke that would go
// beyond; an empty field counts as 0, so the edit starts at 0.0.0.0. A dot or a third digit
// moves on to the next field.
class TIPAddressEdit : public QWidget {
    Q_OBJECT
public:
    explicit TIPAddressEdit(QWidget *parent = nullptr);

    // First octet in the most significant byte.
    quint32 Address() const;
    void SetAddress(quint32 address);
    void Clear();

    std::array<QLineEdit *, 4> Fields{};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
