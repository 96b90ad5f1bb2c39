/*
 * Builds the lane link's main window on the shared lane control base and connects it to the lanes
 * object, which owns the channels, the communication manager and the lane links. The constructor
 * wires the link commands, the hidden test controls and the menu actions, then creates the lanes
 * and applies the local settings. It next hooks the manager's message, send and unreadable events
 * to the logs, loads the lane links and builds the lane boxes. The overrides map the base's lane
 * index onto channels and lane numbers and pass sends, dispatch and status saves to the lanes
 * object. The free functions at the end reach the window TLaneControlWindow keeps for this type.
 */
#include "links/ui/haering_main_form.h"

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/local_settings.h"
#include "framework/transaction_scope.h"
#include "links/haering_channels.h"
#include "links/haering_communication.h"
#include "links/haering_lanes.h"
#include "links/haering_link_list.h"
#include "links/lane_control_logs.h"
#include "links/lane_journal.h"
#include "links/lane_shot_store.h"
#include "links/lane_step_runner.h"
#include "links/link_item_filling.h"
#include "links/link_registry_storage.h"
#include "links/ui/haering_control_settings_form.h"
#include "links/ui/haering_detail_links_form.h"
#include "links/ui/haering_discipline_links_form.h"
#include "links/ui/haering_item_form.h"
#include "links/ui/haering_target_links_form.h"
#include "links/ui/shooter_lane_link_form.h"
#include "scoring/pooled_statement.h"

#include <QAction>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.haeringmain"));
const QString KCaption = QStringLiteral("Vinter <-> Haering banen");

// An empty links folder means the default program file location; otherwise the link files are
// looked for in that folder.
TProgramFileLocation LinkFiles(const TLaneControlFiles &files)
{
  if (files.LinksFolder.isEmpty())
    return TProgramFileLocation::Default();
  return TProgramFileLocation(files.LinksFolder, QString());
}

} // namespace

TfrmHaeringMain::TfrmHaeringMain(const TLaneControlFiles &files)
    : TfrmLaneControlBase(TSetup{TLaneLinkKind::Haering, &KTexts, KCaption, KHaeringBoxPrefix,
                                 QStringLiteral("pmChannel"), &HaeringRegistryStorage(),
                                 QStringLiteral("HaeringCommunication.log"), files})
{
  setObjectName(QStringLiteral("frmHaeringMain"));
  setProperty("HelpKeyword", QStringLiteral("haeringcontrol"));

  // The three commands open, in this order, the lane links, the settings and the detail links.
  AddLinkCommands({[this] { btnLinksClick(); }, [this] { actSettingsExecute(); },
                   [] { TfrmHaeringDetailLinks::Execute(); }});

  // The installation's test messages, hidden from the operator.
  FEdTestMessage = new QLineEdit(QStringLiteral("84"), this);
  FEdTestMessage->setObjectName(QStringLiteral("edTestMessage"));
  FEdTestMessage->setVisible(false);
  TestControls()->addWidget(FEdTestMessage);
  const std::pair<const char *, const char *> tests[] = {
      {"btnTestCountdown", "Test Message"}, {"btnTest83", "83 900"}, {"btnTest86", "86 900"}};
  for (const auto &[name, caption] : tests)
  {
    const QString button = QLatin1String(name);
    QPushButton *test = AddButton(name, QLatin1String(caption),
                                  [this, button]
                                  {
                                    // The captured button name picks the text: the two fixed
                                    // buttons send their caption without its space, so "83 900"
                                    // sends "83900", and the countdown button sends the hidden
                                    // edit's text.
                                    if (button == QLatin1String("btnTest83"))
                                      SendTestText(QStringLiteral("83900"));
                                    else if (button == QLatin1String("btnTest86"))
                                      SendTestText(QStringLiteral("86900"));
                                    else
                                      SendTestText(FEdTestMessage->text());
                                  });
    test->setVisible(false);
    TestControls()->addWidget(test);
  }
  for (const char *name : {"btnTestTotal", "btnTestShot"})
  {
    // These two buttons get no action; their caption is the name without its "btn" prefix, such as
    // "TestTotal".
    QPushButton *test = AddButton(name, QLatin1String(name).mid(3), {});
    test->setVisible(false);
    TestControls()->addWidget(test);
  }

  connect(Action("actHaeringTargetLinks"), &QAction::triggered, this,
          [] { TfrmHaeringTargetLinks::Execute(); });
  connect(Action("actHaeringDisciplineLinks"), &QAction::triggered, this,
          [] { TfrmHaeringDisciplineLinks::Execute(); });

  // With no log folder the lanes get an empty log path; otherwise the communication log is a file
  // in that folder.
  FLanes = std::make_unique<THaeringLanes>(
      LinkFiles(Files()), Files().LogFolder.isEmpty()
                              ? QString()
                              : QDir(Files().LogFolder).filePath(QStringLiteral("vinterComm.log")));
  // The shot store's lookup is built over the lanes' channels and serves FindLaneRecord.
  FLaneLookup = TLaneShotStore::HaeringLanes(FLanes->Channels());
  // Folder and poll delay before the events are wired; the lane threads
  // start with them.
  FLanes->ApplySettings(VinterLocalSettings().HaeringControl);
  THaeringCommunication &manager = FLanes->Manager();
  TakeReadingsOf(manager);
  // A received text marks its channel and is logged, a sent text is only logged, and an unreadable
  // text is set aside with -1 as its second value.
  manager.OnMessage = [this](THaeringCommunication *, int lane, const QString &text)
  { LogReceived(lane, text); };
  manager.SetOnSend([this](THaeringCommunication *, int lane, const QString &text) { LogSent(lane, text); });
  manager.OnUnreadable = [this](THaeringCommunication *, int lane, const QString &text)
  { SetAsideUnreadable(lane, -1, text); };

  // The channels of the range exist before their boxes, with or without a
  // database.
  FLanes->ReloadLaneLinks();
  // The window is initialized before the boxes are built, and RebuildLaneBoxes also points each
  // channel at its box.
  InitializeLinkWindow();
  RebuildLaneBoxes();
}

TfrmHaeringMain::~TfrmHaeringMain()
{
  // Ends every lane thread, also one that waits for this thread, before the
  // logs the lanes write to go.
  FLanes.reset();
}

// ---- Lanes -----------------------------------------------------------------------------------

THaeringCommunication &TfrmHaeringMain::Manager() const
{
  return FLanes->Manager();
}

THaeringLinkList &TfrmHaeringMain::Links() const
{
  return FLanes->Links();
}

THaeringChannel *TfrmHaeringMain::Channel(int index) const
{
  // An index outside the channel list gives null instead of reaching into the list.
  return FLanes->Channels().IsValidIndex(index) ? FLanes->Channels().Items(index) : nullptr;
}

int TfrmHaeringMain::LaneCount() const
{
  // Zero while FLanes is unset, that is before the constructor creates it or after the destructor
  // has reset it.
  return FLanes ? FLanes->Channels().Count() : 0;
}

int TfrmHaeringMain::LaneNumber(int index) const
{
  const THaeringChannel *channel = Channel(index);
  // -1 marks an index that has no channel.
  return channel ? channel->Number : -1;
}

TfrmHaeringMain::TLaneRow TfrmHaeringMain::LaneRow(int index) const
{
  // Unlike the callers of Channel above, this dereferences the channel without a check, so the
  // index must be valid.
  auto *lane = Channel(index);
  return {&lane->LinkItem, &lane->Status, &lane->Selected, lane->Received};
}

TLaneRecordRef TfrmHaeringMain::FindLaneRecord(int lane)
{
  return FLaneLookup(lane);
}

int TfrmHaeringMain::BoxCountFor(int lanes) const
{
  return THaeringLaneBoxes::BoxCount(lanes);
}

int TfrmHaeringMain::BoxesPerRowIn(int) const
{
  // The number of boxes per row is fixed by the box layout, whatever the lane count.
  return THaeringLaneBoxes::KPerRow;
}

void TfrmHaeringMain::RebuildLaneBoxes()
{
  BuildLaneBoxes();
  // Each channel gets the box widget at its own index, which LogReceived later repaints.
  for (int i = 0; i < LaneCount(); ++i)
    Channel(i)->Control = LaneBox(i);
}

void TfrmHaeringMain::RunStepsWith(int index, const std::vector<TLaneStep> &steps,
                                   const THaeringLinkItem &link)
{
  // The index is turned into the lane number that the manager works with.
  RunLaneSteps(FLanes->Manager(), LaneNumber(index), steps, link);
}

void TfrmHaeringMain::SendPosition(int index, int position)
{
  FLanes->Manager().SendPosition(LaneNumber(index), position);
}

void TfrmHaeringMain::ClearSendQueues()
{
  FLanes->ClearAllCommands();
}

void TfrmHaeringMain::ReloadLaneLinks()
{
  SetStatusText(QStringLiteral("Initialize"));
  FLanes->ReloadLaneLinks();
  SetStatusText(QString());
}

void TfrmHaeringMain::DispatchMessage(int lane, const QString &text, int)
{
  // The third argument is ignored.
  FLanes->Manager().Dispatch(lane, text);
}

void TfrmHaeringMain::DeactivateLanes()
{
  FLanes->Manager().DeactivateAll();
}

void TfrmHaeringMain::LaneStatusStored(int lane, quint8)
{
  // Only a completed total is kept: the state after a restart is the one of
  // the last total.
  FLanes->SaveStatus(lane);
}

// ---- Manager events --------------------------------------------------------------------------

void TfrmHaeringMain::LogReceived(int lane, const QString &text)
{
  // Only a lane with a channel and a box widget is repainted; every text is logged either way.
  if (THaeringChannel *channel = FLanes->MarkReceived(lane))
    if (auto *box = qobject_cast<QWidget *>(channel->Control))
      // Drawn when the event loop next runs: no other lane event may start
      // inside this one.
      box->update();
  Logs().Received(lane, text);
}

void TfrmHaeringMain::LogSent(int lane, const QString &text)
{
  // On the lane's thread: the logs take their own lock, and nothing of the
  // window's widgets is touched here.
  Logs().Sent(lane, text);
}

// ---- Commands --------------------------------------------------------------------------------

void TfrmHaeringMain::SendTestText(const QString &text)
{
  ShowWindowNow();
  FLanes->SendTextToSelected(text);
}

void TfrmHaeringMain::ReplaceLaneLink(const THaeringLinkItem &link)
{
  THaeringLinkList &links = FLanes->Links();
  // Any link of the same lane is deleted first, so the lane ends up with exactly this link, and
  // the list is saved at once.
  links.DeleteLane(link.Lane);
  links.Add()->Assign(link);
  links.Save();
}

void TfrmHaeringMain::btnLinksClick()
{
  // The dialog edits a copy, so a cancel leaves the live links untouched.
  THaeringLinkList copy(LinkFiles(Files()));
  copy.Assign(FLanes->Links());
  if (!TfrmShooterLaneLink::Execute(copy))
    return;
  // The boxes are repainted whether storing succeeds or throws; an exception then goes on to the
  // caller.
  try
  {
    FLanes->StoreLinks(copy, VnDatabase().GetConnection());
  }
  catch (...)
  {
    RepaintLanes();
    throw;
  }
  RepaintLanes();
  ShowWindowNow();
}

bool TfrmHaeringMain::ExecuteLaneItem(THaeringLinkItem &link)
{
  return TfrmHaeringItem::Execute(link);
}

void TfrmHaeringMain::actSettingsExecute()
{
  TVinterLocalSettings &local = VinterLocalSettings();
  if (!TfrmHaeringControlSettings::Execute(local.HaeringControl))
    return;
  // The range, folder and poll delay are this workstation's: kept for the
  // next start as well.
  local.Save();
  // The new settings reach the lanes first, after which the links are reloaded and the boxes
  // rebuilt for the new range and repainted.
  FLanes->ApplySettings(local.HaeringControl);
  ReloadLaneLinks();
  RebuildLaneBoxes();
  RepaintLanes();
}

// ---- The window of the process ---------------------------------------------------------------

TfrmHaeringMain *HaeringMainForm()
{
  // Get, Exists, Free and Files all act on the window that TLaneControlWindow keeps for this type.
  return TLaneControlWindow<TfrmHaeringMain>::Get();
}

bool HaeringMainFormExists()
{
  return TLaneControlWindow<TfrmHaeringMain>::Exists();
}

void FreeHaeringMainForm()
{
  TLaneControlWindow<TfrmHaeringMain>::Free();
}

TLaneControlFiles &HaeringMainFormFiles()
{
  return TLaneControlWindow<TfrmHaeringMain>::Files();
}
