// SPDX-License-Identifier: MIT
#include "app/commandline.h"
#include "app/forms.h"
#include "app/mainform.h"
#include "core/endsignals.h"
#include "core/translations.h"
#ifdef VELMAR_DELAYED_LINK
#include "app/delayedlink.h"
#endif

#include <QApplication>

int main(int argc, char **argv)
{
    if (int status = 0; CommandLine::AnsweredEarly(argc, argv, status) || CommandLine::RefusedEarly(argc, argv, status))
        return status;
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
#ifdef VELMAR_DELAYED_LINK
    DelayedLink::LoadAfterFirstPaint(&mainForm);
#endif
    mainForm.showMaximized();
    const int status = app.exec();
    Forms::DestroyForms();
    return status;
}
