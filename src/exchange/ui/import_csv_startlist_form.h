#pragma once

// The column mapping of a table start list: the table is shown with its
// column letters and row numbers, and for each value the user picks the
// column that holds it. A header row whose cells carry the labels' texts
// maps itself.

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TImportCSVStartlist;
class TVnFormStorage;

class TfrmImportCSVStartlist : public QDialog
{
  Q_OBJECT

public:
  static constexpr int KFieldCount = 15;

  explicit TfrmImportCSVStartlist(QWidget *parent = nullptr);
  ~TfrmImportCSVStartlist() override;

  // Runs the dialog for the reader; on confirmation the reader gets the
  // date format and the mappings.
  static bool ExecuteMapping(TImportCSVStartlist &reader);

  // What ExecuteMapping does before and after showing the dialog.
  void SetReader(TImportCSVStartlist &reader);
  void ApplyToReader() const;

  bool Confirmed() const { return FConfirmed; }
  // "A" for column 0, "Z" for 25, "AA" for 26, "BA" for 52.
  static QString ColumnLetter(int column);

  void btnImportClick();
  void edHeaderRowsChange();
  void FillColumnLists();

  QComboBox *FieldComboBox(int index) const { return FFields[static_cast<size_t>(index)]; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void FillExampleGrid();
  int HeaderRowsValue() const;

  TImportCSVStartlist *FReader = nullptr;
  bool FConfirmed = false;
  bool FApplying = false;
  QString FColumnText;
  QLineEdit *FEdHeaderRows;
  QComboBox *FCbDateFormat;
  QTableWidget *FSgExampleData;
  std::array<QComboBox *, KFieldCount> FFields{};
  std::array<QLabel *, KFieldCount> FLabels{};
  QPushButton *FBtnImport;
  QPushButton *FBtnClose;
  TVnFormStorage *FFormStorage;
};
