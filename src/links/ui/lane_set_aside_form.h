#pragma once

// The messages of the lanes that were set aside: the operator sees when, on
// which lane and why, and stores the chosen ones again once the cause is
// mended (a participant put on the lane, the right competition open).

#include <QDialog>

#include <functional>
#include <vector>

class QPushButton;
class QTreeWidget;
class TLaneSetAside;

class TfrmLaneSetAside : public QDialog
{
  Q_OBJECT

public:
  // storeAgain takes the chosen entries (their indexes) and stores them.
  TfrmLaneSetAside(TLaneSetAside &setAside, std::function<void(const std::vector<int> &indexes)> storeAgain,
                   QWidget *parent = nullptr);

  QTreeWidget *lvSetAside() const { return FList; }
  QPushButton *btnStoreAgain() const { return FStoreAgain; }
  QPushButton *btnClose() const { return FClose; }

  // Fills the list from the file's entries.
  void Reload();

private:
  void StoreAgainClick();

  TLaneSetAside &FSetAside;
  std::function<void(const std::vector<int> &)> FStoreAgainRoutine;
  QTreeWidget *FList = nullptr;
  QPushButton *FStoreAgain = nullptr;
  QPushButton *FClose = nullptr;
};
