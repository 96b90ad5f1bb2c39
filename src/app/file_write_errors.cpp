#include "app/file_write_errors.h"

#include "app/message_texts.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"

QString FileWriteFailureText(const TFwFileWriteFailure &failure)
{
  if (failure.Step == TFwFileWriteFailure::fwsOpen)
    return Format(GetMessageText(QStringLiteral("FileCannotBeCreated"),
                                 QStringLiteral("Het bestand \"%s\" kan niet worden aangemaakt: %s")),
                  {failure.FileName, failure.Reason});
  return Format(GetMessageText(QStringLiteral("FileCannotBeWritten"),
                               QStringLiteral("Het bestand \"%s\" kan niet worden geschreven: %s")),
                {failure.FileName, failure.Reason});
}

void RaiseFileWriteFailure(const TFwFileWriteFailure &failure)
{
  throw Exception(FileWriteFailureText(failure));
}

void WriteUserFile(const QString &fileName, const QByteArray &bytes)
{
  WriteFileAtomically(fileName, bytes, RaiseFileWriteFailure);
}
