/*
 * A chooser dialog that lists participants who can still be placed on a lane. It fills
 * TfrmProgramChooser's two hooks: GetSelectSQL supplies the query and SetupGridColumns the
 * columns. Execute turns on multi-select and, on OK, converts the selected grid rows into scratch
 * lanes that carry only ParticipantID and ClubID. ExecuteSingle can pre-fill the club filter, and
 * on OK it loads the full participant of the first selected row from the database. Both read the
 * selected rows through SelectedPositions and the hidden ID columns of cdsData.
 */
#include "setup/ui/program_participants_form.h"

#include <QApplication>
#include <QLineEdit>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/club_bo.h"
#include "model/participant_bo.h"
#include "setup/lane_list.h"

TfrmProgramParticipants::TfrmProgramParticipants(QWidget *parent)
    : TfrmProgramChooser(QStringLiteral("frmProgramParticipants"),
                         QStringLiteral("forms.ProgramParticipants"), parent)
{
  setWindowTitle(Texts().GetText(QStringLiteral("Caption"), QStringLiteral(">general.Participants")));
  grdData()->SetRegSection(QStringLiteral("ProgramParticipants"));
}

bool TfrmProgramParticipants::Execute(TLaneList &list, const QString &hint)
{
  TfrmProgramParticipants form(QApplication::activeWindow());
  // Multi-select is turned on only here; ExecuteSingle leaves the grid as constructed.
  form.grdData()->SetMultiSelect(true);
  form.SetHint(hint);
  if (form.exec() != QDialog::Accepted)
    return false;
  form.FillList(list);
  return true;
}

bool TfrmProgramParticipants::ExecuteSingle(TParticipantBO &participant, int clubID)
{
  TfrmProgramParticipants form(QApplication::activeWindow());
  // The club's name is loaded in its own committed transaction. If no club is found for that ID,
  // the club field stays empty.
  if (clubID > 0)
  {
    TClubBO club;
    club.SetClubID(clubID);
    TFwTransactionScope scope(VnDatabase().GetConnection());
    if (scope->Load(club))
      form.edClubName()->setText(club.GetClubName());
    scope.Commit();
  }
  // OK with no selected row counts the same as cancel, and the object is left untouched.
  if (form.exec() != QDialog::Accepted || form.CurrentParticipantID() <= 0)
    return false;
  TFwTransactionScope scope(VnDatabase().GetConnection());
  participant.SetParticipantID(form.CurrentParticipantID());
  // The object gets only its ID from the grid; all other fields are loaded from the database
  // within this transaction.
  scope->Load(participant);
  scope.Commit();
  return true;
}

void TfrmProgramParticipants::FillList(TLaneList &list) const
{
  // The list is emptied even when no row is selected, so an OK with nothing selected gives an
  // empty list.
  list.Clear();
  // Field indexes are looked up once, outside the loop over the rows.
  const int participantField = cdsData().FieldByName(QStringLiteral("ParticipantID")).Index();
  const int clubField = cdsData().FieldByName(QStringLiteral("ClubID")).Index();
  for (int position : SelectedPositions())
  {
    TLaneBO *lane = list.AddNew();
    lane->SetParticipantID(cdsData().Value(position, participantField).toInt());
    // ClubID is never null in these rows, because the query inner-joins Clubs.
    lane->SetClubID(cdsData().Value(position, clubField).toInt());
  }
}

int TfrmProgramParticipants::CurrentParticipantID() const
{
  // The first selected position is treated as the current row.
  const QList<int> positions = SelectedPositions();
  if (positions.isEmpty())
    return 0;
  return cdsData()
      .Value(positions.first(), cdsData().FieldByName(QStringLiteral("ParticipantID")).Index())
      .toInt();
}

QString TfrmProgramParticipants::GetSelectSQL(bool withDiscipline, bool withClass) const
{
  // The inner joins leave out participants without a club or discipline, and NOT EXISTS leaves out
  // those already on any lane. Class falls back to ClassCode when its description is blank.
  // Association drops the " - " when the city is empty, but the ClubText filter always matches
  // against "name - city". The license procedure is joined to every row with ON (1 = 1).
  QString sql = QStringLiteral(
      "SELECT p.ParticipantID, p.ClubID, p.RegisterID AS StartNumber, csl.CompetitionLicense AS License, "
      "d.DisciplineCode AS Discipline, ca.Description AS Category, "
      "COALESCE(NULLIF(TRIM(cl.Description), ''), cl.ClassCode) AS Class, "
      "COALESCE(s.LastName, '') || ', ' || COALESCE(s.FirstName, '') AS Name, "
      "COALESCE(c.ClubName, '') || CASE WHEN COALESCE(c.ClubCity, '') <> '' THEN ' - ' || c.ClubCity "
      "ELSE '' END AS Association "
      "FROM Participants p "
      "JOIN Clubs c ON (c.ClubID = p.ClubID) "
      "JOIN CompetitionDisciplines d ON (d.CompetitionDisciplineID = p.CompetitionDisciplineID) "
      "LEFT JOIN Shooters s ON (s.ShooterID = p.ShooterID) "
      "LEFT JOIN Classes cl ON (cl.ClassID = p.ClassID) "
      "LEFT JOIN Categories ca ON (ca.CategoryID = cl.CategoryID) "
      "LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, p.ShooterID) csl ON (1 = 1) "
      "WHERE p.CompetitionID = :CompetitionID "
      "and NOT EXISTS(SELECT 1 FROM Lanes l WHERE l.ParticipantID = p.ParticipantID) "
      "and (COALESCE(c.ClubName, '') || ' - ' || COALESCE(c.ClubCity, '')) CONTAINING :ClubText ");
  // The optional filters add parameters that the caller must bind, but only when the matching flag
  // is set.
  if (withDiscipline)
    sql += QStringLiteral(" and d.CompetitionDisciplineID = :CompetitionDisciplineID ");
  if (withClass)
    sql += QStringLiteral(" and (p.ClassID = :ClassID) ");
  return sql;
}

void TfrmProgramParticipants::SetupGridColumns()
{
  const TLanguageLazyValueLookup columns(QStringLiteral("forms.ProgramParticipants.grdData.Columns"));
  const struct
  {
    const char *Field;
    const char *Key;
    const char *Dutch;
    int Width;
  } list[] = {
      {"StartNumber", "StartNumber", "Startnr.", 45},
      {"License", "License", ">general.License", 50},
      {"Discipline", "Discipline", ">general.Discipline", 55},
      {"Category", "Category", ">general.Category", 80},
      {"Class", "Class", ">general.Class", 80},
      {"Name", "Name", ">general.Name", 150},
      {"Association", "Association", ">general.Association", 150},
  };
  for (const auto &column : list)
    grdData()->SetupColumn(QLatin1String(column.Field),
                           columns.GetText(QLatin1String(column.Key), QString::fromUtf8(column.Dutch)), true,
                           column.Width);
  // The ID columns stay in the dataset but are hidden, because FillList and CurrentParticipantID
  // read their values by field name.
  for (const char *hidden : {"ParticipantID", "ClubID"})
    grdData()->SetupColumn(QLatin1String(hidden), QLatin1String(hidden), false, -1);
}
