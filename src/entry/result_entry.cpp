/*
 * Backs the entry of one participant's shot result. The constructor copies disciplines,
 * competition settings and targets from the caches. Open then loads the participant, shooter and
 * team and derives the grid: shot count, serie size, decimal entry and tenths display. Keys typed
 * into cells, shotgun keys, reader shots and edited shots each become a shot value with its
 * divisor. UpdateSubtotals computes the serie and total figures. StoreResult saves the result and
 * recalculates totals and links, while StoreLive and CancelLive write intermediate shots. The copy
 * taken at Open is what CancelLive restores. Every member that touches Shots needs Open to have
 * run first.
 */
#include "entry/result_entry.h"

#include <QStringList>

#include <algorithm>

#include "app/main_window_services.h"
#include "app/shot_value_entry.h"
#include "framework/firebird_error.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/divisor_settings.h"
#include "model/input_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "model/score_form_settings.h"
#include "model/shooter_bo.h"
#include "model/shot_bo.h"
#include "model/target.h"
#include "model/targets.h"
#include "model/team_bo.h"
#include "model/vn_cache.h"
#include "reportengine/report_print.h"
#include "scoring/calculate_links.h"
#include "scoring/competition_cache_copies.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/participant_result.h"
#include "scoring/result_calculator.h"
#include "scoring/shot_item.h"

// The shot item splits the value into its whole and tenth parts. With decimal entry, the cell
// shows both, joined by the user's decimal separator; without it, only the whole part.
QString ShotCellText(double value, bool decimalEntry)
{
  TShotItem shot;
  shot.SetValue(value);
  if (!decimalEntry)
    return IntToStr(shot.GetIntegerValue());
  return IntToStr(shot.GetIntegerValue()) + UserDecimalSeparator() + IntToStr(shot.GetTenth());
}

// A hit key ('1', '+', 'H', 'h') gives value 1 with the inner-ten flag, and '2' or '*' gives value
// 1 without it. Miss keys ('0', '-', 'M', 'm') leave Value and the flags at the struct's defaults.
// Backspace (8) asks for an empty shot, and any other key is refused.
TShotgunKey ShotgunKey(QChar key)
{
  TShotgunKey outcome;
  outcome.Accepted = true;
  switch (key.unicode())
  {
  case u'1':
  case u'+':
  case u'H':
  case u'h':
    outcome.Value = 1;
    outcome.InnerTen = true;
    break;
  case u'2':
  case u'*':
    outcome.Value = 1;
    break;
  case u'0':
  case u'-':
  case u'M':
  case u'm':
    break;
  case 8:
    outcome.Empty = true;
    break;
  default:
    outcome.Accepted = false;
    break;
  }
  return outcome;
}

// The limit maxScore + 0.9001 refuses a hit only when the maximum is below 1. With maxScore 10 the
// limit is 10.9001 and 1 passes; with maxScore 0 the limit is 0.9001 and 1 is refused.
bool ApplyShotgunKey(TShotItem &shot, QChar key, int maxScore)
{
  const TShotgunKey entry = ShotgunKey(key);
  if (!entry.Accepted)
    return false;
  if (entry.Empty)
  {
    shot.SetEmpty(true);
    return true;
  }
  if (entry.Value >= maxScore + 0.9001)
    return false;
  EnterTypedValue(shot, entry.Value);
  // InnerTen is set after EnterTypedValue, so the shot carries the flag chosen by the key.
  shot.InnerTen = entry.InnerTen;
  return true;
}

TResultEntry::TResultEntry()
    : FResultCopy(std::make_unique<TParticipantResult>()), FParticipant(std::make_unique<TParticipantBO>()),
      FShooter(std::make_unique<TShooterBO>()), FTeam(std::make_unique<TTeamBO>()),
      FDisciplines(std::make_unique<TCompetitionDisciplinesBO>()),
      FSettings(std::make_unique<TOpenMatchCompetitionSettings>()), FTargets(std::make_unique<TTargets>())
{
  CopyCachedDisciplines(nullptr, *FDisciplines);
  CopyCachedSettings(nullptr, *FSettings);
  // The lock is held until the constructor ends, so the targets are copied while no other user of
  // the cache holds it.
  TVnCacheLocker<TVnCache> lock(VnCache());
  FTargets->Assign(VnCache().GetTargets());
}

TResultEntry::~TResultEntry() = default;

// Shots dereferences FResult, so it needs Open to have run. CellShots returns null before that
// instead.
TShotList &TResultEntry::Shots() const
{
  return FResult->Shots;
}

TShotList *TResultEntry::CellShots() const
{
  return FResult ? &FResult->Shots : nullptr;
}

void TResultEntry::Open(TFwCustomSQLConnection &connection, TParticipantResult &result, bool live)
{
  Live = live;
  FResult = &result;
  // The result's shots are loaded before the copy takes them, so the copy holds the stored state
  // that CancelLive goes back to.
  FResult->LoadShots();
  FResultCopy->Assign(result);
  FResultCopy->LoadShots();
  {
    // Participant, shooter and optional team are read in one transaction, committed before the
    // layout is derived from them.
    TFwTransactionScope scope(connection);
    FParticipant->SetParticipantID(result.GetParticipantID());
    scope->Load(*FParticipant);
    FShooter->SetShooterID(FParticipant->GetShooterID());
    scope->Load(*FShooter);
    FHasTeam = !FParticipant->IsTeamIDNull();
    if (FHasTeam)
    {
      FTeam->SetTeamID(FParticipant->GetTeamID());
      scope->Load(*FTeam);
    }
    scope.Commit();
  }
  LoadResultLayout();
}

void TResultEntry::LoadResultLayout()
{
  // Every layout field is reset first, so opening another participant never keeps the previous
  // one's discipline, target or tenths flags.
  const TInputSettings &input = FSettings->GetInputSettings();
  DecimalEntry = false;
  PersonalInTenths = false;
  TeamInTenths = false;
  MinScore = 0;
  MaxScore = 10;
  FDiscipline.reset();
  FTarget = nullptr;
  UseDivisor = input.GetUseDivisor();

  TakeShooter(*FParticipant, *FShooter);
  Comment = FParticipant->GetComment();

  FCompetitionDisciplineID = FParticipant->GetCompetitionDisciplineID();
  const TCompetitionDiscipline *competitionDiscipline =
      FDisciplines->FindByCompetitionDisciplineID(FCompetitionDisciplineID);
  if (competitionDiscipline)
  {
    TakeCompetitionDiscipline(*competitionDiscipline);
    if (FDiscipline)
      FTarget = FTargets->FindByTargetID(FDiscipline->GetTargetID());
    // The competition-wide divisor maximum applies only when above 0, and the discipline's own
    // maximum overrides it when set. When neither applies, DivisorLimit and DivisorFactor keep the
    // values they already had.
    if (FSettings->GetDivisorSettings().GetMaximumScore() > 0)
      DivisorLimit = FSettings->GetDivisorSettings().GetMaximumScore();
    if (!competitionDiscipline->IsDivisorMaximumScoreNull())
      DivisorLimit = competitionDiscipline->GetDivisorMaximumScore();
    if (!competitionDiscipline->IsDivisorFactorNull())
      DivisorFactor = competitionDiscipline->GetDivisorFactor();
    // The loaded shots get their divisors recomputed with the factor and limit just chosen.
    if (UseDivisor)
      Shots().CalculateDivisors(DivisorFactor, DivisorLimit);
  }
  else
    DisciplineDescription.clear();

  SerieSize = 0;
  PersonalShots = 0;
  ShotsOnVisual = 0;
  ClassPersonal.clear();
  ShotsPersonalText.clear();
  const int classID = FParticipant->GetClassID();
  if (!FParticipant->IsClassIDNull())
  {
    if (const TCompetitionCategory *category = FDisciplines->FindCategoryByClassID(classID))
    {
      // Decimal entry turns on when any category tenth flag meets the participant's choice or an
      // always-on input setting, or when unlimited-series tenths meet a positive number of
      // personal unlimited series. A true value set earlier is kept.
      if (!DecimalEntry)
        DecimalEntry = (category->GetPersonalTenth() && FParticipant->GetUsePersonal()) ||
                       (category->GetPersonalTenth() && input.GetPersonal() == tssAlwaysOn) ||
                       (category->GetChampionshipTenth() && FParticipant->GetUseChampionship()) ||
                       (category->GetChampionshipTenth() && input.GetChampionShip() == tssAlwaysOn) ||
                       (category->GetUnlimitedSerieTenth() && FParticipant->GetPersonalUnlimitedSeries() > 0);
      PersonalInTenths = category->GetPersonalTenth() &&
                         (FParticipant->GetUsePersonal() || input.GetPersonal() == tssAlwaysOn);
      ClassPersonal = category->GetDescription();
      ShotsPersonalText = IntToStr(category->GetPersonalShots());
      PersonalShots = category->GetPersonalShots();
      SerieSize = category->GetSerieSize();
      ExcludeWorstShots = category->GetExcludeWorstShots();
      if (const TCompetitionClass *cls = FDisciplines->FindClass(classID))
      {
        if (!cls->GetDescription().isEmpty())
          ClassPersonal += QStringLiteral(" ") + cls->GetDescription();
        ShotsOnVisual = cls->GetShotsOnVisual();
      }
    }
  }

  TeamShots = 0;
  ClassTeam.clear();
  ShotsTeamText.clear();
  if (FHasTeam)
  {
    const int teamClassID = FTeam->GetClassID();
    if (const TCompetitionCategory *category = FDisciplines->FindCategoryByClassID(teamClassID))
    {
      // A team category can switch decimal entry on, but not off. The serie size becomes the
      // larger of the personal and team sizes.
      DecimalEntry = DecimalEntry || category->GetTeamTenth();
      TeamInTenths = category->GetTeamTenth();
      ClassTeam = category->GetDescription();
      TeamShots = category->GetTeamShots();
      ShotsTeamText = IntToStr(TeamShots);
      SerieSize = std::max(SerieSize, category->GetSerieSize());
      if (const TCompetitionClass *cls = FDisciplines->FindClass(teamClassID))
      {
        if (!cls->GetDescription().isEmpty())
          ClassTeam += QStringLiteral(" ") + cls->GetDescription();
        // The team class supplies shots on visual only when the personal class gave none.
        if (ShotsOnVisual == 0)
          ShotsOnVisual = cls->GetShotsOnVisual();
      }
    }
  }

  ShowUnlimitedSeries = input.GetUseUnlimitedSeries();
  PersonalUnlimitedSeries = IntToStr(FParticipant->GetPersonalUnlimitedSeries());
  ShowDivisor = input.GetUseDivisor();
  PersonalDivisorSeries = IntToStr(FParticipant->GetPersonalDivisorSeries());

  // The grid covers the larger of the personal and team shot counts, and SerieCount rounds up. For
  // example, 25 shots with serie size 10 give (24)/10 + 1 = 3 rows. A serie size of 0 gives no
  // series, and shots on visual is at least 1.
  ShotCount = std::max(PersonalShots, TeamShots);
  SerieCount = SerieSize > 0 ? (ShotCount - 1) / SerieSize + 1 : 0;
  if (ShotsOnVisual == 0)
    ShotsOnVisual = 1;
}

int TResultEntry::ShotNumberAt(int column, int row) const
{
  // For example, column 3 of row 2 with serie size 10 is shot 3 + 10 = 13.
  return column + (row - 1) * SerieSize;
}

bool TResultEntry::IsShotCell(int column, int row) const
{
  if (column < 1 || row < 1 || column > SerieSize)
    return false;
  // The last row may be partial. With 25 shots and serie size 10, row 3 column 6 would be shot 26,
  // so it is not a shot cell.
  return ShotNumberAt(column, row) <= ShotCount;
}

QString TResultEntry::RowHeader(int row) const
{
  // The header always spans a full serie. With serie size 10, row 3 reads "21 - 30" even when only
  // 25 shots exist.
  return IntToStr((row - 1) * SerieSize + 1) + QStringLiteral(" - ") + IntToStr(row * SerieSize);
}

void TResultEntry::CalculateDivisor(TShotItem &shot) const
{
  if (UseDivisor)
    shot.CalculateDivisor(DivisorFactor, DivisorLimit);
}

TResultEntryKey TResultEntry::ProcessKey(int shotNumber, const QString &cellText, QChar key)
{
  // The cell text is edited within MinScore to MaxScore and the decimal-entry mode. The shot
  // itself is changed only by the steps below.
  const TShotValueKeyResult entry = ProcessShotValueKey(cellText, key, MinScore, MaxScore, DecimalEntry);
  TResultEntryKey outcome;
  outcome.Text = entry.NewText;
  outcome.Complete = entry.Complete;
  // A refused key leaves the shot as it is (a read shot keeps its position).
  if (entry.NewText == cellText && !entry.Complete)
    return outcome;
  // Deleting the text clears the shot. Changed reports whether ClearShot altered anything.
  if (entry.NewText.isEmpty())
  {
    outcome.Changed = ClearShot(shotNumber);
    return outcome;
  }
  const double value = ShotTextToValue(entry.NewText);
  if (!FitsShotColumn(value))
  {
    // A value the shot column cannot hold stays out of the shot, so the
    // cell keeps what the shot holds and the cursor stays.
    outcome.Text = cellText;
    outcome.Complete = false;
    return outcome;
  }
  // Whether the old inner-ten flag survives depends on the key completing the value and on the
  // previous cell text.
  EnterValue(shotNumber, value, KeepsInnerTen(entry.Complete, cellText));
  outcome.Changed = true;
  return outcome;
}

bool TResultEntry::ProcessShotgunKey(int shotNumber, QChar key)
{
  const TShotgunKey entry = ShotgunKey(key);
  if (!entry.Accepted)
    return false;
  // Backspace on a shot that does not exist yet reports the key as handled without calling ShotAt.
  if (entry.Empty && !FindShot(shotNumber))
    return true;
  return ApplyShotgunKey(ShotAt(shotNumber), key, MaxScore);
}

bool TResultEntry::ApplyReaderShot(int shotNumber, const TTargetReaderShot &readerShot)
{
  TShotItem item;
  // A reader shot that ReadShot rejects leaves the existing shot untouched and returns false.
  if (!ReadShot(readerShot, item))
    return false;
  TShotItem &shot = ShotAt(shotNumber);
  shot.Assign(item);
  CalculateDivisor(shot);
  return true;
}

void TResultEntry::ApplyChangedShot(int shotNumber, const TShotItem &changed)
{
  TShotItem item;
  // The work is done on a copy, so the stored shot changes in a single Assign. Its value is
  // recomputed from the position only when a target is known and the shot has a position; the
  // inner ten and divisor follow.
  item.Assign(changed);
  if (FTarget && !item.NoPosition)
    ResultCalculator().CalculateShotItemValue(FDiscipline.get(), FTarget, item);
  DecideInnerTen(item);
  TShotItem &shot = ShotAt(shotNumber);
  shot.Assign(item);
  CalculateDivisor(shot);
}

int TResultEntry::CopyShots(const TShotList &source, int shotNumber)
{
  int last = 0;
  // Source shots start at index 1, and copying stops after shot ShotCount. For example, a source
  // of five shots copied from shot 23 of 25 writes 23, 24 and 25 and returns 25. It returns 0 when
  // nothing is written.
  for (int i = 1; i < source.GetCount() && shotNumber <= ShotCount; ++i, ++shotNumber)
  {
    ShotAt(shotNumber).Assign(source.GetShot(i));
    last = shotNumber;
  }
  return last;
}

TTargetReaderInitSettings TResultEntry::ReaderInitSettings(bool printerEnabled) const
{
  return ReaderSettings(ShotCount, SerieSize, printerEnabled);
}

void FillShotFigures(const TShotList &shots, int from, int to, const QString &mask, TResultEntryFigure &whole,
                     TResultEntryFigure &tenth)
{
  const int wholeSum = shots.GetIntegerSum(from, to);
  const double decimalSum = shots.GetDecimalSum(from, to);
  // The trailing space is kept in both texts. A figure turns blue at 100 or more.
  whole.Text = IntToStr(wholeSum) + QStringLiteral(" ");
  tenth.Text = FormatFloat(mask, decimalSum, UserFormatSettings()) + QStringLiteral(" ");
  whole.Blue = wholeSum >= 100;
  tenth.Blue = decimalSum >= 100.0;
}

TResultEntrySubtotals TResultEntry::UpdateSubtotals()
{
  TResultEntrySubtotals totals;
  // Worst shots are excluded before any sum, so every figure below reflects the exclusion.
  if (ExcludeWorstShots > 0)
    Shots().ExcludeWorstShots(ShotCount, ExcludeWorstShots);
  const TShotList &shots = Shots();
  const auto fill = [&shots](TResultEntryFigure &whole, TResultEntryFigure &tenth, int from, int to,
                             const QString &mask, bool inTenths)
  {
    FillShotFigures(shots, from, to, mask, whole, tenth);
    whole.Bold = !inTenths;
    tenth.Bold = inTenths;
  };
  // Up to ten serie figures exist; those from SerieCount on are hidden. For example, serie n = 2
  // with size 10 sums shots 21 to 30. The figure kind that counts, tenths or whole, is bold.
  for (int n = 0; n < 10; ++n)
  {
    if (n >= SerieCount)
    {
      totals.Whole[n].Visible = false;
      totals.Tenth[n].Visible = false;
      continue;
    }
    fill(totals.Whole[n], totals.Tenth[n], n * SerieSize + 1, (n + 1) * SerieSize, QStringLiteral("##0.0"),
         PersonalInTenths);
  }
  // Personal totals show only for a participant with a class. Team totals show only with a team,
  // and neither is ever blue.
  totals.PersonalWhole.Visible = totals.PersonalTenth.Visible = !FParticipant->IsClassIDNull();
  fill(totals.PersonalWhole, totals.PersonalTenth, 1, PersonalShots, QStringLiteral("###0.0"),
       PersonalInTenths);
  totals.PersonalWhole.Blue = totals.PersonalTenth.Blue = false;
  totals.TeamWhole.Visible = totals.TeamTenth.Visible = FHasTeam;
  fill(totals.TeamWhole, totals.TeamTenth, 1, TeamShots, QStringLiteral("###0.0"), TeamInTenths);
  totals.TeamWhole.Blue = totals.TeamTenth.Blue = false;
  return totals;
}

int CountLiveShotRows(const TParticipantResult &result)
{
  // Counts the shot rows not marked deleted, so the count matches what the store will keep.
  int count = 0;
  for (int i = 0; i < result.GetShotCount(); ++i)
    if (!result.GetShotRow(i)->IsDeleted())
      ++count;
  return count;
}

int SaveShotRowsForStore(TParticipantResult &result)
{
  // UndoDelete runs before SaveShots so that a result marked deleted earlier, for example by
  // CancelLive, can be stored again. The count is taken after saving.
  result.UndoDelete();
  result.SaveShots();
  return CountLiveShotRows(result);
}

void TResultEntry::StoreResult(TFwCustomSQLConnection &connection)
{
  // A team mate stored at the same moment elsewhere makes the later store
  // fail with an update conflict; the failed run's objects were restored by
  // its rollback, so it simply runs again.
  RunRetryingUpdateConflicts(
      [this, &connection]
      {
        TFwTransactionScope scope(connection);
        StoreResult(*scope);
        scope.Commit();
      });
}

void TResultEntry::StoreResult(TFwCustomSQLTransaction &transaction)
{
  const int shotRows = SaveShotRowsForStore(*FResult);
  // Completion is set once every shot row exists and is never cleared here. For example, 25 live
  // rows of 25 make the result complete.
  FResult->SetCompleted(shotRows == ShotCount || FResult->GetCompleted());
  FResult->SetModified(Now());
  // A result with no shot rows that was never completed is marked deleted before Store.
  if (shotRows == 0 && !FResult->GetCompleted())
    FResult->MarkDeleted();
  transaction.Store(*FResult);
  TParticipantCalculateTotals calculation;
  // Totals and links are recalculated in the same transaction as the store, so they commit or roll
  // back together with it.
  calculation.Execute(transaction, FResult->GetParticipantID(), FResult->GetTotalNumber());
  TCalculateLinks links;
  links.Execute(transaction, FResult->GetParticipantID(), FResult->GetTotalNumber());
}

void TResultEntry::PrintAfterStore()
{
  // Automatic prints follow only a completed result.
  if (!FResult->GetCompleted())
    return;
  AutoPrintResult(FSettings->GetScoreFormSettings(), FResult->GetParticipantID(), FResult->GetTotalNumber());
}

void AutoPrintResult(const TScoreFormSettings &scoreForm, int participantID, int totalNumber)
{
  // Nobody waits at the printer for these: a printer that would ask takes its default.
  const TCvAutomaticPrints automatic;
  const TVnResultPrintServices &prints = ResultPrintServices();
  // The shooter's sheet prints first; the telburo flag adds a second print with the flag set to
  // true. Each print runs only when its service is present.
  if (scoreForm.GetAutoPrintShooter() && prints.PrintIndividualResult)
  {
    prints.PrintIndividualResult(participantID, false, totalNumber);
    if (scoreForm.GetAutoPrintTelburo())
      prints.PrintIndividualResult(participantID, true, totalNumber);
  }
  const TCompetitionType kind = CompetitionManagement().GetCompetition().GetCompetitionType();
  // Team prints run only for the four match types listed. With the telburo flag, the same team
  // print is issued twice.
  const bool teamPrints =
      kind == ctOpenMatch || kind == ctInternationalMatch || kind == ctLeagueMatch || kind == ctSimpleMatch;
  if (teamPrints && scoreForm.GetAutoPrintTeam() && prints.PrintTeamResultForParticipant)
  {
    prints.PrintTeamResultForParticipant(participantID);
    if (scoreForm.GetAutoPrintTelburo())
      prints.PrintTeamResultForParticipant(participantID);
  }
}

void TResultEntry::StoreLive(TFwCustomSQLConnection &connection)
{
  TFwTransactionScope scope(connection);
  // Saves the shots and the result row as they stand, without setting completion or recalculating
  // totals.
  FResult->SaveShots();
  scope->Store(*FResult);
  scope.Commit();
}

void TResultEntry::CancelLive(TFwCustomSQLConnection &connection)
{
  // A result that was new at Open has all its shots emptied and is marked deleted. Otherwise, the
  // shots go back to the copy taken at Open.
  if (FResultCopy->IsNew())
  {
    for (int i = 1; i < Shots().GetCount(); ++i)
      Shots().GetShot(i).SetEmpty(true);
    FResult->SaveShots();
    FResult->MarkDeleted();
  }
  else
  {
    const int count = Shots().GetCount();
    Shots().Assign(FResultCopy->Shots);
    // After the restore, the list is extended back to its earlier number of entries when the copy
    // held fewer.
    if (Shots().GetCount() < count)
      Shots().EnsureShot(count - 1);
    FResult->SaveShots();
  }
  // The restored or deleted state is written in a transaction of its own.
  TFwTransactionScope scope(connection);
  scope->Store(*FResult);
  scope.Commit();
}
