#pragma once

// The keys of the team grids of the match panels (league, team match): F5
// opens result entry, F2 edits the slot's participant, Enter runs the
// default action, and in the one column that takes typed values (shoot-off,
// handicap) keys build the value instead of reaching a cell editor.

#include <QChar>

class QKeyEvent;

enum class TSlotGridKeyAction
{
  // Not the grid's: the key goes on as usual.
  None,
  EditResult,
  EditParticipant,
  DefaultAction,
  // Taken, nothing to do (Enter or Escape in the value column).
  Swallow,
  // Delete in the value column.
  ClearValue,
  // A character for the value column; Backspace comes as '\b'.
  TypeChar,
};

struct TSlotGridKey
{
  TSlotGridKeyAction Action = TSlotGridKeyAction::None;
  QChar Char;
};

TSlotGridKey SlotGridKey(const QKeyEvent &key, bool valueColumn);
