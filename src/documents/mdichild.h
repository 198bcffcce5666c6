// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QListWidget;

// One message document: its block lines, one per row of MDIListBox, and its changed mark.
class TMDIChild : public QWidget {
    Q_OBJECT
public:
    explicit TMDIChild(QWidget *parent = nullptr);

    QListWidget *MDIListBox = nullptr;
    bool hasChanged = false;

    // The block lines in message order.
    QStringList Lines() const;
    void SetLines(const QStringList &lines);
};
