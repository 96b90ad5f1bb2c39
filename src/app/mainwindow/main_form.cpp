#include "app/mainwindow/main_form.h"

TfrmMain::TfrmMain(QWidget *parent) : QMainWindow(parent)
{
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Vinter"));
  resize(1024, 768);
}
