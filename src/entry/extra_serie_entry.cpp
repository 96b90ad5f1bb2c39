#include "entry/extra_serie_entry.h"

#include <QStringList>

#include "app/database.h"
#include "app/shot_value_entry.h"
#include "entry/result_entry.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/divisor_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "model/shooter_bo.h"
#include "model/unlimited_series_settings.h"
#include "model/vn_cache.h"
#include "scoring/competition_cache_copies.h"
#include "scoring/divisor_serie_result.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/result_calculator.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"
#include "scoring/unlimited_serie_result.h"

namespace
{
// Derived unlimited series are numbered below this; extra ones from it up.
constexpr int KFirstExtraUnlimitedSerie = 101;
} // namespace

TExtraSerieEntry::TExtraSerieEntry(TExtraSerieKind kind)
    : FKind(kind), FParticipant(std::make_unique<TParticipantBO>()), FShooter(std::make_unique<TShooterBO>()),
      FDisciplines(std::make_unique<TCompetitionDisciplinesBO>()),
      FSettings(std::make_unique<TOpenMatchCompetitionSettings>())
{
  CopyCachedDisciplines(nullptr, *FDisciplines);
  CopyCachedSettings(nullptr, *FSettings);
}

TExtraSerieEntry::~TExtraSerieEntry() = default;

int TExtraSerieEntry::DisciplineID() const
{
  return FDiscipline ? FDiscipline->GetDisciplineID() : 0;
}

void TExtraSerieEntry::Open(int participantID, TShotList &shots)
{
  FShots = &shots;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    FParticipant->SetParticipantID(participantID);
    scope->Load(*FParticipant);
    FShooter->SetShooterID(FParticipant->GetShooterID());
    scope->Load(*FShooter);
    scope.Commit();
  }
  LoadParameters();
}

void TExtraSerieEntry::LoadParameters()
{
  SerieSize = FKind == TExtraSerieKind::Divisor ? FSettings->GetDivisorSettings().GetShots()
                                                : FSettings->GetUnlimitedSeriesSettings().GetShots();
  DecimalEntry = true;
  MinScore = 0;
  MaxScore = 10;
  DivisorLimit = -1;
  DivisorFactor = 1.0;
  FDiscipline.reset();

  RegisterID = FParticipant->IsRegisterIDNull() ? QString() : IntToStr(FParticipant->GetRegisterID());
  ShooterName = FShooter->GetLastName() + QStringLiteral(", ") + FShooter->GetFirstName();

  const TCompetitionDiscipline *competitionDiscipline =
      FDisciplines->FindByCompetitionDisciplineID(FParticipant->GetCompetitionDisciplineID());
  if (competitionDiscipline)
  {
    DecimalEntry = competitionDiscipline->GetForceTenth();
    DisciplineDescription = competitionDiscipline->GetDisciplineCode().trimmed() + QStringLiteral(" - ") +
                            competitionDiscipline->GetDescription();
    TargetReaderTargetID = competitionDiscipline->GetTargetReaderTargetID();
    {
      TVnCacheLocker<TVnCache> lock(VnCache());
      if (const TDiscipline *discipline =
              VnCache().GetDisciplines().FindByDisciplineID(competitionDiscipline->GetDisciplineID()))
        FDiscipline.reset(static_cast<TDiscipline *>(discipline->Clone().release()));
    }
    if (FDiscipline)
    {
      Caliber = FDiscipline->GetCaliber();
      CaliberUnit = FDiscipline->GetCaliberUnit();
      MinScore = FDiscipline->GetMinScore();
      MaxScore = FDiscipline->GetMaxScore();
    }
    if (FKind == TExtraSerieKind::Divisor)
    {
      if (FSettings->GetDivisorSettings().GetMaximumScore() >= 1)
        DivisorLimit = FSettings->GetDivisorSettings().GetMaximumScore();
      if (!competitionDiscipline->IsDivisorMaximumScoreNull())
        DivisorLimit = competitionDiscipline->GetDivisorMaximumScore();
      if (!competitionDiscipline->IsDivisorFactorNull())
        DivisorFactor = competitionDiscipline->GetDivisorFactor();
    }
  }
  else
    DisciplineDescription.clear();

  RequiredShots = 0;
  ShotsOnVisual = 1;
  ClassPersonal.clear();
  if (!FParticipant->IsClassIDNull())
  {
    const int classID = FParticipant->GetClassID();
    const TCompetitionCategory *category = FDisciplines->FindCategoryByClassID(classID);
    const TCompetitionClass *cls = FDisciplines->FindClass(classID);
    if (category && cls)
    {
      RequiredShots = SerieSize;
      ClassPersonal = category->GetDescription();
      if (!cls->GetDescription().isEmpty())
        ClassPersonal += QStringLiteral(" - ") + cls->GetDescription();
      if (cls->GetShotsOnVisual() > 0)
        ShotsOnVisual = cls->GetShotsOnVisual();
      if (FKind == TExtraSerieKind::Unlimited && !DecimalEntry)
        DecimalEntry = category->GetUnlimitedSerieTenth();
    }
  }
}

const TShotItem *TExtraSerieEntry::FindShot(int shotNumber) const
{
  if (!FShots || shotNumber < 1 || shotNumber >= FShots->GetCount())
    return nullptr;
  return &FShots->GetShot(shotNumber);
}

QString TExtraSerieEntry::CellText(int shotNumber) const
{
  const TShotItem *shot = FindShot(shotNumber);
  if (!shot || shot->Empty)
    return QString();
  return ShotCellText(shot->Value, DecimalEntry);
}

QString TExtraSerieEntry::HintText(int shotNumber) const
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

bool TExtraSerieEntry::IsInnerTen(int shotNumber) const
{
  const TShotItem *shot = FindShot(shotNumber);
  return shot && !shot->Empty && shot->InnerTen;
}

bool TExtraSerieEntry::IsHighValue(int shotNumber) const
{
  const TShotItem *shot = FindShot(shotNumber);
  return shot && !shot->Empty && shot->Value >= 10.0;
}

void TExtraSerieEntry::DecideInnerTen(TShotItem &shot) const
{
  ResultCalculator().CalculateShotItemInnerTen(FDiscipline.get(), shot);
}

TExtraSerieKey TExtraSerieEntry::ProcessKey(int shotNumber, const QString &cellText, QChar key)
{
  const TShotValueKeyResult entry = ProcessShotValueKey(cellText, key, MinScore, MaxScore, DecimalEntry);
  TExtraSerieKey outcome;
  outcome.Text = entry.NewText;
  outcome.Complete = entry.Complete;
  if (entry.NewText.isEmpty())
  {
    if (FindShot(shotNumber))
    {
      FShots->EnsureShot(shotNumber).SetEmpty(true);
      outcome.Changed = true;
    }
    return outcome;
  }
  const double value = ShotTextToValue(entry.NewText);
  // A value the shot column cannot hold stays out of the shot; the cell
  // keeps the typed text until it is changed.
  if (value >= MaxScore + 0.9001)
    return outcome;
  const bool keepInnerTen = FDiscipline && FDiscipline->IsInnerTenThresholdPointsNull() && DecimalEntry &&
                            entry.Complete && !cellText.isEmpty();
  TShotItem &shot = FShots->EnsureShot(shotNumber);
  shot.SetValue(value);
  shot.ClearDuration();
  shot.ClearPosition();
  shot.ClearDivisor();
  if (!keepInnerTen)
    DecideInnerTen(shot);
  outcome.Changed = true;
  return outcome;
}

bool TExtraSerieEntry::ProcessInnerTenKey(int shotNumber)
{
  const TShotItem *existing = FindShot(shotNumber);
  if (existing && !existing->Empty)
  {
    FShots->EnsureShot(shotNumber).InnerTen = !existing->InnerTen;
    return false;
  }
  TShotItem &shot = FShots->EnsureShot(shotNumber);
  shot.SetValue(MaxScore);
  shot.InnerTen = true;
  shot.ClearDuration();
  shot.ClearPosition();
  shot.ClearDivisor();
  return !DecimalEntry;
}

void TExtraSerieEntry::ClearShot(int shotNumber)
{
  if (FindShot(shotNumber))
    FShots->EnsureShot(shotNumber).SetEmpty(true);
}

bool TExtraSerieEntry::ApplyReaderShot(int shotNumber, const TTargetReaderShot &readerShot)
{
  TShotItem item;
  item.SetValue(readerShot.GetValue() >= 0 ? readerShot.GetValue() : 0.0);
  if (readerShot.GetValue() >= 0 && !readerShot.GetNoPosition())
  {
    item.SetXOffset(readerShot.GetX());
    item.SetYOffset(readerShot.GetY());
  }
  // The shot column holds no more than a typed value may; a larger reader
  // value would abort the store.
  if (item.Value >= MaxScore + 0.9001)
    return false;
  DecideInnerTen(item);
  TShotItem &shot = FShots->EnsureShot(shotNumber);
  shot.Assign(item);
  if (FKind == TExtraSerieKind::Divisor)
    shot.CalculateDivisor(DivisorFactor, DivisorLimit);
  else
    shot.ClearDivisor();
  return true;
}

TTargetReaderInitSettings TExtraSerieEntry::ReaderInitSettings(bool printerEnabled) const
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
  settings.Shots = RequiredShots;
  settings.ShotsOnVisual = ShotsOnVisual;
  settings.SerieSize = SerieSize;
  settings.Tenth = DecimalEntry;
  return settings;
}

TExtraSerieSubtotal TExtraSerieEntry::Subtotal() const
{
  TExtraSerieSubtotal subtotal;
  const int whole = FShots->GetIntegerSum(1, SerieSize);
  const double tenth = FShots->GetDecimalSum(1, SerieSize);
  subtotal.Whole = IntToStr(whole) + QStringLiteral(" ");
  subtotal.Tenth = FormatFloat(QStringLiteral("##0.0"), tenth, UserFormatSettings()) + QStringLiteral(" ");
  subtotal.WholeBlue = whole >= 100;
  subtotal.TenthBlue = tenth >= 100.0;
  return subtotal;
}

double TExtraSerieEntry::SerieTotal() const
{
  return DecimalEntry ? FShots->GetDecimalSum(1, SerieSize) : FShots->GetIntegerSum(1, SerieSize);
}

void TExtraSerieEntry::StoreDivisorSerie(TDivisorSerieResult &serie)
{
  serie.SaveShots();
  serie.SetDerivedSerie(false);
  serie.SetTotal(SerieTotal());
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(serie);
  TParticipantCalculateTotals calculation;
  calculation.Execute(*scope, serie.GetParticipantID(), -1);
  scope.Commit();
}

void TExtraSerieEntry::StoreUnlimitedSerie(TUnlimitedSerieResult &serie)
{
  serie.SaveShots();
  serie.SetDerivedSerie(false);
  serie.SetSerie(SerieTotal());
  TFwTransactionScope scope(VnDatabase().GetConnection());
  if (serie.IsNew())
  {
    // Read inside the storing transaction, so the number is the one this
    // store sees.
    const auto query = scope->CreateQuery(
        QStringLiteral("SELECT MAX(SerieNumber) AS SerieNumber FROM UnlimitedSeries WHERE ParticipantID = "
                       ":ParticipantID and DerivedSerie = :DerivedSerie"));
    scope->SetParamAsInteger(*query, QStringLiteral("ParticipantID"), serie.GetParticipantID());
    scope->SetParamAsInteger(*query, QStringLiteral("DerivedSerie"), 0);
    query->Open();
    int highest = 0;
    if (!query->Eof() && !query->IsNull(QStringLiteral("SerieNumber")))
      highest = query->AsInteger(QStringLiteral("SerieNumber"));
    query->Close();
    serie.SetSerieNumber(std::max(highest + 1, KFirstExtraUnlimitedSerie));
  }
  scope->Store(serie);
  TParticipantCalculateTotals calculation;
  calculation.Execute(*scope, serie.GetParticipantID(), -1);
  scope.Commit();
}
