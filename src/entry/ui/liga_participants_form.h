#pragma once

#include <memory>

#include "entry/ui/two_team_slot_panel.h"
#include "model/liga_participants.h"
#include "model/liga_settings.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

// The working screen of a league match (competition kind 3): the two teams
// side by side, one row per position, the duel points of each position, the
// match settings and the colours of the league monitor, and live result
// entry. The main window docks its panel.
class TfrmLigaParticipants : public TTwoTeamSlotPanelOf<TLigaSettings, TLigaParticipants>
{
  Q_OBJECT

public:
  explicit TfrmLigaParticipants(QWidget *parent = nullptr);
  ~TfrmLigaParticipants() override;

  // ---- Operations ----------------------------------------------------------------
  // Settings and slots in one transaction; the duel points afterwards.
  void StoreLeague();
  void ReadControls() override;
  void ComputeDuelPoints();
  // A key typed in the shoot-off column of the current cell; true when the
  // key was the column's (it never reaches a cell editor).
  bool ShootOffKey(QChar key);
  void ClearShootOff();
  // The colour dialog for a colour panel (0 background, 1 team A, 2 team B,
  // 3 estimated, 4 highlight, 5..7 the shot colours).
  void EditColor(int index);
  void ApplyLanguage() override;

  // ---- Components --------------------------------------------------------------------
  QComboBox *cbParticipantsPerTeam() const { return FCbParticipantsPerTeam; }
  QLineEdit *edPointsByWin() const { return FEdPoints[0]; }
  QLineEdit *edPointsByEqual() const { return FEdPoints[1]; }
  QLineEdit *edPointsByLose() const { return FEdPoints[2]; }
  QFrame *ColorPanel(int index) const { return FColorPanels[index]; }
  QRadioButton *rbDisplayType(int displayType) const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  int SlotParticipantID() const override;
  void PutIntoSlot(int participantID) override;
  bool MarkSlotDeleted() override;
  QString SlotRowsSQL() const override;
  void ShowMatch() override;
  void SizeGrids() override;
  void FillGrids() override;
  void ComputeScores() override;
  void UpdateActionVisibility() override;
  bool ValueKey(QChar key) override;
  void ClearValue() override;

private:
  void CreateActions();
  void CreateControls();
  QWidget *CreateSettingsBox();
  void SetColorPanel(int index, int color);
  int ColorOfPanel(int index) const;

  QComboBox *FCbParticipantsPerTeam = nullptr;
  QLabel *FLblParticipantsPerTeam = nullptr;
  QLineEdit *FEdPoints[3] = {};
  QLabel *FLblPoints[3] = {};
  QWidget *FGbColors = nullptr;
  QFrame *FColorPanels[8] = {};
  QLabel *FColorLabels[8] = {};
  QWidget *FGbDisplayType = nullptr;
  QRadioButton *FRbDisplay[4] = {};
  QButtonGroup *FDisplayGroup = nullptr;

public:
  QAction *actPrintLigaResults = nullptr;
};
