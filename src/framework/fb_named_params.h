#pragma once

#include <QString>
#include <QStringList>

// An SQL text whose ":Name" parameters were replaced by the positional "?"
// the server understands. Names[i] is the name of the i-th "?" (empty for
// a "?" that was positional already). Text inside quotes and comments is
// left alone, and so is a PSQL statement (see TFbSqlLexer::IsPsqlModule),
// whose body uses ":variable" for its own variables.
struct TFbNamedParams
{
  QString Sql;
  QStringList Names;

  static TFbNamedParams Parse(const QString &sql);
};
