#include "reportengine/report_print.h"

#include "app/message_texts.h"
#include "framework/atomic_file.h"
#include "framework/number_format.h"
#include "reportengine/report.h"
#include "reportengine/report_draw_page.h"
#include "reportengine/report_error.h"
#include "reportengine/report_pdf_export.h"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSizeF>

namespace
{

TCvReportPrinter &Printer()
{
  static TCvReportPrinter printer;
  return printer;
}

QString &TargetFolder()
{
  static QString folder;
  return folder;
}

// A job that goes to a PDF file: the file appears when the job is complete.
class TPDFFileJob : public ICvReportPrintJob
{
public:
  TPDFFileJob(const QString &fileName, const QString &title) : FFile(fileName, RaiseReportFileError)
  {
    FFile.Open();
    FWriter = std::make_unique<QPdfWriter>(&FFile.Device());
    SetUpReportPDFWriter(*FWriter, title);
  }

  QPagedPaintDevice &GetDevice() override { return *FWriter; }

  void UsePaper(const QSizeF &paper) override
  {
    if (!paper.isEmpty())
      FWriter->setPageLayout(
          QPageLayout(QPageSize(paper, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  }

  void Commit() override
  {
    FWriter.reset();
    FFile.Commit();
  }

private:
  TFwAtomicFile FFile;
  std::unique_ptr<QPdfWriter> FWriter;
};

int &AutomaticPrints()
{
  static int depth = 0;
  return depth;
}

} // namespace

QString ReportPrintFileName(const QString &folder, const QString &title)
{
  QString name = title.trimmed();
  for (QChar &c : name)
    if (c < u' ' || QStringLiteral("/\\:*?\"<>|").contains(c))
      c = u'_';
  if (name.isEmpty())
    name = QStringLiteral("_");
  const QDir dir(folder);
  QString fileName = dir.filePath(name + QStringLiteral(".pdf"));
  for (int n = 2; QFileInfo::exists(fileName); ++n)
    fileName = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(name).arg(n));
  return fileName;
}

std::unique_ptr<ICvReportPrintJob> CreateReportPDFFileJob(const QString &fileName, const QString &title)
{
  return std::make_unique<TPDFFileJob>(fileName, title);
}

TCvAutomaticPrints::TCvAutomaticPrints()
{
  ++AutomaticPrints();
}

TCvAutomaticPrints::~TCvAutomaticPrints()
{
  --AutomaticPrints();
}

bool ReportPrintsAutomatic()
{
  return AutomaticPrints() > 0;
}

namespace
{

// The page drawn whole for the device as it is set up for the page: its
// resolution, and its printable area against the paper.
QPicture RecordPage(QPagedPaintDevice &device, TCvReportPage &page)
{
  const int dpiX = device.logicalDpiX();
  const int dpiY = device.logicalDpiY();
  const QPageLayout layout = device.pageLayout();
  const QRect full = layout.fullRectPixels(dpiX);
  const QRect paint = layout.paintRectPixels(dpiX);
  const double scaleX = dpiX / 25.4;
  const double scaleY = dpiY / 25.4;
  const TCvDrawPage surface(scaleX, scaleY, -(paint.left() - full.left()) / scaleX,
                            -(paint.top() - full.top()) / scaleY);
  QPicture picture;
  QPainter painter(&picture);
  surface.Draw(painter, page);
  painter.end();
  return picture;
}

// The paper of a file job: A4 (empty) unless the report's first page is of
// another size, such as a card; the short side across, as the orientation
// of each page turns it.
QSizeF TargetPaper(TCvCustomReport &report)
{
  TCvReportPage &page = *report.GetPreparedPages().Items(0);
  const double shortSide = std::min(page.GetPageWidth(), page.GetPageHeight());
  const double longSide = std::max(page.GetPageWidth(), page.GetPageHeight());
  if (shortSide <= 0 || (std::abs(shortSide - 210) < 0.5 && std::abs(longSide - 297) < 0.5))
    return {};
  return {shortSide, longSide};
}

} // namespace

void SetReportPrinter(TCvReportPrinter printer)
{
  Printer() = std::move(printer);
}

void SetReportPrintTargetFolder(const QString &folder)
{
  TargetFolder() = folder;
}

QString ReportPrintTargetFolder()
{
  return TargetFolder();
}

void SetPrinterOrientation(QPagedPaintDevice &device, int orientation)
{
  if (orientation == 0)
    device.setPageOrientation(QPageLayout::Portrait);
  else if (orientation == 1)
    device.setPageOrientation(QPageLayout::Landscape);
}

void DrawReportPages(TCvCustomReport &report, QPagedPaintDevice &device, int &pagesDrawn)
{
  pagesDrawn = 0;
  TCvReportPageList &pages = report.GetPreparedPages();
  QPainter painter;
  try
  {
    for (int i = 0; i < pages.Count(); ++i)
    {
      TCvReportPage &page = *pages.Items(i);
      SetPrinterOrientation(device, page.GetOrientation());
      const QPicture picture = RecordPage(device, page);
      if (i == 0)
      {
        if (!painter.begin(&device))
          throw ECvReportError(GetMessageText(QStringLiteral("PrintJobNotStarted"),
                                              QStringLiteral("De afdruktaak kan niet worden gestart.")));
      }
      else if (!device.newPage())
      {
        throw ECvReportError(
            GetMessageText(QStringLiteral("PrinterNoNewPage"),
                           QStringLiteral("De printer is niet aan een nieuwe pagina begonnen.")));
      }
      // Playing a picture scales it from its own resolution to the
      // device's; the page was recorded in device pixels already.
      painter.save();
      painter.scale(picture.logicalDpiX() / static_cast<double>(device.logicalDpiX()),
                    picture.logicalDpiY() / static_cast<double>(device.logicalDpiY()));
      painter.drawPicture(0, 0, picture);
      painter.restore();
      ++pagesDrawn;
    }
  }
  catch (...)
  {
    if (painter.isActive())
      painter.end();
    throw;
  }
  if (painter.isActive() && !painter.end())
    throw ECvReportError(GetMessageText(QStringLiteral("PrintJobNotCompleted"),
                                        QStringLiteral("De afdruktaak kan niet worden voltooid.")));
}

bool PrintReport(TCvCustomReport &report, const QString &title)
{
  if (report.GetPreparedPages().Count() == 0)
    return false;
  std::unique_ptr<ICvReportPrintJob> job;
  if (!TargetFolder().isEmpty())
  {
    QDir().mkpath(TargetFolder());
    job = CreateReportPDFFileJob(ReportPrintFileName(TargetFolder(), title), title);
  }
  else if (Printer())
  {
    job = Printer()(title);
    // Asked for a file, the user gave none.
    if (!job)
      return false;
  }
  if (!job)
    throw ECvReportError(
        Format(GetMessageText(QStringLiteral("NoPrinterToPrintOn"),
                              QStringLiteral("Er is geen printer om \"%s\" op af te drukken.")),
               {title}));
  job->UsePaper(TargetPaper(report));
  int pagesDrawn = 0;
  try
  {
    DrawReportPages(report, job->GetDevice(), pagesDrawn);
  }
  catch (...)
  {
    // The pages drawn whole are a job of their own; the drawing error is
    // what the caller must hear of.
    if (pagesDrawn > 0)
      try
      {
        job->Commit();
      }
      catch (...)
      {
        // The drawing error below is the one to report; a second failure
        // while saving the partial job would only hide it.
      }
    throw;
  }
  job->Commit();
  return true;
}
