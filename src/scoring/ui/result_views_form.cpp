#include "scoring/ui/result_views_form.h"

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "framework/sql_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/result_view.h"
#include "scoring/ui/result_view_form.h"

namespace
{

const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ResultViews"));

int CurrentCompetitionID()
{
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  return competition.IsExisting() ? competition.GetCompetitionID() : 0;
}
} // namespace

TfrmResultViews::TfrmResultViews(QWidget *parent) : TfrmBaseSearch(QStringLiteral("frmResultViews"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("resultviews"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Resultaat overzicht indelingen")));
}

const TFwObjectClass *TfrmResultViews::GetObjectClass()
{
  return FwClassOf<TResultViewBO>();
}

const TFwObjectClass *TfrmResultViews::GetEditObjectClass()
{
  return FwClassOf<TResultView>();
}

QString TfrmResultViews::GetSelectSQL()
{
  return QStringLiteral(
      "SELECT rv.ResultViewID, rv.Description, (SELECT Count(*) FROM ResultViewTypes rvt WHERE "
      "rvt.ResultViewID "
      "= rv.ResultViewID) AS RVTypes, (SELECT Count(*) FROM ResultViewClasses rvc WHERE rvc.ResultViewID = "
      "rv.ResultViewID) AS RVClasses FROM ResultViews rv WHERE rv.CompetitionID = :CompetitionID ");
}

void TfrmResultViews::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  transaction.SetParamAsInteger(query, QStringLiteral("CompetitionID"), CurrentCompetitionID());
}

void TfrmResultViews::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TResultViewBO &>(object).SetResultViewID(
      dataSet.FieldByName(QStringLiteral("ResultViewID")).AsInteger());
}

void TfrmResultViews::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  const QString columns = QStringLiteral("grdData.Columns.");
  struct TColumn
  {
    const char *Field;
    const char *Title;
    int Width;
  };
  for (const TColumn &c : {TColumn{"Description", ">general.Description", 185},
                           TColumn{"RVTypes", "Vormen", 65}, TColumn{"RVClasses", "Klassen", 65}})
  {
    const int column = grid.FindColumn(QLatin1String(c.Field));
    if (column < 0)
      continue;
    grid.SetColumnTitle(column, KTexts.GetText(columns + QLatin1String(c.Field), QString::fromUtf8(c.Title)));
    grid.SetColumnWidth(column, c.Width);
  }
  const int id = grid.FindColumn(QStringLiteral("ResultViewID"));
  if (id >= 0)
  {
    grid.SetColumnTitle(id, QStringLiteral("ID"));
    grid.SetColumnVisible(id, false);
  }
}

void TfrmResultViews::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  static_cast<TResultViewBO &>(object).SetCompetitionID(CurrentCompetitionID());
}

void TfrmResultViews::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<TResultViewBO &>(object).GetResultViewID();
  if (id > 0)
    dataSet.Locate(QStringLiteral("ResultViewID"), {id});
}

bool TfrmResultViews::EditObject(TFwCustomObject &object)
{
  return EditResultView(static_cast<TResultView &>(object), false);
}

QString TfrmResultViews::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat dit overzicht verwijderd mag worden?"));
}

void BrowseResultViews()
{
  TfrmResultViews form;
  form.ExecuteBrowse(nullptr);
}
