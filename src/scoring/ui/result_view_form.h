#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class TCompetitionDisciplinesBO;
class TOpenMatchCompetitionSettings;
class TResultView;
class TVnFormStorage;

// Edits a result view: its description, its discipline types and its
// classes, each in the order the lists show them. With onlyInMemory the view
// is changed in memory and nothing is stored (a launch dialog adjusts the
// chosen view for one run). True when the editor was closed with OK.
bool EditResultView(TResultView &view, bool onlyInMemory);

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
