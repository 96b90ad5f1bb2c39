/*
 * The browse list of licence types, built on the shared search form. The form calls these
 * overrides for the parts that differ: the select over LicenseTypes, the grid columns and their
 * texts, the defaults of a new row, the key copied from the current row, and how that row is found
 * again after an edit. Editing goes to the licence type dialog. Deleting is passed on only for
 * rows that are not built in.
 */
#include "masterdata/ui/license_types_form.h"

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "masterdata/ui/license_type_form.h"
#include "model/license_type_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.LicenseTypes"));
// The name of both the key field in the dataset and the key column.
const QString KLicenseType = QStringLiteral("LicenseType");
} // namespace

TfrmLicenseTypes::TfrmLicenseTypes(QWidget *parent)
    : TfrmBaseSearch(QStringLiteral("frmLicenseTypes"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("licensetypes"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Licentie soorten")));
}

const TFwObjectClass *TfrmLicenseTypes::GetObjectClass()
{
  return FwClassOf<TLicenseTypeBO>();
}

// The select has no WHERE clause, so SetQueryParams has nothing to bind.
QString TfrmLicenseTypes::GetSelectSQL()
{
  return QStringLiteral(
      "SELECT lt.LicenseType, lt.Description, lt.LicensePrefix, lt.IsVisible,  lt.System FROM "
      "LicenseTypes lt ");
}

// A new type starts visible and not built in, with empty code, description and prefix.
void TfrmLicenseTypes::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  auto &type = static_cast<TLicenseTypeBO &>(object);
  type.SetLicenseType(QString());
  type.SetDescription(QString());
  type.SetLicensePrefix(QString());
  type.SetIsVisible(true);
  type.SetSystem(false);
}

void TfrmLicenseTypes::SetQueryParams(TFwCustomSQLTransaction &, TFwQuery &)
{
}

// The key is copied as the dataset returns it, blank padding included.
void TfrmLicenseTypes::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TLicenseTypeBO &>(object).SetLicenseType(dataSet.FieldByName(KLicenseType).AsString());
}

// Each entry gives the field, its text key below "grdData.Columns.", the default title and the
// width.
void TfrmLicenseTypes::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  const QString columns = QStringLiteral("grdData.Columns.");
  const struct
  {
    const char *Field;
    const char *Key;
    const char *Title;
    int Width;
  } titles[] = {{"LicenseType", "Type", "Soort", 70},
                {"Description", "Description", ">general.Description", 170},
                {"LicensePrefix", "LicensePrefix", "Voorvoegsel", 80},
                {"IsVisible", "IsVisible", ">general.Visible", 60},
                {"System", "System", "Systeem", 60}};
  for (const auto &title : titles)
    grid.SetupColumn(QLatin1String(title.Field),
                     KTexts.GetText(columns + QLatin1String(title.Key), QString::fromUtf8(title.Title)), true,
                     title.Width);
  // IsVisible and System show as boolean texts, but only where the dataset and the field exist.
  if (TCvClientDataset *dataSet = grid.DataSet())
    for (const char *flag : {"IsVisible", "System"})
      if (TCvField *field = dataSet->FindField(QLatin1String(flag)))
        field->SetOnGetText(BooleanTextRoutine());
}

void TfrmLicenseTypes::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  // The codes come back blank-padded to their column's width.
  const QString code = static_cast<TLicenseTypeBO &>(object).GetLicenseType().trimmed();
  if (code.isEmpty())
    return;
  // If the trimmed code is not found, it is tried again padded with blanks to 8 characters, so
  // "AB" becomes "AB" followed by six blanks.
  if (!dataSet.Locate(KLicenseType, {code}))
    dataSet.Locate(KLicenseType, {code.leftJustified(8, QLatin1Char(' '))});
}

bool TfrmLicenseTypes::EditObject(TFwCustomObject &object)
{
  return EditLicenseType(static_cast<TLicenseTypeBO &>(object));
}

QString TfrmLicenseTypes::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat deze Licentie soort verwijderd mag worden?"));
}

void TfrmLicenseTypes::DeleteCurrent()
{
  // With no rows or a closed dataset there is nothing to delete.
  if (!cdsData().Active() || cdsData().IsEmpty())
    return;
  // Any nonzero System value marks a built-in row.
  if (cdsData().FieldByName(QStringLiteral("System")).AsInteger() != 0)
    return;
  TfrmBaseSearch::DeleteCurrent();
}

void ShowLicenseTypes()
{
  TfrmLicenseTypes form;
  form.ExecuteBrowse(nullptr);
}
