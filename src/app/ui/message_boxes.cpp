#include "app/ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include "framework/exceptions.h"

namespace
{
int ShowApplicationMessageBox(const TMessageBoxRequest &request)
{
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(request.Caption);
  box.setText(request.Text);
  switch (request.Icon)
  {
  case TMessageBoxIcon::Error:
    box.setIcon(QMessageBox::Critical);
    break;
  case TMessageBoxIcon::Question:
    box.setIcon(QMessageBox::Question);
    break;
  case TMessageBoxIcon::Warning:
    box.setIcon(QMessageBox::Warning);
    break;
  }
  if (request.Buttons == TMessageBoxButtons::YesNo)
  {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(request.DefaultNo ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
  }
  else
    box.setStandardButtons(QMessageBox::Ok);

  switch (box.exec())
  {
  case QMessageBox::Yes:
    return mrYes;
  case QMessageBox::No:
    return mrNo;
  case QMessageBox::Ok:
    return mrOk;
  default:
    return mrCancel;
  }
}

TMessageBoxHandler &Handler()
{
  static TMessageBoxHandler handler;
  return handler;
}

} // namespace

int ShowMessageBox(const TMessageBoxRequest &request)
{
  if (Handler())
    return Handler()(request);
  return ShowApplicationMessageBox(request);
}

void ShowExceptionMessage(const std::exception &error)
{
  if (const auto *systemError = dynamic_cast<const Exception *>(&error))
    ShowErrorMessage(systemError->Message());
  else
    ShowErrorMessage(QString::fromUtf8(error.what()));
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler)
{
  TMessageBoxHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

int ShowErrorMessage(const QString &text)
{
  return ShowMessageBox(
      {QStringLiteral("Fout"), text, TMessageBoxIcon::Error, TMessageBoxButtons::Ok, false});
}

int AskQuestion(const QString &text, bool defaultNo)
{
  return ShowMessageBox(
      {QStringLiteral("Vraag"), text, TMessageBoxIcon::Question, TMessageBoxButtons::YesNo, defaultNo});
}

int ShowWarningMessage(const QString &text)
{
  return ShowMessageBox(
      {QStringLiteral("Waarschuwing"), text, TMessageBoxIcon::Warning, TMessageBoxButtons::Ok, false});
}
