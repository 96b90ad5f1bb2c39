#pragma once

#include <QDialog>

#include <array>

#include "model/model_types.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class TInputSettings;
class TVnFormStorage;

// The switches of result entry of one competition. The open-match switches
// (the advanced panel) show for an open match only.
class TfrmInputSettings : public QDialog
{
  Q_OBJECT

public:
  TfrmInputSettings(TInputSettings &settings, TCompetitionType kind, QWidget *parent = nullptr);

  // Shows the group's values; on OK they are written back. True on OK.
  static bool Execute(TInputSettings &settings, TCompetitionType kind);

  // Writes the controls into the group and closes.
  void btnOkClick();

  QWidget *pnlAdvancedInputSettings() const { return FPnlAdvanced; }

private:
  // One of the five three-state groups: a radio button per value 0, 1, 2.
  struct TSwitchGroup
  {
    QGroupBox *Box;
    std::array<QRadioButton *, 3> Buttons;
    int Value() const;
    void SetValue(int value);
  };

  QCheckBox *AddCheckBox(QWidget *parent, const char *name, const QString &defaultCaption);
  TSwitchGroup AddSwitchGroup(const QString &name, const QString &defaultCaption);
  void ShowValues();

  TInputSettings &FSettings;
  TCompetitionType FKind;
  QWidget *FPnlAdvanced;
  QCheckBox *FCbCheckParticipantUniqueness;
  QCheckBox *FCbUseCardNumbers;
  QCheckBox *FCbUseRegisterID;
  QCheckBox *FCbUseRegisterCode;
  QCheckBox *FCbUseLinkParticipants;
  QCheckBox *FCbUseWeaponInfo;
  QCheckBox *FCbUseUnlimitedSeries;
  QCheckBox *FCbUseDivisor;
  QCheckBox *FCbUsePersonalPricePreference;
  QCheckBox *FCbRecMedNeverOnTenth;
  TSwitchGroup FPersonal;
  TSwitchGroup FChampionship;
  TSwitchGroup FRecMed;
  TSwitchGroup FPerformance;
  TSwitchGroup FInterval;
  TVnFormStorage *FFormStorage;
};
