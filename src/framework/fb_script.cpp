#include "framework/fb_script.h"

#include "framework/fb_attachment.h"
#include "framework/fb_sql_lexer.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"
#include "framework/firebird_error.h"

namespace
{

// Counts line breaks incrementally while the splitter moves forward.
class TLineCounter
{
public:
  explicit TLineCounter(const QString &text) : FText(text) {}
  int LineAt(qsizetype pos)
  {
    for (; FPos < pos && FPos < FText.size(); ++FPos)
      if (FText.at(FPos) == QLatin1Char('\n'))
        ++FLine;
    return FLine;
  }

private:
  const QString &FText;
  qsizetype FPos = 0;
  int FLine = 1;
};

bool IsDdl(TFbStatementType type)
{
  return type == TFbStatementType::Ddl;
}

} // namespace

QList<TFbScriptStatement> TFbScript::Split(const QString &script)
{
  QList<TFbScriptStatement> result;
  TLineCounter lines(script);
  QString terminator = QStringLiteral(";");
  const qsizetype n = script.size();
  qsizetype pos = 0;
  while (true)
  {
    pos = TFbSqlLexer::SkipBlanks(script, pos);
    if (pos >= n)
      break;
    const qsizetype start = pos;
    const QStringList words = TFbSqlLexer::LeadingWords(script, 4, start);

    if (words.size() >= 2 && words.at(0) == QLatin1String("SET") && words.at(1) == QLatin1String("TERM"))
    {
      // SET TERM <new> <current>: everything between TERM and the current
      // terminator is the new one.
      qsizetype afterTerm = TFbSqlLexer::SkipBlanks(script, start) + 3;
      afterTerm = TFbSqlLexer::SkipBlanks(script, afterTerm) + 4;
      const qsizetype end = script.indexOf(terminator, afterTerm);
      const QString newTerminator = script.mid(afterTerm, (end < 0 ? n : end) - afterTerm).trimmed();
      if (newTerminator.isEmpty() || newTerminator.contains(QLatin1Char(' ')))
        throw EFirebirdError(QStringLiteral("Invalid SET TERM at line %1").arg(lines.LineAt(start)));
      pos = end < 0 ? n : end + terminator.size();
      terminator = newTerminator;
      continue;
    }

    // With ";" as terminator a PSQL body's own ";" must not end the
    // statement: it ends once its outermost BEGIN ... END has closed (or at
    // the first ";" when it has no body, e.g. ALTER TRIGGER t INACTIVE).
    const bool psql = terminator == QLatin1String(";") && TFbSqlLexer::IsPsqlModule(words);
    bool seenAs = false;
    bool seenBegin = false;
    int depth = 0;
    qsizetype i = start;
    qsizetype end = n;
    qsizetype next = n;
    while (i < n)
    {
      const qsizetype skipped = TFbSqlLexer::SkipNonCode(script, i);
      if (skipped != i)
      {
        i = skipped;
        continue;
      }
      if (script.at(i) == terminator.at(0) && QStringView(script).mid(i).startsWith(terminator))
      {
        if (!psql || !seenAs || (seenBegin && depth == 0))
        {
          end = i;
          next = i + terminator.size();
          break;
        }
        i += terminator.size();
        continue;
      }
      const QChar c = script.at(i);
      if (TFbSqlLexer::IsIdentStart(c))
      {
        qsizetype wordEnd = i + 1;
        while (wordEnd < n && TFbSqlLexer::IsIdentChar(script.at(wordEnd)))
          ++wordEnd;
        if (psql)
        {
          const QStringView word = QStringView(script).mid(i, wordEnd - i);
          if (!seenAs)
          {
            if (word.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0)
              seenAs = true;
          }
          else if (word.compare(QLatin1String("BEGIN"), Qt::CaseInsensitive) == 0)
          {
            ++depth;
            seenBegin = true;
          }
          else if (word.compare(QLatin1String("CASE"), Qt::CaseInsensitive) == 0)
            ++depth;
          else if (word.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0 && depth > 0)
            --depth;
        }
        i = wordEnd;
        continue;
      }
      ++i;
    }
    const QString text = script.mid(start, end - start).trimmed();
    if (!text.isEmpty())
      result.append(TFbScriptStatement{text, lines.LineAt(start)});
    pos = next;
  }
  return result;
}

void TFbScript::Execute(TFbTransaction &transaction, const QString &script,
                        const TStatementHook &beforeStatement)
{
  if (!transaction.InTransaction())
    throw EFirebirdError(QStringLiteral("Transaction is not active"));
  TFbAttachment *attachment = transaction.Attachment();
  if (!attachment)
    throw EFirebirdError(QStringLiteral("Database is not attached"));
  bool autoDdl = false;
  for (const TFbScriptStatement &statement : Split(script))
  {
    if (beforeStatement)
      beforeStatement(statement);
    const QStringList words = TFbSqlLexer::LeadingWords(statement.Text, 3);
    const QString first = words.value(0);
    const bool onlyWork = words.size() == 1 || (words.size() == 2 && words.at(1) == QLatin1String("WORK"));
    if (first == QLatin1String("COMMIT") && onlyWork)
    {
      transaction.Commit();
      transaction.Start();
      continue;
    }
    if (first == QLatin1String("ROLLBACK") && onlyWork)
    {
      transaction.Rollback();
      transaction.Start();
      continue;
    }
    if (first == QLatin1String("SET") && words.value(1) == QLatin1String("AUTODDL"))
    {
      autoDdl = words.value(2) != QLatin1String("OFF");
      continue;
    }
    TFbStatement sql(*attachment);
    sql.Prepare(transaction, statement.Text, TFbParamStyle::Positional);
    sql.Execute(transaction);
    sql.Close();
    if (autoDdl && IsDdl(sql.Type()))
    {
      transaction.Commit();
      transaction.Start();
    }
  }
}
