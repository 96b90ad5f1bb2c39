#pragma once

#include "app/client_dataset.h"

class TFwQuery;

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
