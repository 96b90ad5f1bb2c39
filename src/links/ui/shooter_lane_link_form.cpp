/*
 * The shooter-lane version of the lane-link window. The constructor gives the shared base the
 * texts looked up under forms.ShooterLaneLink and an item editor that opens the Haering item
 * dialog for one link item with its check. Execute builds a window without owner and runs it on
 * the given list through the base's ExecuteOn.
 */
#include "links/ui/shooter_lane_link_form.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "finals/ui/finals_form.h"
#include "links/haering_link_item.h"
#include "links/haering_link_list.h"
#include "links/lane_link_imports.h"
#include "links/link_item_filling.h"
#include "links/link_registry_storage.h"
#include "links/ui/haering_item_form.h"
#include "links/ui/link_item_form.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/final_bo.h"
#include "setup/program_bo.h"
#include "setup/ui/programs_form.h"

namespace
{
const TLanguageLazyValueLookup KShooterTexts(QStringLiteral("forms.ShooterLaneLink"));
} // namespace

// The editor returns the item dialog's own result, so the base sees that answer unchanged.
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
