// SPDX-License-Identifier: MIT
#pragma once

#include "core/messagefile.h"

#include <QString>

class QWidget;

// The main window's open dialog for message files, shared by Open and by Send Message without
// a document.
class TOpenDialog {
public:
    // Asks for a message file; empty on Cancel. A name typed without an extension gets ".msg"
    // when the name as typed is not there. The path returned is absolute.
    static QString Execute(QWidget *parent);
    // Reads the file at path into doc, telling the operator the file and the reason when it
    // cannot be read.
    static bool Read(QWidget *parent, const QString &path, MessageDocument &doc);
};
