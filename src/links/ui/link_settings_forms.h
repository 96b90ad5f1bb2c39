#pragma once

// The installation settings of both links: the Häring control settings, the
// Intarso lanes with their default port, one Intarso lane and a run of
// Intarso lanes. The dialogs edit private copies; applying and storing the
// settings is the calling window's work.

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class THaeringControlSettings;
class TIntarsoControlSettings;
class TIntarsoLaneSettings;
class TVnFormStorage;

// A run of lanes to create at once. An empty fixed address means the
// addresses are counted up from the first one.
struct TIntarsoSettingsLaneRange
{
  int LaneNumberFrom = 0;
  int LaneNumberTo = 0;
  QString IPAddressFrom;
  QString IPAddressFixed;
  int Port = 0;
};

class TfrmHaeringControlSettings : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmHaeringControlSettings(QWidget *parent = nullptr);
  ~TfrmHaeringControlSettings() override;
  // Edits a private copy of all five values; the caller's object gets them
  // on OK only.
  static bool Execute(THaeringControlSettings &settings);

  void SetSettings(const THaeringControlSettings &settings);
  const THaeringControlSettings &Settings() const { return *FSettings; }
  // A number that is no integer keeps its previous value.
  void btnOkClick();
  void ChooseDirectory();

  QLineEdit *deControlDirectory() const { return FDeControlDirectory; }
  QLineEdit *edLanesFrom() const { return FEdLanesFrom; }
  QLineEdit *edLanesTo() const { return FEdLanesTo; }
  QLineEdit *edThreadPollDelay() const { return FEdThreadPollDelay; }
  QLineEdit *edDefaultShootingTime() const { return FEdDefaultShootingTime; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

private:
  std::unique_ptr<THaeringControlSettings> FSettings;
  QLineEdit *FDeControlDirectory;
  QLineEdit *FEdLanesFrom;
  QLineEdit *FEdLanesTo;
  QLineEdit *FEdThreadPollDelay;
  QLineEdit *FEdDefaultShootingTime;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};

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

class TfrmIntarsoLaneSettings : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmIntarsoLaneSettings(QWidget *parent = nullptr);
  ~TfrmIntarsoLaneSettings() override;
  static bool Execute(TIntarsoLaneSettings &lane);

  void SetLane(const TIntarsoLaneSettings &lane);
  const TIntarsoLaneSettings &Lane() const { return *FLane; }
  // Lane number and port must be whole numbers (the port 1 to 65535); else
  // a message and the dialog stays open.
  void btnOkClick();

  QLineEdit *edLaneNumber() const { return FEdLaneNumber; }
  QLineEdit *edIPAddress() const { return FEdIPAddress; }
  QLineEdit *edPort() const { return FEdPort; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

private:
  std::unique_ptr<TIntarsoLaneSettings> FLane;
  QLineEdit *FEdLaneNumber;
  QLineEdit *FEdIPAddress;
  QLineEdit *FEdPort;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};

class TfrmIntarsoLaneSettingsRange : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmIntarsoLaneSettingsRange(QWidget *parent = nullptr);
  ~TfrmIntarsoLaneSettingsRange() override;
  static bool Execute(TIntarsoSettingsLaneRange &range);

  void SetRange(const TIntarsoSettingsLaneRange &range);
  const TIntarsoSettingsLaneRange &Range() const { return FRange; }
  // Numbers converted strictly; a counted-up run that would pass the end of
  // the address group is refused with a message.
  void btnOkClick();

  QLineEdit *edLaneNumberFrom() const { return FEdLaneNumberFrom; }
  QLineEdit *edLaneNumberTo() const { return FEdLaneNumberTo; }
  QLineEdit *edIPAddressFrom() const { return FEdIPAddressFrom; }
  QCheckBox *cbIPAddressIncrement() const { return FCbIPAddressIncrement; }
  QLineEdit *edPort() const { return FEdPort; }
  QPushButton *btnOk() const { return FBtnOk; }
  QPushButton *btnCancel() const { return FBtnCancel; }

private:
  TIntarsoSettingsLaneRange FRange;
  QLineEdit *FEdLaneNumberFrom;
  QLineEdit *FEdLaneNumberTo;
  QLineEdit *FEdIPAddressFrom;
  QCheckBox *FCbIPAddressIncrement;
  QLineEdit *FEdPort;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
};

// The address group after which Next counts: the trailing digits when a
// point precedes them or they are the whole address; -1 when there are none.
int IntarsoLastAddressGroup(const QString &address);
