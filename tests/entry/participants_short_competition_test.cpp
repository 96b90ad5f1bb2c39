// The participants panel of open, international and simple matches and its
// result dispatcher, against a real database, driven as the user drives
// them.

#include "result_entry_fixture.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QToolBar>
#include <QtTest/QTest>

#include "app/client_dataset.h"
#include "app/folders.h"
#include "app/general_texts.h"
#include "app/language_list.h"
#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "app/ui/db_grid.h"
#include "entry/participants_short_competition.h"
#include "entry/result_entry.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/result_edit_multi_discipline_form.h"
#include "entry/vn_filter.h"
#include "filter_helpers.h"
#include "framework/exceptions.h"
#include "model/input_settings.h"
#include "model/open_match_competition_settings.h"
#include "scoring/shot_list.h"
#include "support/input_events.h"
#include "support/test_env.h"

namespace participants_short_competition_test
{

namespace
{
// Answers the modal window of class T once it shows; the answer dies with
// the test when the window never comes.
template <class T> void AnswerWindow(std::function<void(T &)> answer, int attempts = 0)
{
  // Zero-delay timer owned by VinterTestScope(), so it runs from the event loop of the modal
  // window that is about to open, and Qt drops it if that scope object is gone first. Call this
  // before the step that opens the window, because that step blocks until the window closes.
  QTimer::singleShot(0, VinterTestScope(),
                     [answer, attempts]
                     {
                       // Only the active modal widget is checked. Another modal window on top, or
                       // a modal window of another class, counts as "not yet" and starts a retry.
                       auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
                       if (!window)
                       {
                         // Each try schedules a new zero timer that carries a copy of the answer
                         // and a count one higher. Tries stop at 5000, and the answer then never
                         // runs.
                         if (attempts < 5000)
                           AnswerWindow<T>(answer, attempts + 1);
                         return;
                       }
                       // The answer runs once, on the first try that finds the window. It must
                       // close the window itself, or the step that opened it never returns.
                       answer(*window);
                     });
}

// The values of a column in the grid's order, as text.
QStringList ListColumn(TfrmParticipantsShortCompetition &form, const QString &field)
{
  // Reads the panel's dataset rather than the grid, so the order is the dataset's record order.
  TCvClientDataset &data = form.cdsParticipants();
  // Field names in the dataset are upper case, as the column-list check below shows, so the name
  // is upper-cased before it is looked up.
  const int index = data.FieldNames().indexOf(field.toUpper());
  // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions that return
  // void.
  EXPECT_GE(index, 0) << field.toStdString();
  QStringList values;
  for (int position = 0; position < data.RecordCount(); ++position)
    values << data.Value(position, index).toString();
  return values;
}
} // namespace

// Fixture for the short-competition panel. Each test gets a fresh database from ResultEntryTest,
// with no stored layout and with empty action, print and exchange hooks.
class ParticipantsPanelTest : public ResultEntryTest
{
protected:
  // The three global hook sets are set back to default-constructed values. A test then sees only
  // the hooks it fills itself, and the panel hides the actions whose hooks are empty.
  void SetUp() override
  {
    ResultEntryTest::SetUp();
    RegisterGeneralWords(LanguageManager());
    ForgetStoredLayout();
    ParticipantsPanelActions() = TParticipantsPanelActions();
    ResultPrintServices() = TVnResultPrintServices();
    ExchangeServices() = TVnExchangeServices();
  }

  void TearDown() override
  {
    // Resetting again on the way out drops lambdas that capture test locals by reference, such as
    // `calls` or `opened`, before those locals go out of scope.
    ParticipantsPanelActions() = TParticipantsPanelActions();
    ResultPrintServices() = TVnResultPrintServices();
    ExchangeServices() = TVnExchangeServices();
    ForgetStoredLayout();
    ResultEntryTest::TearDown();
  }

  // The edit mode and the grid's layout are kept per user; every test starts
  // without them.
  static void ForgetStoredLayout()
  {
    // Uses the same user-scope store the panel writes to. Removing both groups makes each panel
    // open in register mode and with its default columns.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"));
    settings.remove(QStringLiteral("Vinter/Forms/frmParticipants"));
    settings.remove(QStringLiteral("Vinter/Forms/frmParticipantsShortCompetition"));
  }

  // The panel is loaded but not shown. Tests that send keys or need it active call show()
  // themselves.
  std::unique_ptr<TfrmParticipantsShortCompetition> OpenPanel()
  {
    auto form = std::make_unique<TfrmParticipantsShortCompetition>();
    form->LoadParticipants();
    return form;
  }

  // Read-modify-write of the competition's input settings inside one transaction, so other stored
  // settings keep their values.
  void ChangeInput(const std::function<void(TInputSettings &)> &change)
  {
    TOpenMatchCompetitionSettings settings;
    settings.SetCompetitionID(Competition);
    Action(
        [&](TFwCustomSQLTransaction &t)
        {
          t.Load(settings);
          change(settings.GetInputSettings());
          t.Store(settings);
        });
    // Caches are refreshed after the store so that a panel opened afterwards reads the new value,
    // as the start-number test relies on when it opens a new panel for each setting.
    RefreshCaches();
  }

  // A program of the competition with lanes 1 to `lanes`, the given lanes
  // taken by participants.
  int NewProgram(int number, int lanes, std::initializer_list<std::pair<int, int>> taken)
  {
    // Program IDs are derived from the number. For example, NewProgram(2, 3, ...) creates
    // ProgramID 902 with lanes 1, 2 and 3.
    const int program = 900 + number;
    Exec(QStringLiteral("INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber) VALUES (%1, %2, %3)")
             .arg(program)
             .arg(Competition)
             .arg(number));
    // Every lane is first inserted empty; only the lanes named in `taken` get a participant
    // afterwards. A lane left out of `taken` stays without a participant, which the empty-lane
    // filter check counts on.
    for (int lane = 1; lane <= lanes; ++lane)
      Exec(
          QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber) VALUES (%1, %2)").arg(program).arg(lane));
    // Each pair is (lane, participant). For example, {2, bakker} puts Bakker on lane 2 of this
    // program.
    for (const auto &[lane, participant] : taken)
      Exec(QStringLiteral("UPDATE Lanes SET ParticipantID = %1 WHERE ProgramID = %2 AND LaneNumber = %3")
               .arg(participant)
               .arg(program)
               .arg(lane));
    return program;
  }

  void MakeFinalist(int participant)
  {
    // One final per finalist, with FinalID 700 plus the participant ID. A participant with ID 5
    // gets FinalID 705.
    Exec(QStringLiteral("INSERT INTO Finals (FinalID, CompetitionID) VALUES (%1, %2)")
             .arg(700 + participant)
             .arg(Competition));
    // The final total links the participant to the final. This row is what makes the participant
    // appear under the finalists-only option.
    Exec(QStringLiteral("INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber) VALUES "
                        "(%1, 1, %2, 0)")
             .arg(700 + participant)
             .arg(participant));
  }
};

// ---- The list ----------------------------------------------------------------------

TEST_F(ParticipantsPanelTest, ListShowsEveryColumnAndKeepsItsRowOverARefresh)
{
  // Jansen is the only team member and gets a register ID, a comment and a personal total of 27.
  // The other two are there to check the record count and the row colouring.
  const int jansen = NewParticipant(true, QStringLiteral("Jansen"));
  const int bakker = NewParticipant(false, QStringLiteral("Bakker"));
  NewParticipant(false, QStringLiteral("Visser"));
  Exec(QStringLiteral(
           "UPDATE Participants SET RegisterID = 12, Comment = 'Linkshandig' WHERE ParticipantID = %1")
           .arg(jansen));
  Exec(
      QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, "
                     "27, '')")
          .arg(jansen));
  auto form = OpenPanel();

  // The dataset's field order is fixed. Comparing joined, upper-cased lists shows the first
  // differing name when the check fails.
  EXPECT_EQ(form->cdsParticipants().FieldNames().join(QLatin1Char(',')),
            QStringList({"ParticipantID",
                         "ShooterID",
                         "CompetitionDisciplineID",
                         "ClassID",
                         "TeamID",
                         "RegisterID",
                         "ParticipantLicense",
                         "ParticipantFullName",
                         "ClubFullName",
                         "DisciplineCode",
                         "CategoryClass",
                         "PersonalTotal",
                         "TeamCategoryClass",
                         "LaneNumber",
                         "ProgramNumber",
                         "ParticipantAddress",
                         "ParticipantPostalCode",
                         "ParticipantCity",
                         "ParticipantPhone",
                         "Discipline",
                         "PersonalShots",
                         "PersonalCategoryCode",
                         "PersonalClassCode",
                         "TeamName",
                         "TeamNumber",
                         "TeamShots",
                         "TeamCategoryCode",
                         "TeamClassCode",
                         "ParticipantComment"})
                .join(QLatin1Char(','))
                .toUpper());
  // Status panel 1 holds the record count.
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("3 records"));
  // Locate moves the dataset's current record, and the `row` helper below reads fields from that
  // record.
  ASSERT_TRUE(form->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {jansen}));
  const auto row = [&form](const QString &field)
  { return form->cdsParticipants().FieldByName(field).AsString(); };
  EXPECT_EQ(row(QStringLiteral("ParticipantFullName")), QStringLiteral("Jansen, Piet"));
  EXPECT_EQ(row(QStringLiteral("ClubFullName")), QStringLiteral("De Roos - Ede"));
  EXPECT_EQ(row(QStringLiteral("RegisterID")), QStringLiteral("12"));
  EXPECT_EQ(row(QStringLiteral("CategoryClass")), QStringLiteral("Senioren A"));
  EXPECT_EQ(row(QStringLiteral("TeamCategoryClass")), QStringLiteral("Teams A"));
  EXPECT_EQ(row(QStringLiteral("PersonalTotal")).toDouble(), 27.0);
  EXPECT_EQ(row(QStringLiteral("DisciplineCode")), QStringLiteral("LG"));
  EXPECT_EQ(row(QStringLiteral("Discipline")), QStringLiteral("Luchtgeweer"));

  TCvDBGrid &grid = *form->grdParticipants();
  // One entry per grid column to check. A null Title means only the column's visibility is
  // checked, not its caption.
  const struct
  {
    const char *Field;
    bool Visible;
    const char *Title;
  } columns[] = {{"RegisterID", true, nullptr},
                 {"ParticipantFullName", true, "Naam"},
                 {"ParticipantID", false, "ParticipantID"},
                 {"TeamID", false, "TeamID"},
                 {"PersonalShots", false, "Pers. schoten"},
                 {"TeamClassCode", false, "Team klasse"},
                 {"ParticipantComment", false, "Opmerking"},
                 {"CategoryClass", true, "Klasse persoonlijk"}};
  for (const auto &c : columns)
  {
    const int column = grid.FindColumn(QLatin1String(c.Field));
    ASSERT_GE(column, 0) << c.Field;
    EXPECT_EQ(grid.ColumnVisible(column), c.Visible) << c.Field;
    if (c.Title)
    {
      EXPECT_EQ(grid.ColumnTitle(column), QString::fromUtf8(c.Title)) << c.Field;
    }
  }

  // The row with a comment is pale yellow, the others are not.
  EXPECT_EQ(TfrmParticipantsShortCompetition::CommentColor(), QColor(0xFF, 0xFF, 0xA0));
  // RowHasComment takes a dataset position, so the participant IDs are read in dataset order to
  // find each row.
  const QStringList ids = ListColumn(*form, QStringLiteral("ParticipantID"));
  EXPECT_TRUE(form->RowHasComment(ids.indexOf(QString::number(jansen))));
  EXPECT_FALSE(form->RowHasComment(ids.indexOf(QString::number(bakker))));

  // Bakker is made the current row, then renamed to Aalders, which would move the row in a name
  // sort. The refresh must still leave Bakker's ID current.
  ASSERT_TRUE(form->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {bakker}));
  Exec(QStringLiteral("UPDATE Shooters SET LastName = 'Aalders' WHERE ShooterID = (SELECT ShooterID FROM "
                      "Participants WHERE ParticipantID = %1)")
           .arg(bakker));
  form->actRefresh->trigger();
  EXPECT_EQ(form->CurrentParticipantID(), bakker);
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("3 records"));
}

TEST_F(ParticipantsPanelTest, StartNumberColumnFollowsTheRegisterCodeSetting)
{
  const int participant = NewParticipant(false);
  Exec(QStringLiteral("UPDATE Participants SET RegisterID = 7, RegisterCode = 'A7' WHERE ParticipantID = %1")
           .arg(participant));
  // Off, on, then off again: the last round shows the option does not stick once it has been
  // switched on. With the code off the column shows RegisterID 7, with it on RegisterCode A7.
  for (const auto &[useCode, shown] : {std::pair{false, "7"}, std::pair{true, "A7"}, std::pair{false, "7"}})
  {
    ChangeInput([useCode](TInputSettings &input) { input.SetUseRegisterCode(useCode); });
    auto form = OpenPanel();
    EXPECT_EQ(ListColumn(*form, QStringLiteral("RegisterID")), QStringList{QLatin1String(shown)}) << useCode;
    // The grid shows it too.
    TCvDBGrid &grid = *form->grdParticipants();
    // Reads the grid model's display data for row 0, so the check covers what the user sees and
    // not only the dataset.
    const QModelIndex cell = grid.model()->index(0, grid.FindColumn(QStringLiteral("RegisterID")));
    EXPECT_EQ(cell.data().toString(), QLatin1String(shown)) << useCode;
    EXPECT_TRUE(grid.ColumnVisible(grid.FindColumn(QStringLiteral("RegisterID"))));
  }
}

// Three participants give four rows: one for each lane Jansen takes in programs 1 and 2, one for
// Bakker's lane, and one for Visser, who has no lane.
TEST_F(ParticipantsPanelTest, FilterFinalistsAndEmptyLanesShapeTheList)
{
  const int jansen = NewParticipant(false, QStringLiteral("Jansen"));
  const int bakker = NewParticipant(false, QStringLiteral("Bakker"));
  const int visser = NewParticipant(false, QStringLiteral("Visser"));
  // Jansen shoots in two programs; two lanes stay empty.
  NewProgram(1, 2, {{1, jansen}});
  NewProgram(2, 3, {{1, jansen}, {2, bakker}});
  MakeFinalist(bakker);
  auto form = OpenPanel();
  const auto names = [&form]
  {
    QStringList list = ListColumn(*form, QStringLiteral("ParticipantFullName"));
    list.sort();
    return list;
  };
  EXPECT_EQ(names(), QStringList({"Bakker, Piet", "Jansen, Piet", "Jansen, Piet", "Visser, Piet"}));

  // Finalists only holds while the filter is off, and the status bar says so.
  TVnFilter &filter = form->Filter();
  // With the filter inactive, the finalists option alone cuts the list down to Bakker, the only
  // participant given a FinalTotals row.
  filter.GetSpecialOptions().ShowOnlyFinalists = true;
  form->LoadParticipants();
  EXPECT_EQ(names(), QStringList({"Bakker, Piet"}));
  EXPECT_FALSE(form->StatusPanel(2)->text().isEmpty());

  // The filter's own condition, with a parameter that both parts bind.
  filter.GetSpecialOptions().ShowOnlyFinalists = false;
  // Now the filter is active and the finalists option is off. The condition keeps both Jansen rows
  // and Bakker, and status panel 2 is empty again.
  filter.SetActive(true);
  Compare(filter.GetRoot(), QStringLiteral("ParticipantLastName"), TVnComparisonOperator::NotEqual,
          QStringLiteral("Visser"));
  form->LoadParticipants();
  EXPECT_EQ(names(), QStringList({"Bakker, Piet", "Jansen, Piet", "Jansen, Piet"}));
  EXPECT_TRUE(form->StatusPanel(2)->text().isEmpty());

  // Empty lanes: one row each, without a participant. Their condition on the
  // shooter's name drops them, so the filter is emptied for this check.
  filter.GetRoot().Clear();
  // Six rows: the four participant rows plus lane 2 of program 1 and lane 3 of program 2, the only
  // lanes NewProgram left empty.
  filter.GetSpecialOptions().ShowAlsoUnusedProgramLanes = true;
  form->LoadParticipants();
  EXPECT_EQ(form->cdsParticipants().RecordCount(), 6);
  QStringList lanes;
  const QStringList ids = ListColumn(*form, QStringLiteral("ParticipantID"));
  const QStringList laneNumbers = ListColumn(*form, QStringLiteral("LaneNumber"));
  const QStringList programs = ListColumn(*form, QStringLiteral("ProgramNumber"));
  // Rows without a participant ID are the empty lanes. Each is listed as "program.lane", which
  // gives 1.2 and 2.3.
  for (int i = 0; i < ids.size(); ++i)
    if (ids.at(i).isEmpty())
      lanes << programs.at(i) + QLatin1Char('.') + laneNumbers.at(i);
  lanes.sort();
  EXPECT_EQ(lanes, QStringList({"1.2", "2.3"}));

  // With a filter condition and the lanes: every parameter is bound twice.
  Compare(filter.GetRoot(), QStringLiteral("ParticipantLastName"), TVnComparisonOperator::NotEqual,
          QStringLiteral("Visser"));
  form->LoadParticipants();
  EXPECT_EQ(names(), QStringList({"Bakker, Piet", "Jansen, Piet", "Jansen, Piet"}));

  // Lanes and finalists: the lanes part yields nothing.
  filter.GetRoot().Clear();
  // With finalists and empty lanes both on, only Bakker remains and no lane rows are added.
  filter.GetSpecialOptions().ShowOnlyFinalists = true;
  form->LoadParticipants();
  EXPECT_EQ(names(), QStringList({"Bakker, Piet"}));
  EXPECT_EQ(visser, visser);
}

// ---- The result dispatcher -----------------------------------------------------------

TEST_F(ParticipantsPanelTest, DispatcherChoosesTheFormByLinkAndDiscipline)
{
  // Cases checked case by case: any non-zero link (1 or 2) gives the multi-discipline form, even
  // for 22 and 801. With link 0, disciplines 21 to 23 give the shotgun form, and 24, 801 and 0
  // give the standard form.
  const struct
  {
    int MultiDiscipline;
    int DisciplineID;
    TResultFormKind Kind;
  } cases[] = {
      {0, 801, TResultFormKind::Standard},        {0, 21, TResultFormKind::Shotgun},
      {0, 22, TResultFormKind::Shotgun},          {0, 23, TResultFormKind::Shotgun},
      {0, 24, TResultFormKind::Standard},         {1, 22, TResultFormKind::MultiDiscipline},
      {2, 801, TResultFormKind::MultiDiscipline}, {0, 0, TResultFormKind::Standard},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ChooseResultFormKind(c.MultiDiscipline, c.DisciplineID), c.Kind)
        << c.MultiDiscipline << " " << c.DisciplineID;

  // Inserts discipline 22 if it is missing, or updates the existing row, matched on DisciplineID.
  // The competition discipline can then point at it below.
  Exec(QStringLiteral(
      "UPDATE OR INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, "
      "MinScore, MaxScore, Caliber) VALUES (22, 'SK', 'Skeet', 901, 0, 1, 12) MATCHING "
      "(DisciplineID)"));
  RefreshCaches();
  const int participant = NewParticipant(false);
  auto form = OpenPanel();
  QStringList opened;
  // Both hooks only record the call and return false, so nothing is stored and the result row
  // count stays checkable.
  ParticipantsPanelActions().EditResultMultiDiscipline = [&](TParticipantResult &result)
  {
    opened << QStringLiteral("multi %1").arg(result.GetParticipantID());
    return false;
  };
  ParticipantsPanelActions().EditResultShotgun = [&](TParticipantResult &result, bool live)
  {
    opened << QStringLiteral("shotgun %1 %2").arg(result.GetParticipantID()).arg(live);
    return false;
  };
  // Changes the link and the discipline in the database between triggers. Each trigger decides
  // anew from the current values, without reloading the panel.
  const auto setDiscipline = [this](int multi, int disciplineID)
  {
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET MultiDiscipline = %1, DisciplineID = %2 WHERE "
                        "CompetitionDisciplineID = %3")
             .arg(multi)
             .arg(disciplineID)
             .arg(Discipline));
  };
  // Link 1 with discipline 22 goes to the multi-discipline hook. Link 0 with 22 goes to the
  // shotgun hook with live false, recorded as "0".
  setDiscipline(1, 22);
  form->actScoreEdit->trigger();
  setDiscipline(0, 22);
  form->actScoreEdit->trigger();
  EXPECT_EQ(opened, QStringList({QStringLiteral("multi %1").arg(participant),
                                 QStringLiteral("shotgun %1 0").arg(participant)}));

  // Without those forms the user is told, and nothing opens.
  ParticipantsPanelActions() = TParticipantsPanelActions();
  Messages.clear();
  form->actScoreEdit->trigger();
  setDiscipline(1, 801);
  form->actScoreEdit->trigger();
  EXPECT_EQ(Messages.size(), 2);
  EXPECT_EQ(TotalsRows(participant), 0);

  // Anything else opens the result entry form.
  setDiscipline(0, 801);
  // Link 0 with discipline 801 falls to the standard form. Rejecting it must leave no totals row.
  int shown = 0;
  AnswerWindow<TfrmResultEdit>(
      [&shown](TfrmResultEdit &window)
      {
        ++shown;
        static_cast<QDialog &>(window).reject();
      });
  form->actScoreEdit->trigger();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(TotalsRows(participant), 0);
}

// From the panel, a two-part discipline of 20 shots a part opens the
// multi-discipline form with two grids; 40 typed shots store a completed
// total of shots 1 to 40.
TEST_F(ParticipantsPanelTest, PanelOpensTheMultiDisciplineForm)
{
  // Link 1 with 20 personal shots per part makes the multi-discipline form show two grids. The
  // third shot panel stays hidden.
  Exec(QStringLiteral(
           "UPDATE CompetitionDisciplines SET MultiDiscipline = 1 WHERE CompetitionDisciplineID = %1")
           .arg(Discipline));
  UpdateCategories(QStringLiteral("PersonalShots = 20"));
  const int participant = NewParticipant(false);
  auto form = OpenPanel();
  // The hook is filled with the real form's Execute, so this test runs the form itself rather than
  // a recorder.
  ParticipantsPanelActions().EditResultMultiDiscipline = [](TParticipantResult &result)
  { return TfrmResultEditMultiDiscipline::Execute(result); };
  bool hidden = false;
  // Answer is what the fixture's message box gives back. Yes lets any question asked while the
  // shots are stored go ahead.
  Answer = mrYes;
  AnswerWindow<TfrmResultEditMultiDiscipline>(
      [&hidden](TfrmResultEditMultiDiscipline &window)
      {
        hidden = window.findChild<QWidget *>(QStringLiteral("pnlShots3"))->isHidden();
        // Twenty nines in each grid, 40 shots in all, stored as shots 1 to 40 of one completed
        // total.
        TypeText(window.Grid(0), QString(20, u'9'));
        TypeText(window.Grid(1), QString(20, u'9'));
      });
  form->actScoreEdit->trigger();
  // Emptied right after the trigger, so later steps do not reach the real form through the hook.
  ParticipantsPanelActions() = TParticipantsPanelActions();
  EXPECT_TRUE(hidden);
  EXPECT_EQ(StoredShots(participant).size(), 40);
  EXPECT_TRUE(Value(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(participant))
                  .toBool());
}

TEST_F(ParticipantsPanelTest, DispatcherGivesANewEmptyTotalAndStoresNothing)
{
  // One participant without totals and one with two stored shots, to compare a new result with a
  // loaded one.
  const int fresh = NewParticipant(false);
  const int shot = NewParticipant(false, QStringLiteral("Bakker"));
  StoreShots(shot, {10, 10});

  // Preparing the result reads only. The new result has total number 0, is neither completed nor
  // printed, has equal created and modified stamps, and adds no totals row.
  TParticipantResultDispatch dispatch = PrepareParticipantResult(ActionConnection(), fresh);
  ASSERT_TRUE(dispatch.Result);
  const TParticipantResult &result = *dispatch.Result;
  EXPECT_EQ(dispatch.Kind, TResultFormKind::Standard);
  EXPECT_TRUE(result.IsNew());
  EXPECT_EQ(result.GetParticipantID(), fresh);
  EXPECT_EQ(result.GetTotalNumber(), 0);
  EXPECT_FALSE(result.GetCompleted());
  EXPECT_FALSE(result.GetPrinted());
  EXPECT_GT(result.GetCreated(), 0.0);
  EXPECT_EQ(result.GetCreated(), result.GetModified());
  EXPECT_EQ(TotalsRows(fresh), 0);

  TParticipantResultDispatch loaded = PrepareParticipantResult(ActionConnection(), shot);
  // The loaded result is not new, but its shots come only after LoadShots. Both stored shots fall
  // in the range 1 to 40.
  EXPECT_FALSE(loaded.Result->IsNew());
  loaded.Result->LoadShots();
  EXPECT_EQ(loaded.Result->Shots.CountShots(1, 40), 2);

  // An unknown participant ID makes the preparation throw rather than return an empty result.
  EXPECT_THROW(PrepareParticipantResult(ActionConnection(), 999999), Exception);
}

// ---- Register, edit, delete ------------------------------------------------------------

TEST_F(ParticipantsPanelTest, NewAndEditGoThroughTheParticipantEditor)
{
  const int existing = NewParticipant(false, QStringLiteral("Bakker"));
  // A second shooter who is not yet a participant, for the editor to choose.
  Exec(QStringLiteral(
      "INSERT INTO Shooters (ShooterID, LastName, FirstName, MainClubID) VALUES (690, 'Zwart', "
      "'Anna', 701)"));
  RefreshCaches();
  auto form = OpenPanel();

  int editors = 0;
  AnswerWindow<TfrmParticipantOpenMatch>(
      [&editors](TfrmParticipantOpenMatch &editor)
      {
        // The editor's chooser timer is stopped before it fires. The shooter is set directly and
        // OK is pressed.
        ++editors;
        // The shooter chooser would open by itself; the test chooses.
        editor.tmrChooseShooter()->stop();
        editor.SetShooter(690);
        editor.btnOkClick();
        // If OK did not close the editor, reject closes it, so the blocking trigger returns and
        // the checks below report the failure.
        if (editor.isVisible())
          editor.reject();
      });
  form->actNew->trigger();
  EXPECT_EQ(editors, 1);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("2 records"));
  const int added =
      Value(QStringLiteral("SELECT ParticipantID FROM Participants WHERE ShooterID = 690")).toInt();
  ASSERT_GT(added, 0);
  // After a successful add, the list has two rows and the new participant's row is the current
  // one.
  EXPECT_EQ(form->CurrentParticipantID(), added);

  // Edit in register mode by Enter: the comment is stored and listed.
  form->actEditModeRegister->setChecked(true);
  ASSERT_TRUE(form->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {existing}));
  AnswerWindow<TfrmParticipantOpenMatch>(
      [&editors](TfrmParticipantOpenMatch &editor)
      {
        ++editors;
        // ASSERT in the answer lambda only leaves the lambda. The editor then stays open until the
        // counter checks below show the miss.
        auto *comment = editor.findChild<QLineEdit *>(QStringLiteral("edComment"));
        ASSERT_NE(comment, nullptr);
        comment->setText(QStringLiteral("Rolstoel"));
        editor.btnOkClick();
        if (editor.isVisible())
          editor.reject();
      });
  TypeKey(form->grdParticipants(), Qt::Key_Return);
  EXPECT_EQ(editors, 2);
  EXPECT_EQ(form->CurrentParticipantID(), existing);
  // The edited comment is visible in the current row right after the editor closes, without a
  // refresh.
  EXPECT_EQ(form->cdsParticipants().FieldByName(QStringLiteral("ParticipantComment")).AsString(),
            QStringLiteral("Rolstoel"));
}

TEST_F(ParticipantsPanelTest, DeleteAsksAndMovesToTheNextRow)
{
  const int first = NewParticipant(false, QStringLiteral("Aalders"));
  const int second = NewParticipant(false, QStringLiteral("Bakker"));
  const int third = NewParticipant(false, QStringLiteral("Claes"));
  auto form = OpenPanel();
  // Ascending name sort fixes the row order as Aalders, Bakker, Claes, which the "next row" checks
  // below depend on.
  form->grdParticipants()->ApplySort(QStringLiteral("ParticipantFullName"), true);
  std::vector<TMessageBoxRequest> asked;
  // Every message-box request is recorded and answered with the current Answer. The previous
  // handler is put back at the end.
  const TMessageBoxHandler previous = SetMessageBoxHandler(
      [&](const TMessageBoxRequest &request)
      {
        asked.push_back(request);
        return Answer;
      });

  // No: nothing happens.
  ASSERT_TRUE(form->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {first}));
  Answer = mrNo;
  form->actDelete->trigger();
  ASSERT_EQ(asked.size(), 1u);
  // The question is a Yes/No box with No as the default button and a warning that the result
  // history goes as well.
  EXPECT_EQ(asked[0].Text,
            QStringLiteral("Weet u zeker dat deze deelnemer verwijderd moet worden?\n\nHiermee "
                           "gaat ook de resultaat historie verloren."));
  EXPECT_TRUE(asked[0].DefaultNo);
  EXPECT_EQ(asked[0].Buttons, TMessageBoxButtons::YesNo);
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("3 records"));

  // Deleting the first row moves to the next one, Bakker.
  Answer = mrYes;
  form->actDelete->trigger();
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM Participants WHERE ParticipantID = %1").arg(first)).toInt(),
      0);
  EXPECT_EQ(form->CurrentParticipantID(), second);
  // The last row: the new last row is chosen.
  ASSERT_TRUE(form->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {third}));
  // Deleting the last row, Claes, leaves Bakker as both the new last row and the current row, with
  // one record left.
  form->actDelete->trigger();
  EXPECT_EQ(form->CurrentParticipantID(), second);
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("1 records"));
  SetMessageBoxHandler(previous);
}

TEST_F(ParticipantsPanelTest, DeletingATeamMemberRebuildsTheTeamTotal)
{
  // NewParticipant(true) gives the member a team. The other participant has none, so its delete
  // must not touch team totals.
  const int member = NewParticipant(true, QStringLiteral("Aalders"));
  const int other = NewParticipant(false, QStringLiteral("Bakker"));
  const int team =
      Value(QStringLiteral("SELECT TeamID FROM Participants WHERE ParticipantID = %1").arg(member)).toInt();
  // A team total that still counts the member: the rebuild must drop it,
  // as the team no longer has a full set of member totals.
  Exec(QStringLiteral("INSERT INTO TeamTotals (TeamID, Total, SortKey) VALUES (%1, 99, '')").arg(team));
  const QString teamTotals = QStringLiteral("SELECT COUNT(*) FROM TeamTotals WHERE TeamID = %1").arg(team);
  auto form = OpenPanel();
  // Answer Yes confirms both deletes without further input.
  Answer = mrYes;
  // A participant without a team leaves team totals alone.
  ASSERT_TRUE(form->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {other}));
  form->actDelete->trigger();
  EXPECT_EQ(Value(teamTotals).toInt(), 1);
  ASSERT_TRUE(form->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {member}));
  // After the member is deleted, the rebuild finds no complete team and removes the team total of
  // 99. No participants are left.
  form->actDelete->trigger();
  EXPECT_EQ(Value(teamTotals).toInt(), 0);
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("0 records"));
}

TEST_F(ParticipantsPanelTest, DeleteResultsRemovesEveryTotalAndRecalculates)
{
  const int participant = NewParticipant(true);
  // StoreShots adds one total. The insert adds a second one with total number 3, so the
  // participant starts with two totals rows.
  StoreShots(participant, {10, 9});
  Exec(QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Completed, Printed, Remarks) VALUES "
                      "(%1, 3, 0, 0, '')")
           .arg(participant));
  auto form = OpenPanel();
  ASSERT_EQ(TotalsRows(participant), 2);
  Answer = mrNo;
  // No leaves both totals; Yes removes all of them and then recalculates.
  form->actDeleteResults->trigger();
  EXPECT_EQ(TotalsRows(participant), 2);
  Answer = mrYes;
  form->actDeleteResults->trigger();
  EXPECT_EQ(Messages.back(),
            QStringLiteral("Weet u zeker dat alle resultaten van deze deelnemer verwijderd moeten worden?"));
  EXPECT_EQ(TotalsRows(participant), 0);
  // The recalculation took the personal total away as well.
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM PersonalTotals WHERE ParticipantID = %1").arg(participant))
          .toInt(),
      0);
}

// ---- Edit mode, chooser, language ----------------------------------------------------------

TEST_F(ParticipantsPanelTest, EditModeSurvivesARestartAndDecidesTheDefaultAction)
{
  // The first panel starts in mode 0 (register). Result mode is chosen, and the panel is destroyed
  // at the end of the block.
  const int participant = NewParticipant(false);
  {
    auto form = OpenPanel();
    EXPECT_EQ(form->EditMode(), 0);
    form->actEditModeResult->setChecked(true);
  }
  // A new panel reads the stored mode back as 1, with the result-mode action checked.
  auto form = OpenPanel();
  EXPECT_EQ(form->EditMode(), 1);
  EXPECT_TRUE(form->actEditModeResult->isChecked());
  int results = 0;
  AnswerWindow<TfrmResultEdit>(
      [&results](TfrmResultEdit &window)
      {
        ++results;
        static_cast<QDialog &>(window).reject();
      });
  // In result mode the default action opens the standard result form for the current, and only,
  // participant.
  form->DefaultAction();
  EXPECT_EQ(results, 1);
  EXPECT_EQ(form->CurrentParticipantID(), participant);
  form->actEditModeRegister->setChecked(true);
}

TEST_F(ParticipantsPanelTest, ChooserRunsModallyWithoutToolbarOrFilter)
{
  NewParticipant(false, QStringLiteral("Aalders"));
  const int second = NewParticipant(false, QStringLiteral("Bakker"));
  bool toolbarHidden = false;
  bool docked = true;
  // The answer runs inside the panel's own modal loop, started by ChooseParticipant. It checks how
  // the panel looks there and picks Bakker with Enter.
  AnswerWindow<TfrmParticipantsShortCompetition>(
      [&, second](TfrmParticipantsShortCompetition &form)
      {
        toolbarHidden = !form.tbMain()->isVisible();
        docked = form.Docked();
        EXPECT_FALSE(form.Filter().GetActive());
        form.cdsParticipants().Locate(QStringLiteral("ParticipantID"), {second});
        TypeKey(form.grdParticipants(), Qt::Key_Return);
      });
  TParticipantBO chosen;
  // Enter in the chooser ends it with true and fills `chosen` with the row's participant and its
  // competition discipline.
  EXPECT_TRUE(TfrmParticipantsShortCompetition::ChooseParticipant(&chosen));
  EXPECT_TRUE(toolbarHidden);
  EXPECT_FALSE(docked);
  EXPECT_EQ(chosen.GetParticipantID(), second);
  EXPECT_EQ(chosen.GetCompetitionDisciplineID(), Discipline);

  // Rejecting the chooser makes it return false; a null target is passed to this call.
  AnswerWindow<TfrmParticipantsShortCompetition>([](TfrmParticipantsShortCompetition &form)
                                                 { form.reject(); });
  EXPECT_FALSE(TfrmParticipantsShortCompetition::ChooseParticipant(nullptr));
}

TEST_F(ParticipantsPanelTest, LanguageChangeReCaptionsAndTheListenerGoesWithThePanel)
{
  NewParticipant(false);
  TLanguageManager &manager = LanguageManager();
  auto form = OpenPanel();
  // The grid's name-column caption comes from this language item. Changing the text and notifying
  // listeners must re-caption the open panel.
  TLanguageItem *item = manager.GetLanguageList()->FindItem(
      QStringLiteral("forms.ParticipantsShortCompetition.grdData.Columns.Name"));
  ASSERT_NE(item, nullptr);
  item->SetText(QStringLiteral("Naam deelnemer"));
  manager.NotifyListeners();
  TCvDBGrid &grid = *form->grdParticipants();
  EXPECT_EQ(grid.ColumnTitle(grid.FindColumn(QStringLiteral("ParticipantFullName"))),
            QStringLiteral("Naam deelnemer"));
  // The panel is destroyed first, so the next notification runs with its listener gone. Reaching
  // the lines below shows a freed panel is not called.
  form.reset();
  // A freed panel is not called any more.
  manager.NotifyListeners();
  item->SetText(QStringLiteral(">general.Name"));
}

// ---- Seams ----------------------------------------------------------------------------------

TEST_F(ParticipantsPanelTest, ActionsWithoutTheirWindowsStayHidden)
{
  // The first block runs with every hook empty: the listed actions are hidden, and only score
  // editing stays visible.
  const int participant = NewParticipant(false);
  {
    auto form = OpenPanel();
    for (QAction *action :
         {form->actUnlimitedSeries, form->actDivisorSeries, form->actYearResults,
          form->actParticipantAllRoundShotEditor, form->actFilter, form->actExport, form->actWordMailMerge,
          form->actPrintParticipantList, form->actSaveVisibleParticpantResultsAsPDF, form->actMultiScoreEdit})
      EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
    EXPECT_TRUE(form->actScoreEdit->isVisible());
  }

  // Filled seams show their actions and get the panel's arguments; series
  // stay hidden for a simple match whatever the settings say.
  ChangeInput(
      [](TInputSettings &input)
      {
        // Both series options are switched on, yet unlimited series stays hidden below because the
        // match is a simple one.
        input.SetUseUnlimitedSeries(true);
        input.SetUseDivisor(true);
      });
  QStringList calls;
  // Each hook records its call, with its arguments turned into text.
  ParticipantsPanelActions().YearResults = [&](int id) { calls << QStringLiteral("year %1").arg(id); };
  ParticipantsPanelActions().UnlimitedSeries = [&](int id)
  { calls << QStringLiteral("unlimited %1").arg(id); };
  // The filter hook turns the filter on and returns true. That checks the filter action and makes
  // the export below receive an active filter.
  ParticipantsPanelActions().EditFilter = [&](TVnFilter &filter)
  {
    filter.SetActive(true);
    return true;
  };
  ExchangeServices().ExportParticipants = [&](const TVnFilter *filter, const QString &orderBy, bool ascending)
  {
    calls << QStringLiteral("export %1 %2 %3").arg(filter && filter->GetActive()).arg(orderBy).arg(ascending);
  };
  auto form = OpenPanel();
  EXPECT_FALSE(form->actUnlimitedSeries->isVisible());
  EXPECT_TRUE(form->actYearResults->isVisible());
  EXPECT_TRUE(form->actFilter->isVisible());
  form->actYearResults->trigger();
  form->actFilter->trigger();
  EXPECT_TRUE(form->actFilter->isChecked());
  // A descending name sort reaches the export as order "ParticipantFullName" and ascending false,
  // written "0", next to the active filter, written "1".
  form->grdParticipants()->ApplySort(QStringLiteral("ParticipantFullName"), false);
  form->actExport->trigger();
  EXPECT_EQ(calls, QStringList({QStringLiteral("year %1").arg(participant),
                                QStringLiteral("export 1 ParticipantFullName 0")}));
}

TEST_F(ParticipantsPanelTest, PdfCardsOneFilePerRowUnderTheExportFolder)
{
  // One shooter in two disciplines has two rows of one name.
  const int jansen = NewParticipant(false, QStringLiteral("Jansen"));
  // A second participant with the same name gets RegisterID 5. A third has "../.." as its name,
  // and the competition title is set to "..", to show that neither can move a file out of the
  // export folder.
  const int other = NewParticipant(false, QStringLiteral("Jansen"));
  NewParticipant(false, QStringLiteral("../.."));
  Exec(QStringLiteral("UPDATE Participants SET RegisterID = 5 WHERE ParticipantID = %1").arg(other));
  Exec(QStringLiteral("UPDATE Competitions SET Title = '..' WHERE CompetitionID = %1").arg(Competition));
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
  QStringList files;
  // The hook records each file name instead of printing. Every call must be for the graphic card
  // of total 0 of a real participant.
  ResultPrintServices().PrintIndividualResultToFile =
      [&](int participantID, bool textVariant, int totalNumber, const QString &fileName)
  {
    EXPECT_FALSE(textVariant);
    EXPECT_EQ(totalNumber, 0);
    EXPECT_GT(participantID, 0);
    files << fileName;
  };
  auto form = OpenPanel();
  ASSERT_TRUE(form->actSaveVisibleParticpantResultsAsPDF->isVisible());
  form->actSaveVisibleParticpantResultsAsPDF->trigger();
  ASSERT_EQ(files.size(), 3);
  // Every file must resolve, after cleanPath, under the documents folder's Export directory and
  // sit in a ResultsAsPDF subfolder.
  const QString root = QDir::cleanPath(GetDocumentsFolder() + QStringLiteral("Export")) + QLatin1Char('/');
  QStringList names;
  for (const QString &file : files)
  {
    EXPECT_TRUE(QDir::cleanPath(file).startsWith(root)) << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("/ResultsAsPDF/"))) << file.toStdString();
    names << QFileInfo(file).fileName();
  }
  names.sort();
  // removeDuplicates returning 0 means all three file names differ, the two same-named rows
  // included.
  EXPECT_EQ(names.removeDuplicates(), 0);
  // The target folder is created before the files are written.
  EXPECT_TRUE(QDir(QFileInfo(files.front()).absolutePath()).exists());
  EXPECT_TRUE(names.contains(QStringLiteral("Jansen, Piet.pdf"))) << names.join('|').toStdString();
  EXPECT_EQ(jansen, jansen);
}

TEST(PdfFileNames, NamesAreValidAndUnique)
{
  // TPdfFileNames remembers the names it has given out, so each Next depends on the earlier calls.
  TPdfFileNames names(QStringLiteral("/tmp/x/"));
  EXPECT_EQ(names.Next(QStringLiteral("Jansen, Piet"), QStringLiteral("1")),
            QStringLiteral("/tmp/x/Jansen, Piet.pdf"));
  // The same name in other case counts as a clash, so the second argument, 12 here, is appended.
  EXPECT_EQ(names.Next(QStringLiteral("jansen, piet"), QStringLiteral("12")),
            QStringLiteral("/tmp/x/jansen, piet 12.pdf"));
  // A third clash without a second argument gets a counter instead, so the name ends in " (2)".
  EXPECT_EQ(names.Next(QStringLiteral("Jansen, Piet"), QString()),
            QStringLiteral("/tmp/x/Jansen, Piet (2).pdf"));
  // A slash becomes an underscore and a colon becomes a hyphen; ".." becomes "__".
  EXPECT_EQ(names.Next(QStringLiteral("a/b:c"), QString()), QStringLiteral("/tmp/x/a_b-c.pdf"));
  EXPECT_EQ(names.Next(QStringLiteral(".."), QString()), QStringLiteral("/tmp/x/__.pdf"));
  // Leading and trailing dots and blanks never reach the file system.
  EXPECT_EQ(SafeFileNamePart(QStringLiteral(" ... ")), QStringLiteral("_____"));
  // Each of the five characters, dots, blanks and the backslash, becomes an underscore.
  EXPECT_EQ(SafeFileNamePart(QStringLiteral("..\\..")), QStringLiteral("_____"));
}

TEST_F(ParticipantsPanelTest, RecentTemplatesMergeTheRowWithItsOwnFilter)
{
  const int participant = NewParticipant(false);
  {
    // The recent-template list is emptied and holds one path with an ampersand. It is saved before
    // the panel opens, so the panel builds its submenu from it.
    TVinterLocalSettings settings;
    settings.Load();
    settings.MRULists.WordMailMergeTemplates.SetText(QString());
    settings.MRULists.WordMailMergeTemplates.Add(QStringLiteral("/sjablonen/Oost&West.docx"));
    settings.Save();
  }
  QStringList merged;
  // The hook requires a non-null, active filter and records the template with the filter's SQL.
  ExchangeServices().MailMergeParticipantsWithTemplate =
      [&](const QString &templateFile, const TVnFilter *filter, const QString &, bool)
  {
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->GetActive());
    merged << templateFile + QLatin1Char('|') + filter->GetSQL();
  };
  auto form = OpenPanel();
  const QList<QAction *> items = form->miWordMergeSubMenu()->actions();
  ASSERT_EQ(items.size(), 1);
  // The ampersand shows as itself, not as an accelerator.
  EXPECT_EQ(items.front()->text(), QStringLiteral("/sjablonen/Oost&&West.docx"));
  EXPECT_TRUE(form->miWordMergeSubMenu()->menuAction()->isVisible());
  // Merging with item 0 passes a filter made just for the current row, p.ParticipantID equal to
  // its ID.
  form->MailMergeWithTemplate(0);
  EXPECT_EQ(merged,
            QStringList{QStringLiteral("/sjablonen/Oost&West.docx|p.ParticipantID = %1").arg(participant)});
  // The panel's own filter is left alone.
  EXPECT_FALSE(form->Filter().GetActive());
  // The list is emptied again, so a later panel does not find the template in the stored settings.
  TVinterLocalSettings settings;
  settings.Load();
  settings.MRULists.WordMailMergeTemplates.SetText(QString());
  settings.Save();
}

// A result stored through the dispatcher shows in the list as soon as its
// form closes with OK, without the refresh button; a cancelled form leaves
// the list as it was.
TEST_F(ParticipantsPanelTest, AStoredResultShowsAsSoonAsItsFormCloses)
{
  // Two personal shots per result, so typing "98" fills a card with a nine and an eight.
  UpdateCategories(QStringLiteral("PersonalShots = 2"));
  const int participant = NewParticipant(false);
  auto form = OpenPanel();
  // Shown here, unlike in most tests, because the F5 key below needs an active window.
  form->show();
  const auto total = [&form, participant]
  {
    form->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {participant});
    return form->cdsParticipants().FieldByName(QStringLiteral("PersonalTotal")).AsString();
  };
  ASSERT_TRUE(total().isEmpty());
  for (const bool ok : {false, true})
  {
    AnswerWindow<TfrmResultEdit>(
        [ok](TfrmResultEdit &window)
        {
          // Whole-number entry makes "98" two shots, 9 and 8, rather than one decimal value.
          window.Entry().DecimalEntry = false;
          TypeText(window.Grid(), QStringLiteral("98"));
          auto *button = window.findChild<QPushButton *>(QLatin1String(ok ? "btnOk" : "btnCancel"));
          ASSERT_NE(button, nullptr);
          // The visibility check skips the click if the form has already closed itself after the
          // shots were typed.
          if (window.isVisible())
            MouseClick(button);
        });
    // Answer is what any question on closing gets: No on the cancel round, Yes on the OK round.
    Answer = ok ? mrYes : mrNo;
    // F5 is the panel's shortcut: it reaches the panel while the panel is
    // the active window, as it is again once the result form has gone.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    TypeKey(form->grdParticipants(), Qt::Key_F5);
    if (!ok)
    {
      EXPECT_TRUE(total().isEmpty());
    }
  }
  // After the OK round the total is 9 plus 8, 17, read from the list without a refresh.
  EXPECT_EQ(total().toDouble(), 17.0);
}

// A team with fewer members than its category counts for the team total is
// marked in the team column, so the missing team total has a visible cause.
TEST_F(ParticipantsPanelTest, AnIncompleteTeamIsMarkedInTheTeamColumn)
{
  const int member = NewParticipant(true);
  const int teamID =
      Value(QStringLiteral("SELECT TeamID FROM Participants WHERE ParticipantID = %1").arg(member)).toInt();
  const QString teamName =
      Value(QStringLiteral("SELECT TeamName FROM Teams WHERE TeamID = %1").arg(teamID)).toString();
  NewParticipant(false, QStringLiteral("Zonder"));
  // Two shooters per team, while the team has one member, so its name gets " (onvolledig)". The
  // participant without a team shows an empty team name.
  UpdateCategories(QStringLiteral("ShootersInTeam = 2"));
  auto form = OpenPanel();
  QStringList names = ListColumn(*form, QStringLiteral("TeamName"));
  names.sort();
  EXPECT_EQ(names, (QStringList{QString(), teamName + QStringLiteral(" (onvolledig)")}));
  // The second member completes it.
  Exec(QStringLiteral("UPDATE Participants SET TeamID = %1 WHERE TeamID IS NULL").arg(teamID));
  form->actRefresh->trigger();
  EXPECT_EQ(ListColumn(*form, QStringLiteral("TeamName")), (QStringList{teamName, teamName}));
}

TEST_F(ParticipantsPanelTest, AllRoundShotEditorGetsTheRowAndTheListReloadsAfterIt)
{
  const int participant = NewParticipant(false);
  QList<int> calls;
  // The hook records the ID and adds a participant, standing for what the editor would have
  // stored.
  ParticipantsPanelActions().AllRoundShotEditor = [&](int id)
  {
    calls << id;
    // What the editor stored shows once it closes.
    NewParticipant(false, QStringLiteral("Pietersen"));
  };
  auto form = OpenPanel();
  ASSERT_TRUE(form->actParticipantAllRoundShotEditor->isVisible());
  // A reference to the grid's dataset, taken before the trigger. The same object shows two records
  // once the panel reloads after the editor.
  TCvClientDataset &rows = *form->grdParticipants()->DataSet();
  ASSERT_EQ(rows.RecordCount(), 1);
  form->actParticipantAllRoundShotEditor->trigger();
  EXPECT_EQ(calls, QList<int>{participant});
  EXPECT_EQ(rows.RecordCount(), 2);
}

} // namespace participants_short_competition_test
