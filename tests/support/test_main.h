#pragma once

#include <functional>
#include <memory>

class QApplication;

// The application object of a test process, made once the process is
// isolated (HOME, settings, Firebird lock folder).
using TVinterTestApplicationFactory = std::function<std::unique_ptr<QApplication>(int &argc, char **argv)>;

// The body of every test executable's main: isolates the process, makes its
// application object and runs the tests.
int VinterTestMain(int argc, char **argv, const TVinterTestApplicationFactory &createApplication);
