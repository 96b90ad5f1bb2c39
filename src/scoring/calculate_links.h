#pragma once

// Copies a participant's shots to the participants linked to it through
// LinkParticipantID1..3, and recalculates those. A participant whose link
// column n points to another one holds, as its part n, the shots of part 1
// of that other participant; the copy runs in whichever direction the
// entered participant sits. Runs inside the caller's transaction, after the
// participant's own recalculation.

#include <memory>

class TCompetitionManagement;
class TFwCustomSQLTransaction;
class TParticipantResult;
class TVnCompetitionCache;

class TCalculateLinks
{
public:
  // holder and cache: the current-competition holder and the competition
  // cache the linked participants' recalculations read; nullptr is the
  // process-wide one of each.
  explicit TCalculateLinks(TCompetitionManagement *holder = nullptr, TVnCompetitionCache *cache = nullptr);
  ~TCalculateLinks();
  TCalculateLinks(const TCalculateLinks &) = delete;
  TCalculateLinks &operator=(const TCalculateLinks &) = delete;

  void Execute(TFwCustomSQLTransaction &transaction, int participantID, int totalNumber);

  int GetSourcePersonalShots() const { return FSourcePersonalShots; }
  int GetSourceTeamShots() const { return FSourceTeamShots; }

private:
  struct TShotCounts
  {
    int PersonalShots = 0;
    int TeamShots = 0;
    int MultiDiscipline = 0;
    bool Found = false;
  };

  void CopyLinkedShots(TFwCustomSQLTransaction &transaction, int target, int sourcePart, int targetPart);
  void LoadSource(TFwCustomSQLTransaction &transaction);
  TShotCounts GetShotCounts(TFwCustomSQLTransaction &transaction, int participantID);

  TCompetitionManagement *FHolder;
  TVnCompetitionCache *FCache;
  int FParticipantID = -1;
  int FTotalNumber = -1;
  bool FSourceLoaded = false;
  int FSourcePersonalShots = 0;
  int FSourceTeamShots = 0;
  std::unique_ptr<TParticipantResult> FSourceResult;
};
