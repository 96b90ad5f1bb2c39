/*
 * Tests the base list window TfrmBaseSearch through a small subclass over the Countries table. The
 * tests cover browse and select modes, picking a lone row, new, edit and delete, refresh, load
 * errors and the shared texts. The subclass supplies the query and its parameter, key handling,
 * and an edit that records what it saw and stores new rows. WhenShown answers the modal window
 * from a timer, and TQuestions replaces the message-box handler. Before each test the fixture
 * points the program at a fresh database copy and rewrites the table to four rows.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/start_language.h"
#include "app/ui/base_search_form.h"
#include "app/ui/db_grid.h"
#include "framework/custom_object.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/typed_fields.h"
#include "support/event_handlers.h"
#include "support/program_ini.h"
#include "support/qt_printers.h"
#include "support/template_database.h"
#include "support/test_env.h"

namespace base_search_form_test
{

namespace
{

// A country row of the installed Countries table.
class TTestCountry : public TFwCustomObject
{
  FW_CLASS(TTestCountry)

public:
  TTestCountry() { SetName(QStringLiteral("Countries")); }
  QString GetCountryID() const { return FieldByName(u"CountryID").GetAsString(); }
  void SetCountryID(const QString &id) { FieldByName(u"CountryID").SetAsString(id); }
  QString GetCountryName() const { return FieldByName(u"CountryName").GetAsString(); }
  void SetCountryName(const QString &name) { FieldByName(u"CountryName").SetAsString(name); }

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwStringField>(QStringLiteral("CountryID"), true, 2);
    f.Add<TFwStringField>(QStringLiteral("CountryName"), false, 50);
    f.Add<TFwIntegerField>(QStringLiteral("CountryNumber"), false);
  }
};

// A list window over the countries whose number is at least MinNumber.
class TfrmTestCountries : public TfrmBaseSearch
{
public:
  // The object name also ends the grid's registry key, which is checked at the end of the file.
  TfrmTestCountries() : TfrmBaseSearch(QStringLiteral("frmTestCountries"))
  {
    setWindowTitle(QStringLiteral("Landen"));
  }

  const TFwObjectClass *GetObjectClass() override { return FwClassOf<TTestCountry>(); }
  // MinNumber narrows the list. With the fixture's numbers 56, 276, 250 and 442, a value of 400
  // leaves only LU and 1000 leaves nothing.
  QString GetSelectSQL() override
  {
    return QStringLiteral("SELECT CountryID, CountryName, CountryNumber FROM Countries "
                          "WHERE CountryNumber >= :MinNumber ORDER BY CountryID");
  }
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override
  {
    transaction.SetParamAsInteger(query, QStringLiteral("MinNumber"), MinNumber);
  }
  // Only the key is copied from the current row; the tests show the rest of the object then comes
  // from the database.
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override
  {
    object.FieldByName(u"CountryID").SetAsString(dataSet.FieldByName(QStringLiteral("CountryID")).AsString());
  }
  // Moves the dataset cursor to the row whose CountryID equals the object's.
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override
  {
    dataSet.Locate(QStringLiteral("CountryID"), {object.FieldByName(u"CountryID").GetAsString()});
  }
  // A new object starts as NL with no name, which is why Edited records it as "new NL ".
  void InitNewObject(TFwCustomObject &object) override
  {
    static_cast<TTestCountry &>(object).SetCountryID(QStringLiteral("NL"));
  }
  // Records an optional "new " prefix, then the ID, a space and the name. Existing objects are
  // left unchanged and give false. A new one gets a name and number and is stored in its own
  // committed transaction, giving true.
  bool EditObject(TFwCustomObject &object) override
  {
    auto &country = static_cast<TTestCountry &>(object);
    Edited << (country.IsNew() ? QStringLiteral("new ") : QString()) + country.GetCountryID() +
                  QLatin1Char(' ') + country.GetCountryName();
    if (!country.IsNew())
      return false;
    country.SetCountryName(QStringLiteral("Nederland"));
    country.FieldByName(u"CountryNumber").SetAsInteger(528);
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    transaction->Store(country);
    transaction->Commit();
    return true;
  }
  bool HasFilterPanel() override { return FilterPanel; }
  // Records the window's visibility on every load, so a test can tell whether the list loaded
  // before or after the window showed and how many loads happened.
  void RefreshList() override
  {
    LoadedWhileVisible << isVisible();
    TfrmBaseSearch::RefreshList();
  }

  // At 0 all four fixture rows pass the filter.
  int MinNumber = 0;
  bool FilterPanel = false;
  QStringList Edited;
  QList<bool> LoadedWhileVisible;
};

// Runs `answer` on the list window once it is shown modally; setting the
// returned flag to false gives the waiting up.
std::shared_ptr<bool> WhenShown(std::function<void(TfrmTestCountries &)> answer, int attempts = 0,
                                std::shared_ptr<bool> waiting = std::make_shared<bool>(true))
{
  // Each try is a zero-delay single shot, so it runs once the event loop, including the modal
  // window's own loop, is free. Without a modal list window it schedules itself again, up to 1000
  // more times, sharing the same flag.
  QTimer::singleShot(0, VinterTestScope(),
                     [answer, attempts, waiting]
                     {
                       // Checking the flag first lets a test whose window never shows stop the
                       // retries.
                       if (!*waiting)
                         return;
                       // dynamic_cast is used because the subclass declares no Q_OBJECT for
                       // qobject_cast to go by.
                       auto *form = dynamic_cast<TfrmTestCountries *>(QApplication::activeModalWidget());
                       if (!form)
                       {
                         if (attempts < 1000)
                           WhenShown(answer, attempts + 1, waiting);
                         return;
                       }
                       answer(*form);
                     });
  return waiting;
}

void PressKey(QWidget *widget, int key)
{
  // Only a press is sent, directly and at once; no release follows.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

QString CurrentCountry(TfrmTestCountries &form)
{
  return form.cdsData().FieldByName(QStringLiteral("CountryID")).AsString();
}

QStringList Countries(TfrmTestCountries &form)
{
  QStringList ids;
  TCvClientDataset &dataSet = form.cdsData();
  // Column 0 is CountryID because the select lists it first, so this returns the IDs in display
  // order.
  for (int i = 0; i < dataSet.RecordCount(); ++i)
    ids << dataSet.Value(i, 0).toString();
  return ids;
}

// Answers every question with `answer`, recording them.
class TQuestions
{
public:
  // The handler is installed in the initializer, which keeps the previous one for the destructor.
  // Every request is recorded and answered with the same value.
  explicit TQuestions(int answer)
      : FPrevious(SetMessageBoxHandler(
            [this, answer](const TMessageBoxRequest &request)
            {
              Asked.push_back(request);
              return answer;
            }))
  {
  }
  ~TQuestions() { SetMessageBoxHandler(FPrevious); }

  std::vector<TMessageBoxRequest> Asked;

private:
  TMessageBoxHandler FPrevious;
};

} // namespace

class BaseSearchTest : public ::testing::Test
{
protected:
  // Writes an ini that points at a fresh database copy and frees any earlier database object, so
  // Connect uses the new file. It then leaves exactly four rows, BE, DE, FR and LU, in that ID
  // order.
  void SetUp() override
  {
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    FreeVnDatabase();
    ASSERT_TRUE(VnDatabase().Connect(false));
    Run(QStringLiteral("DELETE FROM Countries"));
    for (const char *row :
         {"'BE', 'Belgie', 56", "'DE', 'Duitsland', 276", "'FR', 'Frankrijk', 250", "'LU', 'Luxemburg', 442"})
      Run(QStringLiteral("INSERT INTO Countries (CountryID, CountryName, CountryNumber) VALUES (%1)")
              .arg(QLatin1String(row)));
  }
  // Removing the ini and the database object lets the next test start from nothing.
  void TearDown() override
  {
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  // Each statement runs in its own committed transaction, so the form's next load sees it.
  static void Run(const QString &sql)
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    transaction->ExecSQL(sql);
    transaction->Commit();
  }
  static int CountryCount()
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    auto query = transaction->CreateQuery(QStringLiteral("SELECT COUNT(*) AS N FROM Countries"));
    query->Open();
    const int count = query->AsInteger(QStringLiteral("N"));
    // The query is released before the commit, so nothing still uses the transaction when it ends.
    query.reset();
    transaction->Commit();
    return count;
  }
};

TEST_F(BaseSearchTest, BrowseLoadsBeforeShowingAndEnterOrDoubleClickEditsTheRow)
{
  TfrmTestCountries form;
  QStringList shownRows;
  WhenShown(
      [&](TfrmTestCountries &shown)
      {
        shownRows = Countries(shown);
        // Records are numbered from 1, so record 2 is DE and record 3 is FR.
        shown.cdsData().SetRecNo(2);
        PressKey(shown.grdData(), Qt::Key_Return);
        shown.cdsData().SetRecNo(3);
        // The grid's double-click signal is emitted directly instead of synthesising mouse events.
        emit shown.grdData()->DblClick();
        // Rejecting makes ExecuteBrowse return false.
        shown.reject();
      });
  EXPECT_FALSE(form.ExecuteBrowse(nullptr));
  EXPECT_EQ(shownRows, (QStringList{QStringLiteral("BE"), QStringLiteral("DE"), QStringLiteral("FR"),
                                    QStringLiteral("LU")}));
  // The edited object is loaded from the database first.
  EXPECT_EQ(form.Edited, (QStringList{QStringLiteral("DE Duitsland"), QStringLiteral("FR Frankrijk")}));
  // A single false entry means the list loaded once before the window showed, and editing existing
  // rows did not load it again.
  EXPECT_EQ(form.LoadedWhileVisible, (QList<bool>{false}));
  EXPECT_TRUE(form.BrowseMode());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Landen"));
}

TEST_F(BaseSearchTest, SelectionChoosesTheRowAndLoadsItIntoTheObject)
{
  TfrmTestCountries form;
  QString caption;
  WhenShown(
      [&](TfrmTestCountries &shown)
      {
        caption = shown.windowTitle();
        shown.cdsData().SetRecNo(3);
        // The keypad Enter chooses the row just as Return does.
        PressKey(shown.grdData(), Qt::Key_Enter);
      });
  TTestCountry country;
  EXPECT_TRUE(form.ExecuteSelect(&country, true));
  // Two spaces, then the search suffix in parentheses.
  EXPECT_EQ(caption, QStringLiteral("Landen  (zoeken)"));
  EXPECT_TRUE(country.IsExisting());
  EXPECT_EQ(country.GetCountryID(), QStringLiteral("FR"));
  EXPECT_EQ(country.GetCountryName(), QStringLiteral("Frankrijk"));
  // In select mode the key chooses the row instead of editing it.
  EXPECT_TRUE(form.Edited.isEmpty());
}

TEST_F(BaseSearchTest, PickSingleRowChoosesTheOnlyRowWithoutShowing)
{
  TfrmTestCountries form;
  // Only LU (442) is at least 400, so a single row remains.
  form.MinNumber = 400;
  bool shown = false;
  // The flag is kept because this window never shows, and the answer would otherwise wait on.
  const auto waiting = WhenShown(
      [&](TfrmTestCountries &window)
      {
        shown = true;
        window.reject();
      });
  TTestCountry country;
  EXPECT_TRUE(form.ExecuteSelect(&country, true));
  EXPECT_FALSE(shown);
  EXPECT_EQ(country.GetCountryName(), QStringLiteral("Luxemburg"));
  // The answer must not wait on into the next test's window.
  *waiting = false;
}

TEST_F(BaseSearchTest, WithoutPickSingleRowTheOnlyRowIsShownAndCancelChoosesNothing)
{
  TfrmTestCountries form;
  form.MinNumber = 400;
  bool shown = false;
  WhenShown(
      [&](TfrmTestCountries &window)
      {
        shown = true;
        window.reject();
      });
  TTestCountry country;
  // Without pickSingle the lone row is still shown; cancelling returns false and leaves the object
  // new and empty.
  EXPECT_FALSE(form.ExecuteSelect(&country, false));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(country.IsNew());
  EXPECT_TRUE(country.GetCountryID().isEmpty());
}

TEST_F(BaseSearchTest, ANewObjectInSelectionModeBecomesTheChoice)
{
  TfrmTestCountries form;
  // New in select mode runs InitNewObject and then EditObject, which stores the row, and the
  // stored object becomes the choice.
  WhenShown([](TfrmTestCountries &shown) { shown.actNew()->trigger(); });
  TTestCountry country;
  EXPECT_TRUE(form.ExecuteSelect(&country, false));
  EXPECT_EQ(form.Edited, (QStringList{QStringLiteral("new NL ")}));
  EXPECT_EQ(country.GetCountryID(), QStringLiteral("NL"));
  EXPECT_EQ(country.GetCountryName(), QStringLiteral("Nederland"));
  EXPECT_EQ(CountryCount(), 5);
}

TEST_F(BaseSearchTest, DeleteLeavesTheCursorOnTheFollowingRowOrOnTheNewLastRow)
{
  TfrmTestCountries form;
  form.RefreshList();
  {
    TQuestions questions(mrYes);
    form.cdsData().SetRecNo(2); // DE
    form.actDelete()->trigger();
    ASSERT_EQ(questions.Asked.size(), 1u);
    EXPECT_EQ(questions.Asked[0].Caption, QStringLiteral("Vraag"));
    EXPECT_EQ(questions.Asked[0].Text, QStringLiteral("Weet u zeker dat deze regel verwijderd mag worden?"));
    // The question defaults to No, so a stray confirmation does not delete.
    EXPECT_TRUE(questions.Asked[0].DefaultNo);
    EXPECT_EQ(Countries(form),
              (QStringList{QStringLiteral("BE"), QStringLiteral("FR"), QStringLiteral("LU")}));
    EXPECT_EQ(CurrentCountry(form), QStringLiteral("FR"));

    // Deleting the last row moves the cursor back to the new last row, FR.
    form.cdsData().Last(); // LU
    PressKey(form.grdData(), Qt::Key_Delete);
    EXPECT_EQ(Countries(form), (QStringList{QStringLiteral("BE"), QStringLiteral("FR")}));
    EXPECT_EQ(CurrentCountry(form), QStringLiteral("FR"));
  }
  {
    // Answering No asks once and deletes nothing.
    TQuestions questions(mrNo);
    form.cdsData().First();
    form.actDelete()->trigger();
    EXPECT_EQ(questions.Asked.size(), 1u);
    EXPECT_EQ(Countries(form), (QStringList{QStringLiteral("BE"), QStringLiteral("FR")}));
  }
  // DE and LU were deleted, leaving two rows.
  EXPECT_EQ(CountryCount(), 2);
}

TEST_F(BaseSearchTest, DeleteAndEditInAnEmptyOrUnloadedListDoNothing)
{
  TQuestions questions(mrYes);
  TfrmTestCountries form;
  // Before any load the dataset is inactive, and neither action may ask or edit.
  form.actDelete()->trigger(); // never loaded
  form.actEdit()->trigger();
  // No country reaches 1000, so the dataset is active but empty.
  form.MinNumber = 1000;
  form.RefreshList();
  ASSERT_TRUE(form.cdsData().Active());
  EXPECT_EQ(form.cdsData().RecordCount(), 0);
  form.actDelete()->trigger();
  PressKey(form.grdData(), Qt::Key_Delete);
  form.actEdit()->trigger();
  EXPECT_TRUE(questions.Asked.empty());
  EXPECT_TRUE(form.Edited.isEmpty());
  EXPECT_EQ(CountryCount(), 4);
}

// A window with filter controls loads its list when it is shown; one without
// before it is shown.
TEST_F(BaseSearchTest, AWindowWithFilterControlsLoadsWhenShown)
{
  TfrmTestCountries form;
  // With a filter panel the first load waits until the window is shown.
  form.FilterPanel = true;
  bool filterVisible = false;
  int rowsWhenShown = -1;
  WhenShown(
      [&](TfrmTestCountries &shown)
      {
        filterVisible = shown.pnlFilter()->isVisible();
        rowsWhenShown = shown.cdsData().RecordCount();
        shown.reject();
      });
  form.ExecuteBrowse(nullptr);
  EXPECT_TRUE(filterVisible);
  EXPECT_EQ(rowsWhenShown, 4);
  // A single true entry means one load, made while the window was visible.
  EXPECT_EQ(form.LoadedWhileVisible, (QList<bool>{true}));
}

TEST_F(BaseSearchTest, RefreshKeepsTheRowAndTheColumnTypesComeFromTheQuery)
{
  TfrmTestCountries form;
  form.RefreshList();
  TCvClientDataset &dataSet = form.cdsData();
  EXPECT_EQ(dataSet.FieldByName(QStringLiteral("CountryID")).DataType(), TCvFieldType::String);
  EXPECT_EQ(dataSet.FieldByName(QStringLiteral("CountryNumber")).DataType(), TCvFieldType::Integer);
  dataSet.SetRecNo(3);
  // AT sorts first, so FR moves from record 3 to 4, yet the cursor stays on FR: refresh keeps the
  // record, not its position.
  Run(QStringLiteral(
      "INSERT INTO Countries (CountryID, CountryName, CountryNumber) VALUES ('AT', 'Oostenrijk', 40)"));
  form.actRefresh()->trigger();
  EXPECT_EQ(dataSet.RecordCount(), 5);
  EXPECT_EQ(CurrentCountry(form), QStringLiteral("FR"));
}

TEST_F(BaseSearchTest, AFailingLoadRaisesAndLeavesNoTransactionOpen)
{
  // A broken select makes RefreshList fail on the query.
  class TfrmBroken : public TfrmTestCountries
  {
  public:
    QString GetSelectSQL() override { return QStringLiteral("SELECT Nothing FROM NoSuchTable"); }
  };
  TfrmBroken form;
  EXPECT_THROW(form.RefreshList(), Exception);
  // The connection serves the next action as before.
  EXPECT_EQ(CountryCount(), 4);
}

TEST_F(BaseSearchTest, ADeleteTheDatabaseRefusesIsRolledBackShownAndTheListStays)
{
  // The trigger raises the exception for FR only, so the delete fails in the database after the
  // question is answered Yes.
  Run(QStringLiteral("CREATE EXCEPTION ECountryInUse 'Land is nog in gebruik'"));
  Run(QStringLiteral("CREATE TRIGGER CountriesKeepFR FOR Countries BEFORE DELETE AS BEGIN "
                     "IF (OLD.CountryID = 'FR') THEN EXCEPTION ECountryInUse; END"));
  TfrmTestCountries form;
  form.RefreshList();
  form.cdsData().SetRecNo(3);
  ASSERT_EQ(CurrentCountry(form), QStringLiteral("FR"));

  // The menu's delete, as the user chooses it: the question, then the error.
  TQuestions answers(mrYes);
  TriggerAsEvent(*form.actDelete());
  // Two requests come in order: the delete question, then the error.
  ASSERT_EQ(answers.Asked.size(), 2u);
  EXPECT_EQ(answers.Asked[1].Caption, QStringLiteral("Fout"));
  EXPECT_TRUE(answers.Asked[1].Text.startsWith(QStringLiteral("Error on delete")))
      << answers.Asked[1].Text.toStdString();
  EXPECT_TRUE(answers.Asked[1].Text.contains(QStringLiteral("Land is nog in gebruik")));
  // The failed delete is rolled back, and the list keeps its four rows with the cursor on FR.
  EXPECT_EQ(CountryCount(), 4);
  EXPECT_EQ(Countries(form), (QStringList{QStringLiteral("BE"), QStringLiteral("DE"), QStringLiteral("FR"),
                                          QStringLiteral("LU")}));
  EXPECT_EQ(CurrentCountry(form), QStringLiteral("FR"));

  // The window and the connection take the next delete.
  form.cdsData().SetRecNo(4);
  TriggerAsEvent(*form.actDelete());
  // A third request, the new question, shows the window still handles deletes after the error.
  EXPECT_EQ(answers.Asked.size(), 3u);
  EXPECT_EQ(Countries(form), (QStringList{QStringLiteral("BE"), QStringLiteral("DE"), QStringLiteral("FR")}));
}

TEST_F(BaseSearchTest, SearchTextShowsInTheStatusBar)
{
  TfrmTestCountries form;
  form.RefreshList();
  // The grid is ordered by name, so the search text "Fr" matches a name and moves the cursor to
  // FR.
  form.grdData()->SetOrderBy(QStringLiteral("CountryName"));
  form.grdData()->SetSearchText(QStringLiteral("Fr"));
  EXPECT_EQ(form.StatusPanel(0)->text(), QStringLiteral("Fr"));
  EXPECT_EQ(CurrentCountry(form), QStringLiteral("FR"));
}

// The shared words reach the list window through the links of its texts.
TEST(BaseSearchTexts, CaptionsHintsAndDisplayTextsComeFromTheSharedWords)
{
  // The process-wide language is this test's alone.
  struct TLanguagesBack
  {
    // Resetting in a destructor restores the languages even when an expectation fails.
    ~TLanguagesBack() { ResetProcessLanguages(); }
  } languagesBack;
  // The language is chosen before the form is created, so the texts set at construction come from
  // it.
  SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
  TfrmTestCountries form;
  EXPECT_EQ(form.objectName(), QStringLiteral("frmTestCountries"));
  const struct
  {
    QAction *Action;
    const char *Caption;
  } actions[] = {{form.actRefresh(), "Vernieuw"}, {form.actNew(), "Nieuw"},
                 {form.actCopy(), "Kopieër"},     {form.actEdit(), "Bewerk"},
                 {form.actDelete(), "Verwijder"}, {form.actPrint(), "Afdrukken"}};
  for (const auto &action : actions)
  {
    EXPECT_EQ(action.Action->text(), QString::fromUtf8(action.Caption));
    EXPECT_EQ(action.Action->toolTip(), QString::fromUtf8(action.Caption));
  }
  // Copy and print are hidden while new stays visible.
  EXPECT_FALSE(form.actCopy()->isVisible());
  EXPECT_FALSE(form.actPrint()->isVisible());
  EXPECT_TRUE(form.actNew()->isVisible());
  EXPECT_EQ(form.actNew()->shortcut(), QKeySequence(Qt::Key_Insert));
  EXPECT_EQ(form.actEdit()->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(form.SearchSuffix(), QStringLiteral("zoeken"));

  // 1 and true give the yes word, 0 gives the no word, other values appear as their text, and a
  // null value gives an empty string.
  EXPECT_EQ(form.BooleanText(1), QStringLiteral("Ja"));
  EXPECT_EQ(form.BooleanText(0), QStringLiteral("Nee"));
  EXPECT_EQ(form.BooleanText(true), QStringLiteral("Ja"));
  EXPECT_EQ(form.BooleanText(2), QStringLiteral("2"));
  EXPECT_EQ(form.BooleanText(QVariant()), QString());
  // The letter check ignores case, and unknown letters come back unchanged.
  EXPECT_EQ(form.SexText(QStringLiteral("m")), QStringLiteral("Man"));
  EXPECT_EQ(form.SexText(QStringLiteral("F")), QStringLiteral("Vrouw"));
  EXPECT_EQ(form.SexText(QStringLiteral("X")), QStringLiteral("X"));

  // The grid's registry key ends with the form's object name, and its section is "Data".
  EXPECT_EQ(form.grdData()->RegRootKey(),
            QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\frmTestCountries"));
  EXPECT_EQ(form.grdData()->RegSection(), QStringLiteral("Data"));
}

} // namespace base_search_form_test
