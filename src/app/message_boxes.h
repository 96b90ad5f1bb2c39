#pragma once

#include <QString>

#include <exception>
#include <functional>

// The three standard message boxes. They return the button pressed as the
// system's button numbers: callers compare AskQuestion's result with mrYes.

constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

enum class TMessageBoxIcon
{
  Error,
  Question,
  Warning,
  Information
};

enum class TMessageBoxButtons
{
  Ok,
  YesNo
};

struct TMessageBoxRequest
{
  QString Caption;
  QString Text;
  TMessageBoxIcon Icon = TMessageBoxIcon::Error;
  TMessageBoxButtons Buttons = TMessageBoxButtons::Ok;
  // With Yes and No: No is the default button.
  bool DefaultNo = false;
};

// Shows a request and returns the button pressed (mrOk, mrYes, mrNo, ...).
using TMessageBoxHandler = std::function<int(const TMessageBoxRequest &)>;

// Replaces the routine that shows the boxes (tests answer without a modal
// loop); an empty handler restores the application's message box. Returns the
// handler that was in use.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler);

// The application's message box, installed by the window layer at start-up
// (InstallApplicationUi). Without it, and without a handler, the text goes to
// stderr and a question is answered No.
void SetApplicationMessageBoxHandler(TMessageBoxHandler handler);

// Caption "Fout", error icon, OK; the text is written to the error log as
// well, so every error the user saw can be found there.
int ShowErrorMessage(const QString &text);
// The same under the caller's caption.
int ShowErrorMessage(const QString &text, const QString &caption);
// The same box without the log line, for a caller that logged the detail
// itself (the event loop's safety net).
int ShowErrorBox(const QString &text);
// Caption "Vraag", question icon, Yes and No; with defaultNo the No button is the default.
int AskQuestion(const QString &text, bool defaultNo = false);
// Caption "Waarschuwing", warning icon, OK.
int ShowWarningMessage(const QString &text);
// Caption "Informatie", information icon, OK: the end of a job that leaves
// nothing else on screen to tell the user it is done.
int ShowInformationMessage(const QString &text);

// Shows any request through the routine in use (the handler of a test, or the
// application's message box).
int ShowMessageBox(const TMessageBoxRequest &request);

// An error box with the exception's text: what the application object
// (TVnApplication) shows for every exception that leaves an event handler,
// and what code outside the event loop shows for its own.
void ShowExceptionMessage(const std::exception &error);
