#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

#include "app/main_window_services.h"
#include "entry/participants_long_competition.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class TCvClientDataset;
class TCvDBGrid;
class TLongCompetitionSettings;
class TVnFormStorage;

// The working screen of a period competition: every participant with the
// period total and average and the totals of the four most recent rounds,
// and the actions to register participants, enter a round result, edit the
// previous-period values, open the quick entry board and print the round
// cards. The main window docks its panel.
class TfrmParticipantsLongCompetition : public QDialog, public TVnParticipantsPanelForm
{
  Q_OBJECT

public:
  explicit TfrmParticipantsLongCompetition(QWidget *parent = nullptr);
  ~TfrmParticipantsLongCompetition() override;

  // ---- The panel of the main window --------------------------------------------
  QWidget *ParticipantsPanel() override;
  QWidget *ParticipantsGrid() override;
  // LoadParticipants.
  void RefreshList() override;

  // ---- Operations ----------------------------------------------------------------
  void LoadParticipants();
  // Asks the round and opens the result form of the current row for it.
  void EditRoundResult();
  void EditParticipant(bool isNew);
  void DeleteParticipant();
  void DeleteResults();
  void EditHistory();
  void QuickEditBoard();
  void SaveVisibleResultsAsPDF();
  // Double click or Enter in the grid.
  void DefaultAction();
  // Sets every caption, hint, question and column caption.
  void ApplyLanguage();

  // ---- State and components --------------------------------------------------------
  // 0 register mode, 1 result mode.
  int EditMode() const;
  // The rounds of the four round columns, most recent first; -1 for none.
  const TLatestRounds &LatestRounds() const { return FLatestRounds; }
  TCvDBGrid *grdParticipants() const { return FGrid; }
  TCvClientDataset &cdsParticipants() const { return *FDataSet; }
  QToolBar *tbMain() const { return FToolBar; }
  QLabel *StatusPanel(int index) const;
  QMenu *pmParticipants() const { return FPopupMenu; }
  // The ParticipantID of the current row; 0 without one.
  int CurrentParticipantID() const;
  bool RowHasComment(int position) const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QAction *NewAction(const char *name, int image = -1);
  void CreateActions();
  void CreateControls();
  void UpdateActionVisibility();
  void SetupColumns();
  bool HasRow() const;
  void PrintCard(bool textVariant);

  std::unique_ptr<TCvClientDataset> FDataSet;
  std::unique_ptr<TLongCompetitionSettings> FSettings;
  TLatestRounds FLatestRounds;
  QPointer<QWidget> FPanel;
  QToolBar *FToolBar;
  TCvDBGrid *FGrid;
  QStatusBar *FStatusBar;
  QLabel *FStatusPanels[3];
  QMenu *FPopupMenu;
  QMenu *FPrintMenu;
  QMenu *FEditModeMenu;
  QMenu *FVisibleDataMenu;
  QToolButton *FBtnEditMode;
  QToolButton *FBtnPrint;
  QAction *FPrintButtonAction;
  QActionGroup *FEditModeGroup;
  TVnFormStorage *FFormStorage;
  int FLanguageListener = 0;
  bool FUseRegisterCode = false;

  QString FQuestionDelete;
  QString FQuestionDeleteResults;
  QString FRecordsText;
  QString FPdfProgressText;
  QString FPdfDoneText;

public:
  // Actions by their component names.
  QAction *actRefresh = nullptr;
  QAction *actEditModeRegister = nullptr;
  QAction *actEditModeResult = nullptr;
  QAction *actNew = nullptr;
  QAction *actEdit = nullptr;
  QAction *actDelete = nullptr;
  QAction *actDeleteResults = nullptr;
  QAction *actScoreEdit = nullptr;
  QAction *actPrint = nullptr;
  QAction *actPrintParticipantResultGraphic = nullptr;
  QAction *actPrintParticipantResultText = nullptr;
  QAction *actHistory = nullptr;
  QAction *actQuickEditBoard = nullptr;
  QAction *actSaveVisibleParticpantResultsAsPDF = nullptr;
};
