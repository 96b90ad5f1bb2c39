#pragma once

// The installation settings of both links: the Häring control settings, the
// Intarso lanes with their default port, one Intarso lane and a run of
// Intarso lanes. The dialogs edit private copies; applying and storing the
// settings is the calling window's work.

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class THaeringControlSettings;
class TVnFormStorage;

class TfrmHaeringControlSettings : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmHaeringControlSettings(QWidget *parent = nullptr);
  ~TfrmHaeringControlSettings() override;
  // Edits a private copy of all five values; the caller's object gets them
  // on OK only.
  static bool Execute(THaeringControlSettings &settings);

  void SetSettings(const THaeringControlSettings &settings);
  const THaeringControlSettings &Settings() const { return *FSettings; }
  // A number that is no integer keeps its previous value.
  void btnOkClick();
  void ChooseDirectory();

  QLineEdit *deControlDirectory() const { return FDeControlDirectory; }
  QLineEdit *edLanesFrom() const { return FEdLanesFrom; }
  QLineEdit *edLanesTo() const { return FEdLanesTo; }
  QLineEdit *edThreadPollDelay() const { return FEdThreadPollDelay; }
  QLineEdit *edDefaultShootingTime() const { return FEdDefaultShootingTime; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

private:
  std::unique_ptr<THaeringControlSettings> FSettings;
  QLineEdit *FDeControlDirectory;
  QLineEdit *FEdLanesFrom;
  QLineEdit *FEdLanesTo;
  QLineEdit *FEdThreadPollDelay;
  QLineEdit *FEdDefaultShootingTime;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};
