#include "app/ui/db_grid.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include "app/client_dataset.h"
#include "app/db_grid_client_dataset_support_item.h"
#include "app/db_grid_support_items.h"
#include "app/registry.h"
#include "app/ui/db_grid_model.h"
#include "app/ui/export_dataset_base_form.h"
#include "app/message_boxes.h"

namespace
{
QString &ExportCaption()
{
  static QString caption = QStringLiteral("Export naar bestand...");
  return caption;
}

// Shows an exception of the search and lets the key go on to the grid's
// own handling (the application object would end the key's handling).
template <typename Routine> void RunHandler(Routine routine)
{
  try
  {
    routine();
  }
  catch (const Exception &error)
  {
    ShowExceptionMessage(error);
  }
}
} // namespace

QString CvDBGridExportCaption()
{
  return ExportCaption();
}

void SetCvDBGridExportCaption(const QString &caption)
{
  ExportCaption() = caption;
}

// The title row: paints the arrow of the sorted column over the title.
class TCvDBGridHeader : public QHeaderView
{
public:
  explicit TCvDBGridHeader(TCvDBGrid *grid) : QHeaderView(Qt::Horizontal, grid), FGrid(grid) {}

protected:
  void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
  {
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();

    QString sortField;
    bool ascending = true;
    if (!FGrid->SortFieldForPainting(sortField, ascending) ||
        FGrid->ColumnFieldName(logicalIndex).toUpper() != sortField.toUpper())
      return;
    const int x = rect.x() + rect.width() - 12;
    const int y = rect.y() + (rect.height() - 8) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(palette().color(QPalette::Dark));
    painter->setBrush(FGrid->ArrowFilled() ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    if (ascending)
    {
      const QPoint triangle[] = {{x + 4, y + 8}, {x, y}, {x + 8, y}};
      painter->drawPolygon(triangle, 3);
      painter->setPen(palette().color(QPalette::Light));
      painter->drawLine(x + 9, y + 1, x + 5, y + 8);
    }
    else
    {
      const QPoint triangle[] = {{x + 4, y}, {x + 8, y + 8}, {x, y + 8}};
      painter->drawPolygon(triangle, 3);
      painter->setPen(palette().color(QPalette::Light));
      const QPoint highlight[] = {{x + 1, y + 9}, {x + 9, y + 9}, {x + 9, y + 8}, {x + 5, y + 1}};
      painter->drawPolyline(highlight, 4);
    }
    painter->restore();
  }

private:
  TCvDBGrid *FGrid;
};

TCvDBGrid::TCvDBGrid(QWidget *parent) : QTableView(parent)
{
  RegisterCvDBGridClientDatasetSupportItem();

  auto *header = new TCvDBGridHeader(this);
  setHorizontalHeader(header);
  FModel = new TCvDBGridModel(this);
  setModel(FModel);
  // Title buttons: a click sorts, it does not select the column.
  header->setSectionsClickable(true);
  header->setSectionsMovable(true);
  header->setHighlightSections(false);
  header->setSortIndicatorShown(false);
  disconnect(header, &QHeaderView::sectionPressed, this, nullptr);
  disconnect(header, &QHeaderView::sectionEntered, this, nullptr);
  connect(header, &QHeaderView::sectionClicked, this, &TCvDBGrid::TitleClick);
  connect(header, &QHeaderView::sectionResized, this,
          [this](int column, int, int size)
          {
            if (column >= 0 && column < static_cast<int>(FColumnWidths.size()) && size > 0 &&
                !isColumnHidden(column))
              FColumnWidths[static_cast<size_t>(column)] = size;
          });
  connect(FModel, &QAbstractItemModel::modelReset, this, &TCvDBGrid::ColumnsReset);
  connect(FModel, &QAbstractItemModel::layoutChanged, this, &TCvDBGrid::SyncCurrentFromDataSet);
  connect(FModel, &TCvDBGridModel::CurrentRecordChanged, this, &TCvDBGrid::SyncCurrentFromDataSet);

  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setWordWrap(false);
  verticalHeader()->hide();

  FSearchTimer = new QTimer(this);
  FSearchTimer->setSingleShot(true);
  FSearchTimer->setInterval(SearchTimeout);
  connect(FSearchTimer, &QTimer::timeout, this, [this] { SetSearch(QString(), QChar()); });

  FExportItem = new QAction(CvDBGridExportCaption(), this);
  FExportItem->setObjectName(QStringLiteral("_CvDBGridExport"));
  connect(FExportItem, &QAction::triggered, this, [this] { ExportClick(); });
  SetPopupMenu(nullptr);
}

TCvDBGrid::~TCvDBGrid()
{
  if (FPopupMenu && !FOwnPopupMenu)
  {
    FPopupMenu->removeAction(FExportItem);
    disconnect(FPopupMenu, nullptr, this, nullptr);
  }
}

void TCvDBGrid::SetDataSet(TCvClientDataset *dataSet)
{
  FModel->SetDataSet(dataSet);
  UpdateExportItem();
}

TCvClientDataset *TCvDBGrid::DataSet() const
{
  return FModel->DataSet();
}

void TCvDBGrid::ReadSortState()
{
  FAscending = true;
  FOrderBy.clear();
  TCvClientDataset *dataSet = DataSet();
  if (dataSet && dataSet->Active())
    CvDBGridSupportItems().FindForClass(*dataSet).GetSortOrder(this, *dataSet, FAscending, FOrderBy);
}

QString TCvDBGrid::OrderBy()
{
  ReadSortState();
  return FOrderBy;
}

bool TCvDBGrid::Ascending()
{
  ReadSortState();
  return FAscending;
}

QString TCvDBGrid::GetSortField()
{
  QString fields = OrderBy();
  fields.replace(QLatin1Char(','), QLatin1Char(';'));
  return fields.section(QLatin1Char(';'), 0, 0).trimmed();
}

bool TCvDBGrid::SortFieldForPainting(QString &field, bool &ascending)
{
  try
  {
    field = GetSortField();
    ascending = FAscending;
  }
  catch (const Exception &)
  {
    return false;
  }
  return !field.isEmpty();
}

void TCvDBGrid::SetOrderBy(const QString &orderBy)
{
  TCvClientDataset *dataSet = DataSet();
  if (!dataSet || !dataSet->Active() || orderBy.trimmed().isEmpty())
    return;
  for (const QString &part : orderBy.split(QLatin1Char(',')))
    if (!dataSet->FindField(part.trimmed()))
      return;
  const QString wanted = orderBy.trimmed().toUpper();
  if (GetSortField().toUpper() != wanted)
    ApplySort(wanted, Ascending());
  else
    ApplySort(OrderBy(), !Ascending());
}

void TCvDBGrid::SetAscending(bool ascending)
{
  TCvClientDataset *dataSet = DataSet();
  if (dataSet && dataSet->Active() && ascending != Ascending())
    ApplySort(OrderBy(), ascending);
}

void TCvDBGrid::ApplySort(const QString &orderBy, bool ascending)
{
  TCvClientDataset *dataSet = DataSet();
  if (!dataSet || !dataSet->Active())
    return;
  CvDBGridSupportItems().FindForClass(*dataSet).SetSortOrder(this, *dataSet, ascending, orderBy);
  horizontalHeader()->viewport()->update();
}

void TCvDBGrid::SetLocateFields(const QString &fields)
{
  QString value = fields.trimmed();
  value.replace(QLatin1Char(','), QLatin1Char(';'));
  FLocateFields = value;
}

void TCvDBGrid::SetArrowFilled(bool filled)
{
  FArrowFilled = filled;
  horizontalHeader()->viewport()->update();
}

QString TCvDBGrid::RegistryPath() const
{
  return FRegRootKey + QLatin1Char('\\') + FRegSection;
}

void TCvDBGrid::SetSearchText(const QString &text)
{
  SetSearch(text, QChar());
}

void TCvDBGrid::SearchTextChanged()
{
}

void TCvDBGrid::SetSearch(const QString &newText, QChar key)
{
  if (newText == FSearchText || state() == EditingState)
    return;
  QString text = newText;
  const QString sortField = GetSortField();
  TCvClientDataset *dataSet = DataSet();
  if (!sortField.isEmpty() && FOnSearchText)
    FOnSearchText(*this, dataSet ? dataSet->FindField(sortField) : nullptr, text, key, FSearchText);
  FSearchText = text;
  SearchTextChanged();
  if (!sortField.isEmpty() && !FSearchText.isEmpty() && dataSet && dataSet->Active())
  {
    try
    {
      dataSet->Locate(sortField, {FSearchText}, loCaseInsensitive | loPartialKey);
    }
    catch (const Exception &)
    {
      // Nothing found to move to: the search text stays for the next key.
    }
  }
  if (!FSearchText.isEmpty())
    FSearchTimer->start();
  else
    FSearchTimer->stop();
}

void TCvDBGrid::keyPressEvent(QKeyEvent *event)
{
  switch (event->key())
  {
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_End:
  case Qt::Key_Home:
  case Qt::Key_Up:
  case Qt::Key_Down:
    QTableView::keyPressEvent(event);
    RunHandler([this] { SetSearch(QString(), QChar()); });
    return;
  case Qt::Key_Escape:
    // Escape takes a search text away; without one it is left to the window
    // (a dialog closes on it).
    if (FSearchText.isEmpty())
    {
      event->ignore();
      return;
    }
    RunHandler([this] { SetSearch(QString(), QChar(0x1b)); });
    event->accept();
    return;
  default:
    break;
  }
  RunHandler(
      [this, event]
      {
        if (event->key() == Qt::Key_Backspace)
        {
          if (!FSearchText.isEmpty())
            SetSearch(FSearchText.chopped(1), QChar(0x08));
        }
        else if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) ||
                 (event->modifiers() & Qt::AltModifier))
        {
          for (const QChar c : event->text())
            if (c.unicode() >= 32 && c.unicode() != 127)
              SetSearch(FSearchText + c, c);
        }
      });
  QTableView::keyPressEvent(event);
}

void TCvDBGrid::keyboardSearch(const QString &)
{
}

QModelIndex TCvDBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
  // With whole rows selected Home and End go to the first and last row.
  if (selectionBehavior() == SelectRows && (cursorAction == MoveHome || cursorAction == MoveEnd))
    modifiers |= Qt::ControlModifier;
  return QTableView::moveCursor(cursorAction, modifiers);
}

void TCvDBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
  QTableView::mouseDoubleClickEvent(event);
  emit DblClick();
}

void TCvDBGrid::contextMenuEvent(QContextMenuEvent *event)
{
  if (!FPopupMenu)
    return;
  UpdateExportItem();
  FPopupMenu->exec(event->globalPos());
}

void TCvDBGrid::SetPopupMenu(QMenu *menu)
{
  if (menu && menu == FPopupMenu)
    return;
  if (FPopupMenu)
  {
    FPopupMenu->removeAction(FExportItem);
    disconnect(FPopupMenu, nullptr, this, nullptr);
    if (FOwnPopupMenu)
      delete FPopupMenu.data();
  }
  FOwnPopupMenu = menu == nullptr;
  if (!menu)
  {
    menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("_CvDBGridPopUp"));
  }
  FPopupMenu = menu;
  FExportItem->setText(CvDBGridExportCaption());
  menu->addAction(FExportItem);
  connect(menu, &QMenu::aboutToShow, this, &TCvDBGrid::UpdateExportItem);
  UpdateExportItem();
}

void TCvDBGrid::UpdateExportItem()
{
  FExportItem->setText(CvDBGridExportCaption());
  FExportItem->setEnabled(DataSet() && TfrmExportDatasetToXInterfaceBaseForm::HasWindowClass());
}

void TCvDBGrid::ExportClick()
{
  TCvClientDataset *dataSet = DataSet();
  if (!dataSet)
    return;
  TCvExportFieldDisplays displays;
  for (int column = 0; column < ColumnCount(); ++column)
    displays.push_back({ColumnFieldName(column), ColumnTitle(column), ColumnVisible(column)});
  TfrmExportDatasetToXInterfaceBaseForm::Execute(*dataSet, RegistryPath(), displays);
}

void TCvDBGrid::TitleClick(int column)
{
  SetOrderBy(ColumnFieldName(column));
}

void TCvDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
  QTableView::currentChanged(current, previous);
  TCvClientDataset *dataSet = DataSet();
  if (FSyncing || !current.isValid() || !dataSet || !dataSet->Active())
    return;
  FSyncing = true;
  dataSet->SetRecNo(current.row() + 1);
  FSyncing = false;
}

void TCvDBGrid::SyncCurrentFromDataSet()
{
  horizontalHeader()->viewport()->update();
  TCvClientDataset *dataSet = DataSet();
  if (FSyncing || !dataSet || !dataSet->Active() || dataSet->RecNo() <= 0 || ColumnCount() == 0)
    return;
  int column = currentIndex().isValid() ? currentIndex().column() : -1;
  if (column < 0 || isColumnHidden(column))
  {
    column = horizontalHeader()->logicalIndex(0);
    for (int position = 0; position < ColumnCount(); ++position)
      if (!isColumnHidden(horizontalHeader()->logicalIndex(position)))
      {
        column = horizontalHeader()->logicalIndex(position);
        break;
      }
  }
  const QModelIndex target = FModel->index(dataSet->RecNo() - 1, column);
  if (target == currentIndex())
    return;
  FSyncing = true;
  setCurrentIndex(target);
  FSyncing = false;
}

void TCvDBGrid::ColumnsReset()
{
  const int count = ColumnCount();
  FColumnWidths.assign(static_cast<size_t>(count), 0);
  const QFontMetrics metrics(font());
  const int charWidth = std::max(metrics.averageCharWidth(), 1);
  for (int column = 0; column < count; ++column)
  {
    const TCvField &field = DataSet()->Field(column);
    int characters = 10;
    switch (field.DataType())
    {
    case TCvFieldType::String:
      characters = field.Size() > 0 ? std::clamp(field.Size(), 4, 40) : 20;
      break;
    case TCvFieldType::Memo:
      characters = 40;
      break;
    case TCvFieldType::DateTime:
      characters = 18;
      break;
    case TCvFieldType::Boolean:
      characters = 5;
      break;
    default:
      break;
    }
    const int titleWidth = metrics.horizontalAdvance(field.FieldName()) + 2 * charWidth;
    showColumn(column);
    SetColumnWidth(column, std::max(characters * charWidth + charWidth, titleWidth));
  }
  SyncCurrentFromDataSet();
}

int TCvDBGrid::ColumnCount() const
{
  return FModel->columnCount();
}

int TCvDBGrid::FindColumn(const QString &fieldName) const
{
  for (int column = 0; column < ColumnCount(); ++column)
    if (ColumnFieldName(column).compare(fieldName.trimmed(), Qt::CaseInsensitive) == 0)
      return column;
  return -1;
}

QString TCvDBGrid::ColumnFieldName(int column) const
{
  TCvClientDataset *dataSet = DataSet();
  if (!dataSet || column < 0 || column >= ColumnCount())
    return QString();
  return dataSet->Field(column).FieldName();
}

QString TCvDBGrid::ColumnTitle(int column) const
{
  return FModel->ColumnTitle(column);
}

void TCvDBGrid::SetColumnTitle(int column, const QString &title)
{
  FModel->SetColumnTitle(column, title);
}

int TCvDBGrid::ColumnIndex(int column) const
{
  return horizontalHeader()->visualIndex(column);
}

void TCvDBGrid::SetColumnIndex(int column, int index)
{
  if (column < 0 || column >= ColumnCount())
    return;
  horizontalHeader()->moveSection(horizontalHeader()->visualIndex(column),
                                  std::clamp(index, 0, ColumnCount() - 1));
}

int TCvDBGrid::ColumnWidth(int column) const
{
  return column >= 0 && column < static_cast<int>(FColumnWidths.size())
             ? FColumnWidths[static_cast<size_t>(column)]
             : 0;
}

void TCvDBGrid::SetColumnWidth(int column, int width)
{
  if (column < 0 || column >= static_cast<int>(FColumnWidths.size()) || width < 0)
    return;
  FColumnWidths[static_cast<size_t>(column)] = width;
  if (!isColumnHidden(column))
    setColumnWidth(column, width);
}

bool TCvDBGrid::ColumnVisible(int column) const
{
  return column >= 0 && column < ColumnCount() && !isColumnHidden(column);
}

void TCvDBGrid::SetColumnVisible(int column, bool visible)
{
  if (column < 0 || column >= ColumnCount() || visible == ColumnVisible(column))
    return;
  if (!visible)
  {
    hideColumn(column);
    return;
  }
  showColumn(column);
  setColumnWidth(column, ColumnWidth(column));
}

void TCvDBGrid::SetupColumn(const QString &fieldName, const QString &caption, bool visible, int width)
{
  const int column = FindColumn(fieldName);
  if (column < 0)
    return;
  SetColumnTitle(column, caption);
  if (width >= 0)
    SetColumnWidth(column, std::max(width, TitleWidth(caption)));
  SetColumnVisible(column, visible);
}

int TCvDBGrid::TitleWidth(const QString &caption) const
{
  // The designed widths were chosen for a smaller font: a title is never
  // cut off, with room for the sort mark.
  return horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 24;
}

void TCvDBGrid::SetDisplayFormat(const QString &fieldName, const QString &format)
{
  const int column = FindColumn(fieldName);
  if (column < 0)
    return;
  TCvField &field = DataSet()->Field(column);
  if (!field.IsNumeric() && !field.IsDateTime())
    return;
  field.SetDisplayFormat(format);
  viewport()->update();
}

bool TCvDBGrid::MultiSelect() const
{
  return selectionMode() == ExtendedSelection;
}

void TCvDBGrid::SetMultiSelect(bool multiSelect)
{
  setSelectionMode(multiSelect ? ExtendedSelection : SingleSelection);
}

bool TCvDBGrid::SavePosition()
{
  FPositionSaved = false;
  TCvClientDataset *dataSet = DataSet();
  if (!dataSet || !dataSet->Active())
    return false;
  QString fields = FLocateFields.isEmpty() ? dataSet->FieldNames().join(QLatin1Char(';')) : FLocateFields;
  if (fields.startsWith(QLatin1Char(';')))
    fields.remove(0, 1);
  if (fields.endsWith(QLatin1Char(';')))
    fields.chop(1);
  // Only fields the dataset has take part in finding the row again.
  FLocateFieldList.clear();
  FLocateValues.clear();
  for (const QString &name : fields.split(QLatin1Char(';')))
    if (const TCvField *field = dataSet->FindField(name))
    {
      FLocateFieldList << field->FieldName();
      FLocateValues << field->Value();
    }
  FRecordNumber = dataSet->RecNo();
  FPositionSaved = true;
  return true;
}

bool TCvDBGrid::RestorePosition()
{
  TCvClientDataset *dataSet = DataSet();
  if (!FPositionSaved || !dataSet || !dataSet->Active())
    return false;
  bool found = false;
  // Without a current row there were no values to find it by.
  if (FRecordNumber > 0 && !FLocateFieldList.isEmpty())
  {
    try
    {
      found = dataSet->Locate(FLocateFieldList.join(QLatin1Char(';')), FLocateValues);
    }
    catch (const Exception &)
    {
      found = false;
    }
  }
  if (!found)
  {
    dataSet->First();
    if (FRecordNumber > 0)
      dataSet->MoveBy(FRecordNumber - 1);
  }
  return found;
}

void TCvDBGrid::SaveSettings()
{
  TCvClientDataset *dataSet = DataSet();
  if (!dataSet || !dataSet->Active() || FRegRootKey.isEmpty())
    return;
  TRegistry registry(RegistryPath());
  registry.WriteInteger(QStringLiteral("StorageVersion"), 1);
  for (int column = 0; column < ColumnCount(); ++column)
    registry.WriteString(dataSet->Name() + ColumnFieldName(column), QStringLiteral("%1,%2,%3")
                                                                        .arg(ColumnIndex(column))
                                                                        .arg(ColumnWidth(column))
                                                                        .arg(ColumnVisible(column) ? 1 : 0));
  registry.WriteString(QStringLiteral("OrderBy"), OrderBy());
  registry.WriteBool(QStringLiteral("Ascending"), Ascending());
  registry.Flush();
}

void TCvDBGrid::LoadSettings()
{
  if (FRegRootKey.isEmpty())
    return;
  const TRegistry registry(RegistryPath());
  int version = 0;
  try
  {
    version = registry.ReadInteger(QStringLiteral("StorageVersion"), 0);
  }
  catch (const ERegistryException &)
  {
    version = 0;
  }
  // A layout of the older storage format (version 0) exists only where the
  // program kept its grids in that format; here there is none to read, and
  // the columns keep their current layout.
  if (version != 0)
    ReadColumns(registry);
  const QString orderBy = registry.ReadString(QStringLiteral("OrderBy"));
  if (!orderBy.isEmpty())
    SetOrderBy(orderBy);
  bool ascending = true;
  try
  {
    ascending = registry.ReadBool(QStringLiteral("Ascending"), true);
  }
  catch (const ERegistryException &)
  {
    ascending = true;
  }
  SetAscending(ascending);
}

void TCvDBGrid::ReadColumns(const TRegistry &registry)
{
  TCvClientDataset *dataSet = DataSet();
  if (!dataSet)
    return;
  QMap<QString, int> byPosition;
  for (int column = 0; column < ColumnCount(); ++column)
  {
    const QString name = dataSet->Name() + ColumnFieldName(column);
    if (!registry.ValueExists(name))
      continue;
    const QStringList parts = registry.ReadString(name).split(QLatin1Char(','));
    auto number = [&parts](int part, int defaultValue)
    {
      if (part >= parts.size())
        return defaultValue;
      bool ok = false;
      const int value = parts.at(part).trimmed().toInt(&ok);
      return ok ? value : defaultValue;
    };
    const int position = number(0, ColumnIndex(column));
    const int width = number(1, ColumnWidth(column));
    const bool visible = number(2, ColumnVisible(column) ? 1 : 0) != 0;
    const QString key = QString::asprintf("%4.4d", position);
    if (!byPosition.contains(key))
      byPosition.insert(key, column);
    SetColumnWidth(column, width);
    SetColumnVisible(column, visible);
  }
  int index = 0;
  for (auto it = byPosition.cbegin(); it != byPosition.cend(); ++it)
    SetColumnIndex(it.value(), index++);
}
