#include "masterdata/ui/targets_form.h"

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/db_grid.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/target_rings.h"
#include "masterdata/ui/target_form.h"
#include "model/target.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Targets"));
} // namespace

TfrmTargets::TfrmTargets(QWidget *parent) : TfrmBaseSearch(QStringLiteral("frmTargets"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("targets"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Schijven")));
}

const TFwObjectClass *TfrmTargets::GetObjectClass()
{
  return FwClassOf<TTargetBO>();
}

const TFwObjectClass *TfrmTargets::GetEditObjectClass()
{
  return FwClassOf<TTarget>();
}

QString TfrmTargets::GetSelectSQL()
{
  return QStringLiteral("SELECT t.TargetID, t.Description, t.TargetSize FROM Targets t ");
}

void TfrmTargets::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  SetNewTargetDefaults(static_cast<TTargetBO &>(object));
}

void TfrmTargets::SetQueryParams(TFwCustomSQLTransaction &, TFwQuery &)
{
}

void TfrmTargets::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TTargetBO &>(object).SetTargetID(dataSet.FieldByName(QStringLiteral("TargetID")).AsInteger());
}

void TfrmTargets::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  const QString columns = QStringLiteral("grdData.Columns.");
  const struct
  {
    const char *Field;
    const char *Title;
    bool Visible;
    int Width;
  } titles[] = {{"TargetID", "ID", false, -1},
                {"Description", ">general.Description", true, 170},
                {"TargetSize", "Doel breedte", true, 90}};
  for (const auto &title : titles)
    grid.SetupColumn(QLatin1String(title.Field),
                     KTexts.GetText(columns + QLatin1String(title.Field), QString::fromUtf8(title.Title)),
                     title.Visible, title.Width);
}

void TfrmTargets::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<TTargetBO &>(object).GetTargetID();
  if (id > 0)
    dataSet.Locate(QStringLiteral("TargetID"), {id});
}

bool TfrmTargets::EditObject(TFwCustomObject &object)
{
  return EditTarget(static_cast<TTarget &>(object));
}

QString TfrmTargets::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat deze schijf verwijderd mag worden?"));
}

QString TfrmTargets::TargetInUseText(const QStringList &disciplines) const
{
  return Format(
      KTexts.GetText(QStringLiteral("TargetInUse"),
                     QStringLiteral("Deze schijf wordt nog gebruikt door de discipline groepen: %s")),
      {disciplines.join(QStringLiteral(", "))});
}

void TfrmTargets::DeleteCurrent()
{
  if (!cdsData().Active() || cdsData().IsEmpty())
    return;
  QStringList users;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    users = DisciplinesUsingTarget(*scope, cdsData().FieldByName(QStringLiteral("TargetID")).AsInteger());
    scope.Commit();
  }
  if (!users.isEmpty())
  {
    ShowErrorMessage(TargetInUseText(users));
    return;
  }
  TfrmBaseSearch::DeleteCurrent();
}

void ShowTargets()
{
  TfrmTargets form;
  form.ExecuteBrowse(nullptr);
}

bool ChooseTarget(TTargetBO &target)
{
  TfrmTargets form;
  return form.ExecuteSelect(&target, false);
}
