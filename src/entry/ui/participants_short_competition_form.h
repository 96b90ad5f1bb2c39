#pragma once

#include <QColor>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

#include "app/main_window_services.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class TCvClientDataset;
class TCvDBGrid;
class TParticipantBO;
class TParticipantResult;
class TVnFilter;
class TVnFormStorage;

// The windows that the panel's actions open but that live in other parts
// of this layer. Each is filled in where its window is built; an action
// whose routine is empty is not shown, and a result form that is not there
// says so instead of opening.
struct TParticipantsPanelActions
{
  // The filter dialog; true when confirmed.
  std::function<bool(TVnFilter &filter)> EditFilter;
  // The clay-target squad sheet of the open competition.
  std::function<void()> ShotgunSquad;
  // The row participant's extra unlimited series, extra divisor series, year
  // history and all-round shot editor.
  std::function<void(int participantID)> UnlimitedSeries;
  std::function<void(int participantID)> DivisorSeries;
  std::function<void(int participantID)> YearResults;
  std::function<void(int participantID)> AllRoundShotEditor;
  // The list as shown, positioned on its first row.
  std::function<void(TCvClientDataset &dataset)> PrintParticipantList;
  // The result forms of linked disciplines and of shotgun disciplines; they
  // store the result themselves.
  std::function<bool(TParticipantResult &result)> EditResultMultiDiscipline;
  std::function<bool(TParticipantResult &result, bool live)> EditResultShotgun;
};

TParticipantsPanelActions &ParticipantsPanelActions();

// The working screen of open, international and simple matches: every
// participant of the open competition, with the actions to register, edit
// and delete them, to enter their results and to print, export and
// mail-merge them. The main window docks its panel; the same form runs as a
// modal participant chooser.
class TfrmParticipantsShortCompetition : public QDialog, public TVnParticipantsPanelForm
{
  Q_OBJECT

public:
  explicit TfrmParticipantsShortCompetition(QWidget *parent = nullptr);
  ~TfrmParticipantsShortCompetition() override;

  // ---- The panel of the main window --------------------------------------------
  QWidget *ParticipantsPanel() override;
  QWidget *ParticipantsGrid() override;
  // LoadParticipants.
  void RefreshList() override;

  // ---- Operations ----------------------------------------------------------------
  void LoadParticipants();
  // The result dispatcher for the current row.
  void EditParticipantResult();
  void EditParticipant(bool isNew);
  void DeleteParticipant();
  void DeleteResults();
  void EditFilter();
  void ExportParticipants();
  void MailMerge();
  void MailMergeWithTemplate(int index);
  void PrintParticipantList();
  void PrintClubParticipantList();
  void SaveVisibleResultsAsPDF();
  // Double click or Enter in the grid.
  void DefaultAction();
  // Sets every caption, hint, question and column caption.
  void ApplyLanguage();
  // Rebuilds the Word submenu from the recently used templates.
  void BuildRecentTemplatesMenu();

  // The form as a modal chooser; the chosen row is loaded into the
  // participant when one is given. True when a row was chosen.
  static bool ChooseParticipant(TParticipantBO *participant);

  // ---- State and components --------------------------------------------------------
  bool Docked() const { return FDocked; }
  // 0 register mode, 1 result mode.
  int EditMode() const;
  TVnFilter &Filter() const { return *FFilter; }
  TCvDBGrid *grdParticipants() const { return FGrid; }
  TCvClientDataset &cdsParticipants() const { return *FDataSet; }
  QToolBar *tbMain() const { return FToolBar; }
  QLabel *StatusPanel(int index) const;
  QMenu *pmParticipants() const { return FPopupMenu; }
  QMenu *miWordMergeSubMenu() const { return FWordMenu; }
  // The ParticipantID of the current row; 0 without one.
  int CurrentParticipantID() const;
  // The row (position in the grid's order) is painted pale yellow.
  bool RowHasComment(int position) const;

  // Stored as blue-green-red, blue in the high byte: a pale yellow.
  static constexpr unsigned KCommentColor = 0xA0FFFF;
  static QColor CommentColor();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QAction *NewAction(const char *name, int image = -1);
  void CreateActions();
  void CreateControls();
  void UpdateActionVisibility();
  void UpdateFilterButton();
  void SetupColumns();
  bool HasRow() const;
  void PrintCard(bool textVariant);
  void ForRow(const std::function<void(int participantID)> &routine);
  void RunListPrint(const std::function<void()> &print, const QString &orderBy);

  std::unique_ptr<TCvClientDataset> FDataSet;
  std::unique_ptr<TVnFilter> FFilter;
  QPointer<QWidget> FPanel;
  QWidget *FToolbarPanel;
  QToolBar *FToolBar;
  TCvDBGrid *FGrid;
  QStatusBar *FStatusBar;
  QLabel *FStatusPanels[3];
  QMenu *FPopupMenu;
  QMenu *FPrintMenu;
  QMenu *FEditModeMenu;
  QMenu *FListPrintMenu;
  QMenu *FWordMenu;
  QMenu *FVisibleDataMenu;
  QToolButton *FBtnEditMode;
  QToolButton *FBtnPrint;
  QToolButton *FBtnListPrint;
  QAction *FPrintButtonAction;
  QAction *FListPrintButtonAction;
  QActionGroup *FEditModeGroup;
  TVnFormStorage *FFormStorage;
  int FLanguageListener = 0;
  bool FDocked = true;
  bool FShotgunTarget = false;
  int FCompetitionType = 0;
  bool FUseRegisterCode = false;
  bool FUseUnlimitedSeries = false;
  bool FUseDivisor = false;

  QString FQuestionDelete;
  QString FQuestionDeleteResults;
  QString FRecordsText;
  QString FOnlyFinalistsText;
  QString FTeamIncompleteText;
  QString FNotAvailableText;
  QString FPdfProgressText;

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
  QAction *actMultiScoreEdit = nullptr;
  QAction *actUnlimitedSeries = nullptr;
  QAction *actDivisorSeries = nullptr;
  QAction *actYearResults = nullptr;
  QAction *actParticipantAllRoundShotEditor = nullptr;
  QAction *actPrint = nullptr;
  QAction *actPrintParticipantResultGraphic = nullptr;
  QAction *actPrintParticipantResultText = nullptr;
  QAction *actPrintTeamResult = nullptr;
  QAction *actPrintParticipantAccreditationCard = nullptr;
  QAction *actPrintParticipantList = nullptr;
  QAction *actPrintClubParticipantList = nullptr;
  QAction *actFilter = nullptr;
  QAction *actExport = nullptr;
  QAction *actWordMailMerge = nullptr;
  QAction *actSaveVisibleParticpantResultsAsPDF = nullptr;
};

// The form's language texts (section "forms.ParticipantsShortCompetition").
QString ParticipantsShortCompetitionText(const QString &key, const QString &defaultText);
