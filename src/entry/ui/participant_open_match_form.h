/*
 * Declares the modal dialog that registers or changes one open-competition participant, and the
 * free function that runs it. The dialog holds a reference to the caller's participant rather than
 * a copy. It keeps the competition's disciplines, categories, classes and packets as nested value
 * structs. It owns the shooter, license-class and two weapon business objects through unique_ptr
 * members. Public click handlers and SetShooter take user actions, while public getters expose
 * selected controls and the current advice result.
 */
#pragma once

#include <QDialog>

#include <memory>
#include <vector>

#include "entry/class_advice.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TParticipantBO;
class TShooterEditBO;
class TShooterLicenseClassesBO;
class TShooterWeaponBO;
class TVnFormStorage;

// Registers or changes one participant of the open competition, for every
// competition kind. The participant is owned by the caller: new with
// CompetitionID set, or loaded. fixedClubID (0 for none) restricts the
// shooter chooser and is the club of a new participant. True when OK stored
// the participant.
bool EditParticipantOpenMatch(TParticipantBO &participant, int fixedClubID);

class TfrmParticipantOpenMatch : public QDialog
{
  Q_OBJECT

public:
  TfrmParticipantOpenMatch(TParticipantBO &participant, int fixedClubID, QWidget *parent = nullptr);
  ~TfrmParticipantOpenMatch() override;

  // Shows the dialog modally (the shooter chooser opens by itself for a new
  // participant); stores the remembered values afterwards.
  bool Execute();

  // Handlers for the dialog's buttons. PacketClick receives the number of one of the four packet
  // buttons held in FBtnPackets, which line up with the four entries of FPackets.
  void btnOkClick();
  void btnChangeShooterClick();
  void btnEditShooterClick();
  void btnChooseClubClick();
  void btnChooseTeamClick();
  void btnClearTeamClick();
  void PacketClick(int number);

  // The shooter of the participant changed to that one (as the chooser does).
  void SetShooter(int shooterID);

  // Read-only access to selected controls. The main weapon fields are element 0 and the spare
  // weapon fields are element 1 of the weapon control arrays.
  QLineEdit *edRegisterID() const { return FEdRegisterID; }
  QCheckBox *cbAutoRegisterID() const { return FCbAutoRegisterID; }
  QComboBox *cbDiscipline() const { return FCbDiscipline; }
  QComboBox *cbClass() const { return FCbClass; }
  QLabel *lblAdviceText() const { return FLblAdviceText; }
  QLabel *lblClassPersonal() const { return FLblClassPersonal; }
  QLineEdit *edClub() const { return FEdClub; }
  QLineEdit *edTeam() const { return FEdTeam; }
  QLineEdit *edFirstCardNumber() const { return FEdFirstCardNumber; }
  QLineEdit *edLastCardNumber() const { return FEdLastCardNumber; }
  QComboBox *cbWeaponMainManufacturer() const { return FCbWeaponManufacturer[0]; }
  QLineEdit *edWeaponMainSerialNr() const { return FEdWeaponSerialNr[0]; }
  QComboBox *cbWeaponSpareManufacturer() const { return FCbWeaponManufacturer[1]; }
  QLineEdit *edWeaponSpareSerialNr() const { return FEdWeaponSerialNr[1]; }
  QTimer *tmrChooseShooter() const { return FChooseShooterTimer; }
  const TAdviceResult &Advice() const { return FAdvice; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  // Structs held by value, nested discipline to categories to classes inside std::vector members,
  // so FDisciplines carries the whole competition structure in one container.
  struct TClassCopy
  {
    int ClassID;
    QString ClassCode;
    QString Description;
    int ShotsOnVisual;
  };
  struct TCategoryCopy
  {
    int CategoryID;
    QString CategoryCode;
    QString Description;
    QString Sex;
    int MinimumAge;
    int MaximumAge;
    bool AgeMeasuredOnYear;
    int PersonalShots;
    int TeamShots;
    int MaxShootersInTeam;
    std::vector<TClassCopy> Classes;
  };
  struct TDisciplineCopy
  {
    int CompetitionDisciplineID;
    int DisciplineID;
    QString Description;
    QString DisciplineCode;
    int MultiDiscipline;
    // One description per link slot. The three slots line up with FLinkFormats, FPnlLinks,
    // FLblLinks and FCbLinks.
    QString LinkDescriptions[3];
    std::vector<TCategoryCopy> Categories;
  };
  // Default member initializers make an unfilled packet disabled with all counts zero and every
  // switch off. Its five Switches line up with FCbSwitches and FSwitchSettings.
  struct TPacketCopy
  {
    bool Enabled = false;
    int USPersonal = 0;
    int USExtra = 0;
    int DivisorPersonal = 0;
    int DivisorExtra = 0;
    bool Switches[5] = {};
  };

  void CopyCompetition();
  void FillControls();
  void FillDisciplines();
  void DisciplineChanged();
  void ShowShooter();
  void FillClasses();
  void ClassChanged();
  void ShowClub();
  void ShowTeam();
  void FillLinks();
  void FillManufacturers();
  void ShowWeapons();
  void FillWeaponsFromShooter();
  void UpdateLastCardNumber();
  void ApplyEnabling();
  void RegisterTextEdited(const QString &text);
  void ReadControls();
  // Stores the weapon of one pair of fields; returns its key, 0 for none.
  int StoreWeapon(class TFwCustomSQLTransaction &transaction, int index);
  bool WeaponPanelUsed() const;
  const TDisciplineCopy *SelectedDiscipline() const;
  int SelectedClassID() const;
  // The optional cls out-parameter receives the matching class alongside the returned category.
  // Passing nullptr skips it.
  const TCategoryCopy *CategoryOfClass(int classID, const TClassCopy **cls = nullptr) const;

  // A reference member, so the caller's participant must outlive the dialog. Edits reach that
  // object rather than a copy.
  TParticipantBO &FParticipant;
  int FFixedClubID;
  int FOldTeamID = -1;
  int FTeamClassID = -1;
  bool FWasNew = false;
  bool FFilling = false;
  int FCompetitionType = 0;
  QString FLicenseType;
  std::vector<TDisciplineCopy> FDisciplines;
  // Four packets, indexed the same way as FBtnPackets.
  TPacketCopy FPackets[4];
  // The settings group "Input".
  bool FUseRegisterCode = false;
  bool FUseRegisterID = false;
  bool FCheckUniqueness = true;
  bool FUseUnlimitedSeries = false;
  bool FUseDivisor = false;
  bool FUseCardNumbers = false;
  bool FUsePricePreference = false;
  bool FUseDisciplineLinks = false;
  bool FUseWeaponInfo = false;
  // Five entries, one per switch check box in FCbSwitches.
  int FSwitchSettings[5] = {};
  std::unique_ptr<TShooterEditBO> FShooter;
  std::unique_ptr<TShooterLicenseClassesBO> FRecords;
  // Index 0 is the main weapon and index 1 the spare, matching FCbWeaponManufacturer,
  // FEdWeaponSerialNr and the weapon index taken by StoreWeapon.
  std::unique_ptr<TShooterWeaponBO> FWeapons[2];
  TAdviceResult FAdvice;
  QString FNoneText;
  QString FManText;
  QString FWomanText;
  QString FLinkFormats[3];

  QLabel *FLblShooterName;
  QLabel *FLblShooterAddress;
  QLabel *FLblShooterCity;
  QPushButton *FBtnEditShooter;
  QLabel *FLblRegisterID;
  QLineEdit *FEdRegisterID;
  QCheckBox *FCbAutoRegisterID;
  QLineEdit *FEdClub;
  QComboBox *FCbDiscipline;
  QLabel *FLblClassPersonal;
  QComboBox *FCbClass;
  QLabel *FLblPersonalShots;
  QLabel *FLblAdviceText;
  QWidget *FPnlTeam;
  QLineEdit *FEdTeam;
  QWidget *FPnlPackets;
  QPushButton *FBtnPackets[4];
  QWidget *FPnlUnlimitedSeries;
  QLineEdit *FEdPersonalUS;
  QLineEdit *FEdExtraUS;
  QWidget *FPnlDivisorSeries;
  QLineEdit *FEdPersonalDivisor;
  QLineEdit *FEdExtraDivisor;
  QWidget *FPnlCardNumbers;
  QLineEdit *FEdFirstCardNumber;
  QLineEdit *FEdLastCardNumber;
  QWidget *FPnlSwitches;
  QCheckBox *FCbSwitches[5];
  QWidget *FPnlPricePreference;
  QComboBox *FCbPricePreference;
  QWidget *FPnlLinks[3];
  QLabel *FLblLinks[3];
  QComboBox *FCbLinks[3];
  QWidget *FPnlWeapons;
  QComboBox *FCbWeaponManufacturer[2];
  QLineEdit *FEdWeaponSerialNr[2];
  QLineEdit *FEdComment;
  // The same timer that tmrChooseShooter returns.
  QTimer *FChooseShooterTimer;
  TVnFormStorage *FFormStorage;
};
