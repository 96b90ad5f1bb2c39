/*
 * Lists the equipment control layouts of the open competition in a TfrmBaseSearch form by
 * overriding its hooks. The SQL and its CompetitionID parameter choose the rows, while
 * SetObjectKey and LocateObject tie a row to a layout object through EquipmentControlLayoutID.
 * InitNewObject stamps new layouts with the open competition, and EditObject opens
 * TfrmEquipmentControlLayout. ShowEquipmentControlLayouts opens the list in browse mode.
 */
#include "setup/ui/equipment_control_layouts_form.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "app/ui/dialog_buttons.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/equipment_control_layout_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "setup/ui/equipment_control_layout_form.h"

namespace
{
const TLanguageLazyValueLookup KListTexts(QStringLiteral("forms.EquipmentControlLayouts"));

// Field name of the key column, shared by the key, locate and grid code.
const QString KLayoutID = QStringLiteral("EquipmentControlLayoutID");
} // namespace

void ShowEquipmentControlLayouts()
{
  TfrmEquipmentControlLayouts form(QApplication::activeWindow());
  form.ExecuteBrowse(nullptr);
}

TfrmEquipmentControlLayouts::TfrmEquipmentControlLayouts(QWidget *parent)
    : TfrmBaseSearch(QStringLiteral("frmEquipmentControlLayouts"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("equipmentcontrollayouts"));
  setWindowTitle(
      KListTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Wapen -en kledingkeuring sjablonen")));
  resize(420, 360);
  // A layout belongs to a competition: without an open one there is nothing
  // to add to.
  actNew()->setEnabled(CompetitionManagement().GetCompetitionID() > 0);
  actCopy()->setVisible(false);
}

const TFwObjectClass *TfrmEquipmentControlLayouts::GetObjectClass()
{
  return FwClassOf<TEquipmentControlLayout>();
}

const TFwObjectClass *TfrmEquipmentControlLayouts::GetEditObjectClass()
{
  return FwClassOf<TEquipmentControlLayout>();
}

QString TfrmEquipmentControlLayouts::GetSelectSQL()
{
  // The left join keeps layouts without a discipline, with a null Discipline column; the parameter
  // is bound in SetQueryParams.
  return QStringLiteral("SELECT ecl.EquipmentControlLayoutID, ecl.Description, cd.Description AS Discipline "
                        "FROM EquipmentControlLayouts ecl  LEFT JOIN CompetitionDisciplines cd ON "
                        "(cd.CompetitionDisciplineID = ecl.CompetitionDisciplineID) WHERE ecl.CompetitionID "
                        "= :CompetitionID ");
}

void TfrmEquipmentControlLayouts::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  transaction.SetParamAsInteger(query, QStringLiteral("CompetitionID"),
                                CompetitionManagement().GetCompetitionID());
}

void TfrmEquipmentControlLayouts::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  // The object must be a layout, since static_cast does not check; only its ID is set from the
  // current row.
  static_cast<TEquipmentControlLayoutBO &>(object).SetEquipmentControlLayoutID(
      dataSet.FieldByName(KLayoutID).AsInteger());
}

void TfrmEquipmentControlLayouts::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  // Column captions come from the grid's own section, keyed by field name, with the general text
  // as fallback.
  const TLanguageLazyValueLookup columns(QStringLiteral("forms.EquipmentControlLayouts.grdData.Columns"));
  grid.SetupColumn(KLayoutID, columns.GetText(KLayoutID, QStringLiteral("ID")), false, -1);
  grid.SetupColumn(QStringLiteral("Description"),
                   columns.GetText(QStringLiteral("Description"), QStringLiteral(">general.Description")),
                   true, 185);
  grid.SetupColumn(QStringLiteral("Discipline"),
                   columns.GetText(QStringLiteral("Discipline"), QStringLiteral(">general.Discipline")), true,
                   85);
}

void TfrmEquipmentControlLayouts::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<TEquipmentControlLayoutBO &>(object).GetEquipmentControlLayoutID();
  // The base class runs first; the data set is then moved to the layout's own ID, and an ID of 0
  // or less leaves it where the base class put it.
  if (id > 0)
    dataSet.Locate(KLayoutID, {id});
}

void TfrmEquipmentControlLayouts::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  // New layouts get the same competition ID the query filters on, so they belong to the rows this
  // list selects.
  static_cast<TEquipmentControlLayoutBO &>(object).SetCompetitionID(
      CompetitionManagement().GetCompetitionID());
}

bool TfrmEquipmentControlLayouts::EditObject(TFwCustomObject &object)
{
  // The result is the layout dialog's, true only when OK stored the layout.
  return TfrmEquipmentControlLayout::Execute(static_cast<TEquipmentControlLayout &>(object));
}

QString TfrmEquipmentControlLayouts::GetDeleteText()
{
  return KListTexts.GetText(QStringLiteral("DeleteText"),
                            QStringLiteral("Weet u zeker dat deze sjabloon verwijderd mag worden?"));
}
