#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "app/folders.h"
#include "links/haering_link_item.h"

// The lane links of the Häring link, kept in "Haering.ini" beside the program
// (or in the per-user copy when the program folder is not writable): section
// "Items" with "Count", and sections "Item0", "Item1", ... with the items.
// The Intarso link keeps its links in the same layout in a file of its own,
// which it passes at construction.
class THaeringLinkList
{
public:
  static const QString KDefaultFileName;

  explicit THaeringLinkList(TProgramFileLocation location = TProgramFileLocation::Default(),
                            QString fileName = KDefaultFileName);
  ~THaeringLinkList();
  THaeringLinkList(const THaeringLinkList &) = delete;
  THaeringLinkList &operator=(const THaeringLinkList &) = delete;

  // The file read by Load.
  QString ReadFileName() const;
  // The file written by Save.
  QString WriteFileName() const;

  // A new item with the defaults, appended.
  THaeringLinkItem *Add();
  // Copies of the other list's items, in order, in place of this list's.
  void Assign(const THaeringLinkList &other);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  THaeringLinkItem *Items(int index) const;
  void Delete(int index);
  void Remove(const THaeringLinkItem *item);
  // Deletes every item on that lane.
  void DeleteLane(int lane);
  // The index of the first item on that lane, -1 when there is none.
  int IndexOfLane(int lane) const;
  // Orders the items by lane.
  void Sort();

  // The items of the file, sorted by lane; a missing file gives none.
  void Load();
  // Writes the items as "Item0" ... and erases the sections of items the
  // file held beyond them; other sections stay. The file is written in one
  // piece. Write errors raise EIniFileException.
  void Save() const;

private:
  TProgramFileLocation FLocation;
  QString FFileName;
  std::vector<std::unique_ptr<THaeringLinkItem>> FItems;
};
