#pragma once

// The FTP side of the live web site: connects with the window's FTP
// settings and sends the files on the site's upload list, oldest first, at
// the end of every start and cycle. A failed file stays on the list with
// everything behind it; the same file failing again is retried a few times
// on a short interval before the failure is reported as an error.
//
// The network part runs on a thread of its own so that the window keeps
// answering while the server takes its time: the window hands the upload
// state over in a TLiveUploadJob and takes it back when the job is done.

#include "exchange/ftp_client.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class TLiveSiteUpload
{
public:
  enum TLogKind
  {
    lkError = 0,
    lkInformation = 1
  };

  // Applied to the client before each connect.
  TFtpSettings Settings;
  // The client's error texts (looked up on the main thread).
  TFtpTexts Texts = TFtpTexts::Lookup();
  // The remote folder of the site; filled from the server's current folder
  // at a connect while empty.
  QString ExportDirectory;
  bool Enabled = true;
  int RetryLimit = 3;

  std::function<void(const QString &text, int kind)> OnLog;
  std::function<void(const QString &text)> OnStatus;
  // Asked between files and while a request runs; true ends the connect or
  // upload at once with EFtpCancelled.
  std::function<bool()> StopRequested;
  // Elapsed times are measured on this clock (local time).
  std::function<QDateTime()> Clock;

  // Creates the client when there is none, logs in, lists the current
  // folder and fills an empty ExportDirectory. Raises its errors.
  void ConnectFTP();
  // The connect of a start: a failure other than a refused login, an
  // untrusted certificate or a stop is tried once more. The client is
  // freed after a failure.
  void ConnectForStart();
  bool IsFTPConnected() const { return FClient && FClient->Connected(); }
  void FreeClient() { FClient.reset(); }
  TFtpClient *Client() const { return FClient.get(); }

  // Whether UploadChanges has anything to send.
  bool HasWork(const QStringList &uploadList) const { return Enabled && !uploadList.isEmpty(); }
  // Sends the files of the list (names relative to liveFolder), removing
  // each one once it is on the server. A stop ends it with EFtpCancelled;
  // the file that was travelling stays on the list and counts as no
  // failure.
  void UploadChanges(const QString &liveFolder, QStringList &uploadList);

  bool UploadFailed = false;
  QString LastFailedUpload;
  int FailureCount = 0;

private:
  void Log(const QString &text, int kind) const;
  void Status(const QString &text) const;
  QDateTime Time() const;
  void CheckStop() const;

  std::unique_ptr<TFtpClient> FClient;
};

// One turn of the upload thread: the window fills it on its own thread,
// hands it over and reads it again only after it came back. The upload state
// (client, retry counts) travels in it, so that one thread at a time owns
// that; the only thing shared meanwhile is the stop request.
struct TLiveUploadJob
{
  enum TAction
  {
    // The connect at a start (TLiveSiteUpload::ConnectForStart).
    jaConnectForStart,
    // One connect (after the user trusted the certificate).
    jaConnect,
    // UploadChanges of Files.
    jaUpload
  };
  enum TOutcome
  {
    joDone,
    joStopped,
    joFailed
  };

  TAction Action = jaUpload;
  std::unique_ptr<TLiveSiteUpload> Upload;
  QString LiveFolder;
  QStringList Files;
  // Set from any thread; the run ends at its next block or file.
  std::atomic<bool> Stop{false};

  // Filled by the run.
  TOutcome Outcome = joDone;
  // How many files from the front of Files reached the server.
  int Sent = 0;
  // The failure (joFailed), raised again on the window's thread.
  std::exception_ptr Error;

  // Held by the thread that fills or reads the job's other fields, so that
  // the hand-over between the threads is ordered.
  std::mutex Lock;
};

// Runs the job on the calling thread (the upload thread); never raises.
// The upload's log and status lines go to the two callbacks, called on that
// thread.
void RunLiveUploadJob(TLiveUploadJob &job, const std::function<void(const QString &text, int kind)> &log,
                      const std::function<void(const QString &text)> &status);

// "hh:nn:ss" of the time between two moments.
QString ElapsedText(const QDateTime &from, const QDateTime &to);
