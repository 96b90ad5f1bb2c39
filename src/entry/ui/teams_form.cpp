/*
 * Lists the open competition's teams, either to browse them or to choose one for a participant.
 * The list is filtered by discipline, club text and, after PrepareForParticipant, an exact club
 * ID. FFilling is set while the code itself fills the discipline combo or the club edit, so those
 * changes do not reload the list. GetSelectSQL copies the chosen discipline into
 * FDisciplineFilter, which SetQueryParams binds and FillDisciplines reselects after a refill.
 * Teams are edited as TTeamEditBO through EditTeam, and a delete removes a team and recalculates
 * its former members in one transaction.
 */
#include "entry/ui/teams_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/db_grid.h"
#include "entry/team_edit_bo.h"
#include "entry/team_rules.h"
#include "entry/ui/entry_lists.h"
#include "entry/ui/team_form.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/club_bo.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/participant_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Teams"));
} // namespace

TfrmTeams::TfrmTeams(QWidget *parent) : TfrmBaseSearch(QStringLiteral("frmTeams"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("teams"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Teams")));

  QWidget *panel = pnlFilter();
  FCbDiscipline = new QComboBox(panel);
  FCbDiscipline->setObjectName(QStringLiteral("cbDiscipline"));
  FCbDiscipline->setMinimumWidth(220);
  FEdClubName = new QLineEdit(panel);
  FEdClubName->setObjectName(QStringLiteral("edClubName"));
  FEdClubName->setMaxLength(30);
  auto *lblDiscipline = new QLabel(
      KTexts.GetText(QStringLiteral("lblDiscipline.Caption"), QStringLiteral(">general.Discipline")), panel);
  lblDiscipline->setObjectName(QStringLiteral("lblDiscipline"));
  lblDiscipline->setBuddy(FCbDiscipline);
  auto *lblAssociation = new QLabel(
      KTexts.GetText(QStringLiteral("lblAssociation.Caption"), QStringLiteral(">general.Association")),
      panel);
  lblAssociation->setObjectName(QStringLiteral("lblAssociation"));
  lblAssociation->setBuddy(FEdClubName);
  FBtnSearch = new QPushButton(
      KTexts.GetText(QStringLiteral("btnSearch.Caption"), QStringLiteral(">general.Search")), panel);
  FBtnSearch->setObjectName(QStringLiteral("btnSearch"));
  FBtnSearch->setAutoDefault(false);

  auto *layout = new QGridLayout(panel);
  layout->addWidget(lblDiscipline, 0, 0);
  layout->addWidget(FCbDiscipline, 0, 1);
  layout->addWidget(lblAssociation, 1, 0);
  layout->addWidget(FEdClubName, 1, 1);
  layout->addWidget(FBtnSearch, 1, 2);
  layout->setColumnStretch(3, 1);

  connect(FCbDiscipline, &QComboBox::currentIndexChanged, this,
          [this]
          {
            // A discipline the user picks reloads the list at once; fills made by FillDisciplines
            // are skipped.
            if (!FFilling)
              RefreshList();
          });
  connect(FEdClubName, &QLineEdit::textChanged, this,
          [this]
          {
            // Typing drops the exact club ID that PrepareForParticipant set, leaving only the text
            // match. Each keystroke reloads the list unless FFilling is set.
            FClubFilter = 0;
            if (!FFilling)
              RefreshList();
          });
  connect(FEdClubName, &QLineEdit::returnPressed, this, [this] { RefreshList(); });
  connect(FBtnSearch, &QPushButton::clicked, this, [this] { RefreshList(); });
  // The combo is filled last, after the handlers are connected; FFilling keeps this fill from
  // reloading the list during construction.
  FillDisciplines();
}

void TfrmTeams::FillDisciplines()
{
  FFilling = true;
  FillCompetitionDisciplineList(
      *FCbDiscipline, KTexts.GetText(QStringLiteral("None"), QStringLiteral(">general.None")), false, 0);
  // The remembered discipline is reselected. An ID that is not in the list gives -1, which falls
  // back to index 0.
  const int index = FCbDiscipline->findData(FDisciplineFilter);
  FCbDiscipline->setCurrentIndex(std::max(index, 0));
  FFilling = false;
}

int TfrmTeams::SelectedDisciplineID() const
{
  // An empty combo has index -1 and counts as no discipline filter (0).
  return FCbDiscipline->currentIndex() < 0 ? 0 : FCbDiscipline->currentData().toInt();
}

const TFwObjectClass *TfrmTeams::GetObjectClass()
{
  return FwClassOf<TTeamBO>();
}

const TFwObjectClass *TfrmTeams::GetEditObjectClass()
{
  return FwClassOf<TTeamEditBO>();
}

QString TfrmTeams::GetSelectSQL()
{
  FDisciplineFilter = SelectedDisciplineID();
  // TeamMembers counts each team's participants. Class, category, discipline and club are inner
  // joins, so a team missing any of them is not listed.
  QString sql = QStringLiteral(
      "SELECT t.TeamID, cd.DisciplineCode, cd.DisciplineID, t.ClassID, ca.Description AS Category, "
      "c.Description AS Class, t.TeamName, cl.ClubName || CASE WHEN cl.ClubCity <> '' THEN ' - ' || "
      "cl.ClubCity ELSE '' END AS ClubName, t.TeamNumber, (SELECT Count(*) FROM Participants p WHERE "
      "p.TeamID = t.TeamID) AS TeamMembers FROM Teams t JOIN Classes c ON (c.ClassID = t.ClassID)  JOIN "
      "Categories ca ON (ca.CategoryID = c.CategoryID)  JOIN CompetitionDisciplines cd ON "
      "(cd.CompetitionDisciplineID = ca.CompetitionDisciplineID)  JOIN Clubs cl ON (cl.ClubID = t.ClubID) "
      "WHERE t.CompetitionID = :CompetitionID and  (cl.ClubName || ' - ' || cl.ClubCity) CONTAINING "
      ":ClubNameContaining ");
  if (FDisciplineFilter > 0)
    sql += QStringLiteral("and cd.CompetitionDisciplineID = :CompetitionDisciplineID ");
  if (FClubFilter > 0)
    sql += QStringLiteral("and cl.ClubID = :ClubID ");
  return sql;
}

void TfrmTeams::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  transaction.SetParamAsInteger(query, QStringLiteral("CompetitionID"), OpenCompetitionID());
  transaction.SetParamAsString(query, QStringLiteral("ClubNameContaining"), FEdClubName->text());
  if (FDisciplineFilter > 0)
    transaction.SetParamAsInteger(query, QStringLiteral("CompetitionDisciplineID"), FDisciplineFilter);
  if (FClubFilter > 0)
    transaction.SetParamAsInteger(query, QStringLiteral("ClubID"), FClubFilter);
}

void TfrmTeams::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TTeamBO &>(object).SetTeamID(dataSet.FieldByName(QStringLiteral("TeamID")).AsInteger());
}

void TfrmTeams::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  SetupColumns(grid, KTexts,
               {{"TeamID", "", "ID", false, 0},
                {"DisciplineCode", "DisciplineCode", ">general.Discipline", true, 70},
                {"DisciplineID", "", "", false, 0},
                {"ClassID", "", "", false, 0},
                {"Category", "Category", ">general.Category", true, 85},
                {"Class", "Class", ">general.Class", true, 85},
                {"TeamName", "TeamName", "Teamnaam", true, 150},
                {"ClubName", "Association", ">general.Association", true, 205},
                {"TeamNumber", "TeamNumber", "TeamNr.", true, 60},
                {"TeamMembers", "TeamMembers", "Teamleden", true, 75}});
}

void TfrmTeams::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<TTeamBO &>(object).GetTeamID();
  // A team not yet stored (ID 0) is not searched for; any other team has its row made current.
  if (id > 0)
    dataSet.Locate(QStringLiteral("TeamID"), {id});
}

bool TfrmTeams::EditObject(TFwCustomObject &object)
{
  // The object is cast to TTeamEditBO, the class that GetEditObjectClass reports.
  return EditTeam(static_cast<TTeamEditBO &>(object));
}

QString TfrmTeams::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat dit team verwijderd mag worden?"));
}

void TfrmTeams::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  auto &team = static_cast<TTeamBO &>(object);
  team.SetCompetitionID(OpenCompetitionID());
  // Every new team starts with team number 1.
  team.SetTeamNumber(1);
  // The presets apply only in selection mode. The participant's class is set when known, and the
  // club only when an exact club ID is set. Once the user has edited the club text, FClubFilter is
  // 0 and no club is preset.
  if (!BrowseMode())
  {
    if (FParticipantClassID > 0)
      team.SetClassID(FParticipantClassID);
    if (FClubFilter > 0)
      team.SetClubID(FClubFilter);
  }
}

bool TfrmTeams::HasFilterPanel()
{
  return true;
}

void TfrmTeams::DeleteCurrent()
{
  // Nothing happens when the list is closed or empty.
  if (!cdsData().Active() || cdsData().IsEmpty())
    return;
  if (AskQuestion(GetDeleteText(), true) != mrYes)
    return;
  {
    // The delete and the recalculation share one transaction and are committed together.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    DeleteTeamAndRecalculate(*scope, cdsData().FieldByName(QStringLiteral("TeamID")).AsInteger());
    scope.Commit();
  }
  // The cursor moves off the deleted row to the next one, or back to the previous one when the
  // deleted row was last, before the list reloads.
  cdsData().Next();
  if (cdsData().Eof())
    cdsData().Prior();
  RefreshList();
}

void TfrmTeams::PrepareForParticipant(const TParticipantBO &participant)
{
  // A discipline that FindCompetitionDiscipline does not know leaves the filter at 0, meaning no
  // discipline.
  FDisciplineFilter = 0;
  if (FindCompetitionDiscipline(participant.GetCompetitionDisciplineID()))
    FDisciplineFilter = participant.GetCompetitionDisciplineID();
  FParticipantClassID = participant.GetClassID();
  // FillDisciplines reselects from FDisciplineFilter under FFilling, so this line causes no
  // reload.
  FillDisciplines();
  QString clubName;
  if (!participant.IsClubIDNull() && participant.GetClubID() > 0)
  {
    TClubBO club;
    club.SetClubID(participant.GetClubID());
    TFwTransactionScope scope(VnDatabase().GetConnection());
    if (scope->Load(club))
      clubName = club.GetClubName();
    scope.Commit();
  }
  // FFilling stops the club edit's handler from reloading. The handler still resets FClubFilter,
  // so the club ID is set after setText.
  FFilling = true;
  FEdClubName->setText(clubName);
  FFilling = false;
  FClubFilter = participant.IsClubIDNull() ? 0 : participant.GetClubID();
}

void ShowTeams()
{
  TfrmTeams form;
  form.ExecuteBrowse(nullptr);
}

bool ChooseTeam(TTeamEditBO &team, const TParticipantBO &participant)
{
  TfrmTeams form;
  // The filters are prepared before ExecuteSelect opens the list.
  form.PrepareForParticipant(participant);
  return form.ExecuteSelect(&team, false);
}
