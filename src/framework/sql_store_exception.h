#pragma once

// The error of a failed INSERT, UPDATE or DELETE: its message names the
// operation and holds the statement, the row's field values and the
// database's own message.

#include "framework/exceptions.h"

class EFwSQLStoreException : public Exception
{
public:
  // operation is "Error on inserting", "Error on update" or
  // "Error on delete"; the message reads
  //   <operation> CRLF CRLF "with SQL:" CRLF <sql> CRLF
  //   "and field values:" CRLF <fieldValues> CRLF CRLF
  //   "and original message:" CRLF <originalMessage>
  EFwSQLStoreException(const QString &operation, const QString &sql, const QString &fieldValues,
                       const QString &originalMessage);

  // The statement that failed.
  const QString &GetSQL() const { return FSQL; }

private:
  QString FSQL;
};

// An UPDATE of a row that came from the database (a load or a store) found
// no row to change: another workstation deleted it or changed its key, or a
// column the UPDATE compares (WhereMode), since.
// The message has the layout of every store error, with
// KUpdateConflictMessage as the original message.
class EFwSQLUpdateConflict : public EFwSQLStoreException
{
public:
  EFwSQLUpdateConflict(const QString &sql, const QString &fieldValues);

  static const QString KUpdateConflictMessage;
};
