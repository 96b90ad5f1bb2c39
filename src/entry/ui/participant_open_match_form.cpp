/*
 * A modal dialog that edits one participant of the open competition: shooter, start number, club,
 * discipline, class with advice, team, packets, series counts, switches, card numbers, discipline
 * links, weapons and a comment. The constructor builds every widget, copies the competition's
 * disciplines and input settings out of the locked cache, restores two stored form values and
 * fills the controls. Several handlers write into FParticipant at once: shooter, club, team and
 * link choices. The other fields are read into it only when OK is pressed. OK then checks the
 * data, stores weapons and the participant in one transaction and recalculates totals. FFilling
 * and signal blockers keep handlers quiet while the controls are being filled.
 */
#include "entry/ui/participant_open_match_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "entry/team_edit_bo.h"
#include "entry/team_rules.h"
#include "entry/ui/entry_lists.h"
#include "entry/ui/teams_form.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "masterdata/shooter_edit_bo.h"
#include "masterdata/ui/clubs_form.h"
#include "masterdata/ui/shooter_form.h"
#include "masterdata/ui/shooters_form.h"
#include "model/club_bo.h"
#include "model/competition_bo.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_license_type_bo.h"
#include "model/competition_management.h"
#include "model/input_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/packet_setting.h"
#include "model/packet_settings.h"
#include "model/participant_bo.h"
#include "model/shooter_bo.h"
#include "model/shooter_license_bo.h"
#include "model/shooter_license_class_bo.h"
#include "model/shooter_license_classes.h"
#include "model/shooter_weapon_bo.h"
#include "model/team_bo.h"
#include "model/vn_competition_cache.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/team_calculate_totals.h"

namespace
{
// Every caption is looked up in this section. The second argument of each GetText call is passed
// along as its default text.
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ParticipantOpenMatch"));
// Keys of the two values that TVnFormStorage keeps across dialogs: whether the automatic start
// number was on, and the competition discipline last given to a new participant.
const QString KAutoRegisterID = QStringLiteral("AutoRegisterID");
const QString KLastDiscipline = QStringLiteral("LastNewCompetitionDisciplineID");

// The language key is the object name plus ".Caption", so "lblClub" is looked up as
// "lblClub.Caption". The label's object name is the same name.
QLabel *Label(QWidget *parent, const char *name, const char *dutch)
{
  auto *label = new QLabel(KTexts.GetText((std::string(name) + ".Caption").c_str(), dutch), parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

// With digitsOnly the validator accepts only ASCII digits, and the empty text too because of the
// "*". Text such as "12a" cannot be entered. maxLength caps the number of characters in every
// case.
QLineEdit *Edit(QWidget *parent, const char *name, int maxLength, bool digitsOnly)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  if (digitsOnly)
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  return edit;
}

// autoDefault is switched off so that Enter in a field only triggers the button explicitly made
// default, which is OK. The tooltip is set only when a hint is given.
QPushButton *Button(QWidget *parent, const char *name, const QString &caption,
                    const QString &hint = QString())
{
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  if (!hint.isEmpty())
    button->setToolTip(hint);
  return button;
}

QWidget *Panel(QWidget *parent, const char *name)
{
  auto *panel = new QWidget(parent);
  panel->setObjectName(QLatin1String(name));
  return panel;
}

// Trims, then parses. Empty, non-numeric or overflowing text yields 0: " 42 " gives 42, "4x" gives
// 0, "" gives 0.
int NumberOrZero(const QString &text)
{
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

// The params callback binds the parameters before Open. The result is true exactly when the query
// returns at least one row. The query object is released by the unique_ptr when the function
// returns.
bool QueryHasRow(TFwCustomSQLTransaction &transaction, const QString &sql,
                 const std::function<void(TFwQuery &)> &params)
{
  const std::unique_ptr<TFwQuery> query = transaction.CreateQuery(sql);
  params(*query);
  query->Open();
  const bool found = !query->Eof();
  query->Close();
  return found;
}

// Parallel arrays with the same index as FCbSwitches, FSwitchSettings and TPacketCopy::Switches: 0
// personal, 1 championship, 2 performance, 3 interval, 4 record/medal.
const char *const KSwitchNames[5] = {"cbUsePersonal", "cbUseChampionship", "cbUsePerformance",
                                     "cbUseInterval", "cbUseRecMed"};
const char *const KSwitchTexts[5] = {">general.Individual", ">general.Championship", ">general.Performance",
                                     ">general.Interval", ">general.RecordMedal"};
} // namespace

// Runs the dialog on the stack and returns true only when it was accepted. A fixedClubID above 0
// is given to a new participant as its club and passed to the shooter chooser.
bool EditParticipantOpenMatch(TParticipantBO &participant, int fixedClubID)
{
  TfrmParticipantOpenMatch form(participant, fixedClubID);
  return form.Execute();
}

TfrmParticipantOpenMatch::TfrmParticipantOpenMatch(TParticipantBO &participant, int fixedClubID,
                                                   QWidget *parent)
    : QDialog(parent), FParticipant(participant), FFixedClubID(fixedClubID),
      FShooter(std::make_unique<TShooterEditBO>()), FRecords(std::make_unique<TShooterLicenseClassesBO>())
{
  // Both weapon slots hold an object from the start. The loop after storing the participant in
  // btnOkClick dereferences both, even when weapon info is not used and ShowWeapons never replaces
  // them.
  FWeapons[0] = std::make_unique<TShooterWeaponBO>();
  FWeapons[1] = std::make_unique<TShooterWeaponBO>();
  setObjectName(QStringLiteral("frmParticipantOpenMatch"));
  setProperty("HelpKeyword", QStringLiteral("participant"));
  setWindowTitle(KTexts.GetText("Caption", ">general.Participant"));
  // Cached because "None" heads the discipline, class and link combos, and Man/Woman are appended
  // to the shooter's name.
  FNoneText = KTexts.GetText("None", ">general.None");
  FManText = KTexts.GetText("Man", ">general.Man");
  FWomanText = KTexts.GetText("Woman", ">general.Woman");
  // The warnings of OK are read now, so that the language files list them.
  KTexts.GetText("ShooterAndOrClubNotAssigned", "Schutter en/of vereniging is niet toegekend!");
  KTexts.GetText("DisciplineRequired", "Discipline is verplicht.");
  KTexts.GetText("StartnumberAlreadyInUse", "Startnummer is al in gebruik");
  KTexts.GetText("ShooterAlreadyKnownWithThisDiscipline",
                 "Schutter reeds bekend als deelnemer met deze discipline");
  KTexts.GetText("MaxTeamMembersReached", "Maximum team deelnemers bereikt.");

  // ---- Shooter, start number, club, discipline, class ----
  FLblShooterName = new QLabel(this);
  FLblShooterName->setObjectName(QStringLiteral("lblShooterName"));
  QFont bold = FLblShooterName->font();
  bold.setBold(true);
  FLblShooterName->setFont(bold);
  FLblShooterName->setMinimumWidth(260);
  FLblShooterAddress = new QLabel(this);
  FLblShooterAddress->setObjectName(QStringLiteral("lblShooterAddress"));
  FLblShooterCity = new QLabel(this);
  FLblShooterCity->setObjectName(QStringLiteral("lblShooterCity"));
  auto *btnChangeShooter =
      Button(this, "btnChangeShooter", KTexts.GetText("btnChangeShooter.Caption", "Kies schutter..."),
             KTexts.GetText("btnChangeShooter.Hint", "Kies schutter..."));
  FBtnEditShooter =
      Button(this, "btnEditShooter", KTexts.GetText("btnEditShooter.Caption", "Bewerk schutter"),
             KTexts.GetText("btnEditShooter.Hint", "Bewerk schutter"));
  FLblRegisterID = Label(this, "lblRegisterID", ">general.Startnumber");
  FEdRegisterID = Edit(this, "edRegisterID", 8, false);
  FCbAutoRegisterID =
      new QCheckBox(KTexts.GetText("cbAutoRegisterID.Caption", "Opvolgend startnummer toewijzen"), this);
  FCbAutoRegisterID->setObjectName(QStringLiteral("cbAutoRegisterID"));
  FEdClub = Edit(this, "edClub", 80, false);
  FEdClub->setReadOnly(true);
  auto *btnChooseClub = Button(this, "btnChooseClub", QStringLiteral("..."),
                               KTexts.GetText("btnChooseClub.Hint", "Kies vereniging"));
  FCbDiscipline = new QComboBox(this);
  FCbDiscipline->setObjectName(QStringLiteral("cbDiscipline"));
  FLblClassPersonal = Label(this, "lblClassPersonal", "Klasse persoonlijk");
  FCbClass = new QComboBox(this);
  FCbClass->setObjectName(QStringLiteral("cbClass"));
  FLblPersonalShots = new QLabel(this);
  FLblPersonalShots->setObjectName(QStringLiteral("lblPersonalShots"));
  FLblAdviceText = new QLabel(this);
  FLblAdviceText->setObjectName(QStringLiteral("lblAdviceText"));

  // The top block has four columns. The two shooter buttons sit in column 3 and span the name,
  // address and city rows.
  auto *top = new QGridLayout;
  int row = 0;
  top->addWidget(Label(this, "lblShooter", ">general.Shooter"), row, 0);
  top->addWidget(FLblShooterName, row, 1, 1, 2);
  auto *shooterButtons = new QVBoxLayout;
  shooterButtons->addWidget(btnChangeShooter);
  shooterButtons->addWidget(FBtnEditShooter);
  shooterButtons->addStretch();
  top->addLayout(shooterButtons, row, 3, 3, 1);
  top->addWidget(FLblShooterAddress, ++row, 1, 1, 2);
  top->addWidget(FLblShooterCity, ++row, 1, 1, 2);
  top->addWidget(FLblRegisterID, ++row, 0);
  top->addWidget(FEdRegisterID, row, 1);
  top->addWidget(FCbAutoRegisterID, row, 2, 1, 2);
  top->addWidget(Label(this, "lblClub", ">general.Association"), ++row, 0);
  top->addWidget(FEdClub, row, 1, 1, 2);
  top->addWidget(btnChooseClub, row, 3, Qt::AlignLeft);
  top->addWidget(Label(this, "lblDiscipline", ">general.Discipline"), ++row, 0);
  top->addWidget(FCbDiscipline, row, 1, 1, 2);
  top->addWidget(FLblClassPersonal, ++row, 0);
  top->addWidget(FCbClass, row, 1, 1, 2);
  top->addWidget(FLblPersonalShots, row, 3);
  top->addWidget(Label(this, "lblAdvice", "Advies"), ++row, 0);
  top->addWidget(FLblAdviceText, row, 1, 1, 3);
  // Columns 1 and 2 share any extra width equally. Labels and buttons keep their natural size.
  top->setColumnStretch(1, 1);
  top->setColumnStretch(2, 1);

  // ---- The panels, in their order; a hidden one takes no room ----
  FPnlTeam = Panel(this, "pnlTeam");
  FEdTeam = Edit(FPnlTeam, "edTeam", 80, false);
  FEdTeam->setReadOnly(true);
  auto *btnChooseTeam = Button(FPnlTeam, "btnChooseTeam", QStringLiteral("..."),
                               KTexts.GetText("btnChooseTeam.Hint", "Kies team"));
  auto *btnClearTeam = Button(FPnlTeam, "btnClearTeam", QStringLiteral("X"),
                              KTexts.GetText("btnClearTeam.Hint", "Verwijder uit team"));
  {
    auto *layout = new QHBoxLayout(FPnlTeam);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = Label(FPnlTeam, "lblTeam", ">general.Team");
    label->setMinimumWidth(120);
    layout->addWidget(label);
    layout->addWidget(FEdTeam, 1);
    layout->addWidget(btnChooseTeam);
    layout->addWidget(btnClearTeam);
  }
  FPnlPackets = Panel(this, "pnlPackets");
  {
    auto *layout = new QHBoxLayout(FPnlPackets);
    layout->setContentsMargins(0, 0, 0, 0);
    // Four packet buttons with keys "btnPacket1.Caption" to "btnPacket4.Caption". Each passes its
    // 1-based number to PacketClick, which indexes FPackets with number - 1.
    for (int i = 0; i < 4; ++i)
    {
      FBtnPackets[i] = Button(FPnlPackets, ("btnPacket" + std::to_string(i + 1)).c_str(),
                              KTexts.GetText(("btnPacket" + std::to_string(i + 1) + ".Caption").c_str(),
                                             ("Pakket " + std::to_string(i + 1)).c_str()));
      layout->addWidget(FBtnPackets[i]);
      connect(FBtnPackets[i], &QPushButton::clicked, this, [this, i] { PacketClick(i + 1); });
    }
    layout->addStretch();
  }
  // Builds a panel with two digit-only edits of the same maximum length. The edits are handed back
  // through the reference parameters, so the members are set before the panel is returned. The
  // fixed 120-pixel first label lines up with the other panels.
  const auto pairPanel = [this](const char *panelName, const char *label1, const char *text1,
                                QLineEdit *&edit1, const char *name1, const char *label2, const char *text2,
                                QLineEdit *&edit2, const char *name2, int maxLength)
  {
    QWidget *panel = Panel(this, panelName);
    edit1 = Edit(panel, name1, maxLength, true);
    edit2 = Edit(panel, name2, maxLength, true);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *first = Label(panel, label1, text1);
    first->setMinimumWidth(120);
    layout->addWidget(first);
    layout->addWidget(edit1);
    layout->addWidget(Label(panel, label2, text2));
    layout->addWidget(edit2);
    layout->addStretch();
    return panel;
  };
  FPnlUnlimitedSeries =
      pairPanel("pnlUnlimitedSeries", "lblPersonalUS", "Vaste banen", FEdPersonalUS, "edPersonalUS",
                "lblExtraUS", "Extra vaste banen", FEdExtraUS, "edExtraUS", 4);
  FPnlDivisorSeries =
      pairPanel("pnlDivisorSeries", "lblPersonalDivisor", ">general.Divisor", FEdPersonalDivisor,
                "edPersonalDivisor", "lblExtraDivisor", "Extra Teiler", FEdExtraDivisor, "edExtraDivisor", 4);
  FPnlCardNumbers = pairPanel("pnlCardNumbers", "lblFirstCardNumber", "Kaartnummer", FEdFirstCardNumber,
                              "edFirstCardNumber", "lblLastCardNumber", "Eindkaartnr.", FEdLastCardNumber,
                              "edLastCardNumber", 8);
  // The last card number is always computed by UpdateLastCardNumber and never typed.
  FEdLastCardNumber->setReadOnly(true);
  FPnlSwitches = Panel(this, "pnlSwitches");
  {
    auto *layout = new QHBoxLayout(FPnlSwitches);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 5; ++i)
    {
      FCbSwitches[i] = new QCheckBox(
          KTexts.GetText((std::string(KSwitchNames[i]) + ".Caption").c_str(), KSwitchTexts[i]), FPnlSwitches);
      FCbSwitches[i]->setObjectName(QLatin1String(KSwitchNames[i]));
      layout->addWidget(FCbSwitches[i]);
    }
    layout->addStretch();
  }
  FPnlPricePreference = Panel(this, "pnlPricePreference");
  FCbPricePreference = new QComboBox(FPnlPricePreference);
  FCbPricePreference->setObjectName(QStringLiteral("cbPersonalPricePreference"));
  // The item data 0, 1 and 2 is what FillControls looks up with findData and what ReadControls
  // writes back through currentData.
  FCbPricePreference->addItem(KTexts.GetText("ppptNone", ">general.None"), 0);
  FCbPricePreference->addItem(KTexts.GetText("ppptCup", "Beker"), 1);
  FCbPricePreference->addItem(KTexts.GetText("ppptGiftCard", "Waardebon"), 2);
  {
    auto *layout = new QHBoxLayout(FPnlPricePreference);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        Label(FPnlPricePreference, "lblPersonalPricePreference", "Persoonlijke prijs voorkeur"));
    layout->addWidget(FCbPricePreference);
    layout->addStretch();
  }
  for (int i = 0; i < 3; ++i)
  {
    const std::string n = std::to_string(i + 1);
    FPnlLinks[i] = Panel(this, ("pnlLink" + n).c_str());
    // The caption keeps a "%s", which FillLinks replaces with the link's description or number.
    FLinkFormats[i] = KTexts.GetText(("lblLinkParticipant" + n + ".Caption").c_str(), "Koppeling %s");
    FLblLinks[i] = new QLabel(FPnlLinks[i]);
    FLblLinks[i]->setObjectName(QString::fromStdString("lblLinkParticipant" + n));
    FLblLinks[i]->setMinimumWidth(120);
    FCbLinks[i] = new QComboBox(FPnlLinks[i]);
    FCbLinks[i]->setObjectName(QString::fromStdString("cbLinkParticipant" + n));
    auto *layout = new QHBoxLayout(FPnlLinks[i]);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FLblLinks[i]);
    layout->addWidget(FCbLinks[i], 1);
    // activated fires only on a user choice, not on the programmatic setCurrentIndex in FillLinks.
    // Only a real choice writes the link into the participant, and it does so at once. The "None"
    // item carries 0, which clears that link.
    connect(FCbLinks[i], &QComboBox::activated, this,
            [this, i]
            {
              const int id = FCbLinks[i]->currentData().toInt();
              switch (i)
              {
              case 0:
                id > 0 ? FParticipant.SetLinkParticipantID1(id) : FParticipant.ClearLinkParticipantID1();
                break;
              case 1:
                id > 0 ? FParticipant.SetLinkParticipantID2(id) : FParticipant.ClearLinkParticipantID2();
                break;
              default:
                id > 0 ? FParticipant.SetLinkParticipantID3(id) : FParticipant.ClearLinkParticipantID3();
                break;
              }
            });
  }
  FPnlWeapons = Panel(this, "pnlWeapons");
  {
    auto *layout = new QGridLayout(FPnlWeapons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label(FPnlWeapons, "lblWeaponManufacture", "Fabrikant"), 0, 1);
    layout->addWidget(Label(FPnlWeapons, "lblWeaponSerialNr", "Serienr."), 0, 2);
    const char *labels[2] = {"lblWeaponMain", "lblWeaponSpare"};
    const char *texts[2] = {"Hoofdwapen", "Reservewapen"};
    const char *combos[2] = {"cbWeaponMainManufacturer", "cbWeaponSpareManufacturer"};
    const char *serials[2] = {"edWeaponMainSerialNr", "edWeaponSpareSerialNr"};
    for (int i = 0; i < 2; ++i)
    {
      auto *label = Label(FPnlWeapons, labels[i], texts[i]);
      label->setMinimumWidth(120);
      layout->addWidget(label, i + 1, 0);
      FCbWeaponManufacturer[i] = new QComboBox(FPnlWeapons);
      FCbWeaponManufacturer[i]->setObjectName(QLatin1String(combos[i]));
      // The editable combo with NoInsert lets a manufacturer be typed without adding it to the
      // list. StoreWeapon reads the typed text through currentText. The inner line edit caps it at
      // 70 characters.
      FCbWeaponManufacturer[i]->setEditable(true);
      FCbWeaponManufacturer[i]->setInsertPolicy(QComboBox::NoInsert);
      FCbWeaponManufacturer[i]->lineEdit()->setMaxLength(70);
      layout->addWidget(FCbWeaponManufacturer[i], i + 1, 1);
      FEdWeaponSerialNr[i] = Edit(FPnlWeapons, serials[i], 30, false);
      layout->addWidget(FEdWeaponSerialNr[i], i + 1, 2);
    }
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
  }
  FEdComment = Edit(this, "edComment", 50, false);
  auto *btnOk = Button(this, "btnOk", KTexts.GetText("btnOk.Caption", ">general.Ok"));
  btnOk->setDefault(true);
  auto *btnCancel = Button(this, "btnCancel", KTexts.GetText("btnCancel.Caption", ">general.Cancel"));

  auto *comment = new QHBoxLayout;
  auto *commentLabel = Label(this, "lblComment", ">general.Comment");
  commentLabel->setMinimumWidth(120);
  comment->addWidget(commentLabel);
  comment->addWidget(FEdComment, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  for (QWidget *panel :
       {FPnlTeam, FPnlPackets, FPnlUnlimitedSeries, FPnlDivisorSeries, FPnlCardNumbers, FPnlSwitches,
        FPnlPricePreference, FPnlLinks[0], FPnlLinks[1], FPnlLinks[2], FPnlWeapons})
    layout->addWidget(panel);
  layout->addLayout(comment);
  layout->addStretch();
  layout->addLayout(buttons);
  // With SetFixedSize the dialog always takes its size hint. A panel hidden by ApplyEnabling
  // therefore shrinks the window instead of leaving a gap.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(btnOk, &QPushButton::clicked, this, &TfrmParticipantOpenMatch::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnChangeShooter, &QPushButton::clicked, this, &TfrmParticipantOpenMatch::btnChangeShooterClick);
  connect(FBtnEditShooter, &QPushButton::clicked, this, &TfrmParticipantOpenMatch::btnEditShooterClick);
  connect(btnChooseClub, &QPushButton::clicked, this, &TfrmParticipantOpenMatch::btnChooseClubClick);
  connect(btnChooseTeam, &QPushButton::clicked, this, &TfrmParticipantOpenMatch::btnChooseTeamClick);
  connect(btnClearTeam, &QPushButton::clicked, this, &TfrmParticipantOpenMatch::btnClearTeamClick);
  // currentIndexChanged also fires on programmatic changes. That is why FillDisciplines and
  // FillClasses block signals and DisciplineChanged checks FFilling.
  connect(FCbDiscipline, &QComboBox::currentIndexChanged, this, [this] { DisciplineChanged(); });
  connect(FCbClass, &QComboBox::currentIndexChanged, this, [this] { ClassChanged(); });
  // textEdited fires only for user typing, so setText in FillControls does not touch the
  // auto-number checkbox.
  connect(FEdRegisterID, &QLineEdit::textEdited, this, &TfrmParticipantOpenMatch::RegisterTextEdited);
  // textChanged also fires on setText during filling. UpdateLastCardNumber ignores those calls
  // while FFilling is set, and FillControls calls it once at the end.
  connect(FEdFirstCardNumber, &QLineEdit::textChanged, this, [this] { UpdateLastCardNumber(); });

  // A new participant's shooter is chosen first, once the dialog shows.
  FChooseShooterTimer = new QTimer(this);
  FChooseShooterTimer->setObjectName(QStringLiteral("tmrChooseShooter"));
  FChooseShooterTimer->setSingleShot(true);
  // Single shot after 100 ms, started from showEvent so that the dialog is already on screen.
  FChooseShooterTimer->setInterval(100);
  connect(FChooseShooterTimer, &QTimer::timeout, this,
          [this]
          {
            FChooseShooterTimer->stop();
            // This dialog is painted before the chooser opens over it; the
            // chooser's own loop does the rest.
            repaint();
            btnChangeShooterClick();
          });

  // Both stored values default to 0. They are restored after CopyCompetition and before
  // FillControls, because FillDisciplines and FillControls read them.
  FFormStorage = new TVnFormStorage(this);
  FFormStorage->AddStoredValue(KAutoRegisterID, 0);
  FFormStorage->AddStoredValue(KLastDiscipline, 0);
  InitFormStorage(*FFormStorage, true);

  // Recorded before anything is stored. It later decides the preselected discipline, the automatic
  // shooter chooser and whether Execute saves the last discipline.
  FWasNew = FParticipant.IsNew();
  if (FWasNew && FFixedClubID > 0)
    FParticipant.SetClubID(FFixedClubID);
  // -1 stands for "no team". After storing, btnOkClick uses it to recalculate the team the
  // participant belonged to when the dialog opened.
  FOldTeamID = FParticipant.IsTeamIDNull() ? -1 : FParticipant.GetTeamID();
  CopyCompetition();
  FFormStorage->RestoreStoredValues();
  FillControls();
}

TfrmParticipantOpenMatch::~TfrmParticipantOpenMatch() = default;

// Copies disciplines, categories, classes, input settings, packets and the license type into plain
// members. The dialog can then work without holding the cache lock. The lock is held only during
// the copy, and the catch unlocks it before rethrowing any exception.
void TfrmParticipantOpenMatch::CopyCompetition()
{
  const TCompetitionBO &competition = CompetitionManagement().GetCompetition();
  FCompetitionType = competition.GetCompetitionType();
  TVnCompetitionCache &cache = VnCompetitionCache();
  cache.Lock();
  try
  {
    const TCompetitionDisciplinesBO &disciplines = cache.GetCompetitionDisciplines();
    for (int i = 0; i < disciplines.GetCount(); ++i)
    {
      const TCompetitionDiscipline *d = disciplines.GetDiscipline(i);
      TDisciplineCopy copy{
          d->GetCompetitionDisciplineID(),
          d->GetDisciplineID(),
          d->GetDescription(),
          d->GetDisciplineCode(),
          d->GetMultiDiscipline(),
          {d->GetDescriptionDiscipline1(), d->GetDescriptionDiscipline2(), d->GetDescriptionDiscipline3()},
          {}};
      for (int c = 0; c < d->GetCategoryCount(); ++c)
      {
        const TCompetitionCategory *cat = d->GetCategory(c);
        TCategoryCopy category{cat->GetCategoryID(),
                               cat->GetCategoryCode(),
                               cat->GetDescription(),
                               cat->GetSex(),
                               cat->GetMinimumAge(),
                               cat->GetMaximumAge(),
                               cat->GetAgeMeasuredOnYear(),
                               cat->GetPersonalShots(),
                               cat->GetTeamShots(),
                               cat->GetMaxShootersInTeam(),
                               {}};
        for (int k = 0; k < cat->GetClassCount(); ++k)
        {
          const TCompetitionClass *cls = cat->GetClass(k);
          category.Classes.push_back(
              {cls->GetClassID(), cls->GetClassCode(), cls->GetDescription(), cls->GetShotsOnVisual()});
        }
        copy.Categories.push_back(std::move(category));
      }
      FDisciplines.push_back(std::move(copy));
    }
    const TOpenMatchCompetitionSettings &settings = cache.GetSettings();
    const TInputSettings &input = settings.GetInputSettings();
    FUseRegisterCode = input.GetUseRegisterCode();
    FUseRegisterID = input.GetUseRegisterID();
    FCheckUniqueness = input.GetCheckParticipantUniqueness();
    FUseUnlimitedSeries = input.GetUseUnlimitedSeries();
    FUseDivisor = input.GetUseDivisor();
    FUseCardNumbers = input.GetUseCardNumbers();
    FUsePricePreference = input.GetUsePersonalPricePreference();
    FUseDisciplineLinks = input.GetUseDisciplineLinks();
    FUseWeaponInfo = input.GetUseWeaponInfo();
    FSwitchSettings[0] = input.GetPersonal();
    FSwitchSettings[1] = input.GetChampionShip();
    FSwitchSettings[2] = input.GetPerformance();
    FSwitchSettings[3] = input.GetInterval();
    FSwitchSettings[4] = input.GetRecMed();
    // Packets are numbered 1 to 4 and land in FPackets[0] to FPackets[3]. A packet the settings do
    // not return leaves its slot as it was.
    for (int n = 1; n <= 4; ++n)
    {
      const TPacketSetting *packet = settings.GetPacketSettings().GetPacket(n);
      if (!packet)
        continue;
      TPacketCopy &copy = FPackets[n - 1];
      copy.Enabled = packet->GetEnabled();
      copy.USPersonal = packet->GetUSPersonal();
      copy.USExtra = packet->GetUSExtra();
      copy.DivisorPersonal = packet->GetDivisorPersonal();
      copy.DivisorExtra = packet->GetDivisorExtra();
      copy.Switches[0] = packet->GetPersonal();
      copy.Switches[1] = packet->GetChampionship();
      copy.Switches[2] = packet->GetPerformance();
      copy.Switches[3] = packet->GetInterval();
      copy.Switches[4] = packet->GetRecMed();
    }
    // ShowShooter compares this license type with each of the shooter's licenses to find the
    // records that feed the class advice.
    FLicenseType = cache.GetCompetitionLicenseType().GetLicenseType();
  }
  catch (...)
  {
    cache.Unlock();
    throw;
  }
  cache.Unlock();
}

// Looks the discipline up by the combo's item data. The "None" item carries 0, and an empty
// selection gives invalid data that converts to 0, so both return null because of the id > 0 test.
const TfrmParticipantOpenMatch::TDisciplineCopy *TfrmParticipantOpenMatch::SelectedDiscipline() const
{
  const int id = FCbDiscipline->currentData().toInt();
  for (const TDisciplineCopy &discipline : FDisciplines)
    if (discipline.CompetitionDisciplineID == id && id > 0)
      return &discipline;
  return nullptr;
}

// Returns -1 both when nothing is selected and for the "None" item, which carries -1 as its data.
int TfrmParticipantOpenMatch::SelectedClassID() const
{
  return FCbClass->currentIndex() < 0 ? -1 : FCbClass->currentData().toInt();
}

// Searches all copied disciplines, not only the selected one. A classID of 0 or less never
// matches. found is written only on success, so a caller that gets a category back also has its
// class.
const TfrmParticipantOpenMatch::TCategoryCopy *
TfrmParticipantOpenMatch::CategoryOfClass(int classID, const TClassCopy **found) const
{
  for (const TDisciplineCopy &discipline : FDisciplines)
    for (const TCategoryCopy &category : discipline.Categories)
      for (const TClassCopy &cls : category.Classes)
        if (cls.ClassID == classID && classID > 0)
        {
          if (found)
            *found = &cls;
          return &category;
        }
  return nullptr;
}

// The order matters. The discipline must be selected and the shooter loaded before FillClasses
// builds the advice. Links need both. ShowTeam sets FTeamClassID before the final
// UpdateLastCardNumber. FFilling suppresses DisciplineChanged and UpdateLastCardNumber until
// everything is filled.
void TfrmParticipantOpenMatch::FillControls()
{
  FFilling = true;
  FillDisciplines();
  ShowShooter();
  FillClasses();
  FillLinks();
  FillManufacturers();
  ShowWeapons();
  // One edit serves both modes: the register code as text, or the numeric register ID.
  if (FUseRegisterCode)
    FEdRegisterID->setText(FParticipant.IsRegisterNull() ? QString() : FParticipant.GetRegisterCode());
  else
    FEdRegisterID->setText(FParticipant.IsRegisterIDNull() ? QString()
                                                           : QString::number(FParticipant.GetRegisterID()));
  FCbAutoRegisterID->setChecked(FFormStorage->StoredValue(KAutoRegisterID).toInt() != 0);
  ShowClub();
  ShowTeam();
  const bool flags[5] = {FParticipant.GetUsePersonal(), FParticipant.GetUseChampionship(),
                         FParticipant.GetUsePerformance(), FParticipant.GetUseInterval(),
                         FParticipant.GetUseRecMed()};
  for (int i = 0; i < 5; ++i)
    FCbSwitches[i]->setChecked(flags[i]);
  FEdFirstCardNumber->setText(
      FParticipant.IsFirstCardNumberNull() ? QString() : QString::number(FParticipant.GetFirstCardNumber()));
  FEdPersonalUS->setText(QString::number(FParticipant.GetPersonalUnlimitedSeries()));
  FEdExtraUS->setText(QString::number(FParticipant.GetExtraUnlimitedSeries()));
  FEdPersonalDivisor->setText(QString::number(FParticipant.GetPersonalDivisorSeries()));
  FEdExtraDivisor->setText(QString::number(FParticipant.GetExtraDivisorSeries()));
  const int preference =
      FParticipant.IsPersonalPricePreferenceNull() ? 0 : FParticipant.GetPersonalPricePreference();
  // An unknown preference gives findData -1, which falls back to index 0, "None".
  FCbPricePreference->setCurrentIndex(std::max(FCbPricePreference->findData(preference), 0));
  FEdComment->setText(FParticipant.GetComment());
  FFilling = false;
  UpdateLastCardNumber();
  ApplyEnabling();
}

// Recomputes enabling and visibility from the copied settings. A period competition enables the
// start number edit even without FUseRegisterID and hides most of the panels.
void TfrmParticipantOpenMatch::ApplyEnabling()
{
  const bool period = FCompetitionType == ctPeriodCompetition;
  FEdRegisterID->setEnabled(period || FUseRegisterID);
  FLblRegisterID->setEnabled(FUseRegisterID);
  // The automatic number can only be chosen while the start number field is editable and empty.
  FCbAutoRegisterID->setEnabled(FEdRegisterID->isEnabled() && FEdRegisterID->text().isEmpty());
  FEdPersonalUS->setEnabled(FUseUnlimitedSeries);
  FEdExtraUS->setEnabled(FUseUnlimitedSeries);
  FEdPersonalDivisor->setEnabled(FUseDivisor);
  FEdExtraDivisor->setEnabled(FUseDivisor);
  FEdFirstCardNumber->setEnabled(FUseCardNumbers);
  FEdLastCardNumber->setEnabled(FUseCardNumbers);
  FCbPricePreference->setEnabled(FUsePricePreference);
  for (QWidget *panel : FPnlLinks)
    panel->setEnabled(FUseDisciplineLinks);
  FPnlWeapons->setEnabled(FUseWeaponInfo);
  // A switch setting of 1 forces its checkbox on and 2 forces it off, whatever the participant had
  // stored. Only 0 leaves the choice to the user and enables the checkbox. The forced value is
  // what ReadControls later writes back.
  for (int i = 0; i < 5; ++i)
  {
    if (FSwitchSettings[i] == 1)
      FCbSwitches[i]->setChecked(true);
    else if (FSwitchSettings[i] == 2)
      FCbSwitches[i]->setChecked(false);
    FCbSwitches[i]->setEnabled(FSwitchSettings[i] == 0);
  }
  // The packet panel is shown only when at least one packet is enabled. Disabled packets still
  // show a greyed-out button.
  bool anyPacket = false;
  for (int i = 0; i < 4; ++i)
  {
    FBtnPackets[i]->setEnabled(FPackets[i].Enabled);
    anyPacket = anyPacket || FPackets[i].Enabled;
  }
  FPnlTeam->setVisible(!period);
  FPnlPackets->setVisible(!period && anyPacket);
  FPnlUnlimitedSeries->setVisible(!period && FUseUnlimitedSeries);
  FPnlDivisorSeries->setVisible(!period && FUseDivisor);
  FPnlCardNumbers->setVisible(FUseCardNumbers);
  FPnlSwitches->setVisible(!period && FCompetitionType != ctSimpleMatch);
  FPnlPricePreference->setVisible(!period && FUsePricePreference);
  for (QWidget *panel : FPnlLinks)
    panel->setVisible(FUseDisciplineLinks);
  FPnlWeapons->setVisible(FUseWeaponInfo);
  // Lets the fixed-size layout shrink or grow to the panels now visible.
  adjustSize();
}

// Lists disciplines that have categories, plus the participant's own discipline even without any,
// so an existing value can still be shown. Entries are sorted by text with localeAwareCompare, and
// the stable sort keeps the cache order for equal texts.
void TfrmParticipantOpenMatch::FillDisciplines()
{
  const QSignalBlocker blocker(FCbDiscipline);
  std::vector<const TDisciplineCopy *> listed;
  for (const TDisciplineCopy &discipline : FDisciplines)
    if (!discipline.Categories.empty() ||
        discipline.CompetitionDisciplineID == FParticipant.GetCompetitionDisciplineID())
      listed.push_back(&discipline);
  std::vector<std::pair<QString, int>> entries;
  for (const TDisciplineCopy *discipline : listed)
    entries.emplace_back(CompetitionDisciplineText(discipline->Description, discipline->DisciplineCode),
                         discipline->CompetitionDisciplineID);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto &a, const auto &b)
                   { return QString::localeAwareCompare(a.first, b.first) < 0; });
  FCbDiscipline->clear();
  FCbDiscipline->addItem(FNoneText, 0);
  for (const auto &[text, id] : entries)
    FCbDiscipline->addItem(text, id);
  // A new participant starts on the discipline stored from the last new participant, and an
  // existing one on its own. If that entry is not listed, a new participant gets index 1 when
  // exactly one discipline is listed, so the only choice is taken. Otherwise index 0, "None", is
  // selected.
  const int wanted = FWasNew ? FFormStorage->StoredValue(KLastDiscipline).toInt()
                             : FParticipant.GetCompetitionDisciplineID();
  int index = wanted > 0 ? FCbDiscipline->findData(wanted) : -1;
  if (index < 0)
    index = FWasNew && entries.size() == 1 ? 1 : 0;
  FCbDiscipline->setCurrentIndex(index);
}

// A new discipline means new class advice and link captions. It also means the shooter's weapons
// for that discipline replace the participant's weapon IDs. Manufacturers are refilled last,
// keeping the texts ShowWeapons just set.
void TfrmParticipantOpenMatch::DisciplineChanged()
{
  if (FFilling)
    return;
  FillClasses();
  FillLinks();
  FillWeaponsFromShooter();
  FillManufacturers();
}

// Reloads the shooter and, for the first license whose type matches FLicenseType (trimmed,
// case-insensitive), that license's class records sorted by codes. When no shooter is set or the
// load fails, an empty shooter is kept, the labels are cleared and editing is disabled.
void TfrmParticipantOpenMatch::ShowShooter()
{
  FShooter = std::make_unique<TShooterEditBO>();
  FRecords->Clear();
  bool found = false;
  if (FParticipant.GetShooterID() >= 1)
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    FShooter->SetShooterID(FParticipant.GetShooterID());
    found = scope->Load(*FShooter);
    if (found)
      for (int i = 0; i < FShooter->GetShooterLicenseCount(); ++i)
      {
        const TShooterLicenseBO *license = FShooter->GetShooterLicense(i);
        if (license->GetLicenseType().trimmed().compare(FLicenseType.trimmed(), Qt::CaseInsensitive) == 0)
        {
          FRecords->SetLicense(license->GetLicense());
          FRecords->SetLicenseType(license->GetLicenseType());
          scope->Load(*FRecords);
          FRecords->SortByCodes();
          break;
        }
      }
    scope.Commit();
  }
  if (!found)
  {
    FShooter = std::make_unique<TShooterEditBO>();
    FLblShooterName->clear();
    FLblShooterAddress->clear();
    FLblShooterCity->clear();
    FBtnEditShooter->setEnabled(false);
    return;
  }
  // The name shows as "Last, First", followed by " (Man)" or " (Woman)" in the current language
  // only for sex "M" or "F".
  QString name = FShooter->GetLastName() + QStringLiteral(", ") + FShooter->GetFirstName();
  if (FShooter->GetSex() == QStringLiteral("M"))
    name += QStringLiteral(" (") + FManText + QLatin1Char(')');
  else if (FShooter->GetSex() == QStringLiteral("F"))
    name += QStringLiteral(" (") + FWomanText + QLatin1Char(')');
  FLblShooterName->setText(name);
  FLblShooterAddress->setText(FShooter->GetAddress());
  // Postal code and city are separated by two spaces. Without a postal code only the city is
  // shown.
  FLblShooterCity->setText(FShooter->GetPostalCode().isEmpty()
                               ? FShooter->GetCity()
                               : FShooter->GetPostalCode() + QStringLiteral("  ") + FShooter->GetCity());
  FBtnEditShooter->setEnabled(true);
}

// Gathers the selected discipline's categories and classes, the shooter's sex and birth date, the
// current class and the license records. BuildClassAdvice then turns these into the class list,
// the class to select and the advice text.
void TfrmParticipantOpenMatch::FillClasses()
{
  TAdviceInput input;
  const TDisciplineCopy *discipline = SelectedDiscipline();
  if (discipline)
  {
    input.DisciplineCode = discipline->DisciplineCode;
    for (const TCategoryCopy &category : discipline->Categories)
    {
      TAdviceCategory entry{category.CategoryCode,
                            category.Description,
                            category.Sex,
                            category.MinimumAge,
                            category.MaximumAge,
                            category.AgeMeasuredOnYear,
                            {}};
      for (const TClassCopy &cls : category.Classes)
        entry.Classes.push_back({cls.ClassID, cls.ClassCode, cls.Description});
      input.Categories.push_back(std::move(entry));
    }
  }
  input.HasShooter = FShooter->GetShooterID() > 0;
  input.ShooterSex = FShooter->GetSex();
  // Without a shooter, or with a null birth date, HasBirthDate is false and BirthDate is left at
  // 0.0.
  input.HasBirthDate = input.HasShooter && !FShooter->IsBirthDateNull();
  input.BirthDate = input.HasBirthDate ? FShooter->GetBirthDate() : 0.0;
  // The advice asks the competition for the shooter's age, passing the mode of the category being
  // checked.
  input.ShooterAge = [](int mode, double birthDate)
  { return CompetitionManagement().GetCompetition().GetShooterAge(mode, birthDate); };
  input.CurrentClassID = FParticipant.IsClassIDNull() ? 0 : FParticipant.GetClassID();
  input.IsNewParticipant = FParticipant.IsNew();
  for (int i = 0; i < FRecords->GetCount(); ++i)
  {
    const TShooterLicenseClassBO *record = FRecords->GetItem(i);
    input.Records.push_back({record->GetDisciplineCode(), record->GetCategoryCode(), record->GetClassCode()});
  }
  FAdvice = BuildClassAdvice(input);

  {
    const QSignalBlocker blocker(FCbClass);
    FCbClass->clear();
    FCbClass->addItem(FNoneText, -1);
    for (const TAdviceEntry &entry : FAdvice.Entries)
      FCbClass->addItem(entry.Text, entry.ClassID);
    // "None" carries -1. A SelectedClassID missing from the list falls back to index 0.
    FCbClass->setCurrentIndex(std::max(FCbClass->findData(FAdvice.SelectedClassID), 0));
  }
  FLblAdviceText->setText(FAdvice.LabelText);
  QPalette palette = FLblAdviceText->palette();
  // Record-based advice is drawn in magenta. Otherwise the label uses the application's normal
  // text colour.
  palette.setColor(QPalette::WindowText, FAdvice.RecordAdvice
                                             ? QColor(Qt::magenta)
                                             : QApplication::palette().color(QPalette::WindowText));
  FLblAdviceText->setPalette(palette);
  // Called explicitly because the blocker above swallowed currentIndexChanged.
  ClassChanged();
}

// Shows the personal shot count of the selected class's category. The class label turns red when
// advice exists and a different class is chosen: advised class 12 with class 15 selected gives
// red. An advised class of 0 never does. The card range is recomputed because the shot count may
// have changed.
void TfrmParticipantOpenMatch::ClassChanged()
{
  const TCategoryCopy *category = CategoryOfClass(SelectedClassID());
  FLblPersonalShots->setText(category ? QString::number(category->PersonalShots) : QString());
  QPalette palette = FLblClassPersonal->palette();
  const bool other = FAdvice.AdvisedClassID > 0 && SelectedClassID() != FAdvice.AdvisedClassID;
  palette.setColor(QPalette::WindowText,
                   other ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
  FLblClassPersonal->setPalette(palette);
  UpdateLastCardNumber();
}

// Shows "Name - City". With an empty city only the name is shown, and with an empty name only the
// city. The text is empty when there is no club or the load fails.
void TfrmParticipantOpenMatch::ShowClub()
{
  QString text;
  if (!FParticipant.IsClubIDNull() && FParticipant.GetClubID() > 0)
  {
    TClubBO club;
    club.SetClubID(FParticipant.GetClubID());
    TFwTransactionScope scope(VnDatabase().GetConnection());
    if (scope->Load(club))
    {
      text = club.GetClubName();
      if (!club.GetClubName().isEmpty() && !club.GetClubCity().isEmpty())
        text += QStringLiteral(" - ") + club.GetClubCity();
      else if (club.GetClubName().isEmpty())
        text = club.GetClubCity();
    }
    scope.Commit();
  }
  FEdClub->setText(text);
}

// FTeamClassID feeds the team card count in UpdateLastCardNumber. It is -1 when there is no team
// or the team cannot be loaded.
void TfrmParticipantOpenMatch::ShowTeam()
{
  FEdTeam->clear();
  FTeamClassID = -1;
  if (FParticipant.IsTeamIDNull() || FParticipant.GetTeamID() <= 0)
    return;
  TTeamBO team;
  team.SetTeamID(FParticipant.GetTeamID());
  TFwTransactionScope scope(VnDatabase().GetConnection());
  if (scope->Load(team))
  {
    FEdTeam->setText(team.GetTeamName());
    FTeamClassID = team.GetClassID();
  }
  scope.Commit();
}

// Does nothing when links are not used, leaving the combos untouched. Candidates are this
// shooter's other participants in the open competition, ordered by discipline description and
// register code. Each is shown as "Description  [code]", without the brackets when the code is
// empty.
void TfrmParticipantOpenMatch::FillLinks()
{
  if (!FUseDisciplineLinks)
    return;
  std::vector<std::pair<QString, int>> others;
  if (FParticipant.GetShooterID() > 0)
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    const std::unique_ptr<TFwQuery> query = scope->CreateQuery(QStringLiteral(
        "SELECT p.ParticipantID,  p.RegisterCode,  cd.Description AS DisciplineDescription FROM Participants "
        "p  "
        "JOIN CompetitionDisciplines cd ON (cd.CompetitionDisciplineID = p.CompetitionDisciplineID) WHERE "
        "p.ParticipantID <> :ParticipantID and  p.CompetitionID = :CompetitionID and  p.ShooterID = "
        ":ShooterID "
        "ORDER BY cd.Description, p.RegisterCode"));
    scope->SetParamAsInteger(*query, QStringLiteral("ParticipantID"), FParticipant.GetParticipantID());
    scope->SetParamAsInteger(*query, QStringLiteral("CompetitionID"), OpenCompetitionID());
    scope->SetParamAsInteger(*query, QStringLiteral("ShooterID"), FParticipant.GetShooterID());
    for (query->Open(); !query->Eof(); query->Next())
    {
      QString text = query->AsString(QStringLiteral("DisciplineDescription")).trimmed();
      const QString code = query->AsString(QStringLiteral("RegisterCode")).trimmed();
      if (!code.isEmpty())
        text += QStringLiteral("  [") + code + QLatin1Char(']');
      others.emplace_back(text, query->AsInteger(QStringLiteral("ParticipantID")));
    }
    query->Close();
    scope.Commit();
  }
  const TDisciplineCopy *discipline = SelectedDiscipline();
  const int links[3] = {FParticipant.GetLinkParticipantID1(), FParticipant.GetLinkParticipantID2(),
                        FParticipant.GetLinkParticipantID3()};
  for (int i = 0; i < 3; ++i)
  {
    QString argument = QString::number(i + 1);
    bool enabled = false;
    if (discipline)
    {
      // With a discipline, link 1 is always enabled, link 2 when MultiDiscipline > 0 and link 3
      // when > 1. Links 1 and 2 are described when MultiDiscipline > 0 and link 3 when > 1. An
      // undescribed link gets an empty argument. With MultiDiscipline 0, link 1 is enabled but its
      // caption loses the "%s" text. Without a discipline the argument stays the link number and
      // all three links are disabled.
      enabled = i == 0 || discipline->MultiDiscipline > i - 1;
      const bool described = i < 2 ? discipline->MultiDiscipline > 0 : discipline->MultiDiscipline > 1;
      argument = described ? discipline->LinkDescriptions[i].trimmed() : QString();
      if (described && argument.isEmpty())
        argument = QString::number(i + 1);
    }
    FLblLinks[i]->setText(QString(FLinkFormats[i]).replace(QStringLiteral("%s"), argument));
    FLblLinks[i]->setEnabled(enabled);
    const QSignalBlocker blocker(FCbLinks[i]);
    FCbLinks[i]->clear();
    FCbLinks[i]->addItem(FNoneText, 0);
    for (const auto &[text, id] : others)
      FCbLinks[i]->addItem(text, id);
    FCbLinks[i]->setEnabled(enabled);
    // A saved link is shown only when enabled and still among the candidates, otherwise "None" is
    // shown. The participant's stored ID itself is not changed here.
    const int index = enabled && links[i] > 0 ? FCbLinks[i]->findData(links[i]) : -1;
    FCbLinks[i]->setCurrentIndex(std::max(index, 0));
  }
}

bool TfrmParticipantOpenMatch::WeaponPanelUsed() const
{
  return FUseWeaponInfo;
}

// Offers every distinct manufacturer found among all shooters' weapons for the selected
// discipline's DisciplineID, not its competition discipline ID. Without a discipline the list is
// empty. The typed text is saved, the list is replaced and the text is put back, with signals
// blocked.
void TfrmParticipantOpenMatch::FillManufacturers()
{
  if (!WeaponPanelUsed())
    return;
  QStringList manufacturers;
  const TDisciplineCopy *discipline = SelectedDiscipline();
  if (discipline)
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    const std::unique_ptr<TFwQuery> query = scope->CreateQuery(QStringLiteral(
        "SELECT DISTINCT Manufacturer FROM ShooterWeapons sw WHERE sw.DisciplineID = :DisciplineID"));
    scope->SetParamAsInteger(*query, QStringLiteral("DisciplineID"), discipline->DisciplineID);
    for (query->Open(); !query->Eof(); query->Next())
      manufacturers << query->AsString(QStringLiteral("Manufacturer"));
    query->Close();
    scope.Commit();
  }
  for (QComboBox *combo : FCbWeaponManufacturer)
  {
    const QString text = combo->currentText();
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(manufacturers);
    combo->setEditText(text);
  }
}

// Loads the main and spare weapon referenced by the participant. A null reference or a failed load
// leaves an empty weapon object, so the fields show empty text.
void TfrmParticipantOpenMatch::ShowWeapons()
{
  if (!WeaponPanelUsed())
    return;
  const bool nulls[2] = {FParticipant.IsShooterWeaponIDNull(), FParticipant.IsShooterWeaponSpareIDNull()};
  const int ids[2] = {FParticipant.GetShooterWeaponID(), FParticipant.GetShooterWeaponSpareID()};
  TFwTransactionScope scope(VnDatabase().GetConnection());
  for (int i = 0; i < 2; ++i)
  {
    FWeapons[i] = std::make_unique<TShooterWeaponBO>();
    if (!nulls[i])
    {
      FWeapons[i]->SetShooterWeaponID(ids[i]);
      if (!scope->Load(*FWeapons[i]))
        FWeapons[i] = std::make_unique<TShooterWeaponBO>();
    }
    FCbWeaponManufacturer[i]->setEditText(FWeapons[i]->GetManufacturer());
    FEdWeaponSerialNr[i]->setText(FWeapons[i]->GetSerieNumber());
  }
  scope.Commit();
}

// Replaces the participant's weapon references with the shooter's own weapons for the selected
// discipline. Rows are grouped by manufacturer, model and serial, each group keeps its highest ID,
// and groups are ordered by that ID ascending. Groups with IDs 7 and 12 give main 7 and spare 12,
// and any further groups are ignored. Without a discipline both references end up cleared.
void TfrmParticipantOpenMatch::FillWeaponsFromShooter()
{
  if (!WeaponPanelUsed() || FParticipant.GetShooterID() < 1)
    return;
  FParticipant.ClearShooterWeaponID();
  FParticipant.ClearShooterWeaponSpareID();
  const TDisciplineCopy *discipline = SelectedDiscipline();
  if (discipline)
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    const std::unique_ptr<TFwQuery> query = scope->CreateQuery(
        QStringLiteral("SELECT   MAX(sw.ShooterWeaponID) AS ShooterWeaponID, sw.MANUFACTURER, sw.MODEL, "
                       "sw.SERIENUMBER FROM   "
                       "SHOOTERWEAPONS sw WHERE   sw.SHOOTERID = :ShooterID and    sw.DISCIPLINEID = "
                       ":DisciplineID GROUP BY   "
                       "sw.MANUFACTURER, sw.MODEL, sw.SERIENUMBER ORDER BY   MAX(sw.ShooterWeaponID) "));
    scope->SetParamAsInteger(*query, QStringLiteral("ShooterID"), FParticipant.GetShooterID());
    scope->SetParamAsInteger(*query, QStringLiteral("DisciplineID"), discipline->DisciplineID);
    query->Open();
    if (!query->Eof())
    {
      FParticipant.SetShooterWeaponID(query->AsInteger(QStringLiteral("ShooterWeaponID")));
      query->Next();
      if (!query->Eof())
        FParticipant.SetShooterWeaponSpareID(query->AsInteger(QStringLiteral("ShooterWeaponID")));
    }
    query->Close();
    scope.Commit();
  }
  ShowWeapons();
}

// An empty first card number clears the last one. Otherwise CardCount gives the personal count
// from the selected class and the team count from the team's class. LastCardNumber combines these
// with the first number, and a result of 0 or less shows as empty. A non-numeric first number is
// passed as 0.
void TfrmParticipantOpenMatch::UpdateLastCardNumber()
{
  if (FFilling)
    return;
  const QString first = FEdFirstCardNumber->text().trimmed();
  if (first.isEmpty())
  {
    FEdLastCardNumber->clear();
    return;
  }
  const TClassCopy *cls = nullptr;
  const TCategoryCopy *category = CategoryOfClass(SelectedClassID(), &cls);
  // CategoryOfClass sets cls whenever it returns a category, so the dereference only happens when
  // a class was found.
  const int personal = category ? CardCount(category->PersonalShots, cls->ShotsOnVisual) : 0;
  const TClassCopy *teamClass = nullptr;
  const TCategoryCopy *teamCategory = CategoryOfClass(FTeamClassID, &teamClass);
  const int team = teamCategory ? CardCount(teamCategory->TeamShots, teamClass->ShotsOnVisual) : 0;
  const int last = LastCardNumber(NumberOrZero(first), personal, team);
  FEdLastCardNumber->setText(last > 0 ? QString::number(last) : QString());
}

// Typing a number unchecks and disables the automatic number. Clearing the field again re-enables
// it, though it stays unchecked.
void TfrmParticipantOpenMatch::RegisterTextEdited(const QString &text)
{
  if (!text.isEmpty())
    FCbAutoRegisterID->setChecked(false);
  FCbAutoRegisterID->setEnabled(text.isEmpty());
}

// Starts the shooter chooser only once, only for a new participant and only on shows the
// application requested. Window-system shows such as restoring from minimised are spontaneous and
// skipped.
void TfrmParticipantOpenMatch::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  if (FWasNew && FParticipant.IsNew() && !event->spontaneous() && !property("ShooterTimerStarted").toBool())
  {
    setProperty("ShooterTimerStarted", true);
    FChooseShooterTimer->start();
  }
}

// Stored values are saved after cancel too. The auto-number state is saved only when its checkbox
// was enabled at closing, otherwise the earlier stored value stays. The last discipline is saved
// only when a new participant was stored.
bool TfrmParticipantOpenMatch::Execute()
{
  const bool ok = exec() == QDialog::Accepted;
  if (FCbAutoRegisterID->isEnabled())
    FFormStorage->SetStoredValue(KAutoRegisterID, FCbAutoRegisterID->isChecked() ? 1 : 0);
  if (FWasNew && !FParticipant.IsNew())
    FFormStorage->SetStoredValue(KLastDiscipline, FParticipant.GetCompetitionDisciplineID());
  FFormStorage->SaveStoredValues();
  return ok;
}

// The order matters. Records and sex feed the class advice. Links are the shooter's other
// participants. A set main club replaces the participant's club, even one set from a fixed club.
// Weapons are taken from the shooter for the current discipline.
void TfrmParticipantOpenMatch::SetShooter(int shooterID)
{
  FParticipant.SetShooterID(shooterID);
  ShowShooter();
  FillClasses();
  FillLinks();
  if (FShooter->GetShooterID() > 0 && !FShooter->IsMainClubIDNull() && FShooter->GetMainClubID() > 0)
  {
    FParticipant.SetClubID(FShooter->GetMainClubID());
    ShowClub();
  }
  FillWeaponsFromShooter();
}

void TfrmParticipantOpenMatch::btnChangeShooterClick()
{
  TShooterBO shooter;
  shooter.SetShooterID(FParticipant.GetShooterID());
  // The chooser starts on the current shooter and gets the fixed club. Cancelling changes nothing.
  if (ChooseShooter(shooter, FFixedClubID))
    SetShooter(shooter.GetShooterID());
}

// Decides before editing whether the participant's club follows the shooter's main club, meaning
// no club or the same ID. After a successful edit only such a participant adopts the new main
// club. Club 5 with main club 5, edited to main club 8, becomes 8. Club 3 stays 3.
void TfrmParticipantOpenMatch::btnEditShooterClick()
{
  if (FParticipant.GetShooterID() < 1)
    return;
  TShooterEditBO shooter;
  shooter.SetShooterID(FParticipant.GetShooterID());
  bool found = false;
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    found = scope->Load(shooter);
    scope.Commit();
  }
  if (!found)
    return;
  const bool followsMainClub =
      FParticipant.IsClubIDNull() ||
      (!shooter.IsMainClubIDNull() && FParticipant.GetClubID() == shooter.GetMainClubID());
  if (!EditShooter(shooter))
    return;
  // Name, records and advice may have changed in the editor. Links and weapons are not refreshed
  // here.
  ShowShooter();
  FillClasses();
  if (followsMainClub && !shooter.IsMainClubIDNull() && shooter.GetMainClubID() > 0)
  {
    FParticipant.SetClubID(shooter.GetMainClubID());
    ShowClub();
  }
}

void TfrmParticipantOpenMatch::btnChooseClubClick()
{
  TClubBO club;
  if (!ChooseClub(club))
    return;
  FParticipant.SetClubID(club.GetClubID());
  // Unlike ShowClub this always joins name and city with " - ", even when one of them is empty.
  FEdClub->setText(club.GetClubName() + QStringLiteral(" - ") + club.GetClubCity());
}

void TfrmParticipantOpenMatch::btnChooseTeamClick()
{
  // The discipline (-1 for "None") and class are written into the participant so the team chooser
  // can work from them. They stay written even if no team is chosen.
  FParticipant.SetCompetitionDisciplineID(
      FCbDiscipline->currentData().toInt() > 0 ? FCbDiscipline->currentData().toInt() : -1);
  FParticipant.SetClassID(SelectedClassID());
  TTeamEditBO team;
  if (!ChooseTeam(team, FParticipant))
    return;
  // Choosing the team the participant already has does nothing.
  if (!FParticipant.IsTeamIDNull() && team.GetTeamID() == FParticipant.GetTeamID())
    return;
  const TCategoryCopy *category = CategoryOfClass(team.GetClassID());
  // The category of the team's class caps the members. With a maximum of 3 and 3 members, 3 < 4
  // warns and the team is not set. A team class absent from the copied categories skips the check.
  if (category && category->MaxShootersInTeam < team.GetMemberCount() + 1)
  {
    ShowWarningMessage(KTexts.GetText("MaxTeamMembersReached", "Maximum team deelnemers bereikt."));
    return;
  }
  FParticipant.SetTeamID(team.GetTeamID());
  ShowTeam();
  UpdateLastCardNumber();
}

// FOldTeamID is kept, so OK still recalculates the team left here.
void TfrmParticipantOpenMatch::btnClearTeamClick()
{
  FParticipant.ClearTeamID();
  FEdTeam->clear();
  FTeamClassID = -1;
  UpdateLastCardNumber();
}

// Copies the packet into the series fields only for features in use, and into the switches only
// where the setting leaves them free (0). Nothing reaches the participant until ReadControls runs
// on OK.
void TfrmParticipantOpenMatch::PacketClick(int number)
{
  const TPacketCopy &packet = FPackets[number - 1];
  if (FUseUnlimitedSeries)
  {
    FEdPersonalUS->setText(QString::number(packet.USPersonal));
    FEdExtraUS->setText(QString::number(packet.USExtra));
  }
  if (FUseDivisor)
  {
    FEdPersonalDivisor->setText(QString::number(packet.DivisorPersonal));
    FEdExtraDivisor->setText(QString::number(packet.DivisorExtra));
  }
  for (int i = 0; i < 5; ++i)
    if (FSwitchSettings[i] == 0)
      FCbSwitches[i]->setChecked(packet.Switches[i]);
}

void TfrmParticipantOpenMatch::ReadControls()
{
  // "None" stores 0 here, which btnOkClick rejects with its discipline check.
  FParticipant.SetCompetitionDisciplineID(FCbDiscipline->currentData().toInt());
  const int classID = SelectedClassID();
  if (classID < 1)
    FParticipant.ClearClassID();
  else
    FParticipant.SetClassID(classID);
  // An empty field clears the register. In code mode the text is stored, otherwise NumberOrZero,
  // so "0" or an overflowing number stores 0.
  const QString number = FEdRegisterID->text().trimmed();
  if (number.isEmpty())
    FParticipant.ClearRegister();
  else if (FUseRegisterCode)
    FParticipant.SetRegisterCode(number);
  else
    FParticipant.SetRegisterID(NumberOrZero(number));
  // The switches are read whether or not their panel is visible.
  FParticipant.SetUsePersonal(FCbSwitches[0]->isChecked());
  FParticipant.SetUseChampionship(FCbSwitches[1]->isChecked());
  FParticipant.SetUsePerformance(FCbSwitches[2]->isChecked());
  FParticipant.SetUseInterval(FCbSwitches[3]->isChecked());
  FParticipant.SetUseRecMed(FCbSwitches[4]->isChecked());
  if (FEdFirstCardNumber->text().trimmed().isEmpty())
    FParticipant.ClearFirstCardNumber();
  else
    FParticipant.SetFirstCardNumber(NumberOrZero(FEdFirstCardNumber->text()));
  // Series fields are read even when disabled or hidden. An empty field stores 0.
  FParticipant.SetPersonalUnlimitedSeries(NumberOrZero(FEdPersonalUS->text()));
  FParticipant.SetExtraUnlimitedSeries(NumberOrZero(FEdExtraUS->text()));
  FParticipant.SetPersonalDivisorSeries(NumberOrZero(FEdPersonalDivisor->text()));
  FParticipant.SetExtraDivisorSeries(NumberOrZero(FEdExtraDivisor->text()));
  // A disabled price preference keeps whatever the participant already had.
  if (FCbPricePreference->isEnabled())
    FParticipant.SetPricePreference(FCbPricePreference->currentData().toInt());
  // With links in use, the link IDs were already written by the combo handlers. Without them all
  // three are cleared.
  if (!FUseDisciplineLinks)
  {
    FParticipant.ClearLinkParticipantID1();
    FParticipant.ClearLinkParticipantID2();
    FParticipant.ClearLinkParticipantID3();
  }
  FParticipant.SetComment(FEdComment->text());
}

// Returns the weapon ID the participant should reference, or 0 for none. When both fields are
// blank after trimming, a stored unshared row is marked deleted and btnOkClick writes it out after
// the participant. Only trailing whitespace is cut from the manufacturer, and the serial is stored
// as typed.
int TfrmParticipantOpenMatch::StoreWeapon(TFwCustomSQLTransaction &transaction, int index)
{
  TShooterWeaponBO &weapon = *FWeapons[index];
  const QString manufacturer = FCbWeaponManufacturer[index]->currentText();
  const QString serial = FEdWeaponSerialNr[index]->text();
  const bool stored = !weapon.IsNew();
  // Another participant (of this shooter, usually) pointing at the same row
  // keeps it as it is: this participant then only drops or replaces its own
  // reference.
  const bool shared =
      stored &&
      QueryHasRow(transaction,
                  QStringLiteral("SELECT 1 AS F1 FROM Participants WHERE ParticipantID <> :ParticipantID and "
                                 "(ShooterWeaponID = :ShooterWeaponID or ShooterWeaponSpareID = "
                                 ":ShooterWeaponID)"),
                  [&](TFwQuery &query)
                  {
                    transaction.SetParamAsInteger(query, QStringLiteral("ParticipantID"),
                                                  FParticipant.GetParticipantID());
                    transaction.SetParamAsInteger(query, QStringLiteral("ShooterWeaponID"),
                                                  weapon.GetShooterWeaponID());
                  });
  if (manufacturer.trimmed().isEmpty() && serial.trimmed().isEmpty())
  {
    if (stored && !shared)
      weapon.MarkDeleted();
    return 0;
  }
  QString trimmed = manufacturer;
  while (!trimmed.isEmpty() && trimmed.back().isSpace())
    trimmed.chop(1);
  const TDisciplineCopy *discipline = SelectedDiscipline();
  const int disciplineID = discipline ? discipline->DisciplineID : 0;
  // A row counts as changed when manufacturer, serial, shooter or discipline differ from what was
  // loaded.
  const bool changed = weapon.GetManufacturer() != trimmed || weapon.GetSerieNumber() != serial ||
                       weapon.GetShooterID() != FParticipant.GetShooterID() ||
                       weapon.GetDisciplineID() != disciplineID;
  // A shared row that changed is left alone. The slot gets a new object carrying the old model,
  // and Store creates that as a separate row. An unshared row is updated in place.
  if (shared && changed)
  {
    const QString model = weapon.GetModel();
    FWeapons[index] = std::make_unique<TShooterWeaponBO>();
    FWeapons[index]->SetModel(model);
  }
  TShooterWeaponBO &target = *FWeapons[index];
  target.SetShooterID(FParticipant.GetShooterID());
  target.SetDisciplineID(disciplineID);
  target.SetManufacturer(trimmed);
  target.SetSerieNumber(serial);
  transaction.Store(target);
  // The ID is read after Store, so this is the stored row's ID.
  return target.GetShooterWeaponID();
}

// Every early return leaves the dialog open and returns before Commit is called. Shooter and club
// are checked before ReadControls, and the discipline after it, since ReadControls sets it.
void TfrmParticipantOpenMatch::btnOkClick()
{
  // Only a null club ID fails here; a club ID of 0 passes.
  if (FParticipant.GetShooterID() < 1 || FParticipant.IsClubIDNull())
  {
    ShowWarningMessage(
        KTexts.GetText("ShooterAndOrClubNotAssigned", "Schutter en/of vereniging is niet toegekend!"));
    return;
  }
  ReadControls();
  if (FParticipant.GetCompetitionDisciplineID() < 1)
  {
    ShowWarningMessage(KTexts.GetText("DisciplineRequired", "Discipline is verplicht."));
    return;
  }
  TFwTransactionScope scope(VnDatabase().GetConnection());
  const bool existing = !FParticipant.IsNew();
  const int competitionID = OpenCompetitionID();

  // The automatic number is drawn inside this transaction and checked as a
  // typed one.
  if (FParticipant.IsRegisterNull() && FCbAutoRegisterID->isEnabled() && FCbAutoRegisterID->isChecked())
  {
    // The next number is one above the competition's highest RegisterID, or 1 when none exists:
    // highest 41 gives 42. This only happens when the field was empty, so the register is null
    // after ReadControls.
    const std::unique_ptr<TFwQuery> query = scope->CreateQuery(QStringLiteral(
        "SELECT MAX(RegisterID) AS RegisterID FROM Participants WHERE CompetitionID = :CompetitionID"));
    scope->SetParamAsInteger(*query, QStringLiteral("CompetitionID"), competitionID);
    query->Open();
    const int next =
        query->IsNull(QStringLiteral("RegisterID")) ? 1 : query->AsInteger(QStringLiteral("RegisterID")) + 1;
    query->Close();
    FParticipant.SetRegisterID(next);
  }
  // The duplicate test compares the register code or the register ID depending on the mode, and
  // excludes this participant.
  if (!FParticipant.IsRegisterNull())
  {
    const bool byCode = FUseRegisterCode;
    const bool inUse = QueryHasRow(
        *scope,
        byCode ? QStringLiteral("SELECT 1 AS F1 FROM Participants WHERE CompetitionID = :CompetitionID and "
                                "RegisterCode = :RegisterCode and  ParticipantID <> :ParticipantID")
               : QStringLiteral("SELECT 1 AS F1 FROM Participants WHERE CompetitionID = :CompetitionID and "
                                "RegisterID = :RegisterID and  ParticipantID <> :ParticipantID"),
        [&](TFwQuery &query)
        {
          scope->SetParamAsInteger(query, QStringLiteral("CompetitionID"), competitionID);
          scope->SetParamAsInteger(query, QStringLiteral("ParticipantID"), FParticipant.GetParticipantID());
          if (byCode)
            scope->SetParamAsString(query, QStringLiteral("RegisterCode"), FParticipant.GetRegisterCode());
          else
            scope->SetParamAsInteger(query, QStringLiteral("RegisterID"), FParticipant.GetRegisterID());
        });
    if (inUse)
    {
      ShowWarningMessage(KTexts.GetText("StartnumberAlreadyInUse", "Startnummer is al in gebruik"));
      // A number drawn automatically is cleared again, so the next OK draws a fresh one. A typed
      // number stays.
      if (FCbAutoRegisterID->isEnabled() && FCbAutoRegisterID->isChecked() && FEdRegisterID->text().isEmpty())
        FParticipant.ClearRegister();
      return;
    }
  }
  // When uniqueness is checked, the same shooter may appear only once per competition discipline.
  if (FCheckUniqueness &&
      QueryHasRow(
          *scope,
          QStringLiteral("SELECT 1 AS F1 FROM Participants WHERE CompetitionID = :CompetitionID and  "
                         "ShooterID = :ShooterID and  CompetitionDisciplineID = :CompetitionDisciplineID "
                         "and  ParticipantID <> :ParticipantID"),
          [&](TFwQuery &query)
          {
            scope->SetParamAsInteger(query, QStringLiteral("CompetitionID"), competitionID);
            scope->SetParamAsInteger(query, QStringLiteral("ShooterID"), FParticipant.GetShooterID());
            scope->SetParamAsInteger(query, QStringLiteral("CompetitionDisciplineID"),
                                     FParticipant.GetCompetitionDisciplineID());
            scope->SetParamAsInteger(query, QStringLiteral("ParticipantID"), FParticipant.GetParticipantID());
          }))
  {
    ShowWarningMessage(KTexts.GetText("ShooterAlreadyKnownWithThisDiscipline",
                                      "Schutter reeds bekend als deelnemer met deze discipline"));
    if (FCbAutoRegisterID->isEnabled() && FCbAutoRegisterID->isChecked() && FEdRegisterID->text().isEmpty())
      FParticipant.ClearRegister();
    return;
  }

  // Weapons are stored before the participant so their IDs can be written into its main and spare
  // references.
  if (WeaponPanelUsed() && FPnlWeapons->isVisibleTo(this))
  {
    const int main = StoreWeapon(*scope, 0);
    const int spare = StoreWeapon(*scope, 1);
    if (main > 0)
      FParticipant.SetShooterWeaponID(main);
    else
      FParticipant.ClearShooterWeaponID();
    if (spare > 0)
      FParticipant.SetShooterWeaponSpareID(spare);
    else
      FParticipant.ClearShooterWeaponSpareID();
  }
  // Stores the participant, inserting a new one or updating an existing one.
  scope->Store(FParticipant);
  // A weapon row cleared from the fields goes after the participant no
  // longer points at it.
  for (auto &weapon : FWeapons)
    if (weapon->IsDeleted())
      scope->Store(*weapon);

  // Totals are recalculated only for a participant that existed before OK. The old team is
  // recalculated when it was left or changed, for example when the team was cleared with the X
  // button.
  if (existing)
  {
    TParticipantCalculateTotals calculate;
    calculate.Execute(*scope, FParticipant.GetParticipantID(), -1);
    if (FOldTeamID != -1 && (FParticipant.IsTeamIDNull() || FParticipant.GetTeamID() != FOldTeamID))
    {
      TTeamCalculateTotals team;
      team.Execute(*scope, FOldTeamID);
    }
  }
  // Everything above commits together, and accept ends exec with Accepted.
  scope.Commit();
  accept();
}
