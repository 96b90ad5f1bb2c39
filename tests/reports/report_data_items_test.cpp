// Data-bound text items and the value formatting of the report path, with the
// separators and regional patterns pinned.

#include <gtest/gtest.h>

#include "framework/variants.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_error.h"
#include "reportengine/report_value_format.h"

namespace report_data_items_test
{

namespace
{

// Point decimal, comma thousands, dd-mm-yyyy and hh:nn for the whole test.
class ReportDataItems : public testing::Test
{
protected:
  // Each fixture builds a report whose one dataset reads its single field through the application
  // provider. The registered value handler hands back whatever the member Value holds at the time
  // it is called, so a test picks the printed value by assigning Value before evaluation.
  void SetUp() override
  {
    // Only the short date and time patterns are changed. Every other setting keeps the
    // TFormatSettings default, and the comma and point in the expected texts below rely on those
    // defaults.
    TFormatSettings settings;
    settings.ShortDateFormat = QStringLiteral("dd-mm-yyyy");
    settings.ShortTimeFormat = QStringLiteral("hh:nn");
    SetReportFormatSettings(settings);
    // The registry owns the returned dataset and may hand the same one back to later registrations
    // of this name, so the pointer is kept to unhook the handler again in TearDown.
    Registered = ReportApplicationProvider().GetDatasets().Register(QStringLiteral("DataItemTest"),
                                                                    {QStringLiteral("Value")});
    // The handler captures this, so it must be cleared before the fixture goes away, which
    // TearDown does.
    Registered->OnGetValue = [this](TCvReportApplicationField &, TCvReportField &, QVariant &value)
    { value = Value; };
    // The provider has to be in the report's list before BindDatasets, or the dataset's
    // ProviderName would find nothing to bind to.
    Report.GetProviders().Add(&ReportApplicationProvider());
    auto dataset = std::make_unique<TCvReportDataset>();
    dataset->SetName(QStringLiteral("DataItemTest"));
    // This name has to equal the application provider's own name; the provider-name error in the
    // datasets tests shows it is "Vinter".
    dataset->ProviderName = QStringLiteral("Vinter");
    // Preparing copies the registered fields into the report dataset, which is what gives Field()
    // an entry at index 0.
    ReportApplicationProvider().PrepareDataset(*dataset);
    Dataset = Report.GetDatasets().Add(std::move(dataset));
    // Binding resolves ProviderName to a provider object; the item bindings in Print depend on
    // that link.
    Report.BindDatasets();
  }
  void TearDown() override
  {
    Registered->OnGetValue = nullptr;
    // Restoring the global settings keeps the dd-mm-yyyy and hh:nn patterns from reaching other
    // suites.
    ResetReportFormatSettings();
  }

  // This is the report dataset's own field, not the registered one, so each Print can change its
  // kind and display format without touching the registry.
  TCvReportField &Field() { return *Dataset->GetFields().Get(0); }
  // The text a data-bound item prints for the value.
  QString Print(const QVariant &value, int kind, const QString &displayFormat,
                const std::function<void(TCvReportTextData &)> &setUp = {})
  {
    // The value is only read later, when EvaluateData calls the handler.
    Value = value;
    Field().SetKind(kind);
    Field().SetDisplayFormat(displayFormat);
    TCvReportTextData text;
    text.GetFieldLink().DatasetName = QStringLiteral("DataItemTest");
    text.GetFieldLink().FieldName = QStringLiteral("Value");
    // setUp runs before BindData because binding takes the display format from the field, so item
    // settings must already be in place.
    if (setUp)
      setUp(text);
    text.BindData(Report.GetDatasets());
    text.EvaluateData();
    return text.GetText();
  }

  QVariant Value;
  TCvReportApplicationDataset *Registered = nullptr;
  TCvCustomReport Report;
  TCvReportDataset *Dataset = nullptr;
};

TEST_F(ReportDataItems, ValuesToTextByKind)
{
  struct TCase
  {
    QVariant Value;
    int Kind;
    const char *DisplayFormat;
    bool ZeroWhenNull;
    const char *Expected;
  };
  // Null and an unassigned QVariant both count as no value: they print "0" with ZeroWhenNull and
  // "" without it. A string or bool under an integer kind prints "" even with ZeroWhenNull. fkNone
  // prints nothing. "%%" in a text format gives a single percent sign. "Default" must be written
  // with that exact capital; the name after it may be in any case. The slash in "yyyy/mm/dd" comes
  // out as '-'.
  const TCase cases[] = {
      {1234, fkInteger, "#,##0.00", false, "1,234.00"},
      {1234, fkInteger, "#,##0", false, "1,234"},
      {1234.5, fkFloat, "#0.0", false, "1234.5"},
      {VarNull(), fkInteger, "#0", true, "0"},
      {VarNull(), fkInteger, "#0", false, ""},
      {QVariant(), fkInteger, "#0", true, "0"},
      {QStringLiteral("12"), fkInteger, "#0", true, ""},
      {true, fkInteger, "#0", true, ""},
      {QStringLiteral("Jansen"), fkText, "%s", false, "Jansen"},
      {QStringLiteral("Jansen"), fkText, "Mr %s (100%%)", false, "Mr Jansen (100%)"},
      {QVariant(), fkText, "%s", false, ""},
      {VarNull(), fkText, "%s", false, ""},
      {true, fkBoolean, "", false, "True"},
      {0, fkBoolean, "", false, "False"},
      {EncodeDateTime(2026, 3, 7, 9, 5, 0, 0), fkDateTime, "Default shortdatetime", false,
       "07-03-2026 09:05"},
      {EncodeDate(2026, 3, 7), fkDate, "Default SHORTDATE", false, "07-03-2026"},
      {EncodeTime(9, 5, 0, 0), fkTime, "Default shorttime", false, "09:05"},
      {EncodeDate(2026, 3, 7), fkDate, "yyyy/mm/dd", false, "2026-03-07"},
      {VarNull(), fkDate, "Default shortdate", false, ""},
      {1, fkNone, "%s", false, ""},
  };
  for (const TCase &c : cases)
  {
    const QString text = Print(c.Value, c.Kind, QString::fromLatin1(c.DisplayFormat),
                               [&](TCvReportTextData &item) { item.SetZeroWhenNull(c.ZeroWhenNull); });
    // Several cases share a display format, so the kind is streamed too, to tell which case
    // failed.
    EXPECT_EQ(text, QString::fromLatin1(c.Expected)) << c.DisplayFormat << " kind " << c.Kind;
  }
}

TEST_F(ReportDataItems, DisplayFormatIsTakenFromTheFieldAtBinding)
{
  // The text format wraps the already formatted value: 1234 becomes "1,234" under "#,##0", then
  // "%s points" gives "1,234 points".
  EXPECT_EQ(Print(1234, fkInteger, QStringLiteral("#,##0"),
                  [](TCvReportTextData &item) { item.SetTextFormat(QStringLiteral("%s points")); }),
            "1,234 points");
  // The item's own pattern wins over the field's.
  EXPECT_EQ(Print(1234, fkInteger, QStringLiteral("#,##0"),
                  [](TCvReportTextData &item) { item.SetDisplayFormat(QStringLiteral("#0.0")); }),
            "1234.0");
}

TEST_F(ReportDataItems, ReplaceWithMatchesTheWholeText)
{
  // A replacement must match the whole formatted value, and it is applied before the text format
  // wraps it. So 0 becomes "[-]" and not "[0]", while 10 holds both "1" and "0" but stays "[10]".
  auto replace = [](TCvReportTextData &item)
  {
    TCvReportReplaceWithItem *zero = item.GetReplaceWith().Add();
    zero->Find = QStringLiteral("0");
    zero->Replacement = QStringLiteral("-");
    TCvReportReplaceWithItem *one = item.GetReplaceWith().Add();
    one->Find = QStringLiteral("1");
    one->Replacement = QStringLiteral("x");
    item.SetTextFormat(QStringLiteral("[%s]"));
  };
  EXPECT_EQ(Print(0, fkInteger, QStringLiteral("#0"), replace), "[-]");
  EXPECT_EQ(Print(1, fkInteger, QStringLiteral("#0"), replace), "[x]");
  EXPECT_EQ(Print(10, fkInteger, QStringLiteral("#0"), replace), "[10]");

  TCvReportReplaceWith list;
  TCvReportReplaceWithItem *item = list.Add();
  item->Find = QStringLiteral("xyz");
  item->Replacement = QStringLiteral("found");
  // Matching ignores case by default, so "xyz" finds "XYZ".
  EXPECT_EQ(list.Apply(QStringLiteral("XYZ")), "found");
  // The list hands out pointers to items it keeps, so changing the item after Add changes how
  // Apply behaves.
  item->CaseSensitive = true;
  EXPECT_EQ(list.Apply(QStringLiteral("XYZ")), "XYZ");
  EXPECT_EQ(list.Apply(QStringLiteral("xyz")), "found");
}

TEST_F(ReportDataItems, ItemWithoutFieldOrProviderKeepsItsText)
{
  TCvReportTextData unbound;
  unbound.SetText(QStringLiteral("as set"));
  unbound.GetFieldLink().DatasetName = QStringLiteral("DataItemTest");
  unbound.GetFieldLink().FieldName = QStringLiteral("Missing");
  // "Missing" is not a field of the dataset, so binding leaves the item unbound and evaluation
  // leaves the text set by SetText alone.
  unbound.BindData(Report.GetDatasets());
  unbound.EvaluateData();
  EXPECT_EQ(unbound.GetText(), "as set");

  // This differs from the unbound case above: the field is found but there is no provider to ask
  // for a value, and the text comes out empty. The change only lasts for this test, because each
  // test gets a fresh fixture.
  Dataset->Provider = nullptr;
  EXPECT_EQ(Print(5, fkInteger, QStringLiteral("#0")), "");
}

TEST_F(ReportDataItems, TextFormatTakesOnlyTheTextPlaceholder)
{
  // A directive other than %s is rejected, and so is a lone '%' as in "50%". "%s %x" shows that
  // one bad directive is enough even when %s is present.
  for (const char *pattern : {"%d", "%5.2f", "50%", "%s %x"})
  {
    EXPECT_THROW(Print(QStringLiteral("a"), fkText, QStringLiteral("%s"),
                       [&](TCvReportTextData &item) { item.SetTextFormat(QString::fromLatin1(pattern)); }),
                 ECvReportError)
        << pattern;
  }
  // A value that itself holds directives is only text.
  EXPECT_EQ(Print(QStringLiteral("%d %s"), fkText, QStringLiteral("%s")), "%d %s");
}

TEST_F(ReportDataItems, AggregateTextFormatsItsRunningValue)
{
  Field().SetKind(fkInteger);
  Field().SetDisplayFormat(QStringLiteral("#,##0"));
  std::vector<int> rows = {1500, 2500};
  size_t current = 0;
  // The first call keeps the index at 0 and each later call moves it on by one. With two rows the
  // third call reports no record. The handler is cleared at the end because TearDown only clears
  // OnGetValue.
  Registered->OnMove = [&](TCvReportApplicationDataset &, bool first, bool &hasRecord)
  {
    if (!first)
      ++current;
    hasRecord = current < rows.size();
  };
  Registered->OnGetValue = [&](TCvReportApplicationField &, TCvReportField &, QVariant &value)
  { value = rows[current]; };

  TCvReportTextAggregate sum;
  sum.SetKind(TCvReportAggregate::afSum);
  sum.SetTextFormat(QStringLiteral("Total %s"));
  sum.GetFieldLink().DatasetName = QStringLiteral("DataItemTest");
  sum.GetFieldLink().FieldName = QStringLiteral("Value");
  // Binding a text aggregate creates its Aggregate and copies the field's display format, as the
  // next two checks show.
  sum.BindData(Report.GetDatasets());
  ASSERT_NE(sum.Aggregate, nullptr);
  EXPECT_EQ(sum.GetDisplayFormat(), "#,##0");
  // Nothing taken in yet: an empty aggregate prints as 0.
  sum.EvaluateData();
  EXPECT_EQ(sum.GetText(), "Total 0");
  // The empty loop is deliberate: MoveFirst and MoveNext alone feed the aggregate. Here 1500 +
  // 2500 = 4000, which "#,##0" prints as "4,000".
  for (bool more = ReportApplicationProvider().MoveFirst(*Dataset); more;
       more = ReportApplicationProvider().MoveNext(*Dataset))
  {
  }
  sum.EvaluateData();
  EXPECT_EQ(sum.GetText(), "Total 4,000");
  Registered->OnMove = nullptr;
}

TEST_F(ReportDataItems, SystemFieldsPrintTheDateAndPageNumber)
{
  auto print = [&](const char *field)
  {
    TCvReportTextData text;
    // The lowercase "system" and the field name "PAGENUMBER" still bind, because dataset and field
    // names match in any case.
    text.GetFieldLink().DatasetName = QStringLiteral("system");
    text.GetFieldLink().FieldName = QString::fromLatin1(field);
    text.BindData(Report.GetDatasets());
    text.EvaluateData();
    return text.GetText();
  };
  EXPECT_EQ(print("Date"), FormatDateTime(QStringLiteral("dd-mm-yyyy"), Today()));
  // The page number is read when the item is evaluated, so setting it after the report is built is
  // enough.
  Report.PageNumber = 2;
  EXPECT_EQ(print("PAGENUMBER"), "2");
}

// This uses plain TEST with local settings, so the global settings are not needed. "Default
// <name>" resolves to a pattern from the settings, and the date-time names join the date and time
// patterns with a space. A lowercase "default", an unknown name or an ordinary pattern is returned
// unchanged.
TEST(ReportValueFormat, ResolvesTheDefaultDateTimeNames)
{
  TFormatSettings settings;
  settings.ShortDateFormat = QStringLiteral("dd-mm-yyyy");
  settings.LongDateFormat = QStringLiteral("d mmmm yyyy");
  settings.ShortTimeFormat = QStringLiteral("hh:nn");
  settings.LongTimeFormat = QStringLiteral("hh:nn:ss");
  struct TCase
  {
    const char *Pattern;
    const char *Expected;
  };
  for (const TCase &c :
       {TCase{"Default shortdatetime", "dd-mm-yyyy hh:nn"},
        TCase{"Default LongDateTime", "d mmmm yyyy hh:nn:ss"}, TCase{"Default shortdate", "dd-mm-yyyy"},
        TCase{"Default longtime", "hh:nn:ss"}, TCase{"default shortdatetime", "default shortdatetime"},
        TCase{"Default something", "Default something"}, TCase{"hh:nn", "hh:nn"}})
    EXPECT_EQ(ResolveDateTimeFormat(QString::fromLatin1(c.Pattern), settings),
              QString::fromLatin1(c.Expected))
        << c.Pattern;
}

} // namespace

} // namespace report_data_items_test
