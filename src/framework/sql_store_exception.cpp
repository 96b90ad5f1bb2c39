#include "framework/sql_store_exception.h"

namespace
{

QString StoreMessage(const QString &operation, const QString &sql, const QString &fieldValues,
                     const QString &originalMessage)
{
  return operation + QStringLiteral("\r\n\r\nwith SQL:\r\n") + sql +
         QStringLiteral("\r\nand field values:\r\n") + fieldValues +
         QStringLiteral("\r\n\r\nand original message:\r\n") + originalMessage;
}

} // namespace

EFwSQLStoreException::EFwSQLStoreException(const QString &operation, const QString &sql,
                                           const QString &fieldValues, const QString &originalMessage)
    : Exception(StoreMessage(operation, sql, fieldValues, originalMessage)), FSQL(sql)
{
}

const QString EFwSQLUpdateConflict::KUpdateConflictMessage =
    QStringLiteral("The row was not found: another workstation has changed or deleted it. Load it again and "
                   "repeat the change.");

EFwSQLUpdateConflict::EFwSQLUpdateConflict(const QString &sql, const QString &fieldValues)
    : EFwSQLStoreException(QStringLiteral("Error on update"), sql, fieldValues, KUpdateConflictMessage)
{
}
