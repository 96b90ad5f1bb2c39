#pragma once

#include "app/db_grid_support_items.h"

// Sorts client datasets for the data grid through their indexes: a new sort
// field list becomes an index named after its fields.
class TCvDBGridClientDatasetSupportItem : public TCvDBGridSupportItem
{
public:
  TCvDBGridClientDatasetSupportItem();

  void GetSortOrder(TCvDBGrid *grid, TCvClientDataset &dataSet, bool &ascending, QString &orderBy) override;
  // A first field other than the current one sorts by the new fields and then
  // by the previous first field; the same first field keeps the current field
  // list (so only the direction changes).
  void SetSortOrder(TCvDBGrid *grid, TCvClientDataset &dataSet, bool ascending,
                    const QString &orderBy) override;

  // The index name of a field list (";"-separated) and direction: the list
  // trimmed and upper-cased, longer than 30 characters shortened to 29 ("_"
  // between its first 14 and 14 characters from near its end), with "_D"
  // after at most 29 characters when descending.
  static QString IndexNameFor(const QString &fields, bool ascending);
};

// Creates the process-wide client-dataset support item once (every grid asks
// for it when it is created).
void RegisterCvDBGridClientDatasetSupportItem();
