#pragma once

// The entry of one total of a multi-discipline participant without its
// window: the combined result holds the parts one after the other (part k
// holds shots (k - 1) * N + 1 to k * N), each part follows the rules of its
// own competition discipline and keeps the result of its linked
// participant (the same shooter entered in that discipline on its own) in
// step with the combined one.

#include <QChar>
#include <QString>

#include <memory>

#include "app/target_reader_types.h"
#include "entry/result_entry.h"
#include "scoring/shot_list.h"

class TCompetitionDiscipline;
class TCompetitionDisciplinesBO;
class TDiscipline;
class TFwCustomSQLConnection;
class TOpenMatchCompetitionSettings;
class TParticipantBO;
class TParticipantResult;
class TTeamBO;

struct TSerieCalculationInfo
{
  TSerieCalculationInfo();
  ~TSerieCalculationInfo();

  int SerieCount = 0;
  int ShotCount = 0;
  int PersonalShots = 0;
  int TeamShots = 0;
  std::unique_ptr<TParticipantBO> Participant;
  std::unique_ptr<TParticipantResult> Result;
  TShotList Shots;
  std::unique_ptr<TTeamBO> Team;
  const TCompetitionDiscipline *CompetitionDiscipline = nullptr;
  bool Active = false;
  int MaxScore = 10;
  int MinScore = 0;
  double Caliber = 0.0;
  QString CaliberUnit;
  int TargetReaderTargetID = 0;
  std::unique_ptr<TDiscipline> Discipline;
  // The caption of the part's grid.
  QString Description;

  // The part has a participant of its own in its competition discipline.
  bool HasLinkedParticipant() const;
  int DisciplineID() const;
};

struct TMultiDisciplineFigures
{
  // Per part: series 1 to 6 and the part's total.
  TResultEntryFigure Whole[3][6];
  TResultEntryFigure Tenth[3][6];
  TResultEntryFigure PartWhole[3];
  TResultEntryFigure PartTenth[3];
  TResultEntryFigure PersonalWhole;
  TResultEntryFigure PersonalTenth;
  TResultEntryFigure TeamWhole;
  TResultEntryFigure TeamTenth;
};

class TMultiDisciplineEntry
{
public:
  static constexpr int KPartCount = 3;

  TMultiDisciplineEntry();
  ~TMultiDisciplineEntry();
  TMultiDisciplineEntry(const TMultiDisciplineEntry &) = delete;
  TMultiDisciplineEntry &operator=(const TMultiDisciplineEntry &) = delete;

  // Loads the combined result's shots, the combined participant and the
  // linked participants with their results, lays out the parts and splits
  // the shots into them; reads through the connection.
  void Open(TFwCustomSQLConnection &connection, TParticipantResult &result);

  // The combined participant's layout (header texts, ShotCount,
  // SerieSize, ...), its result and its automatic prints.
  TResultEntry &Combined() const { return *FCombined; }
  TSerieCalculationInfo &Part(int index) const { return *FParts[index]; }
  // The number of parts that exist (2 or 3).
  int ActivePartCount() const;
  int MultiDiscipline() const { return FMultiDiscipline; }

  // ---- grids of the parts (part index from 0, shot number within the part) --
  bool IsShotCell(int part, int column, int row) const;
  QString CellText(int part, int shotNumber) const;
  const TShotItem *FindShot(int part, int shotNumber) const;
  TResultEntryKey ProcessKey(int part, int shotNumber, const QString &cellText, QChar key);
  bool ProcessInnerTenKey(int part, int shotNumber);
  void ClearShot(int part, int shotNumber);
  bool ApplyReaderShot(int part, int shotNumber, const TTargetReaderShot &readerShot);
  int CopyShots(int part, const TShotList &source, int shotNumber);
  TTargetReaderInitSettings ReaderInitSettings(int part, bool printerEnabled) const;

  TMultiDisciplineFigures UpdateSubtotals() const;

  // ---- shots between the parts and the results ---------------------------------------
  void Split();
  void WriteBack();

  // Writes everything back and stores the linked results and the combined
  // one with the recalculation of the combined participant and its links,
  // in one transaction of the connection.
  void StoreResult(TFwCustomSQLConnection &connection);
  void PrintAfterStore();

  bool DecimalEntry = false;
  QString ShotsPersonalText;
  QString ShotsTeamText;

private:
  void LoadParticipants(TFwCustomSQLConnection &connection);
  void LayoutParts();
  void BindPart(TSerieCalculationInfo &part, const TCompetitionDiscipline *competitionDiscipline);
  void DecideInnerTen(int part, TShotItem &shot) const;

  std::unique_ptr<TResultEntry> FCombined;
  std::unique_ptr<TSerieCalculationInfo> FParts[KPartCount];
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  std::unique_ptr<TOpenMatchCompetitionSettings> FSettings;
  TParticipantResult *FResult = nullptr;
  int FMultiDiscipline = 1;
};
