/*
 * Builds and runs the dialog that asks for the lane to start from. Execute presets the edit with
 * the caller's lane and, on OK, reads it back. The OK button goes through btnOkClick, which warns
 * and keeps the dialog open when LaneAtLeast1 refuses the text.
 */
#include "links/ui/ask_start_lane_form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "links/link_registry_storage.h"
#include "links/ui/lane_link_ask_form_parts.h"

namespace
{
const TLanguageLazyValueLookup KStartLaneTexts(QStringLiteral("forms.AskStartLane"));

// The start-lane question has always shown this text as it stands, in
// every language.
const QString KStartLaneTooLow = QStringLiteral("Baannummer moet groter of gelijk aan 1 zijn");
} // namespace

TfrmAskStartLane::TfrmAskStartLane(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmAskStartLane"));
  setWindowTitle(KStartLaneTexts.GetText("Caption", "Baannummer"));
  FEdLane = LaneLinkAskFormParts::LaneNumberEdit(this, "edLane", 3);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(
      LaneLinkAskFormParts::Label(this, KStartLaneTexts, "lblStartFromLane", "Start vanaf baannummer"));
  layout->addWidget(FEdLane);
  FBtnOk = LaneLinkAskFormParts::AddButtons(*this, *layout, KStartLaneTexts);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmAskStartLane::btnOkClick);
  LaneLinkAskFormParts::BindStorage(*this);
}

bool TfrmAskStartLane::Execute(int &lane)
{
  // A fresh dialog for each call, freed when Execute returns.
  TfrmAskStartLane form;
  form.edLane()->setText(QString::number(lane));
  if (form.exec() != QDialog::Accepted)
    return false;
  // Unlike the other lane questions, the fallback is the lane passed in, so text that is not a
  // number leaves lane unchanged.
  lane = StrToIntDef(form.edLane()->text().trimmed(), lane);
  return true;
}

void TfrmAskStartLane::btnOkClick()
{
  if (!LaneLinkAskFormParts::LaneAtLeast1(FEdLane->text()))
  {
    ShowWarningMessage(KStartLaneTooLow);
    // Returning without accept leaves the dialog open with the cursor on the lane.
    FEdLane->setFocus();
    return;
  }
  accept();
}
