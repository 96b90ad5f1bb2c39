/*
 * Declares the editor of a single detail link: SetLink loads a private copy, ReadControls and
 * btnOkClick write the edits into it, and the protected ExecuteOn runs the editor modally and
 * returns the copy on OK.
 */
#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class THaeringItemSettingBO;
class TVnFormStorage;

// The editor of one detail link on a private copy; the caller's object gets
// the values on OK only.
class TfrmLinkDetailLink : public QDialog
{
  Q_OBJECT

public:
  TfrmLinkDetailLink(const QString &section, const char *caption, QWidget *parent = nullptr);
  ~TfrmLinkDetailLink() override;

  void SetLink(const THaeringItemSettingBO &link);
  const THaeringItemSettingBO &Link() const { return *FLink; }
  void ReadControls();
  void btnOkClick();

  QLineEdit *edDisciplineCode() const { return FEdDisciplineCode; }
  QLineEdit *edShots() const { return FEdShots; }
  QLineEdit *edHaeringDisciplineCode() const { return FEdHaeringDisciplineCode; }
  QLineEdit *edShootingTime() const { return FEdShootingTime; }
  QLineEdit *edSerieSize() const { return FEdSerieSize; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

protected:
  // Protected, so only this class and its subclasses run it.
  static bool ExecuteOn(TfrmLinkDetailLink &form, THaeringItemSettingBO &link);

private:
  // The owned copy the edits are written into; the caller's link changes only in ExecuteOn.
  std::unique_ptr<THaeringItemSettingBO> FLink;
  QLineEdit *FEdDisciplineCode;
  QLineEdit *FEdShots;
  QLineEdit *FEdHaeringDisciplineCode;
  QLineEdit *FEdShootingTime;
  QLineEdit *FEdSerieSize;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};
