#pragma once

// What the two lane-control windows (Intarso, Häring) share: the lane boxes
// and their rows, the command buttons and the order in which they reach the
// lanes, the event and progress lists, the replay panel, the store that turns
// lane events into database rows, and the way the window ends its lanes when
// it closes. Each window adds its link manager, its lane records and the
// commands in which the two links differ.

#include "links/lane_box_layout.h"
#include "links/lane_control_rules.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class TLaneControlLogs;
class TMonitorFinalList;
class TLaneShotStore;
class TLanguageLazyValueLookup;
class TReplayPanel;
class TVnRegistryStorage;
class THaeringLinkItem;
struct TLaneRecordRef;

// One entry of the event list.
struct TVisualLogItem
{
  int Lane = 0;
  // 1: the entry could not be shown as it is.
  quint8 Error = 0;
  QString Text;
};

// Where a lane-control window keeps its files; empty parts mean the
// program's own places (tests give their own).
struct TLaneControlFiles
{
  // Folder of the event and communication logs; empty: the program folder.
  QString LogFolder;
  // The program's ini file with the "Log" switches; empty: the database's.
  QString ProgramIniFileName;
  // Folder of the link list; empty: its own default.
  QString LinksFolder;
};

class TfrmLaneControlBase : public QMainWindow
{
  Q_OBJECT

public:
  ~TfrmLaneControlBase() override;

  // Takes the open competition: caption, logs, the store's copies of the
  // disciplines and settings, and the lanes' links.
  virtual void ActivateCompetition();
  // Admin mode: offers the replay of a recorded event log.
  void ShowReplayAction();
  bool ReplayOffered() const;
  // Closed, waiting to be freed: a new window takes its place.
  bool Closing() const { return FClosing; }

  // The lane events, from the link manager and from the replay.
  void HandleShotEvent(int lane, int shotNumber, double value, double x, double y, int time, quint8 kind);
  void HandleTotalEvent(int lane, double total);

  void AddLogItem(int lane, const QString &text, bool error = false);
  void AddProgressMessage(int registerID, int lane, int kind, const QString &text);
  // A line at the top of the replay panel's memo.
  void InsertMemoLine(const QString &line);
  // The second panel of the status bar.
  void SetStatusText(const QString &text);

  // Makes the boxes again for the lanes of the moment and lays them out.
  void BuildLaneBoxes();
  // Lays the boxes out in a lane panel of that width.
  void ArrangeLaneBoxes(int panelWidth);
  void RepaintLanes();
  void RepaintLane(int index);
  // Paints the window at once (the button just pressed, the lanes) before a
  // command that holds this thread for a moment.
  void ShowWindowNow();
  int LaneBoxCount() const { return static_cast<int>(FBoxes.size()); }
  QWidget *LaneBox(int index) const;
  // The lane panel's height as the box rows make it (one row: 92).
  int LaneBoxPanelHeight() const { return FPanelHeight; }
  int BoxesPerRow() const { return FBoxesPerRow; }
  TLaneBoxLook LaneLook(int index) const;
  // The lane index of the box last pressed with the mouse, -1 for none.
  int RememberedLane() const { return FRememberedLane; }
  void RememberLane(int index) { FRememberedLane = index; }

  // The command buttons.
  void RunButton(TLaneButton button);
  void SelectAll();
  void DeselectAll();
  void SelectInUse();
  void ToggleSelected(int index);
  void SetPositions();
  void ClearPositions();
  void ClearAllCommands();
  // Sets up the lane of the box last pressed through its link dialog.
  void actConfigureAndPrepareLaneExecute();
  // Moves every selected lane with a participant on to its next position.
  void btnSetNextPositionClick();
  // Sends each selected lane its own number as its position.
  void btnSendRankClick();
  // The messages set aside, listed for the operator to store again.
  void actSetAsideMessagesExecute();
  // Stores the set-aside entries of those indexes again; an entry that still
  // cannot be stored is set aside anew, and on a passing error it and the
  // ones after it go back to the list.
  void StoreSetAsideAgain(const std::vector<int> &indexes);
  // Stores the messages the lanes' journal holds as read but never stored
  // (the program ended before); returns how many. Done once, at the first
  // show, before the lanes exchange messages.
  int RecoverJournal();
  // Why storing the lane's events is delayed; empty when it is not.
  QString StoreNotice(int lane) const;

  // Fills the ranking of a final for "set positions"; empty: the final's
  // own result list.
  std::function<void(TMonitorFinalList &list, int finalID)> FinalListBuilder;

  TLaneShotStore &Store() const { return *FStore; }
  TLaneControlLogs &Logs() const { return *FLogs; }
  TReplayPanel *ReplayPanel() const { return FReplayPanel; }
  QTreeWidget *lvLog() const { return FLvLog; }
  QTreeWidget *lvProgress() const { return FLvProgress; }
  QWidget *pnlChannels() const { return FPnlChannels; }
  QAction *Action(const char *name) const;
  QPushButton *Button(const char *name) const;
  const TVisualLogItem *LogItem(int row) const;
  const TLaneControlFiles &Files() const { return FFiles; }

protected:
  struct TSetup
  {
    TLaneLinkKind Kind = TLaneLinkKind::Intarso;
    // The window's own texts; every window has them.
    const TLanguageLazyValueLookup *Texts = nullptr;
    // Without the competition's title.
    QString DefaultCaption;
    // Names of the lane boxes and of their popup menu.
    QString BoxPrefix;
    QString PopupName;
    TVnRegistryStorage *Registry = nullptr;
    // File names of the communication log and of its switch in the ini.
    QString CommunicationLogName;
    TLaneControlFiles Files;
  };
  explicit TfrmLaneControlBase(const TSetup &setup);

  // The last step of a window's creation, once its lanes and manager exist:
  // boxes, texts and, with a database, the open competition.
  void InitializeLinkWindow();

  // The commands both windows add to the shared controls, with the window's
  // own handlers: the hidden rank button and "next position" below the
  // commands of the selected lanes, the links button, the settings and
  // detail links in the menu, and the lane popup's "configure and prepare".
  struct TLinkCommands
  {
    std::function<void()> Links;
    std::function<void()> Settings;
    std::function<void()> DetailLinks;
  };
  void AddLinkCommands(const TLinkCommands &commands);
  // The manager's shots and totals become lane events.
  template <typename TManager> void TakeReadingsOf(TManager &manager)
  {
    manager.OnShot =
        [this](TManager *, int lane, int shotNumber, double value, double x, double y, int time, bool isMatch)
    { HandleShotEvent(lane, shotNumber, value, x, y, time, isMatch ? 1 : 0); };
    manager.OnTotal = [this](TManager *, int lane, double total) { HandleTotalEvent(lane, total); };
  }
  // A shot or total message whose fields cannot be read: set aside for the operator.
  void SetAsideUnreadable(int lane, int code, const QString &text);

  // ---- what each window tells about its lanes ----
  virtual int LaneCount() const = 0;
  virtual int LaneNumber(int index) const = 0;
  // Where the window keeps the state of the lane at that index.
  struct TLaneRow
  {
    THaeringLinkItem *Link = nullptr;
    quint8 *Status = nullptr;
    bool *Selected = nullptr;
    // The bar under the box: a connected (Intarso) or heard-from (Häring) lane.
    bool Contact = false;
  };
  virtual TLaneRow LaneRow(int index) const = 0;
  THaeringLinkItem &LaneLink(int index) const { return *LaneRow(index).Link; }
  quint8 LaneStatus(int index) const { return *LaneRow(index).Status; }
  void SetLaneStatus(int index, quint8 status) { *LaneRow(index).Status = status; }
  bool LaneSelected(int index) const { return *LaneRow(index).Selected; }
  void SetLaneSelected(int index, bool selected) { *LaneRow(index).Selected = selected; }
  bool LaneContact(int index) const { return LaneRow(index).Contact; }
  // The Häring installation numbers its lanes from 0, so lane 0 is labelled.
  virtual bool LabelsLaneZero() const { return false; }
  // The store's view of the lane with that number.
  virtual TLaneRecordRef FindLaneRecord(int lane) = 0;
  // The boxes for this many lanes (the Häring window keeps whole rows).
  virtual int BoxCountFor(int lanes) const { return lanes; }
  virtual int BoxesPerRowIn(int panelWidth) const;
  // The lane index a box shows, -1 for none.
  virtual int LaneIndexOfBoxIndex(int boxIndex) const;

  // ---- what each window does on its manager ----
  void RunSteps(int index, const std::vector<TLaneStep> &steps)
  {
    RunStepsWith(index, steps, LaneLink(index));
  }
  // The steps with a link other than the lane's own (a new position's).
  virtual void RunStepsWith(int index, const std::vector<TLaneStep> &steps, const THaeringLinkItem &link) = 0;
  // Puts the link on its lane in the link list (in place of the lane's
  // links) and saves the list.
  virtual void ReplaceLaneLink(const THaeringLinkItem &link) = 0;
  // The link dialog of one lane; false when cancelled.
  virtual bool ExecuteLaneItem(THaeringLinkItem &link) = 0;
  virtual void SendPosition(int index, int position) = 0;
  virtual void ClearSendQueues() = 0;
  // Reads the links again and puts them on the lanes.
  virtual void ReloadLaneLinks() = 0;
  // The window closes: no lane may exchange messages any more. The manager
  // itself goes with the window, after every event handler has returned.
  virtual void DeactivateLanes() = 0;
  // A total event put the lane back to idle.
  virtual void LaneStatusStored(int lane, quint8 status);
  // A message as the window's link manager reads it from a lane (a message
  // of the journal or one set aside, stored again).
  virtual void DispatchMessage(int lane, const QString &text, int code) = 0;
  // The journal is read once; the Intarso window does so before its lanes start.
  void RecoverJournalOnce();
  virtual void ApplyLanguage();

  bool LaneInUse(int index) const;
  bool InLaneEvent() const { return FEventDepth > 0; }
  // Runs a handler of a manager event as a lane event (see RepaintLane).
  void RunLaneEvent(const std::function<void()> &handler);
  TLaneLinkKind Kind() const { return FSetup.Kind; }

  // Where a window adds its own controls.
  QVBoxLayout *LeftColumn() const { return FLeftColumn; }
  QGridLayout *SelectedButtons() const { return FSelectedButtons; }
  QHBoxLayout *TestControls() const { return FTestControls; }
  QMenu *ExtraMenu() const { return FExtraMenu; }
  QMenu *LanePopup() const { return FLanePopup; }
  QPushButton *AddButton(const char *name, const QString &caption, std::function<void()> handler);
  QAction *AddAction(const char *name, std::function<void()> handler);

  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  friend class TLaneBox;
  struct TEventScope;

  void CreateControls();
  void ShowReplayPanel();
  void PaintLaneBox(QWidget &box, int boxIndex);
  void LaneBoxPressed(int boxIndex);
  void LaneBoxDoubleClicked(int boxIndex);
  void LaneBoxPopup(int boxIndex, const QPoint &globalPosition);
  bool Confirm(const QString &name, const QString &defaultText) const;
  void RunOnLanes(TLaneButton button);
  void UpdateSetAsideAction();
  void StoreLineAgain(int lane, const QString &line);

  TSetup FSetup;
  TLaneControlFiles FFiles;
  // The store owns the event log; the logs write through it, so they go first.
  std::unique_ptr<TLaneShotStore> FStore;
  std::unique_ptr<TLaneControlLogs> FLogs;
  std::vector<QWidget *> FBoxes;
  int FBoxesPerRow = 1;
  int FPanelHeight = TLaneBoxLayout::KOneRowPanelHeight;
  int FRememberedLane = -1;
  int FEventDepth = 0;
  bool FClosing = false;
  bool FJournalRead = false;
  // Lanes whose storing is delayed, with the reason shown on the lane.
  std::map<int, QString> FStoreDelays;

  QWidget *FPnlChannels = nullptr;
  QWidget *FBoxArea = nullptr;
  QVBoxLayout *FLeftColumn = nullptr;
  QGridLayout *FSelectedButtons = nullptr;
  QHBoxLayout *FTestControls = nullptr;
  QMenu *FFileMenu = nullptr;
  QMenu *FExtraMenu = nullptr;
  QMenu *FLanePopup = nullptr;
  QAction *FShooterText = nullptr;
  QTreeWidget *FLvLog = nullptr;
  QTreeWidget *FLvProgress = nullptr;
  TReplayPanel *FReplayPanel = nullptr;
  QLabel *FStatusCaption = nullptr;
  QLabel *FStatusText = nullptr;
};

// The lane-control window of that class for the process: created without
// owner on first use; a closed window is replaced by a new one.
template <typename TForm> class TLaneControlWindow
{
public:
  static TForm *Get()
  {
    QPointer<TForm> &form = Form();
    if (!form || form->Closing())
      form = new TForm(Files());
    return form;
  }
  static bool Exists()
  {
    const QPointer<TForm> &form = Form();
    return form && !form->Closing();
  }
  // Frees the window at the end of the program (its lanes end).
  static void Free() { delete Form().data(); }
  // The files the window is created with; empty parts are the program's
  // own places (tests give their own).
  static TLaneControlFiles &Files()
  {
    static TLaneControlFiles files;
    return files;
  }

private:
  static QPointer<TForm> &Form()
  {
    static QPointer<TForm> form;
    return form;
  }
};
