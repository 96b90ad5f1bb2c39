#include "reportengine/report_print.h"

#include "app/message_texts.h"
#include "framework/atomic_file.h"
#include "framework/number_format.h"
#include "reportengine/report.h"
#include "reportengine/report_draw_page.h"
#include "reportengine/report_error.h"
#include "reportengine/report_pdf_export.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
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

// Draws a page on the device as it is set up for the page: its resolution,
// and its printable area against the paper.
void DrawPage(QPainter &painter, QPagedPaintDevice &device, TCvReportPage &page)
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
  surface.Draw(painter, page);
}

// Takes every drawing and keeps nothing: a page drawn here first shows
// whether it can be drawn whole, without the cost of recording it.
class TDiscardingEngine : public QPaintEngine
{
public:
  TDiscardingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  bool begin(QPaintDevice *) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState &) override {}
  void drawRects(const QRect *, int) override {}
  void drawRects(const QRectF *, int) override {}
  void drawEllipse(const QRectF &) override {}
  void drawPath(const QPainterPath &) override {}
  void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
  void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
  void drawTextItem(const QPointF &, const QTextItem &) override {}
  void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
  Type type() const override { return QPaintEngine::User; }
};

// A device of the same size and resolution as a paged device's page, that
// keeps nothing drawn on it.
class TDiscardingDevice : public QPaintDevice
{
public:
  explicit TDiscardingDevice(const QPagedPaintDevice &device)
      : FWidth(device.width()), FHeight(device.height()), FWidthMM(device.widthMM()),
        FHeightMM(device.heightMM()), FDpiX(device.logicalDpiX()), FDpiY(device.logicalDpiY())
  {
  }

  QPaintEngine *paintEngine() const override { return &FEngine; }

protected:
  int metric(PaintDeviceMetric metric) const override
  {
    switch (metric)
    {
    case PdmWidth:
      return FWidth;
    case PdmHeight:
      return FHeight;
    case PdmWidthMM:
      return FWidthMM;
    case PdmHeightMM:
      return FHeightMM;
    case PdmDpiX:
    case PdmPhysicalDpiX:
      return FDpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY:
      return FDpiY;
    case PdmDepth:
      return 32;
    case PdmNumColors:
      return INT_MAX;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
      return 0;
    }
  }

private:
  mutable TDiscardingEngine FEngine;
  int FWidth;
  int FHeight;
  int FWidthMM;
  int FHeightMM;
  int FDpiX;
  int FDpiY;
};

// Draws the page on a device that keeps nothing, as it would be drawn on
// the paged device: what fails to draw fails here, before the device's
// page starts.
void TryPage(QPagedPaintDevice &device, TCvReportPage &page)
{
  TDiscardingDevice trial(device);
  QPainter painter(&trial);
  try
  {
    DrawPage(painter, device, page);
  }
  catch (...)
  {
    painter.end();
    throw;
  }
  painter.end();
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

void DrawReportPages(TCvCustomReport &report, QPagedPaintDevice &device, int &pagesDrawn, bool wholePages)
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
      if (wholePages)
        TryPage(device, page);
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
      // Straight onto the device: each page starts from the painter's
      // initial state, whatever the page before left set.
      painter.save();
      try
      {
        DrawPage(painter, device, page);
      }
      catch (...)
      {
        painter.restore();
        throw;
      }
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
    DrawReportPages(report, job->GetDevice(), pagesDrawn, true);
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
