/*
 * Edits one Intarso lane: its number, address and port. SetLane copies the lane into FLane and
 * fills the edits. On OK, btnOkClick checks the number and port and writes the three fields into
 * FLane. Execute copies FLane back to the caller only when the dialog is accepted.
 */
#include "links/ui/intarso_lane_settings_form.h"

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
#include "links/ui/link_settings_form_parts.h"

TfrmIntarsoLaneSettings::TfrmIntarsoLaneSettings(QWidget *parent)
    : QDialog(parent), FLane(std::make_unique<TIntarsoLaneSettings>())
{
  setObjectName(QStringLiteral("frmIntarsoLaneSettings"));
  setWindowTitle(QStringLiteral("Intarso lane"));
  FEdLaneNumber = LinkSettingsFormParts::Edit(this, "edLaneNumber", 3, true);
  FEdIPAddress = LinkSettingsFormParts::Edit(this, "edIPAddress", 15, false);
  // Only digits and points can be typed; the validator does not check how many groups there are or
  // their size.
  FEdIPAddress->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), FEdIPAddress));
  FEdPort = LinkSettingsFormParts::Edit(this, "edPort", 5, false);
  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Lane number"), FEdLaneNumber);
  form->addRow(QStringLiteral("IP address"), FEdIPAddress);
  form->addRow(QStringLiteral("Port"), FEdPort);
  FBtnOk = LinkSettingsFormParts::Button(this, "btnOk", QStringLiteral("Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmIntarsoLaneSettings::btnOkClick);
  FBtnCancel = LinkSettingsFormParts::Button(this, "btnCancel", QStringLiteral("Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(LinkSettingsFormParts::OkCancelRow(FBtnOk, FBtnCancel));
  setMinimumWidth(300);
  FFormStorage = LinkSettingsFormParts::FormStorage(this, HaeringRegistryStorage());
}

TfrmIntarsoLaneSettings::~TfrmIntarsoLaneSettings() = default;

void TfrmIntarsoLaneSettings::SetLane(const TIntarsoLaneSettings &lane)
{
  // FLane starts as a copy of the whole lane, so OK only overwrites the number, port and address.
  FLane->Assign(lane);
  FEdLaneNumber->setText(LinkSettingsFormParts::NumberText(lane.Number));
  FEdIPAddress->setText(lane.IPAddress);
  FEdPort->setText(QString::number(lane.Port));
}

void TfrmIntarsoLaneSettings::btnOkClick()
{
  int number = 0;
  int port = 0;
  // The port is checked only if the number passed, because of the short-circuit. On any failure,
  // nothing in FLane changes and the dialog stays open.
  if (!LinkSettingsFormParts::StrictInt(FEdLaneNumber, QStringLiteral("Lane number"), number) ||
      !LinkSettingsFormParts::StrictPort(FEdPort, QStringLiteral("Port"), port))
    return;
  FLane->Number = number;
  FLane->Port = port;
  // The address is taken exactly as typed, with no further check here.
  FLane->IPAddress = FEdIPAddress->text();
  accept();
}

bool TfrmIntarsoLaneSettings::Execute(TIntarsoLaneSettings &lane)
{
  TfrmIntarsoLaneSettings form;
  form.SetLane(lane);
  if (form.exec() != QDialog::Accepted)
    return false;
  lane.Assign(form.Lane());
  return true;
}
