/*
 * A chooser dialog that lists teams of the open competition that can still be placed. It fills
 * TfrmProgramChooser's query and column hooks. Multi-select is always on. On OK, Execute hands off
 * to FillTeams, which empties the target list and adds one team per selected row, in grid order,
 * loading each from the database by TeamID. All of these loads share a single transaction.
 */
#include "setup/ui/program_teams_form.h"

#include <QApplication>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "setup/program_teams.h"

TfrmProgramTeams::TfrmProgramTeams(QWidget *parent)
    : TfrmProgramChooser(QStringLiteral("frmProgramTeams"), QStringLiteral("forms.ProgramTeams"), parent)
{
  setWindowTitle(Texts().GetText(QStringLiteral("Caption"), QStringLiteral(">general.Teams")));
  grdData()->SetRegSection(QStringLiteral("ProgramTeams"));
  // Unlike the participants chooser, this dialog is always multi-select, set here in the
  // constructor.
  grdData()->SetMultiSelect(true);
}

bool TfrmProgramTeams::Execute(TProgramTeams &teams)
{
  TfrmProgramTeams form(QApplication::activeWindow());
  if (form.exec() != QDialog::Accepted)
    return false;
  form.FillTeams(teams);
  return true;
}

void TfrmProgramTeams::FillTeams(TProgramTeams &teams) const
{
  teams.Clear();
  const QList<int> positions = SelectedPositions();
  // An empty selection returns before any transaction is opened, leaving the list empty.
  if (positions.isEmpty())
    return;
  const int teamField = cdsData().FieldByName(QStringLiteral("TeamID")).Index();
  // One transaction covers every team load, and it is committed only after the last one.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  for (int position : positions)
  {
    TProgramTeam *team = teams.AddNew();
    team->SetTeamID(cdsData().Value(position, teamField).toInt());
    scope->Load(*team);
  }
  scope.Commit();
}

QString TfrmProgramTeams::GetSelectSQL(bool withDiscipline, bool withClass) const
{
  // A team counts as placed once any participant with its TeamID has a lane. The discipline is
  // reached through the class's category, so a team without a class has a null discipline and is
  // dropped when the discipline filter is on. Class shows the description only, with no code
  // fallback.
  QString sql = QStringLiteral(
      "SELECT t.TeamID, t.ClubID, t.TeamName, d.DisciplineCode AS Discipline, ca.Description AS Category, "
      "cl.Description AS Class, "
      "COALESCE(c.ClubName, '') || CASE WHEN COALESCE(c.ClubCity, '') <> '' THEN ' - ' || c.ClubCity "
      "ELSE '' END AS Association "
      "FROM Teams t "
      "JOIN Clubs c ON (c.ClubID = t.ClubID) "
      "LEFT JOIN Classes cl ON (cl.ClassID = t.ClassID) "
      "LEFT JOIN Categories ca ON (ca.CategoryID = cl.CategoryID) "
      "LEFT JOIN CompetitionDisciplines d ON (d.CompetitionDisciplineID = ca.CompetitionDisciplineID) "
      "WHERE t.CompetitionID = :CompetitionID "
      "and NOT EXISTS(SELECT 1 FROM Lanes l JOIN Participants p ON (p.ParticipantID = l.ParticipantID) "
      "WHERE p.TeamID = t.TeamID) "
      "and (COALESCE(c.ClubName, '') || ' - ' || COALESCE(c.ClubCity, '')) CONTAINING :ClubText ");
  if (withDiscipline)
    sql += QStringLiteral(" and d.CompetitionDisciplineID = :CompetitionDisciplineID ");
  if (withClass)
    sql += QStringLiteral(" and (t.ClassID = :ClassID) ");
  return sql;
}

void TfrmProgramTeams::SetupGridColumns()
{
  const TLanguageLazyValueLookup columns(QStringLiteral("forms.ProgramTeams.grdData.Columns"));
  const struct
  {
    const char *Field;
    const char *Key;
    const char *Dutch;
    int Width;
  } list[] = {
      {"TeamName", "TeamName", ">general.Team", 150},
      {"Discipline", "Discipline", ">general.Discipline", 55},
      {"Category", "Category", ">general.Category", 80},
      {"Class", "Class", ">general.Class", 80},
      {"Association", "Association", ">general.Association", 150},
  };
  for (const auto &column : list)
    grdData()->SetupColumn(QLatin1String(column.Field),
                           columns.GetText(QLatin1String(column.Key), QString::fromUtf8(column.Dutch)), true,
                           column.Width);
  // The hidden TeamID column is where FillTeams reads each team's key.
  for (const char *hidden : {"TeamID", "ClubID"})
    grdData()->SetupColumn(QLatin1String(hidden), QLatin1String(hidden), false, -1);
}
