#include "app/mainwindow/program_services.h"

#include "app/main_window_services.h"
#include "app/ui/choose_language_form.h"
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
  ShellServices().ChooseLanguage = [](QString &code) { return TfrmChooseLanguage::Execute(code); };
}

void UnregisterProgramServices()
{
  if (VnCurrentCompetitionLink() == &HolderLink())
    SetVnCurrentCompetitionLink(nullptr);
  ShellServices().ExecuteResultViews = nullptr;
  ShellServices().ChooseLanguage = nullptr;
}
