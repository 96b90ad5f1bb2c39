#pragma once

#include <optional>

// What the application shell needs of the current competition, which the
// business objects hold: the open competition's identifier and the holder's
// admin-mode flag. The holder registers itself at start-up; until then no
// competition counts as open and the flag goes nowhere.
class TVnCurrentCompetitionLink
{
public:
  virtual ~TVnCurrentCompetitionLink() = default;
  // The identifier of the open competition; nothing when none is open.
  virtual std::optional<int> CurrentCompetitionID() const = 0;
  virtual void SetAdminMode(bool adminMode) = 0;
};

// Registers the holder (null removes it); returns the one registered before.
TVnCurrentCompetitionLink *SetVnCurrentCompetitionLink(TVnCurrentCompetitionLink *link);
// The registered holder; null when there is none.
TVnCurrentCompetitionLink *VnCurrentCompetitionLink();

// The open competition's identifier through the registered holder; nothing
// without a holder or an open competition.
std::optional<int> VnCurrentCompetitionID();
// Sets the holder's admin-mode flag when a holder is registered.
void SetVnCurrentCompetitionAdminMode(bool adminMode);
