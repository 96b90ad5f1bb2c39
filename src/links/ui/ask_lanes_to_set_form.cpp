/*
 * Builds and runs the dialog that asks for a range of lanes and whether only lanes not in use are
 * to be created. Execute presets the edits and the check box from the caller's values, runs the
 * dialog modally and, on OK, parses the trimmed texts back. A text that is not a number comes back
 * as a fallback: 1 for the first lane and -1 for the last.
 */
#include "links/ui/ask_lanes_to_set_form.h"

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
const TLanguageLazyValueLookup KLanesToSetTexts(QStringLiteral("forms.AskLanesToSet"));
} // namespace

TfrmAskLanesToSet::TfrmAskLanesToSet(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmAskLanesToSet"));
  setWindowTitle(KLanesToSetTexts.GetText("Caption", "Geef baan bereik op"));
  FEdFromLane = LaneLinkAskFormParts::LaneNumberEdit(this, "edFromLane", 3);
  FEdToLane = LaneLinkAskFormParts::LaneNumberEdit(this, "edToLane", 3);
  FCbOnlyInsertNotUsedLanes =
      new QCheckBox(KLanesToSetTexts.GetText("cbOnlyInsertNotUsedLanes.Caption",
                                             "Alleen banen aanmaken die niet bezet zijn"),
                    this);
  FCbOnlyInsertNotUsedLanes->setObjectName(QStringLiteral("cbOnlyInsertNotUsedLanes"));
  auto *layout = new QVBoxLayout(this);
  auto *fields = new QFormLayout;
  fields->addRow(LaneLinkAskFormParts::Label(this, KLanesToSetTexts, "lblFromLane", "Van baan"), FEdFromLane);
  fields->addRow(LaneLinkAskFormParts::Label(this, KLanesToSetTexts, "lblToLane", "Tot en met baan"),
                 FEdToLane);
  layout->addLayout(fields);
  layout->addWidget(FCbOnlyInsertNotUsedLanes);
  FBtnOk = LaneLinkAskFormParts::AddButtons(*this, *layout, KLanesToSetTexts);
  // OK accepts at once; neither lane is checked here, so Execute's fallbacks are the only handling
  // of bad text.
  connect(FBtnOk, &QPushButton::clicked, this, &QDialog::accept);
  LaneLinkAskFormParts::BindStorage(*this);
}

bool TfrmAskLanesToSet::Execute(int &fromLane, int &toLane, bool &onlyInsertNotUsedLanes)
{
  TfrmAskLanesToSet form;
  form.edFromLane()->setText(QString::number(fromLane));
  form.edToLane()->setText(QString::number(toLane));
  // Preset so the dialog shows the caller's current choice and returns it unchanged if the box is
  // not touched.
  form.cbOnlyInsertNotUsedLanes()->setChecked(onlyInsertNotUsedLanes);
  if (form.exec() != QDialog::Accepted)
    return false;
  // An empty or non-numeric first lane becomes 1, the lowest lane.
  fromLane = StrToIntDef(form.edFromLane()->text().trimmed(), 1);
  // An empty or non-numeric last lane becomes -1, not the value passed in.
  toLane = StrToIntDef(form.edToLane()->text().trimmed(), -1);
  onlyInsertNotUsedLanes = form.cbOnlyInsertNotUsedLanes()->isChecked();
  return true;
}
