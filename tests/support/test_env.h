#pragma once

#include <QString>

class QObject;

// The temporary folder that belongs to this test process alone (HOME and the
// Firebird lock folder live below it). Removed when the process ends.
QString VinterTestProcessDir();

// An object that lives as long as the running test: deleted when the test
// ends and made anew for the next one. Timers and connections that answer a
// window the test expects (QTimer::singleShot(0, VinterTestScope(), ...))
// hang on it, so an answer that never found its window dies with its test
// instead of answering the next test's window with references into a test
// that is gone.
QObject *VinterTestScope();
