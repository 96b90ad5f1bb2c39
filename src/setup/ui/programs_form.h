#pragma once

#include "app/ui/base_search_form.h"

class QAction;
class QToolButton;
class TProgramBO;

// The programs of the open competition, with the free and used lanes of
// each; new, edit and delete through the program editor, and the bulk
// preparation of numbered programs with empty lanes.
class TfrmPrograms : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmPrograms(QWidget *parent = nullptr);

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  bool EditObject(TFwCustomObject &object) override;
  QString GetDeleteText() override;
  void InitNewObject(TFwCustomObject &object) override;
  // The lane list of the current program; nothing on an empty list.
  void PrintList() override;
  // The club program list of the whole competition; nothing on an empty
  // list.
  void PrintClubProgramList();

  // Proposes the ranges, asks for them and creates the programs in one
  // transaction; a failing run keeps none of its programs.
  void PreparePrograms();
  // The program of the current row; 0 without one.
  int CurrentProgramID() const;

  QAction *actPreparePrograms() const { return FActPreparePrograms; }
  QAction *actPrintProgramList() const { return FActPrintProgramList; }
  QAction *actPrintClubProgramList() const { return FActPrintClubProgramList; }

private:
  QAction *FActPreparePrograms;
  QAction *FActPrintProgramList;
  QAction *FActPrintClubProgramList;
  QToolButton *FBtnPrintLists;
  QString FPrepareProgressText;
};

// The programs list in browse mode.
void ShowPrograms();
// The programs list in selection mode (never choosing by itself); on OK the
// chosen program is loaded into the object. True when one was chosen.
bool ChooseProgram(TProgramBO &program);
