#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "entry/vn_filter.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TVnFormStorage;

// The participant filter of a participant list, built as criteria (field,
// operator, value) in and-groups and or-groups, with the Active flag and the
// two special options. The dialog edits a copy; only OK hands it back. The
// last tree it showed is kept in its stored value "FilterTreeText" and shown
// again when it is opened on an empty filter.
class TfrmConfigureParticipantsFilter : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmConfigureParticipantsFilter(QWidget *parent = nullptr);
  ~TfrmConfigureParticipantsFilter() override;

  // Shows the dialog modally on the filter; true when it closed with OK and
  // the filter took the dialog's tree, Active flag and options.
  bool Execute(TVnFilter &filter);

  // ---- The steps of Execute, for the caller that shows the dialog itself ----
  // Takes over the filter (or the last tree shown, when it has no criteria).
  void Prepare(const TVnFilter &filter);
  // Hands the working filter back on OK, and remembers it in any case.
  void Finish(TVnFilter &filter, bool ok);

  // ---- Operations of the buttons --------------------------------------------
  void Add(bool orGroup);
  void EditSelected();
  void CriteriaOk();
  void CriteriaCancel();
  void DeleteSelected();
  // Read and write a filter file; errors are shown.
  void LoadFromFile(const QString &fileName);
  void SaveToFile(const QString &fileName);
  // The folder of filter files (created when missing) and the offered name.
  static QString FilterFolder();

  // Asks for a file name (save or open) in the folder, offering the name;
  // empty when cancelled. Replaceable, so that tests answer it.
  std::function<QString(bool save, const QString &folder, const QString &proposed)> AskFileName;

  TVnFilter &WorkingFilter() { return FWorking; }
  const TVnFilterExpressionList &Fields() const { return FFields; }
  QStringList Lines() const;
  void SelectLine(int index);
  int SelectedLine() const;
  bool CriteriaPanelOn() const { return FPanelOn; }

  QListWidget *lvFilter() const { return FLvFilter; }
  QComboBox *cbExpressions() const { return FCbExpressions; }
  QComboBox *cbOperators() const { return FCbOperators; }
  QLineEdit *edValue() const { return FEdValue; }
  QCheckBox *cbFilterActive() const { return FCbFilterActive; }
  QCheckBox *cbShowAlsoUnusedProgramLanes() const { return FCbUnusedLanes; }
  QCheckBox *cbShowOnlyFinalists() const { return FCbOnlyFinalists; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

private:
  void BuildLines();
  void AddLines(const TVnFilterBooleanList &group, int depth);
  QString NodeText(const TVnFilterBoolean *node) const;
  QString ValueText(const TVnFilterComparison &comparison) const;
  void BuildOperators();
  void LoadCriterion(const TVnFilterBoolean *node);
  void SetPanel(bool on);
  void ShowOptions();
  const TVnFilterExpression *SelectedField() const;
  TVnFilterBoolean *SelectedNode() const;
  void ChooseFile(bool save);

  TVnFilter FWorking;
  TVnFilterExpressionList FFields;
  TVnFormStorage *FFormStorage;
  std::vector<TVnFilterBoolean *> FLineNodes;

  bool FPanelOn = false;
  bool FAddMode = false;
  TVnFilterBoolean *FAddNode = nullptr;
  TVnBooleanOperator FAddOperator = TVnBooleanOperator::And;
  TVnFilterComparison *FEditComparison = nullptr;

  QListWidget *FLvFilter;
  QComboBox *FCbExpressions;
  QComboBox *FCbOperators;
  QLineEdit *FEdValue;
  QPushButton *FBtnCriteriaOk;
  QPushButton *FBtnCriteriaCancel;
  QPushButton *FBtnAdd;
  QPushButton *FBtnAddOr;
  QPushButton *FBtnEdit;
  QPushButton *FBtnDelete;
  QPushButton *FBtnLoad;
  QPushButton *FBtnSave;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  QCheckBox *FCbFilterActive;
  QCheckBox *FCbUnusedLanes;
  QCheckBox *FCbOnlyFinalists;
};

// The dialog on the filter, created and freed for the one run.
bool ExecuteParticipantsFilter(TVnFilter &filter);
