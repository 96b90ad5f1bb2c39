#pragma once

// The rankings of the finals on the lanes, built once per final for one
// "set positions" round, so the lanes of one final get their ranks from the
// same list.

#include "scoring/result_list_model.h"

#include <functional>
#include <map>
#include <memory>

class TCompetitionBO;
class TFwCustomSQLConnection;

class TMonitorFinals
{
public:
  // Fills the list of one final.
  using TBuilder = std::function<void(TMonitorFinalList &list, int finalID)>;

  // Builds through the result list of that competition, each final's list
  // read in a transaction of its own on the connection.
  TMonitorFinals(TFwCustomSQLConnection &connection, const TCompetitionBO &competition);
  explicit TMonitorFinals(TBuilder builder);
  ~TMonitorFinals();
  TMonitorFinals(const TMonitorFinals &) = delete;
  TMonitorFinals &operator=(const TMonitorFinals &) = delete;

  // Builds the list of that final unless it is held already.
  void AddFinal(int finalID);
  // The participant's rank in that final; -1 when the final or the
  // participant is not listed, or the rank is no number.
  int GetRank(int finalID, int participantID) const;
  int FinalCount() const { return static_cast<int>(FFinals.size()); }

private:
  TBuilder FBuilder;
  std::map<int, std::unique_ptr<TMonitorFinalList>> FFinals;
};
