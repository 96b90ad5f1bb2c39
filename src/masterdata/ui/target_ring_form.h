#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TColorSwatch;
class TTargetRingBO;
class TVnFormStorage;

// Edits one ring of a target in memory; true on OK. Nothing is stored: the
// target editor stores its rings with the target.
bool EditTargetRing(TTargetRingBO &ring);

class TfrmTargetRing : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmTargetRing(TTargetRingBO &ring, QWidget *parent = nullptr);

  // Reads every field first: a field that is not a number raises the
  // conversion error and leaves the ring as it was, with the dialog open.
  void btnOkClick();

private:
  TTargetRingBO &FRing;
  QLineEdit *FEdRingNumber;
  QCheckBox *FCbTextVisible;
  QCheckBox *FCbRingVisible;
  QCheckBox *FCbFilled;
  QLineEdit *FEdRingWidth;
  QLineEdit *FEdTextOffset;
  TColorSwatch *FRingColor;
  TColorSwatch *FTextColor;
  TVnFormStorage *FFormStorage;
};
