#include "framework/fb_sql_lexer.h"

namespace
{

QChar ClosingDelimiter(QChar open)
{
  switch (open.unicode())
  {
  case '(':
    return QLatin1Char(')');
  case '{':
    return QLatin1Char('}');
  case '[':
    return QLatin1Char(']');
  case '<':
    return QLatin1Char('>');
  default:
    return open;
  }
}

} // namespace

bool TFbSqlLexer::IsIdentStart(QChar c)
{
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}

bool TFbSqlLexer::IsIdentChar(QChar c)
{
  const char16_t u = c.unicode();
  return IsIdentStart(c) || (u >= '0' && u <= '9') || u == '$';
}

qsizetype TFbSqlLexer::SkipNonCode(const QString &text, qsizetype pos)
{
  const qsizetype n = text.size();
  if (pos >= n)
    return pos;
  const QChar c = text.at(pos);
  const QChar next = pos + 1 < n ? text.at(pos + 1) : QChar();
  if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
  {
    // A doubled quote inside stands for one quote and keeps the text open.
    qsizetype i = pos + 1;
    while (i < n)
    {
      if (text.at(i) == c)
      {
        if (i + 1 < n && text.at(i + 1) == c)
        {
          i += 2;
          continue;
        }
        return i + 1;
      }
      ++i;
    }
    return n;
  }
  if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && next == QLatin1Char('\'') &&
      (pos == 0 || !IsIdentChar(text.at(pos - 1))) && pos + 2 < n)
  {
    const QChar close = ClosingDelimiter(text.at(pos + 2));
    for (qsizetype i = pos + 3; i + 1 < n; ++i)
      if (text.at(i) == close && text.at(i + 1) == QLatin1Char('\''))
        return i + 2;
    return n;
  }
  if (c == QLatin1Char('-') && next == QLatin1Char('-'))
  {
    const qsizetype eol = text.indexOf(QLatin1Char('\n'), pos + 2);
    return eol < 0 ? n : eol + 1;
  }
  if (c == QLatin1Char('/') && next == QLatin1Char('*'))
  {
    const qsizetype end = text.indexOf(QLatin1String("*/"), pos + 2);
    return end < 0 ? n : end + 2;
  }
  return pos;
}

qsizetype TFbSqlLexer::SkipBlanks(const QString &text, qsizetype pos)
{
  const qsizetype n = text.size();
  while (pos < n)
  {
    const QChar c = text.at(pos);
    if (c.isSpace())
    {
      ++pos;
      continue;
    }
    if (c == QLatin1Char('-') || c == QLatin1Char('/'))
    {
      const qsizetype after = SkipNonCode(text, pos);
      if (after != pos)
      {
        pos = after;
        continue;
      }
    }
    break;
  }
  return pos;
}

QStringList TFbSqlLexer::LeadingWords(const QString &text, int count, qsizetype from)
{
  QStringList words;
  qsizetype pos = from;
  while (words.size() < count)
  {
    pos = SkipBlanks(text, pos);
    if (pos >= text.size() || !IsIdentStart(text.at(pos)))
      break;
    qsizetype end = pos + 1;
    while (end < text.size() && IsIdentChar(text.at(end)))
      ++end;
    words.append(text.mid(pos, end - pos).toUpper());
    pos = end;
  }
  return words;
}

bool TFbSqlLexer::IsPsqlModule(const QStringList &w)
{
  if (w.isEmpty())
    return false;
  if (w.at(0) == QLatin1String("EXECUTE"))
    return w.size() > 1 && w.at(1) == QLatin1String("BLOCK");
  qsizetype kind = -1;
  if (w.at(0) == QLatin1String("CREATE") && w.size() > 2 && w.at(1) == QLatin1String("OR") &&
      w.at(2) == QLatin1String("ALTER"))
    kind = 3;
  else if (w.at(0) == QLatin1String("CREATE") || w.at(0) == QLatin1String("ALTER") ||
           w.at(0) == QLatin1String("RECREATE"))
    kind = 1;
  if (kind < 0 || kind >= w.size())
    return false;
  const QString &object = w.at(kind);
  return object == QLatin1String("TRIGGER") || object == QLatin1String("PROCEDURE") ||
         object == QLatin1String("FUNCTION") || object == QLatin1String("PACKAGE");
}
