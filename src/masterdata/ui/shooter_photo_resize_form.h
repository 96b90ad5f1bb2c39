#pragma once

#include <QDialog>

class QLineEdit;
enum class TPhotoAnchor;
class TVnFormStorage;

// Asks a new size for a picture of width x height, keeping the aspect ratio
// as the user types; both are in and out. True when confirmed.
bool ResizePhoto(int &width, int &height);

// The resize dialog.
class TfrmShooterPhotoResize : public QDialog
{
  Q_OBJECT

public:
  TfrmShooterPhotoResize(int width, int height, QWidget *parent = nullptr);

  // The typed values; a text that is no number gives the source value.
  int NewWidth() const;
  int NewHeight() const;

private:
  void NewWidthChanged();
  void NewHeightChanged();

  int FWidth;
  int FHeight;
  QLineEdit *FEdNewWidth;
  QLineEdit *FEdNewHeight;
  bool FUpdating = false;
  TVnFormStorage *FFormStorage;
};
