#include "reports/ui/report_footer_classes_form.h"

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "framework/sql_transaction.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/report_footer_class_bo.h"
#include "reports/ui/report_footer_class_form.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ReportFooterClasses"));

int CurrentCompetitionID()
{
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  return competition.IsExisting() ? competition.GetCompetitionID() : 0;
}
} // namespace

TfrmReportFooterClasses::TfrmReportFooterClasses(QWidget *parent)
    : TfrmBaseSearch(QStringLiteral("frmReportFooterClasses"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("reportfooterclasses"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Rapport voet teksten")));
  resize(853, height());
}

void TfrmReportFooterClasses::Execute()
{
  TfrmReportFooterClasses form;
  form.ExecuteBrowse(nullptr);
}

const TFwObjectClass *TfrmReportFooterClasses::GetObjectClass()
{
  return FwClassOf<TReportFooterClassBO>();
}

const TFwObjectClass *TfrmReportFooterClasses::GetEditObjectClass()
{
  return FwClassOf<TReportFooterClassBO>();
}

QString TfrmReportFooterClasses::GetSelectSQL()
{
  // The competition's own name of a discipline type wins over the general
  // one.
  return QStringLiteral(
      "SELECT rfc.ReportFooterClassID, COALESCE(cdt.Description, dt.Description) AS DisciplineType, "
      "cd.DisciplineCode AS DisciplineCode, cd.Description AS Discipline, cat.Description || ' ' || "
      "cla.Description AS CategoryClass, rfc.SortKeyID AS SortKey, rfc.Description AS FooterText FROM "
      "ReportFooterClasses rfc  JOIN Classes cla ON (cla.ClassID = rfc.ClassID)  JOIN Categories cat ON "
      "(cat.CategoryID = cla.CategoryID)  JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
      "cat.CompetitionDisciplineID)  JOIN DisciplineTypes dt ON (dt.DisciplineTypeID = rfc.DisciplineTypeID) "
      " "
      "LEFT JOIN CompetitionDisciplineTypes cdt ON (cdt.DisciplineTypeID = dt.DisciplineTypeID and   "
      "cdt.CompetitionID = cd.CompetitionID) WHERE cd.CompetitionID = :CompetitionID ");
}

void TfrmReportFooterClasses::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  transaction.SetParamAsInteger(query, QStringLiteral("CompetitionID"), CurrentCompetitionID());
}

void TfrmReportFooterClasses::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TReportFooterClassBO &>(object).SetReportFooterClassID(
      dataSet.FieldByName(QStringLiteral("ReportFooterClassID")).AsInteger());
}

void TfrmReportFooterClasses::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  const QString columns = QStringLiteral("grdData.Columns.");
  struct TColumn
  {
    const char *Field;
    const char *Title;
    int Width;
  };
  for (const TColumn &c :
       {TColumn{"DisciplineType", ">general.DisciplineType", 120},
        TColumn{"DisciplineCode", ">general.DisciplineCode", 45},
        TColumn{"Discipline", ">general.Discipline", 140}, TColumn{"CategoryClass", ">general.Class", 100},
        TColumn{"SortKey", "Sorteer sleutel", 30}, TColumn{"FooterText", "Voet tekst", 350}})
  {
    const int column = grid.FindColumn(QLatin1String(c.Field));
    if (column < 0)
      continue;
    grid.SetColumnTitle(column, KTexts.GetText(columns + QLatin1String(c.Field), QString::fromUtf8(c.Title)));
    grid.SetColumnVisible(column, true);
    grid.SetColumnWidth(column, c.Width);
  }
  const int id = grid.FindColumn(QStringLiteral("ReportFooterClassID"));
  if (id >= 0)
  {
    grid.SetColumnTitle(id, QStringLiteral("ID"));
    grid.SetColumnVisible(id, false);
  }
}

void TfrmReportFooterClasses::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<TReportFooterClassBO &>(object).GetReportFooterClassID();
  if (id > 0)
    dataSet.Locate(QStringLiteral("ReportFooterClassID"), {id});
}

bool TfrmReportFooterClasses::EditObject(TFwCustomObject &object)
{
  return ExecuteReportFooterClass(static_cast<TReportFooterClassBO &>(object));
}

QString TfrmReportFooterClasses::GetDeleteText()
{
  return KTexts.GetText(QStringLiteral("DeleteText"),
                        QStringLiteral("Weet u zeker dat deze rapport-voet verwijderd mag worden?"));
}

void ExecuteReportFooterClasses()
{
  TfrmReportFooterClasses::Execute();
}
