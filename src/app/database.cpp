#include "app/database.h"

#include "app/database_services.h"
#include "app/database_settings.h"
#include "app/folders.h"
#include "app/ini_file.h"
#include "app/message_texts.h"
#include "app/notify_event_list.h"
#include "app/sql_metadata_manager.h"
#include "framework/exceptions.h"
#include "framework/sql_connection.h"
#include "framework/sql_manager.h"

#include <QCoreApplication>
#include <QFileInfo>

const char *const TVnDatabase::LoginFailedText = "Your user name and password are not defined";

TVnDatabase::TVnDatabase(QString iniFileName)
    : FIniFileName(std::move(iniFileName)), FSQLManager(std::make_unique<TFwCustomSQLManager>()),
      FAfterConnect(std::make_unique<TVnNotifyEventList>())
{
  try
  {
    ReadSettings();
  }
  catch (const Exception &)
  {
    // An ini that names an unknown layer leaves the manager without a
    // connection; every connect then reports that, where the user sees it.
  }
}

TVnDatabase::~TVnDatabase()
{
  // The metadata manager uses the connection; the manager closes it.
  FMetaDataManager.reset();
  FSQLManager.reset();
}

QString TVnDatabase::DefaultIniFileName()
{
  const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  return TProgramFileLocation::Default().ReadPath(name + QStringLiteral(".ini"));
}

TFwCustomSQLConnection &TVnDatabase::GetConnection() const
{
  return *FSQLManager->GetConnection();
}

void TVnDatabase::ReadSettings()
{
  const TVnDatabaseSettings settings = ReadVnDatabaseSettings(TIniFile(FIniFileName));
  FSQLManager->SetLayerName(settings.LayerName);
  TFwCustomSQLConnection &connection = GetConnection();
  connection.SetUserName(settings.UserName);
  connection.SetPassword(settings.Password);
  connection.SetCharacterSet(settings.CharacterSet);
  connection.SetDatabaseName(settings.DatabaseName);
  connection.SetDatabaseName(ExpandProgramFilesPlaceholder(settings.DatabaseName, GetProgramFilesFolder()));
  connection.SetServerName(settings.ServerName);
}

bool TVnDatabase::TryConnect(bool reread)
{
  try
  {
    if (reread)
      ReadSettings();
    return GetConnection().Open();
  }
  catch (const Exception &e)
  {
    return !e.Message().contains(QString::fromLatin1(LoginFailedText));
  }
}

bool TVnDatabase::Connect(bool reread)
{
  if (reread)
    ReadSettings();
  TFwCustomSQLConnection &connection = GetConnection();
  try
  {
    connection.Open();
  }
  catch (...)
  {
    // A file that exists here was found and refused: that error counts. For
    // any other name the first attempt may fail where a second succeeds
    // (a server that was still starting), so it is tried once more.
    if (QFileInfo::exists(connection.GetDatabaseName()))
      throw;
  }
  if (!connection.GetConnected())
    connection.Open();
  if (connection.GetConnected())
  {
    CreateMetaDataManager();
    FAfterConnect->NotifyAll(*this);
  }
  return connection.GetConnected();
}

bool TVnDatabase::IsConnected() const
{
  try
  {
    return GetConnection().GetConnected();
  }
  catch (const Exception &)
  {
    return false; // no layer, so no connection
  }
}

void TVnDatabase::CreateMetaDataManager()
{
  FMetaDataManager.reset();
  FMetaDataManager = std::make_unique<TVnSQLMetaDataManager>(GetConnection());
  const QString folder = GetUpgradeBackupFolder();
  if (!FMetaDataManager->NeedsUpgrade() || folder.isEmpty())
  {
    FMetaDataManager->UpgradeMetadata();
    // The program's version is reached (here, or by another workstation):
    // an upgrade that was under way is over.
    if (!FMetaDataManager->NeedsUpgrade() && !FMetaDataManager->ReadUpgradeBackup().isEmpty())
      RecordUpgradeBackup(QString());
    return;
  }

  // An upgrade that stops half-way (killed, a step that fails) may leave a
  // database that no later upgrade gets past; the database as it was before
  // the first step is kept, once for the whole upgrade, however many starts
  // it takes.
  TVnDatabaseServices services(GetConnection());
  QString backup = FMetaDataManager->ReadUpgradeBackup();
  if (backup.isEmpty() || !QFileInfo::exists(backup))
  {
    backup = services.BackupBeforeUpgrade(folder);
    RecordUpgradeBackup(backup);
  }
  try
  {
    FMetaDataManager->UpgradeMetadata();
  }
  catch (const Exception &e)
  {
    const QString failure = e.Message();
    if (!services.AskGoBackBeforeUpgrade(failure, backup))
      throw EVnMetaDataException(failure + QStringLiteral("\r\n\r\n") +
                                 TVnDatabaseServices::UpgradeBackupText(backup));
    try
    {
      FMetaDataManager.reset();
      services.RestoreBeforeUpgrade(backup);
      FMetaDataManager = std::make_unique<TVnSQLMetaDataManager>(GetConnection());
      // A second try that is cut short goes back to the same database.
      RecordUpgradeBackup(backup);
      FMetaDataManager->UpgradeMetadata();
    }
    catch (const Exception &again)
    {
      throw EVnMetaDataException(again.Message() + QStringLiteral("\r\n\r\n") +
                                 TVnDatabaseServices::UpgradeBackupText(backup));
    }
  }
  RecordUpgradeBackup(QString());
}

QString TVnDatabase::GetUpgradeBackupFolder() const
{
  if (FUpgradeBackupFolder)
    return *FUpgradeBackupFolder;
  return GetDocumentsFolder() + QStringLiteral("Backup");
}

void TVnDatabase::RecordUpgradeBackup(const QString &backup)
{
  try
  {
    FMetaDataManager->WriteUpgradeBackup(backup);
  }
  catch (const Exception &)
  {
    // A name the table cannot hold (too long, characters outside its
    // character set) is not recorded: this start still has the backup and
    // names it, only a start after a kill would not find it.
  }
}

void TVnDatabase::BackupDatabase(const QString &folder, const QString &fileName)
{
  TVnDatabaseServices(GetConnection()).BackupDatabase(folder, fileName);
}

bool TVnDatabase::RestoreDatabase(const QString &folder)
{
  return TVnDatabaseServices(GetConnection())
      .RestoreDatabase(folder,
                       [this]
                       {
                         if (!Connect(false))
                           throw Exception(
                               GetMessageText(QStringLiteral("NoDatabaseConnection"),
                                              QStringLiteral("Geen verbinding met de database.")));
                       });
}

void TVnDatabase::ChangePassword(const QString &currentPassword, const QString &newPassword)
{
  TVnDatabaseServices(GetConnection()).ChangePassword(currentPassword, newPassword);
}

namespace
{
std::unique_ptr<TVnDatabase> &Instance()
{
  static std::unique_ptr<TVnDatabase> instance;
  return instance;
}
} // namespace

TVnDatabase &VnDatabase()
{
  std::unique_ptr<TVnDatabase> &instance = Instance();
  if (!instance)
    instance = std::make_unique<TVnDatabase>(TVnDatabase::DefaultIniFileName());
  return *instance;
}

void FreeVnDatabase()
{
  Instance().reset();
}
