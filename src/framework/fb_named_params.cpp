#include "framework/fb_named_params.h"

#include "framework/fb_sql_lexer.h"

TFbNamedParams TFbNamedParams::Parse(const QString &sql)
{
  TFbNamedParams result;
  if (TFbSqlLexer::IsPsqlModule(TFbSqlLexer::LeadingWords(sql, 4)))
  {
    result.Sql = sql;
    return result;
  }
  const qsizetype n = sql.size();
  result.Sql.reserve(n);
  qsizetype i = 0;
  while (i < n)
  {
    const qsizetype skipped = TFbSqlLexer::SkipNonCode(sql, i);
    if (skipped != i)
    {
      result.Sql.append(QStringView(sql).mid(i, skipped - i));
      i = skipped;
      continue;
    }
    const QChar c = sql.at(i);
    if (c == QLatin1Char(':') && i + 1 < n && TFbSqlLexer::IsIdentStart(sql.at(i + 1)))
    {
      qsizetype end = i + 2;
      while (end < n && TFbSqlLexer::IsIdentChar(sql.at(end)))
        ++end;
      result.Names.append(sql.mid(i + 1, end - i - 1));
      result.Sql.append(QLatin1Char('?'));
      i = end;
      continue;
    }
    if (c == QLatin1Char('?'))
    {
      result.Names.append(QString());
      result.Sql.append(c);
      ++i;
      continue;
    }
    if (TFbSqlLexer::IsIdentStart(c))
    {
      // Whole words, so a q inside a word never opens q'..' text.
      qsizetype end = i + 1;
      while (end < n && TFbSqlLexer::IsIdentChar(sql.at(end)))
        ++end;
      result.Sql.append(QStringView(sql).mid(i, end - i));
      i = end;
      continue;
    }
    result.Sql.append(c);
    ++i;
  }
  return result;
}
