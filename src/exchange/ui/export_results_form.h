#pragma once

// Exports the result lists of the open competition's result views to files:
// a web site or one of the delimited and text files. The dialog stays open
// after a run, so several exports can follow one another.

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TResultView;
class TResultViews;
class TVnFormStorage;

class TfrmExportResultsAsWeb : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmExportResultsAsWeb(QWidget *parent = nullptr);
  ~TfrmExportResultsAsWeb() override;

  // Creates, loads, shows modally, stores and frees the dialog.
  static void Execute();
  // Loads the views and the remembered values and sets the enabled states.
  void Load();
  // Keeps the remembered values and the selected view.
  void Store();
  // The names of the remembered properties.
  static QStringList RememberedProperties();
  // The default folder of the competition's exports.
  static QString DefaultExportDirectory(const QString &competitionTitle);

  void RunExport();
  void rbExportAsXClick();

private:
  void btnEditResultViewClick();
  void btnChooseDirectoryClick();
  void RestoreRemembered();
  void SaveRemembered();
  // True when a writer ran.
  bool RunWriters(const TResultView &view);
  TResultView *SelectedView() const;

  QLabel *FLblResultView;
  QComboBox *FCbResultView;
  QPushButton *FBtnEditResultView;
  QGroupBox *FGbExportType;
  QRadioButton *FRbExportAsWeb;
  QRadioButton *FRbExportAsCSVKNSA;
  QRadioButton *FRbExportAsCSVUUF;
  QRadioButton *FRbExportAsCSV;
  QRadioButton *FRbExportAsText;
  QRadioButton *FRbExportAsWinnersCSV;
  QRadioButton *FRbExportAsSDFOpenXML;
  QLabel *FLblDelimiter;
  QLineEdit *FEdDelimiter;
  QCheckBox *FCbIncludingStartNumber;
  QCheckBox *FCbIncludingLicense;
  QCheckBox *FCbIncludingInnerTens;
  QCheckBox *FCbIncludingPersonalPricePreference;
  QCheckBox *FCbExportSeriesFromStages;
  QLabel *FLblHeaderText;
  QPlainTextEdit *FMemoHeaderText;
  QLabel *FLblExportDirectory;
  QLineEdit *FDeExportDirectory;
  QPushButton *FBtnChooseDirectory;
  QLabel *FLblStatus;
  QPushButton *FBtnRun;
  QPushButton *FBtnClose;
  TVnFormStorage *FFormStorage;
  std::unique_ptr<TResultViews> FResultViews;
  QString FRunningText;
  QString FReadyText;
  QString FNothingText;
  bool FRunning = false;
};

void ExecuteExportResultsAsWeb();
