#include "app/main_window_services.h"

TVnParticipantsPanelForm::~TVnParticipantsPanelForm() = default;

TVnEntryServices &EntryServices()
{
  static TVnEntryServices services;
  return services;
}

TVnLinkServices &LinkServices()
{
  static TVnLinkServices services;
  return services;
}

namespace
{
std::function<void()> &MainWindowRefreshParticipants()
{
  static std::function<void()> routine;
  return routine;
}
} // namespace

void SetMainWindowRefreshParticipants(std::function<void()> routine)
{
  MainWindowRefreshParticipants() = std::move(routine);
}

void RefreshMainWindowParticipants()
{
  if (MainWindowRefreshParticipants())
    MainWindowRefreshParticipants()();
}
