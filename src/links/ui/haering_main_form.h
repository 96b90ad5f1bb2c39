#pragma once

// The operator's control window of the Häring link: one box per channel of
// the workstation's lane range, the commands written into the shared control
// folder, the lane links, and the shots and totals the lanes report stored as
// results.

#include "links/ui/lane_control_base_form.h"

#include <memory>

class QLineEdit;
class THaeringChannel;
class THaeringCommunication;
class THaeringLanes;
class THaeringLinkList;

class TfrmHaeringMain : public TfrmLaneControlBase
{
  Q_OBJECT

public:
  // The window works on the workstation's Häring settings.
  explicit TfrmHaeringMain(const TLaneControlFiles &files = {});
  ~TfrmHaeringMain() override;

  THaeringLanes &Lanes() const { return *FLanes; }
  THaeringCommunication &Manager() const;
  THaeringLinkList &Links() const;
  THaeringChannel *Channel(int index) const;

  void btnLinksClick();
  // The hidden test buttons: a text as it stands to the selected lanes.
  void SendTestText(const QString &text);
  void actSettingsExecute();

  // The manager's events. LogSent runs on the lane's own thread.
  void LogReceived(int lane, const QString &text);
  void LogSent(int lane, const QString &text);

protected:
  int LaneCount() const override;
  int LaneNumber(int index) const override;
  TLaneRow LaneRow(int index) const override;
  bool LabelsLaneZero() const override { return true; }
  TLaneRecordRef FindLaneRecord(int lane) override;
  int BoxCountFor(int lanes) const override;
  int BoxesPerRowIn(int panelWidth) const override;
  void RunStepsWith(int index, const std::vector<TLaneStep> &steps, const THaeringLinkItem &link) override;
  void ReplaceLaneLink(const THaeringLinkItem &link) override;
  bool ExecuteLaneItem(THaeringLinkItem &link) override;
  void SendPosition(int index, int position) override;
  void ClearSendQueues() override;
  void ReloadLaneLinks() override;
  void DeactivateLanes() override;
  void DispatchMessage(int lane, const QString &text, int code) override;
  void LaneStatusStored(int lane, quint8 status) override;

private:
  // The boxes again, and each channel's box as its control.
  void RebuildLaneBoxes();

  std::unique_ptr<THaeringLanes> FLanes;
  std::function<TLaneRecordRef(int)> FLaneLookup;
  QLineEdit *FEdTestMessage = nullptr;
};

// The window, created without owner on first use; a closed window is
// replaced by a new one.
TfrmHaeringMain *HaeringMainForm();
bool HaeringMainFormExists();
// Frees the window at the end of the program (its lanes end).
void FreeHaeringMainForm();
// The files the window of the process is created with; empty parts are the
// program's own places (tests give their own).
TLaneControlFiles &HaeringMainFormFiles();
