/*
 * Owns the lane links as unique pointers and keeps them in an ini file found through a program
 * file location, with one path for reading and one for writing. Load reads the file through a
 * snapshot, builds items "Item0" onward up to the stored count, and sorts them by lane. Save
 * rebuilds the whole file text, keeping sections it does not own, and writes it once. An item
 * pointer handed out stays valid until that item is deleted or removed, or the list is cleared,
 * reassigned or loaded.
 */
#include "links/haering_link_list.h"

#include <algorithm>

#include "app/ini_file.h"
#include "framework/exceptions.h"
#include "links/link_ini_snapshot.h"

namespace
{
const QString KItems = QStringLiteral("Items");
const QString KCount = QStringLiteral("Count");
} // namespace

const QString THaeringLinkList::KDefaultFileName = QStringLiteral("Haering.ini");

THaeringLinkList::THaeringLinkList(TProgramFileLocation location, QString fileName)
    : FLocation(std::move(location)), FFileName(std::move(fileName))
{
}

THaeringLinkList::~THaeringLinkList() = default;

QString THaeringLinkList::ReadFileName() const
{
  return FLocation.ReadPath(FFileName);
}

QString THaeringLinkList::WriteFileName() const
{
  return FLocation.WritePath(FFileName);
}

THaeringLinkItem *THaeringLinkList::Add()
{
  FItems.push_back(std::make_unique<THaeringLinkItem>());
  return FItems.back().get();
}

void THaeringLinkList::Assign(const THaeringLinkList &other)
{
  // Without this check, Clear would delete the items before they were copied.
  if (&other == this)
    return;
  Clear();
  // Each item is copied into a new one, so the two lists share no items.
  for (const auto &item : other.FItems)
    Add()->Assign(*item);
}

void THaeringLinkList::Clear()
{
  FItems.clear();
}

THaeringLinkItem *THaeringLinkList::Items(int index) const
{
  if (index < 0 || index >= Count())
    RaiseListIndexError(index);
  return FItems[static_cast<size_t>(index)].get();
}

void THaeringLinkList::Delete(int index)
{
  // Called only for its range check, so an invalid index raises before erase.
  Items(index);
  FItems.erase(FItems.begin() + index);
}

void THaeringLinkList::Remove(const THaeringLinkItem *item)
{
  // Matched by address. A pointer to an item this list does not own is ignored.
  const auto found =
      std::find_if(FItems.begin(), FItems.end(), [item](const auto &own) { return own.get() == item; });
  if (found != FItems.end())
    FItems.erase(found);
}

void THaeringLinkList::DeleteLane(int lane)
{
  // Runs backwards, so an erase does not shift the indices still to be visited.
  for (int i = Count() - 1; i >= 0; --i)
    if (FItems[static_cast<size_t>(i)]->Lane == lane)
      FItems.erase(FItems.begin() + i);
}

int THaeringLinkList::IndexOfLane(int lane) const
{
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)]->Lane == lane)
      return i;
  return -1;
}

void THaeringLinkList::Sort()
{
  // Stable, so items on the same lane keep their file order, and IndexOfLane finds the first of
  // them.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto &a, const auto &b) { return a->Lane < b->Lane; });
}

void THaeringLinkList::Load()
{
  const TLinkIniSnapshot ini(ReadFileName());
  Clear();
  // A missing file or key gives a count of 0, and so an empty list.
  const int count = ini.ReadInteger(KItems, KCount, 0);
  // Each new item starts from the defaults, so a key missing from its section keeps the default.
  for (int i = 0; i < count; ++i)
    Add()->LoadFromIni(i, ini);
  Sort();
}

void THaeringLinkList::Save() const
{
  // Built as one text and written once: key by key, every write would
  // rewrite (and sync) the whole file, seconds for a few dozen lanes.
  const QString fileName = WriteFileName();
  const TIniFile ini(fileName);
  const int oldCount = ini.ReadInteger(KItems, KCount, 0);
  // For example, when the file had Count 5 and the list holds 3, Item0 to Item4 count as owned.
  // Item3 and Item4 are then dropped rather than copied back.
  const int owned = std::max(oldCount, Count());
  auto isOwned = [owned](const QString &section)
  {
    // Compared without case, so "items" or "ITEM2" written by another tool are still recognised as
    // owned.
    if (section.compare(KItems, Qt::CaseInsensitive) == 0)
      return true;
    for (int i = 0; i < owned; ++i)
      if (section.compare(THaeringLinkItem::SectionName(i), Qt::CaseInsensitive) == 0)
        return true;
    return false;
  };
  QString text;
  auto line = [&](const QString &key, const QString &value)
  {
    // A line break would split the value over several lines, so it is treated like a failed write.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
      throw EIniFileException(QStringLiteral("Unable to write to %1").arg(fileName));
    text += key + QLatin1Char('=') + value + QLatin1Char('\n');
  };
  // Sections of others keep their keys.
  for (const QString &section : ini.ReadSections())
  {
    if (isOwned(section))
      continue;
    text += QLatin1Char('[') + section + QStringLiteral("]\n");
    for (const QString &key : ini.ReadSection(section))
      line(key, ini.ReadString(section, key, QString()));
  }
  // Foreign sections come first, then "Items", then the items in list order.
  text += QLatin1Char('[') + KItems + QStringLiteral("]\n");
  line(KCount, QString::number(Count()));
  for (int i = 0; i < Count(); ++i)
  {
    text += QLatin1Char('[') + THaeringLinkItem::SectionName(i) + QStringLiteral("]\n");
    for (const auto &[key, value] : FItems[static_cast<size_t>(i)]->IniValues())
      line(key, value);
  }
  // The whole text goes to the file in a single write, as UTF-8.
  WriteIniFileBytes(fileName, text.toUtf8());
}
