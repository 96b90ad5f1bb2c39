#pragma once

// The start-list import: the user picks a file, says whether it is an XML
// start list or a CSV/Excel table (mapped in the column dialog), may pick a
// default club for shooters without one, and runs the import. The report
// lists what was inserted and updated and which table rows were skipped.

#include <QDialog>
#include <QHash>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class TClubBO;
class TFwCustomSQLConnection;
class TImportCSVStartlist;
class TVnCompetitionCache;
class TVnFormStorage;

class TfrmImportFromFile : public QDialog
{
  Q_OBJECT

public:
  // connection and cache: nullptr for the process-wide ones.
  explicit TfrmImportFromFile(QWidget *parent = nullptr, TFwCustomSQLConnection *connection = nullptr,
                              TVnCompetitionCache *cache = nullptr);
  ~TfrmImportFromFile() override;

  // The main window's action: the dialog, modal, then freed.
  static void Execute();

  void feImportFileChange();
  void btnChooseClubClick();
  void btnRunClick();
  void RunImport();

  int DefaultClubID() const { return FDefaultClubID; }
  QString Report() const;

  // The club chooser and the column mapping; tests answer here.
  std::function<bool(TClubBO &club)> ChooseClub;
  std::function<bool(TImportCSVStartlist &reader)> ExecuteMapping;

protected:
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

private:
  void ShowProgress(int done, int total);

  TFwCustomSQLConnection &FConnection;
  TVnCompetitionCache &FCache;
  int FDefaultClubID = -1;
  QHash<QString, QString> FReportTexts;
  QLabel *FLblImportFile;
  QLineEdit *FFeImportFile;
  QToolButton *FFeImportFileButton;
  QGroupBox *FGbImportType;
  QRadioButton *FRbImportSDFOpenXMLStartlist;
  QRadioButton *FRbImportCSV_XLS;
  QGroupBox *FGbDefaults;
  QLabel *FLblClub;
  QLineEdit *FEdClub;
  QPushButton *FBtnChooseClub;
  QLabel *FLblReport;
  QPlainTextEdit *FMemoReport;
  QProgressBar *FProgress;
  QPushButton *FBtnRun;
  QPushButton *FBtnClose;
  TVnFormStorage *FFormStorage;
};
