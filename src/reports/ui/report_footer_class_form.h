#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TCompetitionDisciplinesBO;
class TReportFooterClassBO;
class TVnFormStorage;

// Edits one footer line of the printed result list: the discipline type
// and class it prints under, its text and its place among the lines of
// that class.
class TfrmReportFooterClass : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmReportFooterClass(TReportFooterClassBO &footer, QWidget *parent = nullptr);
  ~TfrmReportFooterClass() override;

  // Fills the lists from the footer and shows the form modally; true when
  // the footer was stored.
  bool Execute();

  void btnOkClick();

  QComboBox *cbDisciplineType() const { return FCbDisciplineType; }
  QComboBox *cbDiscipline() const { return FCbDiscipline; }
  QComboBox *cbClass() const { return FCbClass; }
  QLineEdit *edDescription() const { return FEdDescription; }
  QLineEdit *edSortKeyID() const { return FEdSortKeyID; }

private:
  void FillDisciplineTypes();
  void FillDisciplines();
  void FillClasses();

  TReportFooterClassBO &FFooter;
  // A copy of the open competition's disciplines, so that a refresh of the
  // cache while the form is open changes nothing here.
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  // The competition's own names of the discipline type kinds (empty where
  // it has none).
  QString FDisciplineTypeNames[7];
  int FCompetitionType = 0;
  QString FClassIsRequired;

  QComboBox *FCbDisciplineType;
  QComboBox *FCbDiscipline;
  QComboBox *FCbClass;
  QLineEdit *FEdDescription;
  QLineEdit *FEdSortKeyID;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};

// Edits the footer and stores it; true when the user confirmed and the
// footer was stored.
bool ExecuteReportFooterClass(TReportFooterClassBO &footer);
