#pragma once

#include <QDialog>

#include "model/model_types.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TScoreFormSettings;
class TVnColorPanel;
class TVnFormStorage;

// The score forms printed after result entry: what they show, the shot
// picture, and their texts. The open-match items are enabled for an open
// match only.
class TfrmScoreFormSettings : public QDialog
{
  Q_OBJECT

public:
  TfrmScoreFormSettings(TScoreFormSettings &settings, TCompetitionType kind, QWidget *parent = nullptr);

  static bool Execute(TScoreFormSettings &settings, TCompetitionType kind);

  void btnOkClick();
  // The shot-picture switch enables the controls of the picture.
  void UpdateGraphicControls();
  // Asks for the form's own picture.
  void ChooseRightPicture();

private:
  QCheckBox *AddCheckBox(QWidget *parent, const char *name, const QString &defaultCaption);
  QLineEdit *AddEdit(QWidget *parent, const char *name, int maxLength);
  QLabel *AddLabel(QWidget *parent, const char *name, const QString &defaultCaption, QWidget *buddy);
  void ShowValues();

  TScoreFormSettings &FSettings;
  QCheckBox *FCbAutoPrintShooter;
  QCheckBox *FCbAutoPrintTeam;
  QCheckBox *FCbAutoPrintTelburo;
  QCheckBox *FCbShowUnlimitedSerie;
  QCheckBox *FCbShowChampionship;
  QCheckBox *FCbShowPerformance;
  QCheckBox *FCbShowRecMed;
  QCheckBox *FCbShowDivisor;
  QCheckBox *FCbShowSignature;
  QCheckBox *FCbShowYearResults;
  QCheckBox *FCbGraphicPrint;
  QCheckBox *FCbHighResolution;
  QLabel *FLblLowResolutionColor;
  TVnColorPanel *FPnlLowResolutionColor;
  QLabel *FLblZoomType;
  QComboBox *FCbZoomType;
  QLineEdit *FEdMaxZoom;
  QLineEdit *FEdTopTextPersonal;
  QLineEdit *FEdTopTextTeam;
  QLabel *FLblTopTextUnlimitedSerie;
  QLineEdit *FEdTopTextUnlimitedSerie;
  QLabel *FLblTopTextDivisor;
  QLineEdit *FEdTopTextDivisor;
  QLineEdit *FEdTopTextAll;
  QLineEdit *FEdBottomText1;
  QLineEdit *FEdBottomText2;
  QLineEdit *FFeRightPicture;
  TVnFormStorage *FFormStorage;
};
