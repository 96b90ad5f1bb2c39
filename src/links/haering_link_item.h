#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TIniFile;
class TLinkIniSnapshot;

// One lane link: who shoots on a lane (a participant, a final or nobody) and
// how the installation is to run it. The Intarso link keeps its links in the
// same shape and ini layout, so both use this class.
class THaeringLinkItem
{
public:
  THaeringLinkItem();

  // Every field back to its default; the dummy mark is cleared.
  void Reset();
  // Copies every field, the dummy mark included.
  void Assign(const THaeringLinkItem &other);

  // Reads section "Item" + index; a missing key keeps the field's current value.
  void LoadFromIni(int index, const TIniFile &ini);
  void LoadFromIni(int index, const TLinkIniSnapshot &ini);
  // Writes every field into section "Item" + index.
  void SaveToIni(int index, TIniFile &ini) const;
  // The keys and values SaveToIni writes, in that order.
  QList<QPair<QString, QString>> IniValues() const;
  static QString SectionName(int index);

  int GetParticipantID() const { return FParticipantID; }
  // Clears the dummy mark.
  void SetParticipantID(int value);
  int GetFinalID() const { return FFinalID; }
  // Clears the dummy mark.
  void SetFinalID(int value);
  // Placeholder links of the lane-assignment windows; never stored.
  bool GetDummy() const { return FDummy; }
  void SetDummy(bool value) { FDummy = value; }

  int Lane;
  QString Name;
  QString License;
  int StartShotNr;
  // Stored and copied; the link itself gives it no meaning.
  int EventType;
  int TotalNumber;
  int Shots;
  QString DisciplineCode;
  int RegisterID;
  QString DisciplineName;
  int Positions;
  // 0 or less: the installation is sent 120.
  int ShootingTime;
  int SubSerieShots;
  int DepartmentNumber;
  int PositionNumber;
  int PositionsMainDiscipline;
  bool Tenth;

private:
  template <class TReader> void Load(int index, const TReader &ini);

  int FParticipantID;
  int FFinalID;
  bool FDummy;
};
