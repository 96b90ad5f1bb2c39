/*
 * Drives the result view forms through queued modal answers: each test seeds one competition with
 * one discipline, one category, three classes and one described discipline type, opens it, and
 * lets a callback act on the modal form by reading tree columns, selecting rows, triggering
 * actions and pressing OK. The test then checks the view object or the stored rows. Stored reads
 * rows back as "number:value" strings ordered by ResultViewNumber, so one comparison checks both
 * the content and the order. The fixture fixes the start language and registers the general words
 * before any form opens.
 */
#include <gtest/gtest.h>

#include <QMap>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "app/database.h"
#include "app/general_texts.h"
#include "app/language_manager.h"
#include "app/start_language.h"
#include "app/ui/db_grid.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "main_window_fixture.h"
#include "model/competition_management.h"
#include "model/model_types.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"
#include "model/vn_competition_cache.h"
#include "scoring/ui/choose_competition_discipline_types_form.h"
#include "scoring/ui/result_view_choose_classes_form.h"
#include "scoring/ui/result_view_form.h"
#include "scoring/ui/result_views_form.h"

namespace result_view_forms_test
{

namespace
{
// Collects one column's text from every top-level item of the tree with that object name. If no
// such tree exists the loop condition stops at once and the list is empty, so a wrong name shows
// up as an empty list rather than a crash. Column 2 of "lvClasses" holds the class description.
QStringList Column(const QWidget &form, const char *list, int column = 0)
{
  QStringList texts;
  const auto *view = form.findChild<QTreeWidget *>(QLatin1String(list));
  for (int i = 0; view && i < view->topLevelItemCount(); ++i)
    texts << view->topLevelItem(i)->text(column);
  return texts;
}

// Clears the selection first so that only the given rows end up selected. It expects the named
// tree to exist and every row index to be in range.
void Select(QWidget &form, const char *list, const QList<int> &rows)
{
  auto *view = form.findChild<QTreeWidget *>(QLatin1String(list));
  view->clearSelection();
  for (int row : rows)
    view->topLevelItem(row)->setSelected(true);
}

// Triggers the action with that object name directly, the way a menu or toolbar click would, so
// the form's handler runs before this returns.
void Trigger(QWidget &form, const char *action)
{
  form.findChild<QAction *>(QLatin1String(action))->trigger();
}

// Accepts a form by clicking its button named btnOk.
void Ok(QWidget &form)
{
  form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
}
} // namespace

// Fixture that adds the template database and Dutch start texts to the main window fixture; the
// expected titles and descriptions below are compared in that language.
class ResultViewFormsTest : public MainWindowTest
{
protected:
  // The base SetUp runs first, then the database is chosen, then the language and its general
  // words are registered, all before a test opens any form.
  void SetUp() override
  {
    MainWindowTest::SetUp();
    UseTemplateDatabase();
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    RegisterGeneralWords(LanguageManager());
  }

  // A competition of the kind with one discipline of three classes and a
  // description of the personal results only.
  void OpenCompetitionOfKind(TCompetitionType kind)
  {
    InsertCompetition(1, kind, QStringLiteral("Wedstrijd"));
    // Fixed IDs that the tests refer to: discipline 11, category 21, classes 101 to 103 (A, B, C)
    // and discipline type 1 ('Persoonlijk').
    Exec(
        {"INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, Description) VALUES "
         "(11, 1, 'Luchtgeweer')",
         "INSERT INTO Categories (CategoryID, CompetitionDisciplineID, Description) VALUES (21, 11, 'Heren')",
         "INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (101, 21, 'A')",
         "INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (102, 21, 'B')",
         "INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (103, 21, 'C')",
         "INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) VALUES "
         "(1, 1, 'Persoonlijk')"});
    OpenCompetition(1);
    // Refreshed after the inserts and the open, so the competition cache reflects the rows
    // committed above.
    VnCompetitionCache().Refresh();
  }

  // Runs all statements in one transaction and commits once at the end, so the forms' own
  // transactions see every seeded row.
  static void Exec(std::initializer_list<const char *> statements)
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    for (const char *sql : statements)
      transaction->ExecSQL(QLatin1String(sql));
    transaction->Commit();
  }

  // The stored rows "number:value" of a view's types or classes.
  static QStringList Stored(const QString &table, const QString &column, int viewID)
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    // The value column is aliased V so the same reader works for either table; for example
    // Stored("ResultViewClasses", "ClassID", 7) could yield "1:102".
    auto query = transaction->CreateQuery(QStringLiteral("SELECT ResultViewNumber, %1 AS V FROM %2 WHERE "
                                                         "ResultViewID = %3 ORDER BY ResultViewNumber")
                                              .arg(column, table)
                                              .arg(viewID));
    QStringList rows;
    for (query->Open(); !query->Eof(); query->Next())
      rows << QStringLiteral("%1:%2")
                  .arg(query->AsInteger(QStringLiteral("ResultViewNumber")))
                  .arg(query->AsInteger(QStringLiteral("V")));
    query->Close();
    transaction->Commit();
    return rows;
  }
};

// A new view starts with the discipline types of the competition's kind
// and every class; OK stores it with its rows numbered.
TEST_F(ResultViewFormsTest, NewViewGetsDefaultsAndIsStored)
{
  // Both kinds run in one test against the same competition ID 1.
  for (const TCompetitionType kind : {ctOpenMatch, ctPeriodCompetition})
  {
    SCOPED_TRACE(kind);
    if (kind == ctPeriodCompetition)
    {
      // Competition 1 from the first pass is removed so it can be inserted again with the other
      // kind.
      Exec({"DELETE FROM Competitions"});
      OpenCompetitionOfKind(ctPeriodCompetition);
    }
    else
      OpenCompetitionOfKind(ctOpenMatch);
    TResultView view;
    // Only a competition ID is set and no ResultViewID, so the edit starts from the form's
    // defaults and the store gives the view a new ID.
    view.SetCompetitionID(1);
    QStringList types, classes;
    // The answer reads both trees as the form first shows them, before the description is typed
    // and OK is pressed.
    TModalAnswers<TfrmResultView> answers(
        {[&](TfrmResultView &form)
         {
           types = Column(form, "lvDisciplineTypes");
           classes = Column(form, "lvClasses", 2);
           form.findChild<QLineEdit *>(QStringLiteral("edDescription"))->setText(QStringLiteral("Uitslag"));
           Ok(form);
         }});
    // The second argument false means the view is written to the database; the in-memory test
    // passes true.
    ASSERT_TRUE(EditResultView(view, false));
    const QString unknown = QStringLiteral("Unknown disciplinetype");
    // An open match gets six type rows and a period competition two; only type 1 has a description
    // among the seeded CompetitionDisciplineTypes, so every other row shows the unknown text.
    EXPECT_EQ(types, kind == ctOpenMatch
                         ? (QStringList{"Persoonlijk", unknown, unknown, unknown, unknown, unknown})
                         : (QStringList{"Persoonlijk", unknown}));
    // The tree's classes come in the order the database gives them (the
    // relation has no sort order): every class once, numbered as shown.
    QStringList sorted = classes;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"A", "B", "C"}));
    ASSERT_GT(view.GetResultViewID(), 0);
    EXPECT_EQ(
        Stored(QStringLiteral("ResultViewTypes"), QStringLiteral("DisciplineTypeID"), view.GetResultViewID())
            .size(),
        kind == ctOpenMatch ? 6 : 2);
    // Maps descriptions back to seeded IDs so the expected numbering follows the order the tree
    // showed; a tree of B, A, C expects "1:102", "2:101", "3:103".
    const QMap<QString, int> ids{
        {QStringLiteral("A"), 101}, {QStringLiteral("B"), 102}, {QStringLiteral("C"), 103}};
    QStringList numbered;
    for (int i = 0; i < classes.size(); ++i)
      numbered << QStringLiteral("%1:%2").arg(i + 1).arg(ids.value(classes[i]));
    EXPECT_EQ(Stored(QStringLiteral("ResultViewClasses"), QStringLiteral("ClassID"), view.GetResultViewID()),
              numbered);
  }
}

// Moving and adding on an existing view: the top row does not move up, a
// class already in the view is not added twice, a discipline type is; the
// store rewrites the rows in the new order.
TEST_F(ResultViewFormsTest, ReorderedViewIsRewritten)
{
  OpenCompetitionOfKind(ctOpenMatch);
  // View 7 starts with one type row and three class rows, the third with a NULL class.
  Exec({"INSERT INTO ResultViews (ResultViewID, CompetitionID, Description) VALUES (7, 1, 'Oud')",
        "INSERT INTO ResultViewTypes (ResultViewID, ResultViewNumber, DisciplineTypeID) VALUES (7, 1, 1)",
        "INSERT INTO ResultViewClasses (ResultViewID, ResultViewNumber, ClassID) VALUES (7, 1, 101)",
        "INSERT INTO ResultViewClasses (ResultViewID, ResultViewNumber, ClassID) VALUES (7, 2, 102)",
        "INSERT INTO ResultViewClasses (ResultViewID, ResultViewNumber, ClassID) VALUES (7, 3, NULL)"});
  TResultView view;
  view.SetResultViewID(7);
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    // The view is loaded in a transaction of its own, committed before the form opens.
    ASSERT_TRUE(transaction->Load(view));
    transaction->Commit();
  }
  // Sorted by number so the form lists the rows in stored order: A, B, then the NULL row.
  view.SortByNumber();
  TModalAnswers<TfrmResultViewChooseClasses> chooseClasses({[](TfrmResultViewChooseClasses &form)
                                                            {
                                                              Select(form, "lvClasses", {0, 2});
                                                              Ok(form);
                                                            }});
  // The type chooser picks its first row, which gives the second 'Persoonlijk' in the final type
  // list.
  TModalAnswers<TfrmChooseCompetitionDisciplineTypes> chooseType(
      {[](TfrmChooseCompetitionDisciplineTypes &form) { form.ChooseRow(0); }});
  // One snapshot of a tree column after each step, checked only after the form has closed.
  QList<QStringList> seen;
  TModalAnswers<TfrmResultView> answers({[&](TfrmResultView &form)
                                         {
                                           // Column 0 shows the discipline of each row, so the
                                           // NULL class row shows up in it as an unknown
                                           // discipline.
                                           seen << Column(form, "lvClasses");
                                           // The top row is selected and moved up; it has nowhere
                                           // to go, so the next snapshot equals the first.
                                           Select(form, "lvClasses", {0});
                                           Trigger(form, "actClassMoveUp");
                                           seen << Column(form, "lvClasses");
                                           // A class of the tree no longer there shows as unknown.
                                           Select(form, "lvClasses", {1, 2});
                                           Trigger(form, "actClassMoveUp");
                                           seen << Column(form, "lvClasses", 2);
                                           Trigger(form, "actClassAdd");
                                           seen << Column(form, "lvClasses", 2);
                                           // Row 1 is now the NULL row; deleting it leaves B, A,
                                           // C.
                                           Select(form, "lvClasses", {1});
                                           Trigger(form, "actClassDelete");
                                           seen << Column(form, "lvClasses", 2);
                                           // The action name is used exactly as the form spells
                                           // it.
                                           Trigger(form, "actDisicplineTypesAdd");
                                           seen << Column(form, "lvDisciplineTypes");
                                           Ok(form);
                                         }});
  ASSERT_TRUE(EditResultView(view, false));
  EXPECT_EQ(seen[0], (QStringList{"Luchtgeweer", "Luchtgeweer", "Unknown discipline"}));
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_EQ(seen[2], (QStringList{"B", "", "A"}));
  // A is in the view already; C is new.
  EXPECT_EQ(seen[3], (QStringList{"B", "", "A", "C"}));
  EXPECT_EQ(seen[4], (QStringList{"B", "A", "C"}));
  EXPECT_EQ(seen[5], (QStringList{"Persoonlijk", "Persoonlijk"}));
  // The store rewrites every class row with numbers 1 to 3 in the final order B, A, C.
  EXPECT_EQ(Stored(QStringLiteral("ResultViewClasses"), QStringLiteral("ClassID"), 7),
            (QStringList{"1:102", "2:101", "3:103"}));
  EXPECT_EQ(Stored(QStringLiteral("ResultViewTypes"), QStringLiteral("DisciplineTypeID"), 7),
            (QStringList{"1:1", "2:1"}));
}

// Only in memory: nothing is written, the rows are renumbered and new.
TEST_F(ResultViewFormsTest, OnlyInMemoryStoresNothing)
{
  // A league match is used here; only the class moves and the team participants box are checked.
  OpenCompetitionOfKind(ctLeagueMatch);
  TResultView view;
  view.SetCompetitionID(1);
  TModalAnswers<TfrmResultView> answers(
      {[](TfrmResultView &form)
       {
         // Moving the last row down leaves it in place; moving the middle row down swaps it with
         // the last, so A, B, C becomes A, C, B, as the rows below expect.
         Select(form, "lvClasses", {2});
         Trigger(form, "actClassMoveDown");
         Select(form, "lvClasses", {1});
         Trigger(form, "actClassMoveDown");
         form.findChild<QCheckBox *>(QStringLiteral("cbDisplayTeamParticipants"))->setChecked(true);
         Ok(form);
       }});
  // The second argument true keeps the edit in memory.
  ASSERT_TRUE(EditResultView(view, true));
  EXPECT_TRUE(view.GetDisplayTeamParticipants());
  ASSERT_EQ(view.GetResultViewClassCount(), 3);
  QStringList rows;
  // Each row is written as "number:classID", with " not new" appended to any row not marked new,
  // so a single row that is not new breaks the comparison.
  for (int i = 0; i < 3; ++i)
    rows << QStringLiteral("%1:%2%3")
                .arg(view.GetResultViewClass(i)->GetResultViewNumber())
                .arg(view.GetResultViewClass(i)->GetClassID())
                .arg(view.GetResultViewClass(i)->IsNew() ? QString() : QStringLiteral(" not new"));
  EXPECT_EQ(rows, (QStringList{"1:101", "2:103", "3:102"}));
  auto transaction = VnDatabase().GetConnection().CreateTransaction();
  transaction->Start();
  // Counting ResultViews proves the in-memory edit wrote no view row at all.
  auto query = transaction->CreateQuery(QStringLiteral("SELECT Count(*) AS N FROM ResultViews"));
  query->Open();
  EXPECT_EQ(query->AsInteger(QStringLiteral("N")), 0);
  query->Close();
  transaction->Commit();
}

// The list shows the open competition's views with their counts.
TEST_F(ResultViewFormsTest, ListShowsTheViewsOfTheOpenCompetition)
{
  OpenCompetitionOfKind(ctOpenMatch);
  // A second competition with its own view 8 ('Elders') checks that the list is limited to the
  // open competition.
  InsertCompetition(2, 0, QStringLiteral("Andere"));
  Exec({"INSERT INTO ResultViews (ResultViewID, CompetitionID, Description) VALUES (7, 1, 'Uitslag')",
        "INSERT INTO ResultViews (ResultViewID, CompetitionID, Description) VALUES (8, 2, 'Elders')",
        "INSERT INTO ResultViewTypes (ResultViewID, ResultViewNumber, DisciplineTypeID) VALUES (7, 1, 1)",
        "INSERT INTO ResultViewClasses (ResultViewID, ResultViewNumber, ClassID) VALUES (7, 1, 101)",
        "INSERT INTO ResultViewClasses (ResultViewID, ResultViewNumber, ClassID) VALUES (7, 2, 102)"});
  QStringList titles;
  QStringList cells;
  TModalAnswers<TfrmResultViews> answers({[&](TfrmResultViews &form)
                                          {
                                            // Titles are taken only from visible columns, but
                                            // cells from every model column, hidden ones included.
                                            auto *grid = form.findChild<TCvDBGrid *>();
                                            for (int c = 0; c < grid->ColumnCount(); ++c)
                                              if (grid->ColumnVisible(c))
                                                titles << grid->ColumnTitle(c);
                                            const QAbstractItemModel *model = grid->model();
                                            for (int r = 0; r < model->rowCount(); ++r)
                                              for (int c = 0; c < model->columnCount(); ++c)
                                                cells << model->index(r, c).data().toString();
                                            // Rejecting closes the browse form so ExecuteBrowse
                                            // returns.
                                            form.reject();
                                          }});
  TfrmResultViews form;
  form.ExecuteBrowse(nullptr);
  // Exactly one queued answer was used, so the browse form opened once.
  EXPECT_EQ(answers.Answered(), 1);
  EXPECT_EQ(titles, (QStringList{"Omschrijving", "Vormen", "Klassen"}));
  EXPECT_TRUE(cells.contains(QStringLiteral("Uitslag")));
  EXPECT_FALSE(cells.contains(QStringLiteral("Elders")));
  // View 7 has two classes, so its class count cell reads "2".
  EXPECT_TRUE(cells.contains(QStringLiteral("2")));
}

} // namespace result_view_forms_test
