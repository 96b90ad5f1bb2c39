/*
 * Edits one total of a participant whose result is made of two or three parts, each shot in its
 * own competition discipline. Open loads the combined result through an owned TResultEntry, loads
 * the linked participants and their results, lays out the parts and copies shots into each part's
 * own list. The grids then edit only those lists. WriteBack copies them into the combined result
 * (part k, from 0, at shots k * N + 1 to k * N + N) and into each linked result, and StoreResult
 * does this before storing. The result given to Open is not owned and must outlive the entry.
 */
#include "entry/multi_discipline_entry.h"

#include <algorithm>

#include "app/shot_value_entry.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_category.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/input_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/participant_bo.h"
#include "model/shot_bo.h"
#include "model/team_bo.h"
#include "model/vn_cache.h"
#include "scoring/calculate_links.h"
#include "scoring/competition_cache_copies.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/participant_result.h"
#include "scoring/result_calculator.h"
#include "scoring/shot_item.h"

TSerieCalculationInfo::TSerieCalculationInfo()
    : Participant(std::make_unique<TParticipantBO>()), Result(std::make_unique<TParticipantResult>()),
      Team(std::make_unique<TTeamBO>())
{
}

// Defined here, where the types held by unique_ptr are complete.
TSerieCalculationInfo::~TSerieCalculationInfo() = default;

bool TSerieCalculationInfo::HasLinkedParticipant() const
{
  // LoadParticipants sets the ID to 0 when there is no link or the participant cannot be loaded,
  // so this is false then.
  return Participant->GetParticipantID() > 0;
}

int TSerieCalculationInfo::DisciplineID() const
{
  return Discipline ? Discipline->GetDisciplineID() : 0;
}

TMultiDisciplineEntry::TMultiDisciplineEntry()
    : FCombined(std::make_unique<TResultEntry>()), FDisciplines(std::make_unique<TCompetitionDisciplinesBO>()),
      FSettings(std::make_unique<TOpenMatchCompetitionSettings>())
{
  for (auto &part : FParts)
    part = std::make_unique<TSerieCalculationInfo>();
  CopyCachedDisciplines(nullptr, *FDisciplines);
  CopyCachedSettings(nullptr, *FSettings);
}

TMultiDisciplineEntry::~TMultiDisciplineEntry() = default;

int TMultiDisciplineEntry::ActivePartCount() const
{
  // Counts the first two parts as existing whatever their Active flags.
  return FParts[2]->Active ? 3 : 2;
}

void TMultiDisciplineEntry::Open(TFwCustomSQLConnection &connection, TParticipantResult &result)
{
  FResult = &result;
  // Order matters: LoadParticipants reads the combined participant's link IDs and FResult's total
  // number. Split needs the Active flags and shot counts that LayoutParts sets.
  FCombined->Open(connection, result, false);
  LoadParticipants(connection);
  LayoutParts();
  Split();
}

void TMultiDisciplineEntry::LoadParticipants(TFwCustomSQLConnection &connection)
{
  const TParticipantBO &combined = FCombined->Participant();
  const int links[KPartCount] = {combined.GetLinkParticipantID1(), combined.GetLinkParticipantID2(),
                                 combined.GetLinkParticipantID3()};
  // All linked participants, results and teams are read in one transaction, committed after the
  // loop.
  TFwTransactionScope scope(connection);
  for (int k = 0; k < KPartCount; ++k)
  {
    TSerieCalculationInfo &part = *FParts[k];
    part.Participant->SetParticipantID(links[k]);
    part.Result->SetParticipantID(links[k]);
    part.Result->SetTotalNumber(FResult->GetTotalNumber());
    // A link of 0 or less, or one that does not load, leaves the part without a linked
    // participant.
    if (links[k] <= 0 || !scope->Load(*part.Participant))
    {
      part.Participant->SetParticipantID(0);
      continue;
    }
    if (scope->Load(*part.Result))
      part.Result->LoadShots();
    else
    {
      // There is no stored result for this total yet. It is set up as a new result, not completed
      // and not printed, stamped with the current time for StoreResult to store.
      part.Result->SetParticipantID(links[k]);
      part.Result->SetTotalNumber(FResult->GetTotalNumber());
      part.Result->SetCompleted(false);
      part.Result->SetPrinted(false);
      const TDateTime now = Now();
      part.Result->SetCreated(now);
      part.Result->SetModified(now);
    }
    if (!part.Participant->IsTeamIDNull())
    {
      part.Team->SetTeamID(part.Participant->GetTeamID());
      scope->Load(*part.Team);
    }
  }
  scope.Commit();
}

void TMultiDisciplineEntry::BindPart(TSerieCalculationInfo &part,
                                     const TCompetitionDiscipline *competitionDiscipline)
{
  part.CompetitionDiscipline = competitionDiscipline;
  // A null competition discipline leaves the part inactive and without a discipline clone.
  part.Active = competitionDiscipline != nullptr;
  part.Discipline.reset();
  if (!competitionDiscipline)
    return;
  {
    // The cache stays locked only while the discipline is found and cloned; the part keeps its own
    // copy.
    TVnCacheLocker<TVnCache> lock(VnCache());
    if (const TDiscipline *discipline =
            VnCache().GetDisciplines().FindByDisciplineID(competitionDiscipline->GetDisciplineID()))
      part.Discipline.reset(static_cast<TDiscipline *>(discipline->Clone().release()));
  }
  // The part stays active only when its discipline was found in the cache. Otherwise the caliber
  // and score bounds keep their earlier values.
  part.Active = part.Discipline != nullptr;
  if (part.Discipline)
  {
    part.Caliber = part.Discipline->GetCaliber();
    part.CaliberUnit = part.Discipline->GetCaliberUnit();
    part.MinScore = part.Discipline->GetMinScore();
    part.MaxScore = part.Discipline->GetMaxScore();
  }
  part.TargetReaderTargetID = competitionDiscipline->GetTargetReaderTargetID();
}

void TMultiDisciplineEntry::LayoutParts()
{
  const TResultEntry &combined = *FCombined;
  const TParticipantBO &participant = combined.Participant();
  const TCompetitionDiscipline *own =
      FDisciplines->FindByCompetitionDisciplineID(participant.GetCompetitionDisciplineID());
  // Any setting is clamped to 1 or 2: 1 gives two parts and 2 gives three, so 0 counts as 1 and 5
  // as 2.
  FMultiDiscipline = own ? std::clamp(own->GetMultiDiscipline(), 1, 2) : 1;
  DecimalEntry = combined.DecimalEntry;
  // Example: FMultiDiscipline 1 with 40 personal shots gives "2 * 40".
  ShotsPersonalText = IntToStr(FMultiDiscipline + 1) + QStringLiteral(" * ") + IntToStr(combined.PersonalShots);
  ShotsTeamText = IntToStr(FMultiDiscipline + 1) + QStringLiteral(" * ") + IntToStr(combined.TeamShots);
  const TInputSettings &input = FSettings->GetInputSettings();
  for (int k = 0; k < KPartCount; ++k)
  {
    TSerieCalculationInfo &part = *FParts[k];
    // Each part starts from the combined layout; below, only its shot and series counts can
    // change.
    part.SerieCount = combined.SerieCount;
    part.ShotCount = combined.ShotCount;
    part.PersonalShots = combined.PersonalShots;
    part.TeamShots = combined.TeamShots;
    part.Description.clear();
    if (k == 2 && FMultiDiscipline < 2)
    {
      part.Active = false;
      part.CompetitionDiscipline = nullptr;
      continue;
    }
    QString description;
    int linkID = 0;
    if (own)
    {
      description = k == 0 ? own->GetDescriptionDiscipline1()
                           : (k == 1 ? own->GetDescriptionDiscipline2() : own->GetDescriptionDiscipline3());
      linkID = k == 0 ? own->GetLinkDisciplineID1()
                      : (k == 1 ? own->GetLinkDisciplineID2() : own->GetLinkDisciplineID3());
    }
    const TCompetitionDiscipline *linked = linkID > 0 ? FDisciplines->FindByCompetitionDisciplineID(linkID) : nullptr;
    // A linked competition discipline adds its code to the caption and gives the part its rules.
    // Without one, the part uses the participant's own discipline.
    if (linked)
    {
      description += QStringLiteral("  (") + linked->GetDisciplineCode().trimmed() + QStringLiteral(")");
      BindPart(part, linked);
    }
    else
      BindPart(part, own);
    part.Description = description;
    if (part.HasLinkedParticipant() && !part.Participant->IsClassIDNull())
    {
      if (const TCompetitionCategory *category =
              FDisciplines->FindCategoryByClassID(part.Participant->GetClassID()))
      {
        // DecimalEntry can only be switched on here. Any part whose category counts tenths for
        // personal or championship results turns it on, when the participant uses those results or
        // the settings always turn them on.
        DecimalEntry = DecimalEntry ||
                       (category->GetPersonalTenth() &&
                        (part.Participant->GetUsePersonal() || input.GetPersonal() == tssAlwaysOn)) ||
                       (category->GetChampionshipTenth() &&
                        (part.Participant->GetUseChampionship() || input.GetChampionShip() == tssAlwaysOn));
        part.ShotCount = std::max(part.ShotCount, category->GetPersonalShots());
        // The series count is the shot count divided by the series size, rounded up: 40 shots in
        // series of 10 give 4, and 41 give 5. A series size of 0 gives 0.
        part.SerieCount = combined.SerieSize > 0 ? (part.ShotCount - 1) / combined.SerieSize + 1 : 0;
      }
    }
  }
}

void TMultiDisciplineEntry::Split()
{
  const int n = FCombined->ShotCount;
  const TShotList &combined = FResult->Shots;
  for (int k = 0; k < KPartCount; ++k)
  {
    TSerieCalculationInfo &part = *FParts[k];
    part.Shots.Clear();
    if (!part.Active)
      continue;
    for (int i = 1; i <= n; ++i)
    {
      // With N = 20, part 1 (k = 1) takes combined shots 21 to 40. Numbers at or beyond the
      // combined list's count are not read.
      const int source = k * n + i;
      if (source < combined.GetCount())
        part.Shots.EnsureShot(i).Assign(combined.GetShot(source));
    }
    if (!part.HasLinkedParticipant())
      continue;
    const TShotList &linked = part.Result->Shots;
    // A linked result with any shot among its first ShotCount replaces the combined shots
    // entirely.
    bool any = false;
    for (int i = 1; i <= part.ShotCount && i < linked.GetCount() && !any; ++i)
      any = !linked.GetShot(i).Empty;
    if (!any)
      continue;
    part.Shots.Clear();
    for (int i = 1; i <= part.ShotCount && i < linked.GetCount(); ++i)
      part.Shots.EnsureShot(i).Assign(linked.GetShot(i));
  }
}

void TMultiDisciplineEntry::WriteBack()
{
  const int n = FCombined->ShotCount;
  const TShotItem empty;
  for (int k = 0; k < KPartCount; ++k)
  {
    TSerieCalculationInfo &part = *FParts[k];
    if (!part.Active)
      continue;
    for (int i = 1; i <= n; ++i)
    {
      // Shots the part does not have are written as empty, so old values in the combined range are
      // overwritten.
      const TShotItem *shot = i < part.Shots.GetCount() ? &part.Shots.GetShot(i) : &empty;
      FResult->Shots.EnsureShot(k * n + i).Assign(*shot);
    }
    if (!part.HasLinkedParticipant())
      continue;
    // The linked result gets the part's first ShotCount shots, which may be more than N.
    for (int i = 1; i <= part.ShotCount; ++i)
    {
      const TShotItem *shot = i < part.Shots.GetCount() ? &part.Shots.GetShot(i) : &empty;
      part.Result->Shots.EnsureShot(i).Assign(*shot);
    }
  }
}

bool TMultiDisciplineEntry::IsShotCell(int part, int column, int row) const
{
  const int serieSize = FCombined->SerieSize;
  if (column < 1 || row < 1 || column > serieSize || !FParts[part]->Active)
    return false;
  // The cell is shot column + (row - 1) * SerieSize: with series of 10, row 3 column 4 is shot 24.
  // It is a shot cell only when the part has that many shots.
  return column + (row - 1) * serieSize <= FParts[part]->ShotCount;
}

const TShotItem *TMultiDisciplineEntry::FindShot(int part, int shotNumber) const
{
  const TShotList &shots = FParts[part]->Shots;
  // Does not create the shot: numbers outside 1 to GetCount() - 1 give null.
  if (shotNumber < 1 || shotNumber >= shots.GetCount())
    return nullptr;
  return &shots.GetShot(shotNumber);
}

QString TMultiDisciplineEntry::CellText(int part, int shotNumber) const
{
  const TShotItem *shot = FindShot(part, shotNumber);
  if (!shot || shot->Empty)
    return QString();
  return ShotCellText(shot->Value, DecimalEntry);
}

void TMultiDisciplineEntry::DecideInnerTen(int part, TShotItem &shot) const
{
  ResultCalculator().CalculateShotItemInnerTen(FParts[part]->Discipline.get(), shot);
}

TResultEntryKey TMultiDisciplineEntry::ProcessKey(int part, int shotNumber, const QString &cellText, QChar key)
{
  TSerieCalculationInfo &info = *FParts[part];
  const TShotValueKeyResult entry =
      ProcessShotValueKey(cellText, key, info.MinScore, info.MaxScore, DecimalEntry);
  TResultEntryKey outcome;
  outcome.Text = entry.NewText;
  outcome.Complete = entry.Complete;
  // A key that neither changes the text nor completes the value changes no shot.
  if (entry.NewText == cellText && !entry.Complete)
    return outcome;
  if (entry.NewText.isEmpty())
  {
    // An emptied cell marks an existing shot empty; a shot that was never entered is not created.
    if (FindShot(part, shotNumber))
    {
      info.Shots.EnsureShot(shotNumber).SetEmpty(true);
      outcome.Changed = true;
    }
    return outcome;
  }
  const double value = ShotTextToValue(entry.NewText);
  // With MaxScore 10, 10.9 is accepted and 11.0 is refused: the old text comes back and the entry
  // is not complete.
  if (value >= info.MaxScore + 0.9001)
  {
    outcome.Text = cellText;
    outcome.Complete = false;
    return outcome;
  }
  TShotItem &shot = info.Shots.EnsureShot(shotNumber);
  EnterTypedValue(shot, value);
  // Unlike the total's grid, a completed tenth over a marked shot does not
  // keep the mark: the part's discipline always decides it again.
  DecideInnerTen(part, shot);
  outcome.Changed = true;
  return outcome;
}

bool TMultiDisciplineEntry::ProcessInnerTenKey(int part, int shotNumber)
{
  return ::ProcessInnerTenKey(FParts[part]->Shots, shotNumber, FParts[part]->MaxScore, DecimalEntry);
}

void TMultiDisciplineEntry::ClearShot(int part, int shotNumber)
{
  if (FindShot(part, shotNumber))
    FParts[part]->Shots.EnsureShot(shotNumber).SetEmpty(true);
}

bool TMultiDisciplineEntry::ApplyReaderShot(int part, int shotNumber, const TTargetReaderShot &readerShot)
{
  // The part's discipline bounds a read value as it bounds a typed one.
  TShotItem item;
  // A refused read leaves the stored shot untouched, since the item is assigned only after
  // ReadShotItem succeeds.
  if (!ReadShotItem(readerShot, FParts[part]->MaxScore, FParts[part]->Discipline.get(), item))
    return false;
  FParts[part]->Shots.EnsureShot(shotNumber).Assign(item);
  return true;
}

int TMultiDisciplineEntry::CopyShots(int part, const TShotList &source, int shotNumber)
{
  int last = 0;
  TSerieCalculationInfo &info = *FParts[part];
  // Copies from the source's shot 1 onward and stops at the part's ShotCount. Starting at 18 with
  // ShotCount 20, only shots 18 to 20 are filled and 20 is returned; 0 means nothing was copied.
  for (int i = 1; i < source.GetCount() && shotNumber <= info.ShotCount; ++i, ++shotNumber)
  {
    info.Shots.EnsureShot(shotNumber).Assign(source.GetShot(i));
    last = shotNumber;
  }
  return last;
}

TTargetReaderInitSettings TMultiDisciplineEntry::ReaderInitSettings(int part, bool printerEnabled) const
{
  // Starts from the combined participant's settings and replaces the target, shot count and tenth
  // entry with the part's.
  TTargetReaderInitSettings settings = FCombined->ReaderInitSettings(printerEnabled);
  const TSerieCalculationInfo &info = *FParts[part];
  SetReaderTarget(settings, info.Caliber, info.CaliberUnit, info.TargetReaderTargetID);
  settings.Shots = info.ShotCount;
  settings.Tenth = DecimalEntry;
  return settings;
}

TMultiDisciplineFigures TMultiDisciplineEntry::UpdateSubtotals() const
{
  TMultiDisciplineFigures figures;
  const int serieSize = FCombined->SerieSize;
  int personalWhole = 0;
  double personalDecimal = 0;
  int teamWhole = 0;
  double teamDecimal = 0;
  for (int k = 0; k < KPartCount; ++k)
  {
    const TSerieCalculationInfo &part = *FParts[k];
    for (int n = 0; n < 6; ++n)
    {
      // At most six series per part are shown. Series past SerieCount, and every series of an
      // inactive part, are hidden.
      if (!part.Active || n >= part.SerieCount)
      {
        figures.Whole[k][n].Visible = figures.Tenth[k][n].Visible = false;
        continue;
      }
      // Series n (from 0) covers shots n * SerieSize + 1 to (n + 1) * SerieSize, e.g. 21 to 30 for
      // n = 2 with series of 10.
      FillShotFigures(part.Shots, n * serieSize + 1, (n + 1) * serieSize, QStringLiteral("##0.0"),
                      figures.Whole[k][n], figures.Tenth[k][n]);
    }
    figures.PartWhole[k].Visible = figures.PartTenth[k].Visible = part.Active;
    if (!part.Active)
      continue;
    FillShotFigures(part.Shots, 1, part.SerieCount * serieSize, QStringLiteral("###0.0"), figures.PartWhole[k],
                    figures.PartTenth[k]);
    // The personal and team sums add each active part's first PersonalShots or TeamShots shots.
    personalWhole += part.Shots.GetIntegerSum(1, part.PersonalShots);
    personalDecimal += part.Shots.GetDecimalSum(1, part.PersonalShots);
    teamWhole += part.Shots.GetIntegerSum(1, part.TeamShots);
    teamDecimal += part.Shots.GetDecimalSum(1, part.TeamShots);
  }
  const TParticipantBO &participant = FCombined->Participant();
  figures.PersonalWhole.Text = IntToStr(personalWhole) + QStringLiteral(" ");
  figures.PersonalTenth.Text = FormatFloat(QStringLiteral("###0.0"), personalDecimal, UserFormatSettings()) +
                               QStringLiteral(" ");
  // Personal figures show only when the combined participant has a class, and team figures only
  // when it has a team.
  figures.PersonalWhole.Visible = figures.PersonalTenth.Visible = !participant.IsClassIDNull();
  figures.TeamWhole.Text = IntToStr(teamWhole) + QStringLiteral(" ");
  figures.TeamTenth.Text =
      FormatFloat(QStringLiteral("###0.0"), teamDecimal, UserFormatSettings()) + QStringLiteral(" ");
  figures.TeamWhole.Visible = figures.TeamTenth.Visible = FCombined->HasTeam();
  return figures;
}

void TMultiDisciplineEntry::StoreResult(TFwCustomSQLConnection &connection)
{
  // WriteBack runs first, so the combined and linked results hold the grids' shots before their
  // rows are prepared.
  WriteBack();
  const int shotRows = SaveShotRowsForStore(*FResult);
  // Completed is set when the prepared row count equals ActivePartCount() times ShotCount, e.g. 2
  // * 20 = 40. An earlier Completed is never cleared here.
  FResult->SetCompleted(shotRows == ActivePartCount() * FCombined->ShotCount || FResult->GetCompleted());
  for (auto &part : FParts)
    if (part->Active && part->HasLinkedParticipant())
      SaveShotRowsForStore(*part->Result);
  TFwTransactionScope scope(connection);
  const TDateTime now = Now();
  for (auto &part : FParts)
  {
    if (!part->Active || !part->HasLinkedParticipant())
      continue;
    part->Result->SetModified(now);
    // A linked result with no live shot rows is marked deleted before it is stored.
    if (CountLiveShotRows(*part->Result) == 0)
      part->Result->MarkDeleted();
    scope->Store(*part->Result);
  }
  FResult->SetModified(now);
  // The combined result is marked deleted when it has no shot rows.
  if (shotRows == 0)
    FResult->MarkDeleted();
  scope->Store(*FResult);
  // The combined participant's totals and links are recalculated in the same transaction, which is
  // committed only after them.
  TParticipantCalculateTotals calculation;
  calculation.Execute(*scope, FResult->GetParticipantID(), FResult->GetTotalNumber());
  TCalculateLinks links;
  links.Execute(*scope, FResult->GetParticipantID(), FResult->GetTotalNumber());
  scope.Commit();
}

void TMultiDisciplineEntry::PrintAfterStore()
{
  FCombined->PrintAfterStore();
}
