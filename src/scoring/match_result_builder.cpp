#include "scoring/match_result_builder.h"

#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "model/liga_participants.h"
#include "model/liga_settings.h"
#include "model/team_competition_settings.h"
#include "model/team_match_participants.h"
#include "scoring/liga_results.h"
#include "scoring/participant_result.h"
#include "scoring/result_list_context.h"
#include "scoring/result_texts.h"
#include "scoring/team_competition_results.h"

#include <algorithm>

namespace
{

// The points of one pair: p1 for home, p2 for away.
void DecideByShootOff(const TLigaResultsCalculateParticipant &c1, const TLigaResultsCalculateParticipant &c2,
                      const TLigaSettings &settings, int &p1, int &p2)
{
  if (c1.ShootOff == c2.ShootOff)
  {
    p1 = p2 = settings.GetPointsByEqual();
    return;
  }
  const bool homeWins = c1.ShootOff > c2.ShootOff;
  p1 = homeWins ? settings.GetPointsByWin() : settings.GetPointsByLose();
  p2 = homeWins ? settings.GetPointsByLose() : settings.GetPointsByWin();
}

} // namespace

// ---- league match -----------------------------------------------------------

void TMatchResultBuilder::CalculateLigaResults(TFwCustomSQLTransaction &transaction, TLigaResults &results)
{
  results.Team1.Clear();
  results.Team2.Clear();
  {
    TLigaSettings settings;
    settings.SetCompetitionID(FContext.CompetitionID());
    transaction.Load(settings);
    TLigaParticipants participants;
    participants.SetCompetitionID(FContext.CompetitionID());
    transaction.Load(participants);

    results.Team1.Description = settings.GetTeamDescription1();
    results.Team2.Description = settings.GetTeamDescription2();
    results.MaxSeries = 0;
    const int pairs = settings.GetParticipantNumber();
    for (int i = 1; i <= pairs; ++i)
      CalculateLigaPair(transaction, results, settings, i, participants.FindByTeamPosition(i, 1),
                        participants.FindByTeamPosition(i, 2));
    if (pairs > 0)
    {
      results.Team1.Average = ResultNumberText("###0.0", results.Team1.Score / pairs);
      results.Team2.Average = ResultNumberText("###0.0", results.Team2.Score / pairs);
    }
    results.MaxSeries = std::min(results.MaxSeries, 6);
  }
}

void TMatchResultBuilder::CalculateLigaPair(TFwCustomSQLTransaction &transaction, TLigaResults &results,
                                            const TLigaSettings &settings, int position,
                                            const TLigaParticipantBO *home, const TLigaParticipantBO *away)
{
  TLigaResultsParticipant &row1 = *results.Team1.Participants.Add();
  TLigaResultsParticipant &row2 = *results.Team2.Participants.Add();
  TLigaResultsCalculateParticipant c1;
  TLigaResultsCalculateParticipant c2;
  FillLigaParticipant(transaction, results, row1, position, home, c1);
  FillLigaParticipant(transaction, results, row2, position, away, c2);

  int p1 = 0;
  int p2 = 0;
  if (row1.Completed && row2.Completed)
  {
    if (c1.Score == c2.Score)
      DecideByShootOff(c1, c2, settings, p1, p2);
    else
    {
      const bool homeWins = c1.Score > c2.Score;
      p1 = homeWins ? settings.GetPointsByWin() : settings.GetPointsByLose();
      p2 = homeWins ? settings.GetPointsByLose() : settings.GetPointsByWin();
    }
  }
  else if (c1.Average == c2.Average)
    // While the match is still being shot the better average leads.
    DecideByShootOff(c1, c2, settings, p1, p2);
  else
  {
    const bool homeLeads = c1.Average > c2.Average;
    p1 = homeLeads ? settings.GetPointsByWin() : settings.GetPointsByLose();
    p2 = homeLeads ? settings.GetPointsByLose() : settings.GetPointsByWin();
  }
  row1.Points = p1;
  row2.Points = p2;
  results.Team1.Points += p1;
  results.Team1.Score += c1.Score;
  results.Team2.Points += p2;
  results.Team2.Score += c2.Score;
}

void TMatchResultBuilder::FillLigaParticipant(TFwCustomSQLTransaction &transaction, TLigaResults &results,
                                              TLigaResultsParticipant &row, int position,
                                              const TLigaParticipantBO *participant,
                                              TLigaResultsCalculateParticipant &c)
{
  row.Position = position;
  if (!participant)
    return;
  if (!participant->IsShootOffNull())
  {
    row.ShootOff = ResultNumberText("##0.0", participant->GetShootOff());
    c.ShootOff = participant->GetShootOff();
  }

  TParticipantResult total;
  total.SetParticipantID(participant->GetParticipantID());
  total.SetTotalNumber(0);
  const bool hasTotal = transaction.Load(total);

  const auto query = FContext.Query(
      transaction,
      QStringLiteral(
          "SELECT csl.CompetitionLicense, s.LastName || ', ' || s.FirstName AS FullName, cl.ClubName || ' - "
          "' || "
          "cl.ClubCity AS ClubName, cat.PersonalShots FROM Participants p JOIN Shooters s ON (s.ShooterID = "
          "p.ShooterID + 0)  JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = "
          "p.CompetitionDisciplineID)  LEFT JOIN Classes cla ON (cla.ClassID = p.ClassID)  LEFT JOIN "
          "Categories "
          "cat "
          "ON (cat.CategoryID = cla.CategoryID)  LEFT JOIN Clubs cl ON (cl.ClubID = p.ClubID)  LEFT JOIN "
          "SP_CompetitionShooterLicenses(p.CompetitionID, s.ShooterID) csl ON (1 = 1)  LEFT JOIN Lanes l ON "
          "(l.ParticipantID = p.ParticipantID) WHERE p.ParticipantID = :ParticipantID "));
  query->SetParamAsInteger(QStringLiteral("ParticipantID"), participant->GetParticipantID());
  query->Open();
  if (!query->Eof())
  {
    row.License = query->AsString(QStringLiteral("CompetitionLicense"));
    row.Name = query->AsString(QStringLiteral("FullName"));
    row.PersonalShots = query->AsInteger(QStringLiteral("PersonalShots"));
    results.MaxSeries = std::max(results.MaxSeries, row.PersonalShots / 10);
  }
  query->Close();

  if (!hasTotal)
    return;
  total.LoadShots();
  const TShotList &shots = total.Shots;
  row.ShotCount = std::min(total.GetShotCount(), row.PersonalShots);
  row.Completed = total.GetCompleted();
  for (int k = 1; k <= 6; ++k)
  {
    if (k > 1 && row.ShotCount <= (k - 1) * 10)
      break;
    row.Series.at(static_cast<size_t>(k)) = shots.GetIntegerSumText((k - 1) * 10 + 1, k * 10);
    c.Series.at(static_cast<size_t>(k)) = shots.GetIntegerSum((k - 1) * 10 + 1, k * 10);
  }
  row.Total = shots.GetIntegerSumText(1, row.ShotCount);
  c.Score = shots.GetIntegerSum(1, row.ShotCount);
  if (row.ShotCount > 0)
  {
    c.Average = static_cast<double>(c.Score) / row.ShotCount;
    row.Average = ResultNumberText("###0.0", c.Average);
  }
}

// ---- team match ---------------------------------------------------------------

void TMatchResultBuilder::CalculateTeamMatchResults(TFwCustomSQLTransaction &transaction,
                                                    TTeamCompetitionResults &results)
{
  results.Clear();
  {
    TTeamMatchParticipants participants;
    participants.SetCompetitionID(FContext.CompetitionID());
    transaction.Load(participants);
    TTeamCompetitionSettings settings;
    settings.SetCompetitionID(FContext.CompetitionID());
    transaction.Load(settings);

    TTeamCompetitionTeamResult &team1 = *results.Add();
    team1.TeamNumber = 1;
    TTeamCompetitionTeamResult &team2 = *results.Add();
    team2.TeamNumber = 2;

    for (int i = 0; i < participants.GetCount(); ++i)
    {
      const TTeamMatchParticipantBO &member = *participants.GetItem(i);
      const int teamNumber = member.GetTeamNumber();
      if (teamNumber != 1 && teamNumber != 2)
        continue;
      TTeamCompetitionParticipantResult &row = *(teamNumber == 1 ? team1 : team2).Participants.Add();
      row.ParticipantID = member.GetParticipantID();
      row.TotalNumber = 0;
      row.TeamPosition = member.GetTeamPosition();
      row.Reserve = row.TeamPosition > settings.GetMaxTeamParticipants();

      TParticipantResult &result = *row.Result;
      result.SetParticipantID(row.ParticipantID);
      result.SetTotalNumber(0);
      if (transaction.Load(result))
        result.LoadShots();

      const auto query = FContext.Query(
          transaction,
          QStringLiteral(
              "SELECT csl.CompetitionLicense, s.LastName, s.FirstName,  c.ClubName, c.ClubCity,  "
              "cla.ClassCode,  "
              "cat.PersonalShots, cat.PersonalTenth FROM Participants p JOIN Shooters s ON (s.ShooterID = "
              "p.ShooterID + 0)  JOIN Classes cla ON (cla.ClassID = p.ClassID)  JOIN Categories cat ON "
              "(cat.CategoryID = cla.CategoryID)  LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, "
              "s.ShooterID) csl ON (1 = 1)  LEFT JOIN Clubs c ON (c.ClubID = p.ClubID) WHERE p.ParticipantID "
              "= "
              ":ParticipantID "));
      query->SetParamAsInteger(QStringLiteral("ParticipantID"), row.ParticipantID);
      query->Open();
      if (!query->Eof())
      {
        row.License = query->AsString(QStringLiteral("CompetitionLicense"));
        row.Name = ResultNameText(query->AsString(QStringLiteral("LastName")),
                                  query->AsString(QStringLiteral("FirstName")));
        row.ClassCode = query->AsString(QStringLiteral("ClassCode")).trimmed();
        const int shots = query->AsInteger(QStringLiteral("PersonalShots"));
        if (query->AsInteger(QStringLiteral("PersonalTenth")) > 0)
        {
          row.Score = result.Shots.GetDecimalSum(1, shots);
          row.ScoreText = ResultNumberText("#.#", row.Score);
        }
        else
        {
          row.Score = result.Shots.GetIntegerSum(1, shots);
          row.ScoreText = QString::number(static_cast<int>(row.Score));
        }
        double total = row.Score;
        if (!member.IsHandicapScoreNull())
        {
          row.HandicapText = ResultNumberText("#.#", member.GetHandicapScore());
          total += member.GetHandicapScore();
        }
        row.TotalText = ResultNumberText("#.#", total);
        row.Total = total;
      }
      query->Close();
    }
    team1.Description = settings.GetTeamDescription1();
    team2.Description = settings.GetTeamDescription2();
    BestTeamTotal(team1, settings.GetParticipantsInTeam());
    BestTeamTotal(team2, settings.GetParticipantsInTeam());
  }
}

void TMatchResultBuilder::BestTeamTotal(TTeamCompetitionTeamResult &team, int count)
{
  const int n = team.Participants.GetCount();
  for (int i = 0; i < n; ++i)
    team.Participants.GetItem(i)->Counted = false;
  double sum = 0.0;
  int counted = 0;
  for (int round = 0; round < n && counted < count; ++round)
  {
    TTeamCompetitionParticipantResult *best = nullptr;
    for (int i = 0; i < n; ++i)
    {
      TTeamCompetitionParticipantResult *row = team.Participants.GetItem(i);
      if (row->Counted || row->Reserve || row->Total <= 0.0)
        continue;
      if (!best || row->Total > best->Total)
        best = row;
    }
    if (!best)
      break;
    best->Counted = true;
    sum += best->Total;
    ++counted;
  }
  // Members with decimal totals make a decimal team total; its tenths are
  // shown, whole sums stay without a decimal part.
  team.TotalText = ResultNumberText("#,#.#", sum);
  team.Total = sum;
}
