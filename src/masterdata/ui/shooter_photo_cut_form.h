#pragma once

#include <QDialog>
#include <QImage>

class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
enum class TPhotoAnchor;
class TVnFormStorage;

// Crops the bitmap to a new size at an anchor with a live preview; on OK the
// bitmap is replaced by the cropped picture. True when confirmed.
bool CutPhoto(QImage &bitmap);

// The crop dialog.
class TfrmShooterPhotoCut : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmShooterPhotoCut(const QImage &bitmap, QWidget *parent = nullptr);

  // The cropped picture of the last positive size typed.
  const QImage &Preview() const { return FPreview; }
  TPhotoAnchor Anchor() const;

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void UpdatePreview();
  void ShowPreview();

  QImage FBitmap;
  QImage FPreview;
  QLineEdit *FEdNewWidth;
  QLineEdit *FEdNewHeight;
  QButtonGroup *FAnchors;
  QFrame *FPnlPreview;
  QLabel *FImgPreview;
  TVnFormStorage *FFormStorage;
};
