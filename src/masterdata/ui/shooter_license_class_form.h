#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class TShooterLicenseClassBO;
class TVnFormStorage;

// Edits one classification row and stores it in one transaction on OK;
// true when stored.
bool EditShooterLicenseClass(TShooterLicenseClassBO &row);

class TfrmShooterLicenseClass : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmShooterLicenseClass(TShooterLicenseClassBO &row, QWidget *parent = nullptr);

  // Stores without further checks; a failing store keeps the dialog open
  // with the input.
  void btnOkClick();

  // The handicap field's key rule: digits and control keys are typed, "-"
  // puts a leading minus in front or takes it away, the rest is refused.
  // True when the key was handled here (not typed by the edit).
  static bool HandicapKey(QLineEdit &edit, const QString &text);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  TShooterLicenseClassBO &FRow;
  QStringList FLicenseTypes;
  QComboBox *FCbLicenseType;
  QLineEdit *FEdLicense;
  QLineEdit *FEdDisciplineCode;
  QLineEdit *FEdCategoryCode;
  QLineEdit *FEdClassCode;
  QLineEdit *FEdDescription;
  QLineEdit *FEdHandicapScore;
  TVnFormStorage *FFormStorage;
};
