#pragma once

#include "app/ui/base_search_form.h"

#include <QString>

#include <memory>

class QAction;
class QMenu;
class QToolButton;
class TFinalBO;
class TFinalEdit;
class TfrmFinalResultsEdit;

// The finals of the open competition, the one place from which a final is
// edited, its shots entered, its display driven and its results printed.
// Every final has at most one results window at a time; several finals can
// be entered side by side while the list stays usable. Closing the list
// closes the results windows it opened, after asking to store typed shots.
class TfrmFinals : public TfrmBaseSearch
{
  Q_OBJECT

public:
  explicit TfrmFinals(QWidget *parent = nullptr);
  ~TfrmFinals() override;

  // The main window's list.
  static void ShowFinals();
  // Chooses a final (the lane links import it into their lane lists): the
  // results entry, control panel and prints are hidden. True when a final
  // was chosen; it is then loaded into final.
  static bool ChooseFinal(TFinalBO &final);

  const TFwObjectClass *GetObjectClass() override;
  QString GetSelectSQL() override;
  void SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query) override;
  void SetObjectKey(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  void InitNewObject(TFwCustomObject &object) override;
  bool EditObject(TFwCustomObject &object) override;
  void LocateObject(TFwCustomObject &object, TCvClientDataset &dataSet) override;
  QString GetDeleteText() override;
  void SetupGridColumns(TCvDBGrid &grid) override;
  void PrintList() override;

  // The actions; each does nothing without a selected row.
  void actFinalResultsEditExecute();
  void actFinalControlPanelExecute();
  void actGenerateAllExecute();
  void miPrintNormalClick();
  void miPrintGraphicalClick();

  // The close callback handed to each results window.
  void ResultsWindowClosed(TfrmFinalResultsEdit *form);
  // The results window open for the final, or nullptr.
  TfrmFinalResultsEdit *ResultsWindow(int finalID) const;
  int ResultsWindowCount() const;
  // Closes every results window, first asking to store a window's typed
  // shots (Yes stores, No discards). A store that fails raises and leaves
  // that window and the ones after it open.
  void CloseResultsWindows();
  // The control panels opened from the list stay open when it closes.
  void HandOverControlPanels();

  // The text a generated final is described by (at most 40 characters).
  static QString GeneratedDescription(const QString &word, const QString &discipline, const QString &category,
                                      const QString &className);
  // True when the window holds changes that are not stored.
  static bool HasUnstoredChanges(const TfrmFinalResultsEdit &form);

  QAction *actFinalResultsEdit() const { return FActFinalResultsEdit; }
  QAction *actFinalControlPanel() const { return FActFinalControlPanel; }
  QAction *actGenerateAll() const { return FActGenerateAll; }
  QAction *miPrintNormal() const { return FMiPrintNormal; }
  QAction *miPrintGraphical() const { return FMiPrintGraphical; }
  QToolButton *btnExtraPrint() const { return FBtnExtraPrint; }

  void done(int result) override;

private:
  struct TRegistry;

  bool HasRow() const;
  int CurrentFinalID() const;
  void HideEntryActions();

  QAction *FActFinalResultsEdit;
  QAction *FActFinalControlPanel;
  QAction *FActGenerateAll;
  QAction *FMiPrintNormal;
  QAction *FMiPrintGraphical;
  QToolButton *FBtnExtraPrint;
  QToolButton *FBtnNew;
  QMenu *FPmPrint;
  QMenu *FPmNew;
  QString FGeneratedWord;
  QString FStoreQuestion;
  // Shared with the close callbacks, so a window that outlives the list
  // reports its close to nobody instead of to a freed list.
  std::shared_ptr<TRegistry> FRegistry;
};
