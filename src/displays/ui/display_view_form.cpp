/*
 * A dialog that edits one TDisplayViewBO. SetView copies the view's values into the widgets and
 * takes the view's stored graphic into FStoredGraphic. The user then edits the widgets and that
 * private picture, and Execute calls StoreView only after OK, which writes them back.
 * FPictureChanged records whether load or delete touched the picture, so a view whose picture was
 * never touched keeps its own. Each change of colour, path, position, visibility or transparency
 * redraws the preview.
 */
#include "displays/ui/display_view_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "displays/display_setting_editing.h"
#include "framework/number_format.h"
#include "model/colors.h"
#include "model/display_setting.h"
#include "model/photo_graphic.h"

namespace
{
// The preview size in pixels; FImExample is fixed to it, and UpdatePreview draws at the label's
// size.
constexpr int KPreviewWidth = 240;
constexpr int KPreviewHeight = 150;
} // namespace

TfrmDisplayView::TfrmDisplayView(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmDisplayView"));
  const TLanguageLazyValueLookup texts(QStringLiteral("forms.DisplayView"));
  // Converts a key and a UTF-8 Dutch fallback into a lookup in "forms.DisplayView".
  const auto text = [&texts](const char *key, const char *dutch)
  { return texts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };
  setWindowTitle(text("Caption", "Weergave scherm instelling"));
  // The %s is filled with the file path by Format when loading a picture fails.
  FNoPictureText = text("NoPicture", "Het bestand \"%s\" is geen plaatje dat getoond kan worden.");

  FStBackgroundColor =
      new QLabel(QLatin1Char(' ') + text("stBackgroundColor.Caption", "Achtergrondkleur"), this);
  FStBackgroundColor->setObjectName(QStringLiteral("stBackgroundColor"));
  // The label itself shows the chosen colour, since SetBackgroundColor paints its Window palette
  // role.
  FStBackgroundColor->setAutoFillBackground(true);
  FStBackgroundColor->setMinimumWidth(180);
  auto *btnColor = new QPushButton(QStringLiteral("..."), this);
  btnColor->setObjectName(QStringLiteral("btnBackgroundColor"));
  btnColor->setFixedWidth(32);

  auto *gbImage = new QGroupBox(text("gbImage.Caption", "Plaatje"), this);
  gbImage->setObjectName(QStringLiteral("gbImage"));
  FFeImagePath = new QLineEdit(gbImage);
  FFeImagePath->setObjectName(QStringLiteral("feImagePath"));
  FBtnImagePath = new QPushButton(QStringLiteral("..."), gbImage);
  FBtnImagePath->setFixedWidth(32);
  FBtnImageLoadInternal = new QPushButton(text("btnImageLoadInternal.Caption", "Laad intern"), gbImage);
  FBtnImageLoadInternal->setObjectName(QStringLiteral("btnImageLoadInternal"));
  FBtnImageDeleteInternal =
      new QPushButton(text("btnImageDeleteInternal.Caption", "Verwijder intern"), gbImage);
  FBtnImageDeleteInternal->setObjectName(QStringLiteral("btnImageDeleteInternal"));
  FCbImageVisible = new QCheckBox(text("cbImageVisible.Caption", "Zichtbaar"), gbImage);
  FCbImageVisible->setObjectName(QStringLiteral("cbImageVisible"));
  FCbImageTransparent = new QCheckBox(text("cbImageTransparent.Caption", "Transparant"), gbImage);
  FCbImageTransparent->setObjectName(QStringLiteral("cbImageTransparent"));
  FCbImagePosition = new QComboBox(gbImage);
  FCbImagePosition->setObjectName(QStringLiteral("cbImagePosition"));
  const struct
  {
    const char *Key;
    const char *Dutch;
  } positions[] = {{"dppCentral", "Centraal"},        {"dppUpperLeft", "Links boven"},
                   {"dppLowerLeft", "Links onder"},   {"dppUpperRight", "Rechts boven"},
                   {"dppLowerRight", "Rechts onder"}, {"dppFull", "Volledig"}};
  // Item data start at 1 in the listed order, so Centraal is 1 and Volledig is 6. StoreView saves
  // this data, not the index, while SetView maps back through DisplayImagePositionIndex.
  int value = 1;
  for (const auto &position : positions)
    FCbImagePosition->addItem(text(position.Key, position.Dutch), value++);

  auto *imageGrid = new QGridLayout(gbImage);
  imageGrid->addWidget(new QLabel(text("lblImagePath.Caption", "Bestandslocatie"), gbImage), 0, 0);
  auto *pathRow = new QHBoxLayout;
  pathRow->addWidget(FFeImagePath);
  pathRow->addWidget(FBtnImagePath);
  imageGrid->addLayout(pathRow, 0, 1);
  auto *internalRow = new QHBoxLayout;
  internalRow->addWidget(FBtnImageLoadInternal);
  internalRow->addWidget(FBtnImageDeleteInternal);
  internalRow->addStretch();
  imageGrid->addLayout(internalRow, 1, 1);
  imageGrid->addWidget(new QLabel(text("lblImagePosition.Caption", "Positie"), gbImage), 2, 0);
  imageGrid->addWidget(FCbImagePosition, 2, 1);
  imageGrid->addWidget(FCbImageVisible, 3, 1);
  imageGrid->addWidget(FCbImageTransparent, 4, 1);

  FEdDelay = new QLineEdit(this);
  FEdDelay->setObjectName(QStringLiteral("edDelay"));
  FEdDelay->setMaxLength(5);
  // Digits only and at most 5 characters, so the field holds 0 to 99999 or is empty.
  SetDigitsOnly(FEdDelay);
  FImExample = new QLabel(this);
  FImExample->setObjectName(QStringLiteral("imExample"));
  FImExample->setFixedSize(KPreviewWidth, KPreviewHeight);
  // OK only accepts; nothing is written until Execute calls StoreView after exec returns.
  const TOkCancelRow buttons = NewOkCancelRow(*this, texts, [this] { accept(); });
  FBtnOk = buttons.Ok;
  FBtnCancel = buttons.Cancel;

  auto *colorRow = new QHBoxLayout;
  colorRow->addWidget(FStBackgroundColor, 1);
  colorRow->addWidget(btnColor);
  auto *delayRow = new QHBoxLayout;
  delayRow->addWidget(new QLabel(text("lblDelay.Caption", "Vertraging"), this));
  delayRow->addWidget(FEdDelay);
  delayRow->addStretch();
  auto *left = new QVBoxLayout;
  left->addLayout(colorRow);
  left->addWidget(gbImage);
  left->addLayout(delayRow);
  auto *right = new QVBoxLayout;
  right->addWidget(new QLabel(text("stExample.Caption", "Voorbeeld"), this));
  right->addWidget(FImExample);
  right->addStretch();
  auto *top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(right);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons.Row);

  connect(btnColor, &QPushButton::clicked, this, &TfrmDisplayView::ChooseColor);
  connect(FBtnImagePath, &QPushButton::clicked, this,
          [this]
          {
            // A cancelled dialog returns an empty name and leaves the path unchanged. A new path
            // goes through the textChanged handler below.
            const QString name =
                QFileDialog::getOpenFileName(this, QString(), FFeImagePath->text(),
                                             QStringLiteral("Images (*.bmp *.jpg *.jpeg *.png *.gif *.ico)"));
            if (!name.isEmpty())
              FFeImagePath->setText(name);
          });
  connect(FBtnImageLoadInternal, &QPushButton::clicked, this, &TfrmDisplayView::btnImageLoadInternalClick);
  connect(FBtnImageDeleteInternal, &QPushButton::clicked, this,
          &TfrmDisplayView::btnImageDeleteInternalClick);
  // A path change matters to both: Load intern needs a path, and the preview falls back to the
  // file when nothing is stored.
  connect(FFeImagePath, &QLineEdit::textChanged, this,
          [this]
          {
            UpdateButtons();
            UpdatePreview();
          });
  connect(FCbImagePosition, &QComboBox::currentIndexChanged, this, &TfrmDisplayView::UpdatePreview);
  connect(FCbImageVisible, &QCheckBox::toggled, this, &TfrmDisplayView::UpdatePreview);
  connect(FCbImageTransparent, &QCheckBox::toggled, this, &TfrmDisplayView::UpdatePreview);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

TfrmDisplayView::~TfrmDisplayView() = default;

void TfrmDisplayView::SetView(TDisplayViewBO &view)
{
  // The pointer to the caller's view is kept until StoreView.
  FView = &view;
  SetBackgroundColor(ColorToQColor(view.GetBackgroundColor()));
  FFeImagePath->setText(view.GetImagePath());
  FCbImagePosition->setCurrentIndex(DisplayImagePositionIndex(view.GetImagePosition()));
  FCbImageTransparent->setChecked(view.GetImageTransparent());
  FCbImageVisible->setChecked(view.GetImageVisible());
  FEdDelay->setText(QString::number(view.GetDelay()));
  FStoredGraphic = view.GetGraphic();
  FStoredPicture = FStoredGraphic ? FStoredGraphic->ToImage() : QImage();
  // Reset so that StoreView leaves the view's picture alone unless load or delete is used
  // afterwards.
  FPictureChanged = false;
  UpdateButtons();
  UpdatePreview();
}

void TfrmDisplayView::StoreView()
{
  // Without a prior SetView there is nothing to write to.
  if (!FView)
    return;
  FView->SetBackgroundColor(QColorToColor(FColor));
  FView->SetImagePath(FFeImagePath->text());
  FView->SetImagePosition(FCbImagePosition->currentData().toInt());
  FView->SetImageTransparent(FCbImageTransparent->isChecked());
  FView->SetImageVisible(FCbImageVisible->isChecked());
  // An empty delay field is possible, so 1 is passed as the fallback.
  FView->SetDelay(DisplayNumberOr(FEdDelay->text(), 1));
  // Untouched picture: the view keeps its own. Deleted: both the image and its content type are
  // cleared. Loaded: the new graphic is handed over with SetGraphic.
  if (FPictureChanged)
  {
    if (!FStoredGraphic)
    {
      FView->ClearImage();
      FView->SetImageContentType(QString());
    }
    else
      FView->SetGraphic(FStoredGraphic.get());
  }
}

void TfrmDisplayView::SetBackgroundColor(const QColor &color)
{
  FColor = color;
  QPalette palette = FStBackgroundColor->palette();
  palette.setColor(QPalette::Window, color);
  // The caption's text colour is chosen from the background by DisplaySampleTextColor.
  palette.setColor(QPalette::WindowText, DisplaySampleTextColor(color));
  FStBackgroundColor->setPalette(palette);
  UpdatePreview();
}

void TfrmDisplayView::ChooseColor()
{
  QColorDialog dialog(FColor, this);
  // Custom colour slot 0 is set to the current colour before the dialog shows.
  QColorDialog::setCustomColor(0, FColor);
  if (dialog.exec() == QDialog::Accepted)
    SetBackgroundColor(dialog.currentColor());
}

void TfrmDisplayView::btnImageLoadInternalClick()
{
  const QString path = FFeImagePath->text();
  // A path that does not exist does nothing, without a message.
  if (!QFile::exists(path))
    return;
  std::unique_ptr<TPhotoGraphic> graphic = LoadDisplayGraphic(path);
  if (!graphic)
  {
    // Storing it would leave a view that no display can show.
    ShowWarningMessage(Format(FNoPictureText, {path}));
    return;
  }
  // The image is taken before the move, because graphic is empty once moved.
  FStoredPicture = graphic->ToImage();
  FStoredGraphic = std::move(graphic);
  FPictureChanged = true;
  UpdateButtons();
  UpdatePreview();
}

void TfrmDisplayView::btnImageDeleteInternalClick()
{
  FStoredGraphic.reset();
  FStoredPicture = QImage();
  FPictureChanged = true;
  UpdateButtons();
  UpdatePreview();
}

void TfrmDisplayView::UpdateButtons()
{
  // Load intern is enabled only when nothing is stored and a path is entered, and delete only when
  // a picture is stored. Replacing a stored picture therefore takes a delete first.
  const bool stored = FStoredGraphic != nullptr;
  FBtnImageLoadInternal->setEnabled(!stored && !FFeImagePath->text().isEmpty());
  FBtnImageDeleteInternal->setEnabled(stored);
}

void TfrmDisplayView::UpdatePreview()
{
  TDisplayPreview preview;
  preview.Background = FColor;
  preview.ImagePosition = FCbImagePosition->currentData().toInt();
  preview.Visible = FCbImageVisible->isChecked();
  preview.Transparent = FCbImageTransparent->isChecked();
  preview.Picture = FStoredPicture;
  // A stored picture wins over the file; the file is read only when nothing is stored and it
  // exists on disk.
  if (preview.Picture.isNull() && QFile::exists(FFeImagePath->text()))
    LoadDisplayPicture(FFeImagePath->text(), preview.Picture);
  FImExample->setPixmap(QPixmap::fromImage(DrawDisplayPreview(preview, FImExample->size())));
}

bool TfrmDisplayView::Execute(TDisplayViewBO &view)
{
  TfrmDisplayView form;
  form.SetView(view);
  // On Cancel the view is left exactly as it was.
  if (form.exec() != QDialog::Accepted)
    return false;
  form.StoreView();
  return true;
}
