/*
 * The search list of the display settings that belong to the competition CompetitionManagement
 * reports, built by overriding the hooks of TfrmBaseSearch. The query returns each setting with a
 * count of its DisplayViews rows, and SetObjectKey copies the ID of a row into a TDisplaySetting.
 * A new setting gets the competition ID, and editing goes through EditSetting, which by default
 * runs the TfrmDisplaySetting dialog. After an edit, LocateObject moves the list back to the row
 * with that setting's ID.
 */
#include "displays/ui/display_settings_form.h"

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "displays/ui/display_setting_form.h"
#include "framework/query.h"
#include "model/competition_management.h"
#include "model/display_setting.h"

namespace
{
// Each lookup passes a key under "forms.DisplaySettings" and a Dutch fallback text.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.DisplaySettings"));
} // namespace

TfrmDisplaySettings::TfrmDisplaySettings(QWidget *parent)
    : TfrmBaseSearch(QStringLiteral("frmDisplaySettings"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("displaysettings"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Weergave instellingen")));
  // The static_cast assumes the object is a TDisplaySetting, the class GetObjectClass reports;
  // being a std::function, the editor can be replaced.
  EditSetting = [](TFwCustomObject &setting)
  { return TfrmDisplaySetting::Execute(static_cast<TDisplaySetting &>(setting)); };
}

void TfrmDisplaySettings::Execute()
{
  // The form lives on the stack, so it is destroyed as soon as ExecuteBrowse returns.
  TfrmDisplaySettings form;
  form.ExecuteBrowse(nullptr);
}

const TFwObjectClass *TfrmDisplaySettings::GetObjectClass()
{
  return FwClassOf<TDisplaySetting>();
}

QString TfrmDisplaySettings::GetSelectSQL()
{
  // Views is a correlated subquery, so a setting without views lists 0; only settings of the
  // :CompetitionID bound in SetQueryParams are returned.
  return QStringLiteral("SELECT ds.DisplaySettingID, ds.Description, ds.MaxShooters,  (SELECT Count(*) FROM "
                        "DisplayViews dv WHERE   dv.DisplaySettingID = ds.DisplaySettingID) AS Views FROM "
                        "DisplaySettings ds WHERE ds.CompetitionID = :CompetitionID");
}

void TfrmDisplaySettings::SetQueryParams(TFwCustomSQLTransaction &, TFwQuery &query)
{
  query.SetParamAsInteger(QStringLiteral("CompetitionID"), CompetitionManagement().GetCompetitionID());
}

void TfrmDisplaySettings::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TDisplaySetting &>(object).SetDisplaySettingID(
      dataSet.FieldByName(QStringLiteral("DisplaySettingID")).AsInteger());
}

void TfrmDisplaySettings::InitNewObject(TFwCustomObject &object)
{
  // The base initialisation runs first, then the competition ID is set on top of it.
  TfrmBaseSearch::InitNewObject(object);
  static_cast<TDisplaySetting &>(object).SetCompetitionID(CompetitionManagement().GetCompetitionID());
}

bool TfrmDisplaySettings::EditObject(TFwCustomObject &object)
{
  return EditSetting(object);
}

void TfrmDisplaySettings::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  // Only a TDisplaySetting with an ID above 0 is looked up; otherwise only the base location
  // applies.
  auto *setting = dynamic_cast<TDisplaySetting *>(&object);
  if (setting && setting->GetDisplaySettingID() > 0)
    dataSet.Locate(QStringLiteral("DisplaySettingID"), {setting->GetDisplaySettingID()});
}

QString TfrmDisplaySettings::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat deze weergave instelling verwijderd mag worden?"));
}

void TfrmDisplaySettings::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  const QString columns = QStringLiteral("grdData.Columns.");
  const struct
  {
    const char *Field;
    const char *Key;
    const char *Dutch;
    bool Visible;
  } titles[] = {{"DisplaySettingID", nullptr, "ID", false},
                {"Description", "Description", ">general.Description", true},
                {"MaxShooters", "Lines", "Regels", true},
                {"Views", "Views", "Schermen", true}};
  for (const auto &title : titles)
  {
    const int column = grid.FindColumn(QLatin1String(title.Field));
    // A column missing from the grid is skipped rather than failing.
    if (column < 0)
      continue;
    grid.SetColumnTitle(
        column, title.Key ? KTexts.GetText(columns + QLatin1String(title.Key), QLatin1String(title.Dutch))
                          : QLatin1String(title.Dutch));
    grid.SetColumnVisible(column, title.Visible);
  }
}
