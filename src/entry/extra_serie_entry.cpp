/*
 * Drives the entry of one extra divisor or unlimited series. The constructor copies the cached
 * discipline tree and settings, and Open loads the participant and shooter and derives the entry
 * parameters. The inherited shot-cell entry then calls ProcessKey and ApplyReaderShot, which
 * change the shot list passed to Open. Subtotal and SerieTotal read that list over shots 1 to
 * SerieSize, and the two store methods write the series and recalculate the participant's totals
 * in one transaction. Open must run before the other calls, since FShots stays null until then.
 */
#include "entry/extra_serie_entry.h"

#include <QStringList>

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

void TExtraSerieEntry::Open(TFwCustomSQLConnection &connection, int participantID, TShotList &shots)
{
  // The list is not owned, so it must stay valid for as long as entry goes on.
  FShots = &shots;
  {
    TFwTransactionScope scope(connection);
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
  // Every parameter is reset first, so a later Open for another participant keeps no values from
  // the previous one.
  SerieSize = FKind == TExtraSerieKind::Divisor ? FSettings->GetDivisorSettings().GetShots()
                                                : FSettings->GetUnlimitedSeriesSettings().GetShots();
  DecimalEntry = true;
  MinScore = 0;
  MaxScore = 10;
  DivisorLimit = -1;
  DivisorFactor = 1.0;
  FDiscipline.reset();

  TakeShooter(*FParticipant, *FShooter);

  const TCompetitionDiscipline *competitionDiscipline =
      FDisciplines->FindByCompetitionDisciplineID(FParticipant->GetCompetitionDisciplineID());
  if (competitionDiscipline)
  {
    TakeCompetitionDiscipline(*competitionDiscipline);
    if (FKind == TExtraSerieKind::Divisor)
    {
      // The limit comes from the settings when they give 1 or more, and the competition
      // discipline's own value overrides it; with neither, it stays -1. The factor stays 1.0
      // unless the discipline sets one.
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
  // Class values apply only when both category and class are found; otherwise no fixed shot count
  // is required and ShotsOnVisual stays 1. Category Youth with class A gives "Youth - A", and a
  // class without a description gives "Youth".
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

TExtraSerieKey TExtraSerieEntry::ProcessKey(int shotNumber, const QString &cellText, QChar key)
{
  const TShotValueKeyResult entry = ProcessShotValueKey(cellText, key, MinScore, MaxScore, DecimalEntry);
  TExtraSerieKey outcome;
  outcome.Text = entry.NewText;
  outcome.Complete = entry.Complete;
  // Emptied text clears the shot, and Changed reports whether ClearShot changed anything.
  if (entry.NewText.isEmpty())
  {
    outcome.Changed = ClearShot(shotNumber);
    return outcome;
  }
  const double value = ShotTextToValue(entry.NewText);
  // A value the shot column cannot hold stays out of the shot; unlike the
  // total's grid, this single row keeps the typed text until it is changed.
  if (!FitsShotColumn(value))
    return outcome;
  // Changed becomes true only once the value is in the shot.
  EnterValue(shotNumber, value, KeepsInnerTen(entry.Complete, cellText));
  outcome.Changed = true;
  return outcome;
}

bool TExtraSerieEntry::ApplyReaderShot(int shotNumber, const TTargetReaderShot &readerShot)
{
  TShotItem item;
  // A refused reader value leaves the shot untouched.
  if (!ReadShot(readerShot, item))
    return false;
  TShotItem &shot = ShotAt(shotNumber);
  shot.Assign(item);
  // The divisor is computed from the reader's shot with the loaded factor and limit, and an
  // unlimited series keeps no divisor.
  if (FKind == TExtraSerieKind::Divisor)
    shot.CalculateDivisor(DivisorFactor, DivisorLimit);
  else
    shot.ClearDivisor();
  return true;
}

TTargetReaderInitSettings TExtraSerieEntry::ReaderInitSettings(bool printerEnabled) const
{
  // The reader is given the required shots, which are 0 when the class is unknown, and the series
  // size.
  return ReaderSettings(RequiredShots, SerieSize, printerEnabled);
}

TExtraSerieSubtotal TExtraSerieEntry::Subtotal() const
{
  TExtraSerieSubtotal subtotal;
  // Both sums cover shots 1 to SerieSize, and the texts end in a space. A sum of 100 or more is
  // drawn blue: a whole sum of 98 gives "98 " in the normal colour, and a tenth sum of 100.4 gives
  // "100.4 " in blue.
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

void TExtraSerieEntry::StoreDivisorSerie(TFwCustomSQLConnection &connection, TDivisorSerieResult &serie)
{
  // Shots are saved into the series before its total is set, and a DerivedSerie of false marks the
  // series as entered rather than derived.
  serie.SaveShots();
  serie.SetDerivedSerie(false);
  serie.SetTotal(SerieTotal());
  TFwTransactionScope scope(connection);
  scope->Store(serie);
  TParticipantCalculateTotals calculation;
  // Totals are recalculated inside the same transaction, so the series and the totals are
  // committed together.
  calculation.Execute(*scope, serie.GetParticipantID(), -1);
  scope.Commit();
}

void TExtraSerieEntry::StoreUnlimitedSerie(TFwCustomSQLConnection &connection, TUnlimitedSerieResult &serie)
{
  serie.SaveShots();
  serie.SetDerivedSerie(false);
  serie.SetSerie(SerieTotal());
  TFwTransactionScope scope(connection);
  // Only a new series gets a number; an existing one keeps its own.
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
    // An empty or NULL maximum leaves highest at 0. Only non-derived series count: with none yet
    // the number is max(1, 101) = 101, and with a highest of 103 it is 104.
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
