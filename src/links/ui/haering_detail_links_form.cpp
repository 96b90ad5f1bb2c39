/*
 * Runs the detail links dialog of the lane link. The inherited TfrmLinkDetailLinks does the work,
 * and this class only sets the object name. Execute calls LoadLinks before showing a modal
 * instance, so the list is filled when it appears, and reports whether the dialog was accepted.
 */
#include "links/ui/haering_detail_links_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>
#include <utility>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "links/haering_link_tables.h"
#include "links/link_registry_storage.h"

TfrmHaeringDetailLinks::TfrmHaeringDetailLinks(QWidget *parent) : TfrmLinkDetailLinks(parent)
{
  setObjectName(QStringLiteral("frmHaeringDetailLinks"));
}

bool TfrmHaeringDetailLinks::Execute()
{
  TfrmHaeringDetailLinks form;
  form.LoadLinks();
  return form.exec() == QDialog::Accepted;
}
