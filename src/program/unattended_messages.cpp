#include "program/unattended_messages.h"

#include <cstdio>

namespace
{
int AnswerUnattended(const TMessageBoxRequest &request)
{
  WriteErrorOutput(request.Caption + QStringLiteral(": ") + request.Text);
  return request.Buttons == TMessageBoxButtons::YesNo ? mrNo : mrOk;
}
} // namespace

void WriteErrorOutput(const QString &text)
{
  std::fprintf(stderr, "%s\n", qUtf8Printable(text));
  std::fflush(stderr);
}

TVnUnattendedMessages::TVnUnattendedMessages(bool active) : FActive(active)
{
  if (FActive)
    FPrevious = SetMessageBoxHandler(AnswerUnattended);
}

TVnUnattendedMessages::~TVnUnattendedMessages()
{
  if (FActive)
    SetMessageBoxHandler(FPrevious);
}
