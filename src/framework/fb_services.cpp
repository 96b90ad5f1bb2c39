#include "framework/fb_services.h"

#include "framework/backup_files.h"
#include "framework/fb_api.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"

#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

namespace
{

class TSpb
{
public:
  explicit TSpb(unsigned kind)
  {
    FBuilder = FbApi::Call([&](auto *st) { return FbApi::Util()->getXpbBuilder(st, kind, nullptr, 0); });
  }
  ~TSpb() { FBuilder->dispose(); }
  TSpb(const TSpb &) = delete;
  TSpb &operator=(const TSpb &) = delete;

  void AddTag(unsigned char tag)
  {
    FbApi::Call([&](auto *st) { FBuilder->insertTag(st, tag); });
  }
  void AddString(unsigned char tag, const QByteArray &value)
  {
    FbApi::Call([&](auto *st) { FBuilder->insertBytes(st, tag, value.constData(), unsigned(value.size())); });
  }
  void AddInt(unsigned char tag, int value)
  {
    FbApi::Call([&](auto *st) { FBuilder->insertInt(st, tag, value); });
  }
  void AddByte(unsigned char tag, unsigned char value)
  {
    FbApi::Call([&](auto *st) { FBuilder->insertBytes(st, tag, &value, 1); });
  }
  unsigned Length()
  {
    return FbApi::Call([&](auto *st) { return FBuilder->getBufferLength(st); });
  }
  const unsigned char *Buffer()
  {
    return FbApi::Call([&](auto *st) { return FBuilder->getBuffer(st); });
  }

private:
  Firebird::IXpbBuilder *FBuilder = nullptr;
};

unsigned ReadLength(const unsigned char *p)
{
  return unsigned(p[0]) | (unsigned(p[1]) << 8);
}

unsigned ReadInt32(const unsigned char *p)
{
  return unsigned(p[0]) | (unsigned(p[1]) << 8) | (unsigned(p[2]) << 16) | (unsigned(p[3]) << 24);
}

// What a running service exchanges with the client besides its status.
struct TServiceChannels
{
  // Text output, line by line (isc_info_svc_line).
  TFbServices::TLineCallback OnLine;
  // Binary output: the backup file's bytes of a backup to "stdout".
  std::function<void(const char *data, unsigned length)> OnData;
  // Binary input: fills up to length bytes of the backup a restore from
  // "stdin" asks for and returns how many it filled; 0 ends the input.
  std::function<unsigned(char *data, unsigned length)> ReadInput;
};

// The largest piece of input sent with one query: the send block's length
// travels as 16 bits.
constexpr unsigned KMaxInputChunk = 32768;

// Attaches to the service manager, starts the action in start and talks to
// it until it ends: output to the channels' receivers, input from the
// channel's reader as the service asks for it.
void RunService(const QString &serviceName, const QString &userName, const QString &password, TSpb &start,
                const TServiceChannels &channels)
{
  TSpb attach(Firebird::IXpbBuilder::SPB_ATTACH);
  if (!userName.isEmpty())
    attach.AddString(isc_spb_user_name, userName.toUtf8());
  if (!password.isEmpty())
    attach.AddString(isc_spb_password, password.toUtf8());
  const QByteArray name = FbApi::PathBytes(serviceName);
  const bool streaming = bool(channels.OnData) || bool(channels.ReadInput);

  std::vector<unsigned char> items;
  items.push_back(channels.OnData ? isc_info_svc_to_eof : isc_info_svc_line);
  if (channels.ReadInput)
    items.push_back(isc_info_svc_stdin);

  FbApi::TStatus status;
  Firebird::IService *service = nullptr;
  try
  {
    service = FbApi::Provider()->attachServiceManager(status.Get(), name.constData(), attach.Length(),
                                                      attach.Buffer());
    service->start(status.Get(), start.Length(), start.Buffer());

    // The result buffer's length travels as 16 bits.
    std::vector<unsigned char> buffer(32767);
    std::vector<unsigned char> send;
    unsigned inputRequested = 0;
    bool running = true;
    while (running)
    {
      send.clear();
      if (streaming)
      {
        // Wait at most a second for output, so that the service's requests
        // for input are seen while it produces none.
        const unsigned char timeout[] = {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0};
        send.insert(send.end(), std::begin(timeout), std::end(timeout));
      }
      if (inputRequested > 0)
      {
        // The service must never get more than it asked for.
        const unsigned wanted = std::min(inputRequested, KMaxInputChunk);
        const size_t at = send.size();
        send.resize(at + 3 + wanted);
        const unsigned got = channels.ReadInput(reinterpret_cast<char *>(send.data() + at + 3), wanted);
        send.resize(at + 3 + got);
        send[at] = isc_info_svc_line;
        send[at + 1] = static_cast<unsigned char>(got & 0xff);
        send[at + 2] = static_cast<unsigned char>(got >> 8);
      }
      if (!send.empty())
        send.push_back(isc_info_end);
      service->query(status.Get(), unsigned(send.size()), send.empty() ? nullptr : send.data(),
                     unsigned(items.size()), items.data(), unsigned(buffer.size()), buffer.data());

      running = false;
      inputRequested = 0;
      const unsigned char *p = buffer.data();
      const unsigned char *end = p + buffer.size();
      while (p < end && *p != isc_info_end)
      {
        const unsigned char item = *p++;
        if (item == isc_info_svc_line || item == isc_info_svc_to_eof)
        {
          const unsigned length = ReadLength(p);
          p += 2;
          // Empty output means the service has nothing more to say.
          if (length > 0)
          {
            running = true;
            if (item == isc_info_svc_line && channels.OnLine)
              channels.OnLine(QString::fromUtf8(reinterpret_cast<const char *>(p), qsizetype(length)));
            else if (item == isc_info_svc_to_eof && channels.OnData)
              channels.OnData(reinterpret_cast<const char *>(p), length);
          }
          p += length;
        }
        else if (item == isc_info_svc_stdin)
        {
          inputRequested = ReadInt32(p);
          p += 4;
          if (inputRequested > 0)
            running = true;
        }
        else if (item == isc_info_truncated || item == isc_info_data_not_ready ||
                 item == isc_info_svc_timeout)
          running = true;
        else
          break;
      }
    }
    Firebird::IService *closing = service;
    service = nullptr;
    closing->detach(status.Get());
  }
  catch (const Firebird::FbException &e)
  {
    if (service)
      service->release();
    FbApi::Raise(e);
  }
}

void RunService(const QString &serviceName, const QString &userName, const QString &password, TSpb &start,
                const TFbServices::TLineCallback &onLine)
{
  TServiceChannels channels;
  channels.OnLine = onLine;
  RunService(serviceName, userName, password, start, channels);
}

// A line of a restore's output that means it failed although the service
// ends as if it had not: an error of the restore, or its request for the
// next volume of a backup that ended too early (which a service cannot
// answer; it then reports the backup incomplete).
bool IsRestoreFailureLine(const QString &line)
{
  return line.contains(QLatin1String("ERROR:")) ||
         line.contains(QLatin1String("Type a file name to open and hit return"), Qt::CaseInsensitive);
}

// Raises unless the database that a restore wrote is online. A restore works
// in a database shut down to one user and brings it online only as its last
// step: a database still shut down was never restored completely.
void RequireOnline(const QString &connectionString, const TFbParams &params)
{
  TFbAttachment probe;
  probe.Attach(connectionString, params);
  TFbTransaction transaction(probe);
  transaction.Start();
  TFbStatement state(probe);
  state.Prepare(transaction, QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE"));
  state.Open(transaction);
  const qint64 mode = state.AsInt64(0);
  state.Close();
  transaction.Commit();
  probe.Detach();
  if (mode != 0)
    throw EFirebirdError(
        QStringLiteral("Backup incomplete: the restore did not reach the end of the backup"));
}

TFbParams LoginParams(const QString &userName, const QString &password)
{
  TFbParams params;
  if (!userName.isEmpty())
    params.append({QStringLiteral("user_name"), userName});
  if (!password.isEmpty())
    params.append({QStringLiteral("password"), password});
  return params;
}

// Raises when a local database file is attached by anyone else.
void RefuseWhenInUse(const QString &database)
{
  if (!QFile::exists(database))
    return;
  TFbAttachment probe;
  try
  {
    probe.Attach(database);
  }
  catch (const EFirebirdError &e)
  {
    throw EFirebirdError(QStringLiteral("Database \"%1\" is in use\n-%2").arg(database, e.Message()),
                         e.Codes(), e.SqlState());
  }
  TFbTransaction transaction(probe);
  transaction.Start();
  TFbStatement others(probe);
  others.Prepare(transaction,
                 QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"));
  others.Open(transaction);
  const qint64 count = others.AsInt64(0);
  others.Close();
  transaction.Commit();
  probe.Detach();
  if (count > 0)
    throw EFirebirdError(QStringLiteral("Database \"%1\" is in use").arg(database));
}

// Removes the proving copy of a server-side restore. Failing to remove it
// does not undo the restore that succeeded, so the error is not raised.
void Drop(const QString &server, const QString &database, const QString &userName, const QString &password)
{
  TFbAttachment attachment;
  attachment.Attach(TFbAttachment::ConnectionString(server, database), LoginParams(userName, password));
  attachment.Drop();
}

// Removes a database that a failed restore created. A restore that breaks off
// leaves it shut down, and the server lets go of it only when the restore's
// own attachment has ended, which can come a moment after the service has
// answered. Until then every attachment is refused: the database is brought
// online through the service manager and dropped, retried for a while.
void DropQuietly(const QString &server, const QString &database, const QString &userName,
                 const QString &password)
{
  const QDeadlineTimer deadline(30000);
  for (int attempt = 0;; ++attempt)
  {
    try
    {
      if (attempt > 0)
      {
        TSpb start(Firebird::IXpbBuilder::SPB_START);
        start.AddTag(isc_action_svc_properties);
        start.AddString(isc_spb_dbname, FbApi::PathBytes(database));
        start.AddByte(isc_spb_prp_online_mode, isc_spb_prp_sm_normal);
        RunService(server.isEmpty() ? QStringLiteral("service_mgr") : server + QStringLiteral(":service_mgr"),
                   userName, password, start, TFbServices::TLineCallback());
      }
      Drop(server, database, userName, password);
      return;
    }
    catch (const EFirebirdError &e)
    {
      // Any other failure (a name the restore never created) stays.
      if (!e.HasCode(EFirebirdError::KDatabaseShutdown) || deadline.hasExpired())
        return;
    }
    // This runs on the thread that runs the restore, in the program the
    // window thread, which the restore's service calls hold throughout
    // anyway. Waiting here blocks on purpose: running the event loop
    // instead would let the user start other work while the database is
    // closed and the restore is still cleaning up.
    QThread::msleep(200);
  }
}

} // namespace

TFbServices::TFbServices(QString server, QString userName, QString password)
    : FServer(std::move(server)), FUserName(std::move(userName)), FPassword(std::move(password))
{
}

QString TFbServices::ServiceName() const
{
  return FServer.isEmpty() ? QStringLiteral("service_mgr") : FServer + QStringLiteral(":service_mgr");
}

void TFbServices::Backup(const QString &database, const QString &backupFile,
                         const TLineCallback &onLine) const
{
  TSpb start(Firebird::IXpbBuilder::SPB_START);
  start.AddTag(isc_action_svc_backup);
  start.AddString(isc_spb_dbname, FbApi::PathBytes(database));
  start.AddString(isc_spb_bkp_file, FbApi::PathBytes(backupFile));
  start.AddTag(isc_spb_verbose);
  RunService(ServiceName(), FUserName, FPassword, start, onLine);
}

void TFbServices::BackupToClientFile(const QString &database, const QString &clientFile,
                                     const TLineCallback &onLine) const
{
  RemoveStalePartialBackups(QFileInfo(clientFile).path());
  const QString partial = PartialBackupFileName(clientFile);
  QFile file(partial);
  const auto cannotWrite = [&](const QString &reason)
  { return EFirebirdError(QStringLiteral("Cannot write \"%1\": %2").arg(clientFile, reason)); };
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    throw cannotWrite(file.errorString());
  // Held while it is written; a kill leaves it free for the next backup to remove.
  const TPartialBackupLock writing(partial);
  TSpb start(Firebird::IXpbBuilder::SPB_START);
  start.AddTag(isc_action_svc_backup);
  start.AddString(isc_spb_dbname, FbApi::PathBytes(database));
  start.AddString(isc_spb_bkp_file, QByteArrayLiteral("stdout"));
  TServiceChannels channels;
  qint64 received = 0;
  channels.OnData = [&](const char *data, unsigned length)
  {
    if (file.write(data, length) != qint64(length))
      throw cannotWrite(file.errorString());
    const qint64 before = received / (1024 * 1024);
    received += length;
    if (onLine && received / (1024 * 1024) > before)
      onLine(QStringLiteral("%1 MB received").arg(received / (1024 * 1024)));
  };
  try
  {
    RunService(ServiceName(), FUserName, FPassword, start, channels);
    if (!file.flush())
      throw cannotWrite(file.errorString());
    file.close();
    // The name only ever holds a whole backup: the complete file takes it
    // (and the one it replaces stays until then).
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                            QFile::encodeName(clientFile).toStdString(), error);
    if (error)
      throw cannotWrite(QString::fromLocal8Bit(error.message().c_str()));
  }
  catch (...)
  {
    file.close();
    QFile::remove(partial);
    throw;
  }
}

void TFbServices::RunRestore(const QString &backupFile, const QString &clientFile, const QString &database,
                             int pageSize, bool replace, const TLineCallback &onLine) const
{
  TSpb start(Firebird::IXpbBuilder::SPB_START);
  start.AddTag(isc_action_svc_restore);
  start.AddString(isc_spb_bkp_file,
                  clientFile.isEmpty() ? FbApi::PathBytes(backupFile) : QByteArrayLiteral("stdin"));
  start.AddString(isc_spb_dbname, FbApi::PathBytes(database));
  start.AddInt(isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
  if (pageSize > 0)
    start.AddInt(isc_spb_res_page_size, pageSize);
  start.AddTag(isc_spb_verbose);
  TServiceChannels channels;
  QStringList failures;
  channels.OnLine = [&](const QString &line)
  {
    if (IsRestoreFailureLine(line))
      failures.append(line.trimmed());
    if (onLine)
      onLine(line);
  };
  QFile input(clientFile);
  if (!clientFile.isEmpty())
  {
    if (!input.open(QIODevice::ReadOnly))
      throw EFirebirdError(QStringLiteral("Cannot read \"%1\": %2").arg(clientFile, input.errorString()));
    channels.ReadInput = [&](char *data, unsigned length) -> unsigned
    {
      const qint64 got = input.read(data, length);
      if (got < 0)
        throw EFirebirdError(QStringLiteral("Cannot read \"%1\": %2").arg(clientFile, input.errorString()));
      return unsigned(got);
    };
  }
  RunService(ServiceName(), FUserName, FPassword, start, channels);
  if (!failures.isEmpty())
    throw EFirebirdError(failures.join(QLatin1Char('\n')));
}

void TFbServices::Restore(const QString &backupFile, const QString &database,
                          const TFbRestoreOptions &options, const TLineCallback &onLine) const
{
  DoRestore(backupFile, QString(), database, options, onLine);
}

void TFbServices::RestoreFromClientFile(const QString &clientFile, const QString &database,
                                        const TFbRestoreOptions &options, const TLineCallback &onLine) const
{
  if (clientFile.isEmpty())
    throw EFirebirdError(QStringLiteral("No backup file given"));
  DoRestore(QString(), clientFile, database, options, onLine);
}

void TFbServices::DoRestore(const QString &backupFile, const QString &clientFile, const QString &database,
                            const TFbRestoreOptions &options, const TLineCallback &onLine) const
{
  if (!options.Replace)
  {
    RunRestore(backupFile, clientFile, database, options.PageSize, false, onLine);
    return;
  }
  const QString staging = RestoreStagingFileName(database);
  if (FServer.isEmpty())
  {
    RemoveStaleRestoreFiles(database);
    // The server's replace refuses a database in use; the file exchange
    // below must refuse it too, or the user would go on in a file that is
    // no longer the database.
    RefuseWhenInUse(database);
    try
    {
      RunRestore(backupFile, clientFile, staging, options.PageSize, false, onLine);
      RequireOnline(staging, LoginParams(FUserName, FPassword));
    }
    catch (...)
    {
      QFile::remove(staging);
      throw;
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(staging).toStdString(),
                            QFile::encodeName(database).toStdString(), error);
    if (error)
    {
      QFile::remove(staging);
      throw EFirebirdError(QStringLiteral("Cannot replace \"%1\": %2")
                               .arg(database, QString::fromLocal8Bit(error.message().c_str())));
    }
    return;
  }

  try
  {
    RunRestore(backupFile, clientFile, staging, options.PageSize, false, onLine);
    RequireOnline(TFbAttachment::ConnectionString(FServer, staging), LoginParams(FUserName, FPassword));
  }
  catch (...)
  {
    // Only what the restore created: a staging name that was never made
    // raises nothing here.
    DropQuietly(FServer, staging, FUserName, FPassword);
    throw;
  }
  try
  {
    RunRestore(backupFile, clientFile, database, options.PageSize, true, onLine);
    RequireOnline(TFbAttachment::ConnectionString(FServer, database), LoginParams(FUserName, FPassword));
  }
  catch (...)
  {
    DropQuietly(FServer, staging, FUserName, FPassword);
    throw;
  }
  DropQuietly(FServer, staging, FUserName, FPassword);
}

void TFbServices::ChangePassword(const QString &userName, const QString &newPassword) const
{
  TSpb start(Firebird::IXpbBuilder::SPB_START);
  start.AddTag(isc_action_svc_modify_user);
  start.AddString(isc_spb_sec_username, userName.toUtf8());
  start.AddString(isc_spb_sec_password, newPassword.toUtf8());
  RunService(ServiceName(), FUserName, FPassword, start, TFbServices::TLineCallback());
}
