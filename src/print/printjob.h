// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QPrinter;

// Draws the pages of LayoutPages on a printer as one job. The program and velmarctl share it;
// it needs a QGuiApplication, not widgets.
class PrintJob {
public:
    // Makes the installed printer of that name the printer's target (the system's default one
    // for an empty name). False with the reason when no printer is installed or the name is not.
    static bool UsePrinter(QPrinter &printer, const QString &name, QString *error = nullptr);

    // Prints lines under heading as the job title; font null keeps the printer's own font.
    // breakAfterLast ends the job with an empty page. A page range chosen on the printer prints
    // those pages only, numbered as in the whole listing. A printer that is not installed (any more),
    // a job that cannot be started and a printer that ends in an error state are failures, with
    // the reason in *error.
    static bool Print(QPrinter &printer, const QString &title, const QString &heading,
                      const QStringList &lines, const QFont *font, const QColor &color, bool breakAfterLast,
                      QString *error = nullptr);

    // A message listing: titled "ZARN - " and the document name, which heads every page.
    static bool PrintListing(QPrinter &printer, const QString &documentName, const QStringList &lines,
                             const QFont &font, const QColor &color, QString *error = nullptr);
    // How many pages the listing takes on printer as it is set up now.
    static int ListingPageCount(const QPrinter &printer, const QString &documentName, const QStringList &lines,
                                const QFont &font);
    // The printout lines of a frame (NibbleLines), in the printer's own font, ending with a form feed.
    static bool PrintFrame(QPrinter &printer, const QStringList &printout, QString *error = nullptr);

    // The font and colour of a listing as the settings give them (FontName, FontSize, FontColor),
    // bold as the program starts with it.
    static QFont ListingFont();
    static QColor ListingColor(int fontColor);
};
