/*
 * Turns a key press in a team grid into one action, so the grid code only has to act on the
 * result. Only unmodified F5 and F2 count, Enter counts with any modifiers, and every other key is
 * taken only in the value column; elsewhere the result stays None.
 */
#include "entry/ui/slot_grid_keys.h"

#include <QKeyEvent>

TSlotGridKey SlotGridKey(const QKeyEvent &key, bool valueColumn)
{
  TSlotGridKey result;
  // Only Shift, Ctrl and Alt matter: Ctrl+F5, for example, is not the grid's and stays None.
  const bool plain = (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
  if (key.key() == Qt::Key_F5 && plain)
    result.Action = TSlotGridKeyAction::EditResult;
  else if (key.key() == Qt::Key_F2 && plain)
    result.Action = TSlotGridKeyAction::EditParticipant;
  else if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
    result.Action = valueColumn ? TSlotGridKeyAction::Swallow : TSlotGridKeyAction::DefaultAction;
  else if (!valueColumn)
    return result;
  // Escape in a value cell neither clears the value nor closes anything.
  else if (key.key() == Qt::Key_Escape)
    result.Action = TSlotGridKeyAction::Swallow;
  else if (key.key() == Qt::Key_Delete)
    result.Action = TSlotGridKeyAction::ClearValue;
  else if (key.key() == Qt::Key_Backspace)
  {
    result.Action = TSlotGridKeyAction::TypeChar;
    result.Char = u'\b';
  }
  else if (!key.text().isEmpty() && key.text().at(0).isPrint())
  {
    result.Action = TSlotGridKeyAction::TypeChar;
    result.Char = key.text().at(0);
  }
  return result;
}
