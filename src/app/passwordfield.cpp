// SPDX-License-Identifier: MIT
#include "passwordfield.h"

#include <QApplication>
#include <QProxyStyle>

namespace {
// The application's style, but with "*" for the characters of a password.
class StarStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        // With no delay, a character is masked as soon as it is typed, even where the platform's
        // style would show it for a moment.
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *starStyle()
{
    // Built on first use and shared by the fields, so the QApplication must exist by then.
    // QWidget::setStyle takes no ownership; the application, as parent, deletes it.
    static QStyle *style = [] {
        auto *s = new StarStyle;
        s->setParent(qApp);
        return s;
    }();
    return style;
}
} // namespace

PasswordField::PasswordField(const char *name, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QLatin1String(name));
    setStyle(starStyle());
    setEchoMode(QLineEdit::Password);
    setContextMenuPolicy(Qt::NoContextMenu);
}
