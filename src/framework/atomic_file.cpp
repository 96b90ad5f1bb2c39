#include "framework/atomic_file.h"

#include <QSaveFile>

#include "framework/exceptions.h"

TFwAtomicFile::TFwAtomicFile(const QString &fileName, TFwFileWriteFailed onFailure,
                             const TFwAtomicFileOptions &options)
    : FFileName(fileName), FOnFailure(std::move(onFailure)), FOptions(options),
      FFile(std::make_unique<QSaveFile>(fileName))
{
  FFile->setDirectWriteFallback(FOptions.DirectWriteFallback);
}

// Without a commit QSaveFile drops the temporary file.
TFwAtomicFile::~TFwAtomicFile() = default;

void TFwAtomicFile::Fail(TFwFileWriteFailure::TStep step, const QString &reason)
{
  FFile->cancelWriting();
  const TFwFileWriteFailure failure{step, FFileName, reason};
  if (FOnFailure)
    FOnFailure(failure);
  // A handler that returned still must not let the caller go on.
  throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(FFileName, reason));
}

void TFwAtomicFile::Open()
{
  if (!FFile->open(QIODevice::WriteOnly))
    Fail(TFwFileWriteFailure::fwsOpen, FFile->errorString());
  if (FOptions.Permissions && !FFile->setPermissions(FOptions.Permissions))
    Fail(TFwFileWriteFailure::fwsOpen, FFile->errorString());
}

QIODevice &TFwAtomicFile::Device()
{
  return *FFile;
}

void TFwAtomicFile::Write(const QByteArray &bytes)
{
  if (FFile->write(bytes) != bytes.size())
    Fail(TFwFileWriteFailure::fwsWrite, FFile->errorString());
}

void TFwAtomicFile::Commit()
{
  // A streaming writer may have met a write error it did not report: the
  // device remembers it, and the commit refuses.
  if (!FFile->commit())
    Fail(FFile->error() == QFileDevice::WriteError ? TFwFileWriteFailure::fwsWrite
                                                   : TFwFileWriteFailure::fwsCommit,
         FFile->errorString());
}

void WriteFileAtomically(const QString &fileName, const QByteArray &bytes,
                         const TFwFileWriteFailed &onFailure, const TFwAtomicFileOptions &options)
{
  TFwAtomicFile file(fileName, onFailure, options);
  file.Open();
  file.Write(bytes);
  file.Commit();
}
