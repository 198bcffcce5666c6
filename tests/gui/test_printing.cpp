// SPDX-License-Identifier: MIT
#include "app/forms.h"
#include "app/mainform.h"
#include "comm/pservdlg.h"
#include "core/messageencoder.h"
#include "core/printlayout.h"
#include "core/sendtosign.h"
#include "core/settings.h"
#include "documents/mdichild.h"
#include "documents/printform.h"
#include "gui/dialogseam.h"
#include "print/printjob.h"
#include "support/printqueue.h"
#include "support/testsupport.h"
#include "support/whenmodal.h"
#include "whenshown.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using printqueue::CupsPdf;
using printqueue::PrintedJob;
using testsupport::WhenModal;

namespace {

QStringList numbered(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines << QStringLiteral("Listing row %1").arg(i);
    return lines;
}

QString pdf(const QStringList &args)
{
    return printqueue::Output(args.first(), args.mid(1));
}

// A name no other test process prints under, so its jobs can be told apart.
QString uniqueName(const char *what)
{
    static int n = 0;
    return QStringLiteral("/tmp/%1-%2-%3.msg")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid())
        .arg(++n);
}

QByteArray activateFrame(int address, int number)
{
    TMessageOptions o;
    o.Address = address;
    o.MessageNo = number;
    QByteArray frame;
    EncodeMessage(frame, {}, o, ActivateBufferSize);
    return frame;
}

// Notes whether a window was shown, and painted, at any time.
struct ShowSpy : QObject {
    bool Shown = false;
    bool Painted = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        Shown = Shown || e->type() == QEvent::Show;
        Painted = Painted || e->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// On paper, through a PDF file: no print system needed.

TEST(PrintJob, ListingPagesCarryNameAndNumberInTheDisplayFont)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("listing.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(file);
    QFont font(QStringLiteral("DejaVu Sans Mono"), 10);
    font.setBold(true);
    // Enough rows for two pages of A4 or Letter at 10 points.
    QString error;
    ASSERT_TRUE(
        PrintJob::PrintListing(printer, QStringLiteral("MESSAGE.MSG"), numbered(80), font, Qt::black, &error))
        << error.toStdString();

    EXPECT_EQ(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")).match(pdf({"pdfinfo", file})).hasMatch(),
              true);
    const QString text = pdf({"pdftotext", "-raw", file, "-"});
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].startsWith(QStringLiteral("MESSAGE.MSG Page 1\nListing row 1\n")))
        << pages[0].left(80).toStdString();
    EXPECT_TRUE(pages[1].startsWith(QStringLiteral("MESSAGE.MSG Page 2\nListing row ")))
        << pages[1].left(80).toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Listing row 80\n")));
    // The job title is the one the print queue shows.
    EXPECT_TRUE(pdf({"pdfinfo", file}).contains(QStringLiteral("ZARN - MESSAGE.MSG")));
    // The font as set, bold included.
    const QString fonts = pdf({"pdffonts", file});
    const QString family = QFontInfo(font).family().remove(u' ');
    EXPECT_TRUE(fonts.contains(family + QStringLiteral("-Bold"))) << fonts.toStdString();
}

TEST(PrintJob, HeadingIsCentredAndTheLinesStartAtTheLeftEdge)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("route.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(file);
    QString error;
    ASSERT_TRUE(PrintJob::PrintFrame(printer, NibbleLines(activateFrame(1, 1)), &error));
    // The frame page, then the form feed.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("Pages:\\s+2\\b")).match(pdf({"pdfinfo", file})).hasMatch());

    // Word boxes in points: the page's printable area starts at the left margin.
    const QString boxes = pdf({"pdftotext", "-bbox", "-f", "1", "-l", "1", file, "-"});
    auto box = [&](const QString &word) {
        const auto m = QRegularExpression(
                           QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>%1<")
                               .arg(QRegularExpression::escape(word)))
                           .match(boxes);
        return std::make_pair(m.captured(1).toDouble(), m.captured(2).toDouble());
    };
    const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Point);
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    const auto top = box(QStringLiteral("TOP"));
    const auto form = box(QStringLiteral("FORM"));
    const auto number = box(QStringLiteral("1"));
    const auto line = box(QStringLiteral("*04*07*30*30*31*0:*30*31*12"));
    EXPECT_NEAR((top.first + form.second) / 2, area.center().x(), 2.0);
    EXPECT_NEAR(number.second, area.right(), 2.0);
    EXPECT_NEAR(line.first, area.left(), 2.0);
    EXPECT_LT(area.right(), paper.right());
}

TEST(PrintJob, APrinterThatIsNotInstalledIsAFailureWithItsName)
{
    QPrinter printer(QPrinter::HighResolution);
    QString error;
    EXPECT_FALSE(PrintJob::UsePrinter(printer, QStringLiteral("NoSuchQueueHere"), &error));
    EXPECT_FALSE(error.isEmpty());
    printer.setPrinterName(QStringLiteral("NoSuchQueueHere"));
    // While a print system runs (another test's, say), Qt keeps the queue it had for a name it
    // does not know, and the job would go there: the queue tests cover a printer that went away.
    if (!printer.printerName().isEmpty() && printer.printerName() != QStringLiteral("NoSuchQueueHere"))
        return;
    error.clear();
    EXPECT_FALSE(PrintJob::PrintFrame(printer, {QStringLiteral("*41")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("NoSuchQueueHere")) ||
                error.contains(QStringLiteral("No printer")))
        << error.toStdString();
}

// A real print queue.

class PrintQueueTest : public ::testing::Test {
protected:
    // Made once the application exists, never while the tests are only being listed.
    static void SetUpTestSuite() { cupsPdf = std::make_unique<CupsPdf>(); }
    static void TearDownTestSuite() { cupsPdf.reset(); }
    void SetUp() override
    {
        if (!cups.Ok())
            GTEST_SKIP() << cups.Why().toStdString();
        testsupport::IsolateSettings();
        ZarnGlob::LoadSettings();
        DialogSeam::Reset();
        DialogSeam::SetUnattended(true);
        main = std::make_unique<TMainForm>();
        Forms::CreateForms(main.get());
    }
    void TearDown() override
    {
        Forms::DestroyForms();
        main.reset();
        DialogSeam::SetUnattended(false);
    }
    QStringList boxTexts() const { return ShownBoxTexts(); }
    // Prints through File > Print, answering the print dialog with OK on queue.
    void printActive(const QString &queue, bool *statusShown)
    {
        PrintForm->Printer().setPrinterName(queue);
        WhenModal([](QWidget *w) { return qobject_cast<QPrintDialog *>(w) != nullptr; },
                  [](QWidget *w) { static_cast<QDialog *>(w)->accept(); }, "the print dialog");
        ShowSpy spy;
        PrintForm->installEventFilter(&spy);
        main->Print1Click();
        PrintForm->removeEventFilter(&spy);
        *statusShown = spy.Shown;
    }
    // Prints frame through SendToSign on the printers chosen in TPServDlg.
    bool sendChoosing(const QByteArray &frame, const QStringList &printers)
    {
        ZarnGlob::CommPort = 9;
        WhenShown(PServDlg, [printers] {
            for (int i = 0; i < PServDlg->ListBox1->count(); ++i)
                PServDlg->ListBox1->item(i)->setSelected(
                    printers.contains(PServDlg->ListBox1->item(i)->text()));
            if (!printers.isEmpty())
                PServDlg->OKBtn->click();
            // The dialog stays open after printing; Cancel closes it.
            EXPECT_TRUE(PServDlg->isVisible());
            PServDlg->CancelBtn->click();
        });
        return ZarnGlob::SendToSign(frame);
    }

    static std::unique_ptr<CupsPdf> cupsPdf;
    CupsPdf &cups = *cupsPdf;
    std::unique_ptr<TMainForm> main;
};
std::unique_ptr<CupsPdf> PrintQueueTest::cupsPdf;

TEST_F(PrintQueueTest, PrintListsTheActiveMessageOnTheChosenQueue)
{
    const QString name = uniqueName("listing");
    TMDIChild *child = main->NewMessageWindow(name);
    child->SetLines({QStringLiteral("Scroll text one"), QStringLiteral("Jump text two")});
    bool statusShown = false;
    printActive(CupsPdf::Queue, &statusShown);
    EXPECT_TRUE(statusShown);
    EXPECT_EQ(PrintForm->Label2->text(), name);
    EXPECT_FALSE(PrintForm->isVisible());
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();

    const auto jobs = cups.Jobs(1, [&](const PrintedJob &j) { return j.Text.contains(name); });
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Queue, QString::fromLatin1(CupsPdf::Queue));
    EXPECT_EQ(jobs[0].Pages, 1);
    EXPECT_TRUE(jobs[0].Text.startsWith(name + QStringLiteral(" Page 1\nScroll text one\nJump text two\n")))
        << jobs[0].Text.toStdString();
    // cups-pdf names the file after the job title.
    EXPECT_TRUE(QFileInfo(jobs[0].Path).fileName().startsWith(QStringLiteral("ZARN_-_")))
        << jobs[0].Path.toStdString();
}

// The page range chosen in the print dialog is what comes out, numbered as in the whole listing;
// Printer Setup chooses the queue and keeps the page settings; the status window is painted
// before the pages go.
TEST_F(PrintQueueTest, PrintHonoursTheChosenPagesOnThePrinterChosenInPrinterSetup)
{
    QPrinter &printer = PrintForm->Printer();
    printer.setPrinterName(QString::fromLatin1(CupsPdf::Queue));
    printer.setPageOrientation(QPageLayout::Landscape);
    testsupport::WhenModal([](QWidget *w) { return w->objectName() == u"PrinterSetupDialog1"; },
                           [](QWidget *w) {
                               auto *box = w->findChild<QComboBox *>(QStringLiteral("PrinterBox"));
                               ASSERT_TRUE(box);
                               box->setCurrentText(QString::fromLatin1(CupsPdf::Queue2));
                               static_cast<QDialog *>(w)->accept();
                           },
                           "Printer Setup");
    main->PrinterSetup1Click();
    EXPECT_EQ(printer.printerName(), QString::fromLatin1(CupsPdf::Queue2));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    const QString name = uniqueName("range");
    TMDIChild *child = main->NewMessageWindow(name);
    child->SetLines(numbered(150)); // three pages and more, landscape
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    printer.setDocName(QStringLiteral("ZARN - /no/such/folder/before.msg")); // as a job before leaves it
    int pagesOffered = 0;
    WhenModal([](QWidget *w) { return qobject_cast<QPrintDialog *>(w) != nullptr; },
              [&](QWidget *w) {
                  auto *dialog = static_cast<QPrintDialog *>(w);
                  pagesOffered = dialog->maxPage();
                  // Print to File offers a file in a folder that is there, though the document's
                  // name is a whole path.
                  if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                      EXPECT_TRUE(QFileInfo(file->text()).dir().exists()) << file->text().toStdString();
                  else
                      ADD_FAILURE() << "the print dialog has no file name field";
                  dialog->accept();
              },
              "the print dialog");
    ShowSpy spy;
    PrintForm->installEventFilter(&spy);
    main->Print1Click();
    PrintForm->removeEventFilter(&spy);
    EXPECT_TRUE(spy.Painted);
    EXPECT_GE(pagesOffered, 3);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();

    const auto jobs = cups.Jobs(1, [&](const PrintedJob &j) { return j.Text.contains(name); });
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].Queue, QString::fromLatin1(CupsPdf::Queue2));
    EXPECT_EQ(jobs[0].Pages, 1);
    // Landscape pages come out of the text tool one word to a line.
    const QString text = QString(jobs[0].Text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    EXPECT_TRUE(text.startsWith(name + QStringLiteral(" Page 2 "))) << text.left(80).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Listing row 1 "))) << "the first page came out";
}

TEST_F(PrintQueueTest, AnEmptyMessagePrintsNothingAndShowsNoStatus)
{
    const QString name = uniqueName("empty");
    main->NewMessageWindow(name);
    bool statusShown = true;
    printActive(CupsPdf::Queue, &statusShown);
    EXPECT_FALSE(statusShown);
    EXPECT_EQ(PrintForm->Label2->text(), name);
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_TRUE(cups.Jobs(
                        1, [&](const PrintedJob &j) { return j.Text.contains(name); }, 3000)
                    .isEmpty());
}

TEST_F(PrintQueueTest, ThePrinterRouteCarriesTheFrameToEachSelectedPrinterInListOrder)
{
    const QByteArray frame = activateFrame(1, 1);
    EXPECT_FALSE(
        sendChoosing(frame, {QString::fromLatin1(CupsPdf::Queue2), QString::fromLatin1(CupsPdf::Queue)}));
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(u'|').toStdString();
    EXPECT_TRUE(PServDlg->tp.isEmpty()); // released when the dialog closed

    const auto jobs = cups.Jobs(2, [](const PrintedJob &j) {
        return j.Text.contains(QStringLiteral("\n*04*07*30*30*31*0:*30*31*12\n"));
    });
    ASSERT_EQ(jobs.size(), 2);
    // The list is in the system's order, and the selection is printed in it.
    const QStringList listed = QPrinterInfo::availablePrinterNames();
    const QStringList expected = listed.indexOf(QString::fromLatin1(CupsPdf::Queue)) <
                                         listed.indexOf(QString::fromLatin1(CupsPdf::Queue2))
                                     ? QStringList{CupsPdf::Queue, CupsPdf::Queue2}
                                     : QStringList{CupsPdf::Queue2, CupsPdf::Queue};
    EXPECT_EQ((QStringList{jobs[0].Queue, jobs[1].Queue}), expected);
    for (const PrintedJob &j : jobs) {
        EXPECT_EQ(j.Text.split(u'\f', Qt::SkipEmptyParts).first(),
                  QStringLiteral("TOP FORM Page 1\n*04*07*30*30*31*0:*30*31*12\n"));
        EXPECT_EQ(j.Pages, 2); // the frame, then the final page break
        EXPECT_TRUE(QFileInfo(j.Path).fileName().startsWith(QStringLiteral("ZARN_-_Printer_Job")));
    }
}

TEST_F(PrintQueueTest, ClosingTheRouteDialogWithoutPrintingIsNoFailure)
{
    EXPECT_FALSE(sendChoosing(activateFrame(7, 7), {}));
    EXPECT_TRUE(boxTexts().isEmpty());
}

TEST_F(PrintQueueTest, PrintersThatAreGoneOrRefuseJobsFailTheSendWithTheirNames)
{
    const QString gone = QStringLiteral("VelmarTestGone%1").arg(QCoreApplication::applicationPid());
    const QString shut = QStringLiteral("VelmarTestShut%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(cups.AddQueue(gone)) << cups.Why().toStdString();
    ASSERT_TRUE(cups.AddQueue(shut)) << cups.Why().toStdString();
    ZarnGlob::CommPort = 9;
    WhenShown(PServDlg, [&] {
        // Both were there when the dialog listed them.
        const auto goneItems = PServDlg->ListBox1->findItems(gone, Qt::MatchExactly);
        const auto shutItems = PServDlg->ListBox1->findItems(shut, Qt::MatchExactly);
        ASSERT_EQ(goneItems.size(), 1);
        ASSERT_EQ(shutItems.size(), 1);
        printqueue::Output(QStringLiteral("lpadmin"), {QStringLiteral("-x"), gone});
        printqueue::Output(QStringLiteral("cupsreject"),
                           {QStringLiteral("-r"), QStringLiteral("closed for the test"), shut});
        goneItems[0]->setSelected(true);
        shutItems[0]->setSelected(true);
        PServDlg->OKBtn->click();
        PServDlg->CancelBtn->click();
    });
    EXPECT_TRUE(ZarnGlob::SendToSign(activateFrame(3, 3)));
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].contains(gone + QStringLiteral("\" is not installed")))
        << boxTexts()[0].toStdString();
    EXPECT_TRUE(boxTexts()[0].contains(shut + QStringLiteral("\" is not accepting jobs")))
        << boxTexts()[0].toStdString();

    // File > Print on a queue that refuses jobs says so too, and the status window is gone again.
    TMDIChild *child = main->NewMessageWindow(uniqueName("refused"));
    child->SetLines({QStringLiteral("Scroll text")});
    DialogSeam::Reset();
    bool statusShown = false;
    printActive(shut, &statusShown);
    EXPECT_FALSE(PrintForm->isVisible());
    ASSERT_EQ(boxTexts().size(), 1);
    EXPECT_TRUE(boxTexts()[0].contains(QStringLiteral("not accepting jobs"))) << boxTexts()[0].toStdString();
}
