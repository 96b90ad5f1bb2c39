/*
 * Shared base of the result viewer dialogs. It owns the scoreboard window, makes a result-list
 * builder for the open competition on first use, and connects the viewer's source callbacks to
 * that builder. Execute runs Prepare, the modal exec and Finish in that order. Subclasses create
 * FViewer in their constructors, and the shown ones override Prepare to fill viewer data before
 * they call the base Prepare.
 */
#include "displays/ui/result_viewer_base_form.h"

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/ui/form_storage.h"
#include "displays/result_viewer.h"
#include "displays/ui/scorebord_control.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_type_bo.h"
#include "model/competition_discipline_types.h"
#include "model/competition_management.h"
#include "model/display_setting.h"
#include "model/long_competition_settings.h"
#include "model/result_view.h"
#include "scoring/competition_result_list.h"

TfrmResultViewerBase::TfrmResultViewerBase(QWidget *parent, bool hideCursor)
    // Both viewers keep one placement.
    : TScorebordWindow<QDialog>(parent, QStringLiteral("frmResultViewer"), hideCursor)
{
  // The starting size, used until Prepare restores the kept placement.
  resize(800, 600);
}

TfrmResultViewerBase::~TfrmResultViewerBase()
{
  FScorebord->Scorebord().SetActive(false);
}

TCompetitionResultList &TfrmResultViewerBase::Builder()
{
  // Made once and then reused by every BuildList and ResetListedGroups call.
  if (!FBuilder)
  {
    FBuilder = std::make_unique<TCompetitionResultList>(VnDatabase().GetConnection(),
                                                        CompetitionManagement().GetCompetition());
    FBuilder->LoadCompetitionSettings();
  }
  return *FBuilder;
}

void TfrmResultViewerBase::ConnectSource()
{
  TResultViewerSource &source = FViewer->Source;
  // Only empty callbacks are filled in, so a source that was set beforehand is kept, and a second
  // call changes nothing.
  if (!source.BuildList)
    source.BuildList = [this](int kind, int classID, TResultViewerLists &lists)
    {
      TCompetitionResultList &builder = Builder();
      // Kinds 1 to 6 choose which member of lists is filled for the class; any other kind leaves
      // lists untouched.
      switch (kind)
      {
      case 1:
        builder.CalculatePersonalList(lists.Personal, classID);
        break;
      case 2:
        builder.CalculateTeamList(lists.Team, classID);
        break;
      case 3:
        builder.CalculateUnlimitedSerieList(lists.UnlimitedSerie, classID);
        break;
      case 4:
        builder.CalculateChampionshipList(lists.Championship, classID);
        break;
      case 5:
        builder.CalculateIntervalList(lists.Interval, classID);
        break;
      case 6:
        builder.CalculateDivisorList(lists.Divisor, classID);
        break;
      default:
        break;
      }
    };
  if (!source.ResetListedGroups)
    source.ResetListedGroups = [this] { Builder().ResetDoneLists(); };
  // The search runs inside the board's tick: the board's timer, not a
  // sleep, makes it wait after a pass that found nothing, and no events are
  // processed in the middle of it.
  if (!source.Idle)
    source.Idle = [this](int milliseconds)
    {
      // Waits of 0 or 1 ms are skipped; longer ones are handed to the board.
      if (milliseconds > 1)
        FScorebord->RestFor(milliseconds);
    };
}

int TfrmResultViewerBase::Execute(TResultView &view, TDisplaySetting &setting, bool fullScreen)
{
  Prepare(view, setting, fullScreen);
  // Declared after Prepare, so Finish runs only if Prepare succeeded, and then it runs whether
  // exec returns or throws.
  struct TFinish
  {
    TfrmResultViewerBase *Form;
    ~TFinish() { Form->Finish(); }
  } finish{this};
  return exec();
}

void TfrmResultViewerBase::Prepare(TResultView &view, TDisplaySetting &setting, bool fullScreen)
{
  ConnectSource();
  FFullScreen = fullScreen;
  FViewer->Start(view, setting);
  FFormStorage->RestoreFormPlacement();
  if (fullScreen)
  {
    // Kept from before the frame is removed, so that Finish can put the window back at these
    // bounds.
    FSavedBounds = geometry();
    setWindowFlag(Qt::FramelessWindowHint, true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowState(Qt::WindowFullScreen);
  }
}

void TfrmResultViewerBase::Finish()
{
  FScorebord->Scorebord().SetActive(false);
  SetPartsCursor(false);
  if (FFullScreen)
  {
    // Changing window flags hides a visible widget in Qt, so the window is shown again afterwards
    // only if it was visible before.
    const bool visible = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, false);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setWindowState(Qt::WindowNoState);
    setGeometry(FSavedBounds);
    if (visible)
      show();
    // Cleared so that a second Finish does not restore the saved bounds again.
    FFullScreen = false;
  }
  // Saved after the normal bounds are back, so the full-screen geometry is never the one kept.
  FFormStorage->SaveFormPlacement();
}
