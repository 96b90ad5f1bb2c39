#pragma once

#include <QString>

// The folders and programs the tests need. Their paths hold the checkout's
// and the build folder's location, so they are compiled into one generated
// source of the test support library (tests/support/CMakeLists.txt) rather
// than into every test that uses them: the tests' compiles are then the same
// in every clone, and a second clone's build finds the first one's in ccache.

// The checkout (the folder of CMakeLists.txt).
QString VinterSourceDir();
// The program, vinter-dbinit and the helper programs of the tests.
QString VinterProgramPath();
QString VinterDbInitPath();
QString VinterStoreLoopChildPath();
QString VinterUpgradeChildPath();
QString VinterSecondStationPath();
