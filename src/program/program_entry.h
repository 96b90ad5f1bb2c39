#pragma once

#include <QStringList>

#include <functional>

class TfrmVinter;

// The program: the database object first (so that its listeners can register
// before the first connect), then the main window, whose creation runs the
// start-up, then the message loop, which ends at once when the start-up asked
// the program to end. Returns the program's exit code.
//
// started, when given, runs once the main window shows, just before the
// message loop: a test's second workstation drives the program from there
// exactly as the program starts for a user.
int RunVinter(const QStringList &arguments, const std::function<void(TfrmVinter &)> &started = {});
