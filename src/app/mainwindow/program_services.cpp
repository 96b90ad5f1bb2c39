#include "app/mainwindow/program_services.h"

#include "app/main_window_services.h"
#include "scoring/ui/result_views_form.h"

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
  static THolderCompetitionLink link;
  return link;
}
} // namespace

void RegisterProgramServices()
{
  SetVnCurrentCompetitionLink(&HolderLink());
  ShellServices().ExecuteResultViews = [] { BrowseResultViews(); };
}

void UnregisterProgramServices()
{
  if (VnCurrentCompetitionLink() == &HolderLink())
    SetVnCurrentCompetitionLink(nullptr);
  ShellServices().ExecuteResultViews = nullptr;
}
