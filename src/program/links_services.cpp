#include "program/layer_services.h"

#include "links/lane_shot_store.h"
#include "links/ui/lane_link_ask_forms.h"
#include "links/ui/lane_link_form.h"
#include "links/ui/link_item_form.h"
#include "links/ui/link_participants_form.h"

namespace
{
// The progress texts of the lane-control windows, which the shared shot
// store reads in the windows' sections, and the link dialogs and lane-link
// windows that the lane-control windows open.
const TLanguageKeyClassList &LinksClasses()
{
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TLaneShotStore"), [] { TLaneShotStore::RegisterTexts(); }},
      {QStringLiteral("TfrmHaeringItem"), CreateAndFree<TfrmHaeringItem>()},
      {QStringLiteral("TfrmIntarsoItem"), CreateAndFree<TfrmIntarsoItem>()},
      {QStringLiteral("TfrmLinkParticipants"), CreateAndFree<TfrmLinkParticipants>()},
      {QStringLiteral("TfrmShooterLaneLink"), CreateAndFree<TfrmShooterLaneLink>()},
      {QStringLiteral("TfrmIntarsoParticipantLaneLink"), CreateAndFree<TfrmIntarsoParticipantLaneLink>()},
      {QStringLiteral("TfrmAskStartLane"), CreateAndFree<TfrmAskStartLane>()},
      {QStringLiteral("TfrmAskLanesToSet"), CreateAndFree<TfrmAskLanesToSet>()},
      {QStringLiteral("TfrmAskLaneForMove"), CreateAndFree<TfrmAskLaneForMove>()},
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
