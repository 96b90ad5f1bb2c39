/*
 * Keeps one ranking list per final, keyed by final ID, and fills each through a builder function
 * the first time it is requested. The connection constructor wraps one shared
 * TCompetitionResultList in that builder, while the other constructor takes any builder. AddFinal
 * must be called for a final before GetRank can find it.
 */
#include "links/monitor_finals.h"

#include "scoring/competition_result_list.h"

TMonitorFinals::TMonitorFinals(TFwCustomSQLConnection &connection, const TCompetitionBO &competition)
{
  // One builder for every final of the round: it copies the competition
  // cache once.
  auto builder = std::make_shared<TCompetitionResultList>(connection, competition);
  // The lambda holds the shared_ptr, so the result list lives as long as FBuilder does.
  FBuilder = [builder](TMonitorFinalList &list, int finalID) { builder->BuildDeviceFinalList(list, finalID); };
}

TMonitorFinals::TMonitorFinals(TBuilder builder) : FBuilder(std::move(builder)) {}

TMonitorFinals::~TMonitorFinals() = default;

void TMonitorFinals::AddFinal(int finalID)
{
  // Adding the same final again does not rebuild its list.
  if (FFinals.count(finalID) != 0)
    return;
  auto list = std::make_unique<TMonitorFinalList>();
  list->FinalID = finalID;
  // The builder runs before the list is stored, so if it throws, nothing is inserted for that
  // final.
  FBuilder(*list, finalID);
  FFinals.emplace(finalID, std::move(list));
}

int TMonitorFinals::GetRank(int finalID, int participantID) const
{
  const auto found = FFinals.find(finalID);
  return found == FFinals.end() ? -1 : found->second->GetRank(participantID);
}
