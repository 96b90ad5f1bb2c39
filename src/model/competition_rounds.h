#pragma once

// The rounds of one period competition (every competition's rounds while the
// competition is 0), in round order after a load.

#include "model/competition_round_bo.h"
#include "model/parent_key_container.h"

class TCompetitionRounds : public TParentKeyContainer
{
  FW_CLASS(TCompetitionRounds)

public:
  TCompetitionRounds();

  int GetCompetitionID() const { return GetParentKey(); }
  // Nothing when unchanged; otherwise stores it and rebuilds the filter. The
  // rounds get it when the container is stored, so a copied competition's
  // rounds (MarkAllNew, then the copy's key) are inserted for the copy.
  void SetCompetitionID(int value) { SetParentKey(value); }

  // A new round of the container's competition, appended.
  TCompetitionRoundBO *AddRound();
  TCompetitionRoundBO *GetRound(int index) const { return ItemAs<TCompetitionRoundBO>(index); }
  bool HasRound(int totalNumber) const { return FindRound(totalNumber) != nullptr; }
  // The first round with that number, or nullptr.
  TCompetitionRoundBO *FindRound(int totalNumber) const;
  void MarkAllNew();
  // Rounds that are not mandatory first, then the mandatory ones, each in
  // round order.
  void SortMandatoryFirst();

  // After the inherited hook: in round order, whatever order the database
  // returned.
  void AfterLoad() override;
};
