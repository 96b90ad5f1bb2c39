#pragma once

#include <QDialog>
#include <QPointer>

#include <map>
#include <memory>
#include <utility>

#include "app/main_window_services.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolBar;
class QToolButton;
class TLigaParticipants;
class TLigaSettings;

// The working screen of a league match (competition kind 3): the two teams
// side by side, one row per position, the duel points of each position, the
// match settings and the colours of the league monitor, and live result
// entry. The main window docks its panel.
class TfrmLigaParticipants : public QDialog, public TVnParticipantsPanelForm
{
  Q_OBJECT

public:
  explicit TfrmLigaParticipants(QWidget *parent = nullptr);
  ~TfrmLigaParticipants() override;

  QWidget *ParticipantsPanel() override;
  QWidget *ParticipantsGrid() override;
  // LoadParticipants.
  void RefreshList() override;

  // ---- Operations ----------------------------------------------------------------
  void LoadParticipants();
  // Settings and slots in one transaction; the duel points afterwards.
  void StoreLeague();
  // The controls into the settings group (nothing while loading).
  void ReadControls();
  void ComputeDuelPoints();
  // The slot actions work on the current cell.
  void SetCurrentCell(int team, int position);
  int CurrentTeam() const { return FCurrentTeam; }
  int CurrentPosition() const { return FCurrentPosition; }
  void EditParticipant(bool isNew);
  void AssignExistingParticipant();
  void DeleteParticipant();
  void EditResult();
  void DefaultAction();
  // A key typed in the shoot-off column of the current cell; true when the
  // key was the column's (it never reaches a cell editor).
  bool ShootOffKey(QChar key);
  void ClearShootOff();
  // The colour dialog for a colour panel (0 background, 1 team A, 2 team B,
  // 3 estimated, 4 highlight, 5..7 the shot colours).
  void EditColor(int index);
  void ChooseTeamClub(int team);
  void ApplyLanguage();

  // ---- Components --------------------------------------------------------------------
  QTableWidget *sgTeam(int team) const { return team == 2 ? FGrid2 : FGrid1; }
  QComboBox *cbParticipantsPerTeam() const { return FCbParticipantsPerTeam; }
  QLineEdit *edPointsByWin() const { return FEdPoints[0]; }
  QLineEdit *edPointsByEqual() const { return FEdPoints[1]; }
  QLineEdit *edPointsByLose() const { return FEdPoints[2]; }
  QLineEdit *edTeamName(int team) const { return team == 2 ? FEdTeam2Name : FEdTeam1Name; }
  QFrame *ColorPanel(int index) const { return FColorPanels[index]; }
  QRadioButton *rbDisplayType(int displayType) const;
  QToolBar *tbMain() const { return FToolBar; }
  TLigaSettings &Settings() const { return *FSettings; }
  TLigaParticipants &Slots() const { return *FSlots; }
  bool Loading() const { return FLoading; }

  // The current position of the current team is painted light green
  // (stored as blue-green-red).
  static constexpr unsigned KCurrentColor = 0xCFFFCF;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct TDuelRow
  {
    QString FullName;
    bool HasTotal = false;
    int Total = 0;
  };

  QAction *NewAction(const char *name, int image = -1);
  void CreateActions();
  void CreateControls();
  QWidget *CreateSettingsBox();
  void UpdateActionVisibility();
  void SizeGrids();
  void FillGrids();
  void PaintGrids();
  void SetColorPanel(int index, int color);
  int ColorOfPanel(int index) const;
  int SlotParticipantID() const;
  // Stores after a control was left: read, store.
  void ControlChanged();

  std::unique_ptr<TLigaSettings> FSettings;
  std::unique_ptr<TLigaParticipants> FSlots;
  // Keyed by (team, position).
  std::map<std::pair<int, int>, TDuelRow> FRows;
  QPointer<QWidget> FPanel;
  QToolBar *FToolBar = nullptr;
  QTableWidget *FGrid1 = nullptr;
  QTableWidget *FGrid2 = nullptr;
  QMenu *FPopupMenu = nullptr;
  QMenu *FPrintMenu = nullptr;
  QToolButton *FBtnPrint = nullptr;
  QAction *FPrintButtonAction = nullptr;
  QComboBox *FCbParticipantsPerTeam = nullptr;
  QLabel *FLblParticipantsPerTeam = nullptr;
  QLineEdit *FEdPoints[3] = {};
  QLabel *FLblPoints[3] = {};
  QLineEdit *FEdTeam1Name = nullptr;
  QLineEdit *FEdTeam2Name = nullptr;
  QLabel *FLblTeam[2] = {};
  QPushButton *FBtnClub[2] = {};
  QWidget *FGbColors = nullptr;
  QFrame *FColorPanels[8] = {};
  QLabel *FColorLabels[8] = {};
  QWidget *FGbDisplayType = nullptr;
  QRadioButton *FRbDisplay[4] = {};
  QButtonGroup *FDisplayGroup = nullptr;
  int FLanguageListener = 0;
  int FCurrentTeam = 1;
  int FCurrentPosition = 2;
  bool FLoaded = false;
  bool FLoading = false;

public:
  QAction *actRefresh = nullptr;
  QAction *actNew = nullptr;
  QAction *actEdit = nullptr;
  QAction *actDelete = nullptr;
  QAction *actAssignExistingParticipant = nullptr;
  QAction *actScoreEdit = nullptr;
  QAction *actPrint = nullptr;
  QAction *actPrintParticipantResultGraphic = nullptr;
  QAction *actPrintParticipantResultText = nullptr;
  QAction *actPrintLigaResults = nullptr;
};
