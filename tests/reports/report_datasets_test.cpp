// Report datasets and providers: the report's own System dataset, name
// checks, default names, aggregates, and the process-wide application
// provider with the handlers a print hooks.

#include <gtest/gtest.h>

#include "framework/variants.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_error.h"
#include "reportengine/report_value_format.h"

namespace report_datasets_test
{

namespace
{

// The application provider lives for the process: every test registers under
// a name of its own and unhooks its handlers when done.
struct TApplicationDataset
{
  // The pointer belongs to the provider's registry, and the wrapper never deletes it. Registering
  // an existing name returns the same object, so several wrappers can share one dataset.
  TCvReportApplicationDataset *Dataset;
  explicit TApplicationDataset(const QString &name, const QStringList &fields)
      : Dataset(ReportApplicationProvider().GetDatasets().Register(name, fields))
  {
  }
  // The handlers capture locals of the calling test, so they are cleared here while the
  // registration itself stays in the registry.
  ~TApplicationDataset()
  {
    Dataset->OnMove = nullptr;
    Dataset->OnGetValue = nullptr;
  }
};

// A report with the application provider and one application dataset.
TCvReportDataset *AddApplicationDataset(TCvCustomReport &report, const QString &name)
{
  // The caller still has to run BindDatasets afterwards. The report owns the dataset, and the
  // returned pointer is only a view of it.
  auto dataset = std::make_unique<TCvReportDataset>();
  dataset->SetName(name);
  // Taking the name from the provider guarantees that binding finds it.
  dataset->ProviderName = ReportApplicationProvider().GetName();
  ReportApplicationProvider().PrepareDataset(*dataset);
  return report.GetDatasets().Add(std::move(dataset));
}

// Rows served through the handlers, as a print class serves its list.
struct TRows
{
  // Current indexes Values. The move handler never rewinds it, so a caller that runs through the
  // rows twice must set it back to 0 itself.
  std::vector<QVariant> Values;
  size_t Current = 0;
  void Hook(TCvReportApplicationDataset &dataset)
  {
    // The first move keeps Current where it is, and later moves step it on but never past
    // Values.size(). Example with {2, 3}: MoveFirst gives index 0 and a record, MoveNext gives
    // index 1 and a record, the next MoveNext gives index 2 and no record.
    dataset.OnMove = [this](TCvReportApplicationDataset &, bool first, bool &hasRecord)
    {
      if (!first && Current < Values.size())
        ++Current;
      hasRecord = Current < Values.size();
    };
    dataset.OnGetValue = [this](TCvReportApplicationField &, TCvReportField &, QVariant &value)
    { value = Values[Current]; };
  }
};

TEST(ReportDatasets, NewReportHasOnlyTheSystemDatasetAndProvider)
{
  TCvCustomReport report;
  ASSERT_EQ(report.GetDatasets().Count(), 1);
  ASSERT_EQ(report.GetProviders().Count(), 1);
  EXPECT_EQ(report.GetProviders().Get(0)->GetName(), "System");
  TCvReportDataset *system = report.GetDatasets().Get(0);
  EXPECT_EQ(system->GetName(), "System");
  EXPECT_EQ(system->ProviderName, "System");
  // The expected order is also the index order checked below, from 0 to 3.
  const QStringList names = {"Date", "Datetime", "Time", "Pagenumber"};
  ASSERT_EQ(system->GetFields().Count(), names.size());
  for (int i = 0; i < names.size(); ++i)
  {
    EXPECT_EQ(system->GetFields().Get(i)->GetName(), names[i]);
    EXPECT_EQ(system->GetFields().Get(i)->GetIndex(), i);
  }

  // Names match in any case.
  TCvReportField *page =
      report.GetDatasets().FindField(QStringLiteral("SYSTEM"), QStringLiteral("pagenumber"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetName(), "Pagenumber");
  report.PageNumber = 3;
  QString text;
  // The system provider formats the page number straight from report.PageNumber; the result goes
  // into text.
  report.GetSystemProvider().GetText(*page, page->GetDisplayFormat(), text, false);
  EXPECT_EQ(text, "3");
}

TEST(ReportDatasets, NamesAreCheckedWhenAdded)
{
  TCvCustomReport report;
  auto system = std::make_unique<TCvReportDataset>();
  // Lowercase "system" still clashes with the built-in System dataset, because names are compared
  // without case.
  system->SetName(QStringLiteral("system"));
  try
  {
    report.GetDatasets().Add(std::move(system));
    FAIL() << "no error";
  }
  catch (const ECvReportError &error)
  {
    // The expected message shows the name wrapped in doubled single quotes.
    EXPECT_EQ(error.Message(), "''system'' is not a valid dataset name");
  }
  // Two datasets without names are both accepted.
  for (int i = 0; i < 2; ++i)
    EXPECT_NO_THROW(report.GetDatasets().Add(std::make_unique<TCvReportDataset>()));

  report.GetProviders().Add(&ReportApplicationProvider());
  try
  {
    // The second add of the same provider object is rejected by its name.
    report.GetProviders().Add(&ReportApplicationProvider());
    FAIL() << "no error";
  }
  catch (const ECvReportError &error)
  {
    EXPECT_EQ(error.Message(), "''Vinter'' is not a valid provider name");
  }
  // The lookup ignores case and returns the registered object itself.
  EXPECT_EQ(report.GetProviders().FindByName(QStringLiteral("VINTER")), &ReportApplicationProvider());
}

TEST(ReportDatasets, DefaultNamesTakeTheFirstFreeNumber)
{
  TCvReportDatasets datasets;
  // The first default name has no number. After that, the lowest unused number from 1 is taken,
  // which is why the dataset3 added by hand makes the next two names dataset2 and dataset4.
  EXPECT_EQ(datasets.CreateDataset()->GetName(), "dataset");
  EXPECT_EQ(datasets.CreateDataset()->GetName(), "dataset1");
  auto third = std::make_unique<TCvReportDataset>();
  third->SetName(QStringLiteral("dataset3"));
  datasets.Add(std::move(third));
  EXPECT_EQ(datasets.CreateDataset()->GetName(), "dataset2");
  EXPECT_EQ(datasets.CreateDataset()->GetName(), "dataset4");
}

// Aggregates over a kind-2 or kind-7 field of an application dataset, fed
// through MoveFirst and MoveNext as the layout moves.
struct TAggregateCase
{
  // One of the TCvReportAggregate af constants.
  int Function;
  // One of the fk field kinds; it is set on the registered field.
  int Kind;
  std::vector<QVariant> Values;
  QVariant Expected; // unassigned: no value
};

class ReportAggregates : public testing::TestWithParam<TAggregateCase>
{
};

TEST_P(ReportAggregates, TakeInEveryRecord)
{
  const TAggregateCase &c = GetParam();
  // Every case registers the same name and gets the same registered dataset back, so the kind is
  // set again on each run.
  TApplicationDataset registered(QStringLiteral("AggregateTest"), {QStringLiteral("Value")});
  // The kind is set before the report dataset is prepared from the registration.
  registered.Dataset->GetFields().Find(QStringLiteral("Value"))->Kind = c.Kind;
  TRows rows{c.Values};
  rows.Hook(*registered.Dataset);

  TCvCustomReport report;
  report.GetProviders().Add(&ReportApplicationProvider());
  TCvReportDataset *dataset = AddApplicationDataset(report, QStringLiteral("AggregateTest"));
  report.BindDatasets();
  // The aggregate joins the provider's list and refers to the report's field, found here by the
  // lowercase "value".
  TCvReportAggregate *aggregate =
      ReportApplicationProvider().GetAggregates().Add(dataset->GetFields().Find(QStringLiteral("value")));
  aggregate->Function = c.Function;

  // The empty loop is enough: MoveFirst and MoveNext themselves feed the aggregate.
  for (bool more = ReportApplicationProvider().MoveFirst(*dataset); more;
       more = ReportApplicationProvider().MoveNext(*dataset))
  {
  }
  const QVariant result = aggregate->GetValue();
  if (!c.Expected.isValid())
    EXPECT_FALSE(result.isValid());
  else
    EXPECT_DOUBLE_EQ(VarToFloat(result), c.Expected.toDouble());
}

const QVariant Null = VarNull();
// Nulls are skipped. Maximum of {3, Null, 7, 5} is 7, and the average of {Null, 4, Null} is 4, so
// nulls do not count in the divisor either. Counting a text field gives 2 of 3, because only the
// null is left out. A sum over no rows has no value, while a count over no rows is 0. A sum over a
// text field has no value even when its values are numbers.
INSTANTIATE_TEST_SUITE_P(
    Functions, ReportAggregates,
    testing::Values(TAggregateCase{TCvReportAggregate::afAverage, fkInteger, {1, 2}, 1.5},
                    TAggregateCase{TCvReportAggregate::afSum, fkInteger, {}, QVariant()},
                    TAggregateCase{TCvReportAggregate::afCount, fkInteger, {}, 0},
                    TAggregateCase{TCvReportAggregate::afMaximum, fkInteger, {3, Null, 7, 5}, 7},
                    TAggregateCase{TCvReportAggregate::afMinimum, fkInteger, {3, 7, Null, 5}, 3},
                    TAggregateCase{TCvReportAggregate::afCount, fkText, {QStringLiteral("a"), Null, 1}, 2},
                    TAggregateCase{TCvReportAggregate::afAverage, fkInteger, {Null, 4, Null}, 4},
                    TAggregateCase{TCvReportAggregate::afSum, fkFloat, {0.5, 0.25}, 0.75},
                    TAggregateCase{TCvReportAggregate::afMaximum, fkFloat, {-1.5, -0.5}, -0.5},
                    TAggregateCase{TCvReportAggregate::afSum, fkText, {1, 2}, QVariant()}));

TEST(ReportDatasets, AggregateWithoutResetKeepsGrowingAndGoesWithItsReport)
{
  TApplicationDataset registered(QStringLiteral("ResetTest"), {QStringLiteral("Value")});
  registered.Dataset->GetFields().Get(0)->Kind = fkInteger;
  TRows rows{{2, 3}};
  rows.Hook(*registered.Dataset);
  const int before = ReportApplicationProvider().GetAggregates().Count();
  {
    TCvCustomReport report;
    report.GetProviders().Add(&ReportApplicationProvider());
    TCvReportDataset *dataset = AddApplicationDataset(report, QStringLiteral("ResetTest"));
    report.BindDatasets();
    // With ResetOnFirst false, this aggregate keeps its total across the two runs: (2 + 3) * 2 =
    // 10. The other keeps its default, restarts on each MoveFirst, and ends at 5.
    auto *keep = ReportApplicationProvider().GetAggregates().Add(dataset->GetFields().Get(0));
    keep->Function = TCvReportAggregate::afSum;
    keep->ResetOnFirst = false;
    auto *reset = ReportApplicationProvider().GetAggregates().Add(dataset->GetFields().Get(0));
    reset->Function = TCvReportAggregate::afSum;
    for (int run = 0; run < 2; ++run)
    {
      // This rewind is needed because TRows keeps Current where it is on the first move.
      rows.Current = 0;
      for (bool more = ReportApplicationProvider().MoveFirst(*dataset); more;
           more = ReportApplicationProvider().MoveNext(*dataset))
      {
      }
    }
    EXPECT_EQ(VarToInteger(keep->GetValue()), 10);
    EXPECT_EQ(VarToInteger(reset->GetValue()), 5);
  }
  // The provider outlives the report; the aggregates over its fields do not.
  EXPECT_EQ(ReportApplicationProvider().GetAggregates().Count(), before);
}

TEST(ReportDatasets, RegisteringAgainAddsTheMissingFields)
{
  // Registering again with a different letter case returns the same dataset. Fields missing from
  // it are appended in order, so J and K land at indices 9 and 10, and a later shorter list
  // removes none of them.
  const QStringList nine = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
  TApplicationDataset first(QStringLiteral("ProgramListTest"), nine);
  TApplicationDataset second(QStringLiteral("programlisttest"), nine + QStringList{"J", "K"});
  EXPECT_EQ(first.Dataset, second.Dataset);
  ASSERT_EQ(second.Dataset->GetFields().Count(), 11);
  EXPECT_EQ(second.Dataset->GetFields().Get(9)->Name, "J");
  EXPECT_EQ(second.Dataset->GetFields().Get(10)->Name, "K");

  // A third print with the short list finds all eleven still there.
  TApplicationDataset third(QStringLiteral("ProgramListTest"), nine);
  EXPECT_EQ(third.Dataset->GetFields().Count(), 11);

  // The field the second print added prints its value.
  TCvCustomReport report;
  report.GetProviders().Add(&ReportApplicationProvider());
  TCvReportDataset *dataset = AddApplicationDataset(report, QStringLiteral("ProgramListTest"));
  EXPECT_EQ(dataset->GetFields().Count(), 11);
  report.BindDatasets();
  // first, second and third all point to the same dataset, so this handler serves the report. The
  // sender is the registered field and the second argument is the report's field; binding "k" to
  // the field "K" gives "K=K".
  second.Dataset->OnGetValue = [](TCvReportApplicationField &sender, TCvReportField &field, QVariant &value)
  { value = sender.Name + u'=' + field.GetName(); };
  TCvReportTextData text;
  text.GetFieldLink().DatasetName = QStringLiteral("ProgramListTest");
  text.GetFieldLink().FieldName = QStringLiteral("k");
  text.BindData(report.GetDatasets());
  text.EvaluateData();
  EXPECT_EQ(text.GetText(), "K=K");
}

TEST(ReportDatasets, ApplicationDatasetWithoutRecordsOrValues)
{
  TApplicationDataset registered(QStringLiteral("NoRecordsTest"), {QStringLiteral("Name")});
  TCvCustomReport report;
  report.GetProviders().Add(&ReportApplicationProvider());
  TCvReportDataset *dataset = AddApplicationDataset(report, QStringLiteral("NoRecordsTest"));
  report.BindDatasets();
  TCvReportTextData text;
  text.GetFieldLink().DatasetName = QStringLiteral("NoRecordsTest");
  text.GetFieldLink().FieldName = QStringLiteral("Name");
  text.BindData(report.GetDatasets());

  // No handler: no records, empty text.
  EXPECT_FALSE(ReportApplicationProvider().MoveFirst(*dataset));
  text.EvaluateData();
  EXPECT_EQ(text.GetText(), "");

  // A move handler that never sets hasRecord, a value handler that assigns
  // nothing.
  int moves = 0;
  // MoveFirst calls the handler exactly once, and a hasRecord the handler leaves alone counts as
  // no record.
  registered.Dataset->OnMove = [&](TCvReportApplicationDataset &, bool, bool &) { ++moves; };
  registered.Dataset->OnGetValue = [](TCvReportApplicationField &, TCvReportField &, QVariant &) {};
  EXPECT_FALSE(ReportApplicationProvider().MoveFirst(*dataset));
  EXPECT_EQ(moves, 1);
  // The value handler assigns nothing, so the item gets no value and its text stays empty.
  text.EvaluateData();
  EXPECT_EQ(text.GetText(), "");

  // A dataset that is not registered gets no fields; a field it lacks stays
  // unbound.
  auto unknown = std::make_unique<TCvReportDataset>();
  unknown->SetName(QStringLiteral("NotRegisteredTest"));
  // A dataset that was never registered makes PrepareDataset return false, and the dataset gets no
  // fields.
  EXPECT_FALSE(ReportApplicationProvider().PrepareDataset(*unknown));
  EXPECT_EQ(unknown->GetFields().Count(), 0);
  text.GetFieldLink().FieldName = QStringLiteral("Missing");
  // Binding again with a field the dataset lacks resets the link to null instead of keeping the
  // field it had before.
  text.BindData(report.GetDatasets());
  EXPECT_EQ(text.GetFieldLink().Field, nullptr);
}

TEST(ReportDatasets, DatasetWithAnUnknownProviderIsBoundToNone)
{
  TCvCustomReport report;
  auto dataset = std::make_unique<TCvReportDataset>();
  dataset->SetName(QStringLiteral("Orphan"));
  dataset->ProviderName = QStringLiteral("Nobody");
  TCvReportDataset *orphan = report.GetDatasets().Add(std::move(dataset));
  // Binding does not throw on an unknown provider name; it leaves Provider null.
  report.BindDatasets();
  EXPECT_EQ(orphan->Provider, nullptr);
  // The built-in dataset is found by the lowercase name and is bound to the report's own system
  // provider.
  EXPECT_EQ(report.GetDatasets().FindByName(QStringLiteral("system"))->Provider, &report.GetSystemProvider());
}

} // namespace

} // namespace report_datasets_test
