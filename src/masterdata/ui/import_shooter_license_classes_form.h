#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TXDataInterface;

// The letters of a file column as a spreadsheet names it, from 0: "A" to
// "Z", then "AA" to "AZ", "BA" and so on (two letters at most).
QString ImportColumnLetters(int column);

// Imports a classification list from a CSV file or an Excel workbook. True
// when at least one row was imported.
bool ExecuteImportShooterLicenseClasses();

// The import of classification lists: a file, its header rows, the licence
// type and for each field a column of the file or a fixed value. One import
// runs in one transaction and is recorded as an import label; a row that
// cannot be stored is logged with its line number and skipped.
class TfrmImportShooterLicenseClasses : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmImportShooterLicenseClasses(QWidget *parent = nullptr);
  ~TfrmImportShooterLicenseClasses() override;

  // Every change of the file name: the file is opened when it exists (its
  // read error travels on), a marker row presets the choices.
  void FileNameChanged();
  void HeaderRowsChanged();
  void btnImportClick();
  void btnBrowseClick();

  // True after an import that stored at least one row.
  bool Imported() const { return FImported; }
  // The interface's data rows below the header rows; 0 without a file.
  int DataRowCount() const;

  QLineEdit *edFileName() const { return FEdFileName; }
  QLineEdit *edHeaderRows() const { return FEdHeaderRows; }
  QComboBox *cbLicenseType() const { return FCbLicenseType; }
  QComboBox *cbFieldLicense() const { return FCbFieldLicense; }
  QComboBox *cbFieldDisciplineCode() const { return FCbFieldDisciplineCode; }
  QComboBox *cbFieldCategoryCode() const { return FCbFieldCategoryCode; }
  QComboBox *cbFieldClassCode() const { return FCbFieldClassCode; }
  QComboBox *cbFieldDescription() const { return FCbFieldDescription; }
  QComboBox *cbFieldHandicapScore() const { return FCbFieldHandicapScore; }
  QLineEdit *edDisciplineCode() const { return FEdDisciplineCode; }
  QLineEdit *edCategoryCode() const { return FEdCategoryCode; }
  QLineEdit *edClassCode() const { return FEdClassCode; }
  QLineEdit *edDescription() const { return FEdDescription; }
  QLineEdit *edHandicapScore() const { return FEdHandicapScore; }
  QTableWidget *sgExampleData() const { return FSgExampleData; }
  QPlainTextEdit *memLog() const { return FMemLog; }
  QProgressBar *pbImport() const { return FPbImport; }
  QPushButton *btnImport() const { return FBtnImport; }
  QLabel *lblNoLicenseTypes() const { return FLblNoLicenseTypes; }

private:
  struct TFieldChoice
  {
    QComboBox *Combo;
    QLineEdit *Fixed;
  };

  void CloseFile();
  void FillColumnChoices();
  void FillExampleData();
  void ApplyHeaderRows();
  void UpdateFixedEdits();
  void SetHeaderRows(int count);
  int HeaderRows() const;
  void AddLog(const QString &line);
  // The text of the chosen column of the current row, or the fixed value.
  QString FieldText(const TFieldChoice &choice) const;
  // The chosen column (from 0), or -1 for the fixed value or no choice.
  int ChosenColumn(const TFieldChoice &choice) const;
  // The captions of the required fields left empty.
  QStringList MissingRequiredFields() const;

  QStringList FLicenseTypes;
  std::unique_ptr<TXDataInterface> FData;
  QString FMarkerLicenseType;
  bool FMarkerFound = false;
  bool FImported = false;
  QString FColumnText;
  QString FFixedValueText;

  QLineEdit *FEdFileName;
  QPushButton *FBtnBrowse;
  QLineEdit *FEdHeaderRows;
  QComboBox *FCbLicenseType;
  QLabel *FLblNoLicenseTypes;
  QComboBox *FCbFieldLicense;
  QComboBox *FCbFieldDisciplineCode;
  QComboBox *FCbFieldCategoryCode;
  QComboBox *FCbFieldClassCode;
  QComboBox *FCbFieldDescription;
  QComboBox *FCbFieldHandicapScore;
  QLineEdit *FEdDisciplineCode;
  QLineEdit *FEdCategoryCode;
  QLineEdit *FEdClassCode;
  QLineEdit *FEdDescription;
  QLineEdit *FEdHandicapScore;
  QTableWidget *FSgExampleData;
  QPlainTextEdit *FMemLog;
  QProgressBar *FPbImport;
  QPushButton *FBtnImport;
  QPushButton *FBtnClose;
};
