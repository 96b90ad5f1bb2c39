/*
 * Sends message-box text to standard error while an active TVnUnattendedMessages lives.
 * Construction swaps in AnswerUnattended and keeps the previous handler, destruction restores it,
 * and a process-wide count read at construction shows later errors.
 */
#include "program/unattended_messages.h"

#include <cstdio>

namespace
{
// Errors and warnings reported unattended in this process.
int gErrorsReported = 0;

int AnswerUnattended(const TMessageBoxRequest &request)
{
  WriteErrorOutput(request.Caption + QStringLiteral(": ") + request.Text);
  // Questions are not counted; every other icon is.
  if (request.Icon != TMessageBoxIcon::Question)
    ++gErrorsReported;
  return request.Buttons == TMessageBoxButtons::YesNo ? mrNo : mrOk;
}
} // namespace

void WriteErrorOutput(const QString &text)
{
  std::fprintf(stderr, "%s\n", qUtf8Printable(text));
  std::fflush(stderr);
}

TVnUnattendedMessages::TVnUnattendedMessages(bool active) : FActive(active), FErrorsBefore(gErrorsReported)
{
  if (FActive)
    FPrevious = SetMessageBoxHandler(AnswerUnattended);
}

TVnUnattendedMessages::~TVnUnattendedMessages()
{
  if (FActive)
    SetMessageBoxHandler(FPrevious);
}

bool TVnUnattendedMessages::ErrorReported() const
{
  return FActive && gErrorsReported > FErrorsBefore;
}
