#pragma once

// The registrations of each layer, one pair per layer in its own file
// (<layer>_services.cpp): Register fills the layer's part of the lower
// layers' seams (src/app/main_window_services.h and the like) and registers
// its windows in the language-key register; Unregister takes all of it back.
// RegisterProgramServices() calls them in layer order at start-up, and
// nothing else does.

#include <QString>

#include <functional>
#include <utility>
#include <vector>

void RegisterAppServices();
void UnregisterAppServices();
void RegisterModelServices();
void UnregisterModelServices();
void RegisterScoringServices();
void UnregisterScoringServices();
void RegisterReportEngineServices();
void UnregisterReportEngineServices();
void RegisterMasterDataServices();
void UnregisterMasterDataServices();
void RegisterSetupServices();
void UnregisterSetupServices();
void RegisterEntryServices();
void UnregisterEntryServices();
void RegisterFinalsServices();
void UnregisterFinalsServices();
void RegisterReportsServices();
void UnregisterReportsServices();
void RegisterLinksServices();
void UnregisterLinksServices();
void RegisterExchangeServices();
void UnregisterExchangeServices();

// The windows of one layer for the language-key register: the class name
// and the routine that creates and frees one.
using TLanguageKeyClassList = std::vector<std::pair<QString, std::function<void()>>>;
void RegisterLanguageKeyClasses(const TLanguageKeyClassList &classes);
void UnregisterLanguageKeyClasses(const TLanguageKeyClassList &classes);

// Creates one window without owner and frees it: its texts register.
template <class T> std::function<void()> CreateAndFree()
{
  return [] { T form; };
}

// A list window also loads its list (which registers its column texts) and
// asks for its delete question.
template <class T> std::function<void()> CreateAndFreeList()
{
  return []
  {
    T form;
    form.RefreshAndLocate();
    form.GetDeleteText();
  };
}
