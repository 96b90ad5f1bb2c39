#include <QApplication>

#include "app/mainwindow/program_entry.h"

int main(int argc, char *argv[])
{
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vinter"));
  QApplication::setOrganizationName(QStringLiteral("Corvane"));
  return RunVinter(QApplication::arguments());
}
