#pragma once

// What the entry of a participant's total and the entry of an extra series
// do alike with the shot behind a cell: its text and hint, the inner-ten and
// clear keys, a typed or read value taken into the shot, the reader's
// settings, and the layout values that come from the competition
// discipline. Each entry keeps what its own grid means: where its shot list
// lives, how its cells map to shots, and what a refused value does to the
// cell.

#include <QChar>
#include <QString>

#include <memory>

#include "app/target_reader_types.h"

class TCompetitionDiscipline;
class TDiscipline;
class TParticipantBO;
class TShooterBO;
class TShotItem;
class TShotList;

// What a key typed in a shot cell did.
struct TShotCellKey
{
  // The cell's new text.
  QString Text;
  // The entry is complete: the cursor moves on.
  bool Complete = false;
  // The shot list changed (subtotals and picture are refreshed).
  bool Changed = false;
};

// A typed value into the shot: no longer empty, without duration,
// position or divisor (its inner ten is left to the caller).
void EnterTypedValue(TShotItem &shot, double value);
// "*" on the list's shot: toggles the inner ten of an entered shot, or
// enters maxScore as an inner ten in an empty one; true when the cursor
// moves on then (whole-point entry).
bool ProcessInnerTenKey(TShotList &shots, int shotNumber, int maxScore, bool decimalEntry);
// A reader's shot as an item: its value (0 for an invalid one) and
// position, the inner ten decided by the discipline; false when the value
// does not fit the shot column of a discipline scoring up to maxScore.
bool ReadShotItem(const TTargetReaderShot &readerShot, int maxScore, const TDiscipline *discipline,
                  TShotItem &item);
// The target the reader is set up for: calibre, its unit and target type.
void SetReaderTarget(TTargetReaderInitSettings &settings, double caliber, const QString &caliberUnit,
                     int targetReaderTargetID);

class TShotCellEntry
{
public:
  virtual ~TShotCellEntry();
  TShotCellEntry(const TShotCellEntry &) = delete;
  TShotCellEntry &operator=(const TShotCellEntry &) = delete;

  // The text of the shot's cell; empty for an empty or missing shot.
  QString CellText(int shotNumber) const;
  // A hint with number, position and divisor; empty for an empty shot.
  QString HintText(int shotNumber) const;
  // The shot of that number; none when the list does not reach it.
  const TShotItem *FindShot(int shotNumber) const;
  // The shot exists and is an inner ten.
  bool IsInnerTen(int shotNumber) const;
  // The shot exists and its value is 10 or more.
  bool IsHighValue(int shotNumber) const;

  // "*": toggles the inner ten of an entered shot, or enters MaxScore as an
  // inner ten in an empty cell; true when the cursor moves on then.
  bool ProcessInnerTenKey(int shotNumber);
  // Delete: the shot becomes empty; true when the list reaches it.
  bool ClearShot(int shotNumber);

  // What each entry does with a typed key, a reader's shot and the reader's
  // settings, by the rules of its own grid.
  virtual TShotCellKey ProcessKey(int shotNumber, const QString &cellText, QChar key) = 0;
  virtual bool ApplyReaderShot(int shotNumber, const TTargetReaderShot &readerShot) = 0;
  virtual TTargetReaderInitSettings ReaderInitSettings(bool printerEnabled) const = 0;
  // The shot list the cells show, once opened.
  virtual TShotList &Shots() const = 0;

  int DisciplineID() const;

  // Layout values.
  bool DecimalEntry = true;
  int MinScore = 0;
  int MaxScore = 10;
  int DivisorLimit = -1;
  double DivisorFactor = 1.0;
  int ShotsOnVisual = 1;
  double Caliber = 0.0;
  QString CaliberUnit;
  int TargetReaderTargetID = 0;
  QString ShooterName;
  QString RegisterID;
  QString DisciplineDescription;
  QString ClassPersonal;

protected:
  TShotCellEntry();

  // The shot list the cells show; none before it is opened.
  virtual TShotList *CellShots() const = 0;
  TShotItem &ShotAt(int shotNumber) const;
  void DecideInnerTen(TShotItem &shot) const;

  // Register number and name of the participant's shooter.
  void TakeShooter(const TParticipantBO &participant, const TShooterBO &shooter);
  // Decimal entry, description, reader target and the discipline's caliber
  // and score range; the discipline is copied from the cache.
  void TakeCompetitionDiscipline(const TCompetitionDiscipline &competitionDiscipline);
  // A decimal entry completed over a cell that held a shot keeps the inner
  // ten the operator marked, unless the discipline decides it by points.
  bool KeepsInnerTen(bool complete, const QString &cellText) const;
  // A typed value into the shot: position, duration and divisor go, the
  // inner ten is decided again unless kept.
  void EnterValue(int shotNumber, double value, bool keepInnerTen);
  // The shot column holds no more than a typed value may: a larger value
  // would abort the store.
  bool FitsShotColumn(double value) const { return value < MaxScore + 0.9001; }
  // A reader's shot as an item (value and position, inner ten decided);
  // false when its value does not fit the shot column.
  bool ReadShot(const TTargetReaderShot &readerShot, TShotItem &item) const;
  // The reader's settings for so many shots in series of serieSize.
  TTargetReaderInitSettings ReaderSettings(int shots, int serieSize, bool printerEnabled) const;

  std::unique_ptr<TDiscipline> FDiscipline;
};
