#pragma once

#include <QDialog>
#include <QImage>

#include <memory>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TPhotoGraphic;
class TShooterPhotoBO;
class TVnFormStorage;
enum class TPhotoAnchor;

// Shows and changes a shooter's pass photo; on OK the photo row takes the
// picture (or no picture). The row is not stored here: that is the shooter
// editor's business. True when closed with OK.
bool EditShooterPhoto(TShooterPhotoBO &photo);
// Asks a new size for a picture of width x height, keeping the aspect ratio
// as the user types; both are in and out. True when confirmed.
bool ResizePhoto(int &width, int &height);
// Crops the bitmap to a new size at an anchor with a live preview; on OK the
// bitmap is replaced by the cropped picture. True when confirmed.
bool CutPhoto(QImage &bitmap);

class TfrmShooterPhoto : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmShooterPhoto(TShooterPhotoBO &photo, QWidget *parent = nullptr);
  ~TfrmShooterPhoto() override;

  // The shown picture; null when there is none.
  const TPhotoGraphic *Picture() const { return FPicture.get(); }
  // The picture every resize scales from; null until the first resize.
  const QImage &ResizeSource() const { return FResizeSource; }

  // What the buttons and actions do once the file dialogs have answered.
  void LoadFromFile(const QString &fileName);
  void SaveToFile(const QString &fileName);
  void Clear();
  void ResizeClick();
  void CutClick();
  void Rotate(double angle);
  void btnOkClick();

private:
  void ShowPhoto();
  void SetPicture(std::unique_ptr<TPhotoGraphic> picture);
  void LoadClick();
  void SaveClick();

  TShooterPhotoBO &FPhoto;
  std::unique_ptr<TPhotoGraphic> FPicture;
  QImage FResizeSource;
  QFrame *FPnlShooterPhoto;
  QLabel *FImgShooterPhoto;
  QLabel *FLblPhotoSizeText;
  QLabel *FLblPhotoSize;
  QPushButton *FBtnSave;
  QAction *FActResize;
  QAction *FActRotateLeft;
  QAction *FActRotateRight;
  QAction *FActRotate180;
  QAction *FActPhotoCut;
  TVnFormStorage *FFormStorage;
};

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
