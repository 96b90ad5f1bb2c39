#pragma once

// What the stores of one database transaction did to the rows in memory:
// the state, in-database flag and original values each row had before the
// transaction first stored it, and the deleted rows the stores took out of
// their containers. A commit forgets it all; a rollback puts every row that
// still exists back as it was, so the rows can be stored again exactly as
// before: a row marked existing by an INSERT that was rolled back is new
// again, accepted changes count as changes again, and deleted rows return
// to their containers, still marked deleted.

#include "framework/custom_object.h"

#include <deque>
#include <memory>
#include <vector>

class TFwCustomContainer;

class TFwStoreJournal
{
public:
  TFwStoreJournal();
  ~TFwStoreJournal();
  TFwStoreJournal(const TFwStoreJournal &) = delete;
  TFwStoreJournal &operator=(const TFwStoreJournal &) = delete;

  // Remembers the row as it is now, unless the transaction changed it
  // before.
  void RecordRow(TFwCustomObject &row);
  // Keeps a row a container is about to drop after a store, with its place.
  void KeepDroppedRow(TFwCustomContainer &container, int index, std::unique_ptr<TFwCustomObject> row);
  // The transaction committed: forgets everything, frees the kept rows.
  void Release();
  // The transaction rolled back: restores every row still alive, then
  // returns the kept rows to their containers (those still alive) in the
  // reverse order of their dropping.
  void Restore();
  bool IsEmpty() const { return FRows.empty() && FDropped.empty(); }

  // Savepoints: a mark opens a new level, in which a row is recorded again
  // the first time a store changes it, so that rolling back to the mark can
  // give it the state it had at the mark. RestoreToMark puts back every
  // row recorded since the mark (and returns the rows dropped since) and
  // closes the level; ReleaseMark closes it and keeps its entries, so a
  // full rollback still reaches the rows' state from before the
  // transaction. Marks nest; the last one set is closed first.
  void SetMark();
  void RestoreToMark();
  void ReleaseMark();
  int MarkCount() const { return static_cast<int>(FMarks.size()); }

private:
  struct TRowEntry
  {
    TFwCustomObject *Row;
    std::weak_ptr<void> Alive;
    TFwObjectState State;
    TFwObjectState PreviousState;
    bool InDatabase;
    // The row's fields in FFields, from First on; KPristine when every
    // field was in the state of a field never loaded nor stored (a new
    // row's), which is not kept field by field.
    qsizetype First;
    int FieldCount;
  };
  struct TDroppedEntry
  {
    TFwCustomContainer *Container;
    std::weak_ptr<void> Alive;
    int Index;
    std::unique_ptr<TFwCustomObject> Row;
  };

  // Deques: a store of many rows appends without moving what it recorded
  // and without holding two copies while growing.
  std::deque<TRowEntry> FRows;
  std::deque<TFwCustomField::TAcceptState> FFields;
  std::vector<TDroppedEntry> FDropped;
  struct TMark
  {
    size_t Rows;
    qsizetype Fields;
    size_t Dropped;
    // The stamp of the level the mark opened within.
    quint64 Stamp;
  };
  std::vector<TMark> FMarks;
  // The stamp rows recorded at the current level carry (TFwCustomObject::
  // GetJournalStamp). Every level of every journal gets one never used
  // before, so a row that carries it was recorded at this level and is
  // still alive; a row recorded at another level, or never, is recorded
  // (again).
  quint64 FStamp;
  static constexpr qsizetype KPristine = -1;
  static quint64 NewStamp();

  // Restores the entries from the given positions on, newest first, and
  // removes them.
  void RestoreFrom(size_t rows, qsizetype fields, size_t dropped);
};
