#pragma once

#include <QDialog>

#include <memory>

#include "app/dataset_field.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolBar;
class QWidget;
class TCvClientDataset;
class TCvDBGrid;
class TFwCustomObject;
class TFwCustomSQLTransaction;
class TFwQuery;
class TVnFormStorage;
struct TFwObjectClass;

// The base of the list windows: the rows of one SELECT in a data grid (held
// in memory by a client dataset), with refresh, new, copy, edit, delete and
// print. In browse mode a double click or Enter edits the row; in selection
// mode it chooses the row and closes the window with OK, and the caller gets
// the chosen row as a loaded business object.
//
// A descendant supplies the business-object class, the SELECT text and its
// parameters, the copy of a row's key into an object, the edit dialog and the
// grid's columns.
class TfrmBaseSearch : public QDialog
{
  Q_OBJECT

public:
  // formName is the descendant's component name ("frmClubs"): its placement
  // and the grid's layout are kept under it.
  explicit TfrmBaseSearch(const QString &formName, QWidget *parent = nullptr);
  ~TfrmBaseSearch() override;

  // Browse mode. Loads the list (unless the window has filter controls, which
  // load it when shown) and shows the window modally; when it closes with OK
  // and an object was given, the current row is loaded into it. True when
  // the window closed with OK.
  bool ExecuteBrowse(TFwCustomObject *object);
  // Selection mode. The caption gets the search suffix. With pickSingleRow a
  // list of exactly one row chooses that row without showing the window. When
  // a row was chosen and an object was given, the row is loaded into it. True
  // when a row was chosen.
  bool ExecuteSelect(TFwCustomObject *object, bool pickSingleRow);

  // ---- What descendants supply or change ---------------------------------------
  // Positions the dataset on the row of the object.
  virtual void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet);
  // Runs the row's edit dialog; true when confirmed.
  virtual bool EditObject(TFwCustomObject &object);
  // The question asked before a row is deleted.
  virtual QString GetDeleteText();
  // The class of the object edited (GetObjectClass unless a richer one).
  virtual const TFwObjectClass *GetEditObjectClass();
  // The business-object class of a row.
  virtual const TFwObjectClass *GetObjectClass() = 0;
  virtual QString GetSelectSQL() = 0;
  // Defaults of a new object.
  virtual void InitNewObject(TFwCustomObject &object);
  // Sets the query's named parameters.
  virtual void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) = 0;
  // Copies the key columns of the dataset's current row into the object.
  virtual void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) = 0;
  // Captions, visibility and widths of the columns, display routines.
  virtual void SetupGridColumns(TCvDBGrid &grid);
  virtual void PrepareShow();
  // True when the window has filter controls (in pnlFilter).
  virtual bool HasFilterPanel();
  virtual void CopyRecord();
  // Asks, deletes the current row in one transaction and reloads with the
  // cursor on the row that followed (or the one before, for the last row).
  // Nothing happens while the list is empty or not loaded.
  virtual void DeleteCurrent();
  // Edits the current row, or a new object; reloads and goes to the object
  // when the edit was confirmed. A new object confirmed in selection mode
  // closes the window with OK (it becomes the choice).
  virtual void EditCurrent(bool isNew);
  virtual void NewObject();
  virtual void PrintList();
  // Loads the current row into the object, in a transaction of its own.
  virtual void LoadSelectedObject(TFwCustomObject &object);
  // Double click or Enter: edit in browse mode, choose in selection mode.
  virtual void DefaultAction();
  // Reloads and goes to the target object, when there is one.
  virtual void RefreshAndLocate();
  // Reloads the rows from the database, keeping the current row, the column
  // layout and the sort.
  virtual void RefreshList();

  // Text routines for dataset fields: "M" and "F" (any case) as the Man and
  // Woman texts; 1 and 0 as the Yes and No texts. Other values unchanged.
  QString SexText(const QVariant &value) const;
  QString BooleanText(const QVariant &value) const;
  TCvFieldGetTextEvent SexTextRoutine() const;
  TCvFieldGetTextEvent BooleanTextRoutine() const;

  // ---- Components ----------------------------------------------------------------
  TCvDBGrid *grdData() const { return FGrid; }
  TCvClientDataset &cdsData() const { return *FDataSet; }
  QWidget *pnlFilter() const { return FFilterPanel; }
  QToolBar *tbMain() const { return FToolBar; }
  QStatusBar *sbBaseSearch() const { return FStatusBar; }
  // Status-bar panel 0 (the grid's search text) and 1 (free for descendants).
  QLabel *StatusPanel(int index) const;
  QMenu *pmData() const { return FPopupMenu; }
  // Selection mode only: choose the current row, or cancel.
  QPushButton *btnSelect() const { return FBtnSelect; }
  QPushButton *btnSelectCancel() const { return FBtnSelectCancel; }
  TVnFormStorage *FormStorage() const { return FFormStorage; }
  QAction *actNew() const { return FActNew; }
  QAction *actEdit() const { return FActEdit; }
  QAction *actDelete() const { return FActDelete; }
  QAction *actRefresh() const { return FActRefresh; }
  QAction *actPrint() const { return FActPrint; }
  QAction *actCopy() const { return FActCopy; }

  bool BrowseMode() const { return FBrowseMode; }
  bool PickSingleRow() const { return FPickSingleRow; }
  TFwCustomObject *TargetObject() const { return FTargetObject; }
  const QString &SearchSuffix() const { return FSearchSuffix; }
  const QString &YesText() const { return FYesText; }
  const QString &NoText() const { return FNoText; }
  const QString &ManText() const { return FManText; }
  const QString &WomanText() const { return FWomanText; }

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QAction *CreateAction(const QString &name, int image);
  void ReadTexts();
  bool HasCurrentRow() const;

  QToolBar *FToolBar;
  QWidget *FFilterPanel;
  TCvDBGrid *FGrid;
  QStatusBar *FStatusBar;
  QWidget *FPnlSelect;
  QPushButton *FBtnSelect;
  QPushButton *FBtnSelectCancel;
  QLabel *FStatusPanels[2];
  QMenu *FPopupMenu;
  std::unique_ptr<TCvClientDataset> FDataSet;
  TVnFormStorage *FFormStorage;
  QAction *FActNew;
  QAction *FActEdit;
  QAction *FActDelete;
  QAction *FActRefresh;
  QAction *FActPrint;
  QAction *FActCopy;

  QString FYesText;
  QString FNoText;
  QString FManText;
  QString FWomanText;
  QString FSearchSuffix;
  bool FBrowseMode = true;
  TFwCustomObject *FTargetObject = nullptr;
  bool FPickSingleRow = false;
};
