#include "framework/sql_store_exception.h"

namespace
{

QString StoreMessage(const QString &operation, const QString &sql, const TFwStoreErrorPlace &place,
                     const QString &originalMessage)
{
  QString where = QStringLiteral("table: ") + place.Table + QStringLiteral("; key: ") + place.Key;
  if (!place.Column.isEmpty())
    where += QStringLiteral("; column: ") + place.Column;
  return operation + QStringLiteral("\r\n\r\nwith SQL:\r\n") + sql + QStringLiteral("\r\nand row:\r\n") +
         where + QStringLiteral("\r\n\r\nand original message:\r\n") + originalMessage;
}

} // namespace

EFwSQLStoreException::EFwSQLStoreException(const QString &operation, const QString &sql,
                                           const TFwStoreErrorPlace &place, const QString &originalMessage)
    : Exception(StoreMessage(operation, sql, place, originalMessage)), FSQL(sql), FPlace(place)
{
}

const QString EFwSQLUpdateConflict::KUpdateConflictMessage =
    QStringLiteral("The row was not found: another workstation has changed or deleted it. Load it again and "
                   "repeat the change.");

EFwSQLUpdateConflict::EFwSQLUpdateConflict(const QString &sql, const TFwStoreErrorPlace &place)
    : EFwSQLStoreException(QStringLiteral("Error on update"), sql, place, KUpdateConflictMessage)
{
}
