#include "app/sql_metadata_manager.h"

#include "app/schema_statements.h"
#include "app/schema_steps.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"

#include <memory>

namespace
{

const QString ConfigTableName = QStringLiteral("Configuration");
const QString CreateConfigTable = QStringLiteral("CREATE TABLE Configuration( ConfigID VARCHAR(50) NOT NULL, "
                                                 "ConfigValue VARCHAR(250), CONSTRAINT PK_CONFIGURATION "
                                                 "PRIMARY KEY (ConfigID))");
const QString SelectConfig =
    QStringLiteral("SELECT ConfigValue FROM Configuration WHERE ConfigID = :ConfigID");
const QString InsertConfig =
    QStringLiteral("INSERT INTO Configuration (ConfigID, ConfigValue) VALUES (:ConfigID, :ConfigValue)");
const QString UpdateConfig =
    QStringLiteral("UPDATE Configuration SET ConfigValue = :ConfigValue WHERE ConfigID = :ConfigID");
const QString MetadataVersionKey = QStringLiteral("MetadataVersion");
const QString DatabaseNameKey = QStringLiteral("DatabaseName");
const QString UpgradeBackupKey = QStringLiteral("UpgradeBackup");
const QString DefaultDatabaseName = QStringLiteral("Vinter");

// A step runs when its version lies above the current one by more than this.
constexpr double VersionTolerance = 0.0001;

// A hand-written query of a transaction, closed and freed on every path.
class TQuery
{
public:
  TQuery(TFwCustomSQLTransaction &transaction, const QString &sql)
      : FTransaction(transaction), FQuery(transaction.CreateQuery(sql))
  {
  }
  ~TQuery()
  {
    if (FOpen)
    {
      try
      {
        FTransaction.CloseStatement(*FQuery);
      }
      catch (...)
      {
        // Closing after a failure must not hide that failure.
      }
    }
  }
  TQuery(const TQuery &) = delete;
  TQuery &operator=(const TQuery &) = delete;

  void SetString(const QString &name, const QString &value)
  {
    FTransaction.SetParamAsString(*FQuery, name, value);
  }
  // Opens the query; true when it returned a row.
  bool Open()
  {
    FTransaction.OpenStatement(*FQuery);
    FOpen = true;
    return !FTransaction.StatementEof(*FQuery);
  }
  bool IsNull(const QString &column) { return FTransaction.ColumnIsNull(*FQuery, column); }
  QString AsString(const QString &column) { return FTransaction.GetColumnAsString(*FQuery, column); }
  int AsInteger(const QString &column) { return FTransaction.GetColumnAsInteger(*FQuery, column); }
  qint64 AsInt64(const QString &column) { return FTransaction.GetColumnAsInt64(*FQuery, column); }
  void Execute() { FTransaction.ExecuteQuery(*FQuery); }

private:
  TFwCustomSQLTransaction &FTransaction;
  std::unique_ptr<TFwQuery> FQuery;
  bool FOpen = false;
};

} // namespace

TVnSQLMetaDataManager::TVnSQLMetaDataManager(TFwCustomSQLConnection &connection) : FConnection(connection)
{
  ReadConfiguration();
}

TVnSQLMetaDataManager::~TVnSQLMetaDataManager() = default;

const std::vector<TSchemaVersionStep> &TVnSQLMetaDataManager::VersionSteps()
{
  return SchemaVersionSteps();
}

void TVnSQLMetaDataManager::ReadConfiguration()
{
  auto transaction = FConnection.CreateTransaction();
  bool created = false;
  {
    TFwTransactionScope scope(*transaction);
    if (TableExists(*transaction, ConfigTableName))
    {
      FCurrentVersion = ReadConfigFloat(*transaction, MetadataVersionKey, true, 0);
      FDatabaseName = ReadConfigValue(*transaction, DatabaseNameKey, true, DefaultDatabaseName);
    }
    else
    {
      transaction->ExecSQL(CreateConfigTable);
      FCurrentVersion = 0;
      created = true;
    }
    scope.Commit();
  }
  // A table created by this transaction takes rows only once that is
  // committed. Without the version row, the version written by each step
  // would be lost (writing updates only) and every step would run again on
  // the next connect.
  if (created)
  {
    TFwTransactionScope scope(*transaction);
    FCurrentVersion = ReadConfigFloat(*transaction, MetadataVersionKey, true, 0);
    FDatabaseName = ReadConfigValue(*transaction, DatabaseNameKey, true, DefaultDatabaseName);
    scope.Commit();
  }
}

QString TVnSQLMetaDataManager::ReadConfigValue(TFwCustomSQLTransaction &transaction, const QString &key,
                                               bool insertIfMissing, const QString &defaultValue)
{
  {
    TQuery query(transaction, SelectConfig);
    query.SetString(QStringLiteral("ConfigID"), key);
    if (query.Open())
      return query.AsString(QStringLiteral("ConfigValue"));
  }
  if (insertIfMissing)
  {
    TQuery insert(transaction, InsertConfig);
    insert.SetString(QStringLiteral("ConfigID"), key);
    insert.SetString(QStringLiteral("ConfigValue"), defaultValue);
    insert.Execute();
  }
  return defaultValue;
}

double TVnSQLMetaDataManager::ReadConfigFloat(TFwCustomSQLTransaction &transaction, const QString &key,
                                              bool insertIfMissing, double defaultValue)
{
  return StrToFloat(ReadConfigValue(transaction, key, insertIfMissing, SchemaVersionText(defaultValue)));
}

void TVnSQLMetaDataManager::WriteConfigValue(TFwCustomSQLTransaction &transaction, const QString &key,
                                             const QString &value)
{
  TQuery update(transaction, UpdateConfig);
  update.SetString(QStringLiteral("ConfigValue"), value);
  update.SetString(QStringLiteral("ConfigID"), key);
  update.Execute();
}

void TVnSQLMetaDataManager::WriteVersion(TFwCustomSQLTransaction &transaction)
{
  WriteConfigValue(transaction, MetadataVersionKey, SchemaVersionText(FCurrentVersion));
}

void TVnSQLMetaDataManager::UpgradeMetadata()
{
  auto transaction = FConnection.CreateTransaction();
  {
    TFwTransactionScope scope(*transaction);
    SetCollation(*transaction);
    scope.Commit();
  }
  for (const TSchemaVersionStep &step : VersionSteps())
  {
    const double version = step.Version();
    if (version - FCurrentVersion <= VersionTolerance)
      continue;
    TFwTransactionScope scope(*transaction);
    for (const TSchemaAction &action : step.Actions)
      RunAction(*transaction, action);
    const double previous = FCurrentVersion;
    FCurrentVersion = version;
    try
    {
      WriteVersion(*transaction);
      scope.Commit();
    }
    catch (...)
    {
      FCurrentVersion = previous;
      throw;
    }
  }
}

bool TVnSQLMetaDataManager::NeedsUpgrade() const
{
  const std::vector<TSchemaVersionStep> &steps = VersionSteps();
  return !steps.empty() && steps.back().Version() - FCurrentVersion > VersionTolerance;
}

QString TVnSQLMetaDataManager::ReadUpgradeBackup()
{
  TFwTransactionScope scope(FConnection);
  const QString file = ReadConfigValue(scope.GetTransaction(), UpgradeBackupKey, false, QString());
  scope.Commit();
  return file;
}

void TVnSQLMetaDataManager::WriteUpgradeBackup(const QString &file)
{
  TFwTransactionScope scope(FConnection);
  // Writing updates only: a missing row is made with the value.
  if (ReadConfigValue(scope.GetTransaction(), UpgradeBackupKey, true, file) != file)
    WriteConfigValue(scope.GetTransaction(), UpgradeBackupKey, file);
  scope.Commit();
}

void TVnSQLMetaDataManager::SetCollation(TFwCustomSQLTransaction &transaction)
{
  bool change = false;
  {
    TQuery query(transaction, QString::fromLatin1(SchemaCollationQuery));
    query.SetString(QStringLiteral("CHARACTER_SET_NAME"), QString::fromLatin1(SchemaCollationCharacterSet));
    if (query.Open())
      change = query.AsString(QStringLiteral("RDB$DEFAULT_COLLATE_NAME"))
                   .trimmed()
                   .compare(QString::fromLatin1(SchemaCollationName), Qt::CaseInsensitive) != 0;
  }
  if (change)
    transaction.ExecSQL(QString::fromLatin1(SchemaCollationStatement));
}

bool TVnSQLMetaDataManager::CheckCondition(TFwCustomSQLTransaction &transaction, const TSchemaAction &action)
{
  const TSchemaCheck check = SchemaActionCheck(action);
  if (check.Query.isEmpty())
    return false;
  TQuery query(transaction, check.Query);
  for (const auto &param : check.Params)
    query.SetString(param.first, param.second);
  if (!query.Open())
    return false;
  if (!check.ReadsNullFlag)
    return true;
  // The NOT NULL flag of a column; NULL reads as 0.
  const QString column = QStringLiteral("NULL_FLAG");
  return !query.IsNull(column) && query.AsInteger(column) == 1;
}

bool TVnSQLMetaDataManager::TableExists(TFwCustomSQLTransaction &transaction, const QString &table)
{
  TSchemaAction action;
  action.Kind = TSchemaActionKind::CreateTable;
  action.Name = table;
  return CheckCondition(transaction, action);
}

bool TVnSQLMetaDataManager::ProcedureExists(TFwCustomSQLTransaction &transaction, const QString &procedure)
{
  TSchemaAction action;
  action.Kind = TSchemaActionKind::DropProcedure;
  action.Name = procedure;
  return CheckCondition(transaction, action);
}

void TVnSQLMetaDataManager::RaiseGenerator(TFwCustomSQLTransaction &transaction, const QString &generator,
                                           qint64 minimum)
{
  TSchemaAction action;
  action.Kind = TSchemaActionKind::RaiseGenerator;
  action.Name = generator;
  action.Minimum = minimum;
  RunAction(transaction, action);
}

void TVnSQLMetaDataManager::RunAction(TFwCustomSQLTransaction &transaction, const TSchemaAction &action)
{
  const bool condition = CheckCondition(transaction, action);
  if (action.Kind == TSchemaActionKind::RaiseGenerator)
  {
    if (!condition)
      return;
    qint64 value = 0;
    {
      TQuery query(transaction, SchemaGeneratorValueQuery(action.Name, 0));
      query.Open();
      value = query.AsInt64(QStringLiteral("F1"));
    }
    if (value < action.Minimum)
    {
      TQuery query(transaction, SchemaGeneratorValueQuery(action.Name, action.Minimum - value));
      query.Open();
    }
    return;
  }

  const QString statement = SchemaActionStatement(action, condition);
  if (statement.isEmpty())
    return;
  try
  {
    if (SchemaActionRunsAsScript(action))
      transaction.ExecuteScript(statement);
    else
      transaction.ExecSQL(statement);
  }
  catch (const Exception &e)
  {
    const QString failure = SchemaFailureText(action.Kind);
    if (failure.isEmpty())
      throw;
    throw EVnMetaDataException(SchemaFailureMessage(failure, statement, e.Message()));
  }
}
