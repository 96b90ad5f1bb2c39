#pragma once

#include <QLineEdit>

#include <initializer_list>
#include <map>
#include <memory>
#include <utility>

#include "entry/ui/participants_panel_base.h"
#include "framework/sql_transaction.h"

class QAction;
class QEvent;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;

// What the match panels with two teams side by side share (league, team
// match): one grid per team with a title row and one row per position, the
// slot actions on the current cell (new, edit, assign, delete, result entry),
// the team names with their club choice, the print button, the keys of the
// grids, and the store after each edit. A panel fills in its own match
// records, its value column (shoot-off, handicap) and what it computes from
// the scores.
class TTwoTeamSlotPanel : public TParticipantsPanelBase
{
public:
  // One row of the team grids as the database gives it.
  struct TSlotRow
  {
    QString FullName;
    bool HasTotal = false;
    double Total = 0;
  };

  // The current position of the current team is painted light green
  // (stored as blue-green-red).
  static constexpr unsigned KCurrentColor = 0xCFFFCF;

  QWidget *ParticipantsGrid() override;

  // The match records and the rows, then the controls and the grids.
  void LoadParticipants() override;
  // The controls into the match records (nothing while loading).
  virtual void ReadControls() = 0;
  // The slot actions work on the current cell (a team position, where the
  // grid panels work on a row of participants).
  void SetCurrentCell(int team, int position);
  int CurrentTeam() const { return FCurrentTeam; }
  int CurrentPosition() const { return FCurrentPosition; }
  void EditParticipant(bool isNew);
  void AssignExistingParticipant();
  void DeleteParticipant();
  void EditResult();
  void DefaultAction() override;
  void ChooseTeamClub(int team);

  QTableWidget *sgTeam(int team) const { return team == 2 ? FGrid2 : FGrid1; }
  QLineEdit *edTeamName(int team) const { return team == 2 ? FEdTeam2Name : FEdTeam1Name; }
  bool Loading() const { return FLoading; }

  QAction *actAssignExistingParticipant = nullptr;

protected:
  // valueColumn: the grid column that takes typed values; storeClubAtOnce:
  // a chosen team club is stored at once rather than with the next edit.
  TTwoTeamSlotPanel(QWidget *parent, int valueColumn, bool storeClubAtOnce);

  // ---- What a panel fills in -------------------------------------------------------
  virtual int CompetitionID() const = 0;
  virtual int TeamClubID(int team) const = 0;
  virtual void SetTeamClubID(int team, int clubID) = 0;
  // The participant of the current slot, 0 for none.
  virtual int SlotParticipantID() const = 0;
  // The current slot (made when missing) gets the participant, and is stored.
  virtual void PutIntoSlot(int participantID) = 0;
  // Marks the current slot deleted; false when there is none.
  virtual bool MarkSlotDeleted() = 0;
  // The match records: loaded, stored (in the caller's transaction).
  virtual void LoadMatch(TFwCustomSQLTransaction &transaction) = 0;
  virtual void StoreMatchRecords(TFwCustomSQLTransaction &transaction) = 0;
  // The query of the grid rows (see SlotRowsQuery).
  virtual QString SlotRowsSQL() const = 0;
  // The loaded match records into the controls.
  virtual void ShowMatch() = 0;
  virtual void SizeGrids() = 0;
  virtual void FillGrids() = 0;
  // What follows from the scores (duel points, team totals).
  virtual void ComputeScores() = 0;
  virtual void UpdateActionVisibility();
  // The background of a row that is not the current one.
  virtual QBrush RowBrush(const QTableWidget &grid, int position) const;
  // A key typed into the value column; true when it was the column's.
  virtual bool ValueKey(QChar key) = 0;
  virtual void ClearValue() = 0;

  // ---- Building blocks --------------------------------------------------------------
  // The rows of the team grids from the slot table: name and whole-ring
  // total of each slotted participant.
  static QString SlotRowsQuery(const char *slotTable);
  // The shared actions and their connections.
  void CreateSlotActions();
  // The panel, its tool bar up to result entry and the popup menu of the
  // grids; a panel adds its own actions behind.
  void CreateToolBarAndMenus();
  // A team grid with its widths, keys and mouse handling.
  QTableWidget *CreateTeamGrid(int team, const int (&widths)[5]);
  // Label, name edit and club button of both teams, from row firstRow on.
  void CreateTeamNameRows(QWidget *parent, QGridLayout *fields, int firstRow);
  // The panel's layout: tool bar, grids, the settings below; result entry
  // and participant edit keys on the panel.
  void LayOutPanel(QLayout *grids, QWidget *settingsBox, QLayout *settingsFields);
  // Rows (title and positions) and heights of both grids.
  void SetGridRows(int positions);
  // The widths were chosen for a smaller font: a title is never cut off.
  void FitGridWidths(const int (&widths)[5]);
  // The title row of a grid.
  static void SetGridTitles(QTableWidget &grid, const QString (&titles)[5]);
  // The shared actions' texts, the panel's own, and the print menu.
  void ApplyActionTexts(const TLanguageLazyValueLookup &texts, std::initializer_list<TActionText> own);
  void PaintGrids();
  // Settings and slots in one transaction; the scores afterwards.
  void StoreMatch();
  // Stores after a control was left: read, store.
  void ControlChanged();
  // Form storage and the language listener, at the end of a panel's
  // constructor.
  void StartPanel(const QString &storagePath);
  // The last edits stored and the docked panel deleted, from a panel's
  // destructor (while its records still exist).
  void FinishPanel();
  bool eventFilter(QObject *watched, QEvent *event) override;
  virtual void ApplyLanguage() = 0;

  // Keyed by (team, position).
  std::map<std::pair<int, int>, TSlotRow> FRows;
  QTableWidget *FGrid1 = nullptr;
  QTableWidget *FGrid2 = nullptr;
  QLineEdit *FEdTeam1Name = nullptr;
  QLineEdit *FEdTeam2Name = nullptr;
  QLabel *FLblTeam[2] = {};
  QPushButton *FBtnClub[2] = {};
  int FCurrentTeam = 1;
  int FCurrentPosition = 2;
  bool FLoaded = false;
  bool FLoading = false;

private:
  const int FValueColumn;
  const bool FStoreClubAtOnce;
};

// The part of a two-team panel that only depends on the types of its match
// settings and slot list: both keep the competition, the team clubs and the
// team names the same way.
template <class TSettings, class TSlots> class TTwoTeamSlotPanelOf : public TTwoTeamSlotPanel
{
public:
  TSettings &Settings() const { return *FSettings; }
  TSlots &Slots() const { return *FSlots; }

protected:
  TTwoTeamSlotPanelOf(QWidget *parent, int valueColumn, bool storeClubAtOnce)
      : TTwoTeamSlotPanel(parent, valueColumn, storeClubAtOnce), FSettings(std::make_unique<TSettings>()),
        FSlots(std::make_unique<TSlots>())
  {
  }

  // The open competition for the records, from a panel's constructor.
  void SetCompetition(int competitionID)
  {
    FSettings->SetCompetitionID(competitionID);
    FSlots->SetCompetitionID(competitionID);
  }
  int CompetitionID() const override { return FSettings->GetCompetitionID(); }
  int TeamClubID(int team) const override
  {
    return team == 1 ? FSettings->GetTeamClubID1() : FSettings->GetTeamClubID2();
  }
  void SetTeamClubID(int team, int clubID) override
  {
    if (team == 1)
      FSettings->SetTeamClubID1(clubID);
    else
      FSettings->SetTeamClubID2(clubID);
  }
  void LoadMatch(TFwCustomSQLTransaction &transaction) override
  {
    transaction.Load(*FSettings);
    transaction.Load(*FSlots);
  }
  void StoreMatchRecords(TFwCustomSQLTransaction &transaction) override
  {
    transaction.Store(*FSettings);
    transaction.Store(*FSlots);
  }
  void ShowTeamNames()
  {
    FEdTeam1Name->setText(FSettings->GetTeamDescription1());
    FEdTeam2Name->setText(FSettings->GetTeamDescription2());
  }
  void ReadTeamNames()
  {
    FSettings->SetTeamDescription1(FEdTeam1Name->text());
    FSettings->SetTeamDescription2(FEdTeam2Name->text());
  }

  std::unique_ptr<TSettings> FSettings;
  std::unique_ptr<TSlots> FSlots;
};
