// The query provider: the parameters its texts yield, and queries run on a
// copy of the template database: params from linked fields, a detail query
// that follows its master, and texts that would change data, which are
// refused with the database left as it was.

#include <gtest/gtest.h>

#include "report_test_support.h"
#include "reportengine/report_data_items.h"
#include "reportengine/report_error.h"
#include "reportengine/report_sql_text.h"
#include "reportengine/report_stream.h"
#include "reportengine/report_uib_provider.h"
#include "reportengine/report_value_format.h"
#include "framework/transaction_scope.h"
#include "support/test_database.h"

namespace report_query_provider_test
{

// Each case pairs a query text with the names ReportSQLParamNames should return, in the order they
// appear. A name inside single quotes yields nothing, even after a doubled quote as in 'it''s
// :no', and so does one inside a double-quoted identifier. A colon after an operator such as =-
// still starts a name, and names that differ only in case are listed twice. A bare ? counts as one
// entry with an empty name, and an unclosed quote hides everything after it, so the last text
// yields no names at all.
TEST(ReportQueryText, ParamsComeFromTheTokensOutsideQuotes)
{
  struct TCase
  {
    const char *Text;
    QStringList Params;
  };
  const std::vector<TCase> cases = {
      {"SELECT * FROM T WHERE A = :A AND B = ':B' AND C = :C", {"A", "C"}},
      {"SELECT * FROM T WHERE X=-:x", {"x"}},
      {"SELECT 'it''s :no' || :Y FROM T", {"Y"}},
      {"SELECT \"Col:Q\" FROM T WHERE (ID=?)", {""}},
      {"SELECT * FROM T WHERE A=:Id OR B=:id", {"Id", "id"}},
      {"SELECT * FROM T WHERE A=:A\tORDER BY 1", {"A"}},
      {"SELECT * FROM T WHERE A IN (:First,:Second)", {"First", "Second"}},
      {"SELECT 'open :X", {}},
  };
  for (const TCase &c : cases)
  {
    // The trace puts the failing text into the message, since every case runs through the same
    // expectation.
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ReportSQLParamNames(QString::fromUtf8(c.Text)), c.Params);
  }
  // The positional form swaps each :name outside quotes for a single ?, leaving the quoted ':B'
  // and the minus sign before :C in place.
  EXPECT_EQ(ReportSQLPositionalText(QStringLiteral("WHERE A = :A AND B = ':B' AND C=-:C")),
            QStringLiteral("WHERE A = ? AND B = ':B' AND C=-?"));
}

// SetCommandText rebuilds the parameter list from the new text but carries over each parameter
// whose name survives, matched without regard to case, together with its link.
TEST(ReportQueryText, SettingTheTextKeepsTheLinksOfParamsThatStay)
{
  TCvReportDataset dataset;
  dataset.SetCommandText(QStringLiteral("SELECT * FROM T WHERE A = :A AND C = :C"));
  // The text names A and C, so the list holds them in that order.
  ASSERT_EQ(dataset.GetParams().Count(), 2);
  dataset.GetParams().Get(0)->Link.DatasetName = QStringLiteral("Master");
  dataset.GetParams().Get(0)->Link.FieldName = QStringLiteral("AID");
  dataset.GetParams().Get(1)->Link.FieldName = QStringLiteral("CID");
  // The pointer is kept to check that setting the same text again keeps the very same parameter
  // object rather than an equal one.
  TCvReportParam *first = dataset.GetParams().Get(0);

  dataset.SetCommandText(dataset.GetCommandText());
  EXPECT_EQ(dataset.GetParams().Get(0), first);
  EXPECT_EQ(dataset.GetParams().Get(0)->Link.FieldName, QStringLiteral("AID"));

  // Here A comes back spelled :a, C is gone and B is new: A keeps its stored spelling and both
  // parts of its link, and B starts with an empty link.
  dataset.SetCommandText(QStringLiteral("SELECT * FROM T WHERE A = :a AND B = :B"));
  ASSERT_EQ(dataset.GetParams().Count(), 2);
  EXPECT_EQ(dataset.GetParams().Get(0)->Name, QStringLiteral("A"));
  EXPECT_EQ(dataset.GetParams().Get(0)->Link.DatasetName, QStringLiteral("Master"));
  EXPECT_EQ(dataset.GetParams().Get(0)->Link.FieldName, QStringLiteral("AID"));
  EXPECT_EQ(dataset.GetParams().Get(1)->Name, QStringLiteral("B"));
  EXPECT_TRUE(dataset.GetParams().Get(1)->Link.FieldName.isEmpty());
}

namespace
{

// Each test gets a connection to a copy of the template database holding two fresh tables, two
// procedures that insert rows, and sample rows. It then gets a read-only transaction scope and a
// provider named "SQL" that reads in it. Datasets made through AddDataset name that provider, so
// they run on this database.
class ReportQueryProvider : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    FConnection = VinterTemplateCopyConnection();
    ASSERT_TRUE(FConnection->Open());
    Exec(QStringLiteral("CREATE TABLE RPT_MASTER (ID INTEGER NOT NULL, NAME VARCHAR(20))"));
    // The detail columns give one field kind each for FieldsFollowTheColumnTypes: text, two
    // floating types, a scaled numeric and a date.
    Exec(QStringLiteral(
        "CREATE TABLE RPT_DETAIL (MASTER_ID INTEGER, ITEM VARCHAR(20), SCORE DOUBLE PRECISION, "
        "LOW FLOAT, AMOUNT NUMERIC(9,2), DAY_ DATE)"));
    // RPT_ADD inserts a row when executed; the refusal test runs it through EXECUTE PROCEDURE.
    Exec(QStringLiteral(
        "CREATE PROCEDURE RPT_ADD AS BEGIN INSERT INTO RPT_MASTER (ID, NAME) VALUES (99, 'P'); END"));
    // RPT_SELECT_ADD returns a row through SUSPEND, so it can be read with SELECT, yet it inserts
    // a row while doing so; it backs the case of a SELECT that writes.
    Exec(QStringLiteral("CREATE PROCEDURE RPT_SELECT_ADD RETURNS (N INTEGER) AS BEGIN "
                        "INSERT INTO RPT_MASTER (ID, NAME) VALUES (98, 'S'); N = 1; SUSPEND; END"));
    // This inserts masters 1 to 3, with two detail rows for master 1, none for master 2 and one
    // for master 3. The NULL dates give the empty-text case, and 1234.5 gives the thousands
    // separator.
    for (const char *sql :
         {"INSERT INTO RPT_MASTER VALUES (1, 'Aalten')", "INSERT INTO RPT_MASTER VALUES (2, 'Borne')",
          "INSERT INTO RPT_MASTER VALUES (3, 'Cuijk')",
          "INSERT INTO RPT_DETAIL VALUES (1, 'a1', 97.5, 123.4, 10.25, '2024-03-01')",
          "INSERT INTO RPT_DETAIL VALUES (1, 'a2', 88, 0.1, 1, NULL)",
          "INSERT INTO RPT_DETAIL VALUES (3, 'c1', 1234.5, 2, 3, NULL)"})
      Exec(QString::fromLatin1(sql));
    // A print reads in a read-only scope of its caller's.
    FRead = std::make_unique<TFwTransactionScope>(*FConnection, TFwTransactionScope::ReadOnly);
    // The provider joins the report's provider list and is handed the read scope's transaction, so
    // the fixture's queries read inside FRead.
    Provider = std::make_unique<TCvReportUIBProvider>(&Report.GetProviders(), &FRead->GetTransaction());
    // The name matches the ProviderName AddDataset gives each dataset.
    Provider->SetName(QStringLiteral("SQL"));
  }

  // Gives the TTestActions base the fixture's connection.
  TFwCustomSQLConnection &ActionConnection() override { return *FConnection; }

  // Names the dataset, points it at the "SQL" provider and sets its text, which builds its
  // parameters. When prepare is true, the provider then fills in its fields from the query. The
  // report's dataset list takes ownership and this returns the pointer it stores.
  TCvReportDataset *AddDataset(const QString &name, const QString &sql, bool prepare = true)
  {
    auto dataset = std::make_unique<TCvReportDataset>();
    dataset->SetName(name);
    dataset->ProviderName = QStringLiteral("SQL");
    dataset->SetCommandText(sql);
    if (prepare)
      Provider->PrepareDataset(*dataset);
    return Report.GetDatasets().Add(std::move(dataset));
  }

  // Looks the field up by name and asks the provider for its text in the field's own display
  // format. A missing field is recorded as a failure and yields an empty string instead of a null
  // dereference.
  QString Text(TCvReportDataset &dataset, const QString &field)
  {
    QString text;
    TCvReportField *f = dataset.GetFields().Find(field);
    EXPECT_NE(f, nullptr) << field.toStdString();
    if (f)
      Provider->GetText(*f, f->GetDisplayFormat(), text, false);
    return text;
  }

  // Counts master rows through the TTestActions Value helper rather than through the provider.
  int MasterRows() { return Value(QStringLiteral("SELECT COUNT(*) FROM RPT_MASTER")).toInt(); }

  // Freed in reverse: the report (which still lists the provider) first,
  // then the provider, which ends its queries, then the read they ran in.
  std::unique_ptr<TFwUIBConnection> FConnection;
  std::unique_ptr<TFwTransactionScope> FRead;
  std::unique_ptr<TCvReportUIBProvider> Provider;
  TCvCustomReport Report;
};

} // namespace

// Fields are made from the query's columns: a name, an index by column position, a kind and a
// default display format chosen from the column type.
TEST_F(ReportQueryProvider, FieldsFollowTheColumnTypes)
{
  // The query has seven columns, the last a Boolean expression; its rows come back ordered a1, a2,
  // c1.
  TCvReportDataset *detail = AddDataset(QStringLiteral("Detail"),
                                        QStringLiteral("SELECT ITEM, SCORE, LOW, AMOUNT, DAY_, MASTER_ID, "
                                                       "MASTER_ID > 1 AS BIG FROM RPT_DETAIL ORDER BY ITEM"));
  struct TExpected
  {
    const char *Name;
    int Index;
    int Kind;
    const char *DisplayFormat;
  };
  // DOUBLE PRECISION and FLOAT both map to a float with up to ten optional decimals, while
  // NUMERIC(9,2) maps to a float with exactly its two scale decimals. INTEGER gets a grouped
  // whole-number format and DATE the default short date.
  const std::vector<TExpected> expected = {{"ITEM", 0, fkText, "%s"},
                                           {"SCORE", 1, fkFloat, "#,##0.##########"},
                                           {"LOW", 2, fkFloat, "#,##0.##########"},
                                           {"AMOUNT", 3, fkFloat, "#,##0.00"},
                                           {"DAY_", 4, fkDate, "Default shortdate"},
                                           {"MASTER_ID", 5, fkInteger, "#,##0"}};
  // The Boolean column has no kind and no field.
  ASSERT_EQ(detail->GetFields().Count(), static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i)
  {
    const TCvReportField *field = detail->GetFields().Get(static_cast<int>(i));
    EXPECT_EQ(field->GetName(), QString::fromLatin1(expected[i].Name));
    EXPECT_EQ(field->GetIndex(), expected[i].Index);
    EXPECT_EQ(field->GetKind(), expected[i].Kind) << expected[i].Name;
    EXPECT_EQ(field->GetDisplayFormat(), QString::fromLatin1(expected[i].DisplayFormat));
  }
  // The text field's size of 20 comes from VARCHAR(20).
  EXPECT_EQ(detail->GetFields().Get(0)->GetSize(), 20);

  // Point decimal, comma thousands.
  SetReportFormatSettings(TFormatSettings());
  // MoveFirst lands on a1, the first of the three rows in ITEM order.
  ASSERT_TRUE(Provider->MoveFirst(*detail));
  EXPECT_EQ(Text(*detail, QStringLiteral("ITEM")), QStringLiteral("a1"));
  // With optional decimals, 97.5 shows one decimal rather than ten; AMOUNT 10.25 shows the two its
  // scale fixes.
  EXPECT_EQ(Text(*detail, QStringLiteral("SCORE")), QStringLiteral("97.5"));
  EXPECT_EQ(Text(*detail, QStringLiteral("LOW")), QStringLiteral("123.4"));
  EXPECT_EQ(Text(*detail, QStringLiteral("AMOUNT")), QStringLiteral("10.25"));
  ASSERT_TRUE(Provider->MoveNext(*detail));
  EXPECT_EQ(Text(*detail, QStringLiteral("LOW")), QStringLiteral("0.1"));
  // A NULL date gives an empty text rather than a formatted date.
  EXPECT_EQ(Text(*detail, QStringLiteral("DAY_")), QString());
  ASSERT_TRUE(Provider->MoveNext(*detail));
  // In the float format, 1234.5 gains the comma thousands separator set above.
  EXPECT_EQ(Text(*detail, QStringLiteral("SCORE")), QStringLiteral("1,234.5"));
  // After c1 there is no fourth row, so MoveNext returns false and the dataset reports Eof.
  EXPECT_FALSE(Provider->MoveNext(*detail));
  EXPECT_TRUE(Provider->Eof(*detail));
}

// A parameter without a field link is only caught when the dataset is first opened, not when the
// text is set, the dataset prepared or the report's datasets bound.
TEST_F(ReportQueryProvider, UnboundParamIsReportedAtTheFirstFirst)
{
  TCvReportDataset *detail = AddDataset(
      QStringLiteral("Detail"), QStringLiteral("SELECT ITEM FROM RPT_DETAIL WHERE MASTER_ID = :MasterID"));
  Report.BindDatasets();
  try
  {
    Provider->First(*detail);
    // Reached only if First returned instead of throwing.
    FAIL() << "no error";
  }
  catch (const ECvReportError &e)
  {
    // The message names the parameter as spelled in the text.
    EXPECT_EQ(e.Message(), QStringLiteral("No field link found for MasterID"));
  }
}

// First on a query that is already open does not rewind: after Next it stays on Borne, and only
// Close followed by First starts again from Aalten.
TEST_F(ReportQueryProvider, FirstKeepsTheRowUntilTheQueryIsClosed)
{
  TCvReportDataset *master =
      AddDataset(QStringLiteral("Master"), QStringLiteral("SELECT ID, NAME FROM RPT_MASTER ORDER BY ID"));
  ASSERT_TRUE(Provider->First(*master));
  EXPECT_EQ(Text(*master, QStringLiteral("NAME")), QStringLiteral("Aalten"));
  ASSERT_TRUE(Provider->Next(*master));
  ASSERT_TRUE(Provider->First(*master));
  EXPECT_EQ(Text(*master, QStringLiteral("NAME")), QStringLiteral("Borne"));
  Provider->Close(*master);
  ASSERT_TRUE(Provider->First(*master));
  EXPECT_EQ(Text(*master, QStringLiteral("NAME")), QStringLiteral("Aalten"));
  // After closing and reopening, the provider holds one query for the dataset, not two.
  EXPECT_EQ(Provider->QueryCount(), 1);
}

// The detail's :ID is linked to the master's ID field, and a detail band printed after each master
// row shows only that master's items.
TEST_F(ReportQueryProvider, DetailFollowsItsMasterInAPreparedReport)
{
  AddDataset(QStringLiteral("Master"), QStringLiteral("SELECT ID, NAME FROM RPT_MASTER ORDER BY ID"));
  TCvReportDataset *detail =
      AddDataset(QStringLiteral("Detail"),
                 QStringLiteral("SELECT ITEM, SCORE FROM RPT_DETAIL WHERE MASTER_ID = :ID ORDER BY ITEM"));
  // The link is written in lower case while the dataset is Master and the field ID; the report
  // still resolves it, as the printed order below shows.
  detail->GetParams().Get(0)->Link.DatasetName = QStringLiteral("master");
  detail->GetParams().Get(0)->Link.FieldName = QStringLiteral("id");

  TCvReportPage *page = Report.GetPages().Add(std::make_unique<TCvReportPage>());
  page->SetPageWidth(210);
  page->SetPageHeight(297);
  auto *masterBand = page->GetItems().Append(std::make_unique<TCvReportBand>());
  masterBand->SetBandType(TCvReportBand::btDetail);
  masterBand->DatasetName = QStringLiteral("Master");
  // Borne has no detail rows; with this set, its master row still prints, as the expected texts
  // show.
  masterBand->SetPrintChildrenIfEmpty(true);
  auto *name = masterBand->GetItems().Append(std::make_unique<TCvReportTextData>());
  name->GetFieldLink().DatasetName = QStringLiteral("Master");
  name->GetFieldLink().FieldName = QStringLiteral("NAME");
  auto detailBand = std::make_unique<TCvReportBand>();
  detailBand->SetBandType(TCvReportBand::btDetail);
  detailBand->DatasetName = QStringLiteral("Detail");
  // cpAfterEach places the detail band after every master row rather than once after all of them.
  detailBand->SetChildPosition(TCvReportBand::cpAfterEach);
  auto *item = detailBand->GetItems().Append(std::make_unique<TCvReportTextData>());
  item->GetFieldLink().DatasetName = QStringLiteral("Detail");
  item->GetFieldLink().FieldName = QStringLiteral("ITEM");
  masterBand->AddChildBand(std::move(detailBand));

  // Prepare reads both datasets through the provider and lays out the prepared pages.
  Report.Prepare(false);
  QStringList texts;
  // Walks every prepared page and takes the text of the first item in each band, which is the one
  // text each band here holds.
  for (int p = 0; p < Report.GetPreparedPages().Count(); ++p)
  {
    TCvReportItemList &items = Report.GetPreparedPages().Items(p)->GetItems();
    for (int i = 0; i < items.Count(); ++i)
      if (auto *band = dynamic_cast<TCvReportBand *>(items.Items(i)))
        texts << static_cast<TCvReportText *>(band->GetItems().Items(0))->GetText();
  }
  // Each master name is followed by its own items: a1 and a2 after Aalten, nothing after Borne, c1
  // after Cuijk.
  EXPECT_EQ(texts, (QStringList{"Aalten", "a1", "a2", "Borne", "Cuijk", "c1"}));
}

// Every text that would write must throw and leave the database as it was, whether it writes
// through a plain statement, a procedure, a schema change or a selectable procedure that inserts.
TEST_F(ReportQueryProvider, TextsThatWouldChangeDataAreRefused)
{
  // The count before any text is tried, compared after the rollback.
  const int before = MasterRows();
  const QStringList texts = {
      QStringLiteral("UPDATE RPT_MASTER SET NAME = 'X'"),
      QStringLiteral("DELETE FROM RPT_MASTER"),
      QStringLiteral("INSERT INTO RPT_MASTER (ID, NAME) VALUES (7, 'Q')"),
      QStringLiteral("EXECUTE PROCEDURE RPT_ADD"),
      QStringLiteral("CREATE TABLE RPT_NEW (A INTEGER)"),
      QStringLiteral("DROP TABLE RPT_DETAIL"),
      // A SELECT that writes runs in a read-only transaction, which refuses.
      QStringLiteral("SELECT N FROM RPT_SELECT_ADD"),
  };
  for (const QString &text : texts)
  {
    SCOPED_TRACE(text.toStdString());
    // The dataset stays local and is not added to the report, so each case starts with no links or
    // fields.
    TCvReportDataset dataset;
    dataset.SetName(QStringLiteral("Change"));
    dataset.SetCommandText(text);
    // The refusal may come from PrepareDataset or from First; either counts, as long as one of
    // them throws.
    EXPECT_THROW(
        {
          Provider->PrepareDataset(dataset);
          Provider->First(dataset);
        },
        Exception);
    // A second First on the same dataset throws too, so a refused text does not run on a retry.
    EXPECT_THROW(Provider->First(dataset), Exception);
  }
  // The read rolled back: whatever a text had written would be gone now,
  // so finding the rows unchanged proves nothing was run.
  Provider->SetConnected(false);
  FRead->Rollback();
  EXPECT_EQ(MasterRows(), before);
  // No row was renamed by the UPDATE.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM RPT_MASTER WHERE NAME = 'X'")).toInt(), 0);
  // Of RPT_NEW and RPT_DETAIL, only one is in the system table of relations: RPT_DETAIL outlived
  // the DROP and RPT_NEW was never created.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                                 "('RPT_NEW', 'RPT_DETAIL')"))
                .toInt(),
            1);
}

// A text loaded from a stream is not run until a caller sets it again; until then, both
// PrepareDataset and First refuse with ECvReportError.
TEST_F(ReportQueryProvider, TextReadFromAStreamRunsOnlyOnceSet)
{
  TCvReportDatasets source;
  TCvReportDataset *stored = source.CreateDataset();
  stored->SetName(QStringLiteral("Master"));
  stored->SetCommandText(QStringLiteral("SELECT NAME FROM RPT_MASTER ORDER BY ID"));
  TCvReportWriter writer;
  // Only the datasets are written, at the current stream version.
  source.SaveToStream(writer, ReportStreamVersion);
  TCvReportReader reader(writer.Data());
  Report.GetDatasets().LoadFromStream(reader, ReportStreamVersion);
  TCvReportDataset *master = Report.GetDatasets().FindByName(QStringLiteral("Master"));
  ASSERT_NE(master, nullptr);
  EXPECT_THROW(Provider->PrepareDataset(*master), ECvReportError);
  EXPECT_THROW(Provider->First(*master), ECvReportError);
  // Setting the text to itself clears its from-stream state; after that, the same query prepares
  // and opens.
  master->SetCommandText(master->GetCommandText());
  ASSERT_TRUE(Provider->PrepareDataset(*master));
  ASSERT_TRUE(Provider->First(*master));
  EXPECT_EQ(Text(*master, QStringLiteral("NAME")), QStringLiteral("Aalten"));
}

// A provider nobody gave a connection (one made by the register for a
// stored report) runs nothing rather than reaching for a database itself.
TEST_F(ReportQueryProvider, AProviderWithoutAConnectionRunsNothing)
{
  // The provider is built with only a provider list and no transaction.
  TCvReportProviders providers;
  TCvReportUIBProvider unconnected(&providers);
  TCvReportDataset dataset;
  dataset.SetName(QStringLiteral("Master"));
  dataset.SetCommandText(QStringLiteral("SELECT NAME FROM RPT_MASTER ORDER BY ID"));
  EXPECT_THROW(unconnected.PrepareDataset(dataset), ECvReportError);
  EXPECT_THROW(unconnected.First(dataset), ECvReportError);
  // No query was ever created.
  EXPECT_EQ(unconnected.QueryCount(), 0);
}

TEST_F(ReportQueryProvider, StoredReportGetsItsQueryProviderBackOnLoad)
{
  // The query provider class is listed in the providers register and is found here by an
  // all-lower-case name.
  EXPECT_GE(ReportProvidersRegister().IndexOf(QStringLiteral("tcvreportuibprovider")), 0);

  TCvReportProviders stored;
  // Passing the list to the constructor adds the provider to it, as the count after loading shows.
  TCvReportUIBProvider source(&stored);
  source.SetName(QStringLiteral("Queries"));
  source.Description = QStringLiteral("Verenigingen");
  TCvReportWriter writer;
  stored.SaveToStream(writer, ReportStreamVersion);

  TCvReportProviders read;
  TCvReportReader reader(writer.Data());
  // The reading list creates the provider from the register by the class stored with it.
  read.LoadFromStream(reader, ReportStreamVersion);
  ASSERT_EQ(read.Count(), 1);
  auto *copy = dynamic_cast<TCvReportUIBProvider *>(read.Get(0));
  ASSERT_NE(copy, nullptr);
  // The list made this copy, so it belongs to the list.
  EXPECT_TRUE(copy->GetOwnedByList());
  EXPECT_EQ(copy->GetName(), QStringLiteral("Queries"));
  EXPECT_EQ(copy->Description, QStringLiteral("Verenigingen"));

  // The loaded provider serves a dataset like one made in code.
  copy->SetSQLTransaction(&FRead->GetTransaction());
  TCvReportDataset dataset;
  dataset.SetName(QStringLiteral("Master"));
  dataset.SetCommandText(QStringLiteral("SELECT NAME FROM RPT_MASTER ORDER BY ID"));
  ASSERT_TRUE(copy->PrepareDataset(dataset));
  ASSERT_TRUE(copy->First(dataset));
  QString text;
  TCvReportField *name = dataset.GetFields().Find(QStringLiteral("NAME"));
  ASSERT_NE(name, nullptr);
  copy->GetText(*name, name->GetDisplayFormat(), text, false);
  EXPECT_EQ(text, QStringLiteral("Aalten"));
  copy->SetConnected(false);
}

// The report reads inside its caller's unit of work: it sees the row the
// caller stored and has not committed, and the caller's transaction goes on
// after the report, to be committed by the caller.
TEST_F(ReportQueryProvider, ReadsInTheCallersTransaction)
{
  // The caller's own scope, not read-only, inserts row 4 and leaves it uncommitted.
  TFwTransactionScope action(*FConnection);
  action->ExecSQL(QStringLiteral("INSERT INTO RPT_MASTER VALUES (4, 'Delden')"));
  {
    TCvReportProviders providers;
    // The provider is given the caller's transaction, so its query can see the uncommitted row.
    TCvReportUIBProvider provider(&providers, &action.GetTransaction());
    TCvReportDataset dataset;
    dataset.SetName(QStringLiteral("Master"));
    dataset.SetCommandText(QStringLiteral("SELECT NAME FROM RPT_MASTER WHERE ID = 4"));
    ASSERT_TRUE(provider.PrepareDataset(dataset));
    ASSERT_TRUE(provider.First(dataset));
    QString text;
    TCvReportField *name = dataset.GetFields().Find(QStringLiteral("NAME"));
    ASSERT_NE(name, nullptr);
    provider.GetText(*name, name->GetDisplayFormat(), text, false);
    EXPECT_EQ(text, QStringLiteral("Delden"));
  }
  // Leaving the block destroyed the provider and its query, and the caller's transaction must
  // still be open.
  ASSERT_TRUE(action->InTransaction());
  // Three rows here means row 4 is still uncommitted; had the report committed it, the count would
  // be four.
  EXPECT_EQ(MasterRows(), 3) << "the report committed the caller's row";
  action->ExecSQL(QStringLiteral("UPDATE RPT_MASTER SET NAME = 'Diepenheim' WHERE ID = 4"));
  // Only the caller's commit makes both the insert and the later rename visible.
  action.Commit();
  EXPECT_EQ(Value(QStringLiteral("SELECT NAME FROM RPT_MASTER WHERE ID = 4")).toString(),
            QStringLiteral("Diepenheim"));
}

// A transaction the provider cannot read in is refused before anything
// runs, with a sentence saying why.
TEST_F(ReportQueryProvider, ATransactionItCannotReadInIsRefused)
{
  // A transaction that is created but never started.
  const std::unique_ptr<TFwCustomSQLTransaction> idle = FConnection->CreateTransaction();
  // A null transaction and an idle one each give their own message.
  const struct
  {
    TFwCustomSQLTransaction *Transaction;
    const char *Message;
  } cases[] = {
      {nullptr, "The query provider has no database transaction"},
      {idle.get(), "The query provider's transaction is not started"},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Message);
    TCvReportProviders providers;
    TCvReportUIBProvider provider(&providers, c.Transaction);
    TCvReportDataset dataset;
    dataset.SetName(QStringLiteral("Master"));
    dataset.SetCommandText(QStringLiteral("SELECT NAME FROM RPT_MASTER ORDER BY ID"));
    try
    {
      // First is where a transaction that cannot be read in is refused.
      provider.First(dataset);
      ADD_FAILURE() << "no error";
    }
    catch (const ECvReportError &e)
    {
      EXPECT_EQ(e.Message(), QString::fromLatin1(c.Message));
    }
    // The refusal comes before any query is made.
    EXPECT_EQ(provider.QueryCount(), 0);
    // The provider does not start the idle transaction on its own.
    EXPECT_FALSE(idle->InTransaction());
  }
}

} // namespace report_query_provider_test
