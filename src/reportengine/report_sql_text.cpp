#include "reportengine/report_sql_text.h"

namespace
{

// A tab separates like a blank: a parameter followed by a tab must not take
// the rest of the line into its name.
bool IsWhiteSpace(QChar c)
{
  return c == u'\n' || c == u'\r' || c == u' ' || c == u'\t';
}

bool IsOperator(QChar c)
{
  return c == u'*' || c == u'+' || c == u'-' || c == u'/' || c == u'<' || c == u'=' || c == u'>' || c == u'|';
}

bool EndsWord(QChar c)
{
  return c == u',' || c == u'(' || c == u')' || IsWhiteSpace(c) || IsOperator(c);
}

// Behind the closing quote: a run of quotes of even length stands for quotes
// inside the text, the first run of odd length closes it.
qsizetype QuotedEnd(const QString &text, qsizetype start, QChar quote)
{
  qsizetype i = start + 1;
  while (i < text.size())
  {
    if (text[i] != quote)
    {
      ++i;
      continue;
    }
    qsizetype run = 0;
    while (i < text.size() && text[i] == quote)
    {
      ++run;
      ++i;
    }
    if (run % 2 == 1)
      return i;
  }
  return text.size();
}

} // namespace

std::vector<TCvSQLToken> TokenizeReportSQL(const QString &text)
{
  std::vector<TCvSQLToken> tokens;
  qsizetype i = 0;
  while (i < text.size())
  {
    const QChar c = text[i];
    qsizetype end = i + 1;
    TCvSQLTokenKind kind;
    if (c == u'\'' || c == u'"')
    {
      kind = c == u'\'' ? TCvSQLTokenKind::Quoted : TCvSQLTokenKind::DoubleQuoted;
      end = QuotedEnd(text, i, c);
    }
    else if (c == u',')
    {
      kind = TCvSQLTokenKind::Comma;
    }
    else if (c == u'(' || c == u')')
    {
      kind = TCvSQLTokenKind::Bracket;
    }
    else if (IsWhiteSpace(c))
    {
      kind = TCvSQLTokenKind::WhiteSpace;
      while (end < text.size() && IsWhiteSpace(text[end]))
        ++end;
    }
    else if (IsOperator(c))
    {
      kind = TCvSQLTokenKind::Operator;
      while (end < text.size() && IsOperator(text[end]))
        ++end;
    }
    else
    {
      kind = c == u':' || c == u'?' ? TCvSQLTokenKind::Param : TCvSQLTokenKind::Word;
      while (end < text.size() && !EndsWord(text[end]))
        ++end;
    }
    tokens.push_back({kind, text.mid(i, end - i)});
    i = end;
  }
  return tokens;
}

QStringList ReportSQLParamNames(const QString &text)
{
  QStringList names;
  for (const TCvSQLToken &token : TokenizeReportSQL(text))
    if (token.Kind == TCvSQLTokenKind::Param)
      names.append(token.Text.mid(1));
  return names;
}

QString ReportSQLPositionalText(const QString &text)
{
  QString result;
  for (const TCvSQLToken &token : TokenizeReportSQL(text))
    result += token.Kind == TCvSQLTokenKind::Param ? QStringLiteral("?") : token.Text;
  return result;
}
