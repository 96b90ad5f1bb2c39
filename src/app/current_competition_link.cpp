#include "app/current_competition_link.h"

namespace
{
TVnCurrentCompetitionLink *gLink = nullptr;
} // namespace

TVnCurrentCompetitionLink *SetVnCurrentCompetitionLink(TVnCurrentCompetitionLink *link)
{
  TVnCurrentCompetitionLink *previous = gLink;
  gLink = link;
  return previous;
}

TVnCurrentCompetitionLink *VnCurrentCompetitionLink()
{
  return gLink;
}

std::optional<int> VnCurrentCompetitionID()
{
  return gLink ? gLink->CurrentCompetitionID() : std::nullopt;
}

void SetVnCurrentCompetitionAdminMode(bool adminMode)
{
  if (gLink)
    gLink->SetAdminMode(adminMode);
}
