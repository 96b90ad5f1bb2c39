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
  return FDiscipline ? FDiscipline->GetDisciplineID() : 0;
}

const TShotItem *TShotCellEntry::FindShot(int shotNumber) const
{
  TShotList *shots = CellShots();
  if (!shots || shotNumber < 1 || shotNumber >= shots->GetCount())
    return nullptr;
  return &shots->GetShot(shotNumber);
}

TShotItem &TShotCellEntry::ShotAt(int shotNumber) const
{
  return CellShots()->EnsureShot(shotNumber);
}

QString TShotCellEntry::CellText(int shotNumber) const
{
  const TShotItem *shot = FindShot(shotNumber);
  if (!shot || shot->Empty)
    return QString();
  return ShotCellText(shot->Value, DecimalEntry);
}

QString TShotCellEntry::HintText(int shotNumber) const
{
  const TShotItem *shot = FindShot(shotNumber);
  if (!shot || shot->Empty)
    return QString();
  QStringList lines{QStringLiteral("Nr = ") + IntToStr(shotNumber)};
  if (!shot->NoPosition)
  {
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
  return shot && !shot->Empty && shot->Value >= 10.0;
}

void TShotCellEntry::DecideInnerTen(TShotItem &shot) const
{
  ResultCalculator().CalculateShotItemInnerTen(FDiscipline.get(), shot);
}

bool TShotCellEntry::ProcessInnerTenKey(int shotNumber)
{
  const TShotItem *existing = FindShot(shotNumber);
  if (existing && !existing->Empty)
  {
    ShotAt(shotNumber).InnerTen = !existing->InnerTen;
    return false;
  }
  TShotItem &shot = ShotAt(shotNumber);
  shot.SetValue(MaxScore);
  shot.InnerTen = true;
  shot.ClearDuration();
  shot.ClearPosition();
  shot.ClearDivisor();
  return !DecimalEntry;
}

bool TShotCellEntry::ClearShot(int shotNumber)
{
  if (!FindShot(shotNumber))
    return false;
  ShotAt(shotNumber).SetEmpty(true);
  return true;
}

void TShotCellEntry::TakeShooter(const TParticipantBO &participant, const TShooterBO &shooter)
{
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
    TVnCacheLocker<TVnCache> lock(VnCache());
    if (const TDiscipline *discipline =
            VnCache().GetDisciplines().FindByDisciplineID(competitionDiscipline.GetDisciplineID()))
      FDiscipline.reset(static_cast<TDiscipline *>(discipline->Clone().release()));
  }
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
  return FDiscipline && FDiscipline->IsInnerTenThresholdPointsNull() && complete && DecimalEntry &&
         !cellText.isEmpty();
}

void TShotCellEntry::EnterValue(int shotNumber, double value, bool keepInnerTen)
{
  TShotItem &shot = ShotAt(shotNumber);
  shot.SetValue(value);
  shot.ClearDuration();
  shot.ClearPosition();
  shot.ClearDivisor();
  if (!keepInnerTen)
    DecideInnerTen(shot);
}

bool TShotCellEntry::ReadShot(const TTargetReaderShot &readerShot, TShotItem &item) const
{
  item.SetValue(readerShot.GetValue() >= 0 ? readerShot.GetValue() : 0.0);
  if (readerShot.GetValue() >= 0 && !readerShot.GetNoPosition())
  {
    item.SetXOffset(readerShot.GetX());
    item.SetYOffset(readerShot.GetY());
  }
  if (!FitsShotColumn(item.Value))
    return false;
  DecideInnerTen(item);
  return true;
}

TTargetReaderInitSettings TShotCellEntry::ReaderSettings(int shots, int serieSize, bool printerEnabled) const
{
  TTargetReaderInitSettings settings;
  settings.Caliber = Caliber;
  if (CaliberUnit.compare(QStringLiteral("mm"), Qt::CaseInsensitive) == 0)
    settings.CaliberUnit = 1;
  else if (CaliberUnit.compare(QStringLiteral("inch"), Qt::CaseInsensitive) == 0)
    settings.CaliberUnit = 2;
  else
    settings.CaliberUnit = 0;
  settings.TargetType = TargetReaderTargetID >= 0 && TargetReaderTargetID <= 23 ? TargetReaderTargetID : 0;
  settings.Divisor = false;
  settings.PrinterEnabled = printerEnabled;
  settings.PrintText.clear();
  settings.Shots = shots;
  settings.ShotsOnVisual = ShotsOnVisual;
  settings.SerieSize = serieSize;
  settings.Tenth = DecimalEntry;
  return settings;
}
