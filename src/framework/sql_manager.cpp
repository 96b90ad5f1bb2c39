#include "framework/sql_manager.h"

#include "framework/exceptions.h"
#include "framework/sql_connection.h"

TFwCustomSQLManager::TFwCustomSQLManager() = default;

TFwCustomSQLManager::~TFwCustomSQLManager() = default;

void TFwCustomSQLManager::SetLayerName(const QString &name)
{
  TFwCustomManager::SetLayerName(name);
  // Without a layer of that name this raises "No connection available ...".
  if (!dynamic_cast<TFwCustomSQLConnection *>(TFwCustomManager::GetConnection()))
  {
    CloseLayer();
    throw EFwException(QStringLiteral("SQL support on connection not available for layer ") + name);
  }
}

TFwCustomSQLConnection *TFwCustomSQLManager::GetConnection() const
{
  return static_cast<TFwCustomSQLConnection *>(TFwCustomManager::GetConnection());
}
