#pragma once

// The editor of one view of a display setting: background colour, picture
// and how long the page shows. It edits the caller's view only on OK.

#include <QColor>
#include <QDialog>
#include <QImage>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDisplayViewBO;
class TPhotoGraphic;
class TVnFormStorage;

class TfrmDisplayView : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmDisplayView(QWidget *parent = nullptr);
  ~TfrmDisplayView() override;
  // Runs the editor without owner on the view; true on OK.
  static bool Execute(TDisplayViewBO &view);

  // Shows the view; the editor keeps a copy of its stored picture.
  void SetView(TDisplayViewBO &view);
  // Writes the edits into the view.
  void StoreView();
  void SetBackgroundColor(const QColor &color);
  QColor BackgroundColor() const { return FColor; }
  void ChooseColor();
  void btnImageLoadInternalClick();
  void btnImageDeleteInternalClick();
  void UpdatePreview();

  QLabel *stBackgroundColor() const { return FStBackgroundColor; }
  QLineEdit *feImagePath() const { return FFeImagePath; }
  QPushButton *btnImageLoadInternal() const { return FBtnImageLoadInternal; }
  QPushButton *btnImageDeleteInternal() const { return FBtnImageDeleteInternal; }
  QCheckBox *cbImageVisible() const { return FCbImageVisible; }
  QCheckBox *cbImageTransparent() const { return FCbImageTransparent; }
  QComboBox *cbImagePosition() const { return FCbImagePosition; }
  QLineEdit *edDelay() const { return FEdDelay; }
  QLabel *imExample() const { return FImExample; }
  QPushButton *btnOk() const { return FBtnOk; }

private:
  void UpdateButtons();

  TDisplayViewBO *FView = nullptr;
  QColor FColor;
  // The picture the view will store, and how it looks.
  std::unique_ptr<TPhotoGraphic> FStoredGraphic;
  QImage FStoredPicture;
  bool FPictureChanged = false;
  QLabel *FStBackgroundColor;
  QLineEdit *FFeImagePath;
  QPushButton *FBtnImagePath;
  QPushButton *FBtnImageLoadInternal;
  QPushButton *FBtnImageDeleteInternal;
  QCheckBox *FCbImageVisible;
  QCheckBox *FCbImageTransparent;
  QComboBox *FCbImagePosition;
  QLineEdit *FEdDelay;
  QLabel *FImExample;
  QPushButton *FBtnOk;
  QPushButton *FBtnCancel;
  TVnFormStorage *FFormStorage;
  QString FNoPictureText;
};
