#pragma once

#include <QColor>

#include <functional>
#include <memory>

#include "entry/ui/participants_panel_form.h"

class QToolButton;
class TCvClientDataset;
class TParticipantBO;
class TParticipantResult;
class TVnFilter;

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
class TfrmParticipantsShortCompetition : public TfrmParticipantsPanel
{
  Q_OBJECT

public:
  explicit TfrmParticipantsShortCompetition(QWidget *parent = nullptr);
  ~TfrmParticipantsShortCompetition() override;

  // ---- Operations ----------------------------------------------------------------
  void LoadParticipants() override;
  // The result dispatcher for the current row.
  void EditParticipantResult();
  void EditFilter();
  void ExportParticipants();
  void MailMerge();
  void MailMergeWithTemplate(int index);
  void PrintParticipantList();
  void PrintClubParticipantList();
  void SaveVisibleResultsAsPDF();
  void DefaultAction() override;
  // Sets every caption, hint, question and column caption.
  void ApplyLanguage();
  // Rebuilds the Word submenu from the recently used templates.
  void BuildRecentTemplatesMenu();

  // The form as a modal chooser; the chosen row is loaded into the
  // participant when one is given. True when a row was chosen.
  static bool ChooseParticipant(TParticipantBO *participant);

  // ---- State and components --------------------------------------------------------
  bool Docked() const { return FDocked; }
  TVnFilter &Filter() const { return *FFilter; }
  QMenu *miWordMergeSubMenu() const { return FWordMenu; }

protected:
  void SetupColumns() override;
  void UpdateActionVisibility() override;

private:
  void CreateActions();
  void CreateControls();
  void UpdateFilterButton();
  void PrintCard(bool textVariant);
  void ForRow(const std::function<void(int participantID)> &routine);
  void RunListPrint(const std::function<void()> &print, const QString &orderBy);

  std::unique_ptr<TVnFilter> FFilter;
  QMenu *FListPrintMenu;
  QMenu *FWordMenu;
  QToolButton *FBtnListPrint;
  QAction *FListPrintButtonAction;
  bool FDocked = true;
  bool FShotgunTarget = false;
  int FCompetitionType = 0;
  bool FUseUnlimitedSeries = false;
  bool FUseDivisor = false;

  QString FOnlyFinalistsText;
  QString FTeamIncompleteText;
  QString FNotAvailableText;

public:
  // Actions by their component names.
  QAction *actMultiScoreEdit = nullptr;
  QAction *actUnlimitedSeries = nullptr;
  QAction *actDivisorSeries = nullptr;
  QAction *actYearResults = nullptr;
  QAction *actParticipantAllRoundShotEditor = nullptr;
  QAction *actPrintTeamResult = nullptr;
  QAction *actPrintParticipantAccreditationCard = nullptr;
  QAction *actPrintParticipantList = nullptr;
  QAction *actPrintClubParticipantList = nullptr;
  QAction *actFilter = nullptr;
  QAction *actExport = nullptr;
  QAction *actWordMailMerge = nullptr;
};

// The form's language texts (section "forms.ParticipantsShortCompetition").
QString ParticipantsShortCompetitionText(const QString &key, const QString &defaultText);
