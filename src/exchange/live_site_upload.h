#pragma once

// The FTP side of the live web site: connects with the window's FTP
// settings and sends the files on the site's upload list, oldest first, at
// the end of every start and cycle. A failed file stays on the list with
// everything behind it; the same file failing again is retried a few times
// on a short interval before the failure is reported as an error.

#include "exchange/ftp_client.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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
  // The remote folder of the site; filled from the server's current folder
  // at a connect while empty.
  QString ExportDirectory;
  bool Enabled = true;
  int RetryLimit = 3;

  std::function<void(const QString &text, int kind)> OnLog;
  std::function<void(const QString &text)> OnStatus;
  // Lets the window answer between files and while one travels.
  std::function<void()> OnProgress;
  // Elapsed times are measured on this clock (local time).
  std::function<QDateTime()> Clock;

  // Creates the client when there is none, logs in, lists the current
  // folder and fills an empty ExportDirectory. Raises its errors.
  void ConnectFTP();
  bool IsFTPConnected() const { return FClient && FClient->Connected(); }
  void FreeClient() { FClient.reset(); }
  TFtpClient *Client() const { return FClient.get(); }

  // Sends the files of the list (names relative to liveFolder), removing
  // each one once it is on the server.
  void UploadChanges(const QString &liveFolder, QStringList &uploadList);

  bool UploadFailed = false;
  QString LastFailedUpload;
  int FailureCount = 0;

private:
  void Log(const QString &text, int kind) const;
  void Status(const QString &text) const;
  QDateTime Time() const;

  std::unique_ptr<TFtpClient> FClient;
};

// "hh:nn:ss" of the time between two moments.
QString ElapsedText(const QDateTime &from, const QDateTime &to);
