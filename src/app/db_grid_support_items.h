#pragma once

#include <QString>

#include <typeindex>
#include <vector>

#include "framework/exceptions.h"

class TCvClientDataset;
class TCvDBGrid;

// No support item serves the class of a grid's dataset.
VINTER_DECLARE_EXCEPTION(ECvDBGridException, Exception)

// What a data grid needs of one dataset class to sort it: reading and setting
// its sort order. Creating an item registers it; destroying it removes it.
class TCvDBGridSupportItem
{
public:
  explicit TCvDBGridSupportItem(std::type_index dataSetClass);
  virtual ~TCvDBGridSupportItem();
  TCvDBGridSupportItem(const TCvDBGridSupportItem &) = delete;
  TCvDBGridSupportItem &operator=(const TCvDBGridSupportItem &) = delete;

  std::type_index DataSetClass() const { return FDataSetClass; }

  // The dataset's sort: its field list joined by "," and its direction.
  virtual void GetSortOrder(TCvDBGrid *grid, TCvClientDataset &dataSet, bool &ascending,
                            QString &orderBy) = 0;
  virtual void SetSortOrder(TCvDBGrid *grid, TCvClientDataset &dataSet, bool ascending,
                            const QString &orderBy) = 0;

private:
  std::type_index FDataSetClass;
};

// The registered support items; it does not own them.
class TCvDBGridSupportItems
{
public:
  void Add(TCvDBGridSupportItem *item);
  void Remove(TCvDBGridSupportItem *item);
  int Count() const { return static_cast<int>(FItems.size()); }
  // The first item whose class is exactly the dataset's class; raises
  // ECvDBGridException when there is none.
  TCvDBGridSupportItem &FindForClass(const TCvClientDataset &dataSet) const;

private:
  std::vector<TCvDBGridSupportItem *> FItems;
};

// The process-wide registry of support items.
TCvDBGridSupportItems &CvDBGridSupportItems();
