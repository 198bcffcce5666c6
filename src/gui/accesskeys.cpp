// SPDX-License-Identifier: MIT
#include "accesskeys.h"

#include "gui/dialogbuttons.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTextDocument>

namespace AccessKeys {

bool InHeldDialog(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (p->inherits("QDialog"))
            return true;
    return false;
}

namespace {

bool inTitledGroup(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *g = qobject_cast<const QGroupBox *>(p); g && !g->title().isEmpty())
            return true;
    return false;
}

void setText(QWidget *control, const QString &text)
{
    if (auto *b = qobject_cast<QAbstractButton *>(control))
        b->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(control))
        g->setTitle(text);
    else if (auto *l = qobject_cast<QLabel *>(control))
        l->setText(text);
}

// Where the key goes in text: the first free letter that starts a word, else any free letter or
// digit; -1 when every one is taken.
qsizetype placeFor(const QString &text, const QSet<QChar> &taken)
{
    qsizetype fallback = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!c.isLetterOrNumber() || taken.contains(c.toLower()))
            continue;
        if (i == 0 || !text[i - 1].isLetterOrNumber())
            return i;
        if (fallback < 0)
            fallback = i;
    }
    return fallback;
}

} // namespace

bool IsField(const QWidget *w)
{
    if (!w)
        return false;
    if (qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QLineEdit *>(w) ||
        qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
        qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w))
        return true;
    // A field of our own made of the toolkit's (the address edit's four parts).
    return w->metaObject()->className()[0] == 'T' && w->findChild<QLineEdit *>();
}

namespace {

QWidget *firstWidget(QLayoutItem *item)
{
    if (!item)
        return nullptr;
    if (QWidget *w = item->widget())
        return w;
    if (QLayout *inner = item->layout())
        for (int i = 0; i < inner->count(); ++i)
            if (QWidget *w = firstWidget(inner->itemAt(i)))
                return w;
    return nullptr;
}

QLayout *layoutHolding(QLayout *layout, QWidget *w)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(w) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *found = layoutHolding(layout->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

// The field a caption names: the one right of it on its row, or, in a column, the one under it.
QWidget *fieldAfter(QLabel *label)
{
    QLayout *layout = label->parentWidget() ? layoutHolding(label->parentWidget()->layout(), label) : nullptr;
    if (!layout)
        return nullptr;
    const int index = layout->indexOf(label);
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        for (int c = column + columns; c < grid->columnCount(); ++c)
            if (QWidget *w = firstWidget(grid->itemAtPosition(row, c)))
                return IsField(w) ? w : nullptr;
        return nullptr;
    }
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        int row = 0;
        QFormLayout::ItemRole role;
        form->getItemPosition(index, &row, &role);
        QWidget *w = role == QFormLayout::LabelRole ? firstWidget(form->itemAt(row, QFormLayout::FieldRole)) : nullptr;
        return IsField(w) ? w : nullptr;
    }
    QWidget *next = firstWidget(layout->itemAt(index + 1));
    return IsField(next) ? next : nullptr;
}

// Captions ("Address:") lead to the field they name, as a label made with a buddy would.
void giveBuddies(QWidget *window)
{
    for (QLabel *l : window->findChildren<QLabel *>()) {
        if (l->window() != window)
            continue;
        QWidget *field = l->buddy();
        if (!field && l->text().trimmed().endsWith(u':'))
            field = fieldAfter(l);
        // A label's key gives the focus to its buddy only when the buddy takes it itself, not
        // through the part it hands the focus to (the address edit's first field).
        while (field && field->focusPolicy() == Qt::NoFocus && field->focusProxy())
            field = field->focusProxy();
        if (field && field != l->buddy())
            l->setBuddy(field);
    }
}

} // namespace

QString KeyOf(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text.mid(i + 1, 1).toLower();
        ++i; // "&&" is an ampersand
    }
    return {};
}

QString TextOf(const QWidget *control)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(control))
        return b->text();
    if (auto *g = qobject_cast<const QGroupBox *>(control))
        return g->title();
    if (auto *l = qobject_cast<const QLabel *>(control))
        return l->text();
    return {};
}

QList<QWidget *> Controls(QWidget *window)
{
    QList<QWidget *> row;
    QList<QWidget *> others;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Hidden ones too: a page that takes turns with another shares the dialog's keys.
        if (w->window() != window || TextOf(w).trimmed().isEmpty() || InHeldDialog(w, window))
            continue;
        bool takes = false;
        if (auto *l = qobject_cast<QLabel *>(w))
            takes = l->buddy() && l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text());
        else if (qobject_cast<QRadioButton *>(w))
            takes = !inTitledGroup(w);
        else
            takes = qobject_cast<QAbstractButton *>(w) || qobject_cast<QGroupBox *>(w);
        // Pieces of the toolkit's composite widgets (a spin box's arrows) have no text of ours.
        if (!takes || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (w->parentWidget() && w->parentWidget()->objectName() == QLatin1String(DialogButtons::BoxName))
            row << w;
        else
            others << w;
    }
    return row + others;
}

void Give(QWidget *window)
{
    giveBuddies(window);
    const QList<QWidget *> controls = Controls(window);
    QSet<QChar> taken;
    for (QWidget *w : controls)
        if (const QString key = KeyOf(TextOf(w)); !key.isEmpty())
            taken.insert(key[0]);
    for (QWidget *w : controls) {
        QString text = TextOf(w);
        if (!KeyOf(text).isEmpty())
            continue;
        // A lone ampersand in a text that never meant one stays an ampersand.
        text.replace(QLatin1String("&&"), QLatin1String("\x01")).replace(u'&', QLatin1String("&&"));
        text.replace(u'\x01', QLatin1String("&&"));
        const qsizetype at = placeFor(text, taken);
        if (at < 0)
            continue;
        taken.insert(text[at].toLower());
        text.insert(at, u'&');
        setText(w, text);
    }
}

} // namespace AccessKeys
