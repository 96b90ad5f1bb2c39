#pragma once

// The operator's control window of the Intarso link: one box per lane
// controller, the commands to the lanes over TCP, the lane links, and the
// shots and totals the lanes report stored as results.

#include "links/ui/lane_control_base_form.h"

#include <memory>

class QLineEdit;
class TIntarsoCommunication;
class TIntarsoLaneSettings;
class TIntarsoLinkList;

class TfrmIntarsoMain : public TfrmLaneControlBase
{
  Q_OBJECT

public:
  // The window works on the process's Intarso control settings.
  explicit TfrmIntarsoMain(const TLaneControlFiles &files = {});
  ~TfrmIntarsoMain() override;

  TIntarsoCommunication &Manager() const { return *FManager; }
  TIntarsoLinkList &Links() const { return *FLinks; }
  TIntarsoLaneSettings *Lane(int index) const;

  // Every lane setting gets an active lane thread; threads of lanes no
  // longer set up end.
  void SynchroniseLanes();

  void btnLinksClick();
  void btnTestCommandClick();
  void btnTestTimeClick();
  void actSettingsExecute();

  // The manager's events.
  void LaneConnected(int lane);
  // `reason`: why a connect failed; empty when the lane went for another cause.
  void LaneDisconnected(int lane, const QString &reason = QString());
  void LogReceived(int lane, const QString &text, int code);
  void LogSent(int lane, const QString &text, int code);

protected:
  int LaneCount() const override;
  int LaneNumber(int index) const override;
  TLaneRow LaneRow(int index) const override;
  TLaneRecordRef FindLaneRecord(int lane) override;
  void RunStepsWith(int index, const std::vector<TLaneStep> &steps, const THaeringLinkItem &link) override;
  void ReplaceLaneLink(const THaeringLinkItem &link) override;
  bool ExecuteLaneItem(THaeringLinkItem &link) override;
  void SendPosition(int index, int position) override;
  void ClearSendQueues() override;
  void ReloadLaneLinks() override;
  void DeactivateLanes() override;
  void DispatchMessage(int lane, const QString &text, int code) override;
  void ApplyLanguage() override;
  void showEvent(QShowEvent *event) override;

private:
  void SetLaneConnected(int lane, bool connected);

  std::unique_ptr<TIntarsoLinkList> FLinks;
  std::unique_ptr<TIntarsoCommunication> FManager;
  std::function<TLaneRecordRef(int)> FLaneLookup;
  QLineEdit *FEdTestSendCommand = nullptr;
  QLineEdit *FEdTestSendParameters = nullptr;
};

// The window, created without owner on first use; a closed window is
// replaced by a new one.
TfrmIntarsoMain *IntarsoMainForm();
bool IntarsoMainFormExists();
// Frees the window at the end of the program (its lanes end).
void FreeIntarsoMainForm();
// The files the window of the process is created with; empty parts are the
// program's own places (tests give their own).
TLaneControlFiles &IntarsoMainFormFiles();
