#pragma once

#include "framework/exceptions.h"

#include <QString>

#include <vector>

class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
struct TSchemaAction;
struct TSchemaVersionStep;

// A schema change failed: the message holds the Dutch text of the change,
// the statement and the server's message.
VINTER_DECLARE_EXCEPTION(EVnMetaDataException, Exception)

// The schema version of the connected database and the upgrade that brings
// it to the version the program expects. The version lives in the table
// Configuration ("MetadataVersion"); every version step above it runs in a
// transaction of its own, so a failing step leaves the database at the last
// step that completed. Every change checks the system tables first, so that
// a step that was half applied by hand, or is run again, does no harm.
class TVnSQLMetaDataManager
{
public:
  // Reads the stored version and the database's display name (creating the
  // table Configuration and its two rows when they are missing).
  explicit TVnSQLMetaDataManager(TFwCustomSQLConnection &connection);
  ~TVnSQLMetaDataManager();
  TVnSQLMetaDataManager(const TVnSQLMetaDataManager &) = delete;
  TVnSQLMetaDataManager &operator=(const TVnSQLMetaDataManager &) = delete;

  // Makes DU_NL the default collation of ISO8859_1, then runs every version
  // step above the current version in ascending order.
  void UpgradeMetadata();
  // The current version lies below the program's: UpgradeMetadata will run
  // steps.
  bool NeedsUpgrade() const;

  // The safety backup of the upgrade that is under way, empty when none
  // ("UpgradeBackup" in Configuration, each in a transaction of its own).
  // Written before the first step and emptied once the program's version is
  // reached, so that the start after an upgrade that was killed or failed
  // knows the database as it was before.
  QString ReadUpgradeBackup();
  void WriteUpgradeBackup(const QString &file);

  TFwCustomSQLConnection &GetConnection() const { return FConnection; }
  // Names are looked up upper-cased in the system tables.
  bool GetNamesCaseSensitive() const { return FNamesCaseSensitive; }
  // The stored version, advanced by every step that ran.
  double GetCurrentVersion() const { return FCurrentVersion; }
  const QString &GetDatabaseName() const { return FDatabaseName; }

  // Configuration access. A missing row gives the default, and is inserted
  // with it when insertIfMissing is set.
  QString ReadConfigValue(TFwCustomSQLTransaction &transaction, const QString &key, bool insertIfMissing,
                          const QString &defaultValue);
  // Version texts use "." whatever the locale; a stored text that is not a
  // number raises EConvertError.
  double ReadConfigFloat(TFwCustomSQLTransaction &transaction, const QString &key, bool insertIfMissing,
                         double defaultValue);
  // Updates the row; a missing row stays missing.
  void WriteConfigValue(TFwCustomSQLTransaction &transaction, const QString &key, const QString &value);
  // Writes the current version under "MetadataVersion".
  void WriteVersion(TFwCustomSQLTransaction &transaction);

  bool TableExists(TFwCustomSQLTransaction &transaction, const QString &table);
  bool ProcedureExists(TFwCustomSQLTransaction &transaction, const QString &procedure);
  // Runs one schema action after its existence check. A failing statement
  // raises EVnMetaDataException with the action's Dutch text where it has
  // one; otherwise the server's error passes unchanged.
  void RunAction(TFwCustomSQLTransaction &transaction, const TSchemaAction &action);
  // Brings an existing generator up to minimum; never lowers it.
  void RaiseGenerator(TFwCustomSQLTransaction &transaction, const QString &generator, qint64 minimum);

  // The steps UpgradeMetadata walks through.
  static const std::vector<TSchemaVersionStep> &VersionSteps();

private:
  void ReadConfiguration();
  void SetCollation(TFwCustomSQLTransaction &transaction);
  bool CheckCondition(TFwCustomSQLTransaction &transaction, const TSchemaAction &action);

  TFwCustomSQLConnection &FConnection;
  bool FNamesCaseSensitive = false;
  double FCurrentVersion = 0;
  QString FDatabaseName;
};
