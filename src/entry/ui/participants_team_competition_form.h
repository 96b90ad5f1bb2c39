#pragma once

#include <functional>
#include <memory>

#include "entry/ui/two_team_slot_panel.h"
#include "model/team_competition_settings.h"
#include "model/team_match_participants.h"

class QAction;
class QLabel;
class QLineEdit;

// The working screen of a team match (competition kind 5): a home and a
// visiting team, each with its competing and reserve positions, every
// shooter's score raised by a handicap, and the team totals of the best
// scores. Live result entry, and the result sheet filled into a copy of the
// spreadsheet template. The main window docks its panel.
class TfrmParticipantsTeamCompetition
    : public TTwoTeamSlotPanelOf<TTeamCompetitionSettings, TTeamMatchParticipants>
{
  Q_OBJECT

public:
  explicit TfrmParticipantsTeamCompetition(QWidget *parent = nullptr);
  ~TfrmParticipantsTeamCompetition() override;

  // ---- Operations ----------------------------------------------------------------
  // Settings and slots in one transaction; the team scores afterwards.
  void StoreTeamMatch();
  void ReadControls() override;
  void ComputeTeamScores();
  // A key typed in the handicap column of the current cell; true when the key
  // was the column's (it never reaches a cell editor).
  bool HandicapKey(QChar key);
  void ClearHandicap();
  // Fills a new copy of the template and opens it; errors are shown.
  void ExportToExcel();
  void ApplyLanguage() override;

  // Where the filled copy goes to be opened; the desktop's program for
  // spreadsheets unless a caller (a test) puts something else here.
  static std::function<void(const QString &fileName)> &OpenExportedWorkbook();
  // The folder of the template and the folder of the copies.
  static QString TemplateFolder();
  static QString ExportFolder();

  // ---- Components --------------------------------------------------------------------
  QLineEdit *edClassCode() const { return FEdClassCode; }
  QLabel *TeamTotal(int team) const { return FTotals[team == 2 ? 1 : 0]; }
  // Which template the export looks for and where, and whether it is there.
  QLabel *lblGebTemplate() const { return FLblGebTemplate; }

  // Reserve positions are painted light red (stored as blue-green-red).
  static constexpr unsigned KReserveColor = 0xCFCFFF;

protected:
  int SlotParticipantID() const override;
  // The slot of the current cell gets the participant and its handicap.
  void PutIntoSlot(int participantID) override;
  bool MarkSlotDeleted() override;
  QString SlotRowsSQL() const override;
  void ShowMatch() override;
  void SizeGrids() override;
  void FillGrids() override;
  void ComputeScores() override;
  void UpdateActionVisibility() override;
  QBrush RowBrush(const QTableWidget &grid, int position) const override;
  bool ValueKey(QChar key) override;
  void ClearValue() override;

private:
  void CreateActions();
  void CreateControls();
  int Positions() const;
  // The template line below the settings, as the template folder is now.
  void ShowGebTemplate();

  QLabel *FTotals[2] = {};
  QLabel *FLblGebTemplate = nullptr;
  QLineEdit *FEdClassCode = nullptr;
  QLabel *FLblClassCode = nullptr;

public:
  QAction *actPrintTeamCompetitionResults = nullptr;
  QAction *actGEBExportToExcel = nullptr;
};
