/*
 * Implements the list of contact groups of the open competition on top of TfrmBaseSearch. It
 * supplies the search form with the query and its competition parameter, the key of the selected
 * row, the grid columns, the editor, the setup of new groups and the delete question. The
 * accreditation colour column is painted by TColorBlockDelegate, which reads the raw value from
 * the grid's dataset instead of showing a number. The delete question depends on the contact count
 * of the current row.
 */
#include "masterdata/ui/contact_groups_form.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/db_grid.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "masterdata/ui/contact_group_form.h"
#include "model/colors.h"
#include "model/competition_management.h"
#include "model/contact_group_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ContactGroups"));
const QString KContactGroupID = QStringLiteral("ContactGroupID");
const QString KAccreditationColor = QStringLiteral("AccreditationColor");

class TColorBlockDelegate : public QStyledItemDelegate
{
public:
  // The delegate is parented to the grid, so the grid deletes it. It keeps a reference to the grid
  // in order to read values from the grid's dataset.
  TColorBlockDelegate(TCvDBGrid &grid) : QStyledItemDelegate(&grid), FGrid(grid) {}

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
  {
    // The cell's background and selection without the number.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    TCvClientDataset *dataSet = FGrid.DataSet();
    // The value is taken by the index's row and column. Without a dataset the cell counts as
    // having no colour.
    const QVariant value = dataSet ? dataSet->Value(index.row(), index.column()) : QVariant();
    const bool hasColor = value.isValid() && !value.isNull();
    // On a selected row the selection stays visible as a 2-pixel border around the colour block; a
    // null colour shows only the selection. On other rows the whole cell is filled with the
    // colour, or with the base colour when the value is null.
    if (option.state & QStyle::State_Selected)
    {
      if (hasColor)
        painter->fillRect(option.rect.adjusted(2, 2, -2, -2), ColorToQColor(value.toInt()));
    }
    else
      painter->fillRect(option.rect, hasColor ? ColorToQColor(value.toInt()) : option.palette.base().color());
  }

private:
  TCvDBGrid &FGrid;
};
} // namespace

// A factory, so other grids can use the delegate while its class stays local to this file.
QStyledItemDelegate *CreateColorBlockDelegate(TCvDBGrid &grid)
{
  return new TColorBlockDelegate(grid);
}

void ShowContactGroups()
{
  // The form is parented to the active window and opened in browse mode.
  TfrmContactGroups form(QApplication::activeWindow());
  form.ExecuteBrowse(nullptr);
}

TfrmContactGroups::TfrmContactGroups(QWidget *parent)
    : TfrmBaseSearch(QStringLiteral("frmContactGroups"), parent)
{
  setProperty("HelpKeyword", QStringLiteral("contactgroups"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Contact groepen")));
  resize(620, 400);
  grdData()->SetRegSection(QStringLiteral("Data"));
  // A group belongs to a competition: without an open one there is nothing
  // to add to.
  const bool open = CompetitionManagement().GetCompetitionID() > 0;
  actNew()->setEnabled(open);
  actCopy()->setVisible(false);
  // Both questions are read now, so that the language files list both.
  FDeleteText = KTexts.GetText(QStringLiteral("DeleteText"),
                               QStringLiteral("Weet u zeker dat deze contact groep verwijderd mag worden?"));
  FDeleteTextHasContacts = KTexts.GetText(
      QStringLiteral("DeleteTextHasContacts"),
      QStringLiteral("Deze contactgroep wordt gebruikt door contacten en deze zullen hiermee ook "
                     "worden verwijderd.\r\nWeet u zeker dat deze contactgroep en contacten "
                     "verwijderd mogen worden?"));
}

const TFwObjectClass *TfrmContactGroups::GetObjectClass()
{
  return FwClassOf<TContactGroupBO>();
}

QString TfrmContactGroups::GetSelectSQL()
{
  // Discipline, category and class names are shown only for participants groups. The LEFT JOINs
  // keep groups that have none of these, and ContactCount feeds GetDeleteText.
  return QStringLiteral(
             "SELECT cg.ContactGroupID, cg.Description, CASE WHEN cg.ParticipantsGroup = 1 THEN "
             "cd.Description "
             "ELSE NULL END AS Discipline, CASE WHEN cg.ParticipantsGroup = 1 THEN cat.Description ELSE NULL "
             "END AS Category,") +
         QStringLiteral(" CASE WHEN cg.ParticipantsGroup = 1 THEN cla.Description ELSE NULL END AS Class, "
                        "cg.AccreditationColor AS AccreditationColor, (SELECT Count(*) FROM Contacts c WHERE "
                        "c.ContactGroupID = cg.ContactGroupID) AS ContactCount") +
         QStringLiteral(" FROM ContactGroups cg  LEFT JOIN CompetitionDisciplines cd ON "
                        "(cd.CompetitionDisciplineID = cg.CompetitionDisciplineID)  LEFT JOIN Categories cat "
                        "ON (cat.CategoryID = cg.CategoryID)  LEFT JOIN Classes cla ON (cla.ClassID = "
                        "cg.ClassID)") +
         QStringLiteral(" WHERE cg.CompetitionID = :CompetitionID ");
}

void TfrmContactGroups::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  // This is the same competition ID that InitNewObject gives new groups, so a new group appears in
  // the list.
  transaction.SetParamAsInteger(query, QStringLiteral("CompetitionID"),
                                CompetitionManagement().GetCompetitionID());
}

void TfrmContactGroups::SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  static_cast<TContactGroupBO &>(object).SetContactGroupID(dataSet.FieldByName(KContactGroupID).AsInteger());
}

void TfrmContactGroups::SetupGridColumns(TCvDBGrid &grid)
{
  TfrmBaseSearch::SetupGridColumns(grid);
  // Column captions come from forms.ContactGroups.grdData.Columns, keyed by field name.
  const TLanguageLazyValueLookup columns(QStringLiteral("forms.ContactGroups.grdData.Columns"));
  grid.SetupColumn(KContactGroupID, columns.GetText(KContactGroupID, QStringLiteral("ID")), false, -1);
  const struct
  {
    const char *Field;
    const char *Dutch;
    int Width;
  } list[] = {
      {"Description", ">general.Description", 185}, {"Discipline", ">general.Discipline", 65},
      {"Category", ">general.Category", 65},        {"Class", ">general.Class", 65},
      {"AccreditationColor", ">general.Color", 65}, {"ContactCount", "Contacten", 65},
  };
  for (const auto &column : list)
    grid.SetupColumn(QLatin1String(column.Field),
                     columns.GetText(QLatin1String(column.Field), QString::fromUtf8(column.Dutch)), true,
                     column.Width);
  // The delegate is set only when the colour column exists and has no delegate yet, so running the
  // setup again does not replace it.
  const int color = grid.FindColumn(KAccreditationColor);
  if (color >= 0 && !grid.itemDelegateForColumn(color))
    grid.setItemDelegateForColumn(color, CreateColorBlockDelegate(grid));
}

void TfrmContactGroups::LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet)
{
  TfrmBaseSearch::LocateObject(object, dataSet);
  const int id = static_cast<TContactGroupBO &>(object).GetContactGroupID();
  // Only positive keys are located; for any other key the search form's own locating is all that
  // happens.
  if (id > 0)
    dataSet.Locate(KContactGroupID, {id});
}

bool TfrmContactGroups::EditObject(TFwCustomObject &object)
{
  return EditContactGroup(static_cast<TContactGroupBO &>(object));
}

void TfrmContactGroups::InitNewObject(TFwCustomObject &object)
{
  TfrmBaseSearch::InitNewObject(object);
  // A new group belongs to the open competition. The constructor disables New when no competition
  // is open, so this ID is positive when new groups are made.
  static_cast<TContactGroupBO &>(object).SetCompetitionID(CompetitionManagement().GetCompetitionID());
}

QString TfrmContactGroups::GetDeleteText()
{
  int contacts = 0;
  // The count is that of the dataset's current row; an inactive or empty dataset counts as no
  // contacts. For example, a ContactCount of 3 gives the question that warns that the contacts are
  // deleted as well.
  if (cdsData().Active() && !cdsData().IsEmpty())
    contacts = cdsData().FieldByName(QStringLiteral("ContactCount")).AsInteger();
  return contacts <= 0 ? FDeleteText : FDeleteTextHasContacts;
}
