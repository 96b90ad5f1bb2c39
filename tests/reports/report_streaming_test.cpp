// The stored form of report designs, datasets and providers: the values each
// class writes in their order, a report that lays out the same after a write
// and a read, classes the registers do not know, and streams that are cut
// short or lie about their sizes.

#include <gtest/gtest.h>

#include "report_test_support.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_draw_page.h"
#include "reportengine/report_error.h"
#include "reportengine/report_registers.h"
#include "reportengine/report_stream.h"

#include <QPainter>
#include <QPicture>
#include <QtEndian>

#include <variant>

namespace report_streaming_test
{

namespace
{

// Markers in an expected value list that stand for a list begin or a list end in the stream.
enum class TList
{
  Begin,
  End,
};

// Raw bytes of a given size (a graphic's or an item's data).
struct TRaw
{
  // The number of bytes ExpectValues skips.
  qint64 Size;
};

using TValue = std::variant<bool, qint64, double, QString, TList, TRaw>;

// Wraps an integer as qint64 so the variant holds the integer alternative and not bool or double,
// which an int could also convert to.
TValue I(qint64 value)
{
  return value;
}

// Makes a QString from UTF-8 so non-ASCII text compares correctly and a string literal is not
// taken as the bool alternative a pointer converts to.
TValue S(const char *value)
{
  return QString::fromUtf8(value);
}

// Reads the stream value by value against the expected list, which must
// cover it exactly.
void ExpectValues(const QByteArray &data, const std::vector<TValue> &expected)
{
  // Each expected value picks the reader call of its kind. Booleans, integers, floats and strings
  // are compared, list markers must match the next marker, and raw entries are skipped by size.
  TCvReportReader reader(data);
  for (size_t i = 0; i < expected.size(); ++i)
  {
    SCOPED_TRACE(::testing::Message() << "value " << i);
    const TValue &value = expected[i];
    try
    {
      if (const bool *b = std::get_if<bool>(&value))
        EXPECT_EQ(reader.ReadBoolean(), *b);
      else if (const qint64 *n = std::get_if<qint64>(&value))
        EXPECT_EQ(reader.ReadInteger(), *n);
      else if (const double *d = std::get_if<double>(&value))
        EXPECT_DOUBLE_EQ(reader.ReadFloat(), *d);
      else if (const QString *s = std::get_if<QString>(&value))
        EXPECT_EQ(reader.ReadString(), *s);
      else if (const TList *l = std::get_if<TList>(&value))
        *l == TList::Begin ? reader.ReadListBegin() : reader.ReadListEnd();
      else
        reader.Skip(std::get<TRaw>(value).Size);
    }
    catch (const ECvReportError &e)
    {
      // FAIL returns from ExpectValues, so reading stops at the first value that cannot be read,
      // since the position past it is no longer known.
      FAIL() << "value " << i << ": " << e.Message().toStdString();
    }
  }
  // Nothing may be left over after the expected values, so an expected list that is too short
  // fails as well.
  EXPECT_EQ(reader.Remaining(), 0);
}

// Saves any object that has SaveToStream to a fresh writer at the given version, the current one
// by default, and returns the bytes.
template <class T> QByteArray Saved(const T &object, double version = ReportStreamVersion)
{
  TCvReportWriter writer;
  object.SaveToStream(writer, version);
  return writer.Data();
}

// An item with a value of its own in every base property.
void SetItemValues(TCvCustomReportItem &item)
{
  item.GetFrame().SetWidth(0.3);
  item.GetFrame().SetLeft(true);
  item.GetFrame().SetBottom(true);
  item.GetFrame().SetColor(0x0000FF);
  item.SetName(QStringLiteral("Item"));
  item.SetTag(7);
  item.SetColor(0x00FF00);
  item.SetClipped(false);
  item.SetPrintable(false);
  item.SetTransparent(true);
  item.SetVisible(false);
  item.SetLeft(1.5);
  item.SetTop(2.5);
  item.SetWidth(30);
  item.SetHeight(6);
  item.SetAutoHeight(true);
  item.SetAutoWidth(false);
  item.SetAnchors(TCvCustomReportItem::akLeft | TCvCustomReportItem::akBottom);
}

// These are the values SetItemValues gives, in the order an item writes them. Frame sides and
// anchors are each written as four booleans in left, top, right, bottom order, so akLeft |
// akBottom becomes true, false, false, true. The name sits at index 7, which the band test
// replaces.
std::vector<TValue> ItemValues()
{
  return {true,                                                            // no background picture
          0.3,       true,  false,       false, true,  I(0x0000FF),        // frame
          S("Item"), I(7),  I(0x00FF00), false, false, true,        false, // name .. visible
          1.5,       2.5,   30.0,        6.0,   true,  false,              // geometry, auto sizes
          true,      false, false,       true};                            // anchors left, top, right, bottom
}

// Takes the left list by value and appends the right one, so expected lists can be joined with +.
std::vector<TValue> operator+(std::vector<TValue> a, const std::vector<TValue> &b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Builds a fixed colour pattern, so every run encodes the same image and drawn pages can be
// compared.
QImage TestImage(int width, int height)
{
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgb((x * 40) % 256, (y * 60) % 256, ((x + y) * 20) % 256));
  return image;
}

// Records a small drawing, used as a vector graphic.
QPicture TestVector()
{
  QPicture picture;
  QPainter painter(&picture);
  painter.setBrush(Qt::red);
  painter.drawRect(2, 2, 20, 12);
  painter.drawLine(0, 0, 24, 16);
  painter.end();
  return picture;
}

} // namespace

// Each write should use the smallest encoding for its value, and its size is one tag byte plus the
// payload.
TEST(ReportStreamValues, WriterTakesTheSmallestTagForEachValue)
{
  struct TCase
  {
    std::function<void(TCvReportWriter &)> Write;
    quint8 Tag;
    qsizetype Size;
  };
  // Tracing the payloads from the sizes: -128 fits in one byte, 200 needs two, -40000 four and
  // 2^40 eight, while booleans and list markers are the tag alone. A 255-character string takes a
  // one-byte length, 1 + 1 + 255 = 257 bytes, while 256 characters need a four-byte length, 1 + 4
  // + 256 = 261.
  const std::vector<TCase> cases = {
      {[](TCvReportWriter &w) { w.WriteInteger(-128); }, 2, 2},
      {[](TCvReportWriter &w) { w.WriteInteger(200); }, 3, 3},
      {[](TCvReportWriter &w) { w.WriteInteger(-40000); }, 4, 5},
      {[](TCvReportWriter &w) { w.WriteInteger(qint64(1) << 40); }, 19, 9},
      {[](TCvReportWriter &w) { w.WriteBoolean(false); }, 8, 1},
      {[](TCvReportWriter &w) { w.WriteBoolean(true); }, 9, 1},
      {[](TCvReportWriter &w) { w.WriteString(QString(255, u'x')); }, 6, 257},
      {[](TCvReportWriter &w) { w.WriteString(QString(256, u'x')); }, 12, 261},
      {[](TCvReportWriter &w) { w.WriteListBegin(); }, 1, 1},
      {[](TCvReportWriter &w) { w.WriteListEnd(); }, 0, 1},
  };
  for (size_t i = 0; i < cases.size(); ++i)
  {
    SCOPED_TRACE(i);
    TCvReportWriter writer;
    cases[i].Write(writer);
    // The size is asserted first so at(0) is never read on an empty buffer.
    ASSERT_EQ(writer.Data().size(), cases[i].Size);
    EXPECT_EQ(static_cast<quint8>(writer.Data().at(0)), cases[i].Tag);
  }
  // Reads back integers of each width including negatives, a non-ASCII string and a float, so the
  // reader must decode each encoding the writer chose.
  TCvReportWriter writer;
  writer.WriteInteger(-1);
  writer.WriteInteger(300);
  writer.WriteInteger(-70000);
  writer.WriteInteger(-(qint64(1) << 50));
  writer.WriteString(QStringLiteral("Schütter"));
  writer.WriteFloat(-2.75);
  ExpectValues(writer.Data(), {I(-1), I(300), I(-70000), I(-(qint64(1) << 50)), S("Schütter"), -2.75});
}

// Each class's stream is compared value by value, so a value that is added, dropped or moved shows
// up at its index.
TEST(ReportStreamValues, EveryClassWritesItsValuesInOrder)
{
  TCvFontData font;
  font.SetName(QStringLiteral("Times New Roman"));
  font.SetSize(12);
  font.SetColor(0x112233);
  font.SetStyle(TCvFontData::fsBold | TCvFontData::fsItalic);
  font.SetPitch(5);
  // The style is written as one integer of flags: bold and italic give 3 here, and bold alone
  // gives 1 in the band test.
  const std::vector<TValue> fontValues = {I(1),  I(0x112233), font.GetHeight(), S("Times New Roman"), I(0),
                                          I(12), I(3)};
  ExpectValues(Saved(font), fontValues);

  TCvReportText text;
  SetItemValues(text);
  text.SetText(QStringLiteral("Naam"));
  text.SetAlignment(2);
  text.SetLayout(1);
  text.SetMultiLine(true);
  text.GetSpacing().SetMode(2);
  text.GetSpacing().SetPercent(35);
  // A parent font is not written.
  ExpectValues(Saved(text),
               ItemValues() + std::vector<TValue>{true, S("Naam"), I(2), I(1), true, I(2), 35.0});
  text.GetFont().Assign(font);
  text.SetParentFont(false);
  // With the font assigned and the parent flag cleared, the seven font values are written between
  // the multi-line flag and the spacing.
  ExpectValues(Saved(text), ItemValues() + std::vector<TValue>{false, S("Naam"), I(2), I(1), true} +
                                fontValues + std::vector<TValue>{I(2), 35.0});

  TCvReportTextData data;
  SetItemValues(data);
  data.SetDisplayFormat(QStringLiteral("#0.0"));
  data.SetZeroWhenNull(true);
  data.SetTextFormat(QStringLiteral("%s pt"));
  data.GetFieldLink().DatasetName = QStringLiteral("Rows");
  data.GetFieldLink().FieldName = QStringLiteral("No");
  TCvReportReplaceWithItem *replace = data.GetReplaceWith().Add();
  replace->CaseSensitive = true;
  replace->Find = QStringLiteral("0");
  replace->Replacement = QStringLiteral("-");
  // A data text first writes the text values at their defaults: parent font, empty text, and
  // spacing mode 1 at 20. Then come its display format, zero-when-null flag, text format and field
  // link. Last is a list holding the case flag, find and replacement of each replacement entry.
  ExpectValues(Saved(data), ItemValues() + std::vector<TValue>{true, S(""), I(0), I(0), false, I(1), 20.0} +
                                std::vector<TValue>{S("#0.0"), true, S("%s pt"), S("Rows"), S("No"),
                                                    TList::Begin, true, S("0"), S("-"), TList::End});

  TCvReportTextAggregate aggregate;
  SetItemValues(aggregate);
  aggregate.SetKind(TCvReportAggregate::afSum);
  aggregate.SetDisplayFormat(QStringLiteral("#0"));
  aggregate.SetZeroWhenNull(false);
  aggregate.SetResetOnFirst(false);
  aggregate.GetFieldLink().DatasetName = QStringLiteral("Rows");
  aggregate.GetFieldLink().FieldName = QStringLiteral("No");
  // The aggregate's text format, never set here, is written as its default "%s".
  ExpectValues(Saved(aggregate),
               ItemValues() + std::vector<TValue>{true, S(""), I(0), I(0), false, I(1), 20.0} +
                   std::vector<TValue>{I(4), S("#0"), false, false, S("%s"), S("Rows"), S("No")});

  TCvReportShape shape;
  SetItemValues(shape);
  shape.SetShape(6);
  shape.SetFillColor(0x00FFFF);
  shape.SetFilled(false);
  shape.SetPenColor(0x0000FF);
  shape.SetPenWidth(0.5);
  shape.SetRoundness(40);
  // Shape values follow the item values: shape, fill colour, filled flag, pen colour, pen width
  // and roundness.
  ExpectValues(Saved(shape),
               ItemValues() + std::vector<TValue>{true, I(6), I(0x00FFFF), false, I(0x0000FF), 0.5, I(40)});

  TCvReportPicture picture;
  SetItemValues(picture);
  picture.SetDrawMode(2);
  picture.GetPicture().SetGraphic(TestImage(4, 3));
  // The expected byte count comes from saving the same graphic with the first graphics register
  // entry, TBitmap, so the test need not know the encoder's output size.
  const qint64 pngSize = ReportGraphicsRegister().Items(0).Save(picture.GetPicture()).size();
  // After the draw mode, the picture writes a flag, its graphic class name, the byte count and
  // that many bytes, which ExpectValues skips.
  ExpectValues(Saved(picture),
               ItemValues() + std::vector<TValue>{I(2), false, S("TBitmap"), I(pngSize), TRaw{pngSize}});

  TCvReportPictureData pictureData;
  SetItemValues(pictureData);
  pictureData.GetPictureFormat().Text1 = QStringLiteral("a");
  pictureData.GetPictureFormat().Text2 = QStringLiteral("b");
  pictureData.GetPictureFormat().Link.DatasetName = QStringLiteral("D");
  pictureData.GetPictureFormat().Link.FieldName = QStringLiteral("F");
  // A picture data item writes its two texts and its field link after the item values.
  ExpectValues(Saved(pictureData), ItemValues() + std::vector<TValue>{S("a"), S("b"), S("D"), S("F")});
}

// Values that a band or page gained in later format versions are written only from that version
// on, and they read as defaults from older streams.
TEST(ReportStreamValues, BandAndPageValuesFollowTheFormatVersion)
{
  // Makes a band with every base and band value set; the parent and its child come from the same
  // maker, so both write alike apart from the name.
  auto makeBand = []
  {
    auto band = std::make_unique<TCvReportBand>();
    SetItemValues(*band);
    band->SetChildPosition(TCvReportBand::cpBeforeAll);
    band->SetBandType(TCvReportBand::btDetail);
    band->DatasetName = QStringLiteral("Rows");
    band->SetChildCondition(TCvReportBand::ccAnyPrintable);
    band->SetNewPage(true);
    band->SetPrintChildrenIfEmpty(true);
    band->SetNewPageMode(1);
    band->SetMinSpaceBelow(12.5);
    band->GetFont().SetStyle(TCvFontData::fsBold);
    return band;
  };
  std::unique_ptr<TCvReportBand> band = makeBand();
  auto child = makeBand();
  child->SetName(QStringLiteral("Child"));
  band->AddChildBand(std::move(child));
  auto *item = band->GetItems().Append(std::make_unique<TCvReportText>());
  item->SetText(QStringLiteral("x"));
  // The byte count the parent writes before its text item's bytes.
  const qint64 itemSize = Saved(*item).size();

  const TCvFontData &font = band->GetFont();
  // The band font is written with its defaults plus the bold style, which makes the last value 1.
  const std::vector<TValue> fontValues = {I(1), I(font.GetColor()), font.GetHeight(), S("Arial"), I(0), I(10),
                                          I(1)};
  struct TCase
  {
    double Version;
    bool ChildCondition;
    bool MinSpaceBelow;
  };
  // Version 1.0 writes neither newer value, 1.1 adds the child condition, and 1.2 adds the minimum
  // space below and the page's orientation.
  for (const TCase &c : {TCase{1.0, false, false}, TCase{1.1, true, false}, TCase{1.2, true, true}})
  {
    SCOPED_TRACE(c.Version);
    auto bandValues = [&](const QString &name, bool withChild)
    {
      std::vector<TValue> values = ItemValues();
      // Index 7 of the item values holds the name.
      values[7] = name;
      values = values + std::vector<TValue>{I(0), I(4), S("Rows")};
      // ccAnyPrintable is written as 2, as the read-back below confirms.
      if (c.ChildCondition)
        values.push_back(I(2));
      values = values + std::vector<TValue>{true, true, I(1)} + fontValues;
      // Each item is written as its class name, its byte count and its bytes, which lets a reader
      // skip a class it does not know.
      if (withChild)
        values = values + std::vector<TValue>{TList::Begin, S("TCvReportText"), I(itemSize), TRaw{itemSize},
                                              TList::End};
      else
        values = values + std::vector<TValue>{TList::Begin, TList::End};
      return values;
    };
    // The expected stream holds the parent's own values and items, then the list of child bands.
    // That list holds the child with its empty item list and empty child list. Each band's minimum
    // space below follows its child bands, so for 1.2, 12.5 appears once before the child list
    // closes and once after it.
    std::vector<TValue> expected = bandValues(QStringLiteral("Item"), true);
    expected.push_back(TList::Begin);
    expected =
        expected + bandValues(QStringLiteral("Child"), false) + std::vector<TValue>{TList::Begin, TList::End};
    if (c.MinSpaceBelow)
      expected.push_back(12.5);
    expected.push_back(TList::End);
    if (c.MinSpaceBelow)
      expected.push_back(12.5);
    ExpectValues(Saved(*band, c.Version), expected);

    TCvReportPage page;
    page.SetFlowMode(2);
    page.SetPageHeight(210);
    page.SetPageWidth(297);
    page.SetLeftMargin(9);
    page.SetTopMargin(8);
    page.SetRightMargin(7);
    page.SetBottomMargin(6);
    page.SetOrientation(1);
    // A page writes its flow mode, height, width, four margins and its empty band list; the
    // orientation follows only from 1.2.
    std::vector<TValue> pageValues = {I(2), 210.0, 297.0, 9.0, 8.0, 7.0, 6.0, TList::Begin, TList::End};
    if (c.MinSpaceBelow)
      pageValues.push_back(I(1));
    ExpectValues(Saved(page, c.Version), pageValues);

    // A stream of an older version still reads, without the newer values.
    TCvReportReader reader(Saved(*band, c.Version));
    TCvReportBand read;
    read.LoadFromStream(reader, c.Version);
    // A value the version lacks reads back as 0.
    EXPECT_EQ(read.GetChildCondition(), c.ChildCondition ? 2 : 0);
    EXPECT_EQ(read.GetMinSpaceBelow(), c.MinSpaceBelow ? 12.5 : 0);
    EXPECT_EQ(read.GetChildBands().Count(), 1);
    // Reading consumes exactly what the version wrote.
    EXPECT_EQ(reader.Remaining(), 0);
  }
}

namespace
{

// An item class no register knows.
class TForeignText : public TCvReportText
{
public:
  // Only the class name differs from a text item, so the register cannot create it on load.
  QString GetClassName() const override { return QStringLiteral("TForeignText"); }
};

// A report with every item kind and a picture of every graphic kind, on the
// numbered rows.
void BuildEveryItemReport(TNumberedReport &r)
{
  r.Page->SetOrientation(1);
  TCvReportBand *header = r.AddBand(TCvReportBand::btPageHeader, QStringLiteral("Header"), 20);
  // The header's picture holds the recorded vector drawing.
  header->GetPicture().SetGraphic(TestVector());
  auto *title = header->GetItems().Append(std::make_unique<TCvReportText>());
  title->SetText(QStringLiteral("Deelnemers"));
  title->GetFont().SetSize(16);
  title->GetFrame().SetBottom(true);
  auto *page = header->GetItems().Append(std::make_unique<TCvReportTextData>());
  page->SetLeft(150);
  page->GetFieldLink().DatasetName = QStringLiteral("System");
  page->GetFieldLink().FieldName = QStringLiteral("Pagenumber");
  page->SetTextFormat(QStringLiteral("Pagina %s"));
  auto *icon = header->GetItems().Append(std::make_unique<TCvReportPicture>());
  icon->SetLeft(60);
  icon->SetWidth(10);
  icon->SetHeight(10);
  // This image is stored under the icon graphic class.
  icon->GetPicture().SetGraphic(TestImage(16, 16), QStringLiteral("TIcon"));

  // Thirty rows, enough to fill more than one prepared page, as the round-trip test asserts.
  r.AddDataset(QStringLiteral("Rows"), 30);
  TCvReportBand *detail =
      r.AddBand(TCvReportBand::btDetail, QStringLiteral("Detail"), 12, QStringLiteral("Rows"));
  detail->SetMinSpaceBelow(40);
  auto *no = detail->GetItems().Append(std::make_unique<TCvReportTextData>());
  no->GetFieldLink().DatasetName = QStringLiteral("Rows");
  no->GetFieldLink().FieldName = QStringLiteral("No");
  // One replacement entry, so that entry's values travel through the stream too.
  TCvReportReplaceWithItem *replace = no->GetReplaceWith().Add();
  replace->Find = QStringLiteral("3");
  replace->Replacement = QStringLiteral("drie");
  auto *count = detail->GetItems().Append(std::make_unique<TCvReportTextAggregate>());
  count->SetLeft(40);
  count->GetFieldLink().DatasetName = QStringLiteral("Rows");
  count->GetFieldLink().FieldName = QStringLiteral("No");
  count->SetKind(TCvReportAggregate::afSum);
  auto *shape = detail->GetItems().Append(std::make_unique<TCvReportShape>());
  shape->SetLeft(80);
  shape->SetWidth(20);
  shape->SetHeight(8);
  shape->SetShape(6);
  // The shape's fill uses a bitmap picture of its own.
  shape->GetFillPicture().SetGraphic(TestImage(8, 8));
  auto *jpeg = detail->GetItems().Append(std::make_unique<TCvReportPicture>());
  jpeg->SetLeft(110);
  jpeg->SetWidth(30);
  jpeg->SetHeight(10);
  jpeg->SetDrawMode(0);
  // This image is stored under the JPEG graphic class.
  jpeg->GetPicture().SetGraphic(TestImage(40, 20), QStringLiteral("TJPEGImage"));
  auto *bound = detail->GetItems().Append(std::make_unique<TCvReportPictureData>());
  bound->SetLeft(150);
  bound->SetWidth(10);
  bound->GetFrame().SetLeft(true);
  bound->GetFrame().SetRight(true);
  // A child band placed after all detail rows, holding a closing text.
  TCvReportBand *child = r.AddChild(detail, TCvReportBand::cpAfterAll, QStringLiteral("Total"), 8);
  auto *total = child->GetItems().Append(std::make_unique<TCvReportText>());
  total->SetText(QStringLiteral("Einde"));
}

// Saves either the design pages or the prepared pages of the report at the current version.
QByteArray SavedPages(TCvCustomReport &report, bool prepared)
{
  TCvReportWriter writer;
  (prepared ? report.GetPreparedPages() : report.GetPages()).SaveToStream(writer, ReportStreamVersion);
  return writer.Data();
}

// Draws a page onto a fixed-size white image so two pages can be compared pixel by pixel.
QImage DrawnPage(TCvReportPage &page)
{
  QImage image(297 * 2, 210 * 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TCvDrawPage(2, 2, 0, 0).Draw(painter, page);
  painter.end();
  return image;
}

} // namespace

// A report is written and read back into a second report, then both are prepared; they must give
// byte-equal prepared pages that also draw the same.
TEST(ReportStreamRoundTrip, ReportWithEveryItemKindPreparesTheSamePages)
{
  TNumberedReport written;
  BuildEveryItemReport(written);
  const QByteArray stream = SavedPages(written.Report, false);

  TNumberedReport read;
  // The second report's own pages are cleared so the loaded page is its only one.
  read.Report.GetPages().Clear();
  // The page stream holds no datasets, so the reading report adds its own Rows for the loaded
  // bands to read.
  read.AddDataset(QStringLiteral("Rows"), 30);
  TCvReportReader reader(stream);
  read.Report.GetPages().LoadFromStream(reader, ReportStreamVersion);
  ASSERT_EQ(reader.Remaining(), 0);
  ASSERT_EQ(read.Report.GetPages().Count(), 1);
  // Saving the loaded pages gives back the same bytes, so nothing was lost or changed on the way.
  EXPECT_EQ(SavedPages(read.Report, false), stream);
  EXPECT_EQ(read.Report.GetPages().Items(0)->GetOrientation(), 1);

  written.Report.Prepare(false);
  read.Report.Prepare(false);
  // There is more than one page, so page headers and page breaks are part of the comparison.
  ASSERT_GT(written.Report.GetPreparedPages().Count(), 1);
  ASSERT_EQ(read.Report.GetPreparedPages().Count(), written.Report.GetPreparedPages().Count());
  // Prepared pages must match byte for byte, and are then also compared as drawings.
  EXPECT_EQ(SavedPages(read.Report, true), SavedPages(written.Report, true));
  for (int p = 0; p < written.Report.GetPreparedPages().Count(); ++p)
  {
    SCOPED_TRACE(p);
    EXPECT_EQ(DrawnPage(*read.Report.GetPreparedPages().Items(p)),
              DrawnPage(*written.Report.GetPreparedPages().Items(p)));
  }
}

// Items of a class no register knows are dropped, and the reader moves past them by their written
// size.
TEST(ReportStreamRoundTrip, UnknownClassesAreSkippedByTheirSize)
{
  TCvReportBand band;
  band.GetItems().Append(std::make_unique<TCvReportText>())->SetText(QStringLiteral("voor"));
  band.GetItems().Append(std::make_unique<TForeignText>())->SetText(QStringLiteral("vreemd"));
  band.GetItems().Append(std::make_unique<TCvReportShape>())->SetShape(4);
  TCvReportReader reader(Saved(band.GetItems()));
  TCvReportItemList read;
  // The list holds an item before loading; afterwards, the count of 2 shows loading replaced the
  // content instead of appending to it.
  read.Add(std::make_unique<TCvReportText>());
  read.LoadFromStream(reader, ReportStreamVersion);
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(static_cast<TCvReportText *>(read.Items(0))->GetText(), QStringLiteral("voor"));
  // The shape after the foreign item still reads, so the skip ended exactly at the next item.
  EXPECT_EQ(static_cast<TCvReportShape *>(read.Items(1))->GetShape(), 4);

  // A picture of a graphic class nobody registered leaves the picture empty
  // and the stream behind its data.
  TCvReportWriter writer;
  // Builds a picture stream by hand: the flag, a graphic class name nobody registered, a size of
  // 3, three bytes, then a string to read afterwards.
  writer.WriteBoolean(false);
  writer.WriteString(QStringLiteral("TGIFImage"));
  writer.WriteInteger(3);
  writer.WriteRaw("GIF");
  writer.WriteString(QStringLiteral("next"));
  TCvReportReader pictureReader(writer.Data());
  TCvPicture picture;
  picture.SetGraphic(TestImage(2, 2));
  // The picture held an image before; loading the unknown class leaves it empty rather than
  // keeping the old graphic.
  picture.LoadFromStream(pictureReader, ReportStreamVersion);
  EXPECT_TRUE(picture.IsEmpty());
  // The next value read is the string, so the three data bytes were skipped.
  EXPECT_EQ(pictureReader.ReadString(), QStringLiteral("next"));
}

// Both registers look names up regardless of case and list their classes in a fixed order.
TEST(ReportStreamRoundTrip, RegistersFindNamesInAnyCase)
{
  const QStringList items = {"TCvReportShape",         "TCvReportText",    "TCvReportTextData",
                             "TCvReportTextAggregate", "TCvReportPicture", "TCvReportPictureData",
                             "TCvReportBand"};
  // Exactly the seven listed item classes are registered.
  ASSERT_EQ(ReportItemsRegister().Count(), items.size());
  for (int i = 0; i < items.size(); ++i)
  {
    // Upper- and lower-case forms find the same index, which matches the listed order.
    EXPECT_EQ(ReportItemsRegister().Find(items[i].toUpper()), i);
    EXPECT_EQ(ReportItemsRegister().Find(items[i].toLower()), i);
    // The factory at each index makes an object that reports that class name.
    EXPECT_EQ(ReportItemsRegister().Items(i).Create()->GetClassName(), items[i]);
  }
  const QStringList graphics = {"TBitmap", "TIcon", "TJPEGImage", "TMetafile"};
  const QStringList descriptions = {"Bitmap", "Icon", "Jpeg", "Metafile"};
  for (int i = 0; i < graphics.size(); ++i)
  {
    // Graphics are found by lower-case name at their listed index; TBitmap at index 0 is the entry
    // other tests save with.
    EXPECT_EQ(ReportGraphicsRegister().Find(graphics[i].toLower()), i);
    EXPECT_EQ(ReportGraphicsRegister().Items(i).Description, descriptions[i]);
  }
  // A name that is not registered gives -1.
  EXPECT_EQ(ReportItemsRegister().Find(QStringLiteral("TForeignText")), -1);
  // Registering a taken name again changes nothing.
  ReportItemsRegister().Register(QStringLiteral("tcvreportband"),
                                 [] { return std::make_unique<TCvReportText>(); });
  EXPECT_EQ(ReportItemsRegister().Count(), items.size());
}

// Datasets keep their values through a stream. Providers keep theirs except the login, which is
// never written and is dropped when an older stream holds one.
TEST(ReportStreamRoundTrip, DatasetsAndProvidersKeepTheirValuesButNoLogin)
{
  TCvReportDatasets datasets;
  TCvReportDataset *dataset = datasets.CreateDataset();
  dataset->SetName(QStringLiteral("Clubs"));
  dataset->Description = QStringLiteral("Alle clubs");
  dataset->Option = true;
  dataset->ProviderName = QStringLiteral("SQL");
  dataset->SetCommandText(QStringLiteral("SELECT Name FROM Clubs WHERE ClubID = :ClubID"));
  dataset->GetParams().Get(0)->Link.DatasetName = QStringLiteral("Master");
  dataset->GetParams().Get(0)->Link.FieldName = QStringLiteral("ID");
  TCvReportField *field = dataset->GetFields().Add();
  field->SetExtraText(QStringLiteral("extra"));
  field->SetDisplayFormat(QStringLiteral("%s"));
  field->SetName(QStringLiteral("Name"));
  field->SetIndex(3);
  field->SetSize(40);
  field->SetTag(2);
  field->SetKind(fkText);

  // A dataset writes its description, name, option flag, provider name and text, then a list of
  // fields and a list of parameters with name and link; the text kind appears as 1.
  ExpectValues(Saved(datasets), {TList::Begin, S("Alle clubs"),
                                 S("Clubs"),   true,
                                 S("SQL"),     S("SELECT Name FROM Clubs WHERE ClubID = :ClubID"),
                                 TList::Begin, S("extra"),
                                 S("%s"),      S("Name"),
                                 I(3),         I(40),
                                 I(2),         I(1),
                                 TList::End,   TList::Begin,
                                 S("ClubID"),  S("Master"),
                                 S("ID"),      TList::End,
                                 TList::End});
  // Version 1.0 has neither the description nor the extra text.
  ExpectValues(Saved(*field, ReportStreamVersion10), {S("%s"), S("Name"), I(3), I(40), I(2), I(1)});

  TCvReportDatasets read;
  // The reading list already holds a dataset named CLUBS; after loading there is one dataset, with
  // the name as stored.
  read.CreateDataset()->SetName(QStringLiteral("CLUBS"));
  TCvReportReader reader(Saved(datasets));
  read.LoadFromStream(reader, ReportStreamVersion);
  ASSERT_EQ(read.Count(), 1);
  TCvReportDataset *clubs = read.Get(0);
  EXPECT_EQ(clubs->GetName(), QStringLiteral("Clubs"));
  EXPECT_EQ(clubs->Description, QStringLiteral("Alle clubs"));
  EXPECT_TRUE(clubs->Option);
  EXPECT_EQ(clubs->GetParams().Get(0)->Link.DatasetName, QStringLiteral("Master"));
  EXPECT_EQ(clubs->GetFields().Get(0)->GetExtraText(), QStringLiteral("extra"));
  // Re-saving the loaded list gives the original bytes.
  EXPECT_EQ(Saved(read), Saved(datasets));
  // A query text from a stream waits until a caller sets it.
  EXPECT_TRUE(clubs->IsCommandTextFromStream());
  // Setting the text again keeps the parameter's link, as with a text set in code.
  clubs->SetCommandText(clubs->GetCommandText());
  EXPECT_FALSE(clubs->IsCommandTextFromStream());
  EXPECT_EQ(clubs->GetParams().Get(0)->Link.FieldName, QStringLiteral("ID"));

  // Sets up a provider with a full login, a database and connection parameters.
  TCvReportApplicationProvider provider(QStringLiteral("Extern"));
  provider.Description = QStringLiteral("Uitslagen");
  provider.GetConnection().User = QStringLiteral("sysdba");
  provider.GetConnection().Password = QStringLiteral("geheim-wachtwoord");
  provider.GetConnection().DatabaseName = QStringLiteral("server:/data/vinter.fdb");
  provider.GetConnection().Params =
      QStringList{QStringLiteral("SQLDialect=3"), QStringLiteral("CharacterSet=UTF8")};
  TCvReportProviders providers;
  // The list takes the stack provider by pointer; the copies loaded from the stream are the ones a
  // list owns.
  providers.Add(&provider);
  // The login is left out whether or not NoStoredLogin is set; only the flag itself differs in
  // what is read back.
  for (bool noStoredLogin : {false, true})
  {
    SCOPED_TRACE(noStoredLogin);
    provider.GetConnection().NoStoredLogin = noStoredLogin;
    const QByteArray stream = Saved(providers);
    // Neither the user nor any part of the password appears anywhere in the bytes.
    EXPECT_FALSE(stream.contains("sysdba"));
    EXPECT_FALSE(stream.contains("geheim"));
    TCvReportProviders readProviders;
    TCvReportReader providerReader(stream);
    readProviders.LoadFromStream(providerReader, ReportStreamVersion);
    ASSERT_EQ(readProviders.Count(), 1);
    TCvReportCustomProvider *copy = readProviders.Get(0);
    // The loaded copy was made by the list, so it belongs to the list.
    EXPECT_TRUE(copy->GetOwnedByList());
    EXPECT_EQ(copy->GetClassName(), QStringLiteral("TCvReportApplicationProvider"));
    EXPECT_EQ(copy->GetName(), QStringLiteral("Extern"));
    EXPECT_EQ(copy->Description, QStringLiteral("Uitslagen"));
    EXPECT_EQ(copy->GetConnection().NoStoredLogin, noStoredLogin);
    EXPECT_EQ(copy->GetConnection().DatabaseName, QStringLiteral("server:/data/vinter.fdb"));
    EXPECT_EQ(copy->GetConnection().Params, provider.GetConnection().Params);
    // User and password come back empty after loading.
    EXPECT_TRUE(copy->GetConnection().User.isEmpty());
    EXPECT_TRUE(copy->GetConnection().Password.isEmpty());
  }

  // An older stream with a login in it: the login is read past and dropped;
  // a provider class nobody registered is skipped by its size.
  TCvReportWriter old;
  old.WriteListBegin();
  // Two entries are built alike; only the second class is registered.
  for (const char *className : {"TCvReportOtherProvider", "TCvReportApplicationProvider"})
  {
    TCvReportWriter data;
    // The provider data in the older layout: name, empty description, the flag, a user, a
    // password, a database name and an empty parameter list.
    data.WriteString(QStringLiteral("Oud"));
    data.WriteString(QString());
    data.WriteBoolean(false);
    data.WriteString(QStringLiteral("sysdba"));
    data.WriteString(QStringLiteral("quillbark"));
    data.WriteString(QStringLiteral("oud.fdb"));
    data.WriteListBegin();
    data.WriteListEnd();
    old.WriteString(QString::fromLatin1(className));
    // The byte count before each entry is what lets the reader step over the unregistered class.
    old.WriteInteger(data.Data().size());
    old.WriteRaw(data.Data());
  }
  old.WriteListEnd();
  TCvReportProviders oldProviders;
  TCvReportReader oldReader(old.Data());
  // The stream is read as version 1.1, the layout in which a login was still stored.
  oldProviders.LoadFromStream(oldReader, ReportStreamVersion11);
  // Only the registered provider is created.
  ASSERT_EQ(oldProviders.Count(), 1);
  // Values after the login are still read in place, so the database name comes back.
  EXPECT_EQ(oldProviders.Get(0)->GetConnection().DatabaseName, QStringLiteral("oud.fdb"));
  EXPECT_TRUE(oldProviders.Get(0)->GetConnection().User.isEmpty());
  EXPECT_TRUE(oldProviders.Get(0)->GetConnection().Password.isEmpty());
}

// Every prefix of a valid page stream shorter than the whole, down to the empty one, must raise
// ECvReportError instead of reading past the end.
TEST(ReportStreamDamage, TruncatedStreamsGiveACleanError)
{
  TNumberedReport report;
  TCvReportBand *band = report.AddBand(TCvReportBand::btDetail, QStringLiteral("Detail"), 10);
  band->GetItems().Append(std::make_unique<TCvReportText>())->SetText(QStringLiteral("a"));
  band->GetItems().Append(std::make_unique<TCvReportShape>());
  // An empty child band adds a nested list, so some cuts fall inside nested structures.
  band->AddChildBand(std::make_unique<TCvReportBand>());
  const QByteArray stream = SavedPages(report.Report, false);
  for (qsizetype length = 0; length < stream.size(); ++length)
  {
    SCOPED_TRACE(length);
    const QByteArray cut = stream.left(length);
    TCvReportReader reader(cut);
    TCvReportPageList pages;
    EXPECT_THROW(pages.LoadFromStream(reader, ReportStreamVersion), ECvReportError);
  }
}

// Each damaged stream either claims more than it holds or holds data no decoder accepts, and each
// must raise ECvReportError.
TEST(ReportStreamDamage, OversizedLengthsAndBadGraphicsGiveACleanError)
{
  // Builds an item list with one text entry whose stated size is given, followed by only 16 zero
  // bytes.
  auto itemList = [](qint64 size)
  {
    TCvReportWriter writer;
    writer.WriteListBegin();
    writer.WriteString(QStringLiteral("TCvReportText"));
    writer.WriteInteger(size);
    writer.WriteRaw(QByteArray(16, '\0'));
    writer.WriteListEnd();
    return writer.Data();
  };
  // Builds a stream laid out as a picture writes one: flag, class name, stated size, then the
  // bytes.
  auto picture = [](const QString &className, const QByteArray &data, qint64 size)
  {
    TCvReportWriter writer;
    writer.WriteBoolean(false);
    writer.WriteString(className);
    writer.WriteInteger(size);
    writer.WriteRaw(data);
    return writer.Data();
  };
  // A PNG whose header claims 100000 x 100000 pixels.
  TCvPicture small;
  small.SetGraphic(TestImage(2, 2));
  // The saved PNG of a 2 by 2 image, from the first graphics register entry.
  QByteArray huge = ReportGraphicsRegister().Items(0).Save(small);
  // In a PNG, the header chunk stores width and height big-endian at offsets 16 and 20 of the
  // file.
  qToBigEndian<quint32>(100000, huge.data() + 16);
  qToBigEndian<quint32>(100000, huge.data() + 20);
  // A long-string tag followed by a four-byte length and no text at all.
  QByteArray longString;
  longString.append(char(rvLongString));
  longString.append("\xff\xff\xff\x7f", 4);

  // In itemList(1), the list marker is byte 0 and the class name takes bytes 1 to 15: a tag, a
  // length and 13 characters. The search from 16 therefore finds the size's one-byte integer tag,
  // which is then replaced by a boolean tag.
  QByteArray sizeOfAnotherType = itemList(1);
  sizeOfAnotherType[sizeOfAnotherType.indexOf(char(rvInt8), 16)] = char(rvTrue);

  struct TCase
  {
    const char *Name;
    QByteArray Stream;
    bool Picture;
  };
  const std::vector<TCase> cases = {
      {"item size beyond the stream", itemList(0x7fffffff), false},
      {"negative item size", itemList(-5), false},
      {"item size of another type", sizeOfAnotherType, false},
      {"text longer than the stream", longString, false},
      {"graphic size beyond the stream", picture(QStringLiteral("TBitmap"), "abc", qint64(1) << 40), true},
      {"graphic that is no image", picture(QStringLiteral("TJPEGImage"), "not a jpeg", 10), true},
      {"graphic too large to hold", picture(QStringLiteral("TBitmap"), huge, huge.size()), true},
      {"vector picture that is none", picture(QStringLiteral("TMetafile"), "QPIC garbage", 12), true},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    TCvReportReader reader(c.Stream);
    // Picture cases load through TCvPicture, the bare long string through ReadString, and the rest
    // as an item list.
    if (c.Picture)
    {
      TCvPicture read;
      EXPECT_THROW(read.LoadFromStream(reader, ReportStreamVersion), ECvReportError);
    }
    else if (c.Stream.startsWith(char(rvLongString)))
    {
      EXPECT_THROW(reader.ReadString(), ECvReportError);
    }
    else
    {
      TCvReportItemList read;
      EXPECT_THROW(read.LoadFromStream(reader, ReportStreamVersion), ECvReportError);
    }
  }

  // Bands nested far deeper than any design are refused before the stack
  // runs out.
  auto deepest = std::make_unique<TCvReportBand>();
  // Builds 200 levels of nesting, each band holding the previous one as its only child.
  for (int i = 0; i < 200; ++i)
  {
    auto outer = std::make_unique<TCvReportBand>();
    outer->AddChildBand(std::move(deepest));
    deepest = std::move(outer);
  }
  TCvReportReader reader(Saved(*deepest));
  TCvReportBand read;
  EXPECT_THROW(read.LoadFromStream(reader, ReportStreamVersion), ECvReportError);
}

} // namespace report_streaming_test
