#pragma once

#include "app/schema_steps.h"

#include <QList>
#include <QPair>
#include <QString>

// The SQL texts of the schema upgrade: the existence check of every action,
// the statement it runs, and the Dutch failure texts. Pure text building;
// the metadata manager runs what these return.

// The collation step that runs on every connect before the version steps.
// When the query (parameter CHARACTER_SET_NAME = "ISO8859_1") gives a default
// collation that, trimmed, is not "DU_NL" (ignoring case), the statement runs.
// Firebird 3 no longer accepts writes to RDB$CHARACTER_SETS, so the change is
// made with ALTER CHARACTER SET.
extern const char *const SchemaCollationQuery;
extern const char *const SchemaCollationCharacterSet;
extern const char *const SchemaCollationName;
extern const char *const SchemaCollationStatement;

// An existence check: a query with named parameters. Condition is true when
// the query returns a row (ReadsNullFlag false), or when its first column is
// 1 (ReadsNullFlag true: the column's NOT NULL flag, NULL reading as 0).
struct TSchemaCheck
{
  QString Query;                         // empty: the action has no check
  QList<QPair<QString, QString>> Params; // name, value (names already upper-cased)
  bool ReadsNullFlag = false;
};

// Names are compared upper-cased in the system tables.
QString SchemaSystemName(const QString &name);

// The check of an action. What a true condition means depends on the kind:
// the object exists (create, add-or-alter, drop, raise), or the column is
// NOT NULL (make nullable, make not null).
TSchemaCheck SchemaActionCheck(const TSchemaAction &action);

// The statement the action runs given the outcome of its check, or an empty
// text when nothing is to run. RaiseGenerator has no statement of its own:
// see SchemaGeneratorValueQuery.
QString SchemaActionStatement(const TSchemaAction &action, bool condition);

// Triggers and procedures contain semicolons and are sent as one script.
bool SchemaActionRunsAsScript(const TSchemaAction &action);

// "SELECT GEN_ID("NAME", increment) AS F1 FROM RDB$DATABASE": read the
// generator with increment 0, and when it stands below the minimum open the
// same query once more with the difference as increment.
QString SchemaGeneratorValueQuery(const QString &generator, qint64 increment);

// The Dutch text that a failure of the action's statement starts with, or an
// empty text when the server's error passes unchanged (run statement, raise
// generator, create procedure).
QString SchemaFailureText(TSchemaActionKind kind);

// The message that replaces the server's: the failure text, two line breaks,
// the statement, two line breaks, "met foutmelding:", two line breaks and the
// server's message (line breaks are CR LF).
QString SchemaFailureMessage(const QString &failureText, const QString &statement,
                             const QString &serverMessage);

// Version texts: the general format with "." as decimal separator ("5.8",
// "4", "0").
QString SchemaVersionText(double version);
