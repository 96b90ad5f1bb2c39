// Printed pages compared pixel by pixel with reference images: a sample
// result list and a page of every kind of item, each cut by its band and the
// margins in the ways a page can cut them, printed as a job and exported to
// PDF, rendered with pdftoppm at 100 dpi in grey. The references in data/
// are the renderings of the same pages by the drawing that set a clip and a
// state around every item; leaving those out must not change a pixel.
//
// A page that differs is kept, with its reference, in a folder the failure
// names.

#include <gtest/gtest.h>

#include "model/competition_bo.h"
#include "reportengine/report.h"
#include "reportengine/report_band.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_draw_page.h"
#include "reportengine/report_pdf_export.h"
#include "reportengine/report_print.h"
#include "reports/print_result_list_open_match.h"
#include "result_list_print_support.h"
#include "support/test_paths.h"

#include <QDir>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <climits>

namespace report_page_images_test
{

namespace
{

const QString DataFolder = VinterSourceDir() + QStringLiteral("/tests/reports/data");

// The pages of the PDF as grey images at 100 dpi.
std::vector<QImage> RenderPages(const QString &pdf, const QString &folder)
{
  QProcess process;
  const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
  process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"),
                                             QStringLiteral("-gray"), QStringLiteral("-png"), pdf, prefix});
  if (!process.waitForFinished(120000) || process.exitCode() != 0)
  {
    ADD_FAILURE() << "pdftoppm failed on " << pdf.toStdString();
    return {};
  }
  std::vector<QImage> pages;
  QStringList files = QDir(folder).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
  for (const QString &file : files)
    pages.push_back(QImage(QDir(folder).filePath(file)).convertToFormat(QImage::Format_Grayscale8));
  return pages;
}

// Compares every page with data/<name>-<n>.png; a page that differs (or has
// no reference) is saved for a look as <route>-<name>-<n>.png, with the
// differing pixels marked in <route>-<name>-<n>-diff.png.
void ExpectPagesAsReference(const std::vector<QImage> &pages, const QString &name, const QString &route,
                            int expectedPages, const QRect &skip = QRect())
{
  ASSERT_EQ(static_cast<int>(pages.size()), expectedPages);
  const QString keep = QDir(QDir::tempPath()).filePath(QStringLiteral("vinter-page-images"));
  for (int i = 0; i < expectedPages; ++i)
  {
    SCOPED_TRACE(testing::Message() << name.toStdString() << " page " << i + 1);
    const QString file = QStringLiteral("%1-%2.png").arg(name).arg(i + 1);
    const QImage reference =
        QImage(QDir(DataFolder).filePath(file)).convertToFormat(QImage::Format_Grayscale8);
    const QImage &page = pages[static_cast<size_t>(i)];
    qint64 differing = -1;
    QRect where;
    QImage marked;
    if (!reference.isNull() && reference.size() == page.size())
    {
      differing = 0;
      marked = reference.convertToFormat(QImage::Format_RGB32);
      for (int y = 0; y < page.height(); ++y)
      {
        const uchar *a = page.constScanLine(y);
        const uchar *b = reference.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
          if (a[x] != b[x] && !skip.contains(x, y))
          {
            ++differing;
            where |= QRect(x, y, 1, 1);
            marked.setPixel(x, y, qRgb(255, 0, 0));
          }
      }
    }
    if (differing != 0)
    {
      QDir().mkpath(keep);
      const QString base = route + u'-' + name + QStringLiteral("-%1").arg(i + 1);
      page.save(QDir(keep).filePath(base + QStringLiteral(".png")));
      if (!marked.isNull())
        marked.save(QDir(keep).filePath(base + QStringLiteral("-diff.png")));
      ADD_FAILURE() << (differing < 0
                            ? std::string("no reference of this size")
                            : std::to_string(differing) + " pixels differ within (" +
                                  std::to_string(where.left()) + ", " + std::to_string(where.top()) +
                                  ") - (" + std::to_string(where.right()) + ", " +
                                  std::to_string(where.bottom()) + ")")
                    << "; the page is kept in " << keep.toStdString();
    }
  }
}

// The header's moment of printing becomes a fixed one, and the headings'
// Tahoma becomes Arial, which every test machine has in the same metrics:
// the pages are then the same wherever and whenever they are drawn.
void PinPages(TCvCustomReport &report)
{
  static const QRegularExpression moment(QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d$"));
  for (int p = 0; p < report.GetPreparedPages().Count(); ++p)
  {
    TCvReportItemList &items = report.GetPreparedPages().Items(p)->GetItems();
    for (int i = 0; i < items.Count(); ++i)
      items.Items(i)->ForEachItem(
          [](TCvCustomReportItem &item)
          {
            if (auto *band = dynamic_cast<TCvReportBand *>(&item))
            {
              if (band->GetFont().GetName() != QStringLiteral("Arial"))
                band->GetFont().SetName(QStringLiteral("Arial"));
            }
            else if (auto *text = dynamic_cast<TCvReportText *>(&item))
            {
              const bool parent = text->GetParentFont();
              if (text->GetFont().GetName() != QStringLiteral("Arial"))
                text->GetFont().SetName(QStringLiteral("Arial"));
              text->SetParentFont(parent);
              if (moment.match(text->GetText()).hasMatch())
                text->SetText(QStringLiteral("13-12-2026 18:30"));
            }
          });
  }
}

TPersonalItem *Row(TPersonalList *list, const QString &name, const QString &club, const QString &total)
{
  TPersonalItem *row = list->Add();
  row->Rank = QString::number(list->GetCount());
  row->Name = name;
  row->ClubName = club;
  row->RegisterCode = QString::number(4000 + list->GetCount());
  row->Total = total;
  row->InnerTens = QString::number(list->GetCount() % 7);
  for (int s = 1; s <= 6; ++s)
    row->Series[static_cast<size_t>(s)] = QString::number(90 + (list->GetCount() + s) % 10);
  return row;
}

void Finalist(TPersonalItem *row, int finalType)
{
  row->InFinal = true;
  row->Remarks = QStringLiteral("QF ");
  row->Final.Present = true;
  row->Final.FinalType = finalType;
  for (int n = 1; n <= 20; ++n)
    row->Final.SetShot(n, QStringLiteral("10.%1").arg(n % 10));
  for (int last = 3; last <= 20; ++last)
    row->Final.SetSum(1, last, QString::number(10.3 * last, 'f', 1));
  row->Final.Total = QStringLiteral("780.4");
  row->Final.FinalTotal = QStringLiteral("200.4");
  row->Final.ShootOff = QStringLiteral("10.2");
}

// Two classes of a personal list (one in tenths, with a staged and a plain
// final, prize rows, names and clubs too long for their columns) and a team
// list with its members.
void SampleTree(TResultTreeBuilder &builder)
{
  TDisciplineTypeItem *personal = builder.Type(1, QStringLiteral("Persoonlijk"));
  TDisciplineItem *rifle = builder.Discipline(personal, QStringLiteral("Luchtgeweer staand"));
  TPersonalList *tenths = builder.Class<TPersonalList>(rifle, QStringLiteral("Senioren Klasse A"), true);
  for (int i = 0; i < 14; ++i)
  {
    TPersonalItem *row =
        Row(tenths,
            i == 2 ? QStringLiteral("Van der Heijden-Wolfswinkel, Johanna Wilhelmina Maria")
                   : QStringLiteral("Schutter %1, Jan").arg(i),
            i == 3 ? QStringLiteral("Schietvereniging De Eendracht Maakt Macht - Hoogezand-Sappemeer")
                   : QStringLiteral("SV De Roos - Plaats %1").arg(i % 4),
            QString::number(620.5 - i * 1.5, 'f', 1));
    row->Prize = i >= 2 && i < 5;
    if (i < 2)
      Finalist(row, i == 0 ? 3 : 0);
  }
  tenths->Footer << QStringLiteral("Scheidsrechter: A. Mulder") << QStringLiteral("Jury: B. Visser");
  TPersonalList *whole = builder.Class<TPersonalList>(rifle, QStringLiteral("Junioren"));
  for (int i = 0; i < 30; ++i)
    Row(whole, QStringLiteral("Junior %1, Piet").arg(i), QStringLiteral("SV Kogel %1").arg(i % 3),
        QString::number(580 - i));

  TDisciplineTypeItem *teams = builder.Type(2, QStringLiteral("Teams"));
  TDisciplineItem *teamRifle = builder.Discipline(teams, QStringLiteral("Luchtgeweer staand"));
  TTeamList *list = builder.Class<TTeamList>(teamRifle, QStringLiteral("Senioren"));
  for (int t = 0; t < 6; ++t)
  {
    TTeamItem *team = list->Add();
    team->Rank = QString::number(t + 1);
    team->TeamName = t == 1 ? QStringLiteral("Team met een naam die veel te lang is voor zijn kolom")
                            : QStringLiteral("Team %1").arg(t + 1);
    team->Total = QString::number(1700 - t);
    team->Prize = t < 3;
    for (int m = 0; m < 3; ++m)
    {
      TTeamParticipantItem *member = team->Members.Add();
      member->Name = QStringLiteral("Lid %1-%2").arg(t).arg(m);
      member->Total = QString::number(570 - m);
      for (int s = 1; s <= 6; ++s)
        member->Series[static_cast<size_t>(s)] = QString::number(95 - s);
    }
  }
}

TCvReportText *Text(TCvReportBand *band, const QString &text, double left, double top, double width,
                    double height)
{
  auto *item = band->GetItems().Append(std::make_unique<TCvReportText>());
  item->SetText(text);
  item->SetLeft(left);
  item->SetTop(top);
  item->SetWidth(width);
  item->SetHeight(height);
  return item;
}

TCvReportShape *Shape(TCvReportBand *band, int kind, double left, double top, double width, double height,
                      double pen)
{
  auto *item = band->GetItems().Append(std::make_unique<TCvReportShape>());
  item->SetShape(kind);
  item->SetPenWidth(pen);
  item->SetLeft(left);
  item->SetTop(top);
  item->SetWidth(width);
  item->SetHeight(height);
  return item;
}

TCvReportBand *Band(TCvReportPage &page, double left, double top, double width, double height)
{
  auto *band = page.GetItems().Append(std::make_unique<TCvReportBand>());
  band->SetLeft(left);
  band->SetTop(top);
  band->SetWidth(width);
  band->SetHeight(height);
  return band;
}

// One prepared page with every kind of item, inside its band and reaching
// out of it, in bands inside and across the margins.
void ItemsPage(TCvCustomReport &report)
{
  auto owned = std::make_unique<TCvReportPage>();
  TCvReportPage &page = *owned;
  page.SetPageWidth(210);
  page.SetPageHeight(297);
  page.SetLeftMargin(10);
  page.SetTopMargin(10);
  page.SetRightMargin(10);
  page.SetBottomMargin(10);
  report.GetPreparedPages().Add(std::move(owned));

  TCvReportBand *framed = Band(page, 15, 20, 120, 40);
  framed->GetFrame().SetLeft(true);
  framed->GetFrame().SetTop(true);
  framed->GetFrame().SetRight(true);
  framed->GetFrame().SetBottom(true);
  framed->GetFrame().SetWidth(0.3);
  framed->GetFont().SetSize(11);
  Text(framed, QStringLiteral("Een tekst die veel langer is dan zijn vak"), 2, 2, 40, 6);
  TCvReportText *right = Text(framed, QStringLiteral("rechts uitgelijnd en te lang"), 50, 2, 30, 6);
  right->SetAlignment(2);
  right->GetFont().SetStyle(TCvFontData::fsItalic);
  TCvReportText *centred = Text(framed, QStringLiteral("midden"), 85, 2, 30, 6);
  centred->SetAlignment(1);
  centred->GetFont().SetSize(14);
  centred->GetFont().SetStyle(TCvFontData::fsBold | TCvFontData::fsUnderline);
  centred->GetFont().SetColor(0x0000FF);
  TCvReportText *lines =
      Text(framed, QStringLiteral("regel een\r\nregel twee\nregel drie\rregel vier"), 2, 10, 30, 9);
  lines->SetMultiLine(true);
  lines->SetLayout(1);
  TCvReportText *opaque = Text(framed, QStringLiteral("achtergrond"), 35, 10, 30, 8);
  opaque->SetColor(0xC0FFC0);
  opaque->GetFrame().SetBottom(true);
  opaque->GetFrame().SetWidth(0.5);
  opaque->SetLayout(2);
  TCvReportText *jumps = Text(framed, QStringLiteral("jjjj gggg"), 70, 10, 14, 3);
  jumps->GetFont().SetSize(16);
  Shape(framed, 0, 100, 25, 30, 20, 0.5);                // a circle cut at the band's right and bottom
  Shape(framed, 6, 2, 22, 30, 12, 0.4)->SetFilled(true); // a filled rounded rectangle inside
  Shape(framed, 4, 40, 24, 25, 30, 0.3);                 // a rectangle reaching out below
  Shape(framed, 2, 70, 20, 60, 4, 0.15);                 // lines reaching out to the right
  Shape(framed, 3, 68, 20, 4, 30, 0.6);
  Shape(framed, 1, 78, 28, 18, 9, 0.1);
  Shape(framed, 7, 110, -5, 12, 12, 0.3); // a rounded square cut at the top
  TCvReportText *loose = Text(framed, QStringLiteral("zonder eigen clip, ver buiten de band"), 90, 34, 60, 8);
  loose->SetClipped(false);
  TCvReportShape *looseLine = Shape(framed, 2, 100, 36, 40, 2, 0.3);
  looseLine->SetClipped(false);

  // A band across the left margin: the band is cut at the margin, its items
  // only at the band.
  TCvReportBand *across = Band(page, 4, 70, 60, 12);
  across->SetColor(0xE0E0E0);
  across->GetFont().SetStyle(TCvFontData::fsBold);
  Text(across, QStringLiteral("Over de kantlijn"), 0, 2, 40, 6);
  Shape(across, 5, 45, 1, 10, 10, 0.2)->SetFillColor(0x808080);

  // A hidden band shows its items only; a band without clip lets its
  // items out.
  TCvReportBand *hidden = Band(page, 15, 90, 80, 10);
  hidden->SetColor(0);
  hidden->SetVisible(false);
  Text(hidden, QStringLiteral("in een verborgen band"), 0, 0, 60, 6);
  TCvReportBand *open = Band(page, 15, 105, 40, 8);
  open->SetClipped(false);
  open->GetFrame().SetTop(true);
  TCvReportText *wide = Text(open, QStringLiteral("een band zonder clip laat dit door"), 0, 1, 80, 6);
  wide->SetClipped(false);

  // A vector picture, stretched and cut at its band.
  QPicture drawing;
  {
    QPainter painter(&drawing);
    painter.setPen(QPen(Qt::darkRed, 8));
    painter.setBrush(Qt::yellow);
    painter.drawEllipse(QRect(10, 10, 180, 80));
    painter.drawLine(0, 0, 200, 100);
  }
  drawing.setBoundingRect(QRect(0, 0, 200, 100));
  TCvReportBand *pictures = Band(page, 15, 120, 100, 30);
  auto *picture = pictures->GetItems().Append(std::make_unique<TCvReportPicture>());
  picture->GetPicture().SetGraphic(drawing);
  picture->SetDrawMode(0);
  picture->SetLeft(60);
  picture->SetTop(5);
  picture->SetWidth(60);
  picture->SetHeight(30);
  Text(pictures, QStringLiteral("na het plaatje"), 0, 5, 50, 6);

  // The page footer's corner: an item across the bottom margin.
  TCvReportBand *foot = Band(page, 10, 280, 190, 12);
  foot->GetFrame().SetTop(true);
  TCvReportText *vendor = Text(foot, QStringLiteral("Vinter - pagina 1"), 100, 2, 90, 12);
  vendor->SetAlignment(2);
  vendor->SetLayout(2);
}

// A device that draws nothing and counts what a page asks of it: the
// changes of clip, font and pen that reach the engine, and the texts.
class TCountingEngine : public QPaintEngine
{
public:
  TCountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  int ClipChanges = 0;
  int FontChanges = 0;
  int PenChanges = 0;
  int Texts = 0;

  bool begin(QPaintDevice *) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState &state) override
  {
    const QPaintEngine::DirtyFlags flags = state.state();
    if (flags & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled))
      ++ClipChanges;
    if (flags & DirtyFont)
      ++FontChanges;
    if (flags & DirtyPen)
      ++PenChanges;
  }
  void drawTextItem(const QPointF &, const QTextItem &) override { ++Texts; }
  void drawRects(const QRect *, int) override {}
  void drawRects(const QRectF *, int) override {}
  void drawPath(const QPainterPath &) override {}
  void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
  void drawEllipse(const QRectF &) override {}
  void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
  void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
  Type type() const override { return QPaintEngine::User; }
};

class TCountingDevice : public QPaintDevice
{
public:
  TCountingEngine Engine;

  QPaintEngine *paintEngine() const override { return const_cast<TCountingEngine *>(&Engine); }

protected:
  int metric(PaintDeviceMetric metric) const override
  {
    switch (metric)
    {
    case PdmWidth:
      return 4961;
    case PdmHeight:
      return 7016;
    case PdmWidthMM:
      return 210;
    case PdmHeightMM:
      return 297;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return 600;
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
};

class ReportPageImages : public testing::Test
{
protected:
  void SetUp() override
  {
    ResetResultListPrintState();
    ASSERT_TRUE(FFolder.isValid());
  }
  void TearDown() override
  {
    SetReportPrintTargetFolder(QString());
    ResetResultListPrintState();
  }

  // The report printed as a job and exported, each as the pages' images.
  // skip: pixels (at 100 dpi) of the first page left out of the comparison.
  void ExpectAsReference(TCvCustomReport &report, const QString &name, int pages, const QRect &skip = QRect())
  {
    const QString jobs = FFolder.filePath(QStringLiteral("jobs"));
    QDir().mkpath(jobs);
    SetReportPrintTargetFolder(jobs);
    PrintReport(report, name);
    SetReportPrintTargetFolder(QString());
    const QString printed = QDir(jobs).filePath(name + QStringLiteral(".pdf"));
    const QString exported = FFolder.filePath(QStringLiteral("exported.pdf"));
    ExportReportToPDF(report, exported, name);
    const std::pair<QString, QString> routes[] = {{QStringLiteral("printed"), printed},
                                                  {QStringLiteral("exported"), exported}};
    for (const auto &[route, pdf] : routes)
    {
      SCOPED_TRACE(route.toStdString());
      QTemporaryDir images(FFolder.filePath(QStringLiteral("images-XXXXXX")));
      const std::vector<QImage> images_ = RenderPages(pdf, images.path());
      ExpectPagesAsReference(images_, name, route, pages, skip);
      Pages = images_;
    }
  }

  QTemporaryDir FFolder;
  // The pages of the last route compared.
  std::vector<QImage> Pages;
};

TEST_F(ReportPageImages, ResultListPagesAreAsBefore)
{
  TResultTreeBuilder builder;
  SampleTree(builder);
  CompetitionManagement().GetCompetition().SetTitle(QStringLiteral("Open kampioenschap"));
  TCvCustomReport report;
  TPrintResultListOpenMatch print;
  print.FooterText = QStringLiteral("Vinter");
  print.PrepareResultList(builder.Tree, report);
  PinPages(report);
  ExpectAsReference(report, QStringLiteral("result-list"), 2);
}

TEST_F(ReportPageImages, ItemsCutByBandsAndMarginsAreAsBefore)
{
  TCvCustomReport report;
  ItemsPage(report);
  // The drawing the references come from lost the text of the band without
  // clip (at 105 mm): the hidden band before it switched its items' clip
  // off, and the painter switched it on again at its next restore. That
  // area is left out here, and the text must now be there.
  const QRect lost(40, 350, 300, 85);
  ExpectAsReference(report, QStringLiteral("items"), 1, lost);
  ASSERT_EQ(Pages.size(), 1u);
  int dark = 0;
  for (int y = 413; y < 432; ++y)
    for (int x = 59; x < 320; ++x)
      dark += qGray(Pages[0].pixel(x, y)) < 128;
  EXPECT_GT(dark, 200);
}

// A page of the result list sets a clip only around the few texts that
// reach out of their columns, and its fonts and pens change with the bands
// and the styled rows, not with every item.
TEST_F(ReportPageImages, ResultListPagesChangeClipAndStateOnlyWhereNeeded)
{
  TResultTreeBuilder builder;
  SampleTree(builder);
  TCvCustomReport report;
  TPrintResultListOpenMatch print;
  print.PrepareResultList(builder.Tree, report);
  ASSERT_GE(report.GetPreparedPages().Count(), 1);
  TCvReportPage &page = *report.GetPreparedPages().Items(0);
  int bands = 0;
  for (int i = 0; i < page.GetItems().Count(); ++i)
    bands += dynamic_cast<TCvReportBand *>(page.GetItems().Items(i)) != nullptr;
  TCountingDevice device;
  QPainter painter(&device);
  TCvDrawPage(600 / 25.4, 600 / 25.4, 0, 0).Draw(painter, page);
  painter.end();
  const TCountingEngine &counted = device.Engine;
  RecordProperty("texts", counted.Texts);
  RecordProperty("clips", counted.ClipChanges);
  RecordProperty("fonts", counted.FontChanges);
  RecordProperty("pens", counted.PenChanges);
  EXPECT_GT(counted.Texts, 100);
  // Only texts that reach out of their items (figures taller than their
  // row, the long name and club) and the frames and rules at the edges of
  // their items keep a clip: the drawing that clipped every item changed
  // the clip about seven times per text.
  EXPECT_LT(counted.ClipChanges, 2 * counted.Texts);
  EXPECT_LE(counted.FontChanges, 3 * bands);
  EXPECT_LE(counted.PenChanges, 3 * bands);
}

} // namespace

} // namespace report_page_images_test
