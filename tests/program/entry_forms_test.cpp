// The team list, team editor, member chooser and participant editor against
// a real database, driven as the user drives them; and the program's
// registration of them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/general_texts.h"
#include "app/language_manager.h"
#include "app/main_window_services.h"
#include "app/start_language.h"
#include "app/ui/db_grid.h"
#include "entry/team_edit_bo.h"
#include "entry/team_rules.h"
#include "entry/ui/divisor_extra_series_form.h"
#include "entry/ui/liga_participants_form.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/participants_long_competition_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/participants_team_competition_form.h"
#include "entry/ui/team_form.h"
#include "entry/ui/team_participants_form.h"
#include "entry/ui/teams_form.h"
#include "entry/ui/unlimited_series_form.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "main_window_fixture.h"
#include "masterdata/ui/shooters_form.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_management.h"
#include "model/input_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "model/score_form_settings.h"
#include "model/shot_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"
#include "scoring/participant_result.h"
#include "support/input_events.h"
#include "support/program_database.h"

namespace entry_forms_test
{
using program_database::Exec;
using program_database::Rows;

namespace
{
QString One(const QString &sql)
{
  const QStringList rows = Rows(sql);
  return rows.isEmpty() ? QStringLiteral("<none>") : rows.front();
}
} // namespace

// Builds on the main-window fixture. Each test runs on the template database with two clubs and
// eight shooters in place, under the Dutch texts the expected messages are written in. Helpers
// store competitions, teams and participants through the business objects in committed
// transactions, so the forms under test find them as saved data. Message boxes raised by the forms
// are read back from Boxes, which the base fixture fills.
class EntryFormsTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    // The base set-up runs first. The print services are then put back to a default-constructed
    // value, so no print hook set by an earlier test can fire here.
    MainWindowTest::SetUp();
    ResultPrintServices() = TVnResultPrintServices();
    UseTemplateDatabase();
    // Connect only after the template database has been chosen. A failed connect ends the test
    // here, before any SQL runs.
    ASSERT_TRUE(VnDatabase().Connect(false));
    // The expected texts in every check are Dutch, so the Dutch language and the general words
    // must be in place before any form is built.
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    RegisterGeneralWords(LanguageManager());
    // Club 501 has a city and 502 has none. The automatic team name is built from club 501's name
    // and city, as in "SV Oost - Enschede 2". Shooter 601 has club 502 as main club, so choosing
    // 601 in the participant editor shows "SV West". Shooter 602 has no main club.
    Exec(
        {QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (501, 'SV Oost', 'Enschede')"),
         QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (502, 'SV West', '')"),
         QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName, Sex, MainClubID) VALUES (601, "
                        "'Jansen', 'Piet', 'M', 502)"),
         QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName, Sex) VALUES (602, 'Bakker', "
                        "'Els', 'F')")});
    // Six more shooters, 603 to 608, each with its own last name through %1. Tests draw team
    // members from this range without reusing one.
    for (int id = 603; id <= 608; ++id)
      Exec({QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName, Sex) VALUES (%1, 'Schutter "
                           "%1', 'A', 'M')")
                .arg(id)});
    // These rows were written with plain SQL, past the business objects, so the cache is refreshed
    // before any code reads clubs or shooters through it.
    VnCache().Refresh();
  }

  void TearDown() override
  {
    // Reset once more before the base tear-down, so a PrintTeamResult hook that captures a test's
    // local list cannot outlive that list.
    ResultPrintServices() = TVnResultPrintServices();
    MainWindowTest::TearDown();
  }

  // A competition of the kind with one discipline: category 101 (3 team
  // members, 60 shots) with classes 201 and 202, category 102 with class 203.
  void MakeCompetition(int kind = 0, int shotsOnVisual = 10)
  {
    // The competition row must exist before the discipline, which refers to competition 1.
    InsertCompetition(1, kind, QStringLiteral("Clubkampioenschap"));
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(1);
    discipline.SetDescription(QStringLiteral("Luchtgeweer"));
    discipline.SetDisciplineCode(QStringLiteral("LG"));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(tbmSeriesCounts);
    {
      // The discipline is stored and committed in its own scope so its generated ID can be read
      // right after and used by the SQL inserts below.
      TFwTransactionScope scope(VnDatabase().GetConnection());
      scope->Store(discipline);
      scope.Commit();
    }
    // Every category insert and every AddParticipant call uses this generated ID.
    Discipline = discipline.GetCompetitionDisciplineID();
    // Only category 101 has team columns: 60 personal shots and at most 3 team members. That 3 is
    // the limit the team tests run into and the "%2" of KIncompleteTeam. Class 201 takes the
    // caller's ShotsOnVisual, which decides whether the participant editor fills in a last card
    // number.
    Exec({QStringLiteral(
              "INSERT INTO Categories (CategoryID, CompetitionDisciplineID, CategoryCode, Description, "
              "PersonalShots, TeamShots, MaxShootersInTeam) VALUES (101, %1, 'SEN', 'Senioren', 60, 40, 3)")
              .arg(Discipline),
          QStringLiteral(
              "INSERT INTO Categories (CategoryID, CompetitionDisciplineID, CategoryCode, Description) "
              "VALUES (102, %1, 'JUN', 'Junioren')")
              .arg(Discipline),
          QStringLiteral(
              "INSERT INTO Classes (ClassID, CategoryID, ClassCode, Description, ShotsOnVisual) VALUES "
              "(201, 101, 'A', 'A', %1)")
              .arg(shotsOnVisual),
          QStringLiteral(
              "INSERT INTO Classes (ClassID, CategoryID, ClassCode, Description) VALUES (202, 101, 'B', "
              "'B')"),
          QStringLiteral(
              "INSERT INTO Classes (ClassID, CategoryID, ClassCode, Description) VALUES (203, 102, 'C', "
              "'C')")});
    // The competition is opened only after all its rows exist. The cache is then refreshed so it
    // holds the categories and classes inserted by SQL.
    OpenCompetition(1);
    VnCompetitionCache().Refresh();
  }

  // Loads the stored open-match settings of competition 1 and hands them to the callback already
  // filled, so the callback changes only what it sets. It stores them in the same committed
  // transaction and refreshes the cache, so forms built afterwards see the change.
  void ChangeSettings(const std::function<void(TOpenMatchCompetitionSettings &)> &change)
  {
    TOpenMatchCompetitionSettings settings;
    settings.SetCompetitionID(1);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Load(settings);
    change(settings);
    scope->Store(settings);
    scope.Commit();
    VnCompetitionCache().Refresh();
  }

  // A zero class, team or register ID means "leave it unset", so the stored column stays NULL. The
  // member chooser test needs a participant with no class this way. The return value is the
  // generated participant ID.
  int AddParticipant(int shooter, int club, int classID = 0, int team = 0, int registerID = 0)
  {
    TParticipantBO participant;
    participant.SetCompetitionID(1);
    participant.SetCompetitionDisciplineID(Discipline);
    participant.SetShooterID(shooter);
    participant.SetClubID(club);
    if (classID > 0)
      participant.SetClassID(classID);
    if (team > 0)
      participant.SetTeamID(team);
    if (registerID > 0)
      participant.SetRegisterID(registerID);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Store(participant);
    scope.Commit();
    return participant.GetParticipantID();
  }

  // Every team gets team number 1, so tests tell teams apart only by ID and name. The team is
  // committed at once, so lists and editors built later find it.
  int AddTeam(int club, int classID, const QString &name)
  {
    TTeamBO team;
    team.SetCompetitionID(1);
    team.SetClubID(club);
    team.SetClassID(classID);
    team.SetTeamNumber(1);
    team.SetTeamName(name);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Store(team);
    scope.Commit();
    return team.GetTeamID();
  }

  // The ASSERT inside this void helper ends only the helper on failure. The calling test goes on
  // with a team that was not loaded.
  void LoadTeam(TTeamEditBO &team, int id)
  {
    team.SetTeamID(id);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    ASSERT_TRUE(scope->Load(team));
    scope.Commit();
  }

  // The texts of the captured boxes in the order they were raised. Checks compare this list whole,
  // and failure messages join it with "|".
  QStringList BoxTexts() const
  {
    QStringList texts;
    for (const TMessageBoxRequest &box : Boxes)
      texts << box.Text;
    return texts;
  }

  // Generated ID of the competition discipline made by MakeCompetition. It stays 0 in tests that
  // never call it.
  int Discipline = 0;
};

// ---- Teams ------------------------------------------------------------------------------------

const QString KIncompleteTeam =
    QStringLiteral("Dit team heeft %1 van de %2 schutters die samen het "
                   "teamresultaat maken; het krijgt pas een teamresultaat als het "
                   "compleet is.");

// A new team with no club, no class and number 0. All three failed checks come back in one box,
// joined by CRLF in the order club, number, class. The dialog is not accepted and no Teams row is
// written.
TEST_F(EntryFormsTest, TeamEditorShowsEveryFailedCheckInOneBox)
{
  MakeCompetition();
  TTeamEditBO team;
  team.SetCompetitionID(1);
  TfrmTeam form(team);
  form.edTeamNumber()->setText(QStringLiteral("0"));
  // OK is pressed on a dialog that was never shown. result() stays 0 because the dialog neither
  // accepts nor rejects.
  form.btnOkClick();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, QStringLiteral("Vereniging is verplicht.\r\nTeam nummer moet 1 of hoger zijn.\r\n"
                                          "Klasse is verplicht."));
  EXPECT_EQ(form.result(), 0);
  EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM Teams")), QStringLiteral("0"));
}

TEST_F(EntryFormsTest, FourthMemberExceedsTheCategoryMaximumAndAnUnknownClassSetsNoLimit)
{
  MakeCompetition();
  const int teamID = AddTeam(501, 201, QStringLiteral("SV Oost 1"));
  // Three members already fill category 101's maximum of 3.
  for (int shooter = 603; shooter <= 605; ++shooter)
    AddParticipant(shooter, 501, 201, teamID);
  // The fourth participant has class 201 but no team, so the member chooser can offer it.
  const int fourth = AddParticipant(606, 501, 201);
  TTeamEditBO team;
  LoadTeam(team, teamID);
  ASSERT_EQ(team.GetMemberCount(), 3);
  // Answers the next modal member chooser with this callback. It moves the dataset to the fourth
  // participant and takes the default action, the way choosing a row would. Answered() counts how
  // many times the chooser was answered.
  TModalAnswers<TfrmTeamParticipants> chooser(
      {[fourth](TfrmTeamParticipants &form)
       {
         ASSERT_TRUE(form.cdsData().Locate(QStringLiteral("ParticipantID"), {fourth}));
         form.DefaultAction();
       }});
  TfrmTeam form(team);
  form.btnAddClick();
  ASSERT_EQ(chooser.Answered(), 1);
  // The member is added only to the edit object in memory. Its TeamID stays 0 until the team is
  // stored.
  EXPECT_EQ(team.GetMemberCount(), 4);
  EXPECT_EQ(team.FindParticipant(fourth)->GetTeamID(), 0);
  // The store is refused with one box, and the database still holds only the three original
  // members.
  form.btnOkClick();
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Maximum team deelnemers overschreden.")});
  EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM Participants WHERE TeamID = %1").arg(teamID)),
            QStringLiteral("3"));

  TFwTransactionScope scope(VnDatabase().GetConnection());
  // The maximum is read from the category of class 201, which allows 3 members. For an unknown
  // class 9999 the result is 10000, a limit no team reaches.
  EXPECT_EQ(TeamMemberMaximum(*scope, 201), 3);
  EXPECT_EQ(TeamMemberMaximum(*scope, 9999), 10000);
  scope.Commit();
}

// A team stored with fewer members than its category counts for the team
// total is stored, and the dialog says why it will have no team result yet;
// a complete team, and an empty one that its members have yet to join (as
// one made from the participant editor), are stored without a word.
TEST_F(EntryFormsTest, AStoredTeamBelowTheCategorySizeIsToldItGetsNoTeamResult)
{
  // Three cases. An empty team gets no warning. Two members, shooters 603 and 604, are below the
  // category's 3 and get the warning. A complete team uses shooters 605 to 607, so the ranges
  // never overlap.
  const struct
  {
    int Members;
    int FirstShooter;
    bool Told;
  } cases[] = {{0, 0, false}, {2, 603, true}, {3, 605, false}};
  MakeCompetition();
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Members);
    // Cleared for each case, so every case checks only its own boxes.
    Boxes.clear();
    const int teamID = AddTeam(501, 201, QStringLiteral("SV Oost %1").arg(c.Members));
    for (int i = 0; i < c.Members; ++i)
      AddParticipant(c.FirstShooter + i, 501, 201, teamID);
    TTeamEditBO team;
    LoadTeam(team, teamID);
    TfrmTeam form(team);
    // The form is shown and events are processed so that a real mouse click reaches the OK button,
    // which also exercises the button's signal connection rather than btnOkClick alone.
    form.show();
    QApplication::processEvents();
    auto *ok = form.findChild<QPushButton *>(QStringLiteral("btnOk"));
    ASSERT_NE(ok, nullptr);
    MouseClick(ok);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    if (c.Told)
    {
      ASSERT_EQ(Boxes.size(), 1u);
      // The warning box carries the member count and the category size; for two members it reads
      // "2 van de 3".
      EXPECT_EQ(Boxes[0].Icon, TMessageBoxIcon::Warning);
      EXPECT_EQ(Boxes[0].Text, KIncompleteTeam.arg(c.Members).arg(3));
    }
    else
      EXPECT_TRUE(Boxes.empty()) << BoxTexts().join(QLatin1Char('|')).toStdString();
  }
}

TEST_F(EntryFormsTest, RemovedMemberIsStruckThroughStoredWithoutTeamAndTheTeamPrints)
{
  const struct
  {
    bool Telburo;
    int Prints;
  } cases[] = {{false, 1}, {true, 2}};
  MakeCompetition();
  for (const auto &c : cases)
  {
    // Both cases run in the same competition. The second case makes new team and participant rows,
    // with the same team name reused.
    ChangeSettings(
        [&](TOpenMatchCompetitionSettings &settings)
        {
          settings.GetScoreFormSettings().SetAutoPrintTeam(true);
          settings.GetScoreFormSettings().SetAutoPrintTelburo(c.Telburo);
        });
    const int teamID = AddTeam(501, 201, QStringLiteral("SV Oost 1"));
    const int kept = AddParticipant(603, 501, 201, teamID);
    const int removed = AddParticipant(604, 501, 201, teamID);
    QList<int> printed;
    // Records every team ID the form asks to print, in order.
    ResultPrintServices().PrintTeamResult = [&printed](int id) { printed << id; };
    TTeamEditBO team;
    LoadTeam(team, teamID);
    TfrmTeam form(team);
    QTreeWidget *list = form.lvParticipants();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The list rows are taken to follow the order of the edit object's participants. The row of
    // the removed member is looked up there, not assumed.
    int row = team.GetParticipant(0)->GetParticipantID() == removed ? 0 : 1;
    list->setCurrentItem(list->topLevelItem(row));
    // The deleted member stays in the list, struck through in red, until the team is stored, while
    // the member count drops to 1 at once. The other row keeps its normal font.
    form.btnDeleteClick();
    QTreeWidgetItem *item = list->topLevelItem(row);
    EXPECT_TRUE(item->font(0).strikeOut());
    EXPECT_EQ(item->foreground(0).color(), QColor(Qt::red));
    EXPECT_FALSE(list->topLevelItem(1 - row)->font(0).strikeOut());
    EXPECT_EQ(team.GetMemberCount(), 1);
    form.btnOkClick();
    // One member of the three the category counts: stored, and said.
    EXPECT_EQ(BoxTexts(), QStringList{KIncompleteTeam.arg(1).arg(3)});
    // Cleared now, so the next case starts with no boxes.
    Boxes.clear();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // After the store the removed participant's TeamID is NULL, which reads as an empty string,
    // and the kept participant still points at the team.
    EXPECT_EQ(One(QStringLiteral("SELECT TeamID FROM Participants WHERE ParticipantID = %1").arg(removed)),
              QString());
    EXPECT_EQ(One(QStringLiteral("SELECT TeamID FROM Participants WHERE ParticipantID = %1").arg(kept)),
              QString::number(teamID));
    // This builds a list of c.Prints copies of teamID, for example {teamID, teamID} when the
    // telburo print is on.
    EXPECT_EQ(printed, QList<int>(c.Prints, teamID));
    // The hook is cleared before printed, which it captures, goes out of scope at the end of the
    // iteration.
    ResultPrintServices().PrintTeamResult = nullptr;
  }
}

TEST_F(EntryFormsTest, AutomaticNameFollowsTheNumberUntilTheUserEditsTheName)
{
  MakeCompetition();
  TTeamEditBO team;
  team.SetCompetitionID(1);
  team.SetTeamNumber(2);
  TfrmTeam form(team);
  // Choosing club 501 for team number 2 produces the automatic name "SV Oost - Enschede 2" from
  // the club's name, its city and the number.
  form.SetClub(501);
  EXPECT_EQ(form.edTeamName()->text(), QStringLiteral("SV Oost - Enschede 2"));
  form.edTeamNumber()->setText(QStringLiteral("3"));
  // setText does not emit editingFinished, so the signal is raised by hand, as leaving the field
  // would do.
  emit form.edTeamNumber()->editingFinished();
  EXPECT_EQ(form.edTeamName()->text(), QStringLiteral("SV Oost - Enschede 3"));
  form.edTeamName()->setFocus();
  form.edTeamName()->setText(QStringLiteral("Oost"));
  // setText emits no textEdited either. Raising it marks the name as typed by the user, so number
  // 4 below leaves "Oost" in place.
  emit form.edTeamName()->textEdited(QStringLiteral("Oost"));
  form.edTeamNumber()->setText(QStringLiteral("4"));
  emit form.edTeamNumber()->editingFinished();
  EXPECT_EQ(form.edTeamName()->text(), QStringLiteral("Oost"));
}

TEST_F(EntryFormsTest, TeamMadeWithNewInsideChooseTeamComesBackChosen)
{
  MakeCompetition();
  TParticipantBO participant;
  participant.SetCompetitionID(1);
  participant.SetCompetitionDisciplineID(Discipline);
  participant.SetClubID(501);
  participant.SetClassID(201);
  // The answers are registered per form type. The team list answers by triggering New, and the
  // team editor that opens inside it answers with OK.
  TModalAnswers<TfrmTeam> editor({[](TfrmTeam &form) { form.btnOkClick(); }});
  TModalAnswers<TfrmTeams> list({[](TfrmTeams &form) { form.actNew()->trigger(); }});
  TTeamEditBO team;
  // ChooseTeam returns the team made inside the list as the chosen one. It has a generated ID, the
  // participant's class and club, and the automatic name for team number 1.
  ASSERT_TRUE(ChooseTeam(team, participant));
  EXPECT_EQ(editor.Answered(), 1);
  EXPECT_GT(team.GetTeamID(), 0);
  EXPECT_EQ(team.GetClassID(), 201);
  EXPECT_EQ(team.GetClubID(), 501);
  EXPECT_EQ(team.GetTeamName(), QStringLiteral("SV Oost - Enschede 1"));
}

TEST_F(EntryFormsTest, MemberChooserOffersParticipantsWithoutTeamAndKeepsThoseWithoutClass)
{
  MakeCompetition();
  // The team has class 201 in category 101. Of the four participants, only the one without a team
  // in class 202 of the same category, and the one without any class, are expected in the chooser.
  const int teamID = AddTeam(501, 201, QStringLiteral("SV Oost 1"));
  AddParticipant(603, 501, 201, teamID);
  const int free = AddParticipant(604, 501, 202);
  const int noClass = AddParticipant(605, 501);
  AddParticipant(606, 501, 203); // another category
  TTeamBO team;
  team.SetTeamID(teamID);
  team.SetClubID(501);
  team.SetClassID(201);
  QList<int> offered;
  TModalAnswers<TfrmTeamParticipants> chooser(
      {[&offered](TfrmTeamParticipants &form)
       {
         // Walks the chooser's rows before rejecting it. A rejected chooser makes
         // ChooseTeamParticipant return false.
         TCvClientDataset &rows = form.cdsData();
         for (rows.First(); !rows.Eof(); rows.Next())
           offered << rows.FieldByName(QStringLiteral("ParticipantID")).AsInteger();
         form.reject();
       }});
  TParticipantBO chosen;
  EXPECT_FALSE(ChooseTeamParticipant(chosen, team));
  // Sorted because the order of the rows is not what is being checked.
  std::sort(offered.begin(), offered.end());
  EXPECT_EQ(offered, (QList<int>{free, noClass}));
}

TEST_F(EntryFormsTest, DeletingATeamClearsAndRecalculatesItsFormerMembers)
{
  MakeCompetition();
  const int teamID = AddTeam(501, 201, QStringLiteral("SV Oost 1"));
  const int member = AddParticipant(603, 501, 201, teamID);
  // A participant outside the team. Its totals row must survive the delete.
  const int other = AddParticipant(604, 501, 201);
  // Totals as they stood before the delete: the member counted for the team.
  // Its personal row can only be gone after the delete if it was rebuilt.
  Exec({QStringLiteral(
            "INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, "
            "99.0, 'stale')")
            .arg(member),
        QStringLiteral(
            "INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, "
            "98.0, 'untouched')")
            .arg(other)});
  TfrmTeams form;
  form.RefreshList();
  ASSERT_TRUE(form.cdsData().Locate(QStringLiteral("TeamID"), {teamID}));
  // Answers the Yes/No confirmation with Yes and any other box with OK, and still records every
  // box. Exactly one box is expected: the confirmation.
  SetMessageBoxHandler(
      [this](const TMessageBoxRequest &request)
      {
        Boxes.push_back(request);
        return request.Buttons == TMessageBoxButtons::YesNo ? mrYes : mrOk;
      });
  // Deleting the team removes the Teams row and clears the member's TeamID. The member's stale
  // personal row is gone because it was recalculated with no shots, while the other participant's
  // row keeps "untouched".
  form.DeleteCurrent();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Buttons, TMessageBoxButtons::YesNo);
  EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM Teams")), QStringLiteral("0"));
  EXPECT_EQ(One(QStringLiteral("SELECT TeamID FROM Participants WHERE ParticipantID = %1").arg(member)),
            QString());
  EXPECT_EQ(One(QStringLiteral("SELECT SortKey FROM PersonalTotals WHERE ParticipantID = %1").arg(member)),
            QStringLiteral("<none>"));
  EXPECT_EQ(One(QStringLiteral("SELECT SortKey FROM PersonalTotals WHERE ParticipantID = %1").arg(other)),
            QStringLiteral("untouched"));

  // The delete and the recalculation run in the caller's transaction: without
  // its commit the team keeps its member.
  const int kept = AddTeam(501, 201, QStringLiteral("SV Oost 2"));
  // Shooter 605 has not been used yet in this test, so the new member is a separate participant.
  AddParticipant(605, 501, 201, kept);
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    DeleteTeamAndRecalculate(*scope, kept);
  }
  EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM Participants WHERE TeamID = %1").arg(kept)),
            QStringLiteral("1"));
}

TEST_F(EntryFormsTest, ProgramOpensTheTeamListForItsKinds)
{
  // Services are cleared and then registered by the program, so the hooks checked below come only
  // from the program's registration.
  ClearServices();
  RegisterProgramServices();
  for (const int kind : {0, 2, 4})
  {
    // Only the competition is removed before it is inserted again with ID 1 and the next kind.
    Exec({QStringLiteral("DELETE FROM Competitions")});
    InsertCompetition(1, kind, QStringLiteral("Wedstrijd"));
    OpenCompetition(1);
    VnCompetitionCache().Refresh();
    TfrmVinter window({QStringLiteral("vinter")});
    window.ApplyCompetition();
    // The action is looked up by name on the main window. It must be visible for each of kinds 0,
    // 2 and 4, and triggering it must open the team list exactly once.
    QAction *action = window.Action(QStringLiteral("actTeams"));
    EXPECT_TRUE(action->isVisible()) << kind;
    TModalAnswers<TfrmTeams> teams({[](TfrmTeams &form) { form.reject(); }});
    action->trigger();
    EXPECT_EQ(teams.Answered(), 1) << kind;
  }
  // Unregistering empties the team list hook again.
  UnregisterProgramServices();
  EXPECT_FALSE(EntryServices().ExecuteTeams);
}

TEST_F(EntryFormsTest, ProgramDocksTheShortPanelForItsKinds)
{
  ClearServices();
  RegisterProgramServices();
  for (const int kind : {0, 2, 4})
  {
    Exec({QStringLiteral("DELETE FROM Competitions")});
    // A full competition with two participants in different categories, so the status bar counts 2
    // records.
    MakeCompetition(kind);
    AddParticipant(601, 501, 201);
    AddParticipant(602, 502, 203);
    TfrmVinter window({QStringLiteral("vinter")});
    window.ApplyCompetition();
    // The docked panel is expected to be the short-competition panel for these kinds and to report
    // no other type.
    auto *panel = dynamic_cast<TfrmParticipantsShortCompetition *>(window.ParticipantsPanel());
    ASSERT_NE(panel, nullptr) << kind;
    // The panel sits in the main window, the form itself stays hidden.
    EXPECT_EQ(panel->ParticipantsPanel()->window(), &window) << kind;
    EXPECT_EQ(panel->StatusPanel(1)->text(), QStringLiteral("2 records")) << kind;
    TCvDBGrid &grid = *panel->grdParticipants();
    EXPECT_EQ(grid.ColumnTitle(grid.FindColumn(QStringLiteral("ParticipantFullName"))),
              QStringLiteral("Naam"));
    // The grid keeps the ParticipantID column but hides it. The name column carries the Dutch
    // title.
    EXPECT_FALSE(grid.ColumnVisible(grid.FindColumn(QStringLiteral("ParticipantID"))));
    EXPECT_TRUE(panel->actPrintParticipantList->isVisible()) << kind;
    // A refresh request of the main window reloads it.
    AddParticipant(603, 501, 201);
    // The main window's refresh request reaches the docked panel, which reloads and now counts the
    // third participant.
    RefreshMainWindowParticipants();
    EXPECT_EQ(panel->StatusPanel(1)->text(), QStringLiteral("3 records")) << kind;
  }
  for (const int kind : {1, 3, 5})
  {
    Exec({QStringLiteral("DELETE FROM Competitions")});
    InsertCompetition(1, kind, QStringLiteral("Competitie"));
    OpenCompetition(1);
    VnCompetitionCache().Refresh();
    TfrmVinter window({QStringLiteral("vinter")});
    window.ApplyCompetition();
    // For kinds 1, 3 and 5 the docked panel is some other type, so the cast gives null.
    EXPECT_EQ(dynamic_cast<TfrmParticipantsShortCompetition *>(window.ParticipantsPanel()), nullptr) << kind;
  }
  // After unregistering, both the panel factory hook and the print hook of the panel actions are
  // empty.
  UnregisterProgramServices();
  EXPECT_FALSE(EntryServices().CreateParticipantsShortCompetition);
  EXPECT_FALSE(ParticipantsPanelActions().PrintParticipantList);
}

TEST_F(EntryFormsTest, ProgramDocksTheLeaguePanelForALeagueMatch)
{
  ClearServices();
  RegisterProgramServices();
  MakeCompetition(3);
  const int home = AddParticipant(601, 501, 201);
  // The home participant is placed at team 1, position 2, with its key taken from the database
  // generator.
  Exec({QStringLiteral(
            "INSERT INTO LigaParticipants (LigaParticipantID, CompetitionID, TeamNumber, TeamPosition, "
            "ParticipantID) VALUES (GEN_ID(GEN_LIGAPARTICIPANTID, 1), 1, 1, 2, %1)")
            .arg(home)});
  TfrmVinter window({QStringLiteral("vinter")});
  window.ApplyCompetition();
  auto *panel = dynamic_cast<TfrmLigaParticipants *>(window.ParticipantsPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ParticipantsPanel()->window(), &window);
  // Five positions of a new match, a title row above them.
  EXPECT_EQ(panel->sgTeam(1)->rowCount(), 6);
  // Both team sheets have the title row plus five positions. Position 2 of team 1 is sheet row 2,
  // showing "Jansen, Piet".
  EXPECT_EQ(panel->sgTeam(2)->rowCount(), 6);
  EXPECT_EQ(panel->sgTeam(1)->item(2, 1)->text(), QStringLiteral("Jansen, Piet"));
  EXPECT_EQ(panel->sgTeam(2)->item(0, 1)->text(), QStringLiteral("Deelnemer"));
  // A new match shows 5 participants per team and a visible points-per-win field.
  EXPECT_EQ(panel->cbParticipantsPerTeam()->currentText(), QStringLiteral("5"));
  EXPECT_TRUE(panel->edPointsByWin()->isVisibleTo(&window));
  // The reports layer fills the sheet's print.
  EXPECT_TRUE(panel->actPrintLigaResults->isVisible());
  UnregisterProgramServices();
  EXPECT_FALSE(EntryServices().CreateLigaParticipants);
}

TEST_F(EntryFormsTest, ProgramDocksTheTeamMatchPanelForATeamMatch)
{
  ClearServices();
  RegisterProgramServices();
  MakeCompetition(5);
  // Totals 95, 90, 96, 80 on the counting positions and 99 on the reserve.
  const int totals[5] = {95, 90, 96, 80, 99};
  // Five participants at positions 1 to 5 of team 1. Only position 1 has a handicap, 2.5; the
  // others get NULL.
  for (int position = 1; position <= 5; ++position)
  {
    const int participant = AddParticipant(600 + position, 501, 201);
    Exec({QStringLiteral(
              "INSERT INTO TeamMatchParticipants (TeamMatchParticipantID, CompetitionID, TeamNumber, "
              "TeamPosition, ParticipantID, HandicapScore, ShootOffInnerTen) VALUES "
              "(GEN_ID(GEN_TEAMMATCHPARTICIPANTID, 1), 1, 1, %1, %2, %3, 0)")
              .arg(position)
              .arg(participant)
              .arg(position == 1 ? QStringLiteral("2.5") : QStringLiteral("NULL"))});
    TParticipantResult result;
    result.SetParticipantID(participant);
    result.SetTotalNumber(0);
    // Shots of 10 until the total is reached, the last one carrying the rest. For 95 that is nine
    // shots of 10 and a tenth of 5, ten shots in all.
    for (int shot = 1, rest = totals[position - 1]; rest > 0; ++shot, rest -= 10)
    {
      TShotBO *row = result.AddShotRow();
      row->SetParticipantID(participant);
      row->SetTotalNumber(0);
      row->SetShotNumber(shot);
      row->SetShot(std::min(rest, 10));
    }
    // Each participant's result is stored and committed before the next participant is made.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Store(result);
    scope.Commit();
  }
  TfrmVinter window({QStringLiteral("vinter")});
  window.ApplyCompetition();
  auto *panel = dynamic_cast<TfrmParticipantsTeamCompetition *>(window.ParticipantsPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ParticipantsPanel()->window(), &window);
  // The colour the sheet gives a reserve position.
  const QColor reserve(0xFF, 0xCF, 0xCF);
  // Team 2 has no participants but still shows six rows, with the reserve colour on its last row
  // as team 1 does.
  for (int team = 1; team <= 2; ++team)
  {
    EXPECT_EQ(panel->sgTeam(team)->rowCount(), 6) << team;
    EXPECT_EQ(panel->sgTeam(team)->item(5, 1)->background().color(), reserve) << team;
    EXPECT_NE(panel->sgTeam(team)->item(4, 1)->background().color(), reserve) << team;
  }
  // Position 1 shows its total 95 plus the 2.5 handicap, written with the user's decimal
  // separator, for example "97,5".
  EXPECT_EQ(panel->sgTeam(1)->item(1, 4)->text(),
            QStringLiteral("97") + UserDecimalSeparator() + QStringLiteral("5"));
  // 97 + 96 + 90: the whole parts of the best three of positions 1 to 4.
  EXPECT_EQ(panel->TeamTotal(1)->text(), QStringLiteral("283 "));
  EXPECT_TRUE(panel->actGEBExportToExcel->isVisible());
  // The entry layer fills the result sheet's print.
  EXPECT_TRUE(panel->actPrintTeamCompetitionResults->isVisible());
  // After unregistering, the panel factory hook and the team result print hook are both empty.
  UnregisterProgramServices();
  EXPECT_FALSE(EntryServices().CreateParticipantsTeamCompetition);
  EXPECT_FALSE(ResultPrintServices().PrintResultGEBTeams);
}

TEST_F(EntryFormsTest, ProgramDocksThePeriodPanelForAPeriodCompetition)
{
  ClearServices();
  RegisterProgramServices();
  MakeCompetition(1);
  const int first = AddParticipant(601, 501, 201);
  const int second = AddParticipant(602, 502, 203);
  // Two rounds of the competition, neither of them mandatory.
  for (const int round : {1, 2})
    Exec({QStringLiteral(
              "INSERT INTO CompetitionRounds (CompetitionID, TotalNumber, Mandatory) VALUES (1, %1, 0)")
              .arg(round)});
  // The first participant has completed rounds 1 and 2 with totals 91 and 92.
  for (const int round : {1, 2})
    Exec(
        {QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Completed, Printed, Remarks) VALUES "
                        "(%1, %2, 1, 1, '')")
             .arg(first)
             .arg(round),
         QStringLiteral(
             "INSERT INTO RoundTotals (ParticipantID, TotalNumber, Total, SortKey, ForCalculation) "
             "VALUES (%1, %2, %3, '', 1)")
             .arg(first)
             .arg(round)
             .arg(90 + round)});
  // The period values are written straight into PeriodTotals and are not computed here.
  Exec({QStringLiteral(
            "INSERT INTO PeriodTotals (ParticipantID, PeriodTotal, PeriodAverage, PeriodRoundCount, "
            "SortKey) VALUES (%1, 183, 91.5, 2, '')")
            .arg(first)});
  VnCompetitionCache().Refresh();
  TfrmVinter window({QStringLiteral("vinter")});
  window.ApplyCompetition();
  auto *panel = dynamic_cast<TfrmParticipantsLongCompetition *>(window.ParticipantsPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ParticipantsPanel()->window(), &window);
  EXPECT_EQ(panel->StatusPanel(1)->text(), QStringLiteral("2 records"));
  TCvClientDataset &data = panel->cdsParticipants();
  ASSERT_TRUE(data.Locate(QStringLiteral("ParticipantID"), {first}));
  // The newest round comes first: round 2's 92 is in RoundTotal1 and round 1's 91 in RoundTotal2.
  // RoundTotal3 has no round and stays empty.
  EXPECT_EQ(data.FieldByName(QStringLiteral("RoundTotal1")).AsString(), QStringLiteral("92"));
  EXPECT_EQ(data.FieldByName(QStringLiteral("RoundTotal2")).AsString(), QStringLiteral("91"));
  EXPECT_EQ(data.FieldByName(QStringLiteral("RoundTotal3")).AsString(), QString());
  EXPECT_DOUBLE_EQ(data.FieldByName(QStringLiteral("PeriodAverage")).AsFloat(), 91.5);
  TCvDBGrid &grid = *panel->grdParticipants();
  EXPECT_EQ(grid.ColumnTitle(grid.FindColumn(QStringLiteral("RoundTotal1"))), QStringLiteral("Laatste"));
  EXPECT_EQ(grid.ColumnTitle(grid.FindColumn(QStringLiteral("RoundTotal4"))), QStringLiteral("L-3"));
  // A refresh request of the main window reloads it on the same row.
  ASSERT_TRUE(data.Locate(QStringLiteral("ParticipantID"), {second}));
  // The current row is on the second participant before a third is added and the refresh is
  // requested.
  AddParticipant(603, 501, 201);
  RefreshMainWindowParticipants();
  EXPECT_EQ(panel->StatusPanel(1)->text(), QStringLiteral("3 records"));
  // After the reload the panel is still on the second participant, not back on the first row.
  EXPECT_EQ(panel->CurrentParticipantID(), second);
  UnregisterProgramServices();
  EXPECT_FALSE(EntryServices().CreateParticipantsLongCompetition);
}

// The series actions of the short panel open the participant's extra
// series lists, in open matches with the settings on only.
TEST_F(EntryFormsTest, ProgramOpensTheExtraSeriesListsInOpenMatches)
{
  ClearServices();
  RegisterProgramServices();
  for (const int kind : {0, 2, 4})
  {
    Exec({QStringLiteral("DELETE FROM Competitions")});
    MakeCompetition(kind);
    // Both extra-series settings are on for every kind, so the check below sees only the effect of
    // the kind.
    ChangeSettings(
        [](TOpenMatchCompetitionSettings &settings)
        {
          settings.GetInputSettings().SetUseDivisor(true);
          settings.GetInputSettings().SetUseUnlimitedSeries(true);
        });
    const int participant = AddParticipant(601, 501, 201);
    TfrmVinter window({QStringLiteral("vinter")});
    window.ApplyCompetition();
    auto *panel = dynamic_cast<TfrmParticipantsShortCompetition *>(window.ParticipantsPanel());
    ASSERT_NE(panel, nullptr) << kind;
    // The two series actions are visible only for kind 0. The other kinds stop here.
    EXPECT_EQ(panel->actDivisorSeries->isVisible(), kind == 0) << kind;
    EXPECT_EQ(panel->actUnlimitedSeries->isVisible(), kind == 0) << kind;
    if (kind != 0)
      continue;
    // Counts the series lists that opened for the right participant; both must do so.
    int opened = 0;
    {
      // Each answerer lives in its own block, so it is gone before the other action is triggered.
      TModalAnswers<TfrmDivisorExtraSeries> divisor({[&](TfrmDivisorExtraSeries &list)
                                                     {
                                                       opened += list.ParticipantID() == participant;
                                                       list.reject();
                                                     }});
      panel->actDivisorSeries->trigger();
    }
    {
      TModalAnswers<TfrmUnlimitedSeries> unlimited({[&](TfrmUnlimitedSeries &list)
                                                    {
                                                      opened += list.ParticipantID() == participant;
                                                      list.reject();
                                                    }});
      panel->actUnlimitedSeries->trigger();
    }
    EXPECT_EQ(opened, 2);
  }
  UnregisterProgramServices();
}

// ---- Participant editor -------------------------------------------------------------------------

TEST_F(EntryFormsTest, ParticipantStartNumbers)
{
  // Three cases. With automatic numbering the first participant gets start number 1 as both code
  // and ID. With register codes on, a typed "12" is stored as code "12" and ID 12. "A12" is stored
  // as code only, and its RegisterID stays NULL, which reads as empty.
  const struct
  {
    bool UseRegisterCode;
    bool Auto;
    const char *Typed;
    const char *Code;
    const char *ID;
  } cases[] = {
      {false, true, "", "1", "1"},
      {true, false, "12", "12", "12"},
      {true, false, "A12", "A12", ""},
  };
  MakeCompetition();
  for (const auto &c : cases)
  {
    // The participants are removed each time, so the automatic case starts counting from an empty
    // competition.
    Exec({QStringLiteral("DELETE FROM Participants")});
    ChangeSettings(
        [&](TOpenMatchCompetitionSettings &settings)
        {
          settings.GetInputSettings().SetUseRegisterID(true);
          settings.GetInputSettings().SetUseRegisterCode(c.UseRegisterCode);
        });
    TParticipantBO participant;
    participant.SetCompetitionID(1);
    TfrmParticipantOpenMatch form(participant, 0);
    // Choosing shooter 601 also fills in its main club, 502, so the club check passes.
    form.SetShooter(601);
    form.cbAutoRegisterID()->setChecked(c.Auto);
    form.edRegisterID()->setText(QLatin1String(c.Typed));
    form.btnOkClick();
    EXPECT_TRUE(Boxes.empty()) << BoxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(One(QStringLiteral("SELECT RegisterCode FROM Participants")), QLatin1String(c.Code)) << c.Typed;
    EXPECT_EQ(One(QStringLiteral("SELECT RegisterID FROM Participants")), QLatin1String(c.ID)) << c.Typed;
  }
}

TEST_F(EntryFormsTest, ParticipantRefusalsKeepTheDialogOpenAndStoreNothing)
{
  MakeCompetition();
  ChangeSettings([](TOpenMatchCompetitionSettings &settings)
                 { settings.GetInputSettings().SetUseRegisterID(true); });
  // An existing participant of shooter 602 with start number 7. The refusal cases collide with it.
  AddParticipant(602, 501, 201, 0, 7);
  // Each case trips one check: no shooter, no discipline, start number 7 already in use, or
  // shooter 602 a second time while the uniqueness check is on. The last case turns that check off
  // and is stored. It comes last, so its extra row cannot affect the earlier cases.
  const struct
  {
    int Shooter;
    bool Club;
    bool Discipline;
    const char *Number;
    bool Unique;
    const char *Message;
  } cases[] = {
      {0, true, true, "", true, "Schutter en/of vereniging is niet toegekend!"},
      {601, true, false, "", true, "Discipline is verplicht."},
      {601, true, true, "7", true, "Startnummer is al in gebruik"},
      {602, true, true, "8", true, "Schutter reeds bekend als deelnemer met deze discipline"},
      {602, true, true, "8", false, nullptr},
  };
  for (const auto &c : cases)
  {
    Boxes.clear();
    ChangeSettings([&](TOpenMatchCompetitionSettings &settings)
                   { settings.GetInputSettings().SetCheckParticipantUniqueness(c.Unique); });
    TParticipantBO participant;
    participant.SetCompetitionID(1);
    TfrmParticipantOpenMatch form(participant, 0);
    if (c.Shooter > 0)
      form.SetShooter(c.Shooter);
    // The club is set on the business object after the form is built, not through the form.
    participant.SetClubID(501);
    if (!c.Discipline)
      form.cbDiscipline()->setCurrentIndex(0);
    form.cbAutoRegisterID()->setChecked(false);
    form.edRegisterID()->setText(QLatin1String(c.Number));
    form.btnOkClick();
    if (c.Message)
    {
      EXPECT_EQ(BoxTexts(), QStringList{QString::fromUtf8(c.Message)});
      EXPECT_EQ(form.result(), 0);
      EXPECT_TRUE(participant.IsNew());
      EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM Participants")), QStringLiteral("1")) << c.Message;
    }
    else
    {
      EXPECT_TRUE(Boxes.empty());
      EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM Participants")), QStringLiteral("2"));
    }
  }
}

TEST_F(EntryFormsTest, ParticipantPreselectsAndOpensTheShooterChooser)
{
  MakeCompetition();
  // Only class 201 is left, so the editor has one discipline and one class to preselect.
  Exec({QStringLiteral("DELETE FROM Classes WHERE ClassID IN (202, 203)"),
        QStringLiteral("DELETE FROM Categories WHERE CategoryID = 102")});
  VnCompetitionCache().Refresh();
  TParticipantBO participant;
  participant.SetCompetitionID(1);
  TModalAnswers<TfrmParticipantOpenMatch> editor({[](TfrmParticipantOpenMatch &form)
                                                  {
                                                    EXPECT_EQ(form.cbDiscipline()->currentIndex(), 1);
                                                    EXPECT_EQ(form.cbClass()->currentData().toInt(), 201);
                                                    // The shooter chooser opens once this timer fires.
                                                    EXPECT_TRUE(form.tmrChooseShooter()->isActive());
                                                    // The timer is stopped so the shooter chooser never
                                                    // opens. The shooter is then chosen directly, and
                                                    // its main club appears in the club field.
                                                    EXPECT_EQ(form.tmrChooseShooter()->interval(), 100);
                                                    form.tmrChooseShooter()->stop();
                                                    form.SetShooter(601);
                                                    EXPECT_EQ(form.edClub()->text(),
                                                              QStringLiteral("SV West"));
                                                    form.reject();
                                                  }});
  // The editor is rejected, so EditParticipantOpenMatch returns false.
  EXPECT_FALSE(EditParticipantOpenMatch(participant, 0));
  EXPECT_EQ(editor.Answered(), 1);
}

TEST_F(EntryFormsTest, PeriodCompetitionHidesPanelsAndCardNumbersCount)
{
  const struct
  {
    int Kind;
    int ShotsOnVisual;
    const char *Last;
    bool Team;
    bool Switches;
  } cases[] = {{1, 10, "106", false, false}, {0, 0, "", true, true}, {4, 10, "106", true, false}};
  for (const auto &c : cases)
  {
    Exec({QStringLiteral("DELETE FROM Competitions")});
    MakeCompetition(c.Kind, c.ShotsOnVisual);
    ChangeSettings([](TOpenMatchCompetitionSettings &settings)
                   { settings.GetInputSettings().SetUseCardNumbers(true); });
    TParticipantBO participant;
    participant.SetCompetitionID(1);
    TfrmParticipantOpenMatch form(participant, 0);
    form.cbClass()->setCurrentIndex(form.cbClass()->findData(201));
    form.edFirstCardNumber()->setText(QStringLiteral("101"));
    // 106 is the sixth card from 101, matching 60 personal shots at 10 per card.
    EXPECT_EQ(form.edLastCardNumber()->text(), QLatin1String(c.Last)) << c.Kind;
    const bool period = c.Kind == 1;
    // In the kind-1 case every one of these panels is hidden. For the other kinds only the two
    // checks below apply.
    for (const char *name : {"pnlTeam", "pnlPackets", "pnlUnlimitedSeries", "pnlDivisorSeries", "pnlSwitches",
                             "pnlPricePreference"})
    {
      if (period)
      {
        EXPECT_FALSE(form.findChild<QWidget *>(QLatin1String(name))->isVisibleTo(&form)) << name;
      }
    }
    EXPECT_EQ(form.findChild<QWidget *>(QStringLiteral("pnlTeam"))->isVisibleTo(&form), c.Team) << c.Kind;
    EXPECT_EQ(form.findChild<QWidget *>(QStringLiteral("pnlSwitches"))->isVisibleTo(&form), c.Switches)
        << c.Kind;
    // The start number field is enabled only in the kind-1 case.
    EXPECT_EQ(form.edRegisterID()->isEnabled(), period);
  }
}

TEST_F(EntryFormsTest, MovedParticipantRecalculatesItselfAndItsOldTeamOnly)
{
  MakeCompetition();
  const int teamA = AddTeam(501, 201, QStringLiteral("A"));
  const int teamB = AddTeam(501, 201, QStringLiteral("B"));
  // The participant starts in team A, and team B exists with its own stale TeamTotals row.
  const int moved = AddParticipant(603, 501, 201, teamA);
  // Totals rows as they stood before: a recalculation of the participant and
  // of team A rebuilds them (without shots: removes them).
  Exec(
      {QStringLiteral(
           "INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (%1, 0, "
           "99.0, 'stale')")
           .arg(moved),
       QStringLiteral("INSERT INTO TeamParticipantTotals (TeamID, ParticipantID, Total, SortKey) VALUES (%1, "
                      "%2, 99.0, 'stale')")
           .arg(teamA)
           .arg(moved),
       QStringLiteral("INSERT INTO TeamTotals (TeamID, Total, SortKey) VALUES (%1, 99.0, 'stale')")
           .arg(teamA),
       QStringLiteral("INSERT INTO TeamTotals (TeamID, Total, SortKey) VALUES (%1, 77.0, 'stale')")
           .arg(teamB)});
  // The stored participant is loaded so the form edits an existing row, not a new one.
  TParticipantBO participant;
  participant.SetParticipantID(moved);
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    ASSERT_TRUE(scope->Load(participant));
    scope.Commit();
  }
  {
    // The form lives in a block, so it is destroyed before the database is read back.
    TfrmParticipantOpenMatch form(participant, 0);
    // The team is changed on the business object after the form is built, and OK stores it.
    participant.SetTeamID(teamB);
    form.btnOkClick();
    EXPECT_TRUE(Boxes.empty()) << BoxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  // The move is stored. The participant's own totals and team A's rows were rebuilt with no shots
  // and are therefore gone.
  EXPECT_EQ(One(QStringLiteral("SELECT TeamID FROM Participants WHERE ParticipantID = %1").arg(moved)),
            QString::number(teamB));
  EXPECT_EQ(One(QStringLiteral("SELECT SortKey FROM PersonalTotals WHERE ParticipantID = %1").arg(moved)),
            QStringLiteral("<none>"));
  EXPECT_EQ(
      One(QStringLiteral("SELECT COUNT(*) FROM TeamParticipantTotals WHERE ParticipantID = %1").arg(moved)),
      QStringLiteral("0"));
  EXPECT_EQ(One(QStringLiteral("SELECT SortKey FROM TeamTotals WHERE TeamID = %1").arg(teamA)),
            QStringLiteral("<none>"));

  // A new participant of team B recalculates nothing: its team's row stays.
  Exec({QStringLiteral("DELETE FROM TeamTotals"),
        QStringLiteral("INSERT INTO TeamTotals (TeamID, Total, SortKey) VALUES (%1, 77.0, 'stale')")
            .arg(teamB)});
  // A new participant with shooter 604, placed in team B.
  TParticipantBO fresh;
  fresh.SetCompetitionID(1);
  TfrmParticipantOpenMatch form(fresh, 0);
  form.SetShooter(604);
  fresh.SetClubID(501);
  form.cbClass()->setCurrentIndex(form.cbClass()->findData(201));
  fresh.SetTeamID(teamB);
  form.btnOkClick();
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(One(QStringLiteral("SELECT TeamID FROM Participants WHERE ShooterID = 604")),
            QString::number(teamB));
  // Storing a new team member triggers no recalculation, so team B's stale row is still there.
  EXPECT_EQ(One(QStringLiteral("SELECT SortKey FROM TeamTotals WHERE TeamID = %1").arg(teamB)),
            QStringLiteral("stale"));
}

TEST_F(EntryFormsTest, TeamButtonRefusesAFullTeam)
{
  const struct
  {
    int Members;
    const char *Message;
  } cases[] = {{3, "Maximum team deelnemers bereikt."}, {2, nullptr}};
  MakeCompetition();
  // The counter runs on across the cases, so the full team uses shooters 603 to 605 and the other
  // 606 and 607.
  int shooter = 603;
  for (const auto &c : cases)
  {
    Boxes.clear();
    const int teamID = AddTeam(501, 201, QStringLiteral("Team %1").arg(c.Members));
    for (int i = 0; i < c.Members; ++i)
      AddParticipant(shooter++, 501, 201, teamID);
    TParticipantBO participant;
    participant.SetCompetitionID(1);
    TfrmParticipantOpenMatch form(participant, 0);
    participant.SetClubID(501);
    form.cbClass()->setCurrentIndex(form.cbClass()->findData(201));
    // The team list answers by moving to the case's team and taking the default action, as
    // choosing it would.
    TModalAnswers<TfrmTeams> list({[teamID](TfrmTeams &teams)
                                   {
                                     ASSERT_TRUE(teams.cdsData().Locate(QStringLiteral("TeamID"), {teamID}));
                                     teams.DefaultAction();
                                   }});
    form.btnChooseTeamClick();
    EXPECT_EQ(list.Answered(), 1);
    if (c.Message)
    {
      EXPECT_EQ(BoxTexts(), QStringList{QString::fromUtf8(c.Message)});
      // On a refusal the participant's TeamID stays NULL and the team field stays empty.
      EXPECT_TRUE(participant.IsTeamIDNull());
      EXPECT_TRUE(form.edTeam()->text().isEmpty());
    }
    else
    {
      EXPECT_TRUE(Boxes.empty()) << BoxTexts().join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(participant.GetTeamID(), teamID);
      EXPECT_FALSE(form.edTeam()->text().isEmpty());
    }
  }
}

TEST_F(EntryFormsTest, WeaponRowsSharedWithAnotherParticipantAreNeverChangedThroughOne)
{
  // Row 801 is shooter 601's weapon with serial 111. Clearing a shared row only drops this
  // participant's reference. Changing a shared row makes a new row with 222 and leaves 801 as it
  // was. Clearing an unshared row deletes it, and changing one updates 801 in place. When the
  // uniqueness check refuses the store, nothing changes and 801 keeps 111.
  const struct
  {
    bool Shared;
    const char *Manufacturer;
    const char *Serial;
    bool Unique;    // the uniqueness check refuses the store (the other participant is the same shooter)
    bool Reference; // the participant points at a weapon afterwards
    bool NewRow;    // ... at a row other than the first one
    bool FirstKept; // the first row is still there
    const char *FirstSerial;
  } cases[] = {
      {true, "", "", false, false, false, true, "111"},
      {true, "Walther", "222", false, true, true, true, "111"},
      {false, "", "", false, false, false, false, nullptr},
      {false, "Walther", "222", false, true, false, true, "222"},
      {true, "Walther", "222", true, true, false, true, "111"},
  };
  MakeCompetition();
  // Weapon rows carry a discipline, so the competition discipline is linked to discipline 701, the
  // same one row 801 has.
  Exec({QStringLiteral("INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, MinScore, "
                       "MaxScore) VALUES (701, "
                       "'LG10', 'Luchtgeweer 10m', 0, 10)"),
        QStringLiteral(
            "UPDATE CompetitionDisciplines SET DisciplineID = 701 WHERE CompetitionDisciplineID = %1")
            .arg(Discipline)});
  VnCompetitionCache().Refresh();
  for (const auto &c : cases)
  {
    Boxes.clear();
    // Each case starts with no participants and only row 801.
    Exec(
        {QStringLiteral("DELETE FROM Participants"), QStringLiteral("DELETE FROM ShooterWeapons"),
         QStringLiteral("INSERT INTO ShooterWeapons (ShooterWeaponID, ShooterID, DisciplineID, Manufacturer, "
                        "Model, SerieNumber) VALUES (801, 601, 701, 'Anschütz', '', '111')")});
    ChangeSettings(
        [&](TOpenMatchCompetitionSettings &settings)
        {
          settings.GetInputSettings().SetUseWeaponInfo(true);
          settings.GetInputSettings().SetCheckParticipantUniqueness(c.Unique);
        });
    const int id = AddParticipant(601, 502, 201);
    // This UPDATE has no WHERE, so it sets the weapon on every participant; at this point there is
    // only the one just added.
    Exec({QStringLiteral("UPDATE Participants SET ShooterWeaponID = 801")});
    if (c.Shared)
    {
      // The same shooter in class 202 of the same category. This is the participant the uniqueness
      // check finds in the last case.
      const int other = AddParticipant(601, 502, 202);
      Exec({QStringLiteral("UPDATE Participants SET ShooterWeaponID = 801 WHERE ParticipantID = %1")
                .arg(other)});
    }
    TParticipantBO participant;
    participant.SetParticipantID(id);
    {
      TFwTransactionScope scope(VnDatabase().GetConnection());
      ASSERT_TRUE(scope->Load(participant));
      scope.Commit();
    }
    TfrmParticipantOpenMatch form(participant, 0);
    ASSERT_EQ(form.edWeaponMainSerialNr()->text(), QStringLiteral("111"));
    form.cbWeaponMainManufacturer()->setEditText(QString::fromUtf8(c.Manufacturer));
    form.edWeaponMainSerialNr()->setText(QString::fromUtf8(c.Serial));
    form.btnOkClick();
    const QString what = QStringLiteral("shared %1, serial '%2', unique %3")
                             .arg(int(c.Shared))
                             .arg(QString::fromUtf8(c.Serial))
                             .arg(int(c.Unique));
    // Only the case refused by the uniqueness check raises a box, and only there does the dialog
    // stay open with result 0.
    EXPECT_EQ(Boxes.size(), c.Unique ? 1u : 0u) << what.toStdString();
    EXPECT_EQ(form.result(), c.Unique ? 0 : int(QDialog::Accepted)) << what.toStdString();
    const QString reference =
        One(QStringLiteral("SELECT ShooterWeaponID FROM Participants WHERE ParticipantID = %1").arg(id));
    EXPECT_EQ(!reference.isEmpty(), c.Reference) << what.toStdString();
    if (c.Reference)
    {
      // When a reference remains, it points at a row other than 801 only in the case where a new
      // row was made.
      EXPECT_EQ(reference != QStringLiteral("801"), c.NewRow) << what.toStdString();
      EXPECT_EQ(One(QStringLiteral("SELECT SerieNumber FROM ShooterWeapons WHERE ShooterWeaponID = %1")
                        .arg(reference)),
                c.Unique ? QStringLiteral("111") : QString::fromUtf8(c.Serial))
          << what.toStdString();
    }
    EXPECT_EQ(One(QStringLiteral("SELECT SerieNumber FROM ShooterWeapons WHERE ShooterWeaponID = 801")),
              c.FirstKept ? QString::fromUtf8(c.FirstSerial) : QStringLiteral("<none>"))
        << what.toStdString();
    // The number of weapon rows is row 801, if it was kept, plus the new row, if one was made.
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM ShooterWeapons")),
              QString::number((c.FirstKept ? 1 : 0) + (c.NewRow ? 1 : 0)))
        << what.toStdString();
    if (c.Shared)
    {
      // Whatever happened to this participant, the other participant still points at row 801.
      EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM Participants WHERE ShooterWeaponID = 801 AND "
                                   "ParticipantID <> %1")
                        .arg(id)),
                QStringLiteral("1"))
          << what.toStdString();
    }
  }
}

} // namespace entry_forms_test
