#pragma once

#include <QDialog>

#include "model/model_types.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TOutputSettings;
class TVnColorPanel;
class TVnFormStorage;

// How a competition's results are put out: sorting, the final, the
// presentation language, the short title and the shot colours.
class TfrmOutputSettings : public QDialog
{
  Q_OBJECT

public:
  TfrmOutputSettings(TOutputSettings &settings, QWidget *parent = nullptr);

  // The kind is not used: every kind has the same output settings.
  static bool Execute(TOutputSettings &settings, TCompetitionType kind);

  void btnOkClick();

  QComboBox *cbSortingsType() const { return FCbSortingsType; }
  QCheckBox *cbIncludingFinal() const { return FCbIncludingFinal; }
  QComboBox *cbPresentationLanguage() const { return FCbPresentationLanguage; }
  QLineEdit *edCompetitionShortTitle() const { return FEdShortTitle; }
  TVnColorPanel *pnlShotColorMax() const { return FPnlMax; }
  TVnColorPanel *pnlShotColorBeforeMax() const { return FPnlBeforeMax; }
  TVnColorPanel *pnlShotColorNormal() const { return FPnlNormal; }

private:
  void FillLanguages();
  void ShowValues();

  TOutputSettings &FSettings;
  QComboBox *FCbSortingsType;
  QCheckBox *FCbIncludingFinal;
  QComboBox *FCbPresentationLanguage;
  QLineEdit *FEdShortTitle;
  TVnColorPanel *FPnlMax;
  TVnColorPanel *FPnlBeforeMax;
  TVnColorPanel *FPnlNormal;
  TVnFormStorage *FFormStorage;
};
