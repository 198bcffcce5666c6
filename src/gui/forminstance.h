// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstddef>

namespace Forms {

// The window that owns every dialog; none can be made before it is set.
QWidget *Owner();
void SetOwner(QWidget *owner);
// Everything a dialog needs in place before the first one is made (the widget mends, the icon).
void PrepareDialogs();

class InstanceBase {
public:
    InstanceBase() = default;
    InstanceBase(const InstanceBase &) = delete;
    InstanceBase &operator=(const InstanceBase &) = delete;

protected:
    // Notes a dialog just made, so that DestroyAll deletes it, in reverse order of making.
    void noteMade(QWidget *made);
    void forget() { m_made = nullptr; }
    // Cleared by itself when the dialog goes, however it goes.
    QPointer<QWidget> m_made;
    bool m_making = false;
    friend void DestroyAll();
};

// Deletes every dialog made so far, the last made first.
void DestroyAll();

// The one instance of a dialog for the whole run, made at its first use and kept, values and all,
// until the program ends. Before the owner exists it reads as null, as a dialog not yet made.
template <typename T> class Instance : public InstanceBase {
public:
    T *get()
    {
        // While it is being made it is not there yet, so a constructor that asks for its own
        // instance finds none instead of making a second.
        if (!m_made && !m_making && Owner()) {
            m_making = true;
            PrepareDialogs();
            T *made = new T(Owner());
            m_making = false;
            noteMade(made);
        }
        return static_cast<T *>(m_made.data());
    }
    // The instance if it has been made, without making it.
    T *IfMade() const { return static_cast<T *>(m_made.data()); }
    T *operator->() { return get(); }
    T &operator*() { return *get(); }
    operator T *() { return get(); }
    // By plain pointers, so that no comparison through the conversion above competes with these.
    bool operator==(T *other) const { return m_made.data() == other; }
    template <typename W> friend bool operator==(const Instance &i, W *other) { return i.m_made.data() == other; }
    Instance &operator=(std::nullptr_t)
    {
        forget();
        return *this;
    }
    // Stands for a dialog made elsewhere, which its maker deletes (benchmarks, tests).
    Instance &operator=(T *elsewhere)
    {
        m_made = elsewhere;
        return *this;
    }
};

} // namespace Forms
