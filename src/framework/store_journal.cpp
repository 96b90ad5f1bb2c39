#include "framework/store_journal.h"

#include "framework/container.h"

TFwStoreJournal::TFwStoreJournal() = default;

TFwStoreJournal::~TFwStoreJournal() = default;

void TFwStoreJournal::RecordRow(TFwCustomObject &row)
{
  const auto found = FRowIndex.constFind(&row);
  if (found != FRowIndex.constEnd())
  {
    // The same address may belong to a row allocated after an earlier one
    // was freed; only a live entry means "recorded already".
    if (!FRows[*found].Alive.expired())
      return;
  }
  TRowEntry entry{&row, row.GetLifeToken(), row.GetState(), row.GetPreviousState(), row.GetInDatabase(), {}};
  const TFwFieldList &fields = row.GetFieldList();
  const int count = fields.GetCount();
  entry.Fields.resize(count);
  for (int i = 0; i < count; ++i)
    fields.GetField(i).SaveAcceptState(entry.Fields[i]);
  FRowIndex.insert(&row, static_cast<qsizetype>(FRows.size()));
  FRows.push_back(std::move(entry));
}

void TFwStoreJournal::KeepDroppedRow(TFwCustomContainer &container, int index,
                                     std::unique_ptr<TFwCustomObject> row)
{
  FDropped.push_back(TDroppedEntry{&container, container.GetLifeToken(), index, std::move(row)});
}

void TFwStoreJournal::Release()
{
  FRowIndex.clear();
  FRows.clear();
  // Kept rows are freed as their containers would have freed them.
  std::vector<TDroppedEntry> dropped;
  dropped.swap(FDropped);
}

void TFwStoreJournal::Restore()
{
  std::vector<TRowEntry> rows;
  rows.swap(FRows);
  FRowIndex.clear();
  std::vector<TDroppedEntry> dropped;
  dropped.swap(FDropped);

  for (TRowEntry &entry : rows)
  {
    if (entry.Alive.expired())
      continue;
    TFwCustomObject &row = *entry.Row;
    row.RestoreState(entry.State, entry.PreviousState, entry.InDatabase);
    TFwFieldList &fields = row.GetFieldList();
    // A row whose fields were redefined meanwhile keeps what it has.
    if (fields.GetCount() != static_cast<int>(entry.Fields.size()))
      continue;
    for (int i = 0; i < fields.GetCount(); ++i)
      fields.GetField(i).RestoreAcceptState(entry.Fields[i]);
  }
  for (auto it = dropped.rbegin(); it != dropped.rend(); ++it)
  {
    if (!it->Alive.expired())
      it->Container->Insert(it->Index, std::move(it->Row));
  }
}
