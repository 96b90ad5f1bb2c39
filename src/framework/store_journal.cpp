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
  const TFwFieldList &fields = row.GetFieldList();
  const int count = fields.GetCount();
  const qsizetype first = static_cast<qsizetype>(FFields.size());
  FFields.resize(first + count);
  for (int i = 0; i < count; ++i)
    fields.GetField(i).SaveAcceptState(FFields[first + i]);
  FRowIndex.insert(&row, static_cast<qsizetype>(FRows.size()));
  FRows.push_back(TRowEntry{&row, row.GetLifeToken(), row.GetState(), row.GetPreviousState(),
                            row.GetInDatabase(), first, count});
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
  FFields.clear();
  // Kept rows are freed as their containers would have freed them.
  std::vector<TDroppedEntry> dropped;
  dropped.swap(FDropped);
}

void TFwStoreJournal::Restore()
{
  std::vector<TRowEntry> rows;
  rows.swap(FRows);
  std::vector<TFwCustomField::TAcceptState> states;
  states.swap(FFields);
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
    if (fields.GetCount() != entry.FieldCount)
      continue;
    for (int i = 0; i < entry.FieldCount; ++i)
      fields.GetField(i).RestoreAcceptState(states[entry.First + i]);
  }
  for (auto it = dropped.rbegin(); it != dropped.rend(); ++it)
  {
    if (!it->Alive.expired())
      it->Container->Insert(it->Index, std::move(it->Row));
  }
}
