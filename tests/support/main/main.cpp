#include <QApplication>

#include "support/test_main.h"

// Tests without windows of the program: a plain application object.
int main(int argc, char **argv)
{
  return VinterTestMain(argc, argv,
                        [](int &count, char **arguments)
                        { return std::make_unique<QApplication>(count, arguments); });
}
