// SPDX-License-Identifier: MIT
#include "clicommand.h"

#include "core/messagefile.h"
#include "core/settings.h"
#include "print/printjob.h"

#include <QFileInfo>
#include <QPrinter>

// Prints the decoded lines of one message file as a listing on a printer. Run works in stages:
// options, the single operand, reading and decoding, the check for an empty message, then choosing
// the printer and printing. A stage that fails ends the run at once, with status 2 for bad input
// and 1 for a failed print job. The reading and printing calls share one error string, so the text
// reported is the one left by the call that failed.
class PrintCommand : public CliCommand {
public:
    QString Name() const override { return QStringLiteral("print"); }
    QString Summary() const override
    {
        return QStringLiteral("print a message listing as File > Print does");
    }
    QString Usage() const override
    {
        return QStringLiteral(
                   "Usage: velmarctl print [--printer NAME] [--] FILE\n\n"
                   "Prints the block lines of the message FILE (- for standard input) as the\n"
                   "program's Print does: one line each in the display font of the settings,\n"
                   "the file's name and the page number at the top of every page, as the job\n"
                   "\"ZARN - \" and the name. Without --printer the system's default printer is\n"
                   "used. An empty message prints nothing. Exits with 1 when the job failed.\n\n") +
               OptionWalker::Help(Options());
    }
    TOptionTable Options() const override
    {
        return {{QStringLiteral("--printer"), QStringLiteral("NAME"),
                 QStringLiteral("the installed printer to print on"), TOptionValue::Printer}};
    }

    int Run(const QStringList &args) override
    {
        OptionWalker walker(Options());
        int walked = 0;
        if (!Walk(args, walker, walked))
            return walked;
        const QString printerName = walker.Value(QStringLiteral("--printer"));
        // Only a name that was given but is empty is refused here. Without --printer the test is
        // skipped and printerName goes on to UsePrinter as it is.
        if (walker.Has(QStringLiteral("--printer")) && printerName.isEmpty())
            return cli::Fail(Name(), cli::tr("--printer takes the name of an installed printer"), 2);
        const QStringList &files = walker.Operands();
        QString error;
        if (files.size() != 1)
            return cli::Fail(Name(), cli::tr("takes exactly one FILE"), 2);
        QByteArray bytes;
        MessageDocument doc;
        // The order matters: decoding runs only on bytes that were read in full, and either call
        // leaves its reason in error.
        if (!cli::ReadInput(files[0], bytes, &error) || !cli::DecodeWhole(files[0], bytes, doc, &error))
            return cli::Fail(Name(), error, 2);
        const QStringList lines = doc.lines;
        // The name a message window has for the file: its full path.
        const QString name =
            files[0] == u"-" ? QStringLiteral("(standard input)") : QFileInfo(files[0]).absoluteFilePath();
        // Tested before a QPrinter exists, so an empty message ends with status 0 without touching
        // the print system.
        if (lines.isEmpty()) {
            cli::WriteErr(cli::tr("velmarctl print: %1 has no lines; nothing printed").arg(name));
            return 0;
        }
        QPrinter printer(QPrinter::HighResolution);
        // UsePrinter has to succeed before PrintListing draws on the same QPrinter; if it fails,
        // no page is started.
        if (!PrintJob::UsePrinter(printer, printerName, &error) ||
            !PrintJob::PrintListing(printer, name, lines, PrintJob::ListingFont(),
                                    PrintJob::ListingColor(ZarnGlob::FontColor), &error))
            return cli::Fail(Name(), error, 1);
        // The name is taken from the QPrinter, not from the option, because the option may not
        // have been given. Both texts go into one arg call, so a "%1" inside a printer name is not
        // replaced.
        cli::WriteErr(
            cli::tr("velmarctl print: %1 printed on %2")
                .arg(cli::Count(lines.size(), cli::tr("line"), cli::tr("lines")), printer.printerName()));
        return 0;
    }
};

VELMAR_REGISTER_COMMAND(PrintCommand)
