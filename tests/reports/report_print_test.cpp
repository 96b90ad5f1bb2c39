// Printing and PDF export of prepared pages: one job per report with each
// page in its own orientation, whole pages only when drawing fails, the PDF
// document's metadata, files that appear only when complete, and the vendor
// text in the footer. Jobs go to PDF files through the print-target folder
// and are read back with poppler's tools.

#include <gtest/gtest.h>

#include "app/message_boxes.h"
#include "app/ui/printers.h"
#include "app/vendor_info.h"
#include "framework/exceptions.h"
#include "report_test_support.h"
#include "reportengine/report_error.h"
#include "reportengine/report_pdf_export.h"
#include "reportengine/report_print.h"
#include "reportengine/ui/report_printer.h"
#include "support/external_tools.h"
#include "support/input_events.h"
#include "support/qt_printers.h"
#include "support/test_env.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

namespace report_print_test
{

namespace
{

// Runs pdfinfo with the given options ahead of the file, which pdfinfo takes as its last argument,
// and returns what RunTool gives back.
QString PdfInfoOutput(const QString &file, const QStringList &options = {})
{
  return RunTool(QStringLiteral("pdfinfo"), options + QStringList{file});
}

// The value of a "Name: value" line of pdfinfo; empty when there is none.
QString InfoValue(const QString &info, const QString &name)
{
  // The name is escaped and the pattern anchored at a line's start with MultilineOption, so
  // "Title" matches only a line beginning "Title:"; "Pages:          3" gives "3", and a failed
  // match gives an empty capture.
  const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(name)),
                                QRegularExpression::MultilineOption);
  return line.match(info).captured(1).trimmed();
}

// The orientation of every page: "P" when taller than wide, "L" otherwise;
// every page A4.
QString PageShapes(const QString &file, int pages)
{
  // The -f and -l range makes pdfinfo print one "Page N size" line for each page from 1 to pages,
  // not just the size of the first page.
  const QString info = PdfInfoOutput(
      file, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QString::number(pages)});
  // A page whose size line lacks "(A4)" does not match, so it adds no letter and the returned
  // string comes out shorter than the page count.
  static const QRegularExpression size(
      QStringLiteral("Page\\s+\\d+ size:\\s*([\\d.]+) x ([\\d.]+) pts \\(A4\\)"));
  QString shapes;
  for (auto match = size.globalMatch(info); match.hasNext();)
  {
    const auto m = match.next();
    // For example, "Page 2 size: 841.89 x 595.276 pts (A4)" gives width 841.89, which is not below
    // 595.276, so "L"; a square page would also count as "L".
    shapes += m.captured(1).toDouble() < m.captured(2).toDouble() ? u'P' : u'L';
  }
  return shapes;
}

// An item that fails when it is painted, as a broken graphic does.
struct TFailingItem : TCvCustomReportItem
{
  // The message is what the tests compare against, so it must stay in step with the expectation in
  // DrawingFailureKeepsOnlyTheWholePagesBeforeIt.
  void Paint(QPainter &) override { throw Exception(QStringLiteral("The graphic cannot be drawn")); }

protected:
  // Returns a fresh TFailingItem, so a copy made through CreateSame fails just as the original
  // does.
  std::unique_ptr<TCvCustomReportItem> CreateSame() const override
  {
    return std::make_unique<TFailingItem>();
  }
};

// A prepared page in its orientation with one band holding the text, and a
// failing item when asked.
void AddPreparedPage(TCvCustomReport &report, int orientation, const QString &text, bool failing = false)
{
  TCvReportPage *page = report.GetPreparedPages().Add(std::make_unique<TCvReportPage>());
  page->SetOrientation(orientation);
  // Orientation 1 swaps the A4 sides to 297 by 210 mm; any other value gives a 210 by 297 mm
  // portrait page.
  page->SetPageWidth(orientation == 1 ? 297 : 210);
  page->SetPageHeight(orientation == 1 ? 210 : 297);
  page->SetLeftMargin(9);
  page->SetTopMargin(9);
  page->SetRightMargin(9);
  page->SetBottomMargin(9);
  auto *band = page->GetItems().Append(std::make_unique<TCvReportBand>());
  // The band sits 9 mm from the left and 20 mm from the top, the positions
  // OneJobWithEachPageInItsOrientation checks in the PDF.
  band->SetLeft(9);
  band->SetTop(20);
  band->SetWidth(150);
  band->SetHeight(10);
  auto *item = band->GetItems().Append(std::make_unique<TCvReportText>());
  item->SetWidth(150);
  item->SetText(text);
  // The failing item comes after the text, so the band's text is already in place when painting
  // reaches the throw.
  if (failing)
    band->GetItems().Append(std::make_unique<TFailingItem>());
}

class ReportPrint : public testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(FFolder.isValid());
    // Every test's jobs go as PDF files into its own temporary folder, where Files() can list
    // them.
    SetReportPrintTargetFolder(FFolder.path());
  }
  void TearDown() override
  {
    // The print target, the report printer and the printer list are shared settings that the tests
    // change, so each is put back here for the next test.
    SetReportPrintTargetFolder(QString());
    SetReportPrinter(nullptr);
    Printers().Refresh();
  }

  QString Path(const QString &name) const { return FFolder.filePath(name); }
  // Hidden files are listed too, so a leftover dot-file from a write in progress would make the
  // exact list comparisons fail.
  QStringList Files() const { return QDir(FFolder.path()).entryList(QDir::Files | QDir::Hidden); }

  QTemporaryDir FFolder;
};

TEST_F(ReportPrint, OneJobWithEachPageInItsOrientation)
{
  TCvCustomReport report;
  AddPreparedPage(report, 0, QStringLiteral("First page"));
  AddPreparedPage(report, 1, QStringLiteral("Second page"));
  AddPreparedPage(report, 0, QStringLiteral("Third page"));
  PrintReport(report, QStringLiteral("Results"));

  // Three pages in a single file shows they went out as one job, not one job per page.
  ASSERT_EQ(Files(), QStringList({"Results.pdf"}));
  const QString file = Path(QStringLiteral("Results.pdf"));
  const QString info = PdfInfoOutput(file);
  EXPECT_EQ(InfoValue(info, QStringLiteral("Pages")), QStringLiteral("3"));
  EXPECT_EQ(InfoValue(info, QStringLiteral("Title")), QStringLiteral("Results"));
  EXPECT_EQ(PageShapes(file, 3), QStringLiteral("PLP"));
  const QString text = PdfText(file);
  // The page texts must appear in the order the pages were added.
  const qsizetype first = text.indexOf(QStringLiteral("First page"));
  const qsizetype second = text.indexOf(QStringLiteral("Second page"));
  const qsizetype third = text.indexOf(QStringLiteral("Third page"));
  EXPECT_GE(first, 0);
  EXPECT_GT(second, first);
  EXPECT_GT(third, second);
  // Positions in mm from the paper's edge: the band's text at 9 mm, 20 mm
  // (a glyph's box starts at the line's top or a little below it).
  const QString boxes =
      RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
  // Only the word "Second", on the landscape page, is located; its xMin and yMin are in points
  // from the page's top-left corner.
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">Second</word>"));
  const QRegularExpressionMatch box = word.match(boxes);
  ASSERT_TRUE(box.hasMatch()) << boxes.toStdString();
  // For example, an xMin of 25.51 points times 25.4 / 72 is about 9.0 mm.
  const double mmPerPoint = 25.4 / 72;
  EXPECT_NEAR(box.captured(1).toDouble() * mmPerPoint, 9, 0.3);
  // The tolerance of 0.6 around 20.5 accepts 19.9 to 21.1 mm, allowing for the glyph box starting
  // at or a little below the line's top.
  EXPECT_NEAR(box.captured(2).toDouble() * mmPerPoint, 20.5, 0.6);

  // A second job of the same title gets a file of its own.
  PrintReport(report, QStringLiteral("Results"));
  // The listing is sorted by name, and a space sorts before a dot, so "Results (2).pdf" comes
  // first.
  EXPECT_EQ(Files(), QStringList({"Results (2).pdf", "Results.pdf"}));
}

TEST_F(ReportPrint, ReportWithoutPagesStartsNoJob)
{
  TCvCustomReport report;
  PrintReport(report, QStringLiteral("Results"));
  EXPECT_TRUE(Files().isEmpty());
  // Not even a printer is asked for.
  SetReportPrintTargetFolder(QString());
  EXPECT_NO_THROW(PrintReport(report, QStringLiteral("Results")));
}

TEST_F(ReportPrint, DrawingFailureKeepsOnlyTheWholePagesBeforeIt)
{
  // The failing page of three (from 0): the job holds the pages before it,
  // and without any no job starts.
  for (const int failingPage : {1, 0, 2})
  {
    SCOPED_TRACE(failingPage);
    // Only whole pages before the failing one are kept, so their count equals the failing index;
    // failing at index 2 keeps pages 1 and 2.
    const int expectedPages = failingPage;
    TCvCustomReport report;
    for (int i = 0; i < 3; ++i)
      AddPreparedPage(report, i == 1 ? 1 : 0, QStringLiteral("Page %1").arg(i + 1), i == failingPage);
    const QString title = QStringLiteral("Card %1").arg(failingPage);
    try
    {
      PrintReport(report, title);
      // Reached only when PrintReport returns without throwing.
      FAIL() << "the drawing error was not reported";
    }
    catch (const Exception &e)
    {
      EXPECT_EQ(e.Message(), QStringLiteral("The graphic cannot be drawn"));
    }
    const QString file = Path(title + QStringLiteral(".pdf"));
    // A failure on the first page leaves no whole page, and then no file may exist at all.
    if (expectedPages == 0)
    {
      EXPECT_FALSE(QFileInfo::exists(file));
      continue;
    }
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(InfoValue(PdfInfoOutput(file), QStringLiteral("Pages")), QString::number(expectedPages));
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1")));
    // The failing page's own text must be missing; with failingPage 1 that is "Page 2".
    EXPECT_FALSE(text.contains(QStringLiteral("Page %1").arg(failingPage + 1)));
  }
  // No half-written file is left behind.
  for (const QString &name : Files())
    EXPECT_TRUE(name.endsWith(QLatin1String(".pdf"))) << name.toStdString();
}

TEST_F(ReportPrint, NoPrinterIsAnError)
{
  TCvCustomReport report;
  AddPreparedPage(report, 0, QStringLiteral("Text"));
  SetReportPrintTargetFolder(QString());
  SetReportPrinter(nullptr);
  // With neither a target folder nor a report printer, printing throws ECvReportError rather than
  // silently doing nothing.
  EXPECT_THROW(PrintReport(report, QStringLiteral("Results")), ECvReportError);
}

// A machine without a system printer prints on the PDF file printer: a print
// by hand asks for the file (no file, no print), an automatic print goes to
// a dated file in the prints folder, named in the log every time and to
// the user the first time.
TEST_F(ReportPrint, WithoutASystemPrinterThePDFFilePrinterTakesThePrints)
{
  // An empty system printer list leaves the PDF file printer as the only choice, which the next
  // two assertions confirm.
  Printers().SetPrinters({});
  ASSERT_TRUE(Printers().PrintsToPDFFile());
  ASSERT_EQ(Printers().Printers(), QStringList({TVnPrinters::PDFFilePrinterName()}));
  SetReportPrintTargetFolder(QString());
  RegisterReportPrinter();
  QStringList boxes;
  // Every message box text is recorded and answered with OK, so no box waits for a user; the scope
  // guard puts the previous handler back even when an ASSERT leaves the test early.
  const TMessageBoxHandler previous = SetMessageBoxHandler(
      [&](const TMessageBoxRequest &request)
      {
        boxes << request.Text;
        return mrOk;
      });
  const auto restore = qScopeGuard([&] { SetMessageBoxHandler(previous); });

  TCvCustomReport report;
  AddPreparedPage(report, 0, QStringLiteral("Uitslag van de dag"));

  // By hand: the file is asked and typed into the dialog.
  const QString asked = Path(QStringLiteral("uitslag.pdf"));
  QString caption;
  // When the file dialog opens, the path is typed into its name field and Save is clicked; the
  // ASSERTs inside the lambda leave only the lambda.
  WhenModal<QFileDialog>(
      [&](QFileDialog &dialog)
      {
        caption = dialog.windowTitle();
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(Reachable(name));
        TypeOver(name, asked);
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(buttons);
        Click(buttons->button(QDialogButtonBox::Save));
      });
  // PrintReport returns true once the page has been written to the chosen file.
  EXPECT_TRUE(PrintReport(report, QStringLiteral("Results")));
  EXPECT_EQ(caption, QStringLiteral("Afdrukken naar PDF-bestand"));
  ASSERT_TRUE(QFileInfo::exists(asked));
  EXPECT_TRUE(PdfText(asked).contains(QStringLiteral("Uitslag van de dag")));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();

  // Cancelled: nothing printed, nothing said.
  WhenModal<QFileDialog>(
      [](QFileDialog &dialog)
      {
        Click(dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                  ->button(QDialogButtonBox::Cancel));
      });
  // Cancelling makes PrintReport return false and writes no file, so only the file from the print
  // by hand remains.
  EXPECT_FALSE(PrintReport(report, QStringLiteral("Results")));
  EXPECT_EQ(Files(), QStringList({"uitslag.pdf"}));
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();

  // Automatic: two dated files, the folder told once.
  QDir(AutomaticPrintFolder()).removeRecursively();
  // Both automatic file names must begin with today's date in yyyy-MM-dd form.
  const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
  for (int i = 0; i < 2; ++i)
  {
    // Each print runs while its own TCvAutomaticPrints object exists, which puts it on the
    // automatic route with no dialog.
    const TCvAutomaticPrints automatic;
    EXPECT_TRUE(PrintReport(report, QStringLiteral("Persoonlijk resultaat (grafisch)")));
  }
  const QStringList files = QDir(AutomaticPrintFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
  // Two prints with the same title must give two files, not one overwritten file.
  ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
  for (const QString &file : files)
  {
    EXPECT_TRUE(file.startsWith(today)) << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("Persoonlijk resultaat (grafisch)"))) << file.toStdString();
    EXPECT_TRUE(
        PdfText(QDir(AutomaticPrintFolder()).filePath(file)).contains(QStringLiteral("Uitslag van de dag")));
  }
  // Only the first automatic print tells the user the folder; the second adds no message box.
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains(QDir::toNativeSeparators(AutomaticPrintFolder()))) << boxes[0].toStdString();
  // Every automatic file name must appear in the process log, not just the first.
  QFile log(VinterTestProcessDir() + QStringLiteral("/vinter.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString logged = QString::fromUtf8(log.readAll());
  for (const QString &file : files)
    EXPECT_TRUE(logged.contains(file)) << logged.toStdString();
}

TEST_F(ReportPrint, ExportWritesA4PagesWithTheDocumentInformation)
{
  TCvCustomReport report;
  AddPreparedPage(report, 0, QStringLiteral("Portrait"));
  AddPreparedPage(report, 1, QStringLiteral("Landscape"));
  const QString file = Path(QStringLiteral("card.pdf"));
  // The characters <, & and > test that the title is escaped in the XML metadata while pdfinfo
  // still shows it unchanged.
  const QString title = QStringLiteral("Persoonlijk resultaat <A & B>");
  ExportReportToPDF(report, file, title);

  EXPECT_EQ(Files(), QStringList({"card.pdf"}));
  const QString info = PdfInfoOutput(file);
  EXPECT_EQ(InfoValue(info, QStringLiteral("Pages")), QStringLiteral("2"));
  EXPECT_EQ(InfoValue(info, QStringLiteral("Title")), title);
  EXPECT_EQ(InfoValue(info, QStringLiteral("Creator")), QString::fromLatin1(ReportPDFCreator));
  EXPECT_EQ(InfoValue(info, QStringLiteral("Author")), QString());
  EXPECT_EQ(InfoValue(info, QStringLiteral("Keywords")), QString());
  EXPECT_EQ(PageShapes(file, 2), QStringLiteral("PL"));
  const QString meta = PdfInfoOutput(file, {QStringLiteral("-meta")});
  // The XMP packet holds the title HTML-escaped, so "<A & B>" becomes "&lt;A &amp; B&gt;", and the
  // same text serves as the description.
  const QString escaped = title.toHtmlEscaped();
  EXPECT_TRUE(meta.contains(
      QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li>").arg(escaped)))
      << meta.toStdString();
  EXPECT_TRUE(meta.contains(
      QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li>").arg(escaped)));
  EXPECT_TRUE(meta.contains(QStringLiteral("<pdf:Keywords></pdf:Keywords>")));
  EXPECT_TRUE(meta.contains(QStringLiteral("<dc:creator><rdf:Seq><rdf:li></rdf:li></rdf:Seq></dc:creator>")));
  const QString text = PdfText(file);
  EXPECT_TRUE(text.contains(QStringLiteral("Portrait")));
  EXPECT_TRUE(text.contains(QStringLiteral("Landscape")));
}

TEST_F(ReportPrint, PicturesReachTheDocument)
{
  TCvCustomReport report;
  AddPreparedPage(report, 0, QStringLiteral("Logo"));
  QImage graphic(200, 100, QImage::Format_RGB32);
  graphic.fill(Qt::darkBlue);
  // The static_cast depends on AddPreparedPage having made the band the page's first item.
  auto *band = static_cast<TCvReportBand *>(report.GetPreparedPages().Items(0)->GetItems().Items(0));
  auto *picture = band->GetItems().Append(std::make_unique<TCvReportPicture>());
  picture->SetLeft(100);
  picture->SetWidth(20);
  picture->SetHeight(10);
  // The 200 by 100 pixel graphic is placed in a 20 by 10 mm box; the check below expects the PDF
  // to keep its pixel size.
  picture->GetPicture().SetGraphic(graphic);
  const QString file = Path(QStringLiteral("logo.pdf"));
  ExportReportToPDF(report, file, QStringLiteral("Logo"));

  // pdfimages lists one line per image below two header lines.
  const QStringList lines =
      RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(u'\n', Qt::SkipEmptyParts);
  // Two header lines plus exactly one image line means the picture reached the document once.
  ASSERT_EQ(lines.size(), 3) << lines.join(u'\n').toStdString();
  const QStringList columns = lines[2].simplified().split(u' ');
  // In a pdfimages -list line the columns are page, num, type, width and height, so indexes 3 and
  // 4 hold the image's pixel size.
  EXPECT_EQ(columns.value(3), QStringLiteral("200"));
  EXPECT_EQ(columns.value(4), QStringLiteral("100"));
}

TEST_F(ReportPrint, ExportLeavesNoFileWhenItFails)
{
  const QString file = Path(QStringLiteral("card.pdf"));
  {
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // An earlier file with known contents shows whether a failed export touches it.
    existing.write("earlier card");
  }
  // Reads the file back, or gives an empty array when it cannot be opened.
  auto contents = [&]
  {
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
  };

  TCvCustomReport failing;
  AddPreparedPage(failing, 0, QStringLiteral("Page 1"));
  AddPreparedPage(failing, 0, QStringLiteral("Page 2"), true);
  // The second page throws, and the earlier contents must survive: a failed export does not
  // replace the file.
  EXPECT_THROW(ExportReportToPDF(failing, file, QStringLiteral("Card")), Exception);
  EXPECT_EQ(contents(), QByteArray("earlier card"));

  TCvCustomReport empty;
  // A report without pages is an ECvReportError and also leaves the existing file as it was.
  EXPECT_THROW(ExportReportToPDF(empty, file, QStringLiteral("Card")), ECvReportError);
  EXPECT_EQ(contents(), QByteArray("earlier card"));
  EXPECT_THROW(ExportReportToPDF(empty, Path(QStringLiteral("new.pdf")), QStringLiteral("Card")),
               ECvReportError);
  // The failed export to a new name must not create that file either.
  EXPECT_EQ(Files(), QStringList({"card.pdf"}));
}

TEST_F(ReportPrint, FooterPrintsTheVendorText)
{
  const QString vendor = VendorInfo().VendorText();
  EXPECT_FALSE(vendor.trimmed().isEmpty());
  // The vendor text must be a single non-empty line so that counting its occurrences in the
  // extracted text is meaningful.
  EXPECT_FALSE(vendor.contains(u'\n') || vendor.contains(u'\r'));

  TNumberedReport r;
  // 80 rows of 4 mm are enough to need a second page, which the page count below checks.
  r.AddDataset(QStringLiteral("Rows"), 80);
  auto *row = r.AddBand(TCvReportBand::btDetail, QStringLiteral("Row"), 4, QStringLiteral("Rows"))
                  ->GetItems()
                  .Append(std::make_unique<TCvReportText>());
  row->SetText(QStringLiteral("Row text"));
  TCvReportBand *footer = r.AddBand(TCvReportBand::btPageFooter, QStringLiteral("Footer"), 5);
  auto *text = footer->GetItems().Append(std::make_unique<TCvReportText>());
  text->SetWidth(192);
  text->SetAutoHeight(true);
  text->SetAlignment(2);
  text->GetFont().SetSize(8);
  text->SetText(vendor);
  // The report is prepared before printing, because PrintReport works on the prepared pages.
  r.Report.Prepare(false);
  PrintReport(r.Report, QStringLiteral("Club participant list"));

  const QString file = Path(QStringLiteral("Club participant list.pdf"));
  EXPECT_EQ(InfoValue(PdfInfoOutput(file), QStringLiteral("Pages")), QStringLiteral("2"));
  const QString pages = PdfText(file);
  // One page footer per page gives exactly two vendor texts for two pages.
  EXPECT_EQ(pages.count(vendor), 2);
  EXPECT_EQ(pages.count(QStringLiteral("Row text")), 80);
}

} // namespace

} // namespace report_print_test
