#include "app/ui/application.h"
#include "support/test_env.h"
#include "support/test_main.h"

// Tests of the program's windows run under the program's own application
// object, so that an error leaving an event handler goes where it goes in
// the program; its log lies in the test process's own folder.
int main(int argc, char **argv)
{
  return VinterTestMain(argc, argv,
                        [](int &count, char **arguments)
                        {
                          auto application = std::make_unique<TVnApplication>(count, arguments);
                          application->SetLogFileName(VinterTestProcessDir() + QStringLiteral("/vinter.log"));
                          return application;
                        });
}
