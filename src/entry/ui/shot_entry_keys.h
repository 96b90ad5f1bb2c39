#pragma once

#include <QChar>

class QKeyEvent;

// The character a key types into a shot cell: Backspace as character 8,
// otherwise the key's first printable character. Null for a key that types
// nothing there (a shortcut with Ctrl, Alt or Meta, or another control key),
// which the form leaves to the grid.
QChar ShotEntryKeyChar(const QKeyEvent &key);
