#pragma once

#include "app/client_dataset.h"

#include <vector>

class TFwQuery;

// Fills a closed, emptied client dataset with rows read already: one field
// per name and every row (a row holds one value per name, in name order). A
// column's type is that of its first value that is not NULL; a column with
// NULL only holds text.
void FillDatasetFromRows(TCvClientDataset &dataset, const QStringList &names,
                         const std::vector<QVariantList> &rows);

// Fills a closed, emptied client dataset with the result of a query: one
// field per result column (named as the column) and every row, so that the
// dataset keeps the rows after the query is gone. A query that is not open
// yet is opened. A column's type is that of its first value that is not
// NULL; a column with NULL only holds text.
void FillDatasetFromQuery(TCvClientDataset &dataset, TFwQuery &query);

// A provider that fills the dataset from the query on every Open. The query
// must outlive the provider's use; the caller removes the provider (or gives
// another one) before freeing the query.
TCvDatasetProvider QueryDatasetProvider(TFwQuery &query);
