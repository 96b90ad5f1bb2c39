#pragma once

// The process-wide registry of connection layers by name. The layers the
// program ships with (the Firebird layer "UIB") are registered when the
// registry is first used, so every program and test that reaches the
// registry finds them.

#include <QString>

#include <vector>

struct TFwConnectionClass;

struct TFwConnectionLayerItem
{
  QString Name;
  const TFwConnectionClass *ConnectionClass = nullptr;
};

class TFwConnectionLayers
{
public:
  TFwConnectionLayers();
  ~TFwConnectionLayers();
  TFwConnectionLayers(const TFwConnectionLayers &) = delete;
  TFwConnectionLayers &operator=(const TFwConnectionLayers &) = delete;

  // The registry of the process, created on first use.
  static TFwConnectionLayers &Instance();

  // Registers the trimmed name. An empty name raises
  // "LayerName may not be empty"; a name registered already (without regard
  // to case) raises `LayerName "<name>" already registered`.
  void RegisterLayer(const QString &name, const TFwConnectionClass *connectionClass);
  // The layer of the trimmed name, without regard to case; nullptr when
  // there is none.
  const TFwConnectionLayerItem *FindLayer(const QString &name) const;
  // Removes the first layer of that name; an unknown name is ignored.
  void UnregisterLayer(const QString &name);

  int GetCount() const { return static_cast<int>(FLayers.size()); }
  const TFwConnectionLayerItem &GetItem(int index) const { return FLayers.at(index); }

private:
  std::vector<TFwConnectionLayerItem> FLayers;
};
