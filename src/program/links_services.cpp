/*
 * Wires the two lane-control windows, the target readers and their dialogs into the link and
 * target-reader service tables, and lists the link windows for the language-key register. The
 * target-reader slots go through the one manager and fetch its current reader on every call, so a
 * reader chosen later is the one they act on. Unregister runs roughly in reverse. It clears each
 * lane window's slots before freeing that window, and it removes the shot handler from manager and
 * reader before closing the reader. The classes are removed last.
 */
#include "program/layer_services.h"

#include "app/main_window_services.h"
#include "links/disag_rm3_reader.h"
#include "links/disag_rm3_win_reader.h"
#include "links/lane_set_aside.h"
#include "links/lane_shot_store.h"
#include "links/polled_block_readers.h"
#include "links/target_reader.h"
#include "links/ui/ask_lane_for_move_form.h"
#include "links/ui/ask_lanes_to_set_form.h"
#include "links/ui/ask_start_lane_form.h"
#include "links/ui/choose_target_reader_form.h"
#include "links/ui/haering_control_settings_form.h"
#include "links/ui/haering_detail_link_form.h"
#include "links/ui/haering_detail_links_form.h"
#include "links/ui/haering_discipline_links_form.h"
#include "links/ui/haering_item_form.h"
#include "links/ui/haering_main_form.h"
#include "links/ui/haering_target_links_form.h"
#include "links/ui/intarso_control_settings_form.h"
#include "links/ui/intarso_detail_link_form.h"
#include "links/ui/intarso_detail_links_form.h"
#include "links/ui/intarso_item_form.h"
#include "links/ui/intarso_lane_settings_range_form.h"
#include "links/ui/intarso_main_form.h"
#include "links/ui/intarso_participant_lane_link_form.h"
#include "links/ui/lane_set_aside_form.h"
#include "links/ui/link_participants_form.h"
#include "links/ui/shooter_lane_link_form.h"
#include "links/ui/target_reader_test_form.h"

namespace
{
// The progress texts of the lane-control windows, which the shared shot
// store reads in the windows' sections, and the link dialogs and lane-link
// windows that the lane-control windows open.
const TLanguageKeyClassList &LinksClasses()
{
  // The shot store is no window: its entry only registers its texts and builds nothing.
  static const TLanguageKeyClassList classes = {
      {QStringLiteral("TLaneShotStore"), [] { TLaneShotStore::RegisterTexts(); }},
      {QStringLiteral("TfrmHaeringMain"), CreateAndFree<TfrmHaeringMain>()},
      {QStringLiteral("TfrmHaeringItem"), CreateAndFree<TfrmHaeringItem>()},
      {QStringLiteral("TfrmIntarsoItem"), CreateAndFree<TfrmIntarsoItem>()},
      {QStringLiteral("TfrmLinkParticipants"), CreateAndFree<TfrmLinkParticipants>()},
      {QStringLiteral("TfrmShooterLaneLink"), CreateAndFree<TfrmShooterLaneLink>()},
      {QStringLiteral("TfrmIntarsoParticipantLaneLink"), CreateAndFree<TfrmIntarsoParticipantLaneLink>()},
      {QStringLiteral("TfrmAskStartLane"), CreateAndFree<TfrmAskStartLane>()},
      {QStringLiteral("TfrmAskLanesToSet"), CreateAndFree<TfrmAskLanesToSet>()},
      {QStringLiteral("TfrmAskLaneForMove"), CreateAndFree<TfrmAskLaneForMove>()},
      {QStringLiteral("TfrmHaeringTargetLinks"), CreateAndFree<TfrmHaeringTargetLinks>()},
      {QStringLiteral("TfrmHaeringDisciplineLinks"), CreateAndFree<TfrmHaeringDisciplineLinks>()},
      {QStringLiteral("TfrmHaeringDetailLinks"), CreateAndFree<TfrmHaeringDetailLinks>()},
      {QStringLiteral("TfrmIntarsoDetailLinks"), CreateAndFree<TfrmIntarsoDetailLinks>()},
      {QStringLiteral("TfrmHaeringDetailLink"), CreateAndFree<TfrmHaeringDetailLink>()},
      {QStringLiteral("TfrmIntarsoDetailLink"), CreateAndFree<TfrmIntarsoDetailLink>()},
      {QStringLiteral("TfrmHaeringControlSettings"), CreateAndFree<TfrmHaeringControlSettings>()},
      {QStringLiteral("TfrmIntarsoControlSettings"), CreateAndFree<TfrmIntarsoControlSettings>()},
      {QStringLiteral("TfrmIntarsoLaneSettingsRange"), CreateAndFree<TfrmIntarsoLaneSettingsRange>()},
      {QStringLiteral("TfrmLaneSetAside"),
       []
       {
         // An empty list of its own: no file of a lane window is read.
         TLaneSetAside none{QString()};
         // The list is declared before the form, so it is destroyed after the form that was given
         // it.
         TfrmLaneSetAside form(none, nullptr);
       }},
      {QStringLiteral("TfrmChooseTargetReader"), CreateAndFree<TfrmChooseTargetReader>()},
      {QStringLiteral("TfrmTargetReaderTest"), CreateAndFree<TfrmTargetReaderTest>()},
      {QStringLiteral("TfrmIntarsoMain"), CreateAndFree<TfrmIntarsoMain>()},
  };
  return classes;
}

// The Häring lane-control window, which the main window opens and keeps
// informed of competition changes and admin mode.
void FillHaeringServices()
{
  TVnLinkServices &services = LinkServices();
  // The getter is widened to QWidget, so callers in the lower layers need not know the window's
  // own type.
  services.HaeringMainForm = []() -> QWidget * { return HaeringMainForm(); };
  services.HaeringMainFormExists = [] { return HaeringMainFormExists(); };
  services.HaeringApplyCompetition = []
  {
    // Only a window that already exists is told; with none open, the call does nothing.
    if (HaeringMainFormExists())
      HaeringMainForm()->ActivateCompetition();
  };
  services.HaeringShowLogReplay = []
  {
    if (HaeringMainFormExists())
      HaeringMainForm()->ShowReplayAction();
  };
}

void ClearHaeringServices()
{
  TVnLinkServices &services = LinkServices();
  services.HaeringMainForm = nullptr;
  services.HaeringMainFormExists = nullptr;
  services.HaeringApplyCompetition = nullptr;
  services.HaeringShowLogReplay = nullptr;
}

TCustomTargetReader &CurrentReader()
{
  // The reader is fetched on every call rather than kept. After SelectReader switches readers,
  // every slot therefore acts on the new one.
  return TargetReaderManager().CurrentReader();
}

// The result-entry windows reach the workstation's reader through the one
// process-wide manager.
void FillTargetReaderServices()
{
  TVnTargetReaderServices &services = TargetReaderServices();
  services.SelectReader = [](const QString &name) { return TargetReaderManager().SelectReader(name); };
  services.SetComport = [](int number)
  {
    // Only a reader on a serial device takes a port number. For any other kind of reader the
    // number is dropped without error.
    if (auto *device = dynamic_cast<TCustomTargetReaderComDevice *>(&CurrentReader()))
      device->ComPortNumber = number;
  };
  services.Open = [] { CurrentReader().Open(); };
  services.Connected = [] { return CurrentReader().Connected(); };
  services.Close = [] { CurrentReader().Close(); };
  services.Initialize = [](const TTargetReaderInitSettings &settings)
  { CurrentReader().Initialize(settings); };
  services.SetShotReceiver = [](std::function<void(const TTargetReaderShot &shot)> receiver)
  {
    TCustomTargetReader::TShotEvent handler;
    // An empty receiver leaves the handler empty, so passing none detaches the window from both
    // manager and reader.
    if (receiver)
      handler = [receiver = std::move(receiver)](TCustomTargetReader &, const TTargetReaderShot &shot)
      { receiver(shot); };
    // The reader in use gets the slot as well: a window that goes clears it
    // there too, so no shot reaches a window that is gone.
    TargetReaderManager().OnShot = handler;
    CurrentReader().OnShot = handler;
  };
}
// The Intarso lane-control window, which the main window opens and keeps
// informed of competition changes and admin mode.
void FillIntarsoServices()
{
  TVnLinkServices &services = LinkServices();
  services.IntarsoMainForm = []() -> QWidget * { return IntarsoMainForm(); };
  services.IntarsoMainFormExists = [] { return IntarsoMainFormExists(); };
  services.IntarsoApplyCompetition = []
  {
    // As for the other lane window, a competition change reaches this window only while it exists.
    if (IntarsoMainFormExists())
      IntarsoMainForm()->ActivateCompetition();
  };
  services.IntarsoShowLogReplay = []
  {
    if (IntarsoMainFormExists())
      IntarsoMainForm()->ShowReplayAction();
  };
}

void ClearIntarsoServices()
{
  TVnLinkServices &services = LinkServices();
  services.IntarsoMainForm = nullptr;
  services.IntarsoMainFormExists = nullptr;
  services.IntarsoApplyCompetition = nullptr;
  services.IntarsoShowLogReplay = nullptr;
}
} // namespace

void RegisterLinksServices()
{
  RegisterLanguageKeyClasses(LinksClasses());
  FillHaeringServices();
  RegisterDisagRm3Readers();
  RegisterDisagRm3WinReader();
  RegisterPolledBlockReaders();
  FillTargetReaderServices();
  // The reader chooser and the reader test are plain static calls, kept apart from the
  // target-reader table.
  LinkServices().ChooseTargetReader = [] { TfrmChooseTargetReader::Execute(); };
  LinkServices().TargetReaderTest = [] { TfrmTargetReaderTest::Execute(); };
  FillIntarsoServices();
}

void UnregisterLinksServices()
{
  ClearIntarsoServices();
  // The slots are cleared before the window is freed, so no service call can reach it in between.
  FreeIntarsoMainForm();
  // Assigning a default-built table empties every target-reader slot in one step, including any
  // slot not named elsewhere in this file.
  TargetReaderServices() = TVnTargetReaderServices();
  LinkServices().ChooseTargetReader = nullptr;
  LinkServices().TargetReaderTest = nullptr;
  // Both copies of the shot handler go before the reader closes, because the handler carries a
  // window's receiver.
  TargetReaderManager().OnShot = nullptr;
  CurrentReader().OnShot = nullptr;
  CurrentReader().Close();
  ClearHaeringServices();
  FreeHaeringMainForm();
  UnregisterLanguageKeyClasses(LinksClasses());
}
