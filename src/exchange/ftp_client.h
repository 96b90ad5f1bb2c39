#pragma once

// A small FTP client over libcurl for the live web site's upload and the
// remote folder chooser. libcurl works per request, so the client carries
// the current remote folder itself and addresses every request from the
// root; the folder commands (MKD, RMD, RNFR/RNTO) travel as quote commands.
//
// TLS is used whenever the server offers it, with its certificate checked;
// a server without TLS is spoken to in plain FTP. A certificate the system
// does not trust ends the request with EFtpUntrustedCertificate, which
// describes it (read without logging in) so that the user can trust it for
// that host; a trusted one is then pinned by its public key. The password
// lives only in the settings it was given and never appears in an error
// message.
//
// Folders are listed with MLSD where the server offers it (FEAT), else with
// LIST in the Unix or the DOS/IIS style.
// Every operation blocks and raises EFtpError (EFtpLoginError when the
// server refuses the login). A client works on one thread at a time, any
// thread: the texts of its errors are read beforehand (TFtpTexts).

#include "framework/exceptions.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

struct TFtpSettings
{
  // "name" or "name:port".
  QString Host;
  QString UserName;
  QString Password;
  bool Passive = true;
  int ReadTimeout = 4000; // ms, also the connect timeout
  // "sha256//" + the base64 SHA-256 of the public key the user trusted for
  // this host; when set, only a server with that key is spoken to.
  QString PinnedPublicKey;
};

// The client's own error texts in the interface language. The language
// lookup belongs to the main thread, so they are read there and handed to
// the client, also to one that works on another thread.
struct TFtpTexts
{
  QString InvalidServerName;
  QString ConnectionFailed;
  // "%s" the file, "%s" the reason.
  QString FileCannotBeOpened;
  QString NoAnswer;
  QString NoGreeting;
  QString NoTLS;
  QString NoCertificate;
  // The message of EFtpCancelled.
  QString Cancelled;

  // Looks them up; on the main thread only.
  static TFtpTexts Lookup();
};

// A server certificate as shown to the user before trusting it.
struct TFtpCertificate
{
  QString Host;
  QString Subject;
  QString Issuer;
  // SHA-256 of the certificate, as colon separated hex pairs.
  QString Fingerprint;
  QDateTime ValidFrom;
  QDateTime ValidTo;
  // The value for TFtpSettings::PinnedPublicKey.
  QString PublicKeyPin;
};

class EFtpError : public Exception
{
public:
  using Exception::Exception;
};

class EFtpLoginError : public EFtpError
{
public:
  using EFtpError::EFtpError;
};

// The request ended because Cancelled said so.
class EFtpCancelled : public EFtpError
{
public:
  using EFtpError::EFtpError;
};

// The server's TLS certificate is not trusted (or not the one trusted for
// the host); Certificate says what it is.
class EFtpUntrustedCertificate : public EFtpError
{
public:
  EFtpUntrustedCertificate(const QString &message, const TFtpCertificate &certificate)
      : EFtpError(message), Certificate(certificate)
  {
  }
  TFtpCertificate Certificate;
};

struct TFtpListEntry
{
  enum TKind
  {
    fkFile,
    fkDirectory,
    fkSymbolicLink,
    fkSymbolicLinkDirectory
  };
  QString Name;
  TKind Kind = fkFile;
  QString LinkTarget;
};

class TFtpClient
{
public:
  // The texts are looked up on the calling thread unless given.
  explicit TFtpClient(const TFtpSettings &settings, const TFtpTexts &texts = TFtpTexts::Lookup());
  ~TFtpClient();
  TFtpClient(const TFtpClient &) = delete;
  TFtpClient &operator=(const TFtpClient &) = delete;

  const TFtpSettings &Settings() const { return FSettings; }

  // Logs in; the current folder becomes the server's login folder.
  void Connect();
  void Disconnect();
  bool Connected() const { return FConnected; }

  // The current folder as the server last named it ("/" based).
  QString Pwd() const { return FCurrent; }
  // The folder the login started in; relative paths of the settings start
  // there.
  QString LoginFolder() const { return FLoginFolder; }
  // Changes to a folder (absolute, or relative to the current one) and
  // takes the server's name for it, so that a link is resolved.
  void ChangeDir(const QString &path);
  // The entries of the current folder (MLSD where offered, else LIST in the
  // Unix or DOS style). A link that leads to a folder is told apart from one
  // to a file by trying it.
  QList<TFtpListEntry> List();
  // Whether the server offered MLSD at the last connect.
  bool UsesMlsd() const { return FMlsd; }
  // Absolute paths or paths relative to the current folder.
  void MakeDir(const QString &path);
  void RemoveDir(const QString &path);
  void Rename(const QString &from, const QString &to);
  // Stores the whole local file under the name (relative to the current
  // folder; missing folders of the name are created), replacing a file.
  void Store(const QString &localFile, const QString &remoteName);

  // Asked now and then while a request runs (waiting for the server or
  // sending a file), from the client's thread; true ends the request at
  // once with EFtpCancelled. The connection is of no use after that.
  std::function<bool()> Cancelled;

  // One LIST line in the Unix or the DOS/IIS format; false for lines that
  // name no entry.
  static bool ParseListLine(const QString &line, TFtpListEntry &entry);
  // One MLSD line ("fact=value;...; name"); false for the folder itself, its
  // parent and lines that name no entry.
  static bool ParseMlsdLine(const QString &line, TFtpListEntry &entry);
  // Whether a FEAT reply offers MLSD (its "MLST" feature line).
  static bool FeaturesOfferMlsd(const QByteArray &replies);
  // Reads the certificate that the server at host ("name" or "name:port")
  // shows after AUTH TLS, without logging in. Raises EFtpError.
  static TFtpCertificate FetchCertificate(const QString &host, int timeout,
                                          const TFtpTexts &texts = TFtpTexts::Lookup());
  // The folder of a "257" reply, with doubled quote characters undone.
  static QString ParsePwdReply(const QString &reply);
  // "/a/b" + "c" -> "/a/b/c"; an absolute path stays; "." and ".." resolve.
  static QString JoinPath(const QString &base, const QString &path);

private:
  struct TRequest;
  void Perform(TRequest &request);
  QString Url(const QString &absolutePath, bool folder) const;
  QString Absolute(const QString &path) const;
  static void CheckName(const QString &path);

  TFtpSettings FSettings;
  TFtpTexts FTexts;
  void *FHandle = nullptr;
  bool FConnected = false;
  bool FMlsd = false;
  QString FCurrent = QStringLiteral("/");
  QString FLoginFolder = QStringLiteral("/");
};
