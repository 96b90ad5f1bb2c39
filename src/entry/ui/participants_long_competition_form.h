#pragma once

#include <memory>

#include "entry/participants_long_competition.h"
#include "entry/ui/participants_panel_form.h"

class TLongCompetitionSettings;

// The working screen of a period competition: every participant with the
// period total and average and the totals of the four most recent rounds,
// and the actions to register participants, enter a round result, edit the
// previous-period values, open the quick entry board and print the round
// cards. The main window docks its panel.
class TfrmParticipantsLongCompetition : public TfrmParticipantsPanel
{
  Q_OBJECT

public:
  explicit TfrmParticipantsLongCompetition(QWidget *parent = nullptr);
  ~TfrmParticipantsLongCompetition() override;

  // ---- Operations ----------------------------------------------------------------
  void LoadParticipants() override;
  // Asks the round and opens the result form of the current row for it.
  void EditRoundResult();
  void EditHistory();
  void QuickEditBoard();
  void SaveVisibleResultsAsPDF();
  void DefaultAction() override;
  // Sets every caption, hint, question and column caption.
  void ApplyLanguage();

  // ---- State and components --------------------------------------------------------
  // The rounds of the four round columns, most recent first; -1 for none.
  const TLatestRounds &LatestRounds() const { return FLatestRounds; }

protected:
  // A failing default action says why here and leaves the panel as it was.
  void GridDefaultAction() override;
  void SetupColumns() override;
  void UpdateActionVisibility() override;

private:
  void CreateActions();
  void CreateControls();
  void PrintCard(bool textVariant);

  std::unique_ptr<TLongCompetitionSettings> FSettings;
  TLatestRounds FLatestRounds;
  QString FPdfDoneText;

public:
  // Actions by their component names.
  QAction *actHistory = nullptr;
  QAction *actQuickEditBoard = nullptr;
};
