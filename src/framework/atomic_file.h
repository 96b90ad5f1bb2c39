#pragma once

// Every file the program writes for the user is written whole or not at all:
// the bytes go to a temporary file beside the target, which takes the
// target's place only once everything is written. A failure on the way
// leaves the former file (or none) as it was.
//
// The framework does the writing; the caller words the failure, since each
// writer raises its own error in the interface language.

#include <QFileDevice>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QSaveFile;

// Where writing a file failed, with the system's reason.
struct TFwFileWriteFailure
{
  enum TStep
  {
    fwsOpen,   // the temporary file could not be created
    fwsWrite,  // the bytes could not be written
    fwsCommit, // the file could not take the target's place
  };
  TStep Step = fwsOpen;
  QString FileName;
  QString Reason;
};

// Raises the caller's error for a failure; it never returns.
using TFwFileWriteFailed = std::function<void(const TFwFileWriteFailure &)>;

struct TFwAtomicFileOptions
{
  // Rewrites the file in place when the folder does not allow a new file
  // beside it (a settings file in a read-only folder): the file itself is
  // still writable, and losing the setting would be worse.
  bool DirectWriteFallback = false;
  // The permissions of the new file; none keeps the system's default.
  QFileDevice::Permissions Permissions;
};

// One file being written. Open it, write to Device() (or with Write), then
// Commit; without Commit the target is left as it was.
class TFwAtomicFile
{
public:
  TFwAtomicFile(const QString &fileName, TFwFileWriteFailed onFailure,
                const TFwAtomicFileOptions &options = {});
  ~TFwAtomicFile();
  TFwAtomicFile(const TFwAtomicFile &) = delete;
  TFwAtomicFile &operator=(const TFwAtomicFile &) = delete;

  void Open();
  // The open temporary file, for writers that stream (PDF, XML, zip).
  QIODevice &Device();
  void Write(const QByteArray &bytes);
  void Commit();
  const QString &FileName() const { return FFileName; }

private:
  [[noreturn]] void Fail(TFwFileWriteFailure::TStep step, const QString &reason);

  QString FFileName;
  TFwFileWriteFailed FOnFailure;
  TFwAtomicFileOptions FOptions;
  std::unique_ptr<QSaveFile> FFile;
};

// The whole file in one go.
void WriteFileAtomically(const QString &fileName, const QByteArray &bytes,
                         const TFwFileWriteFailed &onFailure, const TFwAtomicFileOptions &options = {});
