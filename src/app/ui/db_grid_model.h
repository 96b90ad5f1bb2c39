#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

#include "app/client_dataset.h"

// Shows a client dataset in a data grid: one column per field in field
// order, one row per record in the dataset's index order. Read-only.
class TCvDBGridModel : public QAbstractTableModel
{
  Q_OBJECT

public:
  explicit TCvDBGridModel(QObject *parent = nullptr);
  ~TCvDBGridModel() override;

  // The dataset shown (not owned); null shows nothing.
  void SetDataSet(TCvClientDataset *dataSet);
  TCvClientDataset *DataSet() const { return FDataSet; }

  // Column titles; a reset of the columns gives every column its field name.
  QString ColumnTitle(int column) const;
  void SetColumnTitle(int column, const QString &title);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
  // The dataset's current record moved.
  void CurrentRecordChanged();

private:
  void BeforeChange(TCvDataChange change);
  void AfterChange(TCvDataChange change);
  void Detach();

  TCvClientDataset *FDataSet = nullptr;
  int FListener = 0;
  QStringList FTitles;
  // Rows of the persistent indexes while the order changes.
  std::vector<int> FPersistentRows;
};
