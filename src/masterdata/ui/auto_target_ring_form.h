#pragma once

#include <QDialog>

struct TAutoTargetRingSettings;
class QLineEdit;
class TVnFormStorage;

// Asks for the rings to generate; true on OK, with the settings filled in.
bool ExecuteAutoTargetRing(TAutoTargetRingSettings &settings);

class TfrmAutoTargetRing : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmAutoTargetRing(TAutoTargetRingSettings &settings, QWidget *parent = nullptr);

  // Reads all four fields before writing any: a field that is not a number
  // raises the conversion error and leaves the settings as they were, with
  // the dialog open.
  void btnOkClick();

private:
  TAutoTargetRingSettings &FSettings;
  QLineEdit *FEdFromRingNumber;
  QLineEdit *FEdFromRingWidth;
  QLineEdit *FEdStepSize;
  QLineEdit *FEdToRingNumber;
  TVnFormStorage *FFormStorage;
};
