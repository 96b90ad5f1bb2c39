/*
 * Implements TfrmLaneControlBase, the shared main window of the lane links: lane boxes with
 * selection and command buttons on the left, an event list and a progress list on the right,
 * menus, a status bar and a hidden replay panel. Subclasses supply the lanes through virtual
 * methods such as LaneCount, LaneNumber, LaneLink, DispatchMessage and RunStepsWith. They must
 * call AddLinkCommands and then InitializeLinkWindow from their constructors. The TLaneShotStore
 * created here reports back through callbacks that fill the lists and repaint boxes. Lane events
 * run inside a TEventScope, and while one runs boxes are only scheduled for painting.
 */
#include "links/ui/lane_control_base_form.h"

#include "app/database.h"
#include "app/folders.h"
#include "app/language_lazy_value_lookup.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/registry_storage.h"
#include "app/ui/form_storage.h"
#include "framework/exceptions.h"
#include "framework/transaction_scope.h"
#include "links/event_log_replay.h"
#include "links/haering_link_item.h"
#include "links/lane_control_logs.h"
#include "links/lane_journal.h"
#include "links/lane_set_aside.h"
#include "links/lane_shot_store.h"
#include "links/link_item_filling.h"
#include "links/monitor_finals.h"
#include "links/ui/lane_set_aside_form.h"
#include "links/ui/replay_panel.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/vn_competition_cache.h"
#include "scoring/pooled_statement.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// The memo shows the newest traffic at its top; older lines go at the bottom.
constexpr int KMemoTrafficLines = 5000;

// Turns a 0xRRGGBB value into an opaque QColor; fromRgb ignores the top byte.
QColor Colour(std::uint32_t rgb)
{
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// An empty LogFolder sends the file to the program's default write location; otherwise name is
// placed in that folder.
QString LogFile(const TLaneControlFiles &files, const QString &name)
{
  if (files.LogFolder.isEmpty())
    return TProgramFileLocation::Default().WritePath(name);
  return QDir(files.LogFolder).filePath(name);
}

// The program ini is the database's own unless the files name another one.
QString ProgramIni(const TLaneControlFiles &files)
{
  return files.ProgramIniFileName.isEmpty() ? VnDatabase().GetIniFileName() : files.ProgramIniFileName;
}

// A coloured legend box without text; ApplyLanguage finds it by its object name and sets the
// caption.
QLabel *Legend(QWidget *parent, const char *name, std::uint32_t colour)
{
  auto *label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setAutoFillBackground(true);
  label->setFrameShape(QFrame::Box);
  label->setAlignment(Qt::AlignCenter);
  label->setMargin(2);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, Colour(colour));
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  return label;
}

// A translatable text: the object name, whose lookup key is the name plus .Caption, and the
// default used when the language files have none.
struct TButtonText
{
  const char *Name;
  const char *Default;
};
} // namespace

// One lane box: paints through the window and reports the mouse to it.
class TLaneBox : public QWidget
{
public:
  // index is the box position, which the window turns into a lane index. PaintLaneBox fills the
  // whole area first, hence opaque painting.
  TLaneBox(TfrmLaneControlBase &form, int index, QWidget *parent)
      : QWidget(parent), FForm(form), FIndex(index)
  {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  void paintEvent(QPaintEvent *) override { FForm.PaintLaneBox(*this, FIndex); }
  void mousePressEvent(QMouseEvent *event) override
  {
    FForm.LaneBoxPressed(FIndex);
    QWidget::mousePressEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent *) override { FForm.LaneBoxDoubleClicked(FIndex); }
  // The right-clicked box becomes the remembered lane before the menu opens, so the menu's command
  // acts on it.
  void contextMenuEvent(QContextMenuEvent *event) override
  {
    FForm.LaneBoxPressed(FIndex);
    FForm.LaneBoxPopup(FIndex, event->globalPos());
  }

private:
  TfrmLaneControlBase &FForm;
  int FIndex;
};

// Counts the lane events being handled: while one runs, repaints do not let
// pending messages run, so no other lane event can start inside it.
struct TfrmLaneControlBase::TEventScope
{
  // Copying is removed so each scope adds and removes exactly one count.
  explicit TEventScope(TfrmLaneControlBase &form) : Form(form) { ++Form.FEventDepth; }
  ~TEventScope() { --Form.FEventDepth; }
  TEventScope(const TEventScope &) = delete;
  TEventScope &operator=(const TEventScope &) = delete;
  TfrmLaneControlBase &Form;
};

// The window has no parent and is deleted once closed.
TfrmLaneControlBase::TfrmLaneControlBase(const TSetup &setup)
    : QMainWindow(nullptr), FSetup(setup), FFiles(setup.Files)
{
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(630, 490);
  setWindowTitle(FSetup.DefaultCaption);

  // Every kind other than TLaneLinkKind::Intarso stores as TLaneWindowKind::Haering.
  const TLaneWindowKind storeKind =
      FSetup.Kind == TLaneLinkKind::Intarso ? TLaneWindowKind::Intarso : TLaneWindowKind::Haering;
  FStore = std::make_unique<TLaneShotStore>(storeKind, VnDatabase().GetConnection(),
                                            LogFile(FFiles, TLaneShotStore::KEventLogName));
  // The communication log is written only when the program ini switches it on for this kind;
  // otherwise the logs get an empty file name.
  const bool communicationLog = CommunicationLogSwitchedOn(ProgramIni(FFiles), FSetup.Kind);
  FLogs = std::make_unique<TLaneControlLogs>(FSetup.Kind, FStore->EventLog(),
                                             communicationLog ? LogFile(FFiles, FSetup.CommunicationLogName)
                                                              : QString());

  // The store calls back into this window through these. Each lambda captures this, and the store
  // is owned by the window.
  TLaneShotStore::TCallbacks &callbacks = FStore->Callbacks;
  callbacks.FindLane = [this](int lane) { return FindLaneRecord(lane); };
  callbacks.Progress = [this](int kind, int lane, int registerID, const QString &text)
  { AddProgressMessage(registerID, lane, kind, text); };
  callbacks.EventEntry = [this](int lane, const QString &line) { AddLogItem(lane, line); };
  // A lane number is turned into box indexes by scanning all lanes; every index with that number
  // is repainted.
  callbacks.RepaintLane = [this](int lane)
  {
    for (int i = 0; i < LaneCount(); ++i)
      if (LaneNumber(i) == lane)
        RepaintLane(i);
  };
  callbacks.RepaintAll = [this] { RepaintLanes(); };
  callbacks.StatusChanged = [this](int lane, quint8 status) { LaneStatusStored(lane, status); };
  callbacks.RefreshParticipants = [] { RefreshMainWindowParticipants(); };
  // The first call for a lane adds its entry, so the box shows a delay notice until StoreResumed
  // erases it. The box repaints only when the reason text changes.
  callbacks.StoreDelayed = [this](int lane, const QString &reason)
  {
    const bool changed = FStoreDelays[lane] != reason;
    FStoreDelays[lane] = reason;
    if (changed)
      for (int i = 0; i < LaneCount(); ++i)
        if (LaneNumber(i) == lane)
          RepaintLane(i);
  };
  callbacks.StoreResumed = [this](int lane)
  {
    FStoreDelays.erase(lane);
    for (int i = 0; i < LaneCount(); ++i)
      if (LaneNumber(i) == lane)
        RepaintLane(i);
  };
  // A set-aside message goes to the progress list as an error, and the menu caption's count is
  // refreshed.
  callbacks.SetAside = [this](int lane, const QString &reason)
  {
    AddProgressMessage(-1, lane, TLaneShotStore::KError,
                       FStore->Message(QStringLiteral("MessageSetAside"), {QString::number(lane), reason}));
    UpdateSetAsideAction();
  };
  FStore->Prints = TLaneShotStore::ProgramPrintSink();

  CreateControls();

  // Form storage is attached only when the setup names a registry.
  if (FSetup.Registry)
  {
    auto *storage = new TVnFormStorage(this);
    storage->SetAppStorage(FSetup.Registry);
    storage->SetAppStoragePath(QStringLiteral("Forms\\%FORM_NAME%\\"));
  }
}

// Each log row carries a TVisualLogItem from AddLogItem that the tree does not own; the destructor
// frees them, last row first.
TfrmLaneControlBase::~TfrmLaneControlBase()
{
  // The boxes paint through this object; they go with the widgets.
  for (int row = FLvLog->topLevelItemCount() - 1; row >= 0; --row)
    delete LogItem(row);
  FLogs.reset();
}

// Builds every widget with an object name, which Button, Action and ApplyLanguage use to find it.
// Captions stay empty until ApplyLanguage runs.
void TfrmLaneControlBase::CreateControls()
{
  auto *central = new QWidget(this);
  setCentralWidget(central);
  auto *mainSplitter = new QSplitter(Qt::Horizontal, central);
  auto *centralLayout = new QHBoxLayout(central);
  centralLayout->setContentsMargins(4, 4, 4, 4);
  centralLayout->addWidget(mainSplitter);

  // Left: the lanes and the commands.
  auto *left = new QWidget(mainSplitter);
  FLeftColumn = new QVBoxLayout(left);
  FLeftColumn->setContentsMargins(0, 0, 0, 0);
  FLeftColumn->setSpacing(4);

  auto *heading = new QLabel(left);
  heading->setObjectName(QStringLiteral("pnlLeftTop"));
  heading->setAutoFillBackground(true);
  heading->setAlignment(Qt::AlignCenter);
  heading->setMargin(3);
  QPalette grey = heading->palette();
  grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
  grey.setColor(QPalette::WindowText, Qt::white);
  heading->setPalette(grey);
  FLeftColumn->addWidget(heading);

  FPnlChannels = new QFrame(left);
  FPnlChannels->setObjectName(QStringLiteral("pnlChannels"));
  static_cast<QFrame *>(FPnlChannels)->setFrameShape(QFrame::StyledPanel);
  auto *channelsLayout = new QVBoxLayout(FPnlChannels);
  channelsLayout->setContentsMargins(0, 0, 0, 4);
  channelsLayout->setSpacing(2);
  FBoxArea = new QWidget(FPnlChannels);
  FBoxArea->setObjectName(QStringLiteral("pnlLaneBoxes"));
  // The window watches the box area's resizes so it can rearrange the boxes.
  FBoxArea->installEventFilter(this);
  channelsLayout->addWidget(FBoxArea);

  auto *selectRow = new QHBoxLayout;
  selectRow->setContentsMargins(8, 0, 8, 0);
  selectRow->addWidget(AddButton("btnSelectAll", QString(), [this] { SelectAll(); }));
  selectRow->addWidget(AddButton("btnSelectInUse", QString(), [this] { SelectInUse(); }));
  selectRow->addWidget(AddButton("btnDeselectAll", QString(), [this] { DeselectAll(); }));
  selectRow->addStretch();
  channelsLayout->addLayout(selectRow);

  auto *legendRow = new QHBoxLayout;
  legendRow->setContentsMargins(8, 0, 8, 0);
  auto *state = new QLabel(FPnlChannels);
  state->setObjectName(QStringLiteral("lblStateDescription"));
  legendRow->addWidget(state);
  legendRow->addWidget(Legend(FPnlChannels, "stEmpty", LaneBoxColours::KEmpty));
  legendRow->addWidget(Legend(FPnlChannels, "stStopped", LaneBoxColours::KIdleInUse));
  legendRow->addWidget(Legend(FPnlChannels, "stSighters", LaneBoxColours::KSighters));
  legendRow->addWidget(Legend(FPnlChannels, "stMatch", LaneBoxColours::KMatch));
  legendRow->addWidget(Legend(FPnlChannels, "stFinal", LaneBoxColours::KFinal));
  legendRow->addStretch();
  channelsLayout->addLayout(legendRow);
  FLeftColumn->addWidget(FPnlChannels);

  // The buttons on the selected lanes, and beside them those on all lanes in use.
  auto *commands = new QHBoxLayout;
  auto *selectedPanel = new QFrame(left);
  selectedPanel->setObjectName(QStringLiteral("pnlControlButtons"));
  selectedPanel->setFrameShape(QFrame::StyledPanel);
  auto *selectedLayout = new QVBoxLayout(selectedPanel);
  auto *selectedInfo = new QLabel(selectedPanel);
  selectedInfo->setObjectName(QStringLiteral("lblSelectedInfo"));
  selectedLayout->addWidget(selectedInfo);
  FSelectedButtons = new QGridLayout;
  selectedLayout->addLayout(FSelectedButtons);
  selectedLayout->addStretch();
  // Six buttons in a grid of two columns: button n goes to row n / 2, column n % 2, filling rows 0
  // to 2. AddLinkCommands adds row 3.
  const std::pair<const char *, TLaneButton> selectedButtons[] = {
      {"btnPredifinedPractice", TLaneButton::PredefinedPractice},
      {"btnSendGetLaneNrs", TLaneButton::SendGetLaneNrs},
      {"btnSendSetOnSighters", TLaneButton::SetOnSighters},
      {"btnSendSetOnMatch", TLaneButton::SetOnMatch},
      {"btnSendStop", TLaneButton::Stop},
      {"btnSendTerminate", TLaneButton::Terminate},
  };
  int row = 0;
  for (const auto &[name, button] : selectedButtons)
  {
    const TLaneButton which = button;
    FSelectedButtons->addWidget(AddButton(name, QString(), [this, which] { RunButton(which); }), row / 2,
                                row % 2);
    ++row;
  }
  commands->addWidget(selectedPanel, 2);

  auto *allPanel = new QFrame(left);
  allPanel->setObjectName(QStringLiteral("pnlAllLanes"));
  allPanel->setFrameShape(QFrame::StyledPanel);
  auto *allLayout = new QVBoxLayout(allPanel);
  // No handler yet; AddLinkCommands connects the subclass's links command to it.
  allLayout->addWidget(AddButton("btnLinks", QString(), {}));
  allLayout->addWidget(
      AddButton("btnSetNextMatch", QString(), [this] { RunButton(TLaneButton::SetNextMatch); }));
  allLayout->addWidget(
      AddButton("btnMatchStarten", QString(), [this] { RunButton(TLaneButton::MatchStart); }));
  allLayout->addWidget(
      AddButton("btnMatchStoppen", QString(), [this] { RunButton(TLaneButton::MatchStop); }));
  // The two position buttons are made hidden.
  QPushButton *positions = AddButton("btnSetPositions", QString(), [this] { SetPositions(); });
  positions->setVisible(false);
  allLayout->addWidget(positions);
  QPushButton *clear = AddButton("btnClearPositions", QString(), [this] { ClearPositions(); });
  clear->setVisible(false);
  allLayout->addWidget(clear);
  allLayout->addStretch();
  commands->addWidget(allPanel, 1);
  FLeftColumn->addLayout(commands);

  // An empty row that the subclass fills with its test controls through TestControls().
  FTestControls = new QHBoxLayout;
  FLeftColumn->addLayout(FTestControls);

  FReplayPanel = new TReplayPanel(left);
  FReplayPanel->setVisible(false);
  // Replayed shots and totals go through the window's own handlers, so they run inside a lane
  // event like live ones.
  FReplayPanel->Handlers.HandleShotEvent =
      [this](int lane, int shotNumber, double value, double x, double y, int time, quint8 kind)
  { HandleShotEvent(lane, shotNumber, value, x, y, time, kind); };
  FReplayPanel->Handlers.HandleTotalEvent = [this](int lane, double total) { HandleTotalEvent(lane, total); };
  FReplayPanel->Handlers.Progress = [this](int kind, const QString &text)
  { AddProgressMessage(-1, 0, kind, text); };
  FLeftColumn->addWidget(FReplayPanel, 1);
  FLeftColumn->addStretch();

  // Right: what happened, newest first.
  auto *listSplitter = new QSplitter(Qt::Vertical, mainSplitter);
  // Three columns (lane, shot, info), newest row first.
  FLvLog = new QTreeWidget(listSplitter);
  FLvLog->setObjectName(QStringLiteral("lvLog"));
  FLvLog->setRootIsDecorated(false);
  FLvLog->setUniformRowHeights(true);
  FLvLog->setColumnCount(3);
  FLvLog->headerItem()->setTextAlignment(1, Qt::AlignRight);
  FLvLog->setColumnWidth(0, 50);
  FLvLog->setColumnWidth(1, 50);
  // Four columns: lane, time, start number (the register ID) and text.
  FLvProgress = new QTreeWidget(listSplitter);
  FLvProgress->setObjectName(QStringLiteral("lvProgress"));
  FLvProgress->setRootIsDecorated(false);
  FLvProgress->setUniformRowHeights(true);
  FLvProgress->setColumnCount(4);
  FLvProgress->setColumnWidth(0, 50);
  FLvProgress->setColumnWidth(1, 70);
  FLvProgress->setColumnWidth(2, 60);
  mainSplitter->setStretchFactor(0, 0);
  mainSplitter->setStretchFactor(1, 1);

  FStatusCaption = new QLabel(QStringLiteral(" Status :"), this);
  FStatusText = new QLabel(this);
  FStatusText->setObjectName(QStringLiteral("StatusText"));
  statusBar()->addWidget(FStatusCaption);
  statusBar()->addWidget(FStatusText, 1);

  // Menus.
  FFileMenu = menuBar()->addMenu(QString());
  FFileMenu->setObjectName(QStringLiteral("miFileMenu"));
  FFileMenu->addAction(AddAction("actClose", [this] { close(); }));
  FExtraMenu = menuBar()->addMenu(QString());
  FExtraMenu->setObjectName(QStringLiteral("miExtraMenu"));
  // These four have no handler here; AddLinkCommands and the subclass connect them.
  for (const char *name :
       {"actSettings", "actHaeringTargetLinks", "actHaeringDisciplineLinks", "actHaeringDetailLinks"})
    FExtraMenu->addAction(AddAction(name, {}));
  FExtraMenu->addAction(AddAction("actClearCommands", [this] { ClearAllCommands(); }));
  FExtraMenu->addAction(AddAction("actSetAsideMessages", [this] { actSetAsideMessagesExecute(); }));
  FExtraMenu->addSeparator();
  // Hidden until ShowReplayAction; ShowReplayPanel checks this visibility.
  QAction *replay = AddAction("actProcessLogFile", [this] { ShowReplayPanel(); });
  replay->setVisible(false);
  FExtraMenu->addAction(replay);

  // The lane menu's first item shows the box's tooltip, and its one action configures the
  // remembered lane.
  FLanePopup = new QMenu(this);
  FLanePopup->setObjectName(FSetup.PopupName);
  FShooterText = FLanePopup->addAction(QString());
  FShooterText->setObjectName(QStringLiteral("miShooterText"));
  FLanePopup->addSeparator();
  FLanePopup->addAction(AddAction("actConfigureAndPrepareLane", {}));
}

// Needs CreateControls done: it adds the rank and next-position buttons as row 3 of the
// selected-lanes grid and connects the subclass's commands. Each call adds another set of
// connections, so it is called once.
void TfrmLaneControlBase::AddLinkCommands(const TLinkCommands &commands)
{
  QPushButton *rank = AddButton("btnSendRank", QString(), [this] { btnSendRankClick(); });
  rank->setVisible(false);
  FSelectedButtons->addWidget(rank, 3, 0);
  FSelectedButtons->addWidget(
      AddButton("btnSetNextPosition", QString(), [this] { btnSetNextPositionClick(); }), 3, 1);
  if (QPushButton *links = Button("btnLinks"))
    connect(links, &QPushButton::clicked, this, commands.Links);
  connect(Action("actSettings"), &QAction::triggered, this, commands.Settings);
  connect(Action("actHaeringDetailLinks"), &QAction::triggered, this, commands.DetailLinks);
  connect(Action("actConfigureAndPrepareLane"), &QAction::triggered, this,
          [this] { actConfigureAndPrepareLaneExecute(); });
}

// Stores the unreadable message as a received journal line, so a later StoreLineAgain can read it
// back and dispatch it.
void TfrmLaneControlBase::SetAsideUnreadable(int lane, int code, const QString &text)
{
  Store().SetAsideMessage(lane, TLaneJournal::ReceivedLine(lane, QStringLiteral("0"), code, text),
                          Store().Message(QStringLiteral("MessageUnreadable"), {}));
}

// autoDefault is off so Enter in a field presses no button; a null handler leaves the button
// unconnected.
QPushButton *TfrmLaneControlBase::AddButton(const char *name, const QString &caption,
                                            std::function<void()> handler)
{
  auto *button = new QPushButton(caption, this);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  if (handler)
    connect(button, &QPushButton::clicked, this, [handler = std::move(handler)] { handler(); });
  return button;
}

QAction *TfrmLaneControlBase::AddAction(const char *name, std::function<void()> handler)
{
  auto *action = new QAction(this);
  action->setObjectName(QLatin1String(name));
  if (handler)
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
  return action;
}

// findChild gives null for an unknown name; ShowReplayAction and ReplayOffered rely on
// actProcessLogFile existing.
QAction *TfrmLaneControlBase::Action(const char *name) const
{
  return findChild<QAction *>(QLatin1String(name));
}

QPushButton *TfrmLaneControlBase::Button(const char *name) const
{
  return findChild<QPushButton *>(QLatin1String(name));
}

// Each caption is looked up as object name plus .Caption, with the built-in text as fallback. A
// name with no matching control is skipped.
void TfrmLaneControlBase::ApplyLanguage()
{
  static const TButtonText texts[] = {
      {"lblStateDescription", "Status"},
      {"stEmpty", "Lege baan"},
      {"stStopped", "Stop"},
      {"stSighters", "Proef"},
      {"stMatch", "Wedstrijd"},
      {"stFinal", "Finale"},
      {"lblSelectedInfo", "functies op geselecteerde onderdelen"},
      {"pnlLeftTop", "banen"},
  };
  for (const TButtonText &text : texts)
    if (auto *label = findChild<QLabel *>(QLatin1String(text.Name)))
      label->setText(FSetup.Texts->GetText(QLatin1String(text.Name) + QStringLiteral(".Caption"),
                                           QString::fromUtf8(text.Default)));

  static const TButtonText buttons[] = {
      {"btnSelectAll", "Alles selecteren"},
      {"btnSelectInUse", "Selecteer in gebruik"},
      {"btnDeselectAll", "Alles deselecteren"},
      {"btnPredifinedPractice", "wedstrijd voorinstelling"},
      {"btnSendGetLaneNrs", "starten"},
      {"btnSendSetOnSighters", "zet op proef"},
      {"btnSendSetOnMatch", "zet op wedstrijd"},
      {"btnSendStop", "stoppen"},
      {"btnSendTerminate", "beeindigen"},
      {"btnSendRank", "zet positie"},
      {"btnSetNextPosition", "zet volgende doorgang"},
      {"btnLinks", "Koppelingen"},
      {"btnSetNextMatch", "Nieuw programma"},
      {"btnMatchStarten", "Starten"},
      {"btnMatchStoppen", "Stoppen"},
      {"btnSetPositions", "Zet posities"},
      {"btnClearPositions", "Wis posities"},
  };
  for (const TButtonText &text : buttons)
    if (QPushButton *button = Button(text.Name))
      button->setText(FSetup.Texts->GetText(QLatin1String(text.Name) + QStringLiteral(".Caption"),
                                            QString::fromUtf8(text.Default)));

  // The code tables are shared by both links; the Intarso window does not
  // show the other installation's name on them.
  const bool intarso = FSetup.Kind == TLaneLinkKind::Intarso;
  const TButtonText actions[] = {
      {"actClose", ">general.Close"},
      {"actClearCommands", "Wis alle commando's"},
      {"actProcessLogFile", "Replay logfile"},
      {"actSettings", "Instellingen"},
      {"actHaeringDisciplineLinks", "Discipline koppelingen"},
      {"actConfigureAndPrepareLane", "Direct baan indelen en klaar zetten"},
      {"actHaeringTargetLinks", intarso ? "Schijf koppelingen" : "Haering schijf koppelingen"},
      {"actHaeringDetailLinks", intarso ? "Detail koppelingen" : "Haering detail koppelingen"},
  };
  for (const TButtonText &text : actions)
    if (QAction *action = Action(text.Name))
      action->setText(FSetup.Texts->GetText(QLatin1String(text.Name) + QStringLiteral(".Caption"),
                                            QString::fromUtf8(text.Default)));
  // The set-aside caption is built separately because it carries the count.
  UpdateSetAsideAction();
  FFileMenu->setTitle(FSetup.Texts->GetText(QStringLiteral("miFileMenu.Caption"), QStringLiteral("Bestand")));
  FExtraMenu->setTitle(FSetup.Texts->GetText(QStringLiteral("miExtraMenu.Caption"), QStringLiteral("Extra")));

  FLvLog->setHeaderLabels(
      {FSetup.Texts->GetText(QStringLiteral("lvLog.ColumnLane"), QStringLiteral(">general.Lane")),
       FSetup.Texts->GetText(QStringLiteral("lvLog.ColumnShot"), QStringLiteral("Schot")),
       FSetup.Texts->GetText(QStringLiteral("lvLog.ColumnInfo"), QStringLiteral("Info"))});
  FLvLog->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  FLvProgress->setHeaderLabels(
      {FSetup.Texts->GetText(QStringLiteral("lvProgress.ColumnLane"), QStringLiteral(">general.Lane")),
       FSetup.Texts->GetText(QStringLiteral("lvProgress.ColumnTime"), QStringLiteral("Tijd")),
       FSetup.Texts->GetText(QStringLiteral("lvProgress.ColumnStartNumber"),
                             QStringLiteral(">general.StartnumberAbbreviation")),
       FSetup.Texts->GetText(QStringLiteral("lvProgress.ColumnText"), QStringLiteral("Tekst"))});

  // The questions are read here so the language files know them.
  FSetup.Texts->GetText(QStringLiteral("AreYouSureToClearAllCommands"),
                        QStringLiteral("Weet u zeker dat alle commandos gewist kunnen worden?"));
  FSetup.Texts->GetText(QStringLiteral("AreYouSureToSetupAllLanes"),
                        QStringLiteral("Weet u zeker dat alle banen ingesteld moeten worden?"));
  FSetup.Texts->GetText(
      QStringLiteral("AreYouSureToStartTheCompetition"),
      QStringLiteral("Weet u zeker dat de competitie voor alle banen gestart moeten worden?"));
  FSetup.Texts->GetText(
      QStringLiteral("AreYouSureToStopTheCompetition"),
      QStringLiteral("Weet u zeker dat voor alle banen de competitie gestopt moeten worden?"));
}

// Calls virtual methods: LaneCount through BuildLaneBoxes, and ReloadLaneLinks through
// ActivateCompetition. It therefore runs from the subclass constructor, because from the base
// constructor the overrides would not be reached.
void TfrmLaneControlBase::InitializeLinkWindow()
{
  ApplyLanguage();
  setWindowTitle(FSetup.Texts->GetText(QStringLiteral("Caption"), FSetup.DefaultCaption));
  BuildLaneBoxes();
  if (VnDatabase().IsConnected())
    ActivateCompetition();
}

// ---- Competition ---------------------------------------------------------------------------

void TfrmLaneControlBase::ActivateCompetition()
{
  // The title is reset first, so with no competition (ID 0 or less) it is the bare caption.
  // Otherwise it becomes caption - title, the cache, logs and store are told, and the links are
  // reloaded.
  QString caption = FSetup.Texts->GetText(QStringLiteral("Caption"), FSetup.DefaultCaption);
  setWindowTitle(caption);
  if (CompetitionManagement().GetCompetitionID() <= 0)
    return;
  const QString title = CompetitionManagement().GetCompetition().GetTitle();
  setWindowTitle(caption + QStringLiteral(" - ") + title);
  VnCompetitionCache().Refresh();
  FLogs->CompetitionActivated(title);
  FStore->ActivateCompetition();
  ReloadLaneLinks();
  RepaintLanes();
}

// ---- Replay ----------------------------------------------------------------------------------

void TfrmLaneControlBase::ShowReplayAction()
{
  // Makes the replay entry of the Extra menu visible.
  Action("actProcessLogFile")->setVisible(true);
}

bool TfrmLaneControlBase::ReplayOffered() const
{
  // The action's visibility doubles as the flag for whether replay is offered.
  return Action("actProcessLogFile")->isVisible();
}

void TfrmLaneControlBase::ShowReplayPanel()
{
  // A replay stores shots and completes totals: admin mode only.
  if (ReplayOffered())
    FReplayPanel->setVisible(true);
}

// Inserts at the start so the newest line is on top; the newline goes after the line only when
// older text follows. Past KMemoTrafficLines blocks, everything after the end of block
// KMemoTrafficLines - 1 is removed, so 5001 blocks become 5000.
void TfrmLaneControlBase::InsertMemoLine(const QString &line)
{
  QPlainTextEdit *memo = FReplayPanel->Memo();
  QTextCursor cursor(memo->document());
  cursor.movePosition(QTextCursor::Start);
  cursor.insertText(memo->document()->isEmpty() ? line : line + QLatin1Char('\n'));
  if (memo->document()->blockCount() > KMemoTrafficLines)
  {
    QTextCursor tail(memo->document()->findBlockByNumber(KMemoTrafficLines - 1));
    tail.movePosition(QTextCursor::EndOfBlock);
    tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    tail.removeSelectedText();
  }
}

// ---- Lane events -----------------------------------------------------------------------------

void TfrmLaneControlBase::HandleShotEvent(int lane, int shotNumber, double value, double x, double y,
                                          int time, quint8 kind)
{
  // Counted as a lane event so repaints during the store's work are deferred.
  TEventScope scope(*this);
  FStore->HandleShotEvent(lane, shotNumber, value, x, y, time, kind);
}

void TfrmLaneControlBase::HandleTotalEvent(int lane, double total)
{
  TEventScope scope(*this);
  FStore->HandleTotalEvent(lane, total);
}

// ---- Set aside and recovered messages -------------------------------------------------------

QString TfrmLaneControlBase::StoreNotice(int lane) const
{
  // No entry means no delay and an empty notice; otherwise the reason fills the hint's %s.
  const auto found = FStoreDelays.find(lane);
  if (found == FStoreDelays.end())
    return QString();
  return Format(
      FSetup.Texts->GetText(QStringLiteral("StoreDelayedHint"), QStringLiteral("opslaan vertraagd: %s")),
      {found->second});
}

// Example: three set-aside messages give the caption followed by (3); none gives the caption
// alone.
void TfrmLaneControlBase::UpdateSetAsideAction()
{
  QAction *action = Action("actSetAsideMessages");
  if (!action)
    return;
  QString caption = FSetup.Texts->GetText(QStringLiteral("actSetAsideMessages.Caption"),
                                          QStringLiteral("Apart gezette berichten"));
  const int count = FStore->SetAside().Count();
  if (count > 0)
    caption += QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
  action->setText(caption);
}

// The dialog gets the set-aside list and calls StoreSetAsideAgain with the indexes chosen in it.
void TfrmLaneControlBase::actSetAsideMessagesExecute()
{
  TfrmLaneSetAside dialog(
      FStore->SetAside(), [this](const std::vector<int> &indexes) { StoreSetAsideAgain(indexes); }, this);
  dialog.exec();
}

// A line that reads as a received journal line is dispatched like a live message. Any other line
// goes through the event-log replay handlers, with its progress tagged with lane.
void TfrmLaneControlBase::StoreLineAgain(int lane, const QString &line)
{
  TLaneJournalEntry message;
  if (TLaneJournal::ReadReceivedLine(line, message))
  {
    RunLaneEvent([&] { DispatchMessage(message.Lane, message.Text, message.Code); });
    return;
  }
  TEventLogReplayHandlers replay;
  replay.HandleShotEvent =
      [this](int shotLane, int shotNumber, double value, double x, double y, int time, quint8 kind)
  { HandleShotEvent(shotLane, shotNumber, value, x, y, time, kind); };
  replay.HandleTotalEvent = [this](int totalLane, double total) { HandleTotalEvent(totalLane, total); };
  replay.Progress = [this, lane](int kind, const QString &text) { AddProgressMessage(-1, lane, kind, text); };
  replay.ProcessReplayLine(line);
}

// Take removes the chosen entries first. If storing one throws, that entry and all after it are
// added back and the exception goes on, while those before it stay handled. Example: five taken
// and the third throws, so the third to fifth are listed again.
void TfrmLaneControlBase::StoreSetAsideAgain(const std::vector<int> &indexes)
{
  TLaneSetAside &setAside = FStore->SetAside();
  const std::vector<TLaneSetAsideEntry> entries = setAside.Take(indexes);
  for (size_t i = 0; i < entries.size(); ++i)
  {
    try
    {
      // One that still cannot be stored is set aside anew by the store.
      StoreLineAgain(entries[i].Lane, entries[i].Line);
    }
    catch (...)
    {
      // A passing error (a lock, a lost connection): none is lost, this one
      // and the rest are listed again.
      for (size_t j = i; j < entries.size(); ++j)
        setAside.Add(entries[j].Lane, entries[j].Line, entries[j].Reason);
      UpdateSetAsideAction();
      throw;
    }
  }
  UpdateSetAsideAction();
}

// The flag is set before the connection check, so a window first shown without a database does not
// try again on a later show.
void TfrmLaneControlBase::RecoverJournalOnce()
{
  if (FJournalRead)
    return;
  FJournalRead = true;
  if (VnDatabase().IsConnected())
    RecoverJournal();
}

// Replays pending journal entries in order and marks each handled once its dispatch returned; the
// first failure ends the run. Example: ten pending and the seventh throws, so six are stored, the
// seventh to tenth stay pending, and six is returned.
int TfrmLaneControlBase::RecoverJournal()
{
  const std::vector<TLaneJournalEntry> pending = TLaneJournal::Pending(FStore->EventLogFileName());
  int stored = 0;
  for (const TLaneJournalEntry &entry : pending)
  {
    try
    {
      RunLaneEvent([&] { DispatchMessage(entry.Lane, entry.Text, entry.Code); });
      FStore->Journal()->Handled(entry.Lane, entry.Key);
    }
    catch (...)
    {
      // Still in the journal: the next start tries again.
      AddProgressMessage(
          -1, entry.Lane, TLaneShotStore::KError,
          Format(FSetup.Texts->GetText(
                     QStringLiteral("MessageJournalStopped"),
                     QStringLiteral("Berichten uit het logboek niet verwerkt (%s); volgende start opnieuw")),
                 {ExceptionMessage(std::current_exception()).section(QLatin1Char('\n'), 0, 0)}));
      break;
    }
    ++stored;
  }
  // Reports only when at least one entry was stored.
  if (stored > 0)
    AddProgressMessage(
        -1, 0, TLaneShotStore::KWarning,
        Format(FSetup.Texts->GetText(QStringLiteral("MessageJournalRecovered"),
                                     QStringLiteral("%s berichten uit het logboek alsnog verwerkt")),
               {QString::number(stored)}));
  return stored;
}

void TfrmLaneControlBase::RunLaneEvent(const std::function<void()> &handler)
{
  TEventScope scope(*this);
  handler();
}

// A hook with no effect here; the store's StatusChanged callback calls it.
void TfrmLaneControlBase::LaneStatusStored(int, quint8)
{
}

// The newest row goes on top, with updates off during the insert and trim so the list redraws
// once. Rows past EventRowsToKeep are dropped from the bottom, each row's TVisualLogItem freed
// first. Error rows get the error colour in all three columns.
void TfrmLaneControlBase::AddLogItem(int lane, const QString &text, bool error)
{
  FLvLog->setUpdatesEnabled(false);
  auto *logItem = new TVisualLogItem{lane, static_cast<quint8>(error ? 1 : 0), text};
  auto *row = new QTreeWidgetItem;
  row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(logItem)));
  row->setText(0, QString::number(lane));
  row->setText(2, text);
  row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  if (logItem->Error)
    for (int column = 0; column < 3; ++column)
      row->setBackground(column, Colour(KErrorEventColour));
  FLvLog->insertTopLevelItem(0, row);
  const int keep = EventRowsToKeep(FLvLog->topLevelItemCount());
  while (FLvLog->topLevelItemCount() > keep)
  {
    delete LogItem(FLvLog->topLevelItemCount() - 1);
    delete FLvLog->takeTopLevelItem(FLvLog->topLevelItemCount() - 1);
  }
  FLvLog->setUpdatesEnabled(true);
}

// Null for a row that does not exist; the item pointer lives in the row's user data.
const TVisualLogItem *TfrmLaneControlBase::LogItem(int row) const
{
  QTreeWidgetItem *item = FLvLog->topLevelItem(row);
  return item ? static_cast<const TVisualLogItem *>(item->data(0, Qt::UserRole).value<void *>()) : nullptr;
}

// Kinds that ProgressKindShown rejects are dropped. A register ID of 0 or less leaves the start
// number column empty, and the kind is kept in the row's user data.
void TfrmLaneControlBase::AddProgressMessage(int registerID, int lane, int kind, const QString &text)
{
  if (!ProgressKindShown(kind))
    return;
  FLvProgress->setUpdatesEnabled(false);
  auto *row = new QTreeWidgetItem;
  row->setText(0, QString::number(lane));
  row->setText(1, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
  row->setText(2, registerID <= 0 ? QString() : QString::number(registerID));
  row->setText(3, text);
  row->setData(0, Qt::UserRole, kind);
  if (const auto colour = ProgressKindColour(kind))
    for (int column = 0; column < 4; ++column)
      row->setBackground(column, Colour(*colour));
  FLvProgress->insertTopLevelItem(0, row);
  const int keep = ProgressRowsToKeep(FLvProgress->topLevelItemCount());
  while (FLvProgress->topLevelItemCount() > keep)
    delete FLvProgress->takeTopLevelItem(FLvProgress->topLevelItemCount() - 1);
  FLvProgress->setUpdatesEnabled(true);
}

void TfrmLaneControlBase::SetStatusText(const QString &text)
{
  FStatusText->setText(text);
}

// ---- Lane boxes ------------------------------------------------------------------------------

int TfrmLaneControlBase::BoxesPerRowIn(int panelWidth) const
{
  return TLaneBoxLayout::Compute(panelWidth, 1).BoxesPerRow;
}

// Box and lane indexes are the same; a box past the last lane maps to -1 and is painted empty.
int TfrmLaneControlBase::LaneIndexOfBoxIndex(int boxIndex) const
{
  return boxIndex >= 0 && boxIndex < LaneCount() ? boxIndex : -1;
}

QWidget *TfrmLaneControlBase::LaneBox(int index) const
{
  return index >= 0 && index < LaneBoxCount() ? FBoxes[static_cast<size_t>(index)] : nullptr;
}

// The remembered lane is cleared because box indexes change with the rebuild. Until the area is
// visible with a width, 405 is used, and showEvent arranges again with the real width.
void TfrmLaneControlBase::BuildLaneBoxes()
{
  for (QWidget *box : FBoxes)
    delete box;
  FBoxes.clear();
  FRememberedLane = -1;
  const int count = BoxCountFor(LaneCount());
  for (int i = 0; i < count; ++i)
  {
    auto *box = new TLaneBox(*this, i, FBoxArea);
    box->setObjectName(LaneBoxName(i, FSetup.BoxPrefix));
    FBoxes.push_back(box);
  }
  ArrangeLaneBoxes(FBoxArea->width() > 0 && FBoxArea->isVisible() ? FBoxArea->width() : 405);
  for (QWidget *box : FBoxes)
    box->show();
}

// Rows are the box count over boxes per row, rounded up and at least one. Example: ten boxes at
// four per row make three rows, so the area is 3 × (Height + Top) + Top high and PanelHeight grows
// by two box pitches over one row.
void TfrmLaneControlBase::ArrangeLaneBoxes(int panelWidth)
{
  const TLaneBoxTemplate box;
  TLaneBoxLayout layout;
  layout.BoxesPerRow = BoxesPerRowIn(panelWidth);
  const int rows = FBoxes.empty() ? 1 : (LaneBoxCount() + layout.BoxesPerRow - 1) / layout.BoxesPerRow;
  layout.PanelHeight = TLaneBoxLayout::KOneRowPanelHeight + (rows - 1) * (box.Height + box.Top);
  FBoxesPerRow = layout.BoxesPerRow;
  FPanelHeight = layout.PanelHeight;
  for (int i = 0; i < LaneBoxCount(); ++i)
    FBoxes[static_cast<size_t>(i)]->setGeometry(layout.BoxRect(i, box));
  // The boxes' part of the panel: the rows and the space below the last.
  FBoxArea->setFixedHeight(rows * (box.Height + box.Top) + box.Top);
}

// Rearranges only when the new width changes the number of boxes per row.
bool TfrmLaneControlBase::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FBoxArea && event->type() == QEvent::Resize)
  {
    const int width = FBoxArea->width();
    if (BoxesPerRowIn(width) != FBoxesPerRow)
      ArrangeLaneBoxes(width);
  }
  return QMainWindow::eventFilter(watched, event);
}

// A box without a lane gets the look of a default TLaneBoxState.
TLaneBoxLook TfrmLaneControlBase::LaneLook(int boxIndex) const
{
  const int index = LaneIndexOfBoxIndex(boxIndex);
  TLaneBoxState state;
  if (index < 0)
    return LaneBoxLook(state);
  const THaeringLinkItem &link = LaneLink(index);
  state.Number = LaneNumber(index);
  state.LabelZero = LabelsLaneZero();
  state.Status = LaneStatus(index);
  state.InUse = LaneInUse(index);
  state.Selected = LaneSelected(index);
  state.Connected = LaneContact(index);
  state.LinkName = link.Name;
  state.Licence = link.License;
  state.ShotCount = link.Shots;
  state.HasParticipant = link.GetParticipantID() > 0;
  state.DummyMark = link.GetDummy();
  state.StoreNotice = StoreNotice(state.Number);
  return LaneBoxLook(state);
}

// The top two thirds hold the rounded state shape with the label centred at one third of the
// height; the bottom third holds the bar. Example: h = 60 gives a shape 39 high with radius 10 and
// a bar from y 40, 19 high.
void TfrmLaneControlBase::PaintLaneBox(QWidget &box, int boxIndex)
{
  QPainter painter(&box);
  const int w = box.width();
  const int h = box.height();
  painter.fillRect(0, 0, w, h, Colour(LaneBoxColours::KBackground));
  if (LaneIndexOfBoxIndex(boxIndex) < 0)
    return;
  const TLaneBoxLook look = LaneLook(boxIndex);
  // The tooltip is set only when it changed.
  if (box.toolTip() != look.Hint)
    box.setToolTip(look.Hint);

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Colour(LaneBoxColours::KOutline));
  painter.setBrush(Colour(look.StateColour));
  painter.drawRoundedRect(QRect(0, 0, w - 1, 2 * h / 3 - 1), h / 6.0, h / 6.0);

  QFont font(QStringLiteral("Arial"));
  font.setPointSize(10);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetrics metrics(font);
  const int top = h / 3 - metrics.height() / 2;
  painter.drawText(QRect(0, top, w, metrics.height()), Qt::AlignHCenter | Qt::AlignVCenter, look.Label);

  if (look.SelectedFrame)
  {
    painter.setPen(Colour(LaneBoxColours::KSelected));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, w - 1, h - 1);
  }
  painter.setPen(Qt::black);
  painter.setBrush(Colour(look.BarColour));
  painter.drawRect(QRect(0, 2 * h / 3, w - 1, h - 2 * h / 3 - 1));
}

// Schedules each box for painting; nothing is drawn at once.
void TfrmLaneControlBase::RepaintLanes()
{
  for (QWidget *box : FBoxes)
    box->update();
}

void TfrmLaneControlBase::RepaintLane(int index)
{
  // Outside a lane event the box is drawn at once, without running any
  // event (which could start a lane event in the middle of this work);
  // inside one it is drawn when the event is done.
  const bool now = !InLaneEvent();
  for (int boxIndex = 0; boxIndex < LaneBoxCount(); ++boxIndex)
    if (LaneIndexOfBoxIndex(boxIndex) == index)
    {
      QWidget *box = FBoxes[static_cast<size_t>(boxIndex)];
      if (now)
        box->repaint();
      else
        box->update();
    }
}

void TfrmLaneControlBase::ShowWindowNow()
{
  // Painted directly: running the event loop would let a lane event or a
  // second command start in the middle of this one. Inside a lane event the
  // window is painted when the event is done.
  if (!InLaneEvent())
    repaint();
}

// An empty box leaves the remembered lane at -1.
void TfrmLaneControlBase::LaneBoxPressed(int boxIndex)
{
  FRememberedLane = LaneIndexOfBoxIndex(boxIndex);
}

void TfrmLaneControlBase::LaneBoxDoubleClicked(int boxIndex)
{
  const int index = LaneIndexOfBoxIndex(boxIndex);
  if (index >= 0)
    ToggleSelected(index);
}

// The menu opens without blocking; its first item shows the box's last tooltip.
void TfrmLaneControlBase::LaneBoxPopup(int boxIndex, const QPoint &globalPosition)
{
  QWidget *box = LaneBox(boxIndex);
  FShooterText->setText(box ? box->toolTip() : QString());
  FLanePopup->popup(globalPosition);
}

// ---- Selection and commands ------------------------------------------------------------------

bool TfrmLaneControlBase::LaneInUse(int index) const
{
  // A lane is in use when it has a participant or a dummy.
  const THaeringLinkItem &link = LaneLink(index);
  return link.GetParticipantID() > 0 || link.GetDummy();
}

void TfrmLaneControlBase::SelectAll()
{
  for (int i = 0; i < LaneCount(); ++i)
    SetLaneSelected(i, true);
  RepaintLanes();
}

void TfrmLaneControlBase::DeselectAll()
{
  for (int i = 0; i < LaneCount(); ++i)
    SetLaneSelected(i, false);
  RepaintLanes();
}

// Lanes not in use keep their current selection.
void TfrmLaneControlBase::SelectInUse()
{
  for (int i = 0; i < LaneCount(); ++i)
    if (LaneInUse(i))
      SetLaneSelected(i, true);
  RepaintLanes();
}

void TfrmLaneControlBase::ToggleSelected(int index)
{
  SetLaneSelected(index, !LaneSelected(index));
  RepaintLanes();
}

bool TfrmLaneControlBase::Confirm(const QString &name, const QString &defaultText) const
{
  return AskQuestion(FSetup.Texts->GetText(name, defaultText)) == mrYes;
}

// Only the three commands for all lanes ask first; a No ends here with nothing sent.
void TfrmLaneControlBase::RunButton(TLaneButton button)
{
  ShowWindowNow();
  switch (button)
  {
  case TLaneButton::SetNextMatch:
    if (!Confirm(QStringLiteral("AreYouSureToSetupAllLanes"),
                 QStringLiteral("Weet u zeker dat alle banen ingesteld moeten worden?")))
      return;
    break;
  case TLaneButton::MatchStart:
    if (!Confirm(QStringLiteral("AreYouSureToStartTheCompetition"),
                 QStringLiteral("Weet u zeker dat de competitie voor alle banen gestart moeten worden?")))
      return;
    break;
  case TLaneButton::MatchStop:
    if (!Confirm(QStringLiteral("AreYouSureToStopTheCompetition"),
                 QStringLiteral("Weet u zeker dat voor alle banen de competitie gestopt moeten worden?")))
      return;
    break;
  default:
    break;
  }
  RunOnLanes(button);
}

// ActsOnLanesInUse decides whether the steps for this kind go to the lanes in use or to the
// selected ones.
void TfrmLaneControlBase::RunOnLanes(TLaneButton button)
{
  const std::vector<TLaneStep> steps = LaneStepsOf(button, Kind());
  const bool inUse = ActsOnLanesInUse(button);
  int lanes = 0;
  for (int i = 0; i < LaneCount(); ++i)
    if (inUse ? LaneInUse(i) : LaneSelected(i))
    {
      RunSteps(i, steps);
      ++lanes;
    }
  // The lanes answer later, or not at all: the operator sees at once how
  // many lanes the command went to, and lane errors follow in the lists.
  if (lanes == 0)
    SetStatusText(
        inUse ? FSetup.Texts->GetText(QStringLiteral("StatusNoLanesInUse"),
                                      QStringLiteral("Geen baan in gebruik: er is niets verstuurd."))
              : FSetup.Texts->GetText(QStringLiteral("StatusNoLanesSelected"),
                                      QStringLiteral("Geen baan geselecteerd: er is niets verstuurd.")));
  else
    SetStatusText(FSetup.Texts
                      ->GetText(QStringLiteral("StatusCommandSent"),
                                QStringLiteral("Commando naar %s banen verstuurd."))
                      .replace(QStringLiteral("%s"), QString::number(lanes)));
}

// Every final on the lanes is added to the list first, and each finalist lane then gets its rank,
// so ranks are taken over all those finals. FinalListBuilder, when set, builds the list instead of
// the database.
void TfrmLaneControlBase::SetPositions()
{
  ShowWindowNow();
  std::unique_ptr<TMonitorFinals> built =
      FinalListBuilder ? std::make_unique<TMonitorFinals>(FinalListBuilder)
                       : std::make_unique<TMonitorFinals>(VnDatabase().GetConnection(),
                                                          CompetitionManagement().GetCompetition());
  TMonitorFinals &finals = *built;
  for (int i = 0; i < LaneCount(); ++i)
    if (LaneLink(i).GetFinalID() > 0)
      finals.AddFinal(LaneLink(i).GetFinalID());
  for (int i = 0; i < LaneCount(); ++i)
  {
    const THaeringLinkItem &link = LaneLink(i);
    if (link.GetFinalID() > 0 && link.GetParticipantID() > 0)
      SendPosition(i, finals.GetRank(link.GetFinalID(), link.GetParticipantID()));
  }
}

// Position -1 goes to every lane with a final and a participant.
void TfrmLaneControlBase::ClearPositions()
{
  ShowWindowNow();
  for (int i = 0; i < LaneCount(); ++i)
  {
    const THaeringLinkItem &link = LaneLink(i);
    if (link.GetFinalID() > 0 && link.GetParticipantID() > 0)
      SendPosition(i, -1);
  }
}

void TfrmLaneControlBase::ClearAllCommands()
{
  // The send queues are cleared only after a Yes.
  if (Confirm(QStringLiteral("AreYouSureToClearAllCommands"),
              QStringLiteral("Weet u zeker dat alle commandos gewist kunnen worden?")))
    ClearSendQueues();
}

namespace
{
// The finalist's sighters of the final on the lane go when the next position
// starts, so its sighters count afresh.
void DeleteFinalSighterShots(TFwCustomSQLTransaction &transaction, int finalID, int participantID)
{
  // Deletes only this final's sighter shots whose FinalNumber belongs to one of the participant's
  // FinalTotals rows.
  TPooledStatement query(
      transaction,
      QStringLiteral(
          "DELETE FROM FinalSighterShots WHERE FinalID = :FinalID and EXISTS(SELECT 1 FROM FinalTotals "
          "ft WHERE ft.ParticipantID = :ParticipantID and   ft.FinalID = FinalSighterShots.FinalID and "
          "ft.FinalNumber = FinalSighterShots.FinalNumber) "));
  query->SetParamAsInteger(QStringLiteral("FinalID"), finalID);
  query->SetParamAsInteger(QStringLiteral("ParticipantID"), participantID);
  query->Execute();
}
} // namespace

// Acts on the lane last pressed, and an index of -1 or out of range does nothing. The lane number
// is set again after the dialog so the edited link stays on this lane. Memory, lane steps, links
// file and status then follow the database row.
void TfrmLaneControlBase::actConfigureAndPrepareLaneExecute()
{
  const int index = RememberedLane();
  if (index < 0 || index >= LaneCount())
    return;
  const int number = LaneNumber(index);
  THaeringLinkItem link;
  link.Assign(LaneLink(index));
  link.Lane = number;
  if (!ExecuteLaneItem(link))
    return;
  link.Lane = number;
  // The database first: the lane is set up only when its row is written.
  {
    TFwTransactionScope scope(VnDatabase().GetConnection());
    TLaneShotStore::WriteLaneOccupation(*scope, link, TLaneOccupationVariant::OneLaneSetUp);
    scope.Commit();
  }
  LaneLink(index).Assign(link);
  RunStepsWith(index, LaneStepsOf(TLaneButton::ConfigureLane, Kind()), link);
  ReplaceLaneLink(link);
  SetLaneStatus(index, 0);
  RepaintLane(index);
}

// Sends each selected lane its own lane number as position.
void TfrmLaneControlBase::btnSendRankClick()
{
  ShowWindowNow();
  for (int i = 0; i < LaneCount(); ++i)
    if (LaneSelected(i))
      SendPosition(i, LaneNumber(i));
}

// Selected lanes with a participant move to the next position when one is left. Example: with
// three positions, a lane at position 2 moves to 3, while a lane at position 3 is skipped, as is a
// discipline of one position.
void TfrmLaneControlBase::btnSetNextPositionClick()
{
  ShowWindowNow();
  for (int i = 0; i < LaneCount(); ++i)
  {
    const THaeringLinkItem &current = LaneLink(i);
    if (!LaneSelected(i) || current.GetParticipantID() <= 0 || current.PositionsMainDiscipline <= 1 ||
        current.PositionsMainDiscipline < current.PositionNumber + 1)
      continue;
    const int position = current.PositionNumber;
    THaeringLinkItem link;
    link.Assign(current);
    link.Lane = LaneNumber(i);
    const bool final = link.GetFinalID() > 0;
    if (final)
    {
      link.PositionNumber = position + 1;
      // Finals keep the link and move its start shot on. Other lanes refill the link from the
      // participant at the new position, and the lane number is set again afterwards.
      link.StartShotNr = NextFinalStartShot(position, link.StartShotNr);
    }
    else
    {
      FillLinkItemFromParticipant(VnDatabase().GetConnection(), link, link.GetParticipantID(), position + 1,
                                  link.TotalNumber);
      link.Lane = LaneNumber(i);
    }
    // The database first: a lane moves on only when its rows do.
    {
      TFwTransactionScope scope(VnDatabase().GetConnection());
      if (final)
        DeleteFinalSighterShots(*scope, link.GetFinalID(), link.GetParticipantID());
      TLaneShotStore::WriteLaneOccupation(*scope, link, TLaneOccupationVariant::NextPosition);
      scope.Commit();
    }
    LaneLink(i).Assign(link);
    RunStepsWith(i,
                 LaneStepsOf(final ? TLaneButton::NextPositionFinal : TLaneButton::NextPositionOther, Kind()),
                 link);
    ReplaceLaneLink(link);
    SetLaneStatus(i, 0);
    RepaintLane(i);
  }
}

// ---- Show and close --------------------------------------------------------------------------

void TfrmLaneControlBase::showEvent(QShowEvent *event)
{
  // A show from the program recovers the journal once. After the base show the boxes are arranged
  // with the area's real width.
  if (!event->spontaneous())
    RecoverJournalOnce();
  QMainWindow::showEvent(event);
  ArrangeLaneBoxes(FBoxArea->width());
  RepaintLanes();
}

// FClosing makes a repeated close skip deactivating again; a running replay is stopped as well.
void TfrmLaneControlBase::closeEvent(QCloseEvent *event)
{
  if (!FClosing)
  {
    FClosing = true;
    // The lanes stop exchanging messages now; their threads end when the
    // manager goes with the window, from the event loop, so never while a
    // lane event of theirs is still on the stack.
    DeactivateLanes();
    if (FReplayPanel->Replaying())
      FReplayPanel->ReplayThread()->Stop();
  }
  QMainWindow::closeEvent(event);
}
