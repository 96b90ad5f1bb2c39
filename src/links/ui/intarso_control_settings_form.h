#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class TIntarsoControlSettings;
class TIntarsoLaneSettings;
class TVnFormStorage;

class TfrmIntarsoControlSettings : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmIntarsoControlSettings(QWidget *parent = nullptr);
  ~TfrmIntarsoControlSettings() override;
  // Edits a private copy; on OK the lanes are assigned back by lane key, so
  // the lanes that stay keep their link, state and selection.
  static bool Execute(TIntarsoControlSettings &settings);

  void SetSettings(const TIntarsoControlSettings &settings);
  const TIntarsoControlSettings &Settings() const { return *FSettings; }

  void btnLaneAddClick();
  void btnLaneEditClick();
  void btnLaneDeleteClick();
  void btnLaneAddRangeClick();
  void btnOkClick();

  QLineEdit *edDefaultPort() const { return FEdDefaultPort; }
  QTreeWidget *lvLanes() const { return FLvLanes; }
  QPushButton *btnLaneAdd() const { return FBtnLaneAdd; }
  QPushButton *btnLaneEdit() const { return FBtnLaneEdit; }
  QPushButton *btnLaneDelete() const { return FBtnLaneDelete; }
  QPushButton *btnLaneAddRange() const { return FBtnLaneAddRange; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void FillList(int selectRow);
  // The default-port text as a number, DefaultPort when it is none.
  int ProposedPort() const;
  // The selected lane copied and moved on by one; false (after a message)
  // when its address cannot be counted up any further.
  bool NextOfSelected(TIntarsoLaneSettings &lane) const;

  std::unique_ptr<TIntarsoControlSettings> FSettings;
  QLineEdit *FEdDefaultPort;
  QTreeWidget *FLvLanes;
  QPushButton *FBtnLaneAdd;
  QPushButton *FBtnLaneEdit;
  QPushButton *FBtnLaneDelete;
  QPushButton *FBtnLaneAddRange;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};

// The address group after which Next counts: the trailing digits when a
// point precedes them or they are the whole address; -1 when there are none.
int IntarsoLastAddressGroup(const QString &address);
