#pragma once

#include <QDialog>

#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TLicenseGridEditor;
class QPushButton;
class QTableWidget;
class TShooterEditBO;
class TShooterPhotoBO;
class TVnFormStorage;
class TVnNullableDateEdit;

// Edits a shooter with the licences, bank data and pass photo; stores it in
// one transaction on OK. True when confirmed and stored. The caller owns the
// object: new (ShooterID 0) or loaded with its licences.
bool EditShooter(TShooterEditBO &shooter);

// The shooter editor. All input errors are collected and shown together; a
// shooter with errors is not stored and the editor stays open with what was
// typed, which the shooter object holds as well.
class TfrmShooter : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmShooter(TShooterEditBO &shooter, QWidget *parent = nullptr);
  ~TfrmShooter() override;

  // Checks, then stores the shooter, its licences and its photo; accepts on
  // success.
  void btnOkClick();
  // Opens the pass-photo dialog on the editor's photo row.
  void ChangePhotoClick();
  void ChooseCountryClick();
  void ChooseClubClick();

  TShooterPhotoBO &Photo() const { return *FPhoto; }
  QTableWidget *sgLicenses() const { return FSgLicenses; }
  QLineEdit *edLicense() const { return FEdLicense; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void FillControls();
  void ReadControls();
  QStringList CheckLicenses();
  void ShowPhoto();
  void ShowCountry(const QString &countryID);
  void ShowClub(int clubID);

  TShooterEditBO &FShooter;
  std::unique_ptr<TShooterPhotoBO> FPhoto;
  // The photo row's shooter when the editor opened: 0 for a new shooter,
  // whose photo row takes the key the store draws.
  int FPhotoOwnerID = 0;
  QString FPhotoText;
  QString FLicenseAlreadyExists;
  QString FLastNameIsRequired;
  QString FAssociationIsRequired;
  QString FIBANIsInvalid;

  QLineEdit *FEdFirstName;
  QLineEdit *FEdLastName;
  QLineEdit *FEdAddress;
  QLineEdit *FEdPostalCode;
  QLineEdit *FEdCity;
  QLineEdit *FEdCountry;
  QComboBox *FCbSex;
  TVnNullableDateEdit *FDeBirthDate;
  QLineEdit *FEdPhone;
  QLineEdit *FEdMobilePhone;
  QLineEdit *FEdIBAN;
  QLineEdit *FEdBIC;
  QLineEdit *FEdEMail;
  QLabel *FLblBankAccount;
  QLineEdit *FEdBankAccount;
  QLineEdit *FEdMainClub;
  QTableWidget *FSgLicenses;
  QLineEdit *FEdLicense;
  TLicenseGridEditor *FLicenseEditor;
  QLabel *FPnlPhoto;
  QLabel *FImgShooterPhoto;
  QPushButton *FBtnChangePassportPhoto;
  QLineEdit *FEdHomepage;
  QLineEdit *FEdComment;
  QCheckBox *FCbIsVisible;
  TVnFormStorage *FFormStorage;
};
