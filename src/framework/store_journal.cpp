#include "framework/store_journal.h"

#include "framework/container.h"

#include <atomic>

quint64 TFwStoreJournal::NewStamp()
{
  static std::atomic<quint64> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

TFwStoreJournal::TFwStoreJournal() : FStamp(NewStamp())
{
}

TFwStoreJournal::~TFwStoreJournal() = default;

void TFwStoreJournal::RecordRow(TFwCustomObject &row)
{
  if (row.GetJournalStamp() == FStamp)
    return;
  const TFwFieldList &fields = row.GetFieldList();
  const int count = fields.GetCount();
  // Rows stored by the thousand are mostly new ones whose fields were never
  // loaded nor stored: for those the entry alone says what to restore.
  qsizetype first = KPristine;
  TFwCustomField::TAcceptState state;
  for (int i = 0; i < count; ++i)
  {
    fields.GetField(i).SaveAcceptState(state);
    if (first == KPristine)
    {
      if (!state.OriginalValue.isValid() && !state.OriginalIsNull && !state.Changed)
        continue;
      first = static_cast<qsizetype>(FFields.size());
      FFields.resize(static_cast<size_t>(first + count));
    }
    FFields[static_cast<size_t>(first + i)] = std::move(state);
    state = TFwCustomField::TAcceptState();
  }
  FRows.push_back(TRowEntry{&row, row.GetLifeToken(), row.GetState(), row.GetPreviousState(),
                            row.GetInDatabase(), first, count});
  row.SetJournalStamp(FStamp);
}

void TFwStoreJournal::KeepDroppedRow(TFwCustomContainer &container, int index,
                                     std::unique_ptr<TFwCustomObject> row)
{
  FDropped.push_back(TDroppedEntry{&container, container.GetLifeToken(), index, std::move(row)});
}

void TFwStoreJournal::Release()
{
  FMarks.clear();
  FStamp = NewStamp();
  FRows.clear();
  FFields.clear();
  // Kept rows are freed as their containers would have freed them.
  std::vector<TDroppedEntry> dropped;
  dropped.swap(FDropped);
}

void TFwStoreJournal::Restore()
{
  FMarks.clear();
  FStamp = NewStamp();
  RestoreFrom(0, 0, 0);
}

void TFwStoreJournal::SetMark()
{
  FMarks.push_back(TMark{FRows.size(), static_cast<qsizetype>(FFields.size()), FDropped.size(), FStamp});
  FStamp = NewStamp();
}

void TFwStoreJournal::RestoreToMark()
{
  if (FMarks.empty())
    return;
  const TMark mark = FMarks.back();
  FMarks.pop_back();
  // Rows recorded within the level carry its stamp and are recorded again
  // by their next store; rows recorded before the mark keep their entries.
  FStamp = mark.Stamp;
  RestoreFrom(mark.Rows, mark.Fields, mark.Dropped);
}

void TFwStoreJournal::ReleaseMark()
{
  if (FMarks.empty())
    return;
  // The level's entries stay. A row recorded only within it is recorded
  // again by its next store at the outer level: the older entry is the one
  // a rollback ends with.
  FStamp = FMarks.back().Stamp;
  FMarks.pop_back();
}

void TFwStoreJournal::RestoreFrom(size_t rowsFrom, qsizetype fieldsFrom, size_t droppedFrom)
{
  std::vector<TRowEntry> rows(std::make_move_iterator(FRows.begin() + static_cast<std::ptrdiff_t>(rowsFrom)),
                              std::make_move_iterator(FRows.end()));
  FRows.resize(rowsFrom);
  std::vector<TFwCustomField::TAcceptState> states(std::make_move_iterator(FFields.begin() + fieldsFrom),
                                                   std::make_move_iterator(FFields.end()));
  FFields.resize(static_cast<size_t>(fieldsFrom));
  std::vector<TDroppedEntry> dropped(
      std::make_move_iterator(FDropped.begin() + static_cast<std::ptrdiff_t>(droppedFrom)),
      std::make_move_iterator(FDropped.end()));
  FDropped.resize(droppedFrom);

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
    if (entry.First == KPristine)
    {
      const TFwCustomField::TAcceptState pristine;
      for (int i = 0; i < entry.FieldCount; ++i)
        fields.GetField(i).RestoreAcceptState(pristine);
      continue;
    }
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
