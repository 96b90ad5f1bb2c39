/*
 * Specialises TfrmLaneLink for the Intarso link list. The texts come from the
 * forms.IntarsoParticipantLaneLink section, and each item is edited through
 * TfrmIntarsoItem::Execute with the check the base passes. Execute runs a stack dialog on the
 * given list through ExecuteOn.
 */
#include "links/ui/intarso_participant_lane_link_form.h"

#include "app/language_lazy_value_lookup.h"
#include "links/haering_link_item.h"
#include "links/haering_link_list.h"
#include "links/ui/link_item_form.h"

namespace
{
const TLanguageLazyValueLookup KIntarsoTexts(QStringLiteral("forms.IntarsoParticipantLaneLink"));
} // namespace

TfrmIntarsoParticipantLaneLink::TfrmIntarsoParticipantLaneLink(QWidget *parent)
    : TfrmLaneLink(
          KIntarsoTexts,
          [](THaeringLinkItem &item, const TLinkItemCheck &check)
          { return TfrmIntarsoItem::Execute(item, check); },
          parent)
{
  setObjectName(QStringLiteral("frmIntarsoParticipantLaneLink"));
}

bool TfrmIntarsoParticipantLaneLink::Execute(THaeringLinkList &list)
{
  TfrmIntarsoParticipantLaneLink form;
  return ExecuteOn(form, list);
}
