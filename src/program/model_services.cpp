/*
 * Connects the shell's current-competition link to the competition holder. The link reports the
 * held competition's ID, or none when that competition does not exist, and passes admin mode on to
 * the holder. Unregistration clears the link only while it still points at this file's object, so
 * a link set by anyone else stays.
 */
#include "program/layer_services.h"

#include "app/current_competition_link.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"

namespace
{
// The shell's view of the process-wide current-competition holder.
class THolderCompetitionLink : public TVnCurrentCompetitionLink
{
public:
  std::optional<int> CurrentCompetitionID() const override
  {
    const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
    if (!competition.IsExisting())
      return std::nullopt;
    return competition.GetCompetitionID();
  }
  void SetAdminMode(bool adminMode) override { CompetitionManagement().SetAdmin(adminMode); }
};

THolderCompetitionLink &HolderLink()
{
  // One link object per process, made on first use, so the pointer handed to the shell stays valid
  // until exit.
  static THolderCompetitionLink link;
  return link;
}
} // namespace

void RegisterModelServices()
{
  SetVnCurrentCompetitionLink(&HolderLink());
}

void UnregisterModelServices()
{
  if (VnCurrentCompetitionLink() == &HolderLink())
    SetVnCurrentCompetitionLink(nullptr);
}
