#pragma once

// The round and period totals of a participant of a period competition. Each
// round's result is kept as a round total with its own sort key; the period
// total sums the round totals that count under the competition's period
// settings (mandatory rounds, a number of best rounds, a minimum number of
// rounds), with an average and a period sort key. Runs in the caller's
// transaction.

#include <QtGlobal>

#include <memory>

class TCategoryBO;
class TClassesBO;
class TCompetitionBO;
class TCompetitionDisciplineBO;
class TLongCompetitionSettings;
class TFwCustomSQLTransaction;
class TParticipantBO;
class TParticipantResult;
class TRoundTotalBO;
class TVnCompetitionCache;

class TLongCompetitionParticipantTotals
{
public:
  TLongCompetitionParticipantTotals();
  ~TLongCompetitionParticipantTotals();
  TLongCompetitionParticipantTotals(const TLongCompetitionParticipantTotals &) = delete;
  TLongCompetitionParticipantTotals &operator=(const TLongCompetitionParticipantTotals &) = delete;

  void SetParticipantID(int id);
  void SetTotalNumber(int n);
  int GetParticipantID() const;

  // Mode 0: the round total of the totals row with the set number, then the
  // period total; mode 1: only the period total, from the stored round
  // totals. A period key of calculation type 2 raises "NIY".
  void Calculate(TFwCustomSQLTransaction &transaction, const TCompetitionBO &competition, int mode);

  // The competition cache whose period settings every calculation copies;
  // nullptr (the default) is the process-wide one. Not owned.
  void SetCompetitionCache(TVnCompetitionCache *cache) { FCache = cache; }
  // Period settings to use instead of a copy per calculation (the
  // recalculation of every participant copies them once). Not owned;
  // nullptr copies them for every calculation.
  void SetLongCompetitionSettings(const TLongCompetitionSettings *settings) { FSharedSettings = settings; }

  // What a round total adds to the period sum, in tenths of a point: the
  // total truncated to tenths, with a small guard against a product just
  // below a whole number of tenths (93.95 adds 939).
  static qint64 CountedTenths(double total);

private:
  void CalculateRoundTotal(TFwCustomSQLTransaction &transaction);
  void CalculatePeriodTotal(TFwCustomSQLTransaction &transaction);

  const TCompetitionBO *FCompetition = nullptr;
  std::unique_ptr<TParticipantResult> FResult;
  std::unique_ptr<TParticipantBO> FParticipant;
  std::unique_ptr<TRoundTotalBO> FRoundTotal;
  std::unique_ptr<TClassesBO> FParticipantClass;
  std::unique_ptr<TCategoryBO> FCategory;
  std::unique_ptr<TLongCompetitionSettings> FLongCompetitionSettings;
  std::unique_ptr<TCompetitionDisciplineBO> FCompetitionDiscipline;
  const TLongCompetitionSettings *FSharedSettings = nullptr;
  TVnCompetitionCache *FCache = nullptr;
};
