/*
 * Shared shot-cell logic for entry grids: it reads and writes the shot behind a cell through the
 * list a subclass returns from CellShots, with shot numbers running from 1 to GetCount() - 1.
 * Lookups go through FindShot, which yields null outside that range, while writes go through
 * ShotAt or EnsureShot so that a number past the list can still be filled. The discipline copy
 * made by TakeCompetitionDiscipline is what DecideInnerTen, ReadShot and KeepsInnerTen consult.
 * Until that copy exists they work without one, and the score range keeps its defaults of 0 to 10.
 */
#include "entry/shot_cell_entry.h"

#include <QStringList>

#include "entry/result_entry.h"
#include "framework/number_format.h"
#include "model/competition_discipline.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/participant_bo.h"
#include "model/shooter_bo.h"
#include "model/vn_cache.h"
#include "scoring/result_calculator.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"

TShotCellEntry::TShotCellEntry() = default;

TShotCellEntry::~TShotCellEntry() = default;

int TShotCellEntry::DisciplineID() const
{
  // An entry with no discipline copied yet gives 0.
  return FDiscipline ? FDiscipline->GetDisciplineID() : 0;
}

const TShotItem *TShotCellEntry::FindShot(int shotNumber) const
{
  TShotList *shots = CellShots();
  // Number 0 and any number at or past GetCount() give null, so no reader of a cell looks outside
  // the list.
  if (!shots || shotNumber < 1 || shotNumber >= shots->GetCount())
    return nullptr;
  return &shots->GetShot(shotNumber);
}

TShotItem &TShotCellEntry::ShotAt(int shotNumber) const
{
  // Unlike FindShot this goes through EnsureShot and never yields null, so it serves the writes,
  // where the number may lie past the list.
  return CellShots()->EnsureShot(shotNumber);
}

QString TShotCellEntry::CellText(int shotNumber) const
{
  const TShotItem *shot = FindShot(shotNumber);
  // An empty shot shows as a blank cell even though its item still exists, as it does after
  // ClearShot.
  if (!shot || shot->Empty)
    return QString();
  return ShotCellText(shot->Value, DecimalEntry);
}

QString TShotCellEntry::HintText(int shotNumber) const
{
  const TShotItem *shot = FindShot(shotNumber);
  if (!shot || shot->Empty)
    return QString();
  // The lines are joined with CR LF. The position lines appear only for a shot with a position,
  // and the divisor line only when one is set, so a typed value, which EnterTypedValue strips of
  // both, shows just its number.
  QStringList lines{QStringLiteral("Nr = ") + IntToStr(shotNumber)};
  if (!shot->NoPosition)
  {
    // "#0.00##" gives at least two and up to four decimals, written with the user's separator.
    lines << QStringLiteral("X = ") +
                 FormatFloat(QStringLiteral("#0.00##"), shot->XOffset, UserFormatSettings());
    lines << QStringLiteral("Y = ") +
                 FormatFloat(QStringLiteral("#0.00##"), shot->YOffset, UserFormatSettings());
  }
  if (!shot->DivisorNull)
    lines << QStringLiteral("Teiler = ") +
                 FormatFloat(QStringLiteral("#0.0"), shot->Divisor, UserFormatSettings());
  return lines.join(QStringLiteral("\r\n"));
}

bool TShotCellEntry::IsInnerTen(int shotNumber) const
{
  const TShotItem *shot = FindShot(shotNumber);
  return shot && !shot->Empty && shot->InnerTen;
}

bool TShotCellEntry::IsHighValue(int shotNumber) const
{
  const TShotItem *shot = FindShot(shotNumber);
  // A value of exactly 10.0 counts; an empty shot never does, whatever value it still holds.
  return shot && !shot->Empty && shot->Value >= 10.0;
}

void TShotCellEntry::DecideInnerTen(TShotItem &shot) const
{
  ResultCalculator().CalculateShotItemInnerTen(FDiscipline.get(), shot);
}

void EnterTypedValue(TShotItem &shot, double value)
{
  // A typed value carries no reader measurements, so duration, position and divisor are dropped to
  // keep the data of an earlier read off the shot.
  shot.SetValue(value);
  shot.ClearDuration();
  shot.ClearPosition();
  shot.ClearDivisor();
}

bool ProcessInnerTenKey(TShotList &shots, int shotNumber, int maxScore, bool decimalEntry)
{
  // A shot that is already entered only has its flag toggled, and false keeps the cursor in the
  // cell.
  if (shotNumber >= 1 && shotNumber < shots.GetCount() && !shots.GetShot(shotNumber).Empty)
  {
    TShotItem &shot = shots.GetShot(shotNumber);
    shot.InnerTen = !shot.InnerTen;
    return false;
  }
  // Otherwise the cell is empty or past the list. With maxScore 10 it becomes a 10 marked as inner
  // ten; with whole-point entry that is complete and true moves the cursor on, while with decimal
  // entry false keeps it in the cell.
  TShotItem &shot = shots.EnsureShot(shotNumber);
  EnterTypedValue(shot, maxScore);
  // The flag is set directly here rather than decided by the discipline, because the key itself
  // marks it.
  shot.InnerTen = true;
  return !decimalEntry;
}

bool TShotCellEntry::ProcessInnerTenKey(int shotNumber)
{
  return ::ProcessInnerTenKey(*CellShots(), shotNumber, MaxScore, DecimalEntry);
}

bool TShotCellEntry::ClearShot(int shotNumber)
{
  // A number past the list returns false without growing the list.
  if (!FindShot(shotNumber))
    return false;
  // The item stays in the list and is only flagged empty, so CellText and HintText treat it as
  // blank.
  ShotAt(shotNumber).SetEmpty(true);
  return true;
}

void TShotCellEntry::TakeShooter(const TParticipantBO &participant, const TShooterBO &shooter)
{
  // A null register number gives an empty text, and the name reads "Last, First".
  RegisterID = participant.IsRegisterIDNull() ? QString() : IntToStr(participant.GetRegisterID());
  ShooterName = shooter.GetLastName() + QStringLiteral(", ") + shooter.GetFirstName();
}

void TShotCellEntry::TakeCompetitionDiscipline(const TCompetitionDiscipline &competitionDiscipline)
{
  DecimalEntry = competitionDiscipline.GetForceTenth();
  DisciplineDescription = competitionDiscipline.GetDisciplineCode().trimmed() + QStringLiteral(" - ") +
                          competitionDiscipline.GetDescription();
  TargetReaderTargetID = competitionDiscipline.GetTargetReaderTargetID();
  {
    // The cache lock is held only while finding and cloning the discipline; afterwards the entry
    // reads its own copy.
    TVnCacheLocker<TVnCache> lock(VnCache());
    // When the cache has no such discipline, FDiscipline is left unchanged.
    if (const TDiscipline *discipline =
            VnCache().GetDisciplines().FindByDisciplineID(competitionDiscipline.GetDisciplineID()))
      FDiscipline.reset(static_cast<TDiscipline *>(discipline->Clone().release()));
  }
  // Without a discipline, the calibre and the score range keep their defaults (MaxScore 10).
  if (FDiscipline)
  {
    Caliber = FDiscipline->GetCaliber();
    CaliberUnit = FDiscipline->GetCaliberUnit();
    MinScore = FDiscipline->GetMinScore();
    MaxScore = FDiscipline->GetMaxScore();
  }
}

bool TShotCellEntry::KeepsInnerTen(bool complete, const QString &cellText) const
{
  // All four must hold: the discipline sets no points threshold for the inner ten, the entry has
  // just completed, decimal entry is on, and the cell held text, that is, a shot.
  return FDiscipline && FDiscipline->IsInnerTenThresholdPointsNull() && complete && DecimalEntry &&
         !cellText.isEmpty();
}

void TShotCellEntry::EnterValue(int shotNumber, double value, bool keepInnerTen)
{
  TShotItem &shot = ShotAt(shotNumber);
  EnterTypedValue(shot, value);
  // With keepInnerTen false, the discipline decides the inner ten again for the new value.
  if (!keepInnerTen)
    DecideInnerTen(shot);
}

bool ReadShotItem(const TTargetReaderShot &readerShot, int maxScore, const TDiscipline *discipline,
                  TShotItem &item)
{
  // A negative reader value is taken as 0, and its position is then ignored.
  item.SetValue(readerShot.GetValue() >= 0 ? readerShot.GetValue() : 0.0);
  if (readerShot.GetValue() >= 0 && !readerShot.GetNoPosition())
  {
    item.SetXOffset(readerShot.GetX());
    item.SetYOffset(readerShot.GetY());
  }
  // The shot column holds no more than a typed value may.
  if (item.Value >= maxScore + 0.9001)
    return false;
  // Reached only for a value that fits: with maxScore 10, 10.9 passes (it is below 10.9001) and
  // 10.95 is refused. A refused item keeps the value and position already set, but its inner ten
  // is not decided.
  ResultCalculator().CalculateShotItemInnerTen(discipline, item);
  return true;
}

bool TShotCellEntry::ReadShot(const TTargetReaderShot &readerShot, TShotItem &item) const
{
  return ReadShotItem(readerShot, MaxScore, FDiscipline.get(), item);
}

void SetReaderTarget(TTargetReaderInitSettings &settings, double caliber, const QString &caliberUnit,
                     int targetReaderTargetID)
{
  settings.Caliber = caliber;
  // The unit is compared without regard to case: "mm" gives 1, "inch" gives 2, and any other text
  // gives 0.
  if (caliberUnit.compare(QStringLiteral("mm"), Qt::CaseInsensitive) == 0)
    settings.CaliberUnit = 1;
  else if (caliberUnit.compare(QStringLiteral("inch"), Qt::CaseInsensitive) == 0)
    settings.CaliberUnit = 2;
  else
    settings.CaliberUnit = 0;
  // Target IDs from 0 to 23 pass through unchanged; any other ID falls back to 0.
  settings.TargetType = targetReaderTargetID >= 0 && targetReaderTargetID <= 23 ? targetReaderTargetID : 0;
}

TTargetReaderInitSettings TShotCellEntry::ReaderSettings(int shots, int serieSize, bool printerEnabled) const
{
  TTargetReaderInitSettings settings;
  SetReaderTarget(settings, Caliber, CaliberUnit, TargetReaderTargetID);
  // The divisor is always off and the print text always empty here, whatever the discipline says.
  settings.Divisor = false;
  settings.PrinterEnabled = printerEnabled;
  settings.PrintText.clear();
  settings.Shots = shots;
  settings.ShotsOnVisual = ShotsOnVisual;
  settings.SerieSize = serieSize;
  settings.Tenth = DecimalEntry;
  return settings;
}
