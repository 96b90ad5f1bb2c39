#pragma once

// The manager of an SQL layer: its connection is an SQL connection, so the
// caller gets SQL transactions from it.

#include "framework/manager.h"

class TFwCustomSQLConnection;

class TFwCustomSQLManager : public TFwCustomManager
{
public:
  TFwCustomSQLManager();
  ~TFwCustomSQLManager() override;

  // As the base; then an unknown layer raises
  // "No connection available for layer " (the layer name is empty by then),
  // and a connection that is not an SQL connection is closed again and
  // raises "SQL support on connection not available for layer <name>".
  void SetLayerName(const QString &name) override;

  // The SQL connection; without one raises
  // "No connection available for layer <LayerName>".
  TFwCustomSQLConnection *GetConnection() const;
};
