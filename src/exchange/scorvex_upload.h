#pragma once

// The entries of one competition sent to the Scorvex results web service:
// small JSON table commands, one HTTP POST each, to the service's import
// script. The service keeps five entry tables; a clear empties one, an
// insert appends rows, and the title goes to its info table.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

#include "framework/exceptions.h"

class TFwCustomSQLConnection;

// A failure that stops the command sequence: no connection, a host that
// cannot be found, a refused certificate.
class EScorvexUploadException : public Exception
{
public:
  using Exception::Exception;
};

class TScorvexEntryUpload
{
public:
  using TRow = std::vector<QVariant>;

  explicit TScorvexEntryUpload(TFwCustomSQLConnection &connection);

  QString URL;
  int CompetitionID = 0;
  QString Title;
  // Lines for the log box: the service's answers and its error answers.
  std::function<void(const QString &line)> OnLog;
  // Before each command: what it does ("clear scx_entry_info", ...).
  std::function<void(const QString &command)> OnCommand;

  // The five clears, then the title.
  void Clear();
  // The five clears, the four inserts of the competition's entries, then
  // the title.
  void Upload();

  static const QStringList &ClearedTables();
  static QString ClearCommand(const QString &table);
  static QString TitleCommand(const QString &title);
  // A NULL value (an invalid or null variant) is sent as null, every other
  // value as its text between double quotes.
  static QString InsertCommand(const QString &table, const QStringList &fields,
                               const std::vector<TRow> &rows);
  // A text value as JSON requires it inside double quotes: backslash,
  // double quote and control characters escaped, everything else as is.
  static QString EscapeValue(const QString &value);
  // The default address of the service's import script.
  static QString DefaultURL();

  // The insert command of the query's rows, read in a read transaction of
  // its own that has ended when this returns.
  QString BuildInsertCommand(const QString &table, const QString &sql);
  // Posts one command. An HTTP error answer is logged and the sequence may
  // go on; anything else raises EScorvexUploadException.
  void Post(const QString &description, const QString &command);

  // The SQL of the four inserts for the competition.
  static QString DisciplinesSQL(int competitionID);
  static QString CategoriesSQL(int competitionID);
  static QString CountriesSQL(int competitionID);
  static QString ParticipantsSQL(int competitionID);

private:
  void Log(const QString &text);
  void ClearAll();

  TFwCustomSQLConnection &FConnection;
};
