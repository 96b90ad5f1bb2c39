#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "app/main_window_services.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolBar;
class QToolButton;
class TTeamCompetitionSettings;
class TTeamMatchParticipants;

// The working screen of a team match (competition kind 5): a home and a
// visiting team, each with its competing and reserve positions, every
// shooter's score raised by a handicap, and the team totals of the best
// scores. Live result entry, and the result sheet filled into a copy of the
// spreadsheet template. The main window docks its panel.
class TfrmParticipantsTeamCompetition : public QDialog, public TVnParticipantsPanelForm
{
  Q_OBJECT

public:
  explicit TfrmParticipantsTeamCompetition(QWidget *parent = nullptr);
  ~TfrmParticipantsTeamCompetition() override;

  QWidget *ParticipantsPanel() override;
  QWidget *ParticipantsGrid() override;
  // LoadParticipants.
  void RefreshList() override;

  // ---- Operations ----------------------------------------------------------------
  void LoadParticipants();
  // Settings and slots in one transaction; the team scores afterwards.
  void StoreTeamMatch();
  // The controls into the settings group (nothing while loading).
  void ReadControls();
  void ComputeTeamScores();
  void SetCurrentCell(int team, int position);
  int CurrentTeam() const { return FCurrentTeam; }
  int CurrentPosition() const { return FCurrentPosition; }
  void EditParticipant(bool isNew);
  void AssignExistingParticipant();
  void DeleteParticipant();
  void EditResult();
  void DefaultAction();
  // A key typed in the handicap column of the current cell; true when the key
  // was the column's (it never reaches a cell editor).
  bool HandicapKey(QChar key);
  void ClearHandicap();
  void ChooseTeamClub(int team);
  // Fills a new copy of the template and opens it; errors are shown.
  void ExportToExcel();
  void ApplyLanguage();

  // Where the filled copy goes to be opened; the desktop's program for
  // spreadsheets unless a caller (a test) puts something else here.
  static std::function<void(const QString &fileName)> &OpenExportedWorkbook();
  // The folder of the template and the folder of the copies.
  static QString TemplateFolder();
  static QString ExportFolder();

  // ---- Components --------------------------------------------------------------------
  QTableWidget *sgTeam(int team) const { return team == 2 ? FGrid2 : FGrid1; }
  QLineEdit *edTeamName(int team) const { return team == 2 ? FEdTeam2Name : FEdTeam1Name; }
  QLineEdit *edClassCode() const { return FEdClassCode; }
  QLabel *TeamTotal(int team) const { return FTotals[team == 2 ? 1 : 0]; }
  QToolBar *tbMain() const { return FToolBar; }
  TTeamCompetitionSettings &Settings() const { return *FSettings; }
  TTeamMatchParticipants &Slots() const { return *FSlots; }
  bool Loading() const { return FLoading; }

  // Colours stored as blue-green-red: the current position light green, the
  // reserve positions light red.
  static constexpr unsigned KCurrentColor = 0xCFFFCF;
  static constexpr unsigned KReserveColor = 0xCFCFFF;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct TSlotRow
  {
    QString FullName;
    bool HasTotal = false;
    double Total = 0;
  };

  QAction *NewAction(const char *name, int image = -1);
  void CreateActions();
  void CreateControls();
  void UpdateActionVisibility();
  void SizeGrids();
  void FillGrids();
  void PaintGrids();
  int Positions() const;
  int SlotParticipantID() const;
  // The slot of the current cell gets the participant and its handicap.
  void PutIntoSlot(int participantID);
  // Stores after a control was left: read, store.
  void ControlChanged();

  std::unique_ptr<TTeamCompetitionSettings> FSettings;
  std::unique_ptr<TTeamMatchParticipants> FSlots;
  // Keyed by (team, position).
  std::map<std::pair<int, int>, TSlotRow> FRows;
  QPointer<QWidget> FPanel;
  QToolBar *FToolBar = nullptr;
  QTableWidget *FGrid1 = nullptr;
  QTableWidget *FGrid2 = nullptr;
  QLabel *FTotals[2] = {};
  QMenu *FPopupMenu = nullptr;
  QMenu *FPrintMenu = nullptr;
  QToolButton *FBtnPrint = nullptr;
  QAction *FPrintButtonAction = nullptr;
  QLineEdit *FEdTeam1Name = nullptr;
  QLineEdit *FEdTeam2Name = nullptr;
  QLineEdit *FEdClassCode = nullptr;
  QLabel *FLblTeam[2] = {};
  QLabel *FLblClassCode = nullptr;
  QPushButton *FBtnClub[2] = {};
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
  QAction *actPrintTeamCompetitionResults = nullptr;
  QAction *actGEBExportToExcel = nullptr;
};
