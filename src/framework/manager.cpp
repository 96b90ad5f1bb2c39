#include "framework/manager.h"

#include "framework/connection.h"
#include "framework/connection_layers.h"
#include "framework/exceptions.h"
#include "framework/transaction.h"

TFwCustomManager::TFwCustomManager() = default;

TFwCustomManager::~TFwCustomManager()
{
  try
  {
    if (FDefaultTransaction && FDefaultTransaction->InTransaction())
      FDefaultTransaction->Rollback();
  }
  catch (...)
  {
    // The connection goes away with the manager; its transaction with it.
  }
  FDefaultTransaction.reset();
  if (FConnection)
  {
    try
    {
      FConnection->Close();
    }
    catch (...)
    {
      // Closing on the way out: a connection already lost has nothing
      // left to release, and a destructor must not throw.
    }
  }
  FConnection.reset();
}

void TFwCustomManager::SetLayerName(const QString &name)
{
  if (name == FLayerName)
    return;
  CloseLayer();
  const TFwConnectionLayerItem *layer = TFwConnectionLayers::Instance().FindLayer(name);
  if (!layer)
    return;
  FConnection = layer->ConnectionClass->Create();
  FDefaultTransaction = FConnection->CreateTransaction();
  FLayerName = name;
}

void TFwCustomManager::CloseLayer()
{
  if (FDefaultTransaction && FDefaultTransaction->InTransaction())
    throw EFwException(QStringLiteral("Cannot assign new layer when transaction is active"));
  if (FConnection && FConnection->GetConnected())
    FConnection->Close();
  FDefaultTransaction.reset();
  FConnection.reset();
  FLayerName.clear();
}

TFwCustomConnection *TFwCustomManager::GetConnection() const
{
  if (!FConnection)
    throw EFwException(QStringLiteral("No connection available for layer ") + FLayerName);
  return FConnection.get();
}
