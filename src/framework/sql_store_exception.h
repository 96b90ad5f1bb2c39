#pragma once

// The error of a failed INSERT, UPDATE or DELETE: its message names the
// operation and holds the statement, where in the database it failed (table,
// the row's key and, when known, the column) and the database's own message.
// The row's other values stay out of it: a message is shown and logged, and
// rows hold names, addresses and bank data (and texts of any length).

#include "framework/exceptions.h"

#include <vector>

// A text of the row that the database could not hold: the field and the
// characters of its value that the column's character set lacks. Kept apart
// from the message, which is logged: only the user's box names them.
struct TFwUnrepresentableText
{
  QString Field;
  QString Characters;
};

// Where a store failed.
struct TFwStoreErrorPlace
{
  QString Table;
  // The key fields of the row as "Name=value", separated by ", ".
  QString Key;
  // The column whose value could not be handed to the statement; empty when
  // the statement itself failed (the database's message names the column
  // where it knows it).
  QString Column;
};

class EFwSQLStoreException : public Exception
{
public:
  // operation is "Error on inserting", "Error on update" or
  // "Error on delete"; the message reads
  //   <operation> CRLF CRLF "with SQL:" CRLF <sql> CRLF
  //   "and row:" CRLF "table: " <table> "; key: " <key> ["; column: " <column>] CRLF CRLF
  //   "and original message:" CRLF <originalMessage>
  EFwSQLStoreException(const QString &operation, const QString &sql, const TFwStoreErrorPlace &place,
                       const QString &originalMessage);

  // The statement that failed.
  const QString &GetSQL() const { return FSQL; }
  const TFwStoreErrorPlace &GetPlace() const { return FPlace; }

  // The status codes of the database's error (EFirebirdError::Codes), so
  // that the error shown to the user can say what kind of refusal it was.
  const std::vector<long> &GetOriginalCodes() const { return FOriginalCodes; }
  void SetOriginalCodes(std::vector<long> codes) { FOriginalCodes = std::move(codes); }
  // After a refused transliteration: the row's texts the database cannot hold.
  const std::vector<TFwUnrepresentableText> &GetUnrepresentable() const { return FUnrepresentable; }
  void SetUnrepresentable(std::vector<TFwUnrepresentableText> texts) { FUnrepresentable = std::move(texts); }

private:
  QString FSQL;
  TFwStoreErrorPlace FPlace;
  std::vector<long> FOriginalCodes;
  std::vector<TFwUnrepresentableText> FUnrepresentable;
};

// An UPDATE of a row that came from the database (a load or a store) found
// no row to change: another workstation deleted it or changed its key, or a
// column the UPDATE compares (WhereMode), since.
// The message has the layout of every store error, with
// KUpdateConflictMessage as the original message.
class EFwSQLUpdateConflict : public EFwSQLStoreException
{
public:
  EFwSQLUpdateConflict(const QString &sql, const TFwStoreErrorPlace &place);

  static const QString KUpdateConflictMessage;
};
