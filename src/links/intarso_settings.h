#pragma once

#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "links/haering_link_item.h"
#include "links/haering_link_list.h"

// The Intarso link keeps its lane links in the shape and ini layout of the
// Häring link.
using TIntarsoLinkItem = THaeringLinkItem;

// Who shoots on which lane of the Intarso link: "IntarsoLinks.ini" in the
// application-data folder, read whole and written back in one piece.
class TIntarsoLinkList : public THaeringLinkList
{
public:
  static const QString KFileName;

  // The file in the application-data folder; tests pass their own folder.
  explicit TIntarsoLinkList(const QString &folder = QString());
};

// One lane controller of the Intarso link and the state the lane-control
// window keeps for it.
class TIntarsoLaneSettings
{
public:
  static constexpr int KDefaultPort = 4110;

  // Copies the address, number, port and department only.
  void Assign(const TIntarsoLaneSettings &other);
  // The next lane: number + 1, and the last group of digits of the address
  // + 1 (no carry; a group of 255 stays 255). An address that does not end
  // in such a group keeps its address.
  void Next();
  // Department as seven digits (0 for none), ":", number as seven digits.
  QString Key() const;
  static QString Key(int number, int department);

  QString IPAddress;
  int Number = -1;
  int Port = KDefaultPort;
  // 0 or less: none.
  int DepartmentNumber = -1;
  bool Connected = false;
  TIntarsoLinkItem LinkItem;
  bool Selected = false;
  // 0 idle, 1 sighters, 2 match, 3 final.
  quint8 Status = 0;
};

// The lanes of "Intarso.ini" (application-data folder): section "Lanes" with
// "Count" and "DefaultPort", sections "Lane1" ... with "Number", "IPAddress",
// "Port" (only when it differs from "DefaultPort") and "DepartmentNumber"
// (only when greater than 0). The lanes are kept in the order department,
// lane number. The window and the settings dialog share one object of the
// process; every operation takes its lock, and a caller that walks the lanes
// holds it through Lock().
class TIntarsoControlSettings
{
public:
  static const QString KFileName;

  // Empty: "Intarso.ini" in the application-data folder.
  explicit TIntarsoControlSettings(const QString &fileName = QString());
  ~TIntarsoControlSettings();
  TIntarsoControlSettings(const TIntarsoControlSettings &) = delete;
  TIntarsoControlSettings &operator=(const TIntarsoControlSettings &) = delete;

  const QString &FileName() const { return FFileName; }
  std::unique_lock<std::recursive_mutex> Lock() const;

  int Count() const;
  // Lane pointers stay valid until the lane is removed; hold Lock() while using them.
  TIntarsoLaneSettings *Items(int index) const;
  int IndexOf(const TIntarsoLaneSettings *lane) const;
  bool IsValidIndex(int index) const;
  int DefaultPort() const;
  void SetDefaultPort(int port);

  TIntarsoLaneSettings *Add();
  void Remove(TIntarsoLaneSettings *lane);
  void Clear();
  TIntarsoLaneSettings *FindLane(int number, int department) const;
  // Orders the lanes by department and number, unless two share a key.
  void SortLanes();

  void DeselectAll();
  void SelectAll();
  // Selects lanes with a participant or a placeholder link.
  void SelectLinked();
  // Puts each lane's first link of the list on it (the defaults when none,
  // and always on a lane numbered below 1).
  void AssignLinks(const THaeringLinkList &list);
  // Takes the other's lanes (by key) and default port; lanes that stay keep
  // their link, state and selection.
  void Assign(const TIntarsoControlSettings &other);

  // Missing files and keys give the defaults.
  void Load();
  // Write errors raise EIniFileException.
  void Save() const;

private:
  void RebuildIndex() const;

  QString FFileName;
  mutable std::recursive_mutex FLock;
  std::vector<std::unique_ptr<TIntarsoLaneSettings>> FLanes;
  // Lane key -> lane; empty means "to be rebuilt".
  mutable std::map<QString, TIntarsoLaneSettings *> FIndex;
  int FDefaultPort = TIntarsoLaneSettings::KDefaultPort;
};

// The settings of this process, loaded on first use.
TIntarsoControlSettings &IntarsoControlSettings();
