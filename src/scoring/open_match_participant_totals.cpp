#include "scoring/open_match_participant_totals.h"

#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "model/championship_setting_bo.h"
#include "model/championship_total_bo.h"
#include "model/competition_bo.h"
#include "model/competition_disciplines_bo.h"
#include "model/divisor_settings.h"
#include "model/divisor_total_bo.h"
#include "model/history_total_bo.h"
#include "model/input_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/team_bo.h"
#include "model/team_participant_serie_bo.h"
#include "model/team_participant_total_bo.h"
#include "model/unlimited_serie_bo.h"
#include "model/unlimited_serie_total_bo.h"
#include "model/unlimited_series_settings.h"
#include "scoring/competition_row_lookup.h"
#include "scoring/divisor_serie_result.h"
#include "scoring/participant_result.h"
#include "scoring/pooled_statement.h"
#include "scoring/score_formula_parser.h"
#include "scoring/shot_item.h"
#include "scoring/sortkey_manager.h"
#include "scoring/totals_shots_reader.h"

#include <algorithm>
#include <vector>

namespace
{

const QString &ParticipantParam()
{
  static const QString name = QStringLiteral("ParticipantID");
  return name;
}

// Deletes a derived row by its key: the row is marked deleted, stored (a
// row that is not there is no error) and made new again for its rebuild.
void DeleteRow(TFwCustomSQLTransaction &transaction, TFwCustomObject &row)
{
  row.MarkDeleted();
  transaction.Store(row);
  row.MarkNew();
}

// Adds the shots 1 .. count that are not excluded; empty positions add 0
// and take their place in the series.
void AddCountedShots(TSortkeyManager &manager, const TShotList &shots, int count)
{
  for (int i = 1; i <= count; ++i)
  {
    const TShotItem &shot = shots.GetShot(i);
    if (!shot.Excluded)
      manager.AddShot(shot.InnerTen, shot.Value);
  }
}

} // namespace

// The rows are made by each calculation; until then only the participant's
// key is held.
TOpenMatchParticipantTotals::TOpenMatchParticipantTotals() = default;

TOpenMatchParticipantTotals::~TOpenMatchParticipantTotals() = default;

void TOpenMatchParticipantTotals::SetParticipantID(int id)
{
  FParticipantID = id;
  FLoadedParticipant = nullptr;
}

int TOpenMatchParticipantTotals::GetParticipantID() const
{
  return FParticipantID;
}

int TOpenMatchParticipantTotals::GetHistoryYear() const
{
  TDateTime date = Today();
  if (FCompetition && !FCompetition->IsBeginDateNull())
    date = FCompetition->GetBeginDate();
  else if (FCompetition && !FCompetition->IsEndDateNull())
    date = FCompetition->GetEndDate();
  int year = 0;
  int month = 0;
  int day = 0;
  DecodeDate(date, year, month, day);
  return year;
}

int TOpenMatchParticipantTotals::TimesDisciplines(int count) const
{
  const int multi = FDisciplineRow->GetMultiDiscipline();
  return multi > 0 ? count * (multi + 1) : count;
}

void TOpenMatchParticipantTotals::CalculateParticipantTotals(TFwCustomSQLTransaction &transaction,
                                                             const TCompetitionBO &competition,
                                                             const TOpenMatchCompetitionSettings &settings)
{
  FCompetition = &competition;
  FChampionshipSetting = &settings.GetChampionshipSettings();
  FDivisorSettings = &settings.GetDivisorSettings();
  FInputSettings = &settings.GetInputSettings();
  FUnlimitedSeriesSettings = &settings.GetUnlimitedSeriesSettings();
  FChampionshipError.clear();

  // Fresh rows for every calculation: a row that is not found keeps the
  // values of a new row, never those of an earlier participant.
  const int participantID = FParticipantID;
  FResult = std::make_unique<TParticipantResult>();
  FResult->SetParticipantID(participantID);
  FResult->SetTotalNumber(0);
  FPersonalResult = std::make_unique<TPersonalResult>();

  if (FLoadedParticipant && FLoadedParticipant->GetParticipantID() == participantID)
    FParticipantRow = FLoadedParticipant;
  else
  {
    FParticipant = std::make_unique<TParticipantBO>();
    FParticipant->SetParticipantID(participantID);
    transaction.Load(*FParticipant);
    FParticipantRow = FParticipant.get();
  }
  if (!FShots || !FShots->Fill(*FResult))
    ReadTotalsAndShots(transaction, *FResult);

  LoadClassData(transaction);

  CalculateDerivedDivisorSeries(transaction);
  CalculateDerivedUnlimitedSeries(transaction);
  CalculatePersonalTotal(transaction);
  CalculateTeamParticipantTotal(transaction);
  CalculateUnlimitedSerieTotal(transaction);
  CalculateChampionshipTotal(transaction);
  CalculateHistoryTotal(transaction);
  CalculateDivisorTotal(transaction);
}

void TOpenMatchParticipantTotals::LoadClassData(TFwCustomSQLTransaction &transaction)
{
  const int classID = FParticipantRow->GetClassID();
  if (FTree)
  {
    // What the tree does not hold is read as without it.
    const TCompetitionDisciplineBO *discipline =
        FTree->FindByCompetitionDisciplineID(FParticipantRow->GetCompetitionDisciplineID());
    const TCategoryBO *category = FTree->FindCategoryByClassID(classID);
    if (discipline && category)
    {
      FClassExists = true;
      FCategoryRow = category;
      FDisciplineRow = discipline;
      return;
    }
  }

  FParticipantClass = std::make_unique<TClassesBO>();
  FCategory = std::make_unique<TCategoryBO>();
  FCompetitionDiscipline = std::make_unique<TCompetitionDisciplineBO>();
  FCategoryRow = FCategory.get();
  FDisciplineRow = FCompetitionDiscipline.get();
  FCompetitionDiscipline->SetCompetitionDisciplineID(FParticipantRow->GetCompetitionDisciplineID());
  transaction.Load(*FCompetitionDiscipline);
  FParticipantClass->SetClassID(classID);
  transaction.Load(*FParticipantClass);
  FCategory->SetCategoryID(FParticipantClass->GetCategoryID());
  transaction.Load(*FCategory);
  FClassExists = FParticipantClass->IsExisting();
}

void TOpenMatchParticipantTotals::CalculateDerivedDivisorSeries(TFwCustomSQLTransaction &transaction)
{
  {
    TPooledStatement remove(
        transaction, QStringLiteral("DELETE FROM DivisorSeries WHERE ParticipantID = :ParticipantID and "
                                    "DerivedSerie = 1"));
    remove->SetParamAsInteger(ParticipantParam(), FParticipantRow->GetParticipantID());
    remove->Execute();
  }
  const int wanted = FParticipantRow->GetPersonalDivisorSeries();
  if (FParticipantRow->GetClassID() <= 0 || wanted <= 0)
    return;

  int limit = -1;
  if (FDivisorSettings->GetMaximumScore() >= 1)
    limit = FDivisorSettings->GetMaximumScore();
  // The discipline's own maximum wins over the competition's.
  if (!FDisciplineRow->IsDivisorMaximumScoreNull())
    limit = FDisciplineRow->GetDivisorMaximumScore();
  const double factor = FDisciplineRow->IsDivisorFactorNull() ? 1.0 : FDisciplineRow->GetDivisorFactor();
  const int serieShots = FDivisorSettings->GetShots();

  TShotList &shots = FResult->Shots;
  std::unique_ptr<TDivisorSerieResult> serie;
  int next = 1;
  int made = 0;
  const auto finish = [&]
  {
    serie->SetTotal(serie->GetShots().GetDecimalSum(1, serieShots));
    serie->SaveShots();
    transaction.Store(*serie);
    serie.reset();
    ++made;
  };
  for (int c = 1; c < shots.GetCount(); ++c)
  {
    if (!serie)
    {
      serie = std::make_unique<TDivisorSerieResult>();
      serie->SetDerivedSerie(true);
      serie->SetParticipantID(FParticipantRow->GetParticipantID());
      serie->GetShots().Clear();
      next = 1;
    }
    TShotItem &shot = shots.GetShot(c);
    shot.CalculateDivisor(factor, limit);
    serie->GetShots().EnsureShot(next).Assign(shot);
    ++next;
    if (next >= serieShots + 1)
      finish();
    if (made >= wanted)
      break;
  }
  if (serie)
    finish();
}

void TOpenMatchParticipantTotals::CalculateDerivedUnlimitedSeries(TFwCustomSQLTransaction &transaction)
{
  {
    TPooledStatement remove(
        transaction, QStringLiteral("DELETE FROM UnlimitedSeries WHERE ParticipantID = :ParticipantID and "
                                    "SerieNumber < 100"));
    remove->SetParamAsInteger(ParticipantParam(), FParticipantRow->GetParticipantID());
    remove->Execute();
  }
  const int wanted = FParticipantRow->GetPersonalUnlimitedSeries();
  if (FParticipantRow->GetClassID() < 1 || wanted < 1)
    return;

  TSortkeyManager manager;
  manager.SetDecimal(FCategoryRow->GetUnlimitedSerieTenth());
  manager.SerieSize = FUnlimitedSeriesSettings->GetShots();
  // A series of no shots never completes, so the manager would never reach
  // the number of series asked for.
  if (manager.SerieSize < 1)
    return;
  const TShotList &shots = FResult->Shots;
  if (shots.CountShots(1, manager.SerieSize) < manager.SerieSize)
    return;

  // The shots in order and, when they run out, again from the first.
  int i = 1;
  while (manager.GetSerieCount() < wanted)
  {
    const TShotItem &shot = shots.GetShot(i);
    manager.AddShot(shot.InnerTen, shot.Value);
    ++i;
    if (i >= shots.GetCount())
      i = 1;
  }
  TUnlimitedSerieBO row;
  for (int j = 0; j < manager.GetSerieCount(); ++j)
  {
    row.MarkNew();
    row.SetParticipantID(FParticipantRow->GetParticipantID());
    row.SetSerieNumber(j + 1);
    row.SetSerie(manager.GetSerieAt(j).GetValue());
    row.SetDerivedSerie(true);
    transaction.Store(row);
  }
}

void TOpenMatchParticipantTotals::CalculatePersonalTotal(TFwCustomSQLTransaction &transaction)
{
  FPersonalResult->SetParticipantID(FParticipantRow->GetParticipantID());
  DeleteRow(transaction, *FPersonalResult);
  if (!ClassExists())
    return;

  TSortkeyManager manager;
  manager.TieBreakingMethod = FDisciplineRow->GetTieBreakingMethod();
  const int shotCount = TimesDisciplines(FCategoryRow->GetPersonalShots());
  const int excludeCount = TimesDisciplines(FCategoryRow->GetExcludeWorstShots());
  TShotList &shots = FResult->Shots;
  const int present = shots.CountShots(1, shotCount);
  if (present < shotCount && !FResult->GetCompleted())
    return;
  if (excludeCount > 0)
    shots.ExcludeWorstShots(shotCount, excludeCount);

  manager.Disqualified = FResult->GetTotalState() == tstDisqualified;
  manager.ShootOff = FResult->IsShootOffNull() ? 0.0 : FResult->GetShootOff();
  manager.SerieSize = FCategoryRow->GetSerieSize();
  manager.SetDecimal(FCategoryRow->GetPersonalTenth());
  AddCountedShots(manager, shots, std::min(present, shotCount));

  FPersonalResult->SetParticipantID(FResult->GetParticipantID());
  FPersonalResult->SetTotalNumber(FResult->GetTotalNumber());
  FPersonalResult->SetTotal(manager.Total);
  FPersonalResult->SetSortkey(manager.BuildSortkey());
  for (int j = 0; j < manager.GetSerieCount(); ++j)
  {
    TPersonalSerieBO *serie = FPersonalResult->AddSerie();
    serie->SetParticipantID(FResult->GetParticipantID());
    serie->SetSerieNumber(j + 1);
    serie->SetSerie(manager.GetSerieAt(j).GetValue());
  }
  transaction.Store(*FPersonalResult);
}

void TOpenMatchParticipantTotals::CalculateTeamParticipantTotal(TFwCustomSQLTransaction &transaction)
{
  {
    TPooledStatement remove(
        transaction,
        QStringLiteral("DELETE FROM TeamParticipantTotals WHERE ParticipantID = :ParticipantID"));
    remove->SetParamAsInteger(ParticipantParam(), FParticipantRow->GetParticipantID());
    remove->Execute();
  }
  // A participant without class is ranked nowhere, not in its team either.
  const int teamID = FParticipantRow->GetTeamID();
  if (teamID <= 0 || !ClassExists())
    return;
  const TTeamBO *found = FRows ? FRows->FindTeam(teamID) : nullptr;
  TTeamBO loadedTeam;
  if (!found)
  {
    loadedTeam.SetTeamID(teamID);
    transaction.Load(loadedTeam);
    found = &loadedTeam;
  }
  const TTeamBO &team = *found;
  if (team.GetClassID() <= 0)
    return;

  // The team's category, which may differ from the participant's own. A
  // team class that is not there builds nothing.
  const TCategoryBO *teamCategory = FTree ? FTree->FindCategoryByClassID(team.GetClassID()) : nullptr;
  TCategoryBO loadedCategory;
  if (!teamCategory)
  {
    TClassesBO teamClass;
    teamClass.SetClassID(team.GetClassID());
    transaction.Load(teamClass);
    if (teamClass.IsExisting())
    {
      loadedCategory.SetCategoryID(teamClass.GetCategoryID());
      transaction.Load(loadedCategory);
      teamCategory = &loadedCategory;
    }
  }
  if (!teamCategory)
    return;

  TSortkeyManager manager;
  manager.TieBreakingMethod = FDisciplineRow->GetTieBreakingMethod();
  const int shotCount = TimesDisciplines(teamCategory->GetTeamShots());
  const int excludeCount = TimesDisciplines(teamCategory->GetExcludeWorstShots());
  TShotList &shots = FResult->Shots;
  const int present = shots.CountShots(1, shotCount);
  if (present < shotCount && !FResult->GetCompleted())
    return;
  // Decided afresh: the personal total may have excluded shots that the
  // team category does not exclude.
  if (excludeCount > 0)
    shots.ExcludeWorstShots(shotCount, excludeCount);
  else
    for (int i = 1; i <= std::min(shotCount, shots.GetCount() - 1); ++i)
      shots.GetShot(i).Excluded = false;

  manager.Disqualified = FResult->GetTotalState() == tstDisqualified;
  manager.SerieSize = teamCategory->GetSerieSize();
  manager.SetDecimal(teamCategory->GetTeamTenth());
  AddCountedShots(manager, shots, std::min(present, shotCount));

  TTeamParticipantTotalBO total;
  total.SetParticipantID(FParticipantRow->GetParticipantID());
  total.SetTeamID(teamID);
  total.SetTotal(manager.Total);
  total.SetSortkey(manager.BuildSortkey());
  transaction.Store(total);
  TTeamParticipantSerieBO serie;
  for (int j = 0; j < manager.GetSerieCount(); ++j)
  {
    serie.MarkNew();
    serie.SetParticipantID(FParticipantRow->GetParticipantID());
    serie.SetTeamID(teamID);
    serie.SetSerieNumber(j + 1);
    serie.SetSerie(manager.GetSerieAt(j).GetValue());
    transaction.Store(serie);
  }
}

void TOpenMatchParticipantTotals::CalculateUnlimitedSerieTotal(TFwCustomSQLTransaction &transaction)
{
  TUnlimitedSerieTotalBO total;
  total.SetParticipantID(FParticipantRow->GetParticipantID());
  DeleteRow(transaction, total);
  if (!ClassExists())
    return;

  std::vector<double> series;
  {
    TPooledStatement query(transaction,
                           QStringLiteral("SELECT us.SERIE FROM UNLIMITEDSERIES us WHERE "
                                          "us.PARTICIPANTID = :PARTICIPANTID ORDER BY us.SERIE DESC"));
    query->SetParamAsInteger(QStringLiteral("PARTICIPANTID"), FParticipantRow->GetParticipantID());
    // The best series and the ten after it.
    for (query->Open(); !query->Eof() && series.size() < 11; query->Next())
      series.push_back(query->AsFloat(QStringLiteral("SERIE")));
    query->Close();
  }
  if (series.empty())
    return;

  TSortkeyManager manager;
  manager.LastSerieFirst = false;
  manager.MaxValue = -1;
  manager.SetDecimal(FCategoryRow->GetUnlimitedSerieTenth());
  manager.Total = series.front();
  total.SetTotal(series.front());
  const int following = static_cast<int>(series.size()) - 1;
  for (int j = 0; j < following; ++j)
    manager.GetSerie(j).SetValue(series[static_cast<size_t>(j) + 1]);
  if (following < 10)
    manager.GetSerie(following).Clear();
  total.SetSortkey(manager.BuildSortkey());
  transaction.Store(total);
}

void TOpenMatchParticipantTotals::CalculateChampionshipTotal(TFwCustomSQLTransaction &transaction)
{
  TChampionshipTotalBO total;
  total.SetParticipantID(FParticipantRow->GetParticipantID());
  DeleteRow(transaction, total);
  const int championship = FInputSettings->GetChampionShip();
  const bool applies =
      championship == tssAlwaysOn || (FParticipantRow->GetUseChampionship() && championship != tssAlwaysOff);
  if (!ClassExists() || FResult->Shots.GetCount() < 1 || !FResult->GetCompleted() || !applies)
    return;

  TScoreFormulaParser parser;
  parser.Shots.Assign(FResult->Shots);
  parser.UseDecimals = FCategoryRow->GetChampionshipTenth();
  const QString formula1 = FChampionshipSetting->GetFormula1();
  const QString formula2 = FChampionshipSetting->GetFormula2();
  double a = 0.0;
  double b = 0.0;
  try
  {
    parser.Formula = formula1;
    parser.Calculate();
    a = parser.Result;
    parser.Formula = formula2;
    parser.Calculate();
    b = parser.Result;
  }
  catch (const Exception &e)
  {
    // The championship total stays missing; the shots and the other totals
    // are stored all the same.
    FChampionshipError = e.Message();
    if (OnChampionshipFormulaError)
      OnChampionshipFormulaError(FParticipantRow->GetParticipantID(), FChampionshipError);
    ReportChampionshipFormulaError(FParticipantRow->GetParticipantID(), FChampionshipError);
    return;
  }

  TSortkeyManager manager;
  manager.MaxValue = 0;
  manager.LastSerieFirst = false;
  manager.SetDecimal(FCategoryRow->GetChampionshipTenth());
  const double best = a > b ? a : b;
  const double other = a > b ? b : a;
  total.SetTotal(best);
  manager.Total = best;
  if (!formula1.trimmed().isEmpty() && !formula2.trimmed().isEmpty())
    manager.GetSerie(0).SetValue(other);
  total.SetSortkey(manager.BuildSortkey());
  transaction.Store(total);
}

void TOpenMatchParticipantTotals::CalculateHistoryTotal(TFwCustomSQLTransaction &transaction)
{
  const int year = GetHistoryYear();
  {
    TPooledStatement remove(transaction, QStringLiteral("DELETE FROM HistoryTotals WHERE ParticipantID = "
                                                        ":ParticipantID and  HistoryYear = :HistoryYear "));
    remove->SetParamAsInteger(ParticipantParam(), FParticipantRow->GetParticipantID());
    remove->SetParamAsInteger(QStringLiteral("HistoryYear"), year);
    remove->Execute();
  }
  const int recMed = FInputSettings->GetRecMed();
  const bool applies = recMed == tssAlwaysOn || (FParticipantRow->GetUseRecMed() && recMed != tssAlwaysOff);
  if (!ClassExists() || !applies)
    return;
  const int shotCount = FCategoryRow->GetPersonalShots();
  TShotList &shots = FResult->Shots;
  if (shots.CountShots(1, shotCount) < shotCount && !FResult->GetCompleted())
    return;

  shots.EnsureShot(shotCount + 1);
  TSortkeyManager manager;
  manager.SetDecimal(FCategoryRow->GetPersonalTenth() && !FInputSettings->GetRecMedNeverOnTenth());
  // Empty positions are skipped, so a missing shot lets a later one count.
  for (int i = 1; i <= shotCount; ++i)
  {
    const TShotItem &shot = shots.GetShot(i);
    if (!shot.Empty)
      manager.AddShot(shot.InnerTen, shot.Value);
  }
  THistoryTotalBO history;
  history.SetParticipantID(FParticipantRow->GetParticipantID());
  history.SetHistoryYear(year);
  history.SetHistoryDatetime(Now());
  history.SetShots(shotCount);
  history.SetTotal(manager.Total);
  transaction.Store(history);
}

const QString &TOpenMatchParticipantTotals::DivisorScoresSQL()
{
  // "+ 0" keeps the series' key out of the join's index choice: given the
  // choice, the optimizer reads every divisor shot of the database in
  // natural order and looks each one's series up. Now it finds the
  // participant's series by their participant index and their shots by the
  // series index.
  static const QString sql = QStringLiteral(
      "SELECT FIRST 10 dss.DivisorScore FROM DivisorSeries ds JOIN DivisorSerieShots dss ON "
      "(dss.DivisorSerieID = ds.DivisorSerieID + 0) WHERE ds.ParticipantID = :ParticipantID and "
      "dss.DivisorScore IS NOT NULL ORDER BY dss.DivisorScore ASC");
  return sql;
}

void TOpenMatchParticipantTotals::CalculateDivisorTotal(TFwCustomSQLTransaction &transaction)
{
  TDivisorTotalBO total;
  total.SetParticipantID(FParticipantRow->GetParticipantID());
  DeleteRow(transaction, total);
  if (!ClassExists())
    return;

  std::vector<double> scores;
  {
    TPooledStatement query(transaction, DivisorScoresSQL());
    query->SetParamAsInteger(ParticipantParam(), FParticipantRow->GetParticipantID());
    for (query->Open(); !query->Eof(); query->Next())
      scores.push_back(query->AsFloat(QStringLiteral("DivisorScore")));
    query->Close();
  }
  if (scores.empty())
    return;

  TSortkeyManager manager;
  manager.Descending = false;
  manager.SixDigits = true;
  manager.LastSerieFirst = false;
  manager.MaxValue = -1;
  manager.SetDecimal(true);
  manager.Total = scores.front();
  total.SetDivisorScore(scores.front());
  const int following = static_cast<int>(scores.size()) - 1;
  for (int j = 0; j < following; ++j)
  {
    const double score = scores[static_cast<size_t>(j) + 1];
    switch (j)
    {
    case 0:
      total.SetDivisorScore2(score);
      break;
    case 1:
      total.SetDivisorScore3(score);
      break;
    case 2:
      total.SetDivisorScore4(score);
      break;
    case 3:
      total.SetDivisorScore5(score);
      break;
    default:
      break;
    }
    manager.GetSerie(j).SetValue(score);
  }
  manager.GetSerie(following).Clear();
  total.SetSortkey(manager.BuildSortkey());
  transaction.Store(total);
}
