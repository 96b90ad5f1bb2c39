#include "app/database_services.h"

#include "app/backup_file_names.h"
#include "app/backup_restore_ui.h"
#include "app/language_manager.h"
#include "framework/backup_files.h"
#include "framework/connection.h"
#include "framework/exceptions.h"
#include "framework/fb_attachment.h"
#include "framework/fb_services.h"
#include "framework/firebird_error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <thread>

namespace
{

const QString KLineBreaks = QStringLiteral("\r\n\r\n");

QString MessageText(const QString &key, const QString &dutch)
{
  return LanguageManager().GetText(QStringLiteral("messages.") + key, dutch);
}

// The message of an exception in flight, whatever its kind.
TFbServices ServicesOf(const TVnServiceConnection &service)
{
  return TFbServices(service.ServerName, service.UserName, service.Password);
}

int gOpenWaitLimit = 30000;

// The refusals of a database that another engine, a service or a shutdown
// holds for the moment.
bool HeldForNow(const EFirebirdError &error)
{
  constexpr long KObjectInUse = 335544453L;
  constexpr long KShutdownInProgress = 335544506L;
  constexpr long KLockTimeout = 335544510L;
  constexpr long KShutdown = 335544528L;
  constexpr long KAlreadyOpened = 335545107L;
  for (const long code : {EFirebirdError::KLockConflict, KObjectInUse, KShutdownInProgress, KLockTimeout,
                          KShutdown, KAlreadyOpened})
    if (error.HasCode(code))
      return true;
  return false;
}

// Waits a moment for the server without running the event loop. The
// database is closed meanwhile (a restore has just written it): the user must
// not start anything until it is open again, so the wait holds this thread,
// bounded by the caller's deadline.
void Pause(int milliseconds)
{
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

TVnServiceConnection TVnServiceConnection::Of(const TFwCustomConnection &connection)
{
  return {connection.GetServerName(), connection.GetDatabaseName(), connection.GetUserName(),
          connection.GetPassword()};
}

TVnDatabaseServices::TVnDatabaseServices(TFwCustomConnection &connection, TVnBackupRestoreUi *ui)
    : FConnection(connection), FUi(ui), FClock([] { return Now(); })
{
}

TVnBackupRestoreUi &TVnDatabaseServices::Ui() const
{
  return FUi ? *FUi : BackupRestoreUi();
}

void TVnDatabaseServices::BackupToFile(const TVnServiceConnection &service, const QString &file,
                                       const std::function<void(const QString &)> &onLine)
{
  const TFbServices services = ServicesOf(service);
  if (service.Remote())
  {
    services.BackupToClientFile(service.DatabaseName, file, onLine);
    return;
  }
  RemoveStalePartialBackups(QFileInfo(file).path());
  const QString partial = PartialBackupFileName(file);
  try
  {
    // The engine writes into the file that is there, which only the owner
    // may read.
    CreateOwnerOnlyFile(partial);
    // Held while the engine writes: a cleaner sees the file is in use, and
    // a kill leaves it free for the next backup to remove.
    const TPartialBackupLock writing(partial);
    services.Backup(service.DatabaseName, partial, onLine);
  }
  catch (...)
  {
    QFile::remove(partial);
    throw;
  }
  std::error_code error;
  std::filesystem::rename(QFile::encodeName(partial).toStdString(), QFile::encodeName(file).toStdString(),
                          error);
  if (error)
  {
    QFile::remove(partial);
    throw Exception(
        QStringLiteral("Cannot write \"%1\": %2").arg(file, QString::fromLocal8Bit(error.message().c_str())));
  }
}

void TVnDatabaseServices::RestoreFromFile(const TVnServiceConnection &service, const QString &file,
                                          const std::function<void(const QString &)> &onLine)
{
  const TFbServices services = ServicesOf(service);
  TFbRestoreOptions options;
  options.PageSize = 8192;
  options.Replace = true;
  if (service.Remote())
    services.RestoreFromClientFile(file, service.DatabaseName, options, onLine);
  else
    services.Restore(file, service.DatabaseName, options, onLine);
}

void TVnDatabaseServices::RunBackup(const QString &file)
{
  const TVnServiceConnection service = TVnServiceConnection::Of(FConnection);
  std::unique_ptr<TVnBackupProgress> progress = Ui().ShowProgress();
  progress->BeginProgress();
  try
  {
    BackupToFile(service, file, [&](const QString &line) { progress->AddLine(line); });
  }
  catch (...)
  {
    progress.reset();
    throw;
  }
  progress->EndProgress();
}

void TVnDatabaseServices::BackupDatabase(const QString &folder, const QString &fileName)
{
  const QString target = BackupTarget(folder, fileName, FClock());
  if (!fileName.isEmpty())
  {
    RunBackup(target);
    return;
  }
  const QString chosen = Ui().AskBackupFile(target);
  if (chosen.isEmpty())
    return;
  RunBackup(chosen);
  Ui().ShowConfirmation(MessageText(QStringLiteral("BackupDone"), QStringLiteral("De backup is gemaakt:")) +
                        KLineBreaks + QDir::toNativeSeparators(chosen));
}

QString TVnDatabaseServices::PutBack(const TVnServiceConnection &service, const QString &safetyBackup,
                                     const TReconnect &reconnect)
{
  try
  {
    FConnection.Close();
    {
      std::unique_ptr<TVnBackupProgress> progress = Ui().ShowProgress();
      RestoreFromFile(service, safetyBackup, [&](const QString &line) { progress->AddLine(line); });
    }
    Ui().RepaintWindows();
    WaitUntilDatabaseOpens(service);
    reconnect();
  }
  catch (...)
  {
    return MessageText(
               QStringLiteral("RestorePutBackFailed"),
               QStringLiteral("De vorige database kon niet worden teruggezet; de backup ervan staat in:")) +
           KLineBreaks + safetyBackup + KLineBreaks + ExceptionMessage(std::current_exception());
  }
  return MessageText(QStringLiteral("RestorePutBack"),
                     QStringLiteral("De vorige database is teruggezet uit de backup die voor de restore is "
                                    "gemaakt:")) +
         KLineBreaks + safetyBackup;
}

QString TVnDatabaseServices::BackupFileDescription(const QString &file)
{
  const QFileInfo info(file);
  const qint64 bytes = info.size();
  const TFormatSettings settings = UserFormatSettings();
  const QString size =
      bytes < 1024 * 1024
          ? FormatFloat(QStringLiteral("#,##0"), std::max<qint64>(1, (bytes + 1023) / 1024), settings) +
                QStringLiteral(" kB")
          : FormatFloat(QStringLiteral("#,##0.0"), bytes / (1024.0 * 1024.0), settings) +
                QStringLiteral(" MB");
  const QString date = FormatDateTime(settings.ShortDateFormat + QStringLiteral(" hh:nn"),
                                      QDateTimeToDateTime(info.lastModified()), settings);
  return MessageText(QStringLiteral("RestoreFileDetails"),
                     QStringLiteral("Bestand: %1\r\nDatum: %2\r\nGrootte: %3"))
      .arg(QDir::toNativeSeparators(info.absoluteFilePath()), date, size);
}

bool TVnDatabaseServices::RestoreDatabase(const QString &folder, const TReconnect &reconnect,
                                          const QString &question)
{
  const QString file = Ui().AskRestoreFile(ProposedRestoreFileName(folder, FClock()));
  if (file.isEmpty())
    return false;
  // The question names what replaces the database, so that the wrong file
  // (an old or empty backup) is seen before it is too late.
  if (!question.isEmpty() && !Ui().AskQuestion(question + KLineBreaks + BackupFileDescription(file)))
    return false;
  const TVnServiceConnection service = TVnServiceConnection::Of(FConnection);

  std::exception_ptr restoreError;
  QString safetyBackup;
  {
    std::unique_ptr<TVnBackupProgress> progress = Ui().ShowProgress();
    const auto toWindow = [&](const QString &line) { progress->AddLine(line); };

    // A local database that is not there has nothing to lose; every other
    // one is kept before the restore replaces it.
    if (service.Remote() || QFileInfo::exists(service.DatabaseName))
    {
      safetyBackup = UnusedBackupFileName(folder, FClock());
      progress->AddLine(MessageText(QStringLiteral("RestoreSafetyBackup"),
                                    QStringLiteral("Backup van de huidige database: ")) +
                        QDir::toNativeSeparators(safetyBackup));
      try
      {
        BackupToFile(service, safetyBackup, toWindow);
      }
      catch (...)
      {
        throw Exception(MessageText(QStringLiteral("RestoreSafetyBackupFailed"),
                                    QStringLiteral("De huidige database kon niet worden veiliggesteld; de "
                                                   "restore is niet uitgevoerd.")) +
                        KLineBreaks + ExceptionMessage(std::current_exception()));
      }
    }

    FConnection.Close();
    try
    {
      RestoreFromFile(service, file, toWindow);
    }
    catch (...)
    {
      restoreError = std::current_exception();
    }
  }

  Ui().RepaintWindows();
  try
  {
    // The server may still hold the database it has just written.
    WaitUntilDatabaseOpens(service);
    reconnect();
  }
  catch (...)
  {
    if (safetyBackup.isEmpty())
      throw;
    const QString failure = restoreError ? ExceptionMessage(restoreError) : ExceptionMessage(std::current_exception());
    throw Exception(failure + KLineBreaks + PutBack(service, safetyBackup, reconnect));
  }
  if (restoreError)
    std::rethrow_exception(restoreError);
  if (!question.isEmpty())
    Ui().ShowConfirmation(
        MessageText(QStringLiteral("RestoreDone"), QStringLiteral("De database is teruggezet uit:")) +
        KLineBreaks + QDir::toNativeSeparators(file));
  return true;
}

void TVnDatabaseServices::WaitUntilDatabaseOpens(const TVnServiceConnection &service)
{
  TFbParams params;
  if (!service.UserName.isEmpty())
    params.append({QStringLiteral("user_name"), service.UserName});
  if (!service.Password.isEmpty())
    params.append({QStringLiteral("password"), service.Password});
  const QString database = TFbAttachment::ConnectionString(service.ServerName, service.DatabaseName);
  const QDeadlineTimer deadline(gOpenWaitLimit);
  for (;;)
  {
    try
    {
      TFbAttachment probe;
      probe.Attach(database, params);
      probe.Detach();
      return;
    }
    catch (const EFirebirdError &e)
    {
      // Any other refusal is the reconnect's to report.
      if (!HeldForNow(e))
        return;
      if (deadline.hasExpired())
        throw Exception(
            MessageText(QStringLiteral("RestoreDatabaseHeld"),
                        QStringLiteral("De database is niet binnen %1 seconden vrijgegeven en kon "
                                       "niet worden geopend:"))
                .arg(gOpenWaitLimit / 1000.0) +
            KLineBreaks + e.Message());
    }
    Pause(50);
  }
}

int TVnDatabaseServices::OpenWaitLimit()
{
  return gOpenWaitLimit;
}

void TVnDatabaseServices::SetOpenWaitLimit(int milliseconds)
{
  gOpenWaitLimit = milliseconds;
}

QString TVnDatabaseServices::BackupBeforeUpgrade(const QString &folder)
{
  QDir().mkpath(folder);
  const QString backup = UnusedBackupFileName(folder, FClock());
  std::unique_ptr<TVnBackupProgress> progress = Ui().ShowProgress();
  progress->AddLine(MessageText(QStringLiteral("UpgradeSafetyBackup"),
                                QStringLiteral("Backup van de database voor het bijwerken: ")) +
                    QDir::toNativeSeparators(backup));
  try
  {
    BackupToFile(TVnServiceConnection::Of(FConnection), backup,
                 [&](const QString &line) { progress->AddLine(line); });
  }
  catch (...)
  {
    throw Exception(
        MessageText(QStringLiteral("UpgradeSafetyBackupFailed"),
                    QStringLiteral("De database kon niet worden veiliggesteld; het bijwerken is niet "
                                   "uitgevoerd.")) +
        KLineBreaks + ExceptionMessage(std::current_exception()));
  }
  return backup;
}

QString TVnDatabaseServices::UpgradeBackupText(const QString &backup)
{
  return MessageText(QStringLiteral("UpgradeBackupKept"),
                     QStringLiteral("De database van voor het bijwerken staat in:")) +
         KLineBreaks + QDir::toNativeSeparators(backup);
}

bool TVnDatabaseServices::AskGoBackBeforeUpgrade(const QString &failure, const QString &backup)
{
  return Ui().AskQuestion(
      MessageText(QStringLiteral("UpgradeFailed"),
                  QStringLiteral("Het bijwerken van de database is mislukt:")) +
      KLineBreaks + failure + KLineBreaks + UpgradeBackupText(backup) + KLineBreaks +
      MessageText(QStringLiteral("UpgradeGoBack"),
                  QStringLiteral("Wilt u teruggaan naar die database? Het bijwerken wordt daarna opnieuw "
                                 "geprobeerd.")));
}

void TVnDatabaseServices::RestoreBeforeUpgrade(const QString &backup)
{
  FConnection.Close();
  {
    std::unique_ptr<TVnBackupProgress> progress = Ui().ShowProgress();
    RestoreFromFile(TVnServiceConnection::Of(FConnection), backup,
                    [&](const QString &line) { progress->AddLine(line); });
  }
  Ui().RepaintWindows();
  FConnection.Open();
}

void TVnDatabaseServices::ChangePassword(const QString &currentPassword, const QString &newPassword)
{
  if (currentPassword != FConnection.GetPassword())
    throw Exception(QStringLiteral("Error, current password incorrect"));
  if (newPassword.isEmpty())
    throw Exception(QStringLiteral("Error, new password empty"));
  const TVnServiceConnection service = TVnServiceConnection::Of(FConnection);
  ServicesOf(service).ChangePassword(service.UserName, newPassword);
  FConnection.SetPassword(newPassword);
}
