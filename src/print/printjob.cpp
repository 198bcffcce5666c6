// SPDX-License-Identifier: MIT
#include "printjob.h"

#include "core/printlayout.h"
#include "core/settings.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLibrary>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#ifdef VELMAR_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace {
// Prints lines of text through QPrinter, either as a listing in the operator's font or as a frame
// printout. PrintListing and PrintFrame both go through Print, which checks the printer, lays out
// the pages, applies the page range and only then opens the job. UsePrinter selects the target
// beforehand, and ListingPageCount uses the same layout step, so its count matches a listing
// printed with the same font and printer settings. Failures return false, with the reason in the
// caller's error string.
QString tr(const char *text, const char *disambiguation = nullptr, int n = -1)
{
    return QCoreApplication::translate("PrintJob", text, disambiguation, n);
}

// Returns false so that a caller can report and leave in one statement; a null error pointer just
// drops the text.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

#ifdef VELMAR_HAVE_CUPS
// The print system's library is loaded when a queue is first looked at, not with the program: it
// and the libraries it brings would cost milliseconds before the main window could show.
struct CupsCalls {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
};

// The library is tried once and the outcome kept, a failed load included. The table is filled
// completely or left all null, so testing one pointer is enough.
const CupsCalls &cups()
{
    static const CupsCalls calls = [] {
        CupsCalls c;
        // Destroying a QLibrary does not unload the library, so the resolved pointers stay valid
        // after this local is gone.
        QLibrary library(QStringLiteral("cups"), 2);
        if (!library.load())
            return c;
        c.getNamedDest = reinterpret_cast<decltype(c.getNamedDest)>(library.resolve("cupsGetNamedDest"));
        c.getOption = reinterpret_cast<decltype(c.getOption)>(library.resolve("cupsGetOption"));
        c.freeDests = reinterpret_cast<decltype(c.freeDests)>(library.resolve("cupsFreeDests"));
        if (!c.getNamedDest || !c.getOption || !c.freeDests)
            c = {};
        return c;
    }();
    return calls;
}
#endif

// Why the print system would refuse a job for the queue right now; empty when it takes jobs (or
// there is no print system to ask).
QString refusal(const QString &name)
{
#ifdef VELMAR_HAVE_CUPS
    const CupsCalls &c = cups();
    // Without the library there is nobody to ask, and the job goes ahead as if the queue took it.
    if (!c.getNamedDest)
        return QString();
    // A name may carry an instance after a slash: "office/draft" asks about the queue "office".
    const QByteArray queue = name.section(u'/', 0, 0).toLocal8Bit();
    cups_dest_t *dest = c.getNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return QCoreApplication::translate("PrintJob", "The printer \"%1\" is not installed.").arg(name);
    QString why;
    const char *accepting = c.getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // Only an explicit "false" refuses; a queue that does not report the option counts as
    // accepting.
    if (accepting && qstrcmp(accepting, "false") == 0) {
        const char *message = c.getOption("printer-state-message", dest->num_options, dest->options);
        why =
            QCoreApplication::translate("PrintJob", "The printer \"%1\" is not accepting jobs%2.")
                .arg(name, message && *message ? QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(message))
                                               : QString());
    }
    // The option strings belong to dest, so the message must be built before this call frees them.
    c.freeDests(1, dest);
    return why;
#else
    Q_UNUSED(name);
    return QString();
#endif
}

// The pages of lines as they fall on printer in the font of fm.
QList<TPrintedPage> layout(const QPrinter &printer, const QFontMetrics &fm, const QStringList &lines,
                           const QString &heading, bool breakAfterLast)
{
    // Page size, line height and text widths must share one unit. The printer gives its size in
    // device pixels, so fm has to be made for the same printer.
    TPageMetrics metrics;
    metrics.PageWidth = printer.width();
    metrics.PageHeight = printer.height();
    metrics.LineHeight = fm.height();
    metrics.TextWidth = [&fm](const QString &text) { return fm.horizontalAdvance(text); };
    return LayoutPages(lines, heading, metrics, breakAfterLast);
}
} // namespace

int PrintJob::ListingPageCount(const QPrinter &printer, const QString &documentName, const QStringList &lines,
                               const QFont &font)
{
    // QFontMetrics wants a non-const paint device but only measures with it, so the cast leaves
    // the printer unchanged.
    return int(layout(printer, QFontMetrics(font, const_cast<QPrinter *>(&printer)), lines, documentName, false)
                   .size());
}

bool PrintJob::UsePrinter(QPrinter &printer, const QString &name, QString *error)
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (installed.isEmpty())
        return fail(error, tr("No printer is installed."));
    QString target = name;
    // An empty name means the system's default printer or, when none is set, the first installed
    // one.
    if (target.isEmpty()) {
        target = QPrinterInfo::defaultPrinterName();
        if (target.isEmpty())
            target = installed.first();
    }
    if (!installed.contains(target))
        return fail(error, tr("The printer \"%1\" is not installed.").arg(target));
    // Print takes a non-empty output file name to mean printing to a file, so one left from an
    // earlier job would bypass the chosen printer and its checks.
    printer.setOutputFileName(QString());
    printer.setPrinterName(target);
    return true;
}

bool PrintJob::Print(QPrinter &printer, const QString &title, const QString &heading,
                     const QStringList &lines, const QFont *font, const QColor &color, bool breakAfterLast,
                     QString *error)
{
    // A job to a file needs no queue, so the checks for an installed and accepting printer are
    // skipped.
    const bool toFile = !printer.outputFileName().isEmpty();
    const QString name = printer.printerName();
    // The platform would quietly print somewhere else, or nowhere, for a printer that is gone.
    if (!toFile) {
        const QStringList installed = QPrinterInfo::availablePrinterNames();
        if (installed.isEmpty())
            return fail(error, tr("No printer is installed."));
        if (name.isEmpty() || !installed.contains(name))
            return fail(error, tr("The printer \"%1\" is not installed.").arg(name));
        const QString refused = refusal(name);
        if (!refused.isEmpty())
            return fail(error, refused);
    }
    const QString where = toFile ? printer.outputFileName() : name;

    // Laid out before the job starts, so a page range that holds no page prints nothing.
    const QFontMetrics fm(font ? *font : QFont(), &printer);
    const QList<TPrintedPage> pages = layout(printer, fm, lines, heading, breakAfterLast);
    qsizetype first = 0;
    qsizetype last = pages.size() - 1;
    // Turns the 1-based range into indexes and cuts it to the pages there are. With 5 pages, 2 to
    // 3 gives indexes 1 to 2, and 4 to 9 gives 3 to 4; 6 to 8 starts at 5, past the last index 4,
    // and fails. An end below the start counts as the start alone.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = qMin(last, qsizetype(qMax(printer.toPage(), printer.fromPage())) - 1);
        if (first > last)
            return fail(error, tr("Pages %1 to %2 were chosen, but \"%3\" has %n page(s).", nullptr,
                                  int(pages.size()))
                                   .arg(printer.fromPage())
                                   .arg(printer.toPage())
                                   .arg(title));
    }

    // Has to come before begin(), since QPrinter ignores a document name set once the job has
    // started.
    printer.setDocName(title);
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(error, tr("The printer \"%1\" could not start the job \"%2\".").arg(where, title));
    if (font)
        painter.setFont(*font);
    painter.setPen(color);
    for (qsizetype i = first; i <= last; ++i) {
        // begin() has already opened the first sheet, so a new page is asked for only from the
        // second printed page on; otherwise the job would open with a blank sheet.
        if (i > first && !printer.newPage()) {
            painter.end();
            return fail(
                error,
                tr("The printer \"%1\" could not begin page %2 of \"%3\".").arg(where).arg(i + 1).arg(title));
        }
        // drawText places text by its baseline while the layout gives the top of the line, so the
        // ascent is added: a top of 100 with an ascent of 30 draws at 130.
        for (const TPrintedText &t : pages[i])
            painter.drawText(t.X, t.Y + fm.ascent(), t.Text);
    }
    // The printer's state is read after end(), because a job can still fail while it is being
    // closed and handed over.
    if (!painter.end() || printer.printerState() == QPrinter::Error ||
        printer.printerState() == QPrinter::Aborted)
        return fail(error, tr("The printer \"%1\" did not take the job \"%2\".").arg(where, title));
    return true;
}

// The document name serves twice, in the job title after the prefix and as the page heading.
bool PrintJob::PrintListing(QPrinter &printer, const QString &documentName, const QStringList &lines,
                            const QFont &font, const QColor &color, QString *error)
{
    return Print(printer, QStringLiteral("ZARN - ") + documentName, documentName, lines, &font, color, false,
                 error);
}

// Passes no font, so Print measures with the application's default font and leaves the painter's
// own in place.
bool PrintJob::PrintFrame(QPrinter &printer, const QStringList &printout, QString *error)
{
    return Print(printer, QStringLiteral("ZARN - Printer Job"), QStringLiteral("TOP FORM"), printout, nullptr,
                 Qt::black, true, error);
}

QFont PrintJob::ListingFont()
{
    QFont font(ZarnGlob::FontName);
    // QFont does not accept a point size of 0 or less, so such a setting falls back to 10.
    font.setPointSize(ZarnGlob::FontSize > 0 ? ZarnGlob::FontSize : 10);
    font.setBold(true);
    return font;
}

QColor PrintJob::ListingColor(int fontColor)
{
    // A system colour on paper is the text colour, black.
    return ZarnGlob::ColorOfSetting(fontColor, Qt::black);
}
