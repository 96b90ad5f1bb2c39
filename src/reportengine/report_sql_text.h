#pragma once

// The tokens of a query text, as far as a report dataset needs them: where
// its parameters stand. A parameter is ":Name" or a lone "?" outside quoted
// texts; the server is handed the text with every parameter as "?", so the
// params of a dataset and the positions of its statement are the same list.

#include <QString>
#include <QStringList>

#include <vector>

enum class TCvSQLTokenKind
{
  Quoted,       // '...'
  DoubleQuoted, // "..."
  Comma,
  Bracket,
  WhiteSpace,
  Operator, // a run of * + - / < = > |
  Param,    // ":Name" or "?"
  Word,
};

struct TCvSQLToken
{
  TCvSQLTokenKind Kind;
  QString Text;
};

std::vector<TCvSQLToken> TokenizeReportSQL(const QString &text);
// The parameter names in order (":Id" gives "Id", "?" an empty name); a name
// used twice is listed twice.
QStringList ReportSQLParamNames(const QString &text);
// The text with every parameter token replaced by "?".
QString ReportSQLPositionalText(const QString &text);
