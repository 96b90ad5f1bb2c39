#pragma once

#include <QString>
#include <QStringList>

// The lexical rules of Firebird SQL that the parameter rewriter and the
// script splitter share: quoted text ('..' with '' inside, q'{..}'),
// quoted identifiers ("..") and comments (-- to the end of the line, /* */).
class TFbSqlLexer
{
public:
  static bool IsIdentStart(QChar c);
  static bool IsIdentChar(QChar c);
  // When text at pos starts quoted text, a quoted identifier or a comment,
  // the index just after it (the end of text when it is not closed);
  // otherwise pos.
  static qsizetype SkipNonCode(const QString &text, qsizetype pos);
  // Index of the first character at or after pos that is neither white
  // space nor part of a comment.
  static qsizetype SkipBlanks(const QString &text, qsizetype pos);
  // Up to count leading words of a statement, upper-cased, skipping blanks
  // and comments; stops at the first token that is not a word.
  static QStringList LeadingWords(const QString &text, int count, qsizetype from = 0);
  // Whether a statement carries a PSQL body (CREATE/ALTER/RECREATE/CREATE OR
  // ALTER of a TRIGGER, PROCEDURE, FUNCTION or PACKAGE, or EXECUTE BLOCK).
  static bool IsPsqlModule(const QStringList &leadingWords);
};
