#include "app/error_log.h"

#include <cstdio>

namespace
{
TErrorLogWriter &ErrorLogWriter()
{
  static TErrorLogWriter writer;
  return writer;
}
} // namespace

void SetErrorLogWriter(TErrorLogWriter writer)
{
  ErrorLogWriter() = std::move(writer);
}

void WriteErrorLog(const QString &text)
{
  if (ErrorLogWriter())
    ErrorLogWriter()(text);
  else
    std::fprintf(stderr, "%s\n", qUtf8Printable(text));
}
