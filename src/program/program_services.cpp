/*
 * Drives every layer's registration from one table. Registration walks the layers from the bottom
 * up and then adds the program's own windows to the language-key register. Unregistration takes
 * the windows out first and then walks the layers from the top down, so the last registration made
 * is the first undone.
 */
#include "program/program_services.h"

#include "app/language_key_register.h"
#include "program/layer_services.h"
#include "program/statistics_form.h"
#include "reports/print_result_list_open_match.h"

namespace
{
// One layer's pair of plain function pointers; every entry needs both, since the loops below call
// them without a check.
struct TLayerServices
{
  void (*Register)();
  void (*Unregister)();
};

// The layers in order from the bottom; each new layer adds its pair here.
constexpr TLayerServices KLayers[] = {
    {RegisterAppServices, UnregisterAppServices},
    {RegisterModelServices, UnregisterModelServices},
    {RegisterScoringServices, UnregisterScoringServices},
    {RegisterReportEngineServices, UnregisterReportEngineServices},
    {RegisterMasterDataServices, UnregisterMasterDataServices},
    {RegisterSetupServices, UnregisterSetupServices},
    {RegisterEntryServices, UnregisterEntryServices},
    {RegisterFinalsServices, UnregisterFinalsServices},
    {RegisterResultListPrint, UnregisterResultListPrint},
    {RegisterReportsServices, UnregisterReportsServices},
    {RegisterLinksServices, UnregisterLinksServices},
    {RegisterExchangeServices, UnregisterExchangeServices},
};

// The program's own windows (the main window registers its keys through its
// language routine).
const TLanguageKeyClassList &ProgramClasses()
{
  // Built on the first call and kept, so registration and unregistration walk the same list.
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TfrmStatistics"), CreateAndFree<TfrmStatistics>()},
  };
  return classes;
}
} // namespace

void RegisterLanguageKeyClasses(const TLanguageKeyClassList &classes)
{
  // Each pair gives the class name and the routine the register keeps for it.
  for (const auto &[name, routine] : classes)
    RegisterLanguageKeyClass(name, routine);
}

void UnregisterLanguageKeyClasses(const TLanguageKeyClassList &classes)
{
  for (const auto &entry : classes)
    UnregisterLanguageKeyClass(entry.first);
}

void RegisterProgramServices()
{
  for (const TLayerServices &layer : KLayers)
    layer.Register();
  RegisterLanguageKeyClasses(ProgramClasses());
}

void UnregisterProgramServices()
{
  UnregisterLanguageKeyClasses(ProgramClasses());
  // Reverse walk over the same table, from the top layer down to the app layer.
  for (auto layer = std::rbegin(KLayers); layer != std::rend(KLayers); ++layer)
    layer->Unregister();
}
