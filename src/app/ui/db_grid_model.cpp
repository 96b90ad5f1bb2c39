#include "app/ui/db_grid_model.h"

TCvDBGridModel::TCvDBGridModel(QObject *parent) : QAbstractTableModel(parent)
{
}

TCvDBGridModel::~TCvDBGridModel()
{
  Detach();
}

void TCvDBGridModel::Detach()
{
  if (FDataSet)
    FDataSet->RemoveListener(FListener);
  FDataSet = nullptr;
  FListener = 0;
}

void TCvDBGridModel::SetDataSet(TCvClientDataset *dataSet)
{
  if (dataSet == FDataSet)
    return;
  beginResetModel();
  Detach();
  FDataSet = dataSet;
  if (FDataSet)
    FListener = FDataSet->AddListener({[this](TCvDataChange change) { BeforeChange(change); },
                                       [this](TCvDataChange change) { AfterChange(change); },
                                       [this] { emit CurrentRecordChanged(); },
                                       [this]
                                       {
                                         beginResetModel();
                                         FDataSet = nullptr;
                                         FListener = 0;
                                         FTitles.clear();
                                         endResetModel();
                                       }});
  FTitles = FDataSet && FDataSet->Active() ? FDataSet->FieldNames() : QStringList();
  endResetModel();
}

void TCvDBGridModel::BeforeChange(TCvDataChange change)
{
  if (change == TCvDataChange::Structure)
  {
    beginResetModel();
    return;
  }
  emit layoutAboutToBeChanged();
  FPersistentRows.clear();
  for (const QModelIndex &index : persistentIndexList())
    FPersistentRows.push_back(FDataSet->RowAt(index.row()));
}

void TCvDBGridModel::AfterChange(TCvDataChange change)
{
  if (change == TCvDataChange::Structure)
  {
    FTitles = FDataSet->Active() ? FDataSet->FieldNames() : QStringList();
    endResetModel();
    return;
  }
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  for (qsizetype i = 0; i < before.size(); ++i)
  {
    const int position = FDataSet->PositionOfRow(FPersistentRows[static_cast<size_t>(i)]);
    after << (position < 0 ? QModelIndex() : index(position, before.at(i).column()));
  }
  changePersistentIndexList(before, after);
  FPersistentRows.clear();
  emit layoutChanged();
}

QString TCvDBGridModel::ColumnTitle(int column) const
{
  return column >= 0 && column < FTitles.size() ? FTitles.at(column) : QString();
}

void TCvDBGridModel::SetColumnTitle(int column, const QString &title)
{
  if (column < 0 || column >= FTitles.size() || FTitles.at(column) == title)
    return;
  FTitles[column] = title;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

int TCvDBGridModel::rowCount(const QModelIndex &parent) const
{
  return parent.isValid() || !FDataSet ? 0 : FDataSet->RecordCount();
}

int TCvDBGridModel::columnCount(const QModelIndex &parent) const
{
  return parent.isValid() || !FDataSet || !FDataSet->Active() ? 0 : FDataSet->FieldCount();
}

QVariant TCvDBGridModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || !FDataSet || index.column() >= columnCount())
    return QVariant();
  const TCvField &field = FDataSet->Field(index.column());
  switch (role)
  {
  case Qt::DisplayRole:
    return field.DisplayTextOf(FDataSet->Value(index.row(), index.column()));
  case Qt::TextAlignmentRole:
    return QVariant::fromValue(Qt::Alignment(field.IsNumeric() ? Qt::AlignRight | Qt::AlignVCenter
                                                               : Qt::AlignLeft | Qt::AlignVCenter));
  default:
    return QVariant();
  }
}

QVariant TCvDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return ColumnTitle(section);
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TCvDBGridModel::flags(const QModelIndex &index) const
{
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
