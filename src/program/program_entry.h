#pragma once

#include <QStringList>

// The program: the database object first (so that its listeners can register
// before the first connect), then the main window, whose creation runs the
// start-up, then the message loop, which ends at once when the start-up asked
// the program to end. Returns the program's exit code.
int RunVinter(const QStringList &arguments);
