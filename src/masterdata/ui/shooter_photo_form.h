#pragma once

#include <QDialog>
#include <QImage>

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
enum class TPhotoAnchor;
class TPhotoGraphic;
class TShooterPhotoBO;
class TVnFormStorage;

// Shows and changes a shooter's pass photo; on OK the photo row takes the
// picture (or no picture). The row is not stored here: that is the shooter
// editor's business. True when closed with OK.
bool EditShooterPhoto(TShooterPhotoBO &photo);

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
