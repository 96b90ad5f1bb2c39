/*
 * Shows the Intarso link item dialog. The constructor only names the form and passes TfrmLinkItem
 * its language section and caption text. Execute creates a fresh form for each call.
 */
#include "links/ui/intarso_item_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "entry/ui/choose_total_number_form.h"
#include "framework/number_format.h"
#include "links/haering_link_item.h"
#include "links/haering_link_list.h"
#include "links/link_item_filling.h"
#include "links/link_registry_storage.h"
#include "links/ui/link_participants_form.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/participant_bo.h"

TfrmIntarsoItem::TfrmIntarsoItem(QWidget *parent)
    : TfrmLinkItem(QStringLiteral("forms.IntarsoItem"), "Intarso link data", parent)
{
  setObjectName(QStringLiteral("frmIntarsoItem"));
}

// The result is whatever ExecuteOn returns for this form, this item and this check.
bool TfrmIntarsoItem::Execute(THaeringLinkItem &item, const TLinkItemCheck &check)
{
  TfrmIntarsoItem form;
  return ExecuteOn(form, item, check);
}
