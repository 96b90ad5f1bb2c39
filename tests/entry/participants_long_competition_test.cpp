// The participants panel of period competitions, its round chooser and its
// previous-period dialog, against a real database, driven as the scoring
// office drives them.

#include "result_entry_fixture.h"

#include "support/event_handlers.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "app/client_dataset.h"
#include "app/folders.h"
#include "app/general_texts.h"
#include "app/language_list.h"
#include "app/main_window_services.h"
#include "app/ui/db_grid.h"
#include "entry/participants_long_competition.h"
#include "entry/period_quick_board.h"
#include "entry/result_entry.h"
#include "app/ui/nullable_date_edit.h"
#include "entry/ui/choose_total_number_form.h"
#include "entry/ui/long_competition_quick_edit_board_form.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/participants_long_competition_form.h"
#include "entry/ui/period_history_form.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/result_edit_multi_discipline_form.h"
#include "model/competition_rounds.h"
#include "model/long_competition_settings.h"
#include "model/period_total_bo.h"

namespace participants_long_competition_test
{

namespace
{

// Fixture for the period-competition panel. Each test sets CompetitionType to 1 and reloads the
// competition so the management object sees it. HasFatalFailure stops SetUp when the base fixture
// already failed.
class LongCompetitionPanel : public ResultEntryTest
{
protected:
  void SetUp() override
  {
    ResultEntryTest::SetUp();
    if (HasFatalFailure())
      return;
    RegisterGeneralWords(LanguageManager());
    ForgetStoredLayout();
    // Print hooks are cleared, so print actions stay hidden unless a test sets a hook, as the
    // print tests rely on.
    ResultPrintServices() = TVnResultPrintServices();
    Exec(QStringLiteral("UPDATE Competitions SET CompetitionType = 1 WHERE CompetitionID = %1")
             .arg(Competition));
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
  }

  void TearDown() override
  {
    ResultPrintServices() = TVnResultPrintServices();
    ForgetStoredLayout();
    ResultEntryTest::TearDown();
  }

  static void ForgetStoredLayout()
  {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"));
    settings.remove(QStringLiteral("Vinter/Forms/frmParticipants"));
    settings.remove(QStringLiteral("Vinter/Forms/frmParticipantsLongCompetition"));
  }

  // Stores one non-mandatory round per number, then loads the existing settings row and changes
  // only start round, round type and description. RefreshCaches lets the panel and the chooser see
  // the new definition.
  void DefineRounds(std::initializer_list<int> numbers, int startRound, int roundType = lcrtNumber)
  {
    TCompetitionRounds rounds;
    rounds.SetCompetitionID(Competition);
    for (int n : numbers)
    {
      TCompetitionRoundBO *round = rounds.AddRound();
      round->SetTotalNumber(n);
      round->SetMandatory(false);
    }
    ASSERT_TRUE(Store(rounds));
    TLongCompetitionSettings settings;
    settings.SetCompetitionID(Competition);
    Load(settings);
    settings.SetStartRound(startRound);
    settings.SetRoundType(roundType);
    settings.SetRoundDescription(QStringLiteral("Ronde"));
    ASSERT_TRUE(Store(settings));
    RefreshCaches();
  }

  // Round totals as the quick board stores them: totals rows, round totals
  // and the period total.
  void StoreRounds(int participant, std::initializer_list<std::pair<int, double>> totals)
  {
    // Each (round, total) pair becomes one quick board change. Storing them through
    // StoreQuickBoardChanges in a transaction writes totals, round totals and the period total
    // just as the board does.
    std::vector<TQuickBoardChange> changes;
    for (const auto &[round, total] : totals)
      changes.push_back({participant, round, total});
    // Settings are loaded fresh on each call because DefineRounds or a test may have changed them
    // since.
    TLongCompetitionSettings settings;
    settings.SetCompetitionID(Competition);
    Load(settings);
    Action([&](TFwCustomSQLTransaction &t)
           { StoreQuickBoardChanges(t, CompetitionManagement().GetCompetition(), settings, changes); });
  }

  std::unique_ptr<TfrmParticipantsLongCompetition> OpenPanel()
  {
    auto form = std::make_unique<TfrmParticipantsLongCompetition>();
    form->LoadParticipants();
    return form;
  }

  // Locate moves the dataset's current record to the participant, so reading a cell also changes
  // the row that CurrentParticipantID reports.
  static QString Cell(TfrmParticipantsLongCompetition &form, int participant, const char *field)
  {
    TCvClientDataset &data = form.cdsParticipants();
    EXPECT_TRUE(data.Locate(QStringLiteral("ParticipantID"), {participant}));
    return data.FieldByName(QLatin1String(field)).AsString();
  }

  static QString Title(TfrmParticipantsLongCompetition &form, const char *field)
  {
    TCvDBGrid &grid = *form.grdParticipants();
    return grid.ColumnTitle(grid.FindColumn(QLatin1String(field)));
  }

  // Counts the participant's rows in any table; the table name is inserted into the query text.
  int RoundRows(const QString &table, int participant)
  {
    return Value(
               QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ParticipantID = %2").arg(table).arg(participant))
        .toInt();
  }
};

// ---- The list ----------------------------------------------------------------------

TEST_F(LongCompetitionPanel, LatestRoundsFollowThePeriodOrderAndTheRowSurvivesARefresh)
{
  // Twelve numbered rounds, and the period starts at round 9. In period order the rounds run 9,
  // 10, 11, 12, 1, 2, 3 and so on.
  DefineRounds({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 9);
  const int jansen = NewParticipant(false, QStringLiteral("Jansen"));
  const int bakker = NewParticipant(false, QStringLiteral("Bakker"));
  Exec(
      QStringLiteral("UPDATE Participants SET Comment = 'Linkshandig' WHERE ParticipantID = %1").arg(jansen));
  StoreRounds(jansen, {{11, 90}, {3, 95}});
  StoreRounds(bakker, {{10, 80}});

  auto form = OpenPanel();
  // Round 3 closes the period that started at 9: it is more recent than 11.
  EXPECT_EQ(form->LatestRounds(), (TLatestRounds{3, 11, 10, -1}));
  // RoundTotal1 to RoundTotal4 follow LatestRounds {3, 11, 10, -1}. Jansen has 95 in round 3 and
  // 90 in round 11, has nothing in round 10, and gets a period total of 95 + 90 = 185. Bakker's
  // round 10 lands in his third column.
  EXPECT_EQ(Cell(*form, jansen, "RoundTotal1"), QStringLiteral("95"));
  EXPECT_EQ(Cell(*form, jansen, "RoundTotal2"), QStringLiteral("90"));
  EXPECT_EQ(Cell(*form, jansen, "RoundTotal3"), QString());
  EXPECT_EQ(Cell(*form, jansen, "RoundTotal4"), QString());
  EXPECT_EQ(Cell(*form, jansen, "PeriodTotal").toDouble(), 185.0);
  EXPECT_EQ(Cell(*form, bakker, "RoundTotal3"), QStringLiteral("80"));
  EXPECT_EQ(Cell(*form, jansen, "ParticipantFullName"), QStringLiteral("Jansen, Piet"));
  EXPECT_EQ(Cell(*form, jansen, "ClubFullName"), QStringLiteral("De Roos - Ede"));
  // The second status panel counts the listed records.
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("2 records"));

  // The four round columns are visible with positional titles. The id, personal shots and comment
  // columns exist but are hidden.
  const struct
  {
    const char *Field;
    bool Visible;
    const char *Title;
  } columns[] = {{"RoundTotal1", true, "Laatste"},
                 {"RoundTotal2", true, "L-1"},
                 {"RoundTotal3", true, "L-2"},
                 {"RoundTotal4", true, "L-3"},
                 {"ParticipantFullName", true, "Naam"},
                 {"ParticipantID", false, "ParticipantID"},
                 {"PersonalShots", false, "Pers. schoten"},
                 {"ParticipantComment", false, "Opmerking"}};
  TCvDBGrid &grid = *form->grdParticipants();
  for (const auto &c : columns)
  {
    const int column = grid.FindColumn(QLatin1String(c.Field));
    ASSERT_GE(column, 0) << c.Field;
    EXPECT_EQ(grid.ColumnVisible(column), c.Visible) << c.Field;
    EXPECT_EQ(grid.ColumnTitle(column), QString::fromUtf8(c.Title)) << c.Field;
  }
  TCvClientDataset &data = form->cdsParticipants();
  // The dataset reports field names in upper case. RowHasComment is true only for Jansen's row,
  // the only one with a comment.
  const int idField = data.FieldNames().indexOf(QStringLiteral("PARTICIPANTID"));
  for (int position = 0; position < data.RecordCount(); ++position)
    EXPECT_EQ(form->RowHasComment(position), data.Value(position, idField).toInt() == jansen);

  // More rounds: the four latest, the oldest of them dropped.
  StoreRounds(bakker, {{1, 70}, {2, 75}});
  // The current row is set to Bakker before the refresh, to check that the refresh keeps the same
  // participant current.
  ASSERT_TRUE(data.Locate(QStringLiteral("ParticipantID"), {bakker}));
  form->actRefresh->trigger();
  // With rounds 1 and 2 added, period order ends 11, 12, 1, 2, 3. The four latest with results are
  // 3, 2, 1, 11, and round 10 drops out.
  EXPECT_EQ(form->LatestRounds(), (TLatestRounds{3, 2, 1, 11}));
  EXPECT_EQ(form->CurrentParticipantID(), bakker);
  EXPECT_EQ(Cell(*form, bakker, "RoundTotal2"), QStringLiteral("75"));
}

TEST_F(LongCompetitionPanel, WithoutResultsEveryRoundColumnIsEmpty)
{
  DefineRounds({1, 2}, 1);
  const int jansen = NewParticipant(false);
  auto form = OpenPanel();
  // Without any results every position is -1, and even the period total is empty rather than 0.
  EXPECT_EQ(form->LatestRounds(), (TLatestRounds{-1, -1, -1, -1}));
  for (const char *field : {"RoundTotal1", "RoundTotal2", "RoundTotal3", "RoundTotal4", "PeriodTotal"})
    EXPECT_EQ(Cell(*form, jansen, field), QString()) << field;
}

TEST_F(LongCompetitionPanel, LanguageChangeReCaptionsAndTheListenerGoesWithThePanel)
{
  NewParticipant(false);
  TLanguageManager &manager = LanguageManager();
  auto form = OpenPanel();
  TLanguageItem *item = manager.GetLanguageList()->FindItem(
      QStringLiteral("forms.ParticipantsLongCompetition.grdData.Columns.LastRound"));
  ASSERT_NE(item, nullptr);
  // Changing the language item and notifying re-captions the open panel's last-round column title.
  item->SetText(QStringLiteral("Recent"));
  manager.NotifyListeners();
  EXPECT_EQ(Title(*form, "RoundTotal1"), QStringLiteral("Recent"));
  // After the panel is destroyed, the next notification must not reach it. The original text is
  // then put back so later tests see the default caption.
  form.reset();
  // A freed panel is not called any more.
  manager.NotifyListeners();
  item->SetText(QStringLiteral("Laatste"));
}

// ---- Participants and results -------------------------------------------------------------

TEST_F(LongCompetitionPanel, DeleteAndDeleteResultsAskFirstAndRecalculate)
{
  DefineRounds({1, 2}, 1);
  const int jansen = NewParticipant(false, QStringLiteral("Jansen"));
  const int bakker = NewParticipant(false, QStringLiteral("Bakker"));
  StoreRounds(jansen, {{1, 90}, {2, 80}});
  auto form = OpenPanel();
  ASSERT_TRUE(form->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {jansen}));

  // With mrNo the question is asked and both totals rows stay. With mrYes the totals and round
  // totals go, the period total is recalculated to 0 (COALESCE also gives 0 when no row is left),
  // and the round cell empties.
  Answer = mrNo;
  form->actDeleteResults->trigger();
  EXPECT_EQ(Messages.back(),
            QStringLiteral("Weet u zeker dat alle resultaten van deze deelnemer verwijderd moeten worden?"));
  EXPECT_EQ(TotalsRows(jansen), 2);
  Answer = mrYes;
  form->actDeleteResults->trigger();
  EXPECT_EQ(TotalsRows(jansen), 0);
  EXPECT_EQ(RoundRows(QStringLiteral("RoundTotals"), jansen), 0);
  // The period total was recalculated from no rounds at all.
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COALESCE(MAX(PeriodTotal), 0) FROM PeriodTotals WHERE ParticipantID = %1")
                .arg(jansen))
          .toDouble(),
      0.0);
  EXPECT_EQ(Cell(*form, jansen, "RoundTotal1"), QString());

  ASSERT_TRUE(form->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {bakker}));
  Answer = mrNo;
  form->actDelete->trigger();
  // Only the start of the message is compared.
  EXPECT_TRUE(
      Messages.back().startsWith(QStringLiteral("Weet u zeker dat deze deelnemer verwijderd moet worden?")));
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("2 records"));
  Answer = mrYes;
  form->actDelete->trigger();
  // Deleting reloads the list, and the count drops from 2 to 1.
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("1 records"));
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM Participants WHERE ParticipantID = %1").arg(bakker)).toInt(),
      0);
}

TEST_F(LongCompetitionPanel, NewAndEditGoThroughTheParticipantEditorAndReload)
{
  DefineRounds({1}, 1);
  const int existing = NewParticipant(false, QStringLiteral("Bakker"));
  // A shooter not yet taking part is inserted directly. RefreshCaches lets the editor find shooter
  // 690.
  Exec(QStringLiteral(
      "INSERT INTO Shooters (ShooterID, LastName, FirstName, MainClubID) VALUES (690, 'Zwart', "
      "'Anna', 701)"));
  RefreshCaches();
  auto form = OpenPanel();
  int editors = 0;
  AnswerModal<TfrmParticipantOpenMatch>(
      [&editors](TfrmParticipantOpenMatch &editor)
      {
        ++editors;
        // The shooter chooser would open by itself; the test chooses.
        editor.tmrChooseShooter()->stop();
        editor.SetShooter(690);
        editor.btnOkClick();
        // If OK left the editor open, it is rejected so the modal loop ends and the test goes on.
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
  // The new participant is reloaded into the list and made the current row.
  EXPECT_EQ(form->CurrentParticipantID(), added);

  // Edit in register mode by Enter: the comment is stored and listed.
  ASSERT_TRUE(form->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {existing}));
  AnswerModal<TfrmParticipantOpenMatch>(
      [&editors](TfrmParticipantOpenMatch &editor)
      {
        ++editors;
        auto *comment = editor.findChild<QLineEdit *>(QStringLiteral("edComment"));
        ASSERT_NE(comment, nullptr);
        comment->setText(QStringLiteral("Rolstoel"));
        editor.btnOkClick();
        if (editor.isVisible())
          editor.reject();
      });
  // Enter on the grid in register mode opens the participant editor for the current row. The
  // stored comment shows in the reloaded row.
  TypeKey(form->grdParticipants(), Qt::Key_Return);
  EXPECT_EQ(editors, 2);
  EXPECT_EQ(form->CurrentParticipantID(), existing);
  EXPECT_EQ(form->cdsParticipants().FieldByName(QStringLiteral("ParticipantComment")).AsString(),
            QStringLiteral("Rolstoel"));
}

TEST_F(LongCompetitionPanel, ResultEntryAsksTheRoundAndOpensTheFormOfTheDiscipline)
{
  DefineRounds({1, 2, 3}, 1);
  const int jansen = NewParticipant(false);
  StoreRounds(jansen, {{1, 90}});
  auto form = OpenPanel();

  // The chooser proposes the first round without a result; the form gets it.
  QString proposed;
  AnswerModal<TfrmChooseTotalNumber>(
      [&proposed](TfrmChooseTotalNumber &chooser)
      {
        proposed = chooser.edTotalNumber()->text();
        chooser.btnOk()->click();
      });
  int standard = 0;
  AnswerModal<TfrmResultEdit>(
      [&standard](TfrmResultEdit &result)
      {
        ++standard;
        static_cast<QDialog &>(result).reject();
      });
  form->actScoreEdit->trigger();
  // Round 1 already has a result, so the chooser proposes 2. The standard result form opens once,
  // and cancelling it stores no totals row.
  EXPECT_EQ(proposed, QStringLiteral("2"));
  EXPECT_EQ(standard, 1);
  // A cancelled form stores nothing for the round.
  EXPECT_EQ(TotalsRows(jansen), 1);

  // A cancelled chooser opens nothing.
  AnswerModal<TfrmChooseTotalNumber>([](TfrmChooseTotalNumber &chooser) { chooser.reject(); });
  form->actScoreEdit->trigger();
  EXPECT_EQ(standard, 1);

  // Linked disciplines get their own form; the result mode's Enter does the same.
  Exec(QStringLiteral(
           "UPDATE CompetitionDisciplines SET MultiDiscipline = 1 WHERE CompetitionDisciplineID = %1")
           .arg(Discipline));
  int multi = 0;
  AnswerModal<TfrmChooseTotalNumber>([](TfrmChooseTotalNumber &chooser) { chooser.btnOk()->click(); });
  AnswerModal<TfrmResultEditMultiDiscipline>(
      [&multi](TfrmResultEditMultiDiscipline &result)
      {
        ++multi;
        static_cast<QDialog &>(result).reject();
      });
  // In result mode Enter starts result entry like actScoreEdit. With MultiDiscipline set, the
  // multi-discipline form opens instead of the standard one. Register mode is set back at the end.
  form->actEditModeResult->setChecked(true);
  TypeKey(form->grdParticipants(), Qt::Key_Return);
  EXPECT_EQ(multi, 1);
  EXPECT_EQ(standard, 1);
  form->actEditModeRegister->setChecked(true);
}

TEST_F(LongCompetitionPanel, ConfirmedRoundEntryReloadsTheList)
{
  DefineRounds({1, 2}, 1);
  // Two shots make a round.
  UpdateCategories(QStringLiteral("PersonalShots = 2"));
  const int jansen = NewParticipant(false);
  StoreRounds(jansen, {{1, 90}});
  auto form = OpenPanel();
  AnswerModal<TfrmChooseTotalNumber>([](TfrmChooseTotalNumber &chooser) { chooser.btnOk()->click(); });
  AnswerModal<TfrmResultEdit>(
      [](TfrmResultEdit &result)
      {
        // With decimal entry off, typing 98 gives the two shots 9 and 8, a round total of 17.
        // Round 2, proposed as the first without a result, is stored, and the period total becomes
        // 90 + 17 = 107.
        result.Entry().DecimalEntry = false;
        TypeText(result.Grid(), QStringLiteral("98"));
        result.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
      });
  form->actScoreEdit->trigger();
  EXPECT_EQ(form->LatestRounds(), (TLatestRounds{2, 1, -1, -1}));
  EXPECT_EQ(Cell(*form, jansen, "RoundTotal1"), QStringLiteral("17"));
  EXPECT_EQ(Cell(*form, jansen, "PeriodTotal").toDouble(), 107.0);
}

TEST_F(LongCompetitionPanel, RoundResultIsLoadedOrNewAndOnlyLinksChangeTheForm)
{
  DefineRounds({1, 2}, 1);
  const int jansen = NewParticipant(false);
  StoreRounds(jansen, {{2, 88}});
  // Discipline 21 (trap) comes with the reference data.
  const struct
  {
    const char *Name;
    int DisciplineID;
    int MultiDiscipline;
    TResultFormKind Kind;
  } cases[] = {{"rifle", 801, 0, TResultFormKind::Standard},
               {"clay target", 21, 0, TResultFormKind::Standard},
               {"linked", 801, 1, TResultFormKind::MultiDiscipline}};
  for (const auto &c : cases)
  {
    Exec(QStringLiteral("UPDATE CompetitionDisciplines SET DisciplineID = %1, MultiDiscipline = %2 WHERE "
                        "CompetitionDisciplineID = %3")
             .arg(c.DisciplineID)
             .arg(c.MultiDiscipline)
             .arg(Discipline));
    RefreshCaches();
    // An existing round comes back completed with its own number. A missing round gives a new,
    // uncompleted result whose Created equals Modified.
    TParticipantResultDispatch existing = PrepareRoundResult(ActionConnection(), jansen, 2);
    // The form kind depends only on MultiDiscipline. Both the rifle and the clay target discipline
    // give the standard form.
    EXPECT_EQ(existing.Kind, c.Kind) << c.Name;
    EXPECT_EQ(existing.Result->GetTotalNumber(), 2) << c.Name;
    EXPECT_TRUE(existing.Result->GetCompleted()) << c.Name;
    TParticipantResultDispatch fresh = PrepareRoundResult(ActionConnection(), jansen, 1);
    EXPECT_EQ(fresh.Result->GetTotalNumber(), 1) << c.Name;
    EXPECT_FALSE(fresh.Result->GetCompleted()) << c.Name;
    EXPECT_EQ(fresh.Result->GetCreated(), fresh.Result->GetModified()) << c.Name;
  }
  // Preparing results stores nothing: only the quick board row from round 2 remains.
  EXPECT_EQ(TotalsRows(jansen), 1);
}

// ---- The round chooser ----------------------------------------------------------------------

TEST_F(LongCompetitionPanel, ChooserProposesByModeAndRoundType)
{
  DefineRounds({1, 2, 9, 10, 11, 12}, 9);
  const int jansen = NewParticipant(false, QStringLiteral("Jansen"));
  const int bakker = NewParticipant(false, QStringLiteral("Bakker"));
  const int visser = NewParticipant(false, QStringLiteral("Visser"));
  StoreRounds(jansen, {{9, 90}, {10, 91}, {1, 80}});
  StoreRounds(bakker, {{1, 1}, {2, 2}, {9, 9}, {10, 10}, {11, 11}, {12, 12}});
  const int month = QDate::currentDate().month();
  // Builds a chooser for the participant and reads the proposed number and whether the date picker
  // is shown.
  const auto propose = [](int participant, bool printMode)
  {
    TfrmChooseTotalNumber chooser(participant, printMode);
    chooser.Prepare(1);
    return std::make_pair(chooser.edTotalNumber()->text().toInt(), chooser.dtpDate()->isVisibleTo(&chooser));
  };
  // Numbered rounds: period order in entry mode, the highest number in print mode.
  EXPECT_EQ(propose(jansen, false), std::make_pair(11, false));
  EXPECT_EQ(propose(bakker, false), std::make_pair(9, false));
  EXPECT_EQ(propose(visser, false), std::make_pair(9, false));
  EXPECT_EQ(propose(jansen, true), std::make_pair(10, false));
  EXPECT_EQ(propose(visser, true), std::make_pair(0, false));

  // Monthly rounds: the month, the last round with a result when printing.
  TLongCompetitionSettings settings;
  settings.SetCompetitionID(Competition);
  Load(settings);
  settings.SetRoundType(lcrtWeekNumber);
  ASSERT_TRUE(Store(settings));
  RefreshCaches();
  // With the other round type the date picker is shown. Entry mode proposes the current month
  // number. Print mode still proposes the last round with a result, or the month when there is
  // none.
  EXPECT_EQ(propose(jansen, false), std::make_pair(month, true));
  EXPECT_EQ(propose(jansen, true), std::make_pair(10, true));
  EXPECT_EQ(propose(visser, true), std::make_pair(month, true));

  // Picking a date takes its month.
  TfrmChooseTotalNumber chooser(jansen, false);
  chooser.Prepare(1);
  EXPECT_EQ(chooser.lblRoundDescription()->text(), QStringLiteral("Ronde"));
  // The chosen date always lies in a month other than the current one, so the changed proposal
  // proves the date was used.
  chooser.dtpDate()->SetDate(QDate(2024, month == 3 ? 4 : 3, 15));
  EXPECT_EQ(chooser.edTotalNumber()->text(), month == 3 ? QStringLiteral("4") : QStringLiteral("3"));
}

TEST_F(LongCompetitionPanel, ChooserAcceptsZeroAndEndsOnEmptyOrNonNumbers)
{
  DefineRounds({1}, 1);
  const int jansen = NewParticipant(false);
  const struct
  {
    const char *Text;
    bool Accepted;
    int Round;
  } cases[] = {{"0", true, 0}, {"7", true, 7}, {"", false, 5}, {"ab", false, 5}, {"-1", false, 5}};
  for (const auto &c : cases)
  {
    AnswerModal<TfrmChooseTotalNumber>(
        [text = QString::fromUtf8(c.Text)](TfrmChooseTotalNumber &chooser)
        {
          chooser.edTotalNumber()->setText(text);
          chooser.btnOk()->click();
        });
    int round = 5;
    EXPECT_EQ(TfrmChooseTotalNumber::Execute(jansen, round, false), c.Accepted) << c.Text;
    EXPECT_EQ(round, c.Round) << c.Text;
  }
  // The arrows step within 0 to 99.
  TfrmChooseTotalNumber chooser(jansen, false);
  chooser.edTotalNumber()->setText(QStringLiteral("0"));
  // Down at 0 stays 0 and up gives 1. The two-character limit keeps typed values at 99 or below.
  chooser.btnDown()->click();
  EXPECT_EQ(chooser.ChosenNumber(), 0);
  chooser.btnUp()->click();
  EXPECT_EQ(chooser.ChosenNumber(), 1);
  EXPECT_EQ(chooser.edTotalNumber()->maxLength(), 2);
}

// ---- The previous-period dialog ---------------------------------------------------------------

TEST(PeriodAverageKeys, OneSeparatorAndOneDecimal)
{
  const struct
  {
    const char *Text;
    int Caret;
    char16_t Key;
    char16_t Result; // 0: swallowed
  } cases[] = {{"7", 1, u'5', u'5'},  {"7", 1, u',', u';'},     {"7", 1, u'.', u';'}, {"7;", 2, u'5', u'5'},
               {"7;5", 3, u'6', 0},   {"7;5", 3, u'\b', u'\b'}, {"7;", 2, u',', 0},   {"75", 0, u',', 0},
               {"75", 1, u'.', u';'}, {"7", 1, u'a', 0},        {"", 0, u'-', 0}};
  for (const auto &c : cases)
  {
    // PeriodAverageKey returns the character to insert, or nothing to swallow the key. Digits
    // pass, and comma and dot become the given separator. The separator isn't accepted at the
    // start or a second time, and a digit after the one decimal is swallowed. Backspace passes,
    // and letters and minus don't.
    const std::optional<QChar> key = PeriodAverageKey(QString::fromUtf8(c.Text), c.Caret, QChar(c.Key), u';');
    if (c.Result == 0)
      EXPECT_FALSE(key.has_value()) << c.Text << " " << static_cast<int>(c.Key);
    else
      EXPECT_EQ(key.value_or(QChar()), QChar(c.Result)) << c.Text << " " << static_cast<int>(c.Key);
  }
}

TEST_F(LongCompetitionPanel, HistoryStoresTypedValuesAlikeAndEmptyFieldsAsNull)
{
  DefineRounds({1}, 1);
  const int jansen = NewParticipant(false);
  const QString separator(UserDecimalSeparator());
  for (const char *typed : {"7,56", "7.56"})
  {
    TPeriodTotalBO row;
    LoadPeriodTotal(ActionConnection(), jansen, row);
    TfrmPeriodHistory dialog(row);
    dialog.edPreviousAverage()->clear();
    // Typed with a comma or a dot, "7,56" and "7.56" both show 7, the user's separator and 5: the
    // second decimal is swallowed, so 7.5 is stored.
    TypeText(dialog.edPreviousAverage(), QString::fromUtf8(typed));
    EXPECT_EQ(dialog.edPreviousAverage()->text(), QStringLiteral("7") + separator + QStringLiteral("5"))
        << typed;
    dialog.edPreviousTotal()->clear();
    // The total edit drops the letter and the separator, so "1a2,3" becomes 123.
    TypeText(dialog.edPreviousTotal(), QStringLiteral("1a2,3"));
    EXPECT_EQ(dialog.edPreviousTotal()->text(), QStringLiteral("123"));
    dialog.edPreviousRounds()->setText(QStringLiteral("14"));
    ClickAsEvent(*dialog.btnOk());
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << typed;
    EXPECT_DOUBLE_EQ(
        Value(QStringLiteral("SELECT PreviousAverage FROM PeriodTotals WHERE ParticipantID = %1").arg(jansen))
            .toDouble(),
        7.5)
        << typed;
  }
  // Both stored values are read back as one text, so the check covers the total and the round
  // count together.
  EXPECT_EQ(Value(QStringLiteral("SELECT PreviousTotal || '/' || PreviousRoundCount FROM PeriodTotals WHERE "
                                 "ParticipantID = %1")
                      .arg(jansen))
                .toString(),
            QStringLiteral("123.00/14"));

  // The stored values come back; emptied fields store NULL.
  TPeriodTotalBO row;
  LoadPeriodTotal(ActionConnection(), jansen, row);
  TfrmPeriodHistory dialog(row);
  EXPECT_EQ(dialog.edPreviousTotal()->text(), QStringLiteral("123"));
  EXPECT_EQ(dialog.edPreviousAverage()->text(), QStringLiteral("7") + separator + QStringLiteral("5"));
  EXPECT_EQ(dialog.edPreviousRounds()->text(), QStringLiteral("14"));
  // Emptied fields store NULL, not 0, so the COALESCE over all three columns is NULL.
  dialog.edPreviousTotal()->clear();
  dialog.edPreviousAverage()->clear();
  dialog.edPreviousRounds()->clear();
  ClickAsEvent(*dialog.btnOk());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(
      IsNull(QStringLiteral("SELECT MAX(COALESCE(PreviousTotal, PreviousAverage, PreviousRoundCount)) FROM "
                            "PeriodTotals WHERE ParticipantID = %1")
                 .arg(jansen)));
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(LongCompetitionPanel, FailingHistoryStoreKeepsTheDialogOpen)
{
  DefineRounds({1}, 1);
  const int jansen = NewParticipant(false);
  // The check constraint makes a previous total of 5000 fail to store, which tests the dialog's
  // failure path.
  Exec(QStringLiteral(
      "ALTER TABLE PeriodTotals ADD CONSTRAINT CHK_TEST_PREVIOUS CHECK (PreviousTotal < 1000)"));
  auto form = OpenPanel();
  bool stayedOpen = false;
  AnswerModal<TfrmPeriodHistory>(
      [&stayedOpen](TfrmPeriodHistory &dialog)
      {
        dialog.edPreviousTotal()->setText(QStringLiteral("5000"));
        dialog.btnOk()->click();
        // After the failed store the dialog is still visible and not accepted. It is rejected here
        // so the modal call returns. One message is shown and no row is written.
        stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        dialog.reject();
      });
  form->actHistory->trigger();
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM PeriodTotals WHERE ParticipantID = %1").arg(jansen)).toInt(),
      0);

  // A corrected value stores the same new row after the failure.
  AnswerModal<TfrmPeriodHistory>(
      [](TfrmPeriodHistory &dialog)
      {
        // The first OK fails again, adding the second message. The corrected 500 then stores a new
        // row in the same dialog.
        dialog.edPreviousTotal()->setText(QStringLiteral("5000"));
        dialog.btnOk()->click();
        dialog.edPreviousTotal()->setText(QStringLiteral("500"));
        dialog.btnOk()->click();
      });
  form->actHistory->trigger();
  EXPECT_EQ(Messages.size(), 2);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT PreviousTotal FROM PeriodTotals WHERE ParticipantID = %1").arg(jansen))
          .toDouble(),
      500.0);
}

// ---- Prints and the quick board -------------------------------------------------------------------

TEST_F(LongCompetitionPanel, PrintActionsWaitForTheirSeamAndAskTheRoundInPrintMode)
{
  DefineRounds({1, 2, 3}, 1);
  const int jansen = NewParticipant(false);
  StoreRounds(jansen, {{1, 90}, {2, 80}});
  {
    // Without a PrintIndividualResult hook the graphic, text and PDF actions are hidden.
    auto form = OpenPanel();
    for (QAction *action : {form->actPrintParticipantResultGraphic, form->actPrintParticipantResultText,
                            form->actSaveVisibleParticpantResultsAsPDF})
      EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
  }
  QStringList calls;
  ResultPrintServices().PrintIndividualResult = [&calls](int participantID, bool textVariant, int totalNumber)
  { calls << QStringLiteral("%1 %2 %3").arg(participantID).arg(textVariant).arg(totalNumber); };
  auto form = OpenPanel();
  EXPECT_TRUE(form->actPrintParticipantResultGraphic->isVisible());
  EXPECT_TRUE(form->actPrintParticipantResultText->isVisible());
  bool printMode = false;
  // Records whether the chooser was opened in print mode and accepts its proposal.
  const auto confirm = [&printMode](TfrmChooseTotalNumber &chooser)
  {
    printMode = chooser.PrintMode();
    chooser.btnOk()->click();
  };
  AnswerModal<TfrmChooseTotalNumber>(confirm);
  // actPrint asks the round in print mode and accepts the proposal 2, the highest round with a
  // result. The text action is given round 1, and the cancelled graphic chooser prints nothing.
  // The bool prints as 0 or 1, so the calls read "id 0 2" and "id 1 1".
  form->actPrint->trigger();
  EXPECT_TRUE(printMode);
  AnswerModal<TfrmChooseTotalNumber>(
      [](TfrmChooseTotalNumber &chooser)
      {
        chooser.edTotalNumber()->setText(QStringLiteral("1"));
        chooser.btnOk()->click();
      });
  form->actPrintParticipantResultText->trigger();
  AnswerModal<TfrmChooseTotalNumber>([](TfrmChooseTotalNumber &chooser) { chooser.reject(); });
  form->actPrintParticipantResultGraphic->trigger();
  EXPECT_EQ(calls, QStringList({QStringLiteral("%1 0 2").arg(jansen), QStringLiteral("%1 1 1").arg(jansen)}));
}

TEST_F(LongCompetitionPanel, PdfCardsOfTheChosenRoundOnePerRowUnderTheExportFolder)
{
  DefineRounds({1, 2}, 1);
  // Two rows of one name, a name that is a path, and one without a result.
  const int jansen = NewParticipant(false, QStringLiteral("Jansen"));
  const int other = NewParticipant(false, QStringLiteral("Jansen"));
  const int path = NewParticipant(false, QStringLiteral("../.."));
  const int none = NewParticipant(false, QStringLiteral("Visser"));
  for (const int participant : {jansen, other, path})
    StoreRounds(participant, {{2, 50}});
  StoreRounds(none, {{1, 40}});
  Exec(QStringLiteral("UPDATE Competitions SET Title = '..' WHERE CompetitionID = %1").arg(Competition));
  ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
  QStringList files;
  QList<int> rounds;
  // An empty print hook is set as well.
  ResultPrintServices().PrintIndividualResult = [](int, bool, int) {};
  ResultPrintServices().PrintIndividualResultToFile =
      [&](int participantID, bool textVariant, int totalNumber, const QString &fileName)
  {
    EXPECT_FALSE(textVariant);
    EXPECT_NE(participantID, none);
    rounds << totalNumber;
    files << fileName;
  };
  auto form = OpenPanel();
  ASSERT_TRUE(form->actSaveVisibleParticpantResultsAsPDF->isVisible());
  ASSERT_TRUE(form->cdsParticipants().Locate(QStringLiteral("ParticipantID"), {jansen}));
  int asked = 0;
  AnswerModal<TfrmChooseTotalNumber>(
      [&asked](TfrmChooseTotalNumber &chooser)
      {
        ++asked;
        EXPECT_TRUE(chooser.PrintMode());
        chooser.btnOk()->click();
      });
  // The round is asked once for all rows, in print mode, and round 2 is proposed. Only the three
  // participants with a round-2 result get a file.
  form->actSaveVisibleParticpantResultsAsPDF->trigger();
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(files.size(), 3);
  EXPECT_EQ(rounds, QList<int>({2, 2, 2}));
  const QString root = QDir::cleanPath(GetDocumentsFolder() + QStringLiteral("Export")) + QLatin1Char('/');
  QStringList names;
  for (const QString &file : files)
  {
    // After cleanPath every file still lies under Export in the documents folder, inside a
    // ResultsAsPDF folder, despite the ".." in title and name. The two Jansen rows get different
    // file names, and the folder is created.
    EXPECT_TRUE(QDir::cleanPath(file).startsWith(root)) << file.toStdString();
    EXPECT_TRUE(file.contains(QStringLiteral("/ResultsAsPDF/"))) << file.toStdString();
    names << QFileInfo(file).fileName();
  }
  EXPECT_EQ(names.removeDuplicates(), 0);
  EXPECT_TRUE(QDir(QFileInfo(files.front()).absolutePath()).exists());
  ASSERT_FALSE(Messages.isEmpty());
  // The final message mentions 3 PDF and, on its own line, 1, which matches the one participant
  // without a round-2 result.
  EXPECT_TRUE(Messages.back().contains(QStringLiteral("3 PDF"))) << Messages.back().toStdString();
  EXPECT_TRUE(Messages.back().contains(QStringLiteral("\n1 deelnemers"))) << Messages.back().toStdString();
}

TEST_F(LongCompetitionPanel, QuickBoardConfirmedReloadsTheList)
{
  DefineRounds({1, 2}, 1);
  const int jansen = NewParticipant(false);
  auto form = OpenPanel();
  AnswerModal<TfrmLongCompetitionQuickEditBoard>(
      [](TfrmLongCompetitionQuickEditBoard &board)
      {
        // Enters 77 in the first round column of the board's first row. OK stores it and the panel
        // reloads, so round 1 becomes the latest round and shows in RoundTotal1.
        board.EnterCellText(0, TfrmLongCompetitionQuickEditBoard::KFirstRoundColumn, QStringLiteral("77"));
        board.btnOk()->click();
      });
  form->actQuickEditBoard->trigger();
  EXPECT_EQ(Cell(*form, jansen, "RoundTotal1"), QStringLiteral("77"));
  EXPECT_EQ(form->LatestRounds()[0], 1);
}

} // namespace

} // namespace participants_long_competition_test
