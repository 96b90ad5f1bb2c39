/*
 * Turns a key event into the single character a shot cell takes, or null for shortcuts and control
 * keys.
 */
#include "entry/ui/shot_entry_keys.h"

#include <QKeyEvent>

QChar ShotEntryKeyChar(const QKeyEvent &key)
{
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return {};
  QChar ch;
  if (key.key() == Qt::Key_Backspace)
    ch = QChar(8);
  else if (!key.text().isEmpty())
    ch = key.text().at(0);
  if (ch.isNull() || (ch.unicode() < 32 && ch.unicode() != 8))
    return {};
  return ch;
}
