#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TLicenseTypeBO;
class TVnFormStorage;

// Edits a licence type and stores it in one transaction on OK; true when
// stored.
bool EditLicenseType(TLicenseTypeBO &licenseType);

class TfrmLicenseType : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmLicenseType(TLicenseTypeBO &licenseType, QWidget *parent = nullptr);

  // Refuses a code of blanks and stores nothing then; a failing store keeps
  // the dialog open with the input.
  void btnOkClick();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Leaving the code of a new type fills an empty prefix with it.
  void LicenseTypeExit();

  TLicenseTypeBO &FLicenseType;
  bool FIsNew;
  // The code the row had when the dialog opened.
  QString FStoredCode;
  QLineEdit *FEdLicenseType;
  QLineEdit *FEdDescription;
  QLineEdit *FEdLicensePrefix;
  QCheckBox *FCbIsVisible;
  TVnFormStorage *FFormStorage;
};
