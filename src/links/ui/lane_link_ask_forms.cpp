/*
 * Runs three modal questions for the lane-link window. The first asks for the start lane of an
 * import, the second for a lane range and the "only unused lanes" switch for dummies, and the
 * third for the new lane and start shot of a moved link. Each static Execute builds its dialog on
 * the stack, fills the fields from the caller's values, runs it, and writes parsed numbers back
 * only when the dialog is accepted. The start-lane and move dialogs route OK through their own
 * check, which keeps the dialog open until the lane is at least 1. The range dialog accepts at
 * once and leaves its check to the caller.
 */
#include "links/ui/lane_link_ask_forms.h"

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

namespace
{
// Each dialog reads its texts from its own section, so a key such as "Caption" is looked up per
// dialog.
const TLanguageLazyValueLookup KStartLaneTexts(QStringLiteral("forms.AskStartLane"));
const TLanguageLazyValueLookup KLanesToSetTexts(QStringLiteral("forms.AskLanesToSet"));
const TLanguageLazyValueLookup KLaneForMoveTexts(QStringLiteral("forms.AskLaneForMove"));

// The start-lane question has always shown this text as it stands, in
// every language.
const QString KStartLaneTooLow = QStringLiteral("Baannummer moet groter of gelijk aan 1 zijn");

// A length of 3 allows lane numbers up to 999. The filter set here leaves only digits and control
// keys, so a parse can fail only on an empty field.
QLineEdit *NumberEdit(QWidget *parent, const char *name, int maxLength)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  SetDigitsOnly(edit);
  return edit;
}

// Reads "<name>.Caption" from the dialog's section, falling back to the given text. The object
// name set here is the same name as that key.
QLabel *Label(QWidget *parent, const TLanguageLazyValueLookup &texts, const char *name, const char *dutch)
{
  auto *label = new QLabel(texts.GetText((QByteArray(name) + ".Caption").constData(), dutch), parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

// OK and Cancel under the fields; OK runs onOk (which accepts or not).
QPushButton *AddButtons(QDialog &dialog, QVBoxLayout &layout, const TLanguageLazyValueLookup &texts)
{
  TOkCancelOptions options;
  options.CancelAutoDefault = false;
  const TOkCancelRow buttons = NewOkCancelRow(dialog, texts, nullptr, options);
  layout.addLayout(buttons.Row);
  return buttons.Ok;
}

void BindStorage(QDialog &dialog)
{
  // The storage is a child of the dialog, so it lives exactly as long as the dialog. Only
  // fpPosition is set among its options.
  auto *storage = new TVnFormStorage(&dialog);
  storage->SetAppStorage(&HaeringRegistryStorage());
  storage->SetAppStoragePath(QStringLiteral("Forms\\%FORM_NAME%\\"));
  storage->SetOptions(fpPosition);
}

bool LaneAtLeast1(const QString &text)
{
  // Trimmed, then parsed with 0 as the fallback. An empty field, "0" and "-" all give 0 and fail,
  // while "7" passes.
  return StrToIntDef(text.trimmed(), 0) >= 1;
}
} // namespace

TfrmAskStartLane::TfrmAskStartLane(QWidget *parent) : QDialog(parent)
{
  // The object name is set before BindStorage runs at the end of the constructor.
  setObjectName(QStringLiteral("frmAskStartLane"));
  setWindowTitle(KStartLaneTexts.GetText("Caption", "Baannummer"));
  FEdLane = NumberEdit(this, "edLane", 3);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(Label(this, KStartLaneTexts, "lblStartFromLane", "Start vanaf baannummer"));
  layout->addWidget(FEdLane);
  FBtnOk = AddButtons(*this, *layout, KStartLaneTexts);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmAskStartLane::btnOkClick);
  BindStorage(*this);
}

// The dialog is created on the stack with no parent. The lane read back falls back to the caller's
// value if the text does not parse. Because OK has already refused anything below 1, an accepted
// dialog brings back a lane of 1 or more.
bool TfrmAskStartLane::Execute(int &lane)
{
  TfrmAskStartLane form;
  form.edLane()->setText(QString::number(lane));
  if (form.exec() != QDialog::Accepted)
    return false;
  lane = StrToIntDef(form.edLane()->text().trimmed(), lane);
  return true;
}

void TfrmAskStartLane::btnOkClick()
{
  // For example, "0" or an empty field shows the fixed warning, puts the focus back on the edit
  // and returns without accept, so the dialog stays open.
  if (!LaneAtLeast1(FEdLane->text()))
  {
    ShowWarningMessage(KStartLaneTooLow);
    FEdLane->setFocus();
    return;
  }
  accept();
}

TfrmAskLanesToSet::TfrmAskLanesToSet(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmAskLanesToSet"));
  setWindowTitle(KLanesToSetTexts.GetText("Caption", "Geef baan bereik op"));
  FEdFromLane = NumberEdit(this, "edFromLane", 3);
  FEdToLane = NumberEdit(this, "edToLane", 3);
  FCbOnlyInsertNotUsedLanes =
      new QCheckBox(KLanesToSetTexts.GetText("cbOnlyInsertNotUsedLanes.Caption",
                                             "Alleen banen aanmaken die niet bezet zijn"),
                    this);
  FCbOnlyInsertNotUsedLanes->setObjectName(QStringLiteral("cbOnlyInsertNotUsedLanes"));
  auto *layout = new QVBoxLayout(this);
  auto *fields = new QFormLayout;
  fields->addRow(Label(this, KLanesToSetTexts, "lblFromLane", "Van baan"), FEdFromLane);
  fields->addRow(Label(this, KLanesToSetTexts, "lblToLane", "Tot en met baan"), FEdToLane);
  layout->addLayout(fields);
  layout->addWidget(FCbOnlyInsertNotUsedLanes);
  FBtnOk = AddButtons(*this, *layout, KLanesToSetTexts);
  // OK accepts with no check, so any range, even a reversed one, comes back to the caller.
  connect(FBtnOk, &QPushButton::clicked, this, &QDialog::accept);
  BindStorage(*this);
}

// An empty from field gives 1 and an empty to field gives -1. For example, from "3" and an empty
// to field return 3 and -1, a reversed range the caller has to reject.
bool TfrmAskLanesToSet::Execute(int &fromLane, int &toLane, bool &onlyInsertNotUsedLanes)
{
  TfrmAskLanesToSet form;
  form.edFromLane()->setText(QString::number(fromLane));
  form.edToLane()->setText(QString::number(toLane));
  form.cbOnlyInsertNotUsedLanes()->setChecked(onlyInsertNotUsedLanes);
  if (form.exec() != QDialog::Accepted)
    return false;
  fromLane = StrToIntDef(form.edFromLane()->text().trimmed(), 1);
  toLane = StrToIntDef(form.edToLane()->text().trimmed(), -1);
  onlyInsertNotUsedLanes = form.cbOnlyInsertNotUsedLanes()->isChecked();
  return true;
}

// Only the new lane is checked on OK. The start shot field is not.
TfrmAskLaneForMove::TfrmAskLaneForMove(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmAskLaneForMove"));
  setWindowTitle(KLaneForMoveTexts.GetText("Caption", "Verplaats deelnemer van baan"));
  // The message joins the language now, so the language editor lists it.
  KLaneForMoveTexts.GetText("LaneNumberShouldBeAtLeast1", "Baannummer moet groter of gelijk aan 1 zijn");
  FEdCurrentLane = new QLineEdit(this);
  FEdCurrentLane->setObjectName(QStringLiteral("edCurrentLane"));
  // The current lane is shown read-only and has no digit filter, because it is never read back.
  FEdCurrentLane->setReadOnly(true);
  FEdNewLane = NumberEdit(this, "edNewLane", 3);
  // Two digits allow start shots up to 99.
  FEdStartAtShotNr = NumberEdit(this, "edStartAtShotNr", 2);
  auto *layout = new QVBoxLayout(this);
  auto *fields = new QFormLayout;
  fields->addRow(Label(this, KLaneForMoveTexts, "lblCurrentLane", "Huidig baannummer"), FEdCurrentLane);
  fields->addRow(Label(this, KLaneForMoveTexts, "lblNewLane", "Nieuw baannummer"), FEdNewLane);
  fields->addRow(Label(this, KLaneForMoveTexts, "lblStartAtShotNr", "Begin bij schotnummer"),
                 FEdStartAtShotNr);
  layout->addLayout(fields);
  FBtnOk = AddButtons(*this, *layout, KLaneForMoveTexts);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmAskLaneForMove::btnOkClick);
  BindStorage(*this);
}

// currentLane is only shown. An empty new lane would give -1, but OK refuses it first. An empty
// start shot gives 1, while "0" passes unchecked and comes back as 0.
bool TfrmAskLaneForMove::Execute(int currentLane, int &newLane, int &startShotNr)
{
  TfrmAskLaneForMove form;
  form.edCurrentLane()->setText(QString::number(currentLane));
  form.edNewLane()->setText(QString::number(newLane));
  form.edStartAtShotNr()->setText(QString::number(startShotNr));
  if (form.exec() != QDialog::Accepted)
    return false;
  newLane = StrToIntDef(form.edNewLane()->text().trimmed(), -1);
  startShotNr = StrToIntDef(form.edStartAtShotNr()->text().trimmed(), 1);
  return true;
}

void TfrmAskLaneForMove::btnOkClick()
{
  if (!LaneAtLeast1(FEdNewLane->text()))
  {
    // Unlike the start-lane warning, this message goes through the language lookup, using the key
    // registered in the constructor.
    ShowWarningMessage(KLaneForMoveTexts.GetText("LaneNumberShouldBeAtLeast1",
                                                 "Baannummer moet groter of gelijk aan 1 zijn"));
    FEdNewLane->setFocus();
    return;
  }
  accept();
}
