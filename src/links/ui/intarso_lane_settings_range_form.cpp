/*
 * Modal dialog that collects a run of lanes to create at once: a first and last lane number, a
 * first IP address with an option to count it up per lane, and one port. SetRange copies a
 * TIntarsoSettingsLaneRange into FRange and into the fields. btnOkClick checks the entries and
 * writes them back into FRange only when every check passes, then accepts. Execute ties these
 * together on a stack dialog and copies FRange out to the caller only on OK.
 */
#include "links/ui/intarso_lane_settings_range_form.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/language_lazy_value_lookup.h"
#include "app/local_settings.h"
#include "app/message_boxes.h"
#include "app/message_texts.h"
#include "app/registry_storage.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "links/intarso_settings.h"
#include "links/link_registry_storage.h"
#include "links/ui/intarso_control_settings_form.h"
#include "links/ui/link_settings_form_parts.h"

namespace
{
// Looks the warning up under the forms.IntarsoLaneSettingsRange section, falling back to the
// built-in text. Its two %d take the last lane first, then the first lane.
QString WrongLaneRangeText()
{
  return TLanguageLazyValueLookup(QStringLiteral("forms.IntarsoLaneSettingsRange"))
      .GetText(QStringLiteral("MessageWrongLaneRange"),
               QStringLiteral("De laatste baan (%d) ligt voor de eerste baan (%d); "
                              "zo worden er geen banen toegevoegd."));
}
} // namespace

TfrmIntarsoLaneSettingsRange::TfrmIntarsoLaneSettingsRange(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmIntarsoLaneSettingsRange"));
  // The message of OK is read now, so that the language files list it.
  WrongLaneRangeText();
  setWindowTitle(QStringLiteral("Intarso lanes"));
  FEdLaneNumberFrom = LinkSettingsFormParts::Edit(this, "edLaneNumberFrom", 3, true);
  FEdLaneNumberTo = LinkSettingsFormParts::Edit(this, "edLaneNumberTo", 3, true);
  FEdIPAddressFrom = LinkSettingsFormParts::Edit(this, "edIPAddressFrom", 15, false);
  // Checked means the addresses count up from the first one; btnOkClick turns that into an empty
  // IPAddressFixed.
  FCbIPAddressIncrement = new QCheckBox(QStringLiteral("Increment"), this);
  FCbIPAddressIncrement->setObjectName(QStringLiteral("cbIPAddressIncrement"));
  FEdPort = LinkSettingsFormParts::Edit(this, "edPort", 5, false);
  auto *lanes = new QHBoxLayout;
  lanes->addWidget(new QLabel(QStringLiteral("from"), this));
  lanes->addWidget(FEdLaneNumberFrom);
  lanes->addWidget(new QLabel(QStringLiteral("to"), this));
  lanes->addWidget(FEdLaneNumberTo);
  auto *address = new QHBoxLayout;
  address->addWidget(FEdIPAddressFrom, 1);
  address->addWidget(FCbIPAddressIncrement);
  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Lane number"), lanes);
  form->addRow(QStringLiteral("IP address"), address);
  form->addRow(QStringLiteral("Port"), FEdPort);
  // Ok runs the checks in btnOkClick instead of accepting at once, so a wrong entry keeps the
  // dialog open.
  FBtnOk = LinkSettingsFormParts::Button(this, "btnOk", QStringLiteral("Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmIntarsoLaneSettingsRange::btnOkClick);
  FBtnCancel = LinkSettingsFormParts::Button(this, "btnCancel", QStringLiteral("Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(LinkSettingsFormParts::OkCancelRow(FBtnOk, FBtnCancel));
  setMinimumWidth(360);
  FFormStorage = LinkSettingsFormParts::FormStorage(this, HaeringRegistryStorage());
}

TfrmIntarsoLaneSettingsRange::~TfrmIntarsoLaneSettingsRange() = default;

// Copies the range into FRange and the fields. The checkbox is derived: it is checked exactly when
// IPAddressFixed is empty.
void TfrmIntarsoLaneSettingsRange::SetRange(const TIntarsoSettingsLaneRange &range)
{
  FRange = range;
  FEdLaneNumberFrom->setText(LinkSettingsFormParts::NumberText(range.LaneNumberFrom));
  FEdLaneNumberTo->setText(LinkSettingsFormParts::NumberText(range.LaneNumberTo));
  FEdIPAddressFrom->setText(range.IPAddressFrom);
  FCbIPAddressIncrement->setChecked(range.IPAddressFixed.isEmpty());
  FEdPort->setText(QString::number(range.Port));
}

void TfrmIntarsoLaneSettingsRange::btnOkClick()
{
  // The three numbers start at zero and are set by the Strict helpers, each given its field and a
  // name. The first helper that fails ends the method with the dialog still open.
  int from = 0;
  int to = 0;
  int port = 0;
  if (!LinkSettingsFormParts::StrictInt(FEdLaneNumberFrom, QStringLiteral("Lane number from"), from) ||
      !LinkSettingsFormParts::StrictInt(FEdLaneNumberTo, QStringLiteral("Lane number to"), to) ||
      !LinkSettingsFormParts::StrictPort(FEdPort, QStringLiteral("Port"), port))
    return;
  // Equal numbers pass and give a run of one lane; only a last lane below the first is refused.
  // Example: from 5 to 3 warns with 3 as the last lane and 5 as the first, and focus goes to the
  // last-lane field.
  if (to < from)
  {
    // A backward range would add no lane at all.
    ShowWarningMessage(Format(WrongLaneRangeText(), {to, from}));
    FEdLaneNumberTo->setFocus();
    return;
  }
  const QString first = FEdIPAddressFrom->text();
  const bool increment = FCbIPAddressIncrement->isChecked();
  // Counting up never wraps: a lane past .255 would stay unreachable.
  const int group = IntarsoLastAddressGroup(first);
  // Only a counted-up run of more than one lane can pass the end, and the difference is widened to
  // qint64 so a huge to - from cannot overflow int. Example: first address ending in .250, lanes 1
  // to 10: 250 + 9 = 259, above a KLastAddressGroup of 255, so an error shows and focus moves to
  // the address.
  if (increment && to > from && group >= 0 &&
      group + static_cast<qint64>(to - from) > LinkSettingsFormParts::KLastAddressGroup)
  {
    ShowErrorMessage(LinkSettingsFormParts::NoNextAddressText(first));
    FEdIPAddressFrom->setFocus();
    return;
  }
  // Reached only when every check passed; a refused entry leaves FRange as SetRange left it.
  FRange.LaneNumberFrom = from;
  FRange.LaneNumberTo = to;
  FRange.Port = port;
  FRange.IPAddressFrom = first;
  // Not counting up stores the first address as the fixed one; counting up stores an empty fixed
  // address, as TIntarsoSettingsLaneRange reads it.
  FRange.IPAddressFixed = increment ? QString() : first;
  accept();
}

// Runs the dialog modally. On Cancel or close the caller's range is left unchanged and false comes
// back; on OK the checked FRange is copied into it.
bool TfrmIntarsoLaneSettingsRange::Execute(TIntarsoSettingsLaneRange &range)
{
  TfrmIntarsoLaneSettingsRange form;
  form.SetRange(range);
  if (form.exec() != QDialog::Accepted)
    return false;
  range = form.Range();
  return true;
}
