#include <QApplication>

#include "app/mainwindow/main_form.h"

int main(int argc, char *argv[])
{
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vinter"));
  QApplication::setOrganizationName(QStringLiteral("Corvane"));
  TfrmMain mainForm;
  mainForm.show();
  return QApplication::exec();
}
