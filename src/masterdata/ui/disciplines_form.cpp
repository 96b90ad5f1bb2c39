/*
 * Lists every discipline group with its target in a search grid and edits one through the
 * discipline dialog. The base search form keys rows by DisciplineID and relocates them after an
 * edit. Rows marked System are shown with boolean text and are passed over when deleting.
 */
#include "masterdata/ui/disciplines_form.h"

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "masterdata/ui/discipline_form.h"
#include "model/discipline_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Disciplines"));
} // namespace

TfrmDisciplines::TfrmDisciplines(QWidget *parent) : TfrmBaseSearch(QStringLiteral("frmDisciplines"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("disciplines"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Discipline groepen")));
}

const TFwObjectClass *TfrmDisciplines::GetObjectClass()
{
  return FwClassOf<TDisciplineBO>();
}

QString TfrmDisciplines::GetSelectSQL()
{
  // The LEFT JOIN keeps groups without a target, whose Target column is then NULL.
  return QStringLiteral("SELECT d.DisciplineID, d.DisciplineCode, d.Description, d.Distance, d.Caliber,  "
                        "t.Description AS Target,  d.System FROM Disciplines d  LEFT JOIN Targets t ON "
                        "(t.TargetID = d.TargetID) ");
}

void TfrmDisciplines::SetQueryParams(TFwCustomSQLTransaction &, TFwQuery &)
{
}

void TfrmDisciplines::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TDisciplineBO &>(object).SetDisciplineID(
      dataSet.FieldByName(QStringLiteral("DisciplineID")).AsInteger());
}

void TfrmDisciplines::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  const QString columns = QStringLiteral("grdData.Columns.");
  const struct
  {
    const char *Field;
    const char *Title;
    bool Visible;
    int Width;
  } titles[] = {{"DisciplineID", "ID", false, -1},
                {"DisciplineCode", ">general.Code", true, 70},
                {"Description", ">general.Description", true, 150},
                {"Distance", "Afstand", true, 70},
                {"Caliber", "Kaliber", true, 70},
                {"Target", "Schijf", true, 150},
                {"System", "Systeem", true, 60}};
  // Text keys are grdData.Columns. plus the field name, e.g. grdData.Columns.Distance, with the
  // table's text as fallback; DisciplineID stays hidden and serves as the key.
  for (const auto &title : titles)
    grid.SetupColumn(QLatin1String(title.Field),
                     KTexts.GetText(columns + QLatin1String(title.Field), QString::fromUtf8(title.Title)),
                     title.Visible, title.Width);
  // System comes from the query as a number; it is shown through the boolean text routine, but
  // only when the grid has a dataset with that field.
  if (TCvField *system = grid.DataSet() ? grid.DataSet()->FindField(QStringLiteral("System")) : nullptr)
    system->SetOnGetText(BooleanTextRoutine());
}

void TfrmDisciplines::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<TDisciplineBO &>(object).GetDisciplineID();
  // Only a positive ID is looked up; otherwise the cursor stays where the base class left it.
  if (id > 0)
    dataSet.Locate(QStringLiteral("DisciplineID"), {id});
}

bool TfrmDisciplines::EditObject(TFwCustomObject &object)
{
  return EditDiscipline(static_cast<TDisciplineBO &>(object));
}

QString TfrmDisciplines::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat deze discipline verwijderd mag worden?"));
}

void TfrmDisciplines::DeleteCurrent()
{
  // With no open dataset or no rows there is nothing to delete.
  if (!cdsData().Active() || cdsData().IsEmpty())
    return;
  // A row with a non-zero System value is left in place without a message; only other rows go on
  // to the base delete.
  if (cdsData().FieldByName(QStringLiteral("System")).AsInteger() != 0)
    return;
  TfrmBaseSearch::DeleteCurrent();
}

void ShowDisciplines()
{
  // Built without a parent and destroyed when ExecuteBrowse returns.
  TfrmDisciplines form;
  form.ExecuteBrowse(nullptr);
}
