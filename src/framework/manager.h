#pragma once

// A manager selects a connection layer by name, owns that layer's
// connection with a default transaction, and hands the connection out.

#include <QString>

#include <memory>

class TFwCustomConnection;
class TFwCustomTransaction;

class TFwCustomManager
{
public:
  // Without layer and connection.
  TFwCustomManager();
  // Closes the layer; an active default transaction is rolled back first.
  virtual ~TFwCustomManager();
  TFwCustomManager(const TFwCustomManager &) = delete;
  TFwCustomManager &operator=(const TFwCustomManager &) = delete;

  // Nothing when the name equals LayerName exactly. Otherwise CloseLayer,
  // then the layer is looked up: when found, a connection of its class with
  // a default transaction, and LayerName := name; when not, the manager
  // stays without connection and LayerName.
  virtual void SetLayerName(const QString &name);
  // An active default transaction raises
  // "Cannot assign new layer when transaction is active" and nothing
  // changes; otherwise the connection is closed and freed with the default
  // transaction, and LayerName becomes empty.
  virtual void CloseLayer();

  // The connection; without one raises
  // "No connection available for layer <LayerName>".
  TFwCustomConnection *GetConnection() const;
  TFwCustomTransaction *GetDefaultTransaction() const { return FDefaultTransaction.get(); }
  const QString &GetLayerName() const { return FLayerName; }
  bool HasConnection() const { return FConnection != nullptr; }

private:
  std::unique_ptr<TFwCustomConnection> FConnection;
  std::unique_ptr<TFwCustomTransaction> FDefaultTransaction;
  QString FLayerName;
};
