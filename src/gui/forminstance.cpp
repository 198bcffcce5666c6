// SPDX-License-Identifier: MIT
#include "forminstance.h"

#include "gui/icons.h"
#include "gui/widgetmends.h"

#include <QApplication>
#include <vector>

namespace Forms {

namespace {
QPointer<QWidget> owner;
bool prepared = false;
std::vector<InstanceBase *> made; // in the order the dialogs were made
} // namespace

QWidget *Owner()
{
    return owner;
}

void SetOwner(QWidget *w)
{
    owner = w;
}

void PrepareDialogs()
{
    if (prepared)
        return;
    prepared = true;
    InstallWidgetMends();
    // Our own picture on every window of the program, the frame included; set no sooner than
    // needed, as drawing it would hold up the frame's first showing.
    QApplication::setWindowIcon(Icons::Application());
}

void InstanceBase::noteMade(QWidget *w)
{
    m_made = w;
    made.push_back(this);
}

void DestroyAll()
{
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        delete (*it)->m_made.data();
        (*it)->m_made = nullptr;
    }
    made.clear();
}

} // namespace Forms
