#pragma once

// What the main window needs of the layers above the application shell, and
// what they need of it. The main window lives in the program itself, but the
// participants panels and the lane-control windows belong to layers that the
// shell may not include. Each of those layers fills in its part here at
// start-up (from the program's main window folder); a part that nobody
// filled in is simply not there: no panel is docked, no lane window exists.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// ---- Participants panels ---------------------------------------------------------

// A participants panel form: created without owner, owned by the main window,
// which places the form's panel in itself. Freeing the form frees its panel
// too, wherever it was placed.
class TVnParticipantsPanelForm
{
public:
  virtual ~TVnParticipantsPanelForm();

  // The panel ("pnlParticipants") that the main window places in itself.
  virtual QWidget *ParticipantsPanel() = 0;
  // The participants grid ("grdParticipants") that gets the focus in the main
  // window; null when the panel has none to offer.
  virtual QWidget *ParticipantsGrid() = 0;
  // Rebuilds the panel's list from the database, keeping its position and sort.
  virtual void RefreshList() = 0;
};

using TVnParticipantsPanelFactory = std::function<std::unique_ptr<TVnParticipantsPanelForm>()>;

struct TVnEntryServices
{
  // The panel of competition type 1.
  TVnParticipantsPanelFactory CreateParticipantsLongCompetition;
  // The panel of competition type 3.
  TVnParticipantsPanelFactory CreateLigaParticipants;
  // The panel of competition type 5.
  TVnParticipantsPanelFactory CreateParticipantsTeamCompetition;
  // The panel of every other competition type.
  TVnParticipantsPanelFactory CreateParticipantsShortCompetition;
  // The open competition's teams as a list.
  std::function<void()> ExecuteTeams;
};

TVnEntryServices &EntryServices();

// ---- Lane-control windows and target-card readers ------------------------------

struct TVnLinkServices
{
  // The Häring lane-control window, created without owner on first use.
  std::function<QWidget *()> HaeringMainForm;
  std::function<bool()> HaeringMainFormExists;
  // Tells the Häring window that another competition was opened.
  std::function<void()> HaeringApplyCompetition;
  // Offers the replay of a recorded communication log in the Häring window.
  std::function<void()> HaeringShowLogReplay;
  // The Intarso lane-control window, created without owner on first use.
  std::function<QWidget *()> IntarsoMainForm;
  std::function<void()> IntarsoShowLogReplay;
  // The choice of the target-card reader of this workstation.
  std::function<void()> ChooseTargetReader;
  // The target-card reader test window.
  std::function<void()> TargetReaderTest;
};

TVnLinkServices &LinkServices();

// ---- The main window, for the windows above it -----------------------------------

// The lane-control windows refresh the docked participants panel while they
// store results. The main window registers its routine for its lifetime.
void SetMainWindowRefreshParticipants(std::function<void()> routine);
// Runs the main window's routine; nothing without a main window.
void RefreshMainWindowParticipants();
