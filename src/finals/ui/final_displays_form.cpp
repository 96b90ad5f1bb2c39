/*
 * Lists the final display rows of the open competition and supplies the hooks the base search form
 * calls: the select statement and its competition parameter, the key a grid line maps to, the
 * setup of a new row, editing through TfrmFinalDisplay, finding a row in the grid again, the
 * delete question and the grid columns. Execute browses the list to maintain the rows.
 * ExecuteSelect chooses a row into the caller's object, and SelectFinalDisplayID reduces that
 * choice to the row's key.
 */
#include "finals/ui/final_displays_form.h"

#include <QApplication>

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "finals/ui/final_display_form.h"
#include "framework/query.h"
#include "model/competition_management.h"
#include "model/final_display_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.FinalDisplays"));
} // namespace

TfrmFinalDisplays::TfrmFinalDisplays(QWidget *parent)
    : TfrmBaseSearch(QStringLiteral("frmFinalDisplays"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("finaldisplays"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Finale weergaven")));
}

void TfrmFinalDisplays::Execute()
{
  // The list is parented to whichever window is active, so it shows over that window.
  TfrmFinalDisplays form(QApplication::activeWindow());
  form.ExecuteBrowse(nullptr);
}

bool TfrmFinalDisplays::ExecuteSelect(TFinalDisplayBO &display)
{
  // In front of the window it is chosen for.
  TfrmFinalDisplays form(QApplication::activeWindow());
  // The qualified call reaches the base class's two-argument ExecuteSelect. Without it, this
  // class's static one-argument ExecuteSelect would hide that overload.
  return form.TfrmBaseSearch::ExecuteSelect(&display, true);
}

bool TfrmFinalDisplays::SelectFinalDisplayID(int &finalDisplayID)
{
  // A fresh object receives the choice, and only its key is passed on.
  TFinalDisplayBO display;
  if (!ExecuteSelect(display))
    return false;
  finalDisplayID = display.GetFinalDisplayID();
  return true;
}

const TFwObjectClass *TfrmFinalDisplays::GetObjectClass()
{
  return FwClassOf<TFinalDisplayBO>();
}

QString TfrmFinalDisplays::GetSelectSQL()
{
  // The LEFT JOIN keeps rows whose FinalID matches no final; their FinalDescription is then null.
  // SetQueryParams fills :CompetitionID.
  return QStringLiteral("SELECT fd.FinalDisplayID, fd.FinalID, fd.Description, f.Description AS "
                        "FinalDescription FROM FinalDisplays fd  LEFT JOIN Finals f ON (f.FinalID = "
                        "fd.FinalID) WHERE fd.CompetitionID = :CompetitionID");
}

void TfrmFinalDisplays::SetQueryParams(TFwCustomSQLTransaction &, TFwQuery &query)
{
  // The competition is read each time the parameters are set, so the list follows whichever
  // competition is open at that moment.
  query.SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionManagement().GetCompetitionID());
}

void TfrmFinalDisplays::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  // The cast relies on the object being of the class that GetObjectClass returns.
  static_cast<TFinalDisplayBO &>(object).SetFinalDisplayID(
      dataSet.FieldByName(QStringLiteral("FinalDisplayID")).AsInteger());
}

void TfrmFinalDisplays::InitNewObject(TFwCustomObject &object)
{
  // Base defaults are set first and the competition after, so a new row belongs to the open
  // competition.
  TfrmBaseSearch::InitNewObject(object);
  static_cast<TFinalDisplayBO &>(object).SetCompetitionID(CompetitionManagement().GetCompetitionID());
}

bool TfrmFinalDisplays::EditObject(TFwCustomObject &object)
{
  return TfrmFinalDisplay::Execute(static_cast<TFinalDisplayBO &>(object));
}

void TfrmFinalDisplays::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  // dynamic_cast is used here, unlike in the other hooks, so an object of another class gets only
  // the base behaviour.
  auto *display = dynamic_cast<TFinalDisplayBO *>(&object);
  // A key of 0 or less is not searched for in the grid.
  if (display && display->GetFinalDisplayID() > 0)
    dataSet.Locate(QStringLiteral("FinalDisplayID"), {display->GetFinalDisplayID()});
}

QString TfrmFinalDisplays::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat deze finale weergave verwijderd mag worden?"));
}

void TfrmFinalDisplays::SetupGridColumns(TCvDBGrid &grid)
{
  // Base setup runs first. The table then hides the two key columns and keeps the two text columns
  // visible.
  TfrmBaseSearch::SetupGridColumns(grid);
  const QString columns = QStringLiteral("grdData.Columns.");
  const struct
  {
    const char *Field;
    const char *Title;
    bool Visible;
  } titles[] = {{"FinalDisplayID", "ID", false},
                {"FinalID", "FinalID", false},
                {"Description", nullptr, true},
                {"FinalDescription", nullptr, true}};
  for (const auto &title : titles)
  {
    // A field that has no column in the grid is skipped rather than treated as an error.
    const int column = grid.FindColumn(QLatin1String(title.Field));
    if (column < 0)
      continue;
    // A null title keeps the column's current title; Description and FinalDescription get their
    // looked-up titles just below.
    if (title.Title)
      grid.SetColumnTitle(column, QLatin1String(title.Title));
    grid.SetColumnVisible(column, title.Visible);
  }
  // Column titles are looked up under "grdData.Columns." plus the field name.
  const auto titleOf = [&](const char *field, const char *dutch)
  {
    const int column = grid.FindColumn(QLatin1String(field));
    if (column >= 0)
      grid.SetColumnTitle(column, KTexts.GetText(columns + QLatin1String(field), QLatin1String(dutch)));
  };
  titleOf("Description", ">general.Description");
  titleOf("FinalDescription", ">general.Final");
}
