// SPDX-License-Identifier: MIT
#include "opendialog.h"

#include "gui/dialogseam.h"

#include <QCoreApplication>
#include <QFileInfo>

// Asks for a message file and loads one. Execute turns the dialog's answer into an absolute path,
// and Read passes a path to MessageFile and shows its error text on failure.
QString TOpenDialog::Execute(QWidget *parent)
{
    QString path =
        DialogSeam::OpenFileName(parent, QCoreApplication::translate("TOpenDialog", "Open"), QString(),
                                 QCoreApplication::translate("TOpenDialog", "Message Files (*.msg)"));
    if (path.isEmpty())
        return {};
    // An absent "sign" becomes "sign.msg"; an absent "sign.txt" keeps its ending.
    if (!QFileInfo::exists(path) && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".msg");
    return QFileInfo(path).absoluteFilePath();
}

bool TOpenDialog::Read(QWidget *parent, const QString &path, MessageDocument &doc)
{
    QString error;
    if (MessageFile::Read(path, doc, &error))
        return true;
    DialogSeam::Error(parent, error);
    return false;
}
