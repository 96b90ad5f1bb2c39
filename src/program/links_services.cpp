#include "program/layer_services.h"

#include "links/lane_shot_store.h"

namespace
{
// The progress texts of the lane-control windows, which the shared shot
// store reads in the windows' sections.
const TLanguageKeyClassList &LinksClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TLaneShotStore"), [] { TLaneShotStore::RegisterTexts(); }},
  };
  return classes;
}
} // namespace

void RegisterLinksServices()
{
  RegisterLanguageKeyClasses(LinksClasses());
}

void UnregisterLinksServices()
{
  UnregisterLanguageKeyClasses(LinksClasses());
}
