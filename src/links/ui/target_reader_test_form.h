#pragma once

#include <QDialog>
#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TTargetReaderShot;
class TVnFormStorage;

// Connects any registered reader, sends it card settings and lists what it
// reports. The reader it leaves selected stays the manager's current one.
class TfrmTargetReaderTest : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmTargetReaderTest(QWidget *parent = nullptr);
  // Takes the window's handlers out of the manager and the current reader.
  ~TfrmTargetReaderTest() override;
  // Runs the window without owner.
  static void Execute();

  // Takes the reader's slots, offers the readers, ports and targets and
  // restores the kept values.
  void FillForm();
  void btnConnectClick();
  void btnDisconnectClick();
  void btnInitializeClick();
  void AddDataLine(const QString &text);
  void AddShotLine(const TTargetReaderShot &shot);
  void ShowInitMessage(QString &text);

  // The line listed for one shot.
  static QString ShotLine(const TTargetReaderShot &shot);
  // The target texts in their order, and the reader's target id of each.
  static const QList<QPair<QString, int>> &Targets();

  QComboBox *cbTargetReader() const { return FCbTargetReader; }
  QComboBox *cbComport() const { return FCbComport; }
  QComboBox *cbDiscipline() const { return FCbDiscipline; }
  QComboBox *cbTargetShots() const { return FCbTargetShots; }
  QLineEdit *edSerie() const { return FEdSerie; }
  QLineEdit *edDivisorLimit() const { return FEdDivisorLimit; }
  QLineEdit *edPrintText() const { return FEdPrintText; }
  QCheckBox *cbTenth() const { return FCbTenth; }
  QCheckBox *cbDivisor() const { return FCbDivisor; }
  QCheckBox *cbPrinterEnabled() const { return FCbPrinterEnabled; }
  QPushButton *btnConnect() const { return FBtnConnect; }
  QLabel *lblConnectionState() const { return FLblConnectionState; }
  QPushButton *btnDisconnect() const { return FBtnDisconnect; }
  QPushButton *btnInitialize() const { return FBtnInitialize; }
  QPushButton *btnClear() const { return FBtnClear; }
  QPushButton *btnClearDebugInfo() const { return FBtnClearDebugInfo; }
  QPlainTextEdit *memoResults() const { return FMemoResults; }
  QPlainTextEdit *memoDebugInfo() const { return FMemoDebugInfo; }
  QPlainTextEdit *memoInitMessage() const { return FMemoInitMessage; }

protected:
  void hideEvent(QHideEvent *event) override;

private:
  void HookReader();
  void SaveValues();

  bool FHooked = false;
  QComboBox *FCbTargetReader;
  QComboBox *FCbComport;
  QComboBox *FCbDiscipline;
  QComboBox *FCbTargetShots;
  QLineEdit *FEdSerie;
  QLineEdit *FEdDivisorLimit;
  QLineEdit *FEdPrintText;
  QCheckBox *FCbTenth;
  QCheckBox *FCbDivisor;
  QCheckBox *FCbPrinterEnabled;
  QPushButton *FBtnConnect;
  QLabel *FLblConnectionState;
  // Shows whether the reader is connected, and why not.
  void ShowConnectionState(const QString &failure = QString());
  QPushButton *FBtnDisconnect;
  QPushButton *FBtnInitialize;
  QPushButton *FBtnClear;
  QPushButton *FBtnClearDebugInfo;
  QPlainTextEdit *FMemoResults;
  QPlainTextEdit *FMemoDebugInfo;
  QPlainTextEdit *FMemoInitMessage;
  TVnFormStorage *FFormStorage;
};
