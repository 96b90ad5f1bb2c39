#pragma once

// The lanes of the Häring lane-control window without its widgets: the
// channels, the link list and the link manager, kept in step with the
// workstation's Häring settings. The lane range decides both: lane threads
// numbered 1 to "LanesTo" exist, only "LanesFrom" to "LanesTo" exchange
// messages, and channel i is lane "LanesFrom" + i.

#include "app/folders.h"
#include "app/logger.h"
#include "links/lane_box_layout.h"
#include "links/lane_control_rules.h"

#include <QString>

#include <memory>

class TFwCustomSQLConnection;
class THaeringChannel;
class THaeringChannels;
class THaeringCommunication;
class THaeringControlSettings;
class THaeringLinkItem;
class THaeringLinkList;

class THaeringLanes
{
public:
  // location: where "Haering.ini" and "HaeringChannels.ini" are kept.
  // managerLog: the manager's error log (empty: the program's "Comm.log").
  explicit THaeringLanes(TProgramFileLocation location = TProgramFileLocation::Default(),
                         const QString &managerLog = QString(), TCvLogger::TClock logClock = {});
  // Ends the lane threads (the manager goes first, so no lane event reaches
  // channels that are gone).
  ~THaeringLanes();
  THaeringLanes(const THaeringLanes &) = delete;
  THaeringLanes &operator=(const THaeringLanes &) = delete;

  THaeringChannels &Channels() const { return *FChannels; }
  THaeringLinkList &Links() const { return *FLinks; }
  THaeringCommunication &Manager() const { return *FManager; }
  const THaeringLaneRange &Range() const { return FRange; }

  // Takes the settings' lane range, folder and poll delay: the lane threads
  // follow at once; the channels follow at the next ReloadLaneLinks.
  void ApplySettings(const THaeringControlSettings &settings);
  // One channel per lane of the range, with the states kept on file and the
  // links read from "Haering.ini".
  void ReloadLaneLinks();

  // A link serves a lane when it names a participant or carries the dummy mark.
  static bool InUse(const THaeringLinkItem &link);
  // Queues the button's steps on the lanes it acts on (the selected ones or
  // those in use); returns how many lanes got them.
  int RunCommand(TLaneButton button);
  // Queues a text as it stands on every selected lane.
  int SendTextToSelected(const QString &text);
  // Empties the send queue of every lane thread.
  void ClearAllCommands();

  void SelectAll();
  void DeselectAll();
  // Every lane in use selected; the others keep their choice.
  void SelectInUse();

  // Takes the edited links: the LaneOccupation row of every numbered channel
  // in one transaction, then the channels' links and "Haering.ini". When the
  // rows cannot be written, nothing changes. The lane threads are not touched.
  void StoreLinks(const THaeringLinkList &edited, TFwCustomSQLConnection &connection);

  // A message came from the lane: the channel shows it. None when no channel
  // has that number.
  THaeringChannel *MarkReceived(int lane);
  // Keeps the channel's Status in "HaeringChannels.ini".
  void SaveStatus(int lane);

private:
  std::unique_ptr<THaeringChannels> FChannels;
  std::unique_ptr<THaeringLinkList> FLinks;
  std::unique_ptr<THaeringCommunication> FManager;
  THaeringLaneRange FRange;
};
