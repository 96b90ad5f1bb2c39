#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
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
