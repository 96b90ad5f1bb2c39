/*
 * Implements TfrmIntarsoMain, the TfrmLaneControlBase window for TLaneLinkKind::Intarso lanes. The
 * constructor gives the base its setup, adds the link commands and test controls, and creates the
 * link list and the TIntarsoCommunication manager. It routes the manager's callbacks into the
 * window's logs, lists and lane boxes before InitializeLinkWindow runs. Lane data comes from the
 * process-wide IntarsoControlSettings(), read under its lock, and SynchroniseLanes makes the
 * manager's lanes match it. btnLinksClick writes links to the settings, the database and then
 * FLinks and its file, restoring the settings if the database write throws.
 */
#include "links/ui/intarso_main_form.h"

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "framework/transaction_scope.h"
#include "links/intarso_communication.h"
#include "links/intarso_settings.h"
#include "links/lane_control_logs.h"
#include "links/lane_journal.h"
#include "links/lane_shot_store.h"
#include "links/lane_step_runner.h"
#include "links/link_item_filling.h"
#include "links/link_registry_storage.h"
#include "links/ui/haering_discipline_links_form.h"
#include "links/ui/haering_target_links_form.h"
#include "links/ui/intarso_control_settings_form.h"
#include "links/ui/intarso_detail_links_form.h"
#include "links/ui/intarso_item_form.h"
#include "links/ui/intarso_participant_lane_link_form.h"
#include "scoring/pooled_statement.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QThread>
#include <QTime>

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.intarsomain"));
const QString KCaption = QStringLiteral("Vinter <-> Intarso banen");

// Parses trimmed text as an int and gives fallback when it does not parse: " 12 " gives 12, while
// "abc" or an empty field gives fallback.
int IntOr(const QString &text, int fallback)
{
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

} // namespace

// The base builds its store, logs and controls from this setup, including the link kind, the
// default caption and the registry used for form storage.
TfrmIntarsoMain::TfrmIntarsoMain(const TLaneControlFiles &files)
    : TfrmLaneControlBase(TSetup{TLaneLinkKind::Intarso, &KTexts, KCaption, KIntarsoBoxPrefix,
                                 QStringLiteral("pmLane"), &IntarsoRegistryStorage(),
                                 QStringLiteral("IntarsoCommunication.log"), files})
{
  setObjectName(QStringLiteral("frmIntarsoMain"));
  setProperty("HelpKeyword", QStringLiteral("haeringcontrol"));

  AddLinkCommands({[this] { btnLinksClick(); }, [this] { actSettingsExecute(); },
                   [] { TfrmIntarsoDetailLinks::Execute(); }});

  // The test command field starts at 99, takes at most three digits and is sized to about five
  // digit widths.
  FEdTestSendCommand = new QLineEdit(QStringLiteral("99"), this);
  FEdTestSendCommand->setObjectName(QStringLiteral("edTestSendCommand"));
  FEdTestSendCommand->setMaxLength(3);
  SetDigitsOnly(FEdTestSendCommand);
  FEdTestSendCommand->setMaximumWidth(
      FEdTestSendCommand->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  FEdTestSendParameters = new QLineEdit(QStringLiteral("0;0;0;0;0"), this);
  FEdTestSendParameters->setObjectName(QStringLiteral("edTestSendParameters"));
  TestControls()->addWidget(FEdTestSendCommand);
  TestControls()->addWidget(FEdTestSendParameters, 1);
  TestControls()->addWidget(
      AddButton("btnTestCommand", QStringLiteral("Test command"), [this] { btnTestCommandClick(); }));
  TestControls()->addWidget(
      AddButton("btnTestTime", QStringLiteral("Test time"), [this] { btnTestTimeClick(); }));
  QPushButton *testShot = AddButton("btnTestShot", QStringLiteral("Test shot"), {});
  testShot->setVisible(false);
  TestControls()->addWidget(testShot);

  connect(Action("actHaeringTargetLinks"), &QAction::triggered, this,
          [] { TfrmHaeringTargetLinks::Execute(); });
  connect(Action("actHaeringDisciplineLinks"), &QAction::triggered, this,
          [] { TfrmHaeringDisciplineLinks::Execute(); });

  // The link list reads from Files().LinksFolder. It must exist before InitializeLinkWindow, whose
  // competition start reloads the links through ReloadLaneLinks.
  FLinks = std::make_unique<TIntarsoLinkList>(Files().LinksFolder);
  // With no log folder the manager gets an empty log name.
  FManager = std::make_unique<TIntarsoCommunication>(
      Files().LogFolder.isEmpty() ? QString() : Files().LogFolder + QStringLiteral("/vinterComm.log"));
  // FLaneLookup maps a lane number to its record through the settings; the store reaches it
  // through FindLaneRecord.
  FLaneLookup = TLaneShotStore::IntarsoLanes(IntarsoControlSettings());
  TakeReadingsOf(*FManager);
  FManager->OnMessage = [this](TIntarsoCommunication *, int lane, const QString &text, int code)
  { LogReceived(lane, text, code); };
  FManager->OnSend = [this](TIntarsoCommunication *, int lane, const QString &text, int code)
  { LogSent(lane, text, code); };
  FManager->OnUnreadable = [this](TIntarsoCommunication *, int lane, const QString &text, int code)
  { SetAsideUnreadable(lane, code, text); };
  // What the lanes read is in the event log before it is stored.
  FManager->SetJournal(Store().Journal());
  FManager->OnConnected = [this](TIntarsoLaneCommunication *, int lane) { LaneConnected(lane); };
  // The lanes' errors are shown here too: the operator sees them in the
  // progress list and the status bar, not only in the log file.
  FManager->OnLog = [this](TIntarsoCommunication *, const QString &text)
  {
    AddProgressMessage(-1, 0, 3, text);
    SetStatusText(text);
  };
  // sender may be null; then the reason is empty and LaneDisconnected reports none.
  FManager->OnDisconnected = [this](TIntarsoLaneCommunication *sender, int lane)
  { LaneDisconnected(lane, sender ? sender->ConnectError() : QString()); };

  // Comes last because it calls overridden methods such as LaneCount and ReloadLaneLinks, which
  // need FLinks and the manager in place.
  InitializeLinkWindow();
}

TfrmIntarsoMain::~TfrmIntarsoMain()
{
  // Ends every lane thread, also one that waits for this thread; their last
  // errors no longer reach the lists.
  FManager->OnLog = nullptr;
  FManager.reset();
}

// ---- Lanes -----------------------------------------------------------------------------------

TIntarsoLaneSettings *TfrmIntarsoMain::Lane(int index) const
{
  // The settings lock covers the index check and the lookup; an index out of range gives null.
  TIntarsoControlSettings &settings = IntarsoControlSettings();
  const auto lock = settings.Lock();
  return settings.IsValidIndex(index) ? settings.Items(index) : nullptr;
}

int TfrmIntarsoMain::LaneCount() const
{
  return IntarsoControlSettings().Count();
}

int TfrmIntarsoMain::LaneNumber(int index) const
{
  const TIntarsoLaneSettings *lane = Lane(index);
  // -1 stands for an index without a lane.
  return lane ? lane->Number : -1;
}

TfrmIntarsoMain::TLaneRow TfrmIntarsoMain::LaneRow(int index) const
{
  auto *lane = Lane(index);
  // Lane() is not checked for null here, so index must be valid. The row points into the live
  // settings item.
  return {&lane->LinkItem, &lane->Status, &lane->Selected, lane->Connected};
}

TLaneRecordRef TfrmIntarsoMain::FindLaneRecord(int lane)
{
  return FLaneLookup(lane);
}

void TfrmIntarsoMain::RunStepsWith(int index, const std::vector<TLaneStep> &steps,
                                   const THaeringLinkItem &link)
{
  // Steps go to the lane by its number, not its index.
  RunLaneSteps(*FManager, LaneNumber(index), steps, link);
}

void TfrmIntarsoMain::SendPosition(int index, int position)
{
  FManager->SendPosition(LaneNumber(index), position);
}

void TfrmIntarsoMain::ClearSendQueues()
{
  // Walks the manager's own lanes by position and empties each one's send queue by its lane
  // number.
  for (int i = 0; i < FManager->LaneCount(); ++i)
    if (TIntarsoLaneCommunication *lane = FManager->LaneByIndex(i))
      FManager->ClearSendQueue(lane->Lane());
}

void TfrmIntarsoMain::SynchroniseLanes()
{
  // Marks every manager lane inactive, then adds or updates and reactivates each lane of the
  // settings under the lock; RemoveInactiveLanes drops those not reactivated. Example: manager
  // lanes 1, 2, 3 and settings 2, 3, 4 leave 2 and 3 updated, add 4 and remove 1.
  TIntarsoControlSettings &settings = IntarsoControlSettings();
  FManager->DeactivateAll();
  {
    const auto lock = settings.Lock();
    for (int i = 0; i < settings.Count(); ++i)
    {
      FManager->AddOrUpdateLane(*settings.Items(i));
      FManager->Activate(settings.Items(i)->Number);
    }
  }
  FManager->RemoveInactiveLanes();
}

void TfrmIntarsoMain::ReloadLaneLinks()
{
  SetStatusText(QStringLiteral("Initialize"));
  // Links are read from the file and then handed to the settings items, with the status bar
  // showing Initialize meanwhile.
  FLinks->Load();
  IntarsoControlSettings().AssignLinks(*FLinks);
  SetStatusText(QString());
}

void TfrmIntarsoMain::DeactivateLanes()
{
  FManager->DeactivateAll();
}

void TfrmIntarsoMain::DispatchMessage(int lane, const QString &text, int code)
{
  FManager->Dispatch(lane, text, code);
}

void TfrmIntarsoMain::showEvent(QShowEvent *event)
{
  // Only a show the program itself makes, not one from the window system, recovers the journal and
  // synchronises. The base showEvent also calls RecoverJournalOnce, but its flag lets recovery run
  // once.
  if (!event->spontaneous())
  {
    // What was read and never stored before the lanes read anything new.
    RecoverJournalOnce();
    SynchroniseLanes();
  }
  TfrmLaneControlBase::showEvent(event);
}

void TfrmIntarsoMain::ApplyLanguage()
{
  TfrmLaneControlBase::ApplyLanguage();
}

// ---- Manager events --------------------------------------------------------------------------

void TfrmIntarsoMain::SetLaneConnected(int lane, bool connected)
{
  {
    TIntarsoControlSettings &settings = IntarsoControlSettings();
    const auto lock = settings.Lock();
    if (TIntarsoLaneSettings *found = settings.FindLane(lane, 0))
    {
      found->Connected = connected;
      // The box is repainted while the lock is still held; outside a lane event RepaintLane draws
      // at once.
      RepaintLane(settings.IndexOf(found));
    }
  }
  // Picks the connected or unconnected message and fills its %d with the lane number.
  SetStatusText(Format(KTexts.GetText(connected ? QStringLiteral("StatusLaneConnected")
                                                : QStringLiteral("StatusLaneDisconnected"),
                                      connected ? QStringLiteral("Baan %d verbonden")
                                                : QStringLiteral("Baan %d: geen verbinding")),
                       {lane}));
}

void TfrmIntarsoMain::LaneConnected(int lane)
{
  // The lambda captures by reference; RunLaneEvent calls it before returning, so the captures are
  // still alive.
  RunLaneEvent([&] { SetLaneConnected(lane, true); });
}

void TfrmIntarsoMain::LaneDisconnected(int lane, const QString &reason)
{
  RunLaneEvent(
      [&]
      {
        SetLaneConnected(lane, false);
        // A lane that cannot be reached is told once, with the reason, in the
        // progress list (the status bar is soon overwritten by other lanes).
        if (reason.isEmpty())
          return;
        const QString text = Format(KTexts.GetText(QStringLiteral("MessageLaneUnreachable"),
                                                   QStringLiteral("Baan %d is niet bereikbaar: %s")),
                                    {lane, reason});
        AddProgressMessage(-1, lane, TLaneShotStore::KError, text);
        SetStatusText(text);
      });
}

void TfrmIntarsoMain::LogReceived(int lane, const QString &text, int code)
{
  {
    TIntarsoControlSettings &settings = IntarsoControlSettings();
    const auto lock = settings.Lock();
    // Any received message marks the lane connected, without a repaint or status text.
    if (TIntarsoLaneSettings *found = settings.FindLane(lane, 0))
      found->Connected = true;
  }
  Logs().Received(lane, text, code);
  InsertMemoLine(TLaneControlLogs::ReceivedMemoLine(lane, text, code));
}

void TfrmIntarsoMain::LogSent(int lane, const QString &text, int code)
{
  const QString line = TLaneControlLogs::SentMemoLine(lane, text, code);
  // The memo belongs to this thread; a note from elsewhere waits for it.
  if (QThread::currentThread() != thread())
  {
    QMetaObject::invokeMethod(
        this, [this, line] { InsertMemoLine(line); }, Qt::QueuedConnection);
    return;
  }
  InsertMemoLine(line);
}

// ---- Commands --------------------------------------------------------------------------------

void TfrmIntarsoMain::btnTestCommandClick()
{
  ShowWindowNow();
  // A command that does not parse is sent as code 0.
  const int code = IntOr(FEdTestSendCommand->text(), 0);
  int lanes = 0;
  for (int i = 0; i < LaneCount(); ++i)
    if (LaneSelected(i))
    {
      // The parameters field goes out as typed.
      FManager->SendText(LaneNumber(i), code, FEdTestSendParameters->text());
      ++lanes;
    }
  // The status line reports how many selected lanes the command went to; its %s is filled with
  // replace, not Format.
  if (lanes == 0)
    SetStatusText(KTexts.GetText(QStringLiteral("StatusNoLanesSelected"),
                                 QStringLiteral("Geen baan geselecteerd: er is niets verstuurd.")));
  else
    SetStatusText(
        KTexts
            .GetText(QStringLiteral("StatusCommandSent"), QStringLiteral("Commando naar %s banen verstuurd."))
            .replace(QStringLiteral("%s"), QString::number(lanes)));
}

void TfrmIntarsoMain::btnTestTimeClick()
{
  ShowWindowNow();
  for (int i = 0; i < LaneCount(); ++i)
    if (LaneSelected(i))
      FManager->SendText(LaneNumber(i), 33, LaneTimeTestText(LaneNumber(i), QTime::currentTime()));
}

void TfrmIntarsoMain::ReplaceLaneLink(const THaeringLinkItem &link)
{
  // Removes the lane's link through DeleteLane, adds a copy of link and saves the file each time.
  FLinks->DeleteLane(link.Lane);
  FLinks->Add()->Assign(link);
  FLinks->Save();
}

void TfrmIntarsoMain::btnLinksClick()
{
  // The dialog edits a copy; on cancel FLinks, the settings and the file stay as they were.
  TIntarsoLinkList copy(Files().LinksFolder);
  copy.Assign(*FLinks);
  if (!TfrmIntarsoParticipantLaneLink::Execute(copy))
    return;
  TIntarsoControlSettings &settings = IntarsoControlSettings();
  // The occupation rows first: when they cannot be written, the lanes keep
  // the links they had and neither the file nor the lanes change.
  settings.AssignLinks(copy);
  try
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    const auto lock = settings.Lock();
    for (int i = 0; i < settings.Count(); ++i)
    {
      const TIntarsoLaneSettings &lane = *settings.Items(i);
      // Lanes with a negative number get no row.
      if (lane.Number < 0)
        continue;
      // A lane without a link still gets its row, so an occupation left
      // from before is cleared.
      THaeringLinkItem link;
      link.Assign(lane.LinkItem);
      // A link without a lane takes the lane's own number, so the row is written for this lane.
      if (link.Lane < 0)
        link.Lane = lane.Number;
      TLaneShotStore::WriteLaneOccupation(*scope, link, TLaneOccupationVariant::FromLinks);
    }
    scope.Commit();
  }
  catch (...)
  {
    // On any failure the settings get back the links from FLinks, which still holds the old ones,
    // and the exception goes on to the caller.
    settings.AssignLinks(*FLinks);
    RepaintLanes();
    throw;
  }
  // Only after the commit do FLinks and its file change and the manager lanes get resynchronised.
  FLinks->Assign(copy);
  FLinks->Save();
  SynchroniseLanes();
  RepaintLanes();
  ShowWindowNow();
}

bool TfrmIntarsoMain::ExecuteLaneItem(THaeringLinkItem &link)
{
  return TfrmIntarsoItem::Execute(link);
}

void TfrmIntarsoMain::actSettingsExecute()
{
  TIntarsoControlSettings &settings = IntarsoControlSettings();
  if (!TfrmIntarsoControlSettings::Execute(settings))
    return;
  // After an OK the settings are saved and the manager lanes follow them. The boxes are rebuilt
  // because the number of lanes may have changed.
  settings.Save();
  SynchroniseLanes();
  BuildLaneBoxes();
  RepaintLanes();
}

// ---- The window of the process ---------------------------------------------------------------

TfrmIntarsoMain *IntarsoMainForm()
{
  // One window per process through TLaneControlWindow; the functions below pass straight through
  // to it.
  return TLaneControlWindow<TfrmIntarsoMain>::Get();
}

bool IntarsoMainFormExists()
{
  return TLaneControlWindow<TfrmIntarsoMain>::Exists();
}

void FreeIntarsoMainForm()
{
  TLaneControlWindow<TfrmIntarsoMain>::Free();
}

TLaneControlFiles &IntarsoMainFormFiles()
{
  return TLaneControlWindow<TfrmIntarsoMain>::Files();
}
