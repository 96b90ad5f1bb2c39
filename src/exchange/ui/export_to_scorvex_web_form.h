#pragma once

// Sends the entries of the open competition to the Scorvex results web
// service and shows every answer in its log.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TVnFormStorage;

class TfrmExportToScorvexWeb : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmExportToScorvexWeb(QWidget *parent = nullptr);
  ~TfrmExportToScorvexWeb() override;

  // Creates the dialog, shows it modally and frees it.
  static void Execute();

  void btnEntriesClearClick();
  void btnEntriesUploadClick();

  // The command that runs now, empty when none does.
  QString RunningCommand() const;

private:
  enum class TCommand
  {
    Clear,
    Upload
  };
  void Run(TCommand command);
  // Personal data sent in clear or to a host outside this machine are
  // confirmed once per dialog.
  bool ConfirmAddress();
  void AddLog(const QString &line);

  QLabel *FLblURL;
  QLineEdit *FEdURL;
  QGroupBox *FGbEntries;
  QPushButton *FBtnEntriesClear;
  QPushButton *FBtnEntriesUpload;
  QLabel *FLblLog;
  QPlainTextEdit *FMemoLog;
  QLabel *FLblCommand;
  QPushButton *FBtnClose;
  TVnFormStorage *FFormStorage;
  QString FConfirmedURL;
  bool FRunning = false;
};
