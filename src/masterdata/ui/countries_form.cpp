/*
 * Lists every country in a search grid with no filter and edits one through the country dialog;
 * the same form serves both browsing and choosing a country. The base search form keys a row by
 * its CountryID text, retitles the columns the query produced, and after an edit relocates the row
 * by that ID.
 */
#include "masterdata/ui/countries_form.h"

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "masterdata/ui/country_form.h"
#include "model/country_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Countries"));
} // namespace

TfrmCountries::TfrmCountries(QWidget *parent) : TfrmBaseSearch(QStringLiteral("frmCountries"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("countries"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Landen")));
}

const TFwObjectClass *TfrmCountries::GetObjectClass()
{
  return FwClassOf<TCountryBO>();
}

QString TfrmCountries::GetSelectSQL()
{
  return QStringLiteral("SELECT c.CountryID, c.CountryName, c.Alpha3, c.CountryNumber FROM Countries c ");
}

// The query has no parameters, so there is nothing to set.
void TfrmCountries::SetQueryParams(TFwCustomSQLTransaction &, TFwQuery &)
{
}

void TfrmCountries::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  // The key is the two-letter code read as text, not an integer ID.
  static_cast<TCountryBO &>(object).SetCountryID(dataSet.FieldByName(QStringLiteral("CountryID")).AsString());
}

void TfrmCountries::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  const QString columns = QStringLiteral("grdData.Columns.");
  const struct
  {
    const char *Field;
    const char *Key;
    const char *Title;
  } titles[] = {{"CountryID", "CountryID", "Alpha2"},
                {"CountryName", "Name", ">general.Name"},
                {"Alpha3", "Alpha3", "Alpha3"},
                {"CountryNumber", "Number", "Nummer"}};
  for (const auto &title : titles)
  {
    // Columns come from the query; a field the grid does not have is skipped rather than retitled.
    // Titles are looked up under grdData.Columns. plus the key, so CountryName uses
    // grdData.Columns.Name.
    const int column = grid.FindColumn(QLatin1String(title.Field));
    if (column >= 0)
      grid.SetColumnTitle(column,
                          KTexts.GetText(columns + QLatin1String(title.Key), QString::fromUtf8(title.Title)));
  }
}

void TfrmCountries::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const QString id = static_cast<TCountryBO &>(object).GetCountryID();
  // An empty code means the country has none yet, so the cursor is left where the base class
  // placed it.
  if (!id.isEmpty())
    dataSet.Locate(QStringLiteral("CountryID"), {id});
}

bool TfrmCountries::EditObject(TFwCustomObject &object)
{
  return EditCountry(static_cast<TCountryBO &>(object));
}

QString TfrmCountries::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat dit land verwijderd mag worden?"));
}

void ShowCountries()
{
  // Built without a parent and destroyed when ExecuteBrowse returns.
  TfrmCountries form;
  form.ExecuteBrowse(nullptr);
}

bool ChooseCountry(TCountryBO &country)
{
  TfrmCountries form;
  return form.ExecuteSelect(&country, false);
}
