/*
 * Shows a two-column grid of licence numbers, with one row per visible licence type, edited in
 * place through a line edit laid over the number cell. The grid's current-cell change drives the
 * editor: it closes any open edit, writing its text back, and opens the editor again when the new
 * cell is in the number column. One event filter on both the grid and the editor handles Up, Down,
 * Enter, Escape, focus loss and F2. LicensesHeldElsewhere separately queries, licence by licence,
 * whether another owner holds a number.
 */
#include "masterdata/ui/license_grid_editor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <memory>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/license_type_bo.h"
#include "model/license_types.h"
#include "model/vn_cache.h"

// The grid is parented to the given widget and the editor to the grid's viewport, so cell
// rectangles map straight onto the editor's geometry.
TLicenseGridEditor::TLicenseGridEditor(QWidget *parent, const TLanguageLazyValueLookup &texts,
                                       int typeColumnWidth, int maxLength)
    : QObject(parent), FGrid(new QTableWidget(parent))
{
  FGrid->setObjectName(QStringLiteral("sgLicenses"));
  FGrid->setColumnCount(2);
  FGrid->setHorizontalHeaderLabels(
      {texts.GetText(QStringLiteral("sgLicenses.ColumnUnion"), QStringLiteral("Bond")),
       texts.GetText(QStringLiteral("sgLicenses.ColumnLicense"), QStringLiteral(">general.License"))});
  FGrid->verticalHeader()->setVisible(false);
  FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 8);
  FGrid->horizontalHeader()->setStretchLastSection(true);
  FGrid->setColumnWidth(0, typeColumnWidth);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  // The grid does no editing of its own; every edit goes through FEditor.
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrid->setMinimumHeight(110);
  {
    // The order of the visible types fixes the row order that Fill builds.
    TVnCacheLocker<TVnCache> lock(VnCache());
    const TLicenseTypesBO &types = VnCache().GetLicenseTypes();
    for (int i = 0; i < types.GetCount(); ++i)
      if (types.GetItem(i)->GetIsVisible())
        FLicenseTypes << types.GetItem(i)->GetLicenseType().trimmed();
  }

  FGrid->installEventFilter(this);
  FEditor = new QLineEdit(FGrid->viewport());
  FEditor->setObjectName(QStringLiteral("edLicense"));
  FEditor->setMaxLength(maxLength);
  FEditor->setFrame(false);
  FEditor->hide();
  FEditor->installEventFilter(this);
  connect(FGrid, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int, int)
          {
            // Close runs first, so the previous row's text is saved before the editor moves.
            Close();
            if (row >= 0 && column == 1)
              Open(row);
          });
}

void TLicenseGridEditor::Fill(const std::vector<TLicenseText> &licenses)
{
  // Rebuilds one row per visible type with an empty number.
  FGrid->setRowCount(static_cast<int>(FLicenseTypes.size()));
  for (int row = 0; row < FLicenseTypes.size(); ++row)
  {
    auto *type = new QTableWidgetItem(FLicenseTypes[row]);
    type->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    FGrid->setItem(row, 0, type);
    FGrid->setItem(row, 1, new QTableWidgetItem);
  }
  // Each licence goes to the row whose type matches case-insensitively after trimming. Licences of
  // a type not shown are dropped, and for a repeated type the last one wins.
  for (const auto &[type, number] : licenses)
    for (int row = 0; row < FLicenseTypes.size(); ++row)
      if (FLicenseTypes[row].compare(type.trimmed(), Qt::CaseInsensitive) == 0)
        FGrid->item(row, 1)->setText(number);
}

int TLicenseGridEditor::RowCount() const
{
  return FGrid->rowCount();
}

QString TLicenseGridEditor::RowType(int row) const
{
  return FGrid->item(row, 0)->text();
}

QString TLicenseGridEditor::RowNumber(int row) const
{
  return FGrid->item(row, 1)->text();
}

// Runs the query once per licence in one transaction, with the owner key, LicenseType and License
// parameters. Each licence that finds a row yields one message, built from the type-number pair
// and the holder text read from that row. For example, type " A " with number "123" gives the pair
// "A-123".
QStringList TLicenseGridEditor::LicensesHeldElsewhere(const std::vector<TLicenseText> &licenses,
                                                      const QString &sql, const QString &ownerKey,
                                                      int ownerID, const QString &message,
                                                      const std::function<QString(TFwQuery &)> &holder)
{
  QStringList errors;
  TFwTransactionScope scope(VnDatabase().GetConnection());
  const std::unique_ptr<TFwQuery> query = scope->CreateQuery(sql);
  for (const auto &[type, number] : licenses)
  {
    query->Close();
    scope->SetParamAsInteger(*query, ownerKey, ownerID);
    scope->SetParamAsString(*query, QStringLiteral("LicenseType"), type);
    scope->SetParamAsString(*query, QStringLiteral("License"), number);
    query->Open();
    if (!query->Eof())
      errors << Format(message, {type.trimmed() + QLatin1Char('-') + number.trimmed(), holder(*query)});
  }
  query->Close();
  scope.Commit();
  return errors;
}

void TLicenseGridEditor::Open(int row)
{
  // Records the row being edited and lays the editor over its number cell, with the current text
  // selected.
  FRow = row;
  const QRect cell = FGrid->visualRect(FGrid->model()->index(row, 1));
  FEditor->setGeometry(cell);
  FEditor->setText(FGrid->item(row, 1)->text());
  FEditor->show();
  FEditor->selectAll();
  FEditor->setFocus();
}

void TLicenseGridEditor::Close()
{
  if (FRow < 0)
    return;
  const int row = FRow;
  // FRow is cleared before the focus moves, so the FocusOut that this causes on the editor calls
  // Close again and returns at once.
  FRow = -1;
  // The grid may have fewer rows after a refill, so the text is written back only to a row that
  // still exists.
  if (row < FGrid->rowCount())
    FGrid->item(row, 1)->setText(FEditor->text());
  // The grid takes the focus before the editor goes: a focused widget that
  // is hidden hands the focus on as Tab does, and the grid would move its
  // current cell on by one.
  if (FEditor->hasFocus())
    FGrid->setFocus();
  FEditor->hide();
}

bool TLicenseGridEditor::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FEditor && event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    const int row = FRow;
    // Up on the first row and Down on the last row are not taken here and go on to the line edit.
    if ((key->key() == Qt::Key_Up && row > 0) ||
        (key->key() == Qt::Key_Down && row >= 0 && row + 1 < FGrid->rowCount()))
    {
      // The current-cell change writes the text back and reopens the editor.
      FGrid->setCurrentCell(key->key() == Qt::Key_Up ? row - 1 : row + 1, 1);
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)
    {
      // Escape puts the cell's text back into the editor, so Close writes back the old value.
      if (key->key() == Qt::Key_Escape)
        FEditor->setText(FGrid->item(row, 1)->text());
      Close();
      return true;
    }
  }
  else if (watched == FEditor && event->type() == QEvent::FocusOut)
    Close();
  else if (watched == FGrid && event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    // F2 without Shift opens the number cell of the current row, or of row 0 when no row is
    // current. Moving to that cell opens it through the current-cell handler.
    if (key->key() == Qt::Key_F2 && !(key->modifiers() & Qt::ShiftModifier) && FGrid->rowCount() > 0)
    {
      const int row = std::max(0, FGrid->currentRow());
      if (FGrid->currentRow() == row && FGrid->currentColumn() == 1)
        Open(row);
      else
        FGrid->setCurrentCell(row, 1);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
