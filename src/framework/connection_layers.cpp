#include "framework/connection_layers.h"

#include "framework/exceptions.h"
#include "framework/uib_connection.h"

TFwConnectionLayers::TFwConnectionLayers() = default;

TFwConnectionLayers::~TFwConnectionLayers() = default;

TFwConnectionLayers &TFwConnectionLayers::Instance()
{
  static TFwConnectionLayers *layers = []
  {
    static TFwConnectionLayers instance;
    FwRegisterUIBLayer(instance);
    return &instance;
  }();
  return *layers;
}

void TFwConnectionLayers::RegisterLayer(const QString &name, const TFwConnectionClass *connectionClass)
{
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty())
    throw EFwException(QStringLiteral("LayerName may not be empty"));
  if (FindLayer(trimmed))
    throw EFwException(QStringLiteral("LayerName \"") + trimmed + QStringLiteral("\" already registered"));
  FLayers.push_back(TFwConnectionLayerItem{trimmed, connectionClass});
}

const TFwConnectionLayerItem *TFwConnectionLayers::FindLayer(const QString &name) const
{
  const QString trimmed = name.trimmed();
  for (const TFwConnectionLayerItem &item : FLayers)
  {
    if (item.Name.compare(trimmed, Qt::CaseInsensitive) == 0)
      return &item;
  }
  return nullptr;
}

void TFwConnectionLayers::UnregisterLayer(const QString &name)
{
  const QString trimmed = name.trimmed();
  for (auto it = FLayers.begin(); it != FLayers.end(); ++it)
  {
    if (it->Name.compare(trimmed, Qt::CaseInsensitive) == 0)
    {
      FLayers.erase(it);
      return;
    }
  }
}
