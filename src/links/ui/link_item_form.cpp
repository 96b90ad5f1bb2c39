/*
 * Edits a single THaeringLinkItem on two tabs: a general tab (lane, ID, participant link) and a
 * details tab (discipline, shots, timing). SetItem copies the caller's item into FItem, and
 * FillControls shows it. ReadControls writes the controls back, and btnOkClick accepts only when
 * CheckLink passes afterwards. Choosing a participant reads the controls first, then lets
 * FillLinkItemFromParticipant fill FItem and shows the result. ExecuteOn installs the item and the
 * check, opens on the first tab and copies FItem back only on OK. The start shot number edit goes
 * through eventFilter, which limits it to two digits and toggles a leading minus sign.
 */
#include "links/ui/link_item_form.h"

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

#include "app/database.h"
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

namespace
{
QLineEdit *NumberEdit(QWidget *parent, const char *name, int maxLength)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  SetDigitsOnly(edit);
  return edit;
}

// A maxLength of 0 leaves the edit's length unlimited here, as is done for the discipline
// description.
QLineEdit *TextEdit(QWidget *parent, const char *name, int maxLength)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  if (maxLength > 0)
    edit->setMaxLength(maxLength);
  return edit;
}

// The text is trimmed before StrToIntDef, so " 7 " gives 7, while text that does not parse, such
// as an empty edit, gives the fallback.
int IntOr(const QString &text, int fallback)
{
  return StrToIntDef(text.trimmed(), fallback);
}
} // namespace

TfrmLinkItem::TfrmLinkItem(const QString &section, const char *caption, QWidget *parent)
    : QDialog(parent), FSection(section), FItem(std::make_unique<THaeringLinkItem>())
{
  const TLanguageLazyValueLookup texts(section);
  const auto text = [&texts](const char *key, const char *dutch)
  { return texts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };
  setWindowTitle(text("Caption", caption));

  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("pcItem"));
  auto *tsGeneral = new QWidget(FPages);
  tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
  auto *tsDetails = new QWidget(FPages);
  tsDetails->setObjectName(QStringLiteral("tsDetails"));
  FPages->addTab(tsGeneral, text("tsGeneral.Caption", "Algemeen"));
  FPages->addTab(tsDetails, text("tsDetails.Caption", "Details"));

  const auto label = [&](QWidget *parent, const char *name, const char *dutch)
  {
    auto *l = new QLabel(text((QByteArray(name) + ".Caption").constData(), dutch), parent);
    l->setObjectName(QLatin1String(name));
    return l;
  };

  // Three digits, so lanes go up to 999.
  FEdLane = NumberEdit(tsGeneral, "edLane", 3);
  FEdRegisterID = NumberEdit(tsGeneral, "edRegisterID", 7);
  FCbLinked = new QCheckBox(text("cbLinked.Caption", "Gekoppeld"), tsGeneral);
  FCbLinked->setObjectName(QStringLiteral("cbLinked"));
  FEdLicense = TextEdit(tsGeneral, "edLicense", 10);
  FEdName = TextEdit(tsGeneral, "edName", 50);
  FLblParticipantLinkInfo = new QLabel(tsGeneral);
  FLblParticipantLinkInfo->setObjectName(QStringLiteral("lblParticipantLinkInfo"));
  FLblFinalLinkInfo = new QLabel(tsGeneral);
  FLblFinalLinkInfo->setObjectName(QStringLiteral("lblFinalLinkInfo"));
  FBtnChooseParticipant =
      new QPushButton(text("btnChooseParticipant.Caption", ">general.Participant"), tsGeneral);
  FBtnChooseParticipant->setObjectName(QStringLiteral("btnChooseParticipant"));
  FBtnChooseParticipant->setAutoDefault(false);
  connect(FBtnChooseParticipant, &QPushButton::clicked, this, &TfrmLinkItem::btnChooseParticipantClick);

  auto *general = new QFormLayout(tsGeneral);
  general->addRow(label(tsGeneral, "lblLane", ">general.Lane"), FEdLane);
  general->addRow(label(tsGeneral, "lblIDNumber", "ID nummer"), FEdRegisterID);
  general->addRow(label(tsGeneral, "lblLicense", ">general.License"), FEdLicense);
  general->addRow(label(tsGeneral, "lblName", ">general.Name"), FEdName);
  auto *participantRow = new QHBoxLayout;
  participantRow->addWidget(FCbLinked);
  participantRow->addWidget(FLblParticipantLinkInfo, 1);
  participantRow->addWidget(FBtnChooseParticipant);
  general->addRow(label(tsGeneral, "lblParticipantLink", "Deelnemer koppeling"), participantRow);
  general->addRow(label(tsGeneral, "lblFinalLink", "Finale koppeling"), FLblFinalLinkInfo);

  FEdDisciplineCode = TextEdit(tsDetails, "edDisciplineCode", 50);
  FEdDisciplineDescription = TextEdit(tsDetails, "edDisciplineDescription", 0);
  FEdShots = NumberEdit(tsDetails, "edShots", 2);
  FEdSubSerieShots = NumberEdit(tsDetails, "edSubSerieShots", 2);
  FCbTenth = new QCheckBox(text("cbTenth.Caption", "Tienden"), tsDetails);
  FCbTenth->setObjectName(QStringLiteral("cbTenth"));
  // Two digits and the sign: Qt cuts a text set beyond the maximum, so the
  // sign gets a place of its own (a "-" in front of "11" must not lose a
  // digit). eventFilter keeps typed digits to two.
  FEdStartAtShotNr = TextEdit(tsDetails, "edStartAtShotNr", 3);
  // Digits, control keys and the sign toggle (eventFilter).
  FEdStartAtShotNr->installEventFilter(this);
  FEdShootingTime = NumberEdit(tsDetails, "edShootingTime", 3);
  FCbPositions = new QComboBox(tsDetails);
  FCbPositions->setObjectName(QStringLiteral("cbPositions"));
  // The entries 1 to 3 sit at indexes 0 to 2; FillControls and ReadControls convert between the
  // two by subtracting or adding one.
  FCbPositions->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});

  auto *details = new QFormLayout(tsDetails);
  details->addRow(label(tsDetails, "lblDisciplineCode", "Discipline code"), FEdDisciplineCode);
  details->addRow(label(tsDetails, "lblDisciplineDescription", "Discipline naam"), FEdDisciplineDescription);
  details->addRow(label(tsDetails, "lblShots", ">general.Shots"), FEdShots);
  details->addRow(label(tsDetails, "lblSubSerieShots", "Serie schoten"), FEdSubSerieShots);
  details->addRow(label(tsDetails, "lblStartAtShotNr", "Start schotnr."), FEdStartAtShotNr);
  details->addRow(label(tsDetails, "lblShootingTime", "Schiettijd"), FEdShootingTime);
  details->addRow(label(tsDetails, "lblPositions", "Houdingen"), FCbPositions);
  details->addRow(QString(), FCbTenth);

  TOkCancelOptions options;
  options.CancelAutoDefault = false;
  const TOkCancelRow buttons = NewOkCancelRow(
      *this, texts, [this] { btnOkClick(); }, options);
  FBtnOk = buttons.Ok;
  FBtnCancel = buttons.Cancel;
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FPages, 1);
  layout->addLayout(buttons.Row);
  setMinimumWidth(420);

  FFormStorage = new TVnFormStorage(this);
  FFormStorage->SetAppStorage(&HaeringRegistryStorage());
  FFormStorage->SetAppStoragePath(QStringLiteral("Forms\\%FORM_NAME%\\"));
  FFormStorage->SetOptions(fpPosition);
}

TfrmLinkItem::~TfrmLinkItem() = default;

void TfrmLinkItem::SetItem(const THaeringLinkItem &item)
{
  FItem->Assign(item);
  FillControls();
}

void TfrmLinkItem::FillControls()
{
  const THaeringLinkItem &item = *FItem;
  FEdLane->setText(QString::number(item.Lane));
  // A RegisterID of 0 shows as blank, and ReadControls reads a blank edit back as 0.
  FEdRegisterID->setText(item.RegisterID == 0 ? QString() : QString::number(item.RegisterID));
  const bool linked = item.GetParticipantID() > 0;
  FCbLinked->setChecked(linked);
  // Linking is done by choosing a participant; the box only undoes it.
  FCbLinked->setEnabled(linked);
  FEdLicense->setText(item.License);
  FEdName->setText(item.Name);
  FLblParticipantLinkInfo->setText(
      linked ? QStringLiteral("%1 - %2").arg(item.GetParticipantID()).arg(item.TotalNumber) : QString());
  FLblFinalLinkInfo->setText(item.GetFinalID() > 0 ? QString::number(item.GetFinalID()) : QString());
  FEdDisciplineCode->setText(item.DisciplineCode);
  FEdDisciplineDescription->setText(item.DisciplineName);
  FEdShots->setText(QString::number(item.Shots));
  FEdSubSerieShots->setText(QString::number(item.SubSerieShots));
  FCbTenth->setChecked(item.Tenth);
  FEdStartAtShotNr->setText(QString::number(item.StartShotNr));
  FEdShootingTime->setText(QString::number(item.ShootingTime));
  // A value outside 1 to 3 shows as 1, and because ReadControls writes the current index plus one,
  // it is saved as 1 on OK.
  FCbPositions->setCurrentIndex(item.Positions >= 1 && item.Positions <= 3 ? item.Positions - 1 : 0);
}

void TfrmLinkItem::ReadControls()
{
  THaeringLinkItem &item = *FItem;
  // A blank lane becomes -1, which CheckLink rejects whenever checking is switched on.
  item.Lane = IntOr(FEdLane->text(), -1);
  item.RegisterID = IntOr(FEdRegisterID->text(), 0);
  // A checked box leaves the participant that FItem already holds, from SetItem or from a
  // participant chosen earlier.
  if (!FCbLinked->isChecked())
  {
    // Also turns a dummy into a link without participant.
    item.SetParticipantID(0);
    item.TotalNumber = 0;
  }
  item.License = FEdLicense->text();
  item.Name = FEdName->text();
  item.DisciplineCode = FEdDisciplineCode->text();
  item.DisciplineName = FEdDisciplineDescription->text();
  // A blank shots or series field keeps the item's previous value. Blank start shot and shooting
  // time fall back to 1 and 120 instead.
  item.Shots = IntOr(FEdShots->text(), item.Shots);
  item.SubSerieShots = IntOr(FEdSubSerieShots->text(), item.SubSerieShots);
  item.Tenth = FCbTenth->isChecked();
  item.StartShotNr = IntOr(FEdStartAtShotNr->text(), 1);
  item.ShootingTime = IntOr(FEdShootingTime->text(), 120);
  // Combo index 0 to 2 becomes Positions 1 to 3.
  item.Positions = FCbPositions->currentIndex() + 1;
}

void TfrmLinkItem::btnChooseParticipantClick()
{
  TParticipantBO participant;
  int positionNumber = 0;
  if (!TfrmLinkParticipants::Execute(participant, positionNumber))
    return;
  // Reads the controls first so that values already typed are in FItem before the participant data
  // is filled in and the controls are refilled.
  ReadControls();
  const int participantID = participant.GetParticipantID();
  FItem->SetParticipantID(participantID);
  int totalNumber = 0;
  // Only a period competition asks for a total number; every other kind passes 0.
  if (CompetitionManagement().GetCompetition().GetCompetitionType() == ctPeriodCompetition)
  {
    // A cancelled choice or a negative total number ends the handler before FItem is filled from
    // the participant.
    if (!TfrmChooseTotalNumber::Execute(participantID, totalNumber, false) || totalNumber < 0)
      return;
  }
  FillLinkItemFromParticipant(VnDatabase().GetConnection(), *FItem, participantID, positionNumber,
                              totalNumber);
  FillControls();
}

bool TfrmLinkItem::CheckLink()
{
  // With CheckLink off, OK accepts any values.
  if (!FCheck.CheckLink)
    return true;
  const TLanguageLazyValueLookup texts(FSection);
  const THaeringLinkItem &item = *FItem;
  if (item.Lane < 1)
  {
    ShowWarningMessage(texts.GetText(QStringLiteral("MessageNoLane"),
                                     QStringLiteral("Vul het baannummer in (1 of hoger).")));
    FPages->setCurrentIndex(0);
    FEdLane->setFocus();
    return false;
  }
  if (FCheck.Others)
    for (int i = 0; i < FCheck.Others->Count(); ++i)
    {
      const THaeringLinkItem *other = FCheck.Others->Items(i);
      // The item being edited is skipped so that it never clashes with itself, and only links on
      // the same lane count.
      if (other == FCheck.Self || other->Lane != item.Lane)
        continue;
      // Example: if lane 4 already holds another link, the question shows 4 and that link's name.
      // Any answer other than yes returns to the lane edit.
      if (AskQuestion(Format(texts.GetText(QStringLiteral("QuestionLaneInUse"),
                                           QStringLiteral("Baan %d heeft al een koppeling (%s). Wilt u deze "
                                                          "koppeling toch op dezelfde baan zetten?")),
                             {item.Lane, other->Name}),
                      true) != mrYes)
      {
        FPages->setCurrentIndex(0);
        FEdLane->setFocus();
        return false;
      }
      // One question is enough: after a yes, no further links on that lane are asked about.
      break;
    }
  return true;
}

void TfrmLinkItem::btnOkClick()
{
  ReadControls();
  if (!CheckLink())
    return;
  accept();
}

bool TfrmLinkItem::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FEdStartAtShotNr && event->type() == QEvent::KeyPress)
  {
    const QString typed = static_cast<QKeyEvent *>(event)->text();
    // Keys with no printable text, such as Backspace or the arrow keys, pass through untouched.
    if (typed.size() != 1 || typed.at(0).unicode() < 32)
      return QDialog::eventFilter(watched, event);
    if (typed.at(0).isDigit())
    {
      // The sign is not counted: "-12" already holds two digits, so a third digit is swallowed
      // unless selected text is being replaced.
      const QString digits = QString(FEdStartAtShotNr->text()).remove(QLatin1Char('-'));
      if (digits.size() >= 2 && !FEdStartAtShotNr->hasSelectedText())
        return true;
      return QDialog::eventFilter(watched, event);
    }
    if (typed == QLatin1String("-"))
    {
      // The sign is toggled, never typed: a second "-" gives the text back.
      QString value = FEdStartAtShotNr->text();
      // The sign can only sit in front, because it is added with prepend or arrives through
      // QString::number, so removing the first character takes it away. For example, "5" becomes
      // "-5" and then "5" again.
      if (value.contains(QLatin1Char('-')))
        value.remove(0, 1);
      else
        value.prepend(QLatin1Char('-'));
      FEdStartAtShotNr->setText(value);
      FEdStartAtShotNr->setCursorPosition(value.size());
    }
    // Every other printable key, such as a letter, is swallowed.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool TfrmLinkItem::ExecuteOn(TfrmLinkItem &form, THaeringLinkItem &item, const TLinkItemCheck &check)
{
  form.SetItem(item);
  form.SetCheck(check);
  // The editor always opens on the General tab, whichever tab was used last.
  form.pcItem()->setCurrentIndex(0);
  if (form.exec() != QDialog::Accepted)
    return false;
  item.Assign(form.Item());
  return true;
}
