#pragma once

#include <QDialog>

#include <QStringList>

class QCheckBox;
class QLineEdit;
class TLicenseGridEditor;
class QTableWidget;
class TClubEditBO;
class TVnFormStorage;

// Edits a club with its licences (one licence number per visible licence
// type); stores it in one transaction on OK. True when confirmed and stored.
bool EditClub(TClubEditBO &club);

// The club editor. All input errors are collected and shown together; a
// club with errors is not stored and the editor stays open.
class TfrmClub : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmClub(TClubEditBO &club, QWidget *parent = nullptr);

  // Checks, then stores the club with its licences; accepts on success.
  void btnOkClick();

  QTableWidget *sgLicenses() const { return FSgLicenses; }
  QLineEdit *edLicense() const { return FEdLicense; }

private:
  void FillControls();
  void ReadControls();
  QStringList CheckLicenses();
  TClubEditBO &FClub;
  QString FNameIsRequired;
  QString FLicenseAlreadyExists;
  QLineEdit *FEdClubName;
  QLineEdit *FEdClubAddress;
  QLineEdit *FEdClubPostalCode;
  QLineEdit *FEdClubCity;
  QLineEdit *FEdClubPhone;
  QLineEdit *FEdSecretariatName;
  QLineEdit *FEdSecretariatAddress;
  QLineEdit *FEdSecretariatPostalCode;
  QLineEdit *FEdSecretariatCity;
  QLineEdit *FEdSecretariatPhone;
  QLineEdit *FEdEMail;
  QLineEdit *FEdHomepage;
  QLineEdit *FEdComment;
  QCheckBox *FCbIsVisible;
  QTableWidget *FSgLicenses;
  QLineEdit *FEdLicense;
  TLicenseGridEditor *FLicenseEditor;
  TVnFormStorage *FFormStorage;
};
