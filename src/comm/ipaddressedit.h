// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <array>

class QLineEdit;

// Four-field IP address entry. Each field takes 0 to 255 and refuses a keystroke that would go
// beyond; an empty field counts as 0, so the edit starts at 0.0.0.0. A third digit moves on to the
// next field, and so does a dot, except right after that move (it is the move the operator meant)
// and in an empty field. A dotted address pasted into any field fills all four.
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

private:
    void MoveTo(size_t index);
    bool PasteAddress(const QString &text);

    // The field the third digit moved the focus to, until the next key: a dot typed there now is
    // the one the operator would have typed anyway.
    QLineEdit *AdvancedTo = nullptr;
};
