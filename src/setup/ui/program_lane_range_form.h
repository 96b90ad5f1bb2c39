#pragma once

#include <QDialog>

class QLineEdit;
class TVnFormStorage;

// Asks for a range of lane numbers ("from" and "to", digits only).
class TfrmProgramLaneRange : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmProgramLaneRange(QWidget *parent = nullptr);

  // Shows the range; on OK each field is read as a number, 1 when it is
  // none. True on OK.
  static bool Execute(int &laneFrom, int &laneTo);

  void SetRange(int laneFrom, int laneTo);
  int LaneFrom() const;
  int LaneTo() const;

  QLineEdit *edLaneFrom() const { return FEdLaneFrom; }
  QLineEdit *edLaneTo() const { return FEdLaneTo; }

private:
  QLineEdit *FEdLaneFrom;
  QLineEdit *FEdLaneTo;
};
