#pragma once

// The workstation's choice of target-card reader, port and card printing,
// kept in the per-user local settings.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TVnFormStorage;

class TfrmChooseTargetReader : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmChooseTargetReader(QWidget *parent = nullptr);
  ~TfrmChooseTargetReader() override;
  // Runs the window without owner; true when the user pressed OK.
  static bool Execute();

  // Reloads the local settings and shows them; the part of running before
  // the window is shown.
  void LoadChoice();
  // Stores the choice into the local settings.
  void StoreChoice();
  // The entry that stands for "no reader".
  const QString &NoneText() const { return FNoneText; }

  QComboBox *cbTargetReader() const { return FCbTargetReader; }
  QComboBox *cbComport() const { return FCbComport; }
  QCheckBox *cbPrinterEnabled() const { return FCbPrinterEnabled; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

private:
  QString FNoneText;
  QLabel *FLblTargetReader;
  QLabel *FLblComport;
  QComboBox *FCbTargetReader;
  QComboBox *FCbComport;
  QCheckBox *FCbPrinterEnabled;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};

// The numbered ports offered for a reader: "COM1" to "COM8", each with the
// serial device it stands for on this workstation where one is known.
QStringList TargetReaderPortTexts(int count);
