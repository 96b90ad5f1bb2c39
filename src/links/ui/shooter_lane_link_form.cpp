#include "links/ui/shooter_lane_link_form.h"

#include "app/language_lazy_value_lookup.h"
#include "links/haering_link_item.h"
#include "links/haering_link_list.h"
#include "links/ui/link_item_form.h"

namespace
{
const TLanguageLazyValueLookup KShooterTexts(QStringLiteral("forms.ShooterLaneLink"));
} // namespace

TfrmShooterLaneLink::TfrmShooterLaneLink(QWidget *parent)
    : TfrmLaneLink(
          KShooterTexts,
          [](THaeringLinkItem &item, const TLinkItemCheck &check)
          { return TfrmHaeringItem::Execute(item, check); },
          parent)
{
  setObjectName(QStringLiteral("frmShooterLaneLink"));
}

bool TfrmShooterLaneLink::Execute(THaeringLinkList &list)
{
  TfrmShooterLaneLink form;
  return ExecuteOn(form, list);
}
