/*
 * Builds and runs the dialog that asks for a moved link's new lane and the shot number it starts
 * at, showing the current lane read-only. Execute fills the three edits, runs the dialog modally
 * and, only on acceptance, parses the trimmed texts back into the caller's variables. The OK
 * button goes through btnOkClick, which keeps the dialog open with a warning when LaneAtLeast1
 * refuses the new lane's text.
 */
#include "links/ui/ask_lane_for_move_form.h"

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
const TLanguageLazyValueLookup KLaneForMoveTexts(QStringLiteral("forms.AskLaneForMove"));
} // namespace

TfrmAskLaneForMove::TfrmAskLaneForMove(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmAskLaneForMove"));
  setWindowTitle(KLaneForMoveTexts.GetText("Caption", "Verplaats deelnemer van baan"));
  // The message joins the language now, so the language editor lists it.
  KLaneForMoveTexts.GetText("LaneNumberShouldBeAtLeast1", "Baannummer moet groter of gelijk aan 1 zijn");
  FEdCurrentLane = new QLineEdit(this);
  FEdCurrentLane->setObjectName(QStringLiteral("edCurrentLane"));
  FEdCurrentLane->setReadOnly(true);
  FEdNewLane = LaneLinkAskFormParts::LaneNumberEdit(this, "edNewLane", 3);
  FEdStartAtShotNr = LaneLinkAskFormParts::LaneNumberEdit(this, "edStartAtShotNr", 2);
  auto *layout = new QVBoxLayout(this);
  auto *fields = new QFormLayout;
  fields->addRow(LaneLinkAskFormParts::Label(this, KLaneForMoveTexts, "lblCurrentLane", "Huidig baannummer"),
                 FEdCurrentLane);
  fields->addRow(LaneLinkAskFormParts::Label(this, KLaneForMoveTexts, "lblNewLane", "Nieuw baannummer"),
                 FEdNewLane);
  fields->addRow(
      LaneLinkAskFormParts::Label(this, KLaneForMoveTexts, "lblStartAtShotNr", "Begin bij schotnummer"),
      FEdStartAtShotNr);
  layout->addLayout(fields);
  FBtnOk = LaneLinkAskFormParts::AddButtons(*this, *layout, KLaneForMoveTexts);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmAskLaneForMove::btnOkClick);
  LaneLinkAskFormParts::BindStorage(*this);
}

bool TfrmAskLaneForMove::Execute(int currentLane, int &newLane, int &startShotNr)
{
  // A fresh dialog for each call, freed when Execute returns.
  TfrmAskLaneForMove form;
  form.edCurrentLane()->setText(QString::number(currentLane));
  form.edNewLane()->setText(QString::number(newLane));
  form.edStartAtShotNr()->setText(QString::number(startShotNr));
  if (form.exec() != QDialog::Accepted)
    return false;
  // Text that is not a number, an empty edit for example, comes back as -1 rather than the lane
  // passed in.
  newLane = StrToIntDef(form.edNewLane()->text().trimmed(), -1);
  // The shot number falls back to 1 for text that is not a number.
  startShotNr = StrToIntDef(form.edStartAtShotNr()->text().trimmed(), 1);
  return true;
}

void TfrmAskLaneForMove::btnOkClick()
{
  if (!LaneLinkAskFormParts::LaneAtLeast1(FEdNewLane->text()))
  {
    // Same key and default as the lookup in the constructor, so the text shown is the one
    // registered there.
    ShowWarningMessage(KLaneForMoveTexts.GetText("LaneNumberShouldBeAtLeast1",
                                                 "Baannummer moet groter of gelijk aan 1 zijn"));
    // Returning without accept leaves the dialog open with the cursor on the field to correct.
    FEdNewLane->setFocus();
    return;
  }
  accept();
}
