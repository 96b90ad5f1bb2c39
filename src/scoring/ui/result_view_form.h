#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class TCompetitionClass;
class TCompetitionDisciplinesBO;
class TOpenMatchCompetitionSettings;
class TResultView;
class TVnFormStorage;

// Edits a result view: its description, its discipline types and its
// classes, each in the order the lists show them. With onlyInMemory the view
// is changed in memory and nothing is stored (a launch dialog adjusts the
// chosen view for one run). True when the editor was closed with OK.
bool EditResultView(TResultView &view, bool onlyInMemory);

// Lets the user choose classes of the tree; the chosen ones are appended to
// the list, top to bottom. True on OK.
bool ChooseResultViewClasses(const TCompetitionDisciplinesBO &tree,
                             std::vector<TCompetitionClass *> &classes);

// Lets the user choose one of the open competition's discipline types. True
// and its DisciplineTypeID, or false.
bool ChooseCompetitionDisciplineType(int &disciplineTypeID);

// The result view editor.
class TfrmResultView : public QDialog
{
  Q_OBJECT

public:
  TfrmResultView(TResultView &view, bool onlyInMemory, QWidget *parent = nullptr);
  ~TfrmResultView() override;

  // Gives a new view its default rows: discipline types 1 and 2 (and 3 to 6
  // in an open match), then every class of the competition in tree order.
  void SetDefaults();
  // Fills the controls from the view.
  void FillControls();

  // The editor's actions, on the selected rows of their list.
  void AddDisciplineType();
  void DeleteDisciplineTypes();
  void MoveDisciplineTypes(bool up);
  void AddClasses();
  void DeleteClasses();
  void MoveClasses(bool up);

  // OK: takes the controls, drops deleted rows, renumbers, and (unless only
  // in memory) rewrites the view in one transaction. A failing store keeps
  // the window open.
  void btnOkClick();

private:
  void FillDisciplineTypes();
  void FillClasses();
  QList<int> SelectedRows(QTreeWidget *list) const;

  TResultView &FView;
  bool FOnlyInMemory;
  std::unique_ptr<TOpenMatchCompetitionSettings> FSettings;
  std::unique_ptr<TCompetitionDisciplinesBO> FDisciplines;
  QLineEdit *FEdDescription;
  QTabWidget *FPcView;
  QTreeWidget *FLvDisciplineTypes;
  QTreeWidget *FLvClasses;
  QCheckBox *FCbDisplayTeamParticipants;
  TVnFormStorage *FFormStorage;
};

// The classes chooser.
class TfrmResultViewChooseClasses : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmResultViewChooseClasses(const TCompetitionDisciplinesBO &tree, QWidget *parent = nullptr);

  // The classes of the selected rows, top to bottom.
  std::vector<TCompetitionClass *> SelectedClasses() const;

private:
  QTreeWidget *FLvClasses;
  std::vector<TCompetitionClass *> FClasses;
  TVnFormStorage *FFormStorage;
};

// The discipline-type chooser: a double click chooses.
class TfrmChooseCompetitionDisciplineTypes : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmChooseCompetitionDisciplineTypes(QWidget *parent = nullptr);

  int ChosenDisciplineTypeID() const { return FChosen; }
  // Chooses the row and closes with OK.
  void ChooseRow(int row);

private:
  QTreeWidget *FGrdDisciplineTypes;
  int FChosen = 0;
  TVnFormStorage *FFormStorage;
};
