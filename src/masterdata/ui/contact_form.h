#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TContactBO;
class TContactGroups;
class TVnFormStorage;

// Edits a contact of the open competition; stores it in one transaction on
// OK. True when confirmed and stored.
bool EditContact(TContactBO &contact);

// The contact editor: the contact's shooter (chosen from, and editable in,
// the shooter master data), its group among the competition's contact
// groups and its function. A missing shooter or group is refused with both
// messages together; nothing is stored then and the editor stays open.
class TfrmContact : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmContact(TContactBO &contact, QWidget *parent = nullptr);
  ~TfrmContact() override;

  void btnOkClick();
  void btnChangeShooterClick();
  void btnEditShooterClick();

  QComboBox *cbContactGroup() const { return FCbContactGroup; }
  QLabel *lblShooterName() const { return FLblShooterName; }
  QLabel *lblShooterAddress() const { return FLblShooterAddress; }
  QLabel *lblShooterCity() const { return FLblShooterCity; }
  QPushButton *btnEditShooter() const { return FBtnEditShooter; }

private:
  void ShowShooter();

  TContactBO &FContact;
  std::unique_ptr<TContactGroups> FGroups;
  QString FManText;
  QString FWomanText;
  QString FShooterIsRequired;
  QString FContactGroupIsRequired;
  QLabel *FLblShooterName;
  QLabel *FLblShooterAddress;
  QLabel *FLblShooterCity;
  QPushButton *FBtnChangeShooter;
  QPushButton *FBtnEditShooter;
  QComboBox *FCbContactGroup;
  QLineEdit *FEdContactFunction;
  TVnFormStorage *FFormStorage;
};
