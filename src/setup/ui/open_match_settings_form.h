#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class TChampionshipSettingBO;
class TDivisorSettings;
class TIntervalSettings;
class TPacketSetting;
class TPacketSettings;
class TUnlimitedSeriesSettings;
class TVnFormStorage;

// The open-match settings of one competition on five pages: the
// championship formulas, unlimited series, the interval prize, the divisor
// and the four price packets. The page shown last comes back on the next
// opening.
class TfrmOpenMatchSettings : public QDialog
{
  Q_OBJECT

public:
  TfrmOpenMatchSettings(TChampionshipSettingBO &championship, TUnlimitedSeriesSettings &unlimitedSeries,
                        TPacketSettings &packets, TDivisorSettings &divisor, TIntervalSettings &interval,
                        QWidget *parent = nullptr);
  ~TfrmOpenMatchSettings() override;

  static bool Execute(TChampionshipSettingBO &championship, TUnlimitedSeriesSettings &unlimitedSeries,
                      TPacketSettings &packets, TDivisorSettings &divisor, TIntervalSettings &interval);

  // Refuses a championship formula that cannot be read, showing the
  // championship page; otherwise writes every page back and closes.
  void btnOkClick();

  QTabWidget *pcOpenMatchSettings() const { return FPages; }

private:
  // The ten controls of one packet's tab.
  struct TPacketControls
  {
    QComboBox *PersonalUS;
    QComboBox *ExtraUS;
    QComboBox *PersonalDivisor;
    QComboBox *ExtraDivisor;
    QCheckBox *Personal;
    QCheckBox *RecMed;
    QCheckBox *Performance;
    QCheckBox *Championship;
    QCheckBox *Interval;
    QCheckBox *Enabled;
  };

  QWidget *NewChampionshipPage();
  QWidget *NewUnlimitedSeriesPage();
  QWidget *NewIntervalPage();
  QWidget *NewDivisorPage();
  QWidget *NewPacketsPage();
  void ShowValues();
  void ShowPacket(const TPacketSetting &packet, const TPacketControls &controls);
  void ReadPacket(TPacketSetting &packet, const TPacketControls &controls);
  void PageChanged(int index);
  void CheckFormula(QLineEdit *edit);

  TChampionshipSettingBO &FChampionship;
  TUnlimitedSeriesSettings &FUnlimitedSeries;
  TPacketSettings &FPackets;
  TDivisorSettings &FDivisor;
  TIntervalSettings &FInterval;

  QTabWidget *FPages;
  QLineEdit *FEdFormula1;
  QLineEdit *FEdFormula2;
  QComboBox *FCbShots;
  QComboBox *FCbCalculationType;
  QLineEdit *FEdMaximumSeries;
  QLineEdit *FEdIntervalNumber;
  QComboBox *FCbIntervalPriceType;
  QLineEdit *FEdStartNumber;
  QCheckBox *FCbMarkAlwaysFirst;
  QComboBox *FCbDivisorShots;
  QComboBox *FCbDivisorCalculationType;
  QLineEdit *FEdDivisorMaximumScore;
  std::array<TPacketControls, 4> FPacketControls{};
  TVnFormStorage *FFormStorage;
};
