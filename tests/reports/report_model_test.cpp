// The report model: setters that act on a change, the side effects of font,
// colour and fill changes, band anchoring, auto-size, deep clones and font
// measurement on the fixed 96 dpi device.

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "model/colors.h"
#include "reportengine/report.h"
#include "reportengine/report_data_items.h"

#include <QFontInfo>
#include <QPainter>
#include <QPicture>

namespace report_model_test
{

namespace
{

// Counts the Changed calls that setters make, so a test can tell which setters treat a value as
// new.
struct TCountingText : TCvReportText
{
  int Changes = 0;
  void Changed() override { ++Changes; }
};

TEST(ReportModel, SettersActOnlyOnAChangeApartFromColourAndFill)
{
  TCountingText text;
  // These values match the new item's own, so none of the four setters calls Changed.
  text.SetLeft(0);
  text.SetWidth(50);
  text.SetText(QString());
  text.SetAlignment(0);
  EXPECT_EQ(text.Changes, 0);
  text.SetLeft(3);
  EXPECT_EQ(text.Changes, 1);

  // The colour is the current one, yet the item becomes opaque.
  ASSERT_TRUE(text.GetTransparent());
  text.SetColor(0xFFFFFF);
  EXPECT_FALSE(text.GetTransparent());
  // SetColor calls Changed even when the colour is the same.
  EXPECT_EQ(text.Changes, 2);

  TCvReportShape shape;
  ASSERT_FALSE(shape.GetFilled());
  // Setting a fill colour switches filling on in the same way.
  shape.SetFillColor(0xFFFFFF);
  EXPECT_TRUE(shape.GetFilled());

  // A background or fill picture also switches those on.
  TCvReportText pictured;
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  pictured.GetPicture().SetGraphic(image);
  EXPECT_FALSE(pictured.GetTransparent());
  TCvReportShape patterned;
  patterned.GetFillPicture().SetGraphic(image);
  EXPECT_TRUE(patterned.GetFilled());
  ASSERT_NE(patterned.GetFillPicture().GetBitmap(), nullptr);
  // The RGB32 image given is kept as an RGB888 bitmap.
  EXPECT_EQ(patterned.GetFillPicture().GetBitmap()->format(), QImage::Format_RGB888);

  // 40 is accepted, while 0 and 101 are refused and leave the roundness at 40.
  shape.SetRoundness(40);
  shape.SetRoundness(0);
  shape.SetRoundness(101);
  EXPECT_EQ(shape.GetRoundness(), 40);
}

TEST(ReportModel, OwnFontChangeSwitchesParentFontOff)
{
  TCvReportBand band;
  band.GetFont().SetSize(14);
  auto *text = band.GetItems().Append(std::make_unique<TCvReportText>());
  // Appending sets the band as owner. While ParentFont holds, the text uses the band's font object
  // itself.
  EXPECT_EQ(text->GetOwner(), &band);
  EXPECT_EQ(&text->GetEffectiveFont(), &band.GetFont());

  text->GetFont().SetSize(10); // the size it has: nothing changes
  EXPECT_TRUE(text->GetParentFont());
  text->GetFont().SetSize(12);
  EXPECT_FALSE(text->GetParentFont());
  // After its own change, the text draws with its own font.
  EXPECT_EQ(&text->GetEffectiveFont(), &text->GetFont());

  // A bold style is stored only; it does not change the height.
  const double height = text->GetFont().GetHeight();
  text->GetFont().SetStyle(TCvFontData::fsBold);
  EXPECT_EQ(text->GetFont().GetHeight(), height);
}

TEST(ReportModel, FontSizeAndHeightFollowEachOther)
{
  TCvFontData font;
  // A negative size turns into a height of |size| × 25.4 / 72 mm, so -12 gives 4.2333. Setting 5
  // mm gives 5 × 72 / 25.4 = 14.17, stored as -14.
  font.SetSize(-12);
  EXPECT_NEAR(font.GetHeight(), 4.2333, 0.0001);
  font.SetHeight(5);
  EXPECT_EQ(font.GetSize(), -14);

  TCvFontData measured;
  // A new font has the default face and the window text colour, with a height measured from that
  // face.
  EXPECT_EQ(measured.GetName(), "Arial");
  EXPECT_EQ(measured.GetColor(), clWindowText);
  EXPECT_GT(measured.GetHeight(), 3.5);
  EXPECT_LT(measured.GetHeight(), 5.5);
  TCvFontData larger;
  larger.SetSize(20);
  // Size 20 is more than 1.7 times as high as the default.
  EXPECT_GT(larger.GetHeight(), measured.GetHeight() * 1.7);

  // Measured at 72 points and scaled back: twice the text is twice as wide.
  const QSizeF one = measured.MeasureText(QStringLiteral("0123"));
  const QSizeF two = measured.MeasureText(QStringLiteral("01230123"));
  EXPECT_GT(one.width(), 4);
  EXPECT_NEAR(two.width(), 2 * one.width(), 0.01);
}

TEST(ReportModel, ArialAndTahomaResolveToTheirMetricCompatibleFonts)
{
  struct TCase
  {
    const char *Name;
    const char *Family;
  };
  // The first name resolves to a different family that stands in for it, and the second to a
  // family of its own name.
  for (const TCase &c : {TCase{"Arial", "Liberation Sans"}, TCase{"Tahoma", "Tahoma"}})
  {
    TCvFontData font;
    font.SetName(QString::fromLatin1(c.Name));
    EXPECT_EQ(QFontInfo(font.ToQFont()).family(), QString::fromLatin1(c.Family)) << c.Name;
  }
}

// A font without a face name takes the reports' face, and can be recorded
// into a printed page's picture.
TEST(ReportModel, FontWithoutNameTakesTheReportFace)
{
  TCvFontData font;
  font.SetName(QString());
  EXPECT_EQ(QFontInfo(font.ToQFont()).family(), QStringLiteral("Liberation Sans"));
  QPicture picture;
  QPainter painter(&picture);
  // The font is set on the painter for a 96 dpi device. Drawing with it records into the picture,
  // which must end up non-empty.
  font.AssignToFont(painter, 96);
  painter.save();
  painter.drawText(QPointF(1, 10), QStringLiteral("Jansen"));
  painter.restore();
  EXPECT_TRUE(painter.end());
  EXPECT_GT(picture.size(), 0u);
}

TEST(ReportModel, LineHeightsFollowTheFontsWindowsMetrics)
{
  // Whole pixels of the 96 dpi device: the ascent and descent the fonts
  // declare for Windows, each rounded at the size in pixels.
  struct TCase
  {
    const char *Name;
    int Size;
    int Pixels;
  };
  for (const TCase &c :
       {TCase{"Arial", 10, 15}, TCase{"Arial", 16, 23}, TCase{"Tahoma", 8, 13}, TCase{"Tahoma", 14, 23}})
  {
    TCvFontData font;
    font.SetName(QString::fromLatin1(c.Name));
    font.SetSize(c.Size);
    // Pixels × 25.4 / 96 gives millimetres, so 15 pixels is 3.96875 mm.
    EXPECT_NEAR(font.GetHeight(), c.Pixels * 25.4 / 96, 1e-9) << c.Name << " " << c.Size;
    // The measured height of one line agrees with GetHeight to within 5%.
    EXPECT_NEAR(font.MeasureText(QStringLiteral("x")).height(), font.GetHeight(), font.GetHeight() * 0.05)
        << c.Name;
  }
}

TEST(ReportModel, BandHeightMovesAndStretchesItemsByTheirAnchors)
{
  TCvReportBand band;
  band.SetHeight(5);
  auto *bottomOnly = band.GetItems().Append(std::make_unique<TCvReportText>());
  bottomOnly->SetAnchors(TCvCustomReportItem::akBottom | TCvCustomReportItem::akLeft);
  bottomOnly->SetTop(1);
  bottomOnly->SetHeight(3);
  auto *topAndBottom = band.GetItems().Append(std::make_unique<TCvReportShape>());
  topAndBottom->SetAnchors(TCvCustomReportItem::akTop | TCvCustomReportItem::akBottom);
  topAndBottom->SetTop(1);
  topAndBottom->SetHeight(3);
  auto *fixed = band.GetItems().Append(std::make_unique<TCvReportText>());
  fixed->SetTop(1);
  fixed->SetHeight(3);

  // The band grows by 4. The bottom-anchored item moves from 1 to 5, the item anchored top and
  // bottom stretches from 3 to 7, and the item with default anchors keeps its place and size.
  band.SetHeight(9);
  EXPECT_EQ(band.GetHeight(), 9);
  EXPECT_EQ(bottomOnly->GetTop(), 5);
  EXPECT_EQ(bottomOnly->GetHeight(), 3);
  EXPECT_EQ(topAndBottom->GetTop(), 1);
  EXPECT_EQ(topAndBottom->GetHeight(), 7);
  EXPECT_EQ(fixed->GetTop(), 1);
  EXPECT_EQ(fixed->GetHeight(), 3);
}

TEST(ReportModel, TextAutoHeightNeedsFontHeightPlusSpacing)
{
  TCvReportText text;
  text.SetAutoHeight(true);
  text.SetHeight(1);
  text.SetText(QStringLiteral("one line"));
  text.AdjustSize();
  // One line needs the font height times 1.2, which replaces the height of 1.
  EXPECT_NEAR(text.GetHeight(), text.GetEffectiveFont().GetHeight() * 1.2, 1e-9);

  TCvReportText lines;
  lines.SetAutoHeight(true);
  lines.SetMultiLine(true);
  lines.SetHeight(1);
  // CRLF and LF both end a line, and the closing break adds none, so there are three lines.
  lines.SetText(QStringLiteral("a\r\nb\nc\r\n"));
  lines.AdjustSize();
  EXPECT_NEAR(lines.GetHeight(), lines.GetEffectiveFont().GetHeight() * 1.2 * 3, 1e-9);

  // An empty multi-line text has no lines; a text never shrinks.
  TCvReportText empty;
  empty.SetAutoHeight(true);
  empty.SetMultiLine(true);
  empty.AdjustSize();
  // 5 is the height a new text starts with.
  EXPECT_EQ(empty.GetHeight(), 5);
}

TEST(ReportModel, AutoWidthGrowsAroundTheAlignment)
{
  for (int alignment : {0, 1, 2})
  {
    TCvReportText text;
    text.SetAutoWidth(true);
    text.SetLeft(100);
    text.SetWidth(1);
    text.SetAlignment(alignment);
    text.SetText(QStringLiteral("A longer text"));
    text.AdjustSize();
    // The new width is the measured width of the text.
    const double w = text.GetFont().MeasureText(text.GetText()).width();
    EXPECT_NEAR(text.GetWidth(), w, 1e-9);
    // Alignment 0 keeps the left edge, 1 the centre and 2 the right edge of the 1-wide text. With
    // w = 21, left becomes 100, 90 or 80.
    const double expectedLeft = alignment == 0 ? 100 : alignment == 1 ? 100 - (w - 1) / 2 : 100 - (w - 1);
    EXPECT_NEAR(text.GetLeft(), expectedLeft, 1e-9) << alignment;
  }
}

TEST(ReportModel, BandGrowsByItsFastestGrowingItem)
{
  TCvReportBand band;
  band.SetAutoHeight(true);
  band.SetHeight(10);
  auto *text = band.GetItems().Append(std::make_unique<TCvReportText>());
  text->SetAutoHeight(true);
  text->SetMultiLine(true);
  text->SetHeight(2);
  text->SetText(QStringLiteral("1\n2\n3\n4\n5"));
  band.AdjustSize();
  // The band grows by as much as its item grew, here from 2 to the height of five lines.
  const double growth = text->GetHeight() - 2;
  ASSERT_GT(growth, 0);
  EXPECT_NEAR(band.GetHeight(), 10 + growth, 1e-9);
}

TEST(ReportModel, CloneIsADeepCopyOfTheSameClass)
{
  TCvReportBand band;
  band.SetName(QStringLiteral("Detail"));
  band.SetBandType(TCvReportBand::btDetail);
  band.DatasetName = QStringLiteral("ProgramList");
  band.SetMinSpaceBelow(12.5);
  band.SetNewPage(true);
  band.SetNewPageMode(1);
  band.SetChildPosition(TCvReportBand::cpBeforeAll);
  band.SetChildCondition(TCvReportBand::ccAnyPrintable);
  band.GetFont().SetSize(8);
  auto *text = band.GetItems().Append(std::make_unique<TCvReportTextData>());
  text->SetText(QStringLiteral("x"));
  text->GetFieldLink().FieldName = QStringLiteral("Name");
  text->GetReplaceWith().Add()->Find = QStringLiteral("0");
  // A child band, so the test can check that clones copy the child list too.
  auto child = std::make_unique<TCvReportBand>();
  child->SetName(QStringLiteral("Child"));
  band.AddChildBand(std::move(child));
  // A transparent source gives a transparent copy, though Assign sets the colour.
  band.SetColor(0xFF);
  band.SetTransparent(true);

  // Clone returns the base type, and the cast checks that the copy keeps the band class.
  std::unique_ptr<TCvCustomReportItem> copy = band.Clone();
  auto *clone = dynamic_cast<TCvReportBand *>(copy.get());
  ASSERT_NE(clone, nullptr);
  // The copy is owned by nothing, while its items are owned by the copy.
  EXPECT_EQ(clone->GetOwner(), nullptr);
  EXPECT_EQ(clone->GetName(), "Detail");
  EXPECT_EQ(clone->GetBandType(), TCvReportBand::btDetail);
  EXPECT_EQ(clone->DatasetName, "ProgramList");
  EXPECT_EQ(clone->GetMinSpaceBelow(), 12.5);
  EXPECT_TRUE(clone->GetNewPage());
  EXPECT_EQ(clone->GetNewPageMode(), 1);
  EXPECT_EQ(clone->GetChildPosition(), TCvReportBand::cpBeforeAll);
  EXPECT_EQ(clone->GetChildCondition(), TCvReportBand::ccAnyPrintable);
  EXPECT_EQ(clone->GetFont().GetSize(), 8);
  EXPECT_EQ(clone->GetColor(), 0xFF);
  EXPECT_TRUE(clone->GetTransparent());
  ASSERT_EQ(clone->GetItems().Count(), 1);
  auto *textCopy = dynamic_cast<TCvReportTextData *>(clone->GetItems().Items(0));
  ASSERT_NE(textCopy, nullptr);
  // A different object, so items are copied, not shared.
  EXPECT_NE(textCopy, text);
  EXPECT_EQ(textCopy->GetOwner(), clone);
  EXPECT_EQ(textCopy->GetText(), "x");
  EXPECT_TRUE(textCopy->GetParentFont());
  EXPECT_EQ(textCopy->GetFieldLink().FieldName, "Name");
  EXPECT_EQ(textCopy->GetReplaceWith().Count(), 1);
  ASSERT_EQ(clone->GetChildBands().Count(), 1);
  EXPECT_NE(clone->GetChildBands().Items(0), band.GetChildBands().Items(0));
  EXPECT_EQ(clone->GetChildBands().Items(0)->GetName(), "Child");

  // A page clone copies its geometry and items, and its copied band has no owner.
  TCvReportPage page;
  page.SetPageWidth(210);
  page.SetLeftMargin(9);
  page.GetItems().Add(band.Clone());
  std::unique_ptr<TCvReportPage> pageCopy = page.Clone();
  EXPECT_EQ(pageCopy->GetPageWidth(), 210);
  EXPECT_EQ(pageCopy->GetLeftMargin(), 9);
  ASSERT_EQ(pageCopy->GetItems().Count(), 1);
  EXPECT_EQ(pageCopy->GetItems().Items(0)->GetOwner(), nullptr);
}

TEST(ReportModel, BandWithAMissingDatasetFailsToBind)
{
  TCvCustomReport report;
  TCvReportBand band;
  band.DatasetName = QStringLiteral("ProgramList");
  try
  {
    // An unknown name throws the framework's Exception, and getting past the call fails the test.
    band.BindData(report.GetDatasets());
    FAIL() << "no error";
  }
  catch (const Exception &error)
  {
    EXPECT_EQ(error.Message(), "Couldn't find dataset with name \"ProgramList\"");
  }

  TCvReportBand withoutDataset;
  // With no dataset name, binding finds nothing and throws nothing.
  withoutDataset.BindData(report.GetDatasets());
  EXPECT_EQ(withoutDataset.Dataset, nullptr);
  // Names match regardless of case here: SYSTEM finds the report's System dataset.
  band.DatasetName = QStringLiteral("SYSTEM");
  band.BindData(report.GetDatasets());
  EXPECT_EQ(band.Dataset, report.GetDatasets().FindByName(QStringLiteral("System")));
}

} // namespace

} // namespace report_model_test
