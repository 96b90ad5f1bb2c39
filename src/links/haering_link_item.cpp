/*
 * Holds one lane link's fields and their defaults, and moves them to and from ini sections named
 * "Item" plus an index. Load is one template shared by the file reader and the snapshot reader. It
 * reads each key with the field's current value as fallback, so a missing key keeps whatever the
 * item held. IniValues gives the keys and values in one fixed order, and both SaveToIni and the
 * list's one-piece save use it. Setting a participant or final ID clears the dummy mark.
 */
#include "links/haering_link_item.h"

#include "app/ini_file.h"
#include "links/link_ini_snapshot.h"

THaeringLinkItem::THaeringLinkItem()
{
  // The fields have no initializers, so Reset gives each its start value.
  Reset();
}

void THaeringLinkItem::Reset()
{
  // -1 is no lane. The lanes code puts the channel's number in its place before it writes an
  // occupation row.
  Lane = -1;
  Name.clear();
  License.clear();
  StartShotNr = 1;
  EventType = 0;
  FParticipantID = 0;
  TotalNumber = 0;
  FFinalID = 0;
  Shots = 60;
  DisciplineCode.clear();
  RegisterID = 0;
  DisciplineName.clear();
  Positions = 1;
  ShootingTime = 0;
  SubSerieShots = 10;
  DepartmentNumber = 1;
  PositionNumber = 1;
  PositionsMainDiscipline = 1;
  Tenth = false;
  FDummy = false;
}

void THaeringLinkItem::Assign(const THaeringLinkItem &other)
{
  *this = other;
}

void THaeringLinkItem::SetParticipantID(int value)
{
  // A link given a real ID is no longer a placeholder.
  FParticipantID = value;
  FDummy = false;
}

void THaeringLinkItem::SetFinalID(int value)
{
  FFinalID = value;
  FDummy = false;
}

QString THaeringLinkItem::SectionName(int index)
{
  // Index 0 gives "Item0" and index 12 gives "Item12".
  return QStringLiteral("Item") + QString::number(index);
}

void THaeringLinkItem::LoadFromIni(int index, const TIniFile &ini)
{
  // Both overloads forward to Load, so the key list lives in one place for both readers.
  Load(index, ini);
}

void THaeringLinkItem::LoadFromIni(int index, const TLinkIniSnapshot &ini)
{
  Load(index, ini);
}

template <class TReader> void THaeringLinkItem::Load(int index, const TReader &ini)
{
  const QString section = SectionName(index);
  // The lambdas read from this item's section. The field's present value is the fallback, so a
  // missing key leaves the field unchanged.
  auto integer = [&](const char *key, int current)
  { return ini.ReadInteger(section, QLatin1String(key), current); };
  auto text = [&](const char *key, const QString &current)
  { return ini.ReadString(section, QLatin1String(key), current); };
  Lane = integer("Lane", Lane);
  Name = text("Name", Name);
  License = text("License", License);
  StartShotNr = integer("StartShotNr", StartShotNr);
  EventType = integer("EventType", EventType);
  // The IDs are set directly, not through the setters, so loading does not clear the dummy mark.
  FParticipantID = integer("ParticipantID", FParticipantID);
  TotalNumber = integer("TotalNumber", TotalNumber);
  FFinalID = integer("FinalID", FFinalID);
  Shots = integer("Shots", Shots);
  DisciplineCode = text("DisciplineCode", DisciplineCode);
  RegisterID = integer("RegisterID", RegisterID);
  DisciplineName = text("DisciplineName", DisciplineName);
  Positions = integer("Positions", Positions);
  ShootingTime = integer("ShootingTime", ShootingTime);
  SubSerieShots = integer("SubSerieShots", SubSerieShots);
  DepartmentNumber = integer("DepartmentNumber", DepartmentNumber);
  PositionNumber = integer("PositionNumber", PositionNumber);
  PositionsMainDiscipline = integer("PositionsMainDiscipline", PositionsMainDiscipline);
  // Read as a boolean. IniValues writes it back as 1 or 0.
  Tenth = ini.ReadBool(section, QStringLiteral("Tenth"), Tenth);
}

// This order is the key order of every section written by SaveToIni and by the list's Save.
QList<QPair<QString, QString>> THaeringLinkItem::IniValues() const
{
  QList<QPair<QString, QString>> values;
  auto integer = [&](const char *key, int value) {
    values.append({QString::fromLatin1(key), QString::number(value)});
  };
  auto text = [&](const char *key, const QString &value) {
    values.append({QString::fromLatin1(key), value});
  };
  integer("Lane", Lane);
  text("Name", Name);
  text("License", License);
  integer("StartShotNr", StartShotNr);
  integer("EventType", EventType);
  integer("ParticipantID", FParticipantID);
  integer("TotalNumber", TotalNumber);
  integer("FinalID", FFinalID);
  integer("Shots", Shots);
  text("DisciplineCode", DisciplineCode);
  integer("RegisterID", RegisterID);
  text("DisciplineName", DisciplineName);
  integer("Positions", Positions);
  integer("ShootingTime", ShootingTime);
  integer("SubSerieShots", SubSerieShots);
  integer("DepartmentNumber", DepartmentNumber);
  integer("PositionNumber", PositionNumber);
  integer("PositionsMainDiscipline", PositionsMainDiscipline);
  // An ini boolean, as TIniFile writes it.
  integer("Tenth", Tenth ? 1 : 0);
  return values;
}

void THaeringLinkItem::SaveToIni(int index, TIniFile &ini) const
{
  const QString section = SectionName(index);
  // Each pair is written with its own call, unlike the list's Save, which builds the whole file
  // first.
  for (const auto &[key, value] : IniValues())
    ini.WriteString(section, key, value);
}
