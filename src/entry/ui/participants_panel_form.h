#pragma once

#include <functional>
#include <initializer_list>
#include <memory>

#include "entry/ui/participants_panel_base.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QStatusBar;
class QToolButton;
class TCvClientDataset;
class TCvDBGrid;
class TFwQuery;
class TFwTransactionScope;
class TVnFormStorage;

// What the participant panels of the short (open, international, simple
// match) and long (period) competitions have alike: the grid of
// participants over a client dataset with its status bar and tool bar, the
// edit mode that double click and Enter follow (one stored "EditMode" for
// both), the register, edit, delete and delete-results actions, the
// participant card prints, and the export of the listed rows' cards as PDF
// files. Each panel adds its own columns, query, result entry and actions.
class TfrmParticipantsPanel : public TParticipantsPanelBase
{
  Q_OBJECT

public:
  ~TfrmParticipantsPanel() override;

  // ---- The panel of the main window --------------------------------------------
  QWidget *ParticipantsGrid() override;

  // ---- Operations ----------------------------------------------------------------
  // The participant editor for a new participant of the competition or the
  // current row; the list reloads on the stored row when confirmed.
  void EditParticipant(bool isNew);
  // Each asks first, then deletes and reloads.
  void DeleteParticipant();
  void DeleteResults();

  // ---- State and components --------------------------------------------------------
  // 0 register mode, 1 result mode.
  int EditMode() const;
  TCvDBGrid *grdParticipants() const { return FGrid; }
  TCvClientDataset &cdsParticipants() const { return *FDataSet; }
  QLabel *StatusPanel(int index) const;
  QMenu *pmParticipants() const { return FPopupMenu; }
  // The ParticipantID of the current row; 0 without one.
  int CurrentParticipantID() const;
  // The row (position in the grid's order) is painted pale yellow.
  bool RowHasComment(int position) const;

  // Stored as blue-green-red, blue in the high byte: a pale yellow.
  static constexpr unsigned KCommentColor = 0xA0FFFF;
  static QColor CommentColor();

  // Actions by their component names, besides the shared ones.
  QAction *actEditModeRegister = nullptr;
  QAction *actEditModeResult = nullptr;
  QAction *actDeleteResults = nullptr;
  QAction *actSaveVisibleParticpantResultsAsPDF = nullptr;

protected:
  // texts: the panel's own language section.
  TfrmParticipantsPanel(QWidget *parent, const QString &name, const TLanguageLazyValueLookup &texts);

  bool eventFilter(QObject *watched, QEvent *event) override;
  // Double click and Enter run the default action through here.
  virtual void GridDefaultAction();
  virtual void SetupColumns() = 0;
  virtual void UpdateActionVisibility() = 0;

  // The actions of both panels, named, with their shortcuts; the register
  // and edit actions already do their work.
  void CreateCommonActions();
  // The panel with its tool bar (still empty) and the edit-mode, print and
  // visible-data menus.
  void CreatePanel();
  void AddButton(QAction *action, const QString &name);
  // A drop-down button; with a default action a click runs it.
  QAction *AddMenuButton(QToolButton *&button, QMenu *menu, const QString &name, QAction *defaultAction);
  // Refresh, the edit mode, New, Edit, Delete, the print drop-down and
  // result entry: the tool bar starts alike on both panels.
  void AddCommonButtons();
  // The grid, its context menu (empty) and the status bar.
  void CreateGrid();
  // New, Edit, Delete, Delete results, then the print menu.
  void AddCommonMenuItems();
  // Lays the panel out; keys work wherever the panel is placed.
  void FinishPanel(std::initializer_list<QAction *> keys);
  // Binds the form storage and the grid's stored layout, and checks the
  // stored edit mode.
  void RestoreStorage();

  // Caption and hint of each action from the panel's texts.
  void ApplyActionTexts(std::initializer_list<TActionText> texts);
  // The title, the common menus, the edit-mode button and the messages.
  void ApplyCommonTexts();

  bool HasRow() const;
  // Whether the list shows register codes (an input setting).
  void ReadUseRegisterCode();
  // Fills the dataset from the query in the scope, keeping the grid's
  // position and layout, and shows the row count.
  void LoadRows(TFwTransactionScope &scope, const QString &sql,
                const std::function<void(TFwQuery &query)> &setParams);
  // Writes one PDF card of the round for each listed row that has one,
  // showing the progress; returns the cards written and the rows skipped.
  struct TPdfCards
  {
    QString Folder;
    int Written = 0;
    int Skipped = 0;
  };
  TPdfCards SaveCardsAsPDF(int round, const std::function<bool(int participantID)> &hasCard);

  const TLanguageLazyValueLookup &FTexts;
  std::unique_ptr<TCvClientDataset> FDataSet;
  QWidget *FToolbarPanel = nullptr;
  TCvDBGrid *FGrid = nullptr;
  QStatusBar *FStatusBar = nullptr;
  QLabel *FStatusPanels[3] = {};
  QMenu *FEditModeMenu = nullptr;
  QMenu *FVisibleDataMenu = nullptr;
  QToolButton *FBtnEditMode = nullptr;
  QActionGroup *FEditModeGroup = nullptr;
  TVnFormStorage *FFormStorage = nullptr;
  bool FUseRegisterCode = false;

  QString FQuestionDelete;
  QString FQuestionDeleteResults;
  QString FRecordsText;
  QString FPdfProgressText;
};
