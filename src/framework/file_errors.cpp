#include "framework/file_errors.h"

void RaiseFileOpenError(const QString &fileName, const QString &reason)
{
  throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason));
}

void RaiseFileCreateError(const QString &fileName, const QString &reason)
{
  throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason));
}
