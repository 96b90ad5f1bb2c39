#pragma once

// The built-in reference data: discipline groups, the divisor discipline
// type, the federations' licence types, the standard target faces with their
// rings and five competition templates. A versioned list of update steps
// brings a database up to the latest reference-data version; every run does
// all steps it still needs in one transaction, after every successful
// connect, so a failing run leaves the data as it was and the next connect
// tries again. The version reached is kept in the table Configuration under
// "SystemDataVersion", apart from the schema version.
//
// Every row a step writes carries a key that the step chooses, so a step
// writes the same row every time it runs and a later step corrects an
// earlier one by writing the same key again. Template keys of users' own
// rows are kept clear of the built-in ones: after a run the template
// generators stand at or above the highest key in their table.

#include <QString>

#include <memory>

class TFwCustomSQLConnection;
class TFwCustomSQLTransaction;
class TVnDatabase;

class TVinterSystemData
{
public:
  TVinterSystemData();
  ~TVinterSystemData();
  TVinterSystemData(const TVinterSystemData &) = delete;
  TVinterSystemData &operator=(const TVinterSystemData &) = delete;

  // The after-connect handler: runs UpdateSystemData on the connection of
  // the database that connected.
  void DatabaseConnected(TVnDatabase &database);
  // Reads the stored version, runs every step above it and stores the
  // version reached, all in one transaction. A failure of a step (any
  // Exception) rolls the whole run back and is shown to the user with the
  // last version that completed; it goes no further, so the connect that
  // started the run completes.
  void UpdateSystemData(TFwCustomSQLConnection &connection);

  // The version reached by the last run (the stored one when the run failed
  // before its first step).
  double GetVersion() const { return FVersion; }

  // Configuration rows. A missing row gives the default, and is inserted
  // with it when insertIfMissing is set; writing a missing row leaves it
  // missing. Version numbers are written with '.' whatever the locale; a
  // stored text that is not such a number raises EConvertError.
  static QString ReadConfigValue(TFwCustomSQLTransaction &transaction, const QString &key,
                                 bool insertIfMissing, const QString &defaultValue);
  static double ReadConfigFloat(TFwCustomSQLTransaction &transaction, const QString &key,
                                bool insertIfMissing, double defaultValue);
  static void WriteConfigValue(TFwCustomSQLTransaction &transaction, const QString &key,
                               const QString &value);
  static void WriteConfigFloat(TFwCustomSQLTransaction &transaction, const QString &key, double value);
  // The general form with '.': "0", "1.1", "4.4".
  static QString VersionText(double version);

private:
  // One run of the update steps: lives for the one transaction it is
  // given, which the driver starts and ends (vinter_system_data_run.h).
  class TRun;

  double FVersion = 0;
};

// Creates the process-wide updater on first use and adds it to the
// database's after-connect listeners. Program start-up calls it once for the
// process-wide database object, before the first connect; so does every
// program that connects a database of its own to bring it up to date.
void RegisterVinterSystemData(TVnDatabase &database);
// The process-wide updater.
TVinterSystemData &VinterSystemData();
