#include "scoring/long_competition_participant_totals.h"

#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_rounds.h"
#include "model/long_competition_settings.h"
#include "model/participant_bo.h"
#include "model/period_total_bo.h"
#include "model/round_total_bo.h"
#include "scoring/competition_cache_copies.h"
#include "scoring/long_competition_sortkey_manager.h"
#include "scoring/participant_result.h"
#include "scoring/participant_round_results.h"
#include "scoring/shot_item.h"
#include "scoring/sortkey_manager.h"
#include "scoring/totals_shots_reader.h"

#include <algorithm>

TLongCompetitionParticipantTotals::TLongCompetitionParticipantTotals()
    : FResult(std::make_unique<TParticipantResult>()), FParticipant(std::make_unique<TParticipantBO>()),
      FRoundTotal(std::make_unique<TRoundTotalBO>()), FParticipantClass(std::make_unique<TClassesBO>()),
      FCategory(std::make_unique<TCategoryBO>()),
      FLongCompetitionSettings(std::make_unique<TLongCompetitionSettings>()),
      FCompetitionDiscipline(std::make_unique<TCompetitionDisciplineBO>())
{
}

TLongCompetitionParticipantTotals::~TLongCompetitionParticipantTotals() = default;

void TLongCompetitionParticipantTotals::SetParticipantID(int id)
{
  FResult->SetParticipantID(id);
}

void TLongCompetitionParticipantTotals::SetTotalNumber(int n)
{
  FResult->SetTotalNumber(n);
}

int TLongCompetitionParticipantTotals::GetParticipantID() const
{
  return FResult->GetParticipantID();
}

void TLongCompetitionParticipantTotals::Calculate(TFwCustomSQLTransaction &transaction,
                                                  const TCompetitionBO &competition, int mode)
{
  FCompetition = &competition;

  // Fresh rows for every calculation: a row that is not found keeps the
  // values of a new row, never those of the participant before.
  const int participantID = FResult->GetParticipantID();
  const int totalNumber = FResult->GetTotalNumber();
  FResult = std::make_unique<TParticipantResult>();
  FResult->SetParticipantID(participantID);
  FResult->SetTotalNumber(totalNumber);
  FParticipant = std::make_unique<TParticipantBO>();
  FParticipantClass = std::make_unique<TClassesBO>();
  FCategory = std::make_unique<TCategoryBO>();
  FCompetitionDiscipline = std::make_unique<TCompetitionDisciplineBO>();

  FParticipant->SetParticipantID(participantID);
  transaction.Load(*FParticipant);
  if (mode != 1)
    ReadTotalsAndShots(transaction, *FResult);
  if (mode != 1)
  {
    FParticipantClass->SetClassID(FParticipant->GetClassID());
    transaction.Load(*FParticipantClass);
    FCategory->SetCategoryID(FParticipantClass->GetCategoryID());
    transaction.Load(*FCategory);
  }
  FCompetitionDiscipline->SetCompetitionDisciplineID(FParticipant->GetCompetitionDisciplineID());
  transaction.Load(*FCompetitionDiscipline);
  if (!FSharedSettings)
  {
    FLongCompetitionSettings = std::make_unique<TLongCompetitionSettings>();
    CopyCachedLongCompetitionSettings(FCache, *FLongCompetitionSettings);
  }

  if (mode == 0)
    CalculateRoundTotal(transaction);
  CalculatePeriodTotal(transaction);
}

qint64 TLongCompetitionParticipantTotals::CountedTenths(double total)
{
  return Trunc(total * 10 + 0.001);
}

void TLongCompetitionParticipantTotals::CalculateRoundTotal(TFwCustomSQLTransaction &transaction)
{
  FRoundTotal = std::make_unique<TRoundTotalBO>();
  FRoundTotal->SetParticipantID(FResult->GetParticipantID());
  FRoundTotal->SetTotalNumber(FResult->GetTotalNumber());
  FRoundTotal->MarkDeleted();
  transaction.Store(*FRoundTotal);
  FRoundTotal->MarkNew();
  if (!FParticipantClass->IsExisting())
    return;

  TSortkeyManager manager;
  manager.TieBreakingMethod = FCompetitionDiscipline->GetTieBreakingMethod();
  const int personalShots = FCategory->GetPersonalShots();
  const int multi = FCompetitionDiscipline->GetMultiDiscipline();
  const int shotCount = multi > 0 ? personalShots * (multi + 1) : personalShots;
  const TShotList &shots = FResult->Shots;
  const int present = shots.CountShots(1, shotCount);
  // One discipline's worth of shots makes a round result.
  if (present < personalShots && !FResult->GetCompleted())
    return;

  // Every position counts: a round excludes no shot, and its series are of
  // ten shots whatever the category says.
  manager.SetDecimal(FCategory->GetPersonalTenth());
  const int last = std::min(present, shotCount);
  for (int i = 1; i <= last; ++i)
  {
    const TShotItem &shot = shots.GetShot(i);
    manager.AddShot(shot.InnerTen, shot.Value);
  }
  manager.Disqualified = FResult->GetTotalState() == tstDisqualified;
  manager.ShootOff = FResult->IsShootOffNull() ? 0.0 : FResult->GetShootOff();

  FRoundTotal->SetParticipantID(FResult->GetParticipantID());
  FRoundTotal->SetTotalNumber(FResult->GetTotalNumber());
  FRoundTotal->SetTotal(manager.Total);
  FRoundTotal->SetSortkey(manager.BuildSortkey());
  FRoundTotal->SetForCalculation(true);
  transaction.Store(*FRoundTotal);
}

void TLongCompetitionParticipantTotals::CalculatePeriodTotal(TFwCustomSQLTransaction &transaction)
{
  const TLongCompetitionSettings &settings = FSharedSettings ? *FSharedSettings : *FLongCompetitionSettings;
  const int calculateRounds = settings.GetCalculateRounds();
  const int minimumRounds = settings.GetMinimumRounds();
  const int calculationType = settings.GetCalculationType();

  TPeriodTotalBO period;
  period.SetParticipantID(FResult->GetParticipantID());
  // A participant without a period row gets one; the previous-period
  // columns of an existing row stay as they were entered.
  transaction.Load(period);

  TCompetitionRounds rounds;
  rounds.SetCompetitionID(FCompetition->GetCompetitionID());
  transaction.Load(rounds);
  rounds.SortMandatoryFirst();
  TParticipantRoundResults totals;
  totals.SetParticipantID(FResult->GetParticipantID());
  transaction.Load(totals);
  totals.SortBySortKey();

  int counted = 0;
  qint64 sum = 0; // tenths of a point
  const auto count = [&](TRoundTotalBO &total)
  {
    total.SetForCalculation(true);
    sum += CountedTenths(total.GetTotal());
  };
  const auto flagged = [](const TRoundTotalBO &total)
  {
    TSortkeyManager manager;
    manager.LoadSortkey(total.GetSortkey());
    return manager.Disqualified;
  };

  if (calculateRounds > 0)
  {
    for (int i = 0; i < totals.GetCount(); ++i)
      totals.GetRoundTotal(i)->SetForCalculation(false);
    // A mandatory round counts whether or not it was shot: missed, it is a
    // round without points.
    for (int i = 0; i < rounds.GetCount(); ++i)
    {
      const TCompetitionRoundBO *round = rounds.GetRound(i);
      if (!round->GetMandatory())
        continue;
      ++counted;
      TRoundTotalBO *total = totals.FindByTotalNumber(round->GetTotalNumber());
      if (total && !flagged(*total))
        count(*total);
    }
    // Then the best of the others until the number of rounds is reached.
    for (int i = 0; i < totals.GetCount(); ++i)
    {
      TRoundTotalBO *total = totals.GetRoundTotal(i);
      if (total->GetForCalculation())
        continue;
      if (counted >= calculateRounds)
        break;
      if (!flagged(*total))
      {
        ++counted;
        count(*total);
      }
    }
  }
  else
  {
    for (int i = 0; i < totals.GetCount(); ++i)
    {
      TRoundTotalBO *total = totals.GetRoundTotal(i);
      if (!flagged(*total))
      {
        ++counted;
        count(*total);
      }
    }
  }

  totals.SortByTotalNumber();
  TLongCompetitionSortkeyManager manager;
  for (int i = 0; i < totals.GetCount(); ++i)
  {
    const TRoundTotalBO *total = totals.GetRoundTotal(i);
    if (total->GetForCalculation())
      manager.AddRound(total->GetTotal());
  }
  transaction.Store(totals);

  period.SetPeriodTotal(static_cast<double>(sum) / 10.0);
  period.SetPeriodRoundCount(counted);
  period.SetPeriodAverage(counted == 0 ? 0.0 : static_cast<double>(sum) / (counted * 10.0));

  manager.Insufficient = minimumRounds > 0 && totals.GetCount() < minimumRounds;
  if (!manager.Insufficient && calculateRounds > 0)
    manager.Insufficient = counted < calculateRounds;
  manager.CalculationType = static_cast<quint8>(calculationType);
  manager.PeriodTotal = period.GetPeriodTotal();
  manager.PeriodAverage = period.GetPeriodAverage();
  manager.RoundCount = totals.GetCount();
  period.SetSortkey(manager.BuildPeriodSortkey());
  transaction.Store(period);
}
