#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// Deletes the classification rows of one licence type, or of one import run
// together with its label, or both, in one transaction. True when closed
// with OK.
bool ExecuteShooterLicenseClassesDelete();

class TfrmShooterLicenseClassesDelete : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmShooterLicenseClassesDelete(QWidget *parent = nullptr);

  // A failure rolls both deletions back and travels on; the dialog stays
  // open.
  void btnOkClick();

private:
  void UpdateControls();

  QCheckBox *FCbDeleteLicenseType;
  QCheckBox *FCbDeleteImportLabel;
  QLabel *FLblLicenseType;
  QLabel *FLblImportLabel;
  QComboBox *FCbLicenseType;
  QComboBox *FCbImportLabel;
  QPushButton *FBtnOk;
};
