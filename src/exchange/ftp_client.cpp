/*
 * Wraps one libcurl easy handle as an FTP client whose folder operations work on absolute paths.
 * Each operation builds a TRequest (URL, commands to send before and after, upload or download
 * target) and hands it to Perform. Perform sets every option afresh, runs the transfer and turns
 * libcurl failures into EFtpError kinds. The handle, and with it the server connection, is kept
 * between requests until Disconnect or a cancel. Connect fills FCurrent, FLoginFolder and FMlsd,
 * and the names given to ChangeDir, MakeDir, RemoveDir, Rename and Store resolve against FCurrent.
 * FetchCertificate stands apart: it reads a server's certificate on its own socket, so the user
 * can decide whether to trust it.
 */
#include "exchange/ftp_client.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

#include "app/message_texts.h"
#include "framework/number_format.h"

namespace
{
void GlobalInit()
{
  // curl_global_init must run once per process before any easy handle is used, and it is not
  // thread-safe; call_once makes every client share that single call.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Write and header callback: appends the bytes to the QByteArray given as userdata and reports all
// of them as taken, since a smaller return makes libcurl abort the transfer.
size_t AppendBytes(char *data, size_t size, size_t count, void *target)
{
  static_cast<QByteArray *>(target)->append(data, static_cast<qsizetype>(size * count));
  return size * count;
}

// Read callback for uploads: a QFile read error aborts the transfer, and a 0 at end of file tells
// libcurl that the upload is complete.
size_t ReadFile(char *buffer, size_t size, size_t count, void *source)
{
  const qint64 read = static_cast<QFile *>(source)->read(buffer, static_cast<qint64>(size * count));
  return read < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(read);
}

// Shared between Perform and OnTransferInfo. Cancelled points at the client's callback, which may
// be empty. Stopped records a stop on request, so that Perform can tell a cancel from other
// failures.
struct TProgress
{
  const std::function<bool()> *Cancelled = nullptr;
  bool Stopped = false;
};

int OnTransferInfo(void *data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
  // libcurl calls this while it waits for the server too (about once a
  // second when nothing moves), so a cancel ends any request promptly.
  auto *progress = static_cast<TProgress *>(data);
  if (!progress->Cancelled || !*progress->Cancelled)
    return 0;
  // An exception must not cross libcurl's C frames, so a cancel callback that throws counts as a
  // cancel.
  try
  {
    progress->Stopped = (*progress->Cancelled)();
  }
  catch (...)
  {
    progress->Stopped = true;
  }
  // Any non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
  return progress->Stopped ? 1 : 0;
}
} // namespace

// Inputs and outputs of one request. Upload and Download point at the caller's objects, which must
// outlive Perform.
struct TFtpClient::TRequest
{
  QString Url;
  bool NoBody = false;
  // MULTICWD makes libcurl send one CWD for each folder in the URL; requests that only send
  // commands switch to NOCWD, so no folder change happens.
  long FileMethod = CURLFTPMETHOD_MULTICWD;
  QStringList Quote;
  QStringList PostQuote;
  QFile *Upload = nullptr;
  QByteArray *Download = nullptr;
  // A listing command in place of LIST ("MLSD").
  QString CustomRequest;
  // When false, Perform returns with the failed Result instead of throwing; a cancel still throws.
  bool Raise = true;
  // Filled by Perform.
  QByteArray Replies;
  QString EntryPath;
  CURLcode Result = CURLE_OK;
};

TFtpTexts TFtpTexts::Lookup()
{
  TFtpTexts texts;
  texts.InvalidServerName =
      GetMessageText(QStringLiteral("InvalidFTPServerName"), QStringLiteral("Ongeldige FTP servernaam: "));
  texts.ConnectionFailed = GetMessageText(QStringLiteral("FTPConnectionFailed"),
                                          QStringLiteral("De FTP verbinding kan niet worden gemaakt."));
  texts.FileCannotBeOpened = GetMessageText(QStringLiteral("FileCannotBeOpened"),
                                            QStringLiteral("Het bestand \"%s\" kan niet worden geopend: %s"));
  texts.NoAnswer =
      GetMessageText(QStringLiteral("FTPNoAnswer"), QStringLiteral("De FTP server geeft geen antwoord."));
  texts.NoGreeting = GetMessageText(QStringLiteral("FTPNoGreeting"),
                                    QStringLiteral("De FTP server stuurt geen begroeting."));
  texts.NoTLS =
      GetMessageText(QStringLiteral("FTPNoTLS"), QStringLiteral("De FTP server biedt geen TLS aan."));
  texts.NoCertificate = GetMessageText(QStringLiteral("FTPNoCertificate"),
                                       QStringLiteral("De FTP server toont geen certificaat."));
  texts.Cancelled =
      GetMessageText(QStringLiteral("FTPCancelled"), QStringLiteral("Het verzenden via FTP is gestopt."));
  return texts;
}

TFtpClient::TFtpClient(const TFtpSettings &settings, const TFtpTexts &texts)
    : FSettings(settings), FTexts(texts)
{
  GlobalInit();
}

TFtpClient::~TFtpClient()
{
  Disconnect();
}

// Can be called again: FHandle is cleared, so the next Perform creates a fresh handle and
// connection.
void TFtpClient::Disconnect()
{
  if (FHandle)
    curl_easy_cleanup(static_cast<CURL *>(FHandle));
  FHandle = nullptr;
  FConnected = false;
}

// Throws EFtpError for a name that holds CR, LF or NUL; the message shows the name with its line
// breaks turned into blanks.
void TFtpClient::CheckName(const QString &path)
{
  // A line break would end the command and start another one.
  for (const QChar c : path)
    if (c == u'\r' || c == u'\n' || c == QChar(0))
      throw EFtpError(QStringLiteral("Invalid remote name: ") +
                      QString(path).replace(u'\r', u' ').replace(u'\n', u' '));
}

// Normalises to an absolute path. A path that starts with "/" ignores base, empty and "." parts
// drop out, and ".." removes the previous part but never climbs above the root. Example: base
// "/www/a" with "../b/./c" gives "/www/b/c"; "/../x" gives "/x"; an empty result gives "/".
QString TFtpClient::JoinPath(const QString &base, const QString &path)
{
  QStringList parts;
  const QString whole = path.startsWith(u'/') ? path : base + u'/' + path;
  for (const QString &part : whole.split(u'/', Qt::SkipEmptyParts))
  {
    if (part == QStringLiteral("."))
      continue;
    if (part == QStringLiteral(".."))
    {
      if (!parts.isEmpty())
        parts.removeLast();
      continue;
    }
    parts << part;
  }
  return u'/' + parts.join(u'/');
}

// The names given to ChangeDir, MakeDir, RemoveDir, Rename and Store all pass through here, so the
// CR/LF check runs before such a name can reach a command or URL.
QString TFtpClient::Absolute(const QString &path) const
{
  CheckName(path);
  return JoinPath(FCurrent, path);
}

QString TFtpClient::Url(const QString &absolutePath, bool folder) const
{
  // Host names only: a user, path or query in the setting would change
  // where the request goes.
  static const QRegularExpression host(
      QStringLiteral("^[A-Za-z0-9._\\-]+(:[0-9]{1,5})?$|^\\[[0-9A-Fa-f:.]+\\](:[0-9]{1,5})?$"));
  // The pattern accepts a plain name or IPv4 address, or a bracketed IPv6 address, each with an
  // optional port of up to five digits.
  const QString name = FSettings.Host.trimmed();
  if (!host.match(name).hasMatch())
    throw EFtpError(FTexts.InvalidServerName + name);
  // "%2F" makes the first folder absolute; every name is encoded on its own
  // so that blanks, quotes and the like stay part of one name.
  QStringList encoded;
  for (const QString &part : absolutePath.split(u'/', Qt::SkipEmptyParts))
    encoded << QString::fromLatin1(QUrl::toPercentEncoding(part));
  QString url = QStringLiteral("ftp://") + name + QStringLiteral("/%2F") + encoded.join(u'/');
  if (folder)
    url += u'/';
  return url;
}

// Runs one request on the shared handle and throws when it fails, unless Raise is false. It throws
// EFtpCancelled after a cancel, EFtpLoginError on a refused login, and EFtpUntrustedCertificate
// when TLS verification or the pin fails and the certificate could be fetched. Every other failure
// throws EFtpError.
void TFtpClient::Perform(TRequest &request)
{
  if (!FHandle)
    FHandle = curl_easy_init();
  if (!FHandle)
    throw EFtpError(FTexts.ConnectionFailed);
  CURL *curl = static_cast<CURL *>(FHandle);
  // Options start afresh; the connection itself stays open between requests.
  curl_easy_reset(curl);
  // libcurl writes its detailed message into this buffer, so the buffer must stay alive until the
  // options are reset below.
  char errors[CURL_ERROR_SIZE] = {0};
  const QByteArray url = request.Url.toUtf8();
  const QByteArray user = FSettings.UserName.toUtf8();
  const QByteArray password = FSettings.Password.toUtf8();
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  // Restricts libcurl to FTP.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
  // Without a pin, CURLUSESSL_TRY uses TLS when the server offers it and falls back to plain FTP
  // when it does not.
  const QByteArray pin = FSettings.PinnedPublicKey.toLatin1();
  // A host whose key the user trusted is spoken to in TLS only.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(pin.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
  if (!pin.isEmpty())
  {
    // The user trusted this host's key: the key decides, not a certificate
    // authority (a self-signed or expired certificate is what such servers
    // have).
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(curl, CURLOPT_PINNEDPUBLICKEY, pin.constData());
  }
  // NOSIGNAL keeps libcurl from using signals for its timeouts; those signals are unusable outside
  // the main thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
  // ReadTimeout is in milliseconds. It bounds the connect directly, and it is rounded up to whole
  // seconds, at least 1, for the server-reply and stall limits. Example: 2500 ms gives a 3 s reply
  // timeout, and a transfer that stays below 1 byte/s for 3 s is ended.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(FSettings.ReadTimeout));
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                   static_cast<long>(std::max(1, (FSettings.ReadTimeout + 999) / 1000)));
  // A transfer that stands still for the read timeout is given up.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                   static_cast<long>(std::max(1, (FSettings.ReadTimeout + 999) / 1000)));
  if (!FSettings.Passive)
    curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
  curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, request.FileMethod);
  // Every server reply line lands in Replies; Connect reads the FEAT answer from it and ChangeDir
  // reads the PWD answer.
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, AppendBytes);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &request.Replies);
  if (request.NoBody)
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  const QByteArray customRequest = request.CustomRequest.toLatin1();
  if (!customRequest.isEmpty())
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, customRequest.constData());

  std::vector<QByteArray> commands;
  curl_slist *quote = nullptr;
  curl_slist *postQuote = nullptr;
  // Quote commands run before the transfer and PostQuote commands after it; a leading "*", as in
  // Connect's FEAT, keeps a failing command from failing the request.
  for (const QString &command : request.Quote)
  {
    commands.push_back(command.toUtf8());
    quote = curl_slist_append(quote, commands.back().constData());
  }
  for (const QString &command : request.PostQuote)
  {
    commands.push_back(command.toUtf8());
    postQuote = curl_slist_append(postQuote, commands.back().constData());
  }
  if (quote)
    curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
  if (postQuote)
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, postQuote);

  TProgress progress;
  progress.Cancelled = &Cancelled;
  // NOPROGRESS must be off, or libcurl never calls OnTransferInfo and a cancel could only act once
  // the request has ended.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnTransferInfo);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
  if (request.Upload)
  {
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadFile);
    curl_easy_setopt(curl, CURLOPT_READDATA, request.Upload);
    // The announced size tells libcurl when the upload is complete.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.Upload->size()));
    // Missing folders on the way to the target are created; RETRY sends the CWD again when MKD
    // fails, as when the folder appeared in between.
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_RETRY));
  }
  if (request.Download)
  {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, request.Download);
  }

  request.Result = curl_easy_perform(curl);
  // The entry path is the folder the server placed the login in; Connect makes it the current
  // folder.
  char *entry = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry)
    request.EntryPath = QString::fromUtf8(entry);
  curl_slist_free_all(quote);
  curl_slist_free_all(postQuote);
  // The options point into this frame; none may outlive it.
  curl_easy_reset(curl);
  if (progress.Stopped)
  {
    // Where the server stands now is unknown: the next request connects
    // afresh.
    Disconnect();
    throw EFtpCancelled(FTexts.Cancelled);
  }
  // With Raise off, the caller checks Result itself; List uses this to probe links.
  if (request.Result == CURLE_OK || !request.Raise)
    return;

  QString message = QString::fromUtf8(errors).trimmed();
  if (message.isEmpty())
    message = QString::fromUtf8(curl_easy_strerror(request.Result));
  // Any copy of the password in the text is masked. Passwords under three characters are left
  // alone, since replacing them would mask ordinary letters of the message.
  if (FSettings.Password.size() >= 3)
    message.replace(FSettings.Password, QStringLiteral("***"));
  if (request.Result == CURLE_LOGIN_DENIED)
    throw EFtpLoginError(message);
  // A failed verification or pin mismatch leaves no usable connection. The certificate is fetched
  // so the caller can ask the user; if even that fails, only libcurl's message is raised.
  if (request.Result == CURLE_PEER_FAILED_VERIFICATION || request.Result == CURLE_SSL_PINNEDPUBKEYNOTMATCH)
  {
    FConnected = false;
    // What the server shows, read on a connection of its own that never
    // sends the login.
    TFtpCertificate certificate;
    try
    {
      certificate = FetchCertificate(FSettings.Host, FSettings.ReadTimeout, FTexts);
    }
    catch (const EFtpError &)
    {
      throw EFtpError(message);
    }
    throw EFtpUntrustedCertificate(message, certificate);
  }
  // These failures leave no usable connection, so FConnected drops; other errors leave it as it
  // was.
  if (request.Result == CURLE_COULDNT_CONNECT || request.Result == CURLE_COULDNT_RESOLVE_HOST ||
      request.Result == CURLE_OPERATION_TIMEDOUT || request.Result == CURLE_WEIRD_SERVER_REPLY)
    FConnected = false;
  throw EFtpError(message);
}

// Asks for the root folder without a body and without changing into it, so the request does no
// more than the login, the TLS setup and FEAT.
void TFtpClient::Connect()
{
  Disconnect();
  TRequest request;
  request.Url = Url(QStringLiteral("/"), true);
  request.NoBody = true;
  request.FileMethod = CURLFTPMETHOD_NOCWD;
  // FEAT tells whether MLSD may list folders; a server without FEAT
  // answers an error, which is no reason to fail the connect.
  request.Quote << QStringLiteral("*FEAT");
  Perform(request);
  FMlsd = FeaturesOfferMlsd(request.Replies);
  const QString path = request.EntryPath;
  // A missing or relative entry path falls back to "/"; an absolute one is normalised, so
  // "/home/club/" becomes "/home/club".
  FCurrent = path.startsWith(u'/') ? JoinPath(QStringLiteral("/"), path) : QStringLiteral("/");
  FLoginFolder = FCurrent;
  FConnected = true;
}

// Reads the quoted folder out of a 257 reply, where a doubled quote stands for one quote. Example:
// 257 "/a ""b""" is current gives /a "b"; a reply without any quote gives an empty string.
QString TFtpClient::ParsePwdReply(const QString &reply)
{
  const qsizetype start = reply.indexOf(u'"');
  if (start < 0)
    return QString();
  QString path;
  for (qsizetype i = start + 1; i < reply.size(); ++i)
  {
    if (reply[i] == u'"')
    {
      if (i + 1 < reply.size() && reply[i + 1] == u'"')
      {
        path += u'"';
        ++i;
        continue;
      }
      break;
    }
    path += reply[i];
  }
  return path;
}

void TFtpClient::ChangeDir(const QString &path)
{
  const QString target = Absolute(path);
  TRequest request;
  // With MULTICWD and a folder URL, libcurl changes into each part in turn; a missing folder fails
  // the request, and FCurrent then stays unchanged.
  request.Url = Url(target, true);
  request.NoBody = true;
  request.PostQuote << QStringLiteral("PWD");
  Perform(request);
  // The last "257" reply is the one to the PWD after the change.
  QString named;
  for (const QString &line : QString::fromUtf8(request.Replies).split(u'\n'))
    if (line.startsWith(QStringLiteral("257")))
      named = ParsePwdReply(line.trimmed());
  // The name from the server wins over the computed target; the target is used only when no
  // absolute 257 reply came back.
  FCurrent = named.startsWith(u'/') ? JoinPath(QStringLiteral("/"), named) : target;
}

bool TFtpClient::FeaturesOfferMlsd(const QByteArray &replies)
{
  // Feature lines of a "211-" reply start with a blank; "MLST" (with its
  // facts) stands for MLST and MLSD alike.
  static const QRegularExpression feature(QStringLiteral("^ +MLS[TD]\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  // Example: " MLST type*;size*;modify*;" matches, while "211-Features:" and " MLSTX" do not.
  for (const QString &line : QString::fromUtf8(replies).split(u'\n'))
    if (feature.match(line).hasMatch())
      return true;
  return false;
}

bool TFtpClient::ParseMlsdLine(const QString &line, TFtpListEntry &entry)
{
  // "type=dir;modify=20240518120000;perm=el; name": the facts end at the
  // first blank, and the name is all that follows it.
  const qsizetype blank = line.indexOf(u' ');
  if (blank < 0)
    return false;
  const QString name = line.mid(blank + 1);
  QString type;
  for (const QString &fact : line.left(blank).split(u';', Qt::SkipEmptyParts))
  {
    const qsizetype equals = fact.indexOf(u'=');
    if (equals > 0 && fact.left(equals).compare(QStringLiteral("type"), Qt::CaseInsensitive) == 0)
      type = fact.mid(equals + 1);
  }
  // cdir and pdir entries (the folder itself and its parent) are skipped; a missing type, or any
  // other type, leaves the default Kind.
  entry = TFtpListEntry();
  const QString lower = type.toLower();
  if (lower == QStringLiteral("cdir") || lower == QStringLiteral("pdir"))
    return false;
  if (lower == QStringLiteral("dir"))
    entry.Kind = TFtpListEntry::fkDirectory;
  else if (lower.startsWith(QStringLiteral("os.unix=slink")) ||
           lower.startsWith(QStringLiteral("os.unix=symlink")))
  {
    entry.Kind = TFtpListEntry::fkSymbolicLink;
    // The link target is what follows the first colon of the type fact, with its case kept:
    // "OS.unix=slink:/data/x" gives "/data/x".
    const qsizetype colon = type.indexOf(u':');
    if (colon >= 0)
      entry.LinkTarget = type.mid(colon + 1);
  }
  entry.Name = name;
  // An empty name, "." and ".." are left out of the listing.
  return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..");
}

bool TFtpClient::ParseListLine(const QString &line, TFtpListEntry &entry)
{
  // DOS/IIS: date, time (with AM/PM or 24 hours), "<DIR>" or the size, name.
  static const QRegularExpression dos(QStringLiteral(
      "^\\d{1,2}-\\d{1,2}-\\d{2,4}\\s+\\d{1,2}:\\d{2}(?:\\s*[AaPp][Mm])?\\s+(<DIR>|\\d+)\\s+(.*)$"));
  // "<DIR>" in place of a size marks a folder; any line of another shape falls through to the Unix
  // form.
  const QRegularExpressionMatch dosMatch = dos.match(line);
  if (dosMatch.hasMatch())
  {
    entry = TFtpListEntry();
    entry.Name = dosMatch.captured(2);
    if (dosMatch.captured(1) == QStringLiteral("<DIR>"))
      entry.Kind = TFtpListEntry::fkDirectory;
    return !entry.Name.isEmpty() && entry.Name != QStringLiteral(".") && entry.Name != QStringLiteral("..");
  }

  // permissions, links, owner, [group,] size, month, day, time or year, name
  static const QRegularExpression unix(
      QStringLiteral("^([bcdlps-][rwxsStTl-]{9}[+@.]?)\\s+\\d+\\s+(?:\\S+\\s+){1,2}\\d+\\s+\\S{3}\\s+\\d{1,2}"
                     "\\s+(?:\\d{1,2}:\\d{2}|\\d{4})\\s(.*)$"));
  const QRegularExpressionMatch match = unix.match(line);
  if (!match.hasMatch())
    return false;
  const QChar kind = match.captured(1).at(0);
  QString name = match.captured(2);
  entry = TFtpListEntry();
  if (kind == u'd')
    entry.Kind = TFtpListEntry::fkDirectory;
  else if (kind == u'l')
  {
    entry.Kind = TFtpListEntry::fkSymbolicLink;
    const qsizetype arrow = name.indexOf(QStringLiteral(" -> "));
    if (arrow >= 0)
    {
      entry.LinkTarget = name.mid(arrow + 4);
      name.truncate(arrow);
    }
  }
  entry.Name = name;
  return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..");
}

// Lists FCurrent with MLSD when FEAT offered it, and otherwise with LIST in DOS or Unix form;
// lines that fit neither form are dropped.
QList<TFtpListEntry> TFtpClient::List()
{
  QByteArray listing;
  TRequest request;
  request.Url = Url(FCurrent, true);
  request.Download = &listing;
  if (FMlsd)
    request.CustomRequest = QStringLiteral("MLSD");
  Perform(request);
  QList<TFtpListEntry> entries;
  for (QString line : QString::fromUtf8(listing).split(u'\n'))
  {
    // Lines end in CRLF on the wire; splitting at LF and chopping a trailing CR handles both
    // endings.
    if (line.endsWith(u'\r'))
      line.chop(1);
    TFtpListEntry entry;
    if (FMlsd ? ParseMlsdLine(line, entry) : ParseListLine(line, entry))
      entries << entry;
  }
  // Each link costs one extra request, a change into it that is allowed to fail; success marks the
  // link as leading to a folder.
  for (TFtpListEntry &entry : entries)
    if (entry.Kind == TFtpListEntry::fkSymbolicLink)
    {
      // A link that can be entered leads to a folder.
      TRequest probe;
      probe.Url = Url(JoinPath(FCurrent, entry.Name), true);
      probe.NoBody = true;
      probe.Raise = false;
      Perform(probe);
      if (probe.Result == CURLE_OK)
        entry.Kind = TFtpListEntry::fkSymbolicLinkDirectory;
    }
  return entries;
}

// The directory command runs as a Quote command on a root URL with NOCWD, so no folder change is
// needed; the absolute path is the command's argument, and an error reply fails the request.
void TFtpClient::MakeDir(const QString &path)
{
  TRequest request;
  request.Url = Url(QStringLiteral("/"), true);
  request.NoBody = true;
  request.FileMethod = CURLFTPMETHOD_NOCWD;
  request.Quote << QStringLiteral("MKD ") + Absolute(path);
  Perform(request);
}

void TFtpClient::RemoveDir(const QString &path)
{
  TRequest request;
  request.Url = Url(QStringLiteral("/"), true);
  request.NoBody = true;
  request.FileMethod = CURLFTPMETHOD_NOCWD;
  request.Quote << QStringLiteral("RMD ") + Absolute(path);
  Perform(request);
}

void TFtpClient::Rename(const QString &from, const QString &to)
{
  TRequest request;
  request.Url = Url(QStringLiteral("/"), true);
  request.NoBody = true;
  request.FileMethod = CURLFTPMETHOD_NOCWD;
  // RNFR and RNTO go in one request, in this order and on one connection, because the server takes
  // them as a pair.
  request.Quote << QStringLiteral("RNFR ") + Absolute(from) << QStringLiteral("RNTO ") + Absolute(to);
  Perform(request);
}

// The remote name is checked before the local file is opened. libcurl reads the file through
// ReadFile, and QFile closes it when the method ends, on a throw as well.
void TFtpClient::Store(const QString &localFile, const QString &remoteName)
{
  const QString target = Absolute(remoteName);
  QFile file(localFile);
  if (!file.open(QIODevice::ReadOnly))
    throw EFtpError(Format(FTexts.FileCannotBeOpened, {localFile, file.errorString()}));
  TRequest request;
  request.Url = Url(target, false);
  request.Upload = &file;
  Perform(request);
}

// Reads the certificate over a bare socket: greeting, AUTH TLS and the TLS handshake, with no USER
// or PASS ever sent. The host takes the same forms as in Url, with port 21 as the default. The
// wait is the timeout, but at least 1000 ms.
TFtpCertificate TFtpClient::FetchCertificate(const QString &host, int timeout, const TFtpTexts &texts)
{
  static const QRegularExpression form(
      QStringLiteral("^([A-Za-z0-9._\\-]+|\\[[0-9A-Fa-f:.]+\\])(?::([0-9]{1,5}))?$"));
  const QRegularExpressionMatch match = form.match(host.trimmed());
  if (!match.hasMatch())
    throw EFtpError(texts.InvalidServerName + host);
  QString name = match.captured(1);
  // Brackets are removed from an IPv6 address before connecting: "[::1]:990" gives name ::1 and
  // port 990.
  if (name.startsWith(u'['))
    name = name.mid(1, name.size() - 2);
  const int port = match.captured(2).isEmpty() ? 21 : match.captured(2).toInt();
  const int wait = std::max(timeout, 1000);

  QSslSocket socket;
  // Only read here, never trusted: the user decides on what is shown.
  socket.setPeerVerifyMode(QSslSocket::VerifyNone);
  socket.connectToHost(name, static_cast<quint16>(port));
  if (!socket.waitForConnected(wait))
    throw EFtpError(socket.errorString());
  // A reply may span lines ("220-" ... "220 "); its last line has a blank
  // after the code.
  const auto reply = [&socket, &texts, wait]
  {
    QByteArray line;
    for (;;)
    {
      while (!socket.canReadLine())
        if (!socket.waitForReadyRead(wait))
          throw EFtpError(texts.NoAnswer);
      line = socket.readLine();
      // Example: "220-Welcome" is skipped and "220 Ready" returns 220; lines shorter than four
      // bytes are skipped too.
      if (line.size() >= 4 && line.at(3) == ' ')
        return line.left(3).toInt();
    }
  };
  if (reply() != 220)
    throw EFtpError(texts.NoGreeting);
  // 234 is the reply that accepts AUTH TLS; only after it does the handshake start.
  socket.write("AUTH TLS\r\n");
  if (reply() != 234)
    throw EFtpError(texts.NoTLS);
  socket.startClientEncryption();
  if (!socket.waitForEncrypted(wait))
    throw EFtpError(socket.errorString());
  const QSslCertificate peer = socket.peerCertificate();
  socket.disconnectFromHost();
  if (peer.isNull())
    throw EFtpError(texts.NoCertificate);

  TFtpCertificate certificate;
  certificate.Host = host.trimmed();
  certificate.Subject = peer.subjectDisplayName();
  certificate.Issuer = peer.issuerDisplayName();
  // The fingerprint is shown as colon-separated upper-case hex byte pairs, as in "AB:01:...".
  const QByteArray digest = peer.digest(QCryptographicHash::Sha256).toHex().toUpper();
  QStringList pairs;
  for (qsizetype i = 0; i < digest.size(); i += 2)
    pairs << QString::fromLatin1(digest.mid(i, 2));
  certificate.Fingerprint = pairs.join(u':');
  certificate.ValidFrom = peer.effectiveDate();
  certificate.ValidTo = peer.expiryDate();
  // The public key as libcurl pins it: SHA-256 of the SubjectPublicKeyInfo.
  certificate.PublicKeyPin =
      QStringLiteral("sha256//") +
      QString::fromLatin1(
          QCryptographicHash::hash(peer.publicKey().toDer(), QCryptographicHash::Sha256).toBase64());
  return certificate;
}
