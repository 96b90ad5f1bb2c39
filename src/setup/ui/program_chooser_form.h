#pragma once

// The base of the two choosers of the program editor (participants and
// teams of the open competition without a lane): a club-text field, a
// discipline and a class box, a search button and a grid of the rows found.

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCvClientDataset;
class TCvDBGrid;
class TFwCustomSQLTransaction;
class TFwQuery;
class TLanguageLazyValueLookup;
class TVnFormStorage;

class TfrmProgramChooser : public QDialog
{
  Q_OBJECT

public:
  // section: the form's text section ("forms.ProgramParticipants").
  TfrmProgramChooser(const QString &formName, const QString &section, QWidget *parent = nullptr);
  ~TfrmProgramChooser() override;

  // Runs the search with the current filter at once.
  void Search();
  // A line above the grid that says what the choice is for; hidden when empty.
  void SetHint(const QString &text);
  QLabel *lblHint() const { return FLblHint; }
  // Empties the grid.
  void ClearGrid();
  // The selected rows' positions in grid order; the current row when none is
  // selected.
  QList<int> SelectedPositions() const;
  // The discipline and class chosen; 0 for none.
  int DisciplineID() const;
  int ClassID() const;

  QLineEdit *edClubName() const { return FEdClubName; }
  QComboBox *cbDiscipline() const { return FCbDiscipline; }
  QComboBox *cbClass() const { return FCbClass; }
  QPushButton *btnSearch() const { return FBtnSearch; }
  QPushButton *btnOk() const { return FBtnOk; }
  TCvDBGrid *grdData() const { return FGrid; }
  TCvClientDataset &cdsData() const { return *FDataSet; }

protected:
  // The rows' SELECT for the filter (discipline and class parts included
  // only when chosen) and its parameters.
  virtual QString GetSelectSQL(bool withDiscipline, bool withClass) const = 0;
  // Captions, widths and hidden key columns of the grid.
  virtual void SetupGridColumns() = 0;
  const TLanguageLazyValueLookup &Texts() const { return *FTexts; }
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void done(int result) override;

private:
  void FillDisciplines();
  void FillClasses();
  void DisciplineChanged();
  void ClubNameChanged();
  void Confirm();

  std::unique_ptr<TLanguageLazyValueLookup> FTexts;
  QString FNoneText;
  QLineEdit *FEdClubName;
  QComboBox *FCbDiscipline;
  QComboBox *FCbClass;
  QPushButton *FBtnSearch;
  QPushButton *FBtnOk;
  QLabel *FLblHint;
  TCvDBGrid *FGrid;
  std::unique_ptr<TCvClientDataset> FDataSet;
  TVnFormStorage *FFormStorage;
  bool FFilling = false;
  bool FShown = false;
};
