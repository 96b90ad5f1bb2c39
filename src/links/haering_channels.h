#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "app/folders.h"
#include "links/haering_link_item.h"

class QObject;
class THaeringLinkList;

// One lane of the Häring lane-control window.
class THaeringChannel
{
public:
  bool Selected = false;
  int Number = -1;
  // The window's drawing control of the lane; not owned, may be none.
  QObject *Control = nullptr;
  // Set by the window when a message arrived from the lane.
  bool Received = false;
  // What the window shows and keeps: 0 idle, 1 sighters, 2 match, 3 final.
  quint8 Status = 0;
  // The link currently on this lane.
  THaeringLinkItem LinkItem;
};

// The lanes of the Häring lane-control window, with their states kept in
// "HaeringChannels.ini" beside the program (section "Channel" + lane, key
// "Status").
class THaeringChannels
{
public:
  static const QString KDefaultFileName;

  explicit THaeringChannels(TProgramFileLocation location = TProgramFileLocation::Default(),
                            QString fileName = KDefaultFileName);
  ~THaeringChannels();
  THaeringChannels(const THaeringChannels &) = delete;
  THaeringChannels &operator=(const THaeringChannels &) = delete;

  int Count() const { return static_cast<int>(FChannels.size()); }
  THaeringChannel *Items(int index) const;
  bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
  // Appends a channel numbered Count + 1.
  THaeringChannel *Add();
  // Frees channels from the end, or adds them, until there are `count`.
  void SetCount(int count);
  // Tries the index lane - (first channel's number) first and takes the
  // channel there as it is; searches the list when that index lies outside
  // it. None when not found.
  THaeringChannel *FindChannel(int number) const;

  // Reads every channel's Status; a missing file or key keeps the current value.
  void LoadStatus();
  void SaveStatus(const THaeringChannel &channel);
  // Gives every channel a copy of the list's first item on its lane, or the
  // defaults when the lane number is negative or the list has none there.
  void AssignLinks(const THaeringLinkList &list);

  static QString SectionName(int number);

private:
  TProgramFileLocation FLocation;
  QString FFileName;
  std::vector<std::unique_ptr<THaeringChannel>> FChannels;
};
