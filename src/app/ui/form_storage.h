#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <vector>

class QWidget;
class TVnRegistryStorage;

// What of a window's placement is kept.
enum TVnPlacementOption
{
  fpPosition = 1,
  fpSize = 2
};
using TVnPlacementOptions = int;

// Keeps a window's placement and a few named values of its own in a registry
// storage, under the storage's root + a path in which "%FORM_NAME%" stands
// for the window's object name. Unbound (no storage) it keeps nothing.
//
// The placement is restored when the window is first shown and saved when it
// is hidden or closed, and only once it has been shown, so that a window that
// never appeared leaves the kept placement alone. Kept or default, the
// placement is fitted into the available area of the window's screen, frame
// included, so that every window opens whole on its screen. Stored values are restored
// and saved when the window asks.
class TVnFormStorage : public QObject
{
  Q_OBJECT

public:
  // The form is the window whose placement is kept; the storage is its child.
  explicit TVnFormStorage(QWidget *form);

  QWidget *Form() const { return FForm; }
  TVnRegistryStorage *AppStorage() const { return FAppStorage; }
  void SetAppStorage(TVnRegistryStorage *storage) { FAppStorage = storage; }
  const QString &AppStoragePath() const { return FAppStoragePath; }
  void SetAppStoragePath(const QString &path) { FAppStoragePath = path; }
  // The path with the placeholder replaced by the window's object name.
  QString StoragePath() const;
  TVnPlacementOptions Options() const { return FOptions; }
  void SetOptions(TVnPlacementOptions options) { FOptions = options; }

  // A named value with the value it has until one is restored. Values are
  // kept as text and read back as the type of their initial value.
  void AddStoredValue(const QString &name, const QVariant &initialValue);
  QVariant StoredValue(const QString &name) const;
  void SetStoredValue(const QString &name, const QVariant &value);
  void RestoreStoredValues();
  void SaveStoredValues();

  void RestoreFormPlacement();
  void SaveFormPlacement();
  // The window has been shown (and its placement restored).
  bool PlacementRestored() const { return FPlacementRestored; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct TStoredValue
  {
    QString Name;
    QVariant Initial;
    QVariant Value;
  };
  TStoredValue *FindValue(const QString &name);
  const TStoredValue *FindValue(const QString &name) const;

  QWidget *FForm;
  TVnRegistryStorage *FAppStorage = nullptr;
  QString FAppStoragePath;
  TVnPlacementOptions FOptions = fpPosition | fpSize;
  std::vector<TStoredValue> FValues;
  bool FPlacementRestored = false;
};

// Binds a window's storage to FormRegistryStorage with the path
// "Forms\%FORM_NAME%\". With placementOptions the options follow the window:
// a window of fixed size keeps its position only, any other window position
// and size; neither keeps the maximised state.
void InitFormStorage(TVnFormStorage &storage, bool placementOptions);
