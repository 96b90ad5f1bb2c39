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

TVnSetupServices &SetupServices()
{
  static TVnSetupServices services;
  return services;
}

TVnMasterDataServices &MasterDataServices()
{
  static TVnMasterDataServices services;
  return services;
}

TVnReportServices &ReportServices()
{
  static TVnReportServices services;
  return services;
}

TVnFinalsServices &FinalsServices()
{
  static TVnFinalsServices services;
  return services;
}

TVnDisplayServices &DisplayServices()
{
  static TVnDisplayServices services;
  return services;
}

TVnExchangeServices &ExchangeServices()
{
  static TVnExchangeServices services;
  return services;
}

TVnResultPrintServices &ResultPrintServices()
{
  static TVnResultPrintServices services;
  return services;
}

TVnShellServices &ShellServices()
{
  static TVnShellServices services;
  return services;
}

TVnTargetReaderServices &TargetReaderServices()
{
  static TVnTargetReaderServices services;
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
