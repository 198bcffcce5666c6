// SPDX-License-Identifier: MIT
#include "app/commandline.h"
#include "app/forms.h"
#include "app/mainform.h"
#include "core/endsignals.h"
#include "core/translations.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (int status = 0; CommandLine::AnsweredEarly(argc, argv, status) || CommandLine::RefusedEarly(argc, argv, status))
        return status;
    // A menu bar offered to the desktop asks the session bus first, and waits for it: a bus that
    // is slow or being started for this display kept the window from showing at all. The menus
    // stay in the window.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmar"));
    app.setProperty("helpFile", QStringLiteral("zarn.hlp"));
    Translations::Install();
    QStringList files;
    if (!CommandLine::Files(QApplication::arguments(), files))
        return 2;

    // The frame first; every dialog is made once, at its first use, and lives for the run.
    TMainForm mainForm;
    mainForm.OpenAtStart(files);
    Forms::CreateFormsAtFirstUse(&mainForm);
    // An end by signal keeps the settings and the unsaved documents, as a close would.
    EndSignals endSignals;
    QObject::connect(&endSignals, &EndSignals::Received, &mainForm, &TMainForm::EndBySignal);
    mainForm.showMaximized();
    const int status = app.exec();
    Forms::DestroyForms();
    return status;
}
