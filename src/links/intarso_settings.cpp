/*
 * Keeps the Intarso lane settings and names the file that holds the lane links.
 * TIntarsoControlSettings owns its lanes through unique pointers under a recursive lock, so Assign
 * can call FindLane and Add while it holds the lock. A map from lane key to lane is rebuilt only
 * when needed: each change to the lane list clears it, and FindLane or SortLanes rebuild it. Load
 * reads a snapshot of the ini file, drops lanes whose key repeats and then sorts. Save builds the
 * whole file as one text and keeps the sections and keys it does not own. IntarsoControlSettings
 * hands out the one loaded object of the process.
 */
#include "links/intarso_settings.h"

#include <QDir>

#include <algorithm>

#include "app/folders.h"
#include "app/ini_file.h"
#include "framework/exceptions.h"
#include "links/link_ini_snapshot.h"

namespace
{
const QString KLanes = QStringLiteral("Lanes");
const QString KCount = QStringLiteral("Count");
const QString KDefaultPortKey = QStringLiteral("DefaultPort");
const QString KNumber = QStringLiteral("Number");
const QString KIPAddress = QStringLiteral("IPAddress");
const QString KPort = QStringLiteral("Port");
const QString KDepartmentNumber = QStringLiteral("DepartmentNumber");

QString LaneSection(int index)
{
  return QStringLiteral("Lane") + QString::number(index);
}
} // namespace

// ---- link list -------------------------------------------------------------------------

const QString TIntarsoLinkList::KFileName = QStringLiteral("IntarsoLinks.ini");

// An empty folder falls back to the application-data folder, so the default and a test folder both
// use the same file name.
TIntarsoLinkList::TIntarsoLinkList(const QString &folder)
    : THaeringLinkList(TProgramFileLocation(folder.isEmpty() ? GetAppDataFolder() : folder, QString()),
                       KFileName)
{
}

// ---- one lane --------------------------------------------------------------------------

void TIntarsoLaneSettings::Assign(const TIntarsoLaneSettings &other)
{
  IPAddress = other.IPAddress;
  Number = other.Number;
  Port = other.Port;
  DepartmentNumber = other.DepartmentNumber;
}

void TIntarsoLaneSettings::Next()
{
  ++Number;
  qsizetype start = IPAddress.size();
  // Only ASCII digits count, because isDigit also accepts digits of other scripts.
  while (start > 0 && IPAddress[start - 1].isDigit() && IPAddress[start - 1].unicode() < 128)
    --start;
  // An address with no trailing digits, or with digits not preceded by a dot, is left alone. An
  // address made only of digits has start 0 and is still counted up.
  if (start == IPAddress.size() || (start > 0 && IPAddress[start - 1] != QLatin1Char('.')))
    return;
  bool ok = false;
  // A group too long for a 64-bit number fails to convert here and leaves the address unchanged.
  const qlonglong group = IPAddress.mid(start).toLongLong(&ok);
  // An address group ends at 255; the settings dialog tells the user so.
  if (!ok || group >= 255)
    return;
  IPAddress = IPAddress.left(start) + QString::number(group + 1);
}

QString TIntarsoLaneSettings::Key(int number, int department)
{
  // Negative departments are written as 0, so "none" has a single key. Thanks to the zero padding,
  // keys of non-negative values up to seven digits sort as department, then number; lane 3 of
  // department 12 gives "0000012:0000003".
  return QStringLiteral("%1:%2")
      .arg(std::max(department, 0), 7, 10, QLatin1Char('0'))
      .arg(number, 7, 10, QLatin1Char('0'));
}

QString TIntarsoLaneSettings::Key() const
{
  return Key(Number, DepartmentNumber);
}

// ---- the lanes -------------------------------------------------------------------------

const QString TIntarsoControlSettings::KFileName = QStringLiteral("Intarso.ini");

TIntarsoControlSettings::TIntarsoControlSettings(const QString &fileName)
    : FFileName(fileName.isEmpty() ? QDir(GetAppDataFolder()).filePath(KFileName) : fileName)
{
}

TIntarsoControlSettings::~TIntarsoControlSettings() = default;

std::unique_lock<std::recursive_mutex> TIntarsoControlSettings::Lock() const
{
  return std::unique_lock(FLock);
}

int TIntarsoControlSettings::Count() const
{
  std::lock_guard lock(FLock);
  return static_cast<int>(FLanes.size());
}

TIntarsoLaneSettings *TIntarsoControlSettings::Items(int index) const
{
  std::lock_guard lock(FLock);
  // An index outside 0 to Count()-1 goes to RaiseListIndexError before the vector is touched.
  if (!IsValidIndex(index))
    RaiseListIndexError(index);
  return FLanes[static_cast<size_t>(index)].get();
}

int TIntarsoControlSettings::IndexOf(const TIntarsoLaneSettings *lane) const
{
  std::lock_guard lock(FLock);
  for (size_t i = 0; i < FLanes.size(); ++i)
    if (FLanes[i].get() == lane)
      return static_cast<int>(i);
  return -1;
}

bool TIntarsoControlSettings::IsValidIndex(int index) const
{
  std::lock_guard lock(FLock);
  return index >= 0 && index < static_cast<int>(FLanes.size());
}

int TIntarsoControlSettings::DefaultPort() const
{
  std::lock_guard lock(FLock);
  return FDefaultPort;
}

void TIntarsoControlSettings::SetDefaultPort(int port)
{
  std::lock_guard lock(FLock);
  FDefaultPort = port;
}

TIntarsoLaneSettings *TIntarsoControlSettings::Add()
{
  std::lock_guard lock(FLock);
  // The index is cleared rather than updated; FindLane rebuilds it the next time it is needed.
  FIndex.clear();
  FLanes.push_back(std::make_unique<TIntarsoLaneSettings>());
  return FLanes.back().get();
}

void TIntarsoControlSettings::Remove(TIntarsoLaneSettings *lane)
{
  std::lock_guard lock(FLock);
  FIndex.clear();
  std::erase_if(FLanes, [lane](const auto &own) { return own.get() == lane; });
}

void TIntarsoControlSettings::Clear()
{
  std::lock_guard lock(FLock);
  FIndex.clear();
  FLanes.clear();
}

void TIntarsoControlSettings::RebuildIndex() const
{
  // Callers hold FLock. emplace keeps only the first lane of a repeated key, so the map can end up
  // with fewer entries than FLanes, and SortLanes checks for that.
  FIndex.clear();
  for (const auto &lane : FLanes)
    FIndex.emplace(lane->Key(), lane.get());
}

TIntarsoLaneSettings *TIntarsoControlSettings::FindLane(int number, int department) const
{
  std::lock_guard lock(FLock);
  // An empty map while lanes exist means the map is stale. With no lanes at all, the search finds
  // nothing and returns nullptr.
  if (FIndex.empty() && !FLanes.empty())
    RebuildIndex();
  const auto found = FIndex.find(TIntarsoLaneSettings::Key(number, department));
  return found == FIndex.end() ? nullptr : found->second;
}

void TIntarsoControlSettings::SortLanes()
{
  std::lock_guard lock(FLock);
  RebuildIndex();
  // Repeated keys leave the order untouched, because the map cannot place every lane.
  if (FIndex.size() != FLanes.size())
    return;
  std::vector<std::unique_ptr<TIntarsoLaneSettings>> sorted;
  sorted.reserve(FLanes.size());
  // The map yields its keys in order, and each lane is moved out of FLanes into place. Only the
  // owning pointers move, so lane pointers held by callers stay valid. find_if always succeeds
  // because the map was just built from FLanes.
  for (const auto &[key, lane] : FIndex)
  {
    const auto own =
        std::find_if(FLanes.begin(), FLanes.end(), [lane](const auto &l) { return l.get() == lane; });
    sorted.push_back(std::move(*own));
  }
  FLanes = std::move(sorted);
}

void TIntarsoControlSettings::DeselectAll()
{
  std::lock_guard lock(FLock);
  for (const auto &lane : FLanes)
    lane->Selected = false;
}

void TIntarsoControlSettings::SelectAll()
{
  std::lock_guard lock(FLock);
  for (const auto &lane : FLanes)
    lane->Selected = true;
}

void TIntarsoControlSettings::SelectLinked()
{
  std::lock_guard lock(FLock);
  for (const auto &lane : FLanes)
    if (lane->LinkItem.GetParticipantID() >= 1 || lane->LinkItem.GetDummy())
      lane->Selected = true;
}

void TIntarsoControlSettings::AssignLinks(const THaeringLinkList &list)
{
  std::lock_guard lock(FLock);
  for (const auto &lane : FLanes)
  {
    // Lanes numbered below 1 skip the lookup and have their link reset.
    const int index = lane->Number < 1 ? -1 : list.IndexOfLane(lane->Number);
    if (index < 0)
      lane->LinkItem.Reset();
    else
      lane->LinkItem.Assign(*list.Items(index));
  }
}

void TIntarsoControlSettings::Assign(const TIntarsoControlSettings &other)
{
  // Assigning to itself returns early, so the erase below never compares a list with itself.
  if (&other == this)
    return;
  std::lock_guard lock(FLock);
  // Both locks are taken in the same order: this object first, then the other.
  std::lock_guard otherLock(other.FLock);
  FDefaultPort = other.FDefaultPort;
  FIndex.clear();
  // Lanes whose number and department appear nowhere in the other object are removed. The
  // remaining lanes keep their own link, status and selection.
  std::erase_if(FLanes,
                [&other](const auto &lane)
                {
                  return std::none_of(other.FLanes.begin(), other.FLanes.end(),
                                      [&lane](const auto &o) {
                                        return o->Number == lane->Number &&
                                               o->DepartmentNumber == lane->DepartmentNumber;
                                      });
                });
  for (const auto &source : other.FLanes)
  {
    TIntarsoLaneSettings *target = FindLane(source->Number, source->DepartmentNumber);
    if (!target)
    {
      target = Add();
      // The new lane joins the index at once, so a second one of that key finds it.
      RebuildIndex();
    }
    target->Assign(*source);
  }
  // Sorting rebuilds the index, so lanes added here end up in key order.
  SortLanes();
}

void TIntarsoControlSettings::Load()
{
  // The file is read before the lock is taken, so the lock is not held during file reading.
  const TLinkIniSnapshot ini(FFileName);
  {
    std::lock_guard lock(FLock);
    const int count = ini.ReadInteger(KLanes, KCount, 0);
    // The default port is read before the lanes, because a lane without a Port key takes it.
    FDefaultPort = ini.ReadInteger(KLanes, KDefaultPortKey, FDefaultPort);
    FLanes.clear();
    FIndex.clear();
    // Lanes come from sections Lane1 to LaneCount. A missing section gives number -1 and
    // department -1, and a second such lane is dropped as a repeated key.
    for (int i = 1; i <= count; ++i)
    {
      auto lane = std::make_unique<TIntarsoLaneSettings>();
      const QString section = LaneSection(i);
      lane->Number = ini.ReadInteger(section, KNumber, -1);
      lane->IPAddress = ini.ReadString(section, KIPAddress, QString());
      lane->Port = ini.ReadInteger(section, KPort, FDefaultPort);
      lane->DepartmentNumber = ini.ReadInteger(section, KDepartmentNumber, -1);
      // A second section of a lane is ignored.
      if (FIndex.emplace(lane->Key(), lane.get()).second)
        FLanes.push_back(std::move(lane));
    }
  }
  // Sorting runs after the lock is released, and SortLanes takes the lock again itself.
  SortLanes();
}

void TIntarsoControlSettings::Save() const
{
  std::lock_guard lock(FLock);
  // Built as one text and written once; other sections, and lane sections
  // beyond the count, stay as they are.
  const TIniFile ini(FFileName);
  const int count = static_cast<int>(FLanes.size());
  std::vector<std::pair<QString, QList<QPair<QString, QString>>>> sections;
  // The sections this writer owns, compared without regard to case, are "Lanes" and Lane1 up to
  // the current count.
  auto owned = [count](const QString &section)
  {
    if (section.compare(KLanes, Qt::CaseInsensitive) == 0)
      return true;
    for (int i = 1; i <= count; ++i)
      if (section.compare(LaneSection(i), Qt::CaseInsensitive) == 0)
        return true;
    return false;
  };
  // Keys of ours that a section may hold; others in our sections stay.
  const QStringList ownKeys = {KCount, KDefaultPortKey, KNumber, KIPAddress, KPort, KDepartmentNumber};
  auto kept = [&](const QString &section)
  {
    QList<QPair<QString, QString>> values;
    for (const QString &key : ini.ReadSection(section))
      if (!owned(section) || !ownKeys.contains(key, Qt::CaseInsensitive))
        values.append({key, ini.ReadString(section, key, QString())});
    return values;
  };
  // Foreign sections come first, in the file's own order, followed by Lanes and then the lane
  // sections in list order.
  for (const QString &section : ini.ReadSections())
    if (!owned(section))
      sections.emplace_back(section, kept(section));
  QList<QPair<QString, QString>> lanes = {{KCount, QString::number(count)},
                                          {KDefaultPortKey, QString::number(FDefaultPort)}};
  lanes += kept(KLanes);
  sections.emplace_back(KLanes, lanes);
  for (int i = 1; i <= count; ++i)
  {
    const TIntarsoLaneSettings &lane = *FLanes[static_cast<size_t>(i - 1)];
    QList<QPair<QString, QString>> values = {{KNumber, QString::number(lane.Number)},
                                             {KIPAddress, lane.IPAddress}};
    // Port and department are left out when at their defaults, and Load reads those defaults back.
    // As a result, a department of 0 comes back as -1.
    if (lane.Port != FDefaultPort)
      values.append({KPort, QString::number(lane.Port)});
    if (lane.DepartmentNumber > 0)
      values.append({KDepartmentNumber, QString::number(lane.DepartmentNumber)});
    values += kept(LaneSection(i));
    sections.emplace_back(LaneSection(i), values);
  }
  QString text;
  for (const auto &[section, values] : sections)
  {
    text += QLatin1Char('[') + section + QStringLiteral("]\n");
    for (const auto &[key, value] : values)
    {
      // A line break would split a value into a new key, so such a value raises the exception. The
      // text is written only once it is fully built, so the file is left unchanged.
      if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(FFileName));
      text += key + QLatin1Char('=') + value + QLatin1Char('\n');
    }
  }
  WriteIniFileBytes(FFileName, text.toUtf8());
}

TIntarsoControlSettings &IntarsoControlSettings()
{
  // The static local is initialised only once, even when several threads call at the same time,
  // and Load runs inside that initialisation.
  static TIntarsoControlSettings *settings = []
  {
    // Kept until the process ends.
    auto *created = new TIntarsoControlSettings();
    created->Load();
    return created;
  }();
  return *settings;
}
