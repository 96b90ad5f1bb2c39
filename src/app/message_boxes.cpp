#include "app/message_boxes.h"

#include <cstdio>

#include "app/database_refusal.h"
#include "app/error_log.h"
#include "framework/exceptions.h"

namespace
{
TMessageBoxHandler &Handler()
{
  static TMessageBoxHandler handler;
  return handler;
}

TMessageBoxHandler &ApplicationHandler()
{
  static TMessageBoxHandler handler;
  return handler;
}

// A process without windows (a command-line tool) that installed no handler:
// the text goes to stderr and a question is answered with its safe side, No.
int ShowOnStandardError(const TMessageBoxRequest &request)
{
  std::fprintf(stderr, "%s: %s\n", qPrintable(request.Caption), qPrintable(request.Text));
  return request.Buttons == TMessageBoxButtons::YesNo ? mrNo : mrOk;
}

} // namespace

int ShowMessageBox(const TMessageBoxRequest &request)
{
  if (Handler())
    return Handler()(request);
  if (ApplicationHandler())
    return ApplicationHandler()(request);
  return ShowOnStandardError(request);
}

// A refusal by the database shows its sentence in the interface language
// (database_refusal.h); the error log gets the technical message either way,
// so a user's error report has the detail behind the box.
void ShowExceptionMessage(const std::exception &error)
{
  const QString technical = TechnicalErrorText(error);
  WriteErrorLog(technical);
  const QString refusal = DatabaseRefusalText(error);
  ShowErrorBox(refusal.isEmpty() ? technical : refusal);
}

void SetApplicationMessageBoxHandler(TMessageBoxHandler handler)
{
  ApplicationHandler() = std::move(handler);
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler)
{
  TMessageBoxHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

int ShowErrorMessage(const QString &text)
{
  WriteErrorLog(text);
  return ShowErrorBox(text);
}

int ShowErrorMessage(const QString &text, const QString &caption)
{
  WriteErrorLog(text);
  return ShowMessageBox({caption, text, TMessageBoxIcon::Error, TMessageBoxButtons::Ok, false});
}

int ShowErrorBox(const QString &text)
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

int ShowInformationMessage(const QString &text)
{
  return ShowMessageBox(
      {QStringLiteral("Informatie"), text, TMessageBoxIcon::Information, TMessageBoxButtons::Ok, false});
}
