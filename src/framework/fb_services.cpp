#include "framework/fb_services.h"

#include "framework/fb_api.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"

#include <QFile>
#include <QRandomGenerator>

#include <filesystem>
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

// Attaches to the service manager, starts the action in start and reads
// its output to the end, handing each line to onLine.
void RunService(const QString &serviceName, const QString &userName, const QString &password, TSpb &start,
                const TFbServices::TLineCallback &onLine)
{
  TSpb attach(Firebird::IXpbBuilder::SPB_ATTACH);
  if (!userName.isEmpty())
    attach.AddString(isc_spb_user_name, userName.toUtf8());
  if (!password.isEmpty())
    attach.AddString(isc_spb_password, password.toUtf8());
  const QByteArray name = FbApi::PathBytes(serviceName);

  FbApi::TStatus status;
  Firebird::IService *service = nullptr;
  try
  {
    service = FbApi::Provider()->attachServiceManager(status.Get(), name.constData(), attach.Length(),
                                                      attach.Buffer());
    service->start(status.Get(), start.Length(), start.Buffer());

    const unsigned char items[] = {isc_info_svc_line};
    std::vector<unsigned char> buffer(16384);
    bool running = true;
    while (running)
    {
      service->query(status.Get(), 0, nullptr, sizeof(items), items, unsigned(buffer.size()), buffer.data());
      running = false;
      const unsigned char *p = buffer.data();
      const unsigned char *end = p + buffer.size();
      while (p < end && *p != isc_info_end)
      {
        const unsigned char item = *p++;
        if (item == isc_info_svc_line)
        {
          const unsigned length = ReadLength(p);
          p += 2;
          // An empty line means the service has nothing more to say.
          if (length > 0)
          {
            running = true;
            if (onLine)
              onLine(QString::fromUtf8(reinterpret_cast<const char *>(p), qsizetype(length)));
          }
          p += length;
        }
        else if (item == isc_info_truncated || item == isc_info_data_not_ready)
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
void DropQuietly(const QString &server, const QString &database, const QString &userName,
                 const QString &password)
{
  try
  {
    TFbAttachment attachment;
    TFbParams params;
    if (!userName.isEmpty())
      params.append({QStringLiteral("user_name"), userName});
    if (!password.isEmpty())
      params.append({QStringLiteral("password"), password});
    attachment.Attach(TFbAttachment::ConnectionString(server, database), params);
    attachment.Drop();
  }
  catch (const EFirebirdError &)
  {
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

void TFbServices::RunRestore(const QString &backupFile, const QString &database, int pageSize, bool replace,
                             const TLineCallback &onLine) const
{
  TSpb start(Firebird::IXpbBuilder::SPB_START);
  start.AddTag(isc_action_svc_restore);
  start.AddString(isc_spb_bkp_file, FbApi::PathBytes(backupFile));
  start.AddString(isc_spb_dbname, FbApi::PathBytes(database));
  start.AddInt(isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
  if (pageSize > 0)
    start.AddInt(isc_spb_res_page_size, pageSize);
  start.AddTag(isc_spb_verbose);
  RunService(ServiceName(), FUserName, FPassword, start, onLine);
}

void TFbServices::Restore(const QString &backupFile, const QString &database,
                          const TFbRestoreOptions &options, const TLineCallback &onLine) const
{
  if (!options.Replace)
  {
    RunRestore(backupFile, database, options.PageSize, false, onLine);
    return;
  }
  const QString staging =
      database +
      QStringLiteral(".restore-%1.tmp").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
  if (FServer.isEmpty())
  {
    // The server's replace refuses a database in use; the file exchange
    // below must refuse it too, or the user would go on in a file that is
    // no longer the database.
    RefuseWhenInUse(database);
    try
    {
      RunRestore(backupFile, staging, options.PageSize, false, onLine);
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

  RunRestore(backupFile, staging, options.PageSize, false, onLine);
  try
  {
    RunRestore(backupFile, database, options.PageSize, true, onLine);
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
  RunService(ServiceName(), FUserName, FPassword, start, {});
}
