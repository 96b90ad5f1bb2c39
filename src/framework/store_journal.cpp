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
    // was freed; only a live entry means "recorded already", and within a
    // savepoint only an entry of the savepoint's own level.
    const size_t levelStart = FMarks.empty() ? 0 : FMarks.back().Rows;
    if (!FRows[*found].Alive.expired() && static_cast<size_t>(*found) >= levelStart)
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
  FMarks.clear();
  FRowIndex.clear();
  FRows.clear();
  FFields.clear();
  // Kept rows are freed as their containers would have freed them.
  std::vector<TDroppedEntry> dropped;
  dropped.swap(FDropped);
}

void TFwStoreJournal::Restore()
{
  FMarks.clear();
  RestoreFrom(0, 0, 0);
}

void TFwStoreJournal::SetMark()
{
  FMarks.push_back(TMark{FRows.size(), static_cast<qsizetype>(FFields.size()), FDropped.size()});
}

void TFwStoreJournal::RestoreToMark()
{
  if (FMarks.empty())
    return;
  const TMark mark = FMarks.back();
  FMarks.pop_back();
  RestoreFrom(mark.Rows, mark.Fields, mark.Dropped);
}

void TFwStoreJournal::ReleaseMark()
{
  if (!FMarks.empty())
    FMarks.pop_back();
}

void TFwStoreJournal::RestoreFrom(size_t rowsFrom, qsizetype fieldsFrom, size_t droppedFrom)
{
  std::vector<TRowEntry> rows(std::make_move_iterator(FRows.begin() + static_cast<std::ptrdiff_t>(rowsFrom)),
                              std::make_move_iterator(FRows.end()));
  FRows.resize(rowsFrom);
  std::vector<TFwCustomField::TAcceptState> states(
      std::make_move_iterator(FFields.begin() + fieldsFrom), std::make_move_iterator(FFields.end()));
  FFields.resize(static_cast<size_t>(fieldsFrom));
  std::vector<TDroppedEntry> dropped(
      std::make_move_iterator(FDropped.begin() + static_cast<std::ptrdiff_t>(droppedFrom)),
      std::make_move_iterator(FDropped.end()));
  FDropped.resize(droppedFrom);
  // The index points at each row's latest remaining entry again.
  FRowIndex.clear();
  for (size_t i = 0; i < FRows.size(); ++i)
    FRowIndex.insert(FRows[i].Row, static_cast<qsizetype>(i));

  // Newest first: a row recorded at several levels ends with the state of
  // its earliest entry among these.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
  {
    TRowEntry &entry = *it;
    if (entry.Alive.expired())
      continue;
    TFwCustomObject &row = *entry.Row;
    row.RestoreState(entry.State, entry.PreviousState, entry.InDatabase);
    TFwFieldList &fields = row.GetFieldList();
    // A row whose fields were redefined meanwhile keeps what it has.
    if (fields.GetCount() != entry.FieldCount)
      continue;
    const qsizetype first = entry.First - fieldsFrom;
    for (int i = 0; i < entry.FieldCount; ++i)
      fields.GetField(i).RestoreAcceptState(states[static_cast<size_t>(first + i)]);
  }
  for (auto it = dropped.rbegin(); it != dropped.rend(); ++it)
  {
    if (!it->Alive.expired())
      it->Container->Insert(it->Index, std::move(it->Row));
  }
}
