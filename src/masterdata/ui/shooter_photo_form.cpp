/*
 * Edits a shooter's photo in a dialog that works on its own copy. The constructor takes the row's
 * graphic into FPicture. Load, clear, resize, rotate and cut each build a new graphic and pass it
 * to SetPicture, which replaces the owned one and refreshes the panel, the size text and what is
 * enabled. Resizes scale from FResizeSource, a decoded image kept across successive resizes; the
 * other edits and loading reset it. Only btnOkClick writes the picture back into the row, so
 * cancelling leaves the row as it was.
 */
#include "masterdata/ui/shooter_photo_form.h"

#include <QAction>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/file_errors.h"
#include "framework/number_format.h"
#include "masterdata/photo_operations.h"
#include "masterdata/ui/shooter_photo_cut_form.h"
#include "masterdata/ui/shooter_photo_form_parts.h"
#include "masterdata/ui/shooter_photo_resize_form.h"
#include "model/photo_graphic.h"
#include "model/shooter_photo_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ShooterPhoto"));

// The size a picture is shown in within an area: its own size when it fits,
// else scaled to the area by the rule of the dialog (wider than high: by the
// width, otherwise by the height).
QSize FitInPanel(const QSize &picture, const QSize &inner)
{
  // A picture that fits keeps its size; otherwise only one ratio is used. In 260x340, 400x300 is
  // wider than high, so the factor is 260/400 = 0.65 and it shows at 260x195. 300x500 is not
  // wider, so the factor is 340/500 = 0.68 and it shows at 204x340. A square counts as not wider
  // and scales by the height.
  if (picture.width() <= inner.width() && picture.height() <= inner.height())
    return picture;
  const double factor = picture.width() > picture.height()
                            ? static_cast<double>(inner.width()) / picture.width()
                            : static_cast<double>(inner.height()) / picture.height();
  return {static_cast<int>(Trunc(picture.width() * factor)),
          static_cast<int>(Trunc(picture.height() * factor))};
}
} // namespace

bool EditShooterPhoto(TShooterPhotoBO &photo)
{
  TfrmShooterPhoto form(photo);
  return form.exec() == QDialog::Accepted;
}

TfrmShooterPhoto::TfrmShooterPhoto(TShooterPhotoBO &photo, QWidget *parent) : QDialog(parent), FPhoto(photo)
{
  setObjectName(QStringLiteral("frmShooterPhoto"));
  setProperty("HelpKeyword", QStringLiteral("shooter"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Foto schutter")));

  FPnlShooterPhoto = new QFrame(this);
  FPnlShooterPhoto->setObjectName(QStringLiteral("pnlShooterPhoto"));
  FPnlShooterPhoto->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  FPnlShooterPhoto->setLineWidth(1);
  FPnlShooterPhoto->setFixedSize(262, 342);
  FImgShooterPhoto = new QLabel(FPnlShooterPhoto);
  FImgShooterPhoto->setObjectName(QStringLiteral("imgShooterPhoto"));
  auto *panelLayout = new QVBoxLayout(FPnlShooterPhoto);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(FImgShooterPhoto, 0, Qt::AlignCenter);

  // Each action takes its caption from the text lookup by its name, runs the given callback and is
  // added to the panel. With the ActionsContextMenu policy set below, these added actions form the
  // panel's right-click menu.
  const auto action = [this](const char *name, const char *dutch, const std::function<void()> &run)
  {
    auto *result = new QAction(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    result->setObjectName(QLatin1String(name));
    connect(result, &QAction::triggered, this, run);
    FPnlShooterPhoto->addAction(result);
    return result;
  };
  FActResize = action("actResize", "Aanpassen grootte", [this] { ResizeClick(); });
  FActRotateLeft = action("actRotateLeft", "Linksom draaien", [this] { Rotate(90); });
  FActRotateRight = action("actRotateRight", "Rechtsom draaien", [this] { Rotate(-90); });
  FActRotate180 = action("actRotate180", "180 graden draaien", [this] { Rotate(180); });
  FActPhotoCut = action("actPhotoCut", "Bijsnijden", [this] { CutClick(); });
  FPnlShooterPhoto->setContextMenuPolicy(Qt::ActionsContextMenu);

  FLblPhotoSizeText = ShooterPhotoFormParts::Label(KTexts, this, "lblPhotoSizeText", "Foto grootte");
  FLblPhotoSize = new QLabel(this);
  FLblPhotoSize->setObjectName(QStringLiteral("lblPhotoSize"));

  QPushButton *btnLoad = ShooterPhotoFormParts::Button(KTexts, this, "btnLoad", ">general.Load");
  FBtnSave = ShooterPhotoFormParts::Button(KTexts, this, "btnSave", ">general.Save");
  QPushButton *btnClear = ShooterPhotoFormParts::Button(KTexts, this, "btnClear", ">general.Clear");
  connect(btnLoad, &QPushButton::clicked, this, [this] { LoadClick(); });
  connect(FBtnSave, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(btnClear, &QPushButton::clicked, this, [this] { Clear(); });
  auto *side = new QVBoxLayout;
  side->addWidget(btnLoad);
  side->addWidget(FBtnSave);
  side->addWidget(btnClear);
  side->addStretch();

  auto *size = new QHBoxLayout;
  size->addWidget(FLblPhotoSizeText);
  size->addWidget(FLblPhotoSize, 1);

  QPushButton *btnOk = nullptr;
  QHBoxLayout *buttons = ShooterPhotoFormParts::OkCancel(KTexts, this, &btnOk);
  connect(btnOk, &QPushButton::clicked, this, &TfrmShooterPhoto::btnOkClick);

  auto *top = new QHBoxLayout;
  top->addWidget(FPnlShooterPhoto);
  top->addLayout(side);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(size);
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // When this is null, ShowPhoto shows an empty panel and a size of "-".
  FPicture = FPhoto.GetPhotoGraphic();
  ShowPhoto();
}

// Defined here, where TPhotoGraphic is complete, because the header holds it in a unique_ptr
// through a forward declaration only.
TfrmShooterPhoto::~TfrmShooterPhoto() = default;

void TfrmShooterPhoto::SetPicture(std::unique_ptr<TPhotoGraphic> picture)
{
  // The previous graphic is freed here. Every change of the picture goes through this method, so
  // the display and the enabled state keep up with FPicture.
  FPicture = std::move(picture);
  ShowPhoto();
}

void TfrmShooterPhoto::ShowPhoto()
{
  // Resets both labels to the dialog's palette first, so the red set for a large photo does not
  // stay on when a smaller picture, or none, is shown.
  FLblPhotoSizeText->setPalette(palette());
  FLblPhotoSize->setPalette(palette());
  const bool hasPicture = FPicture != nullptr;
  FBtnSave->setEnabled(hasPicture);
  // Save and every picture action need a picture, so they are disabled while there is none.
  for (QAction *action : {FActResize, FActRotateLeft, FActRotateRight, FActRotate180, FActPhotoCut})
    action->setEnabled(hasPicture);
  if (!hasPicture)
  {
    FImgShooterPhoto->clear();
    FLblPhotoSize->setText(QStringLiteral("-"));
    return;
  }
  // A metafile has no decoder here: it shows nothing but keeps its bytes.
  const QImage image = FPicture->ToImage();
  const QSize shown = FitInPanel(image.size(), FPnlShooterPhoto->contentsRect().size());
  FImgShooterPhoto->setFixedSize(shown.expandedTo(QSize(1, 1)));
  FImgShooterPhoto->setPixmap(ShooterPhotoFormParts::Shown(image, shown));
  // The size text and the large-photo check use the byte count of the stored graphic data, not the
  // decoded image size.
  const qint64 count = FPicture->GetData().size();
  FLblPhotoSize->setText(PhotoSizeText(count, image.width(), image.height()));
  if (IsLargePhoto(count))
  {
    for (QLabel *label : {FLblPhotoSizeText, FLblPhotoSize})
    {
      QPalette red = label->palette();
      red.setColor(QPalette::WindowText, Qt::red);
      label->setPalette(red);
    }
  }
}

void TfrmShooterPhoto::LoadClick()
{
  // Only what can be shown here: metafiles (.emf, .wmf) have no decoder on
  // this system, so offering them would only lead to an error.
  const QString filter = QStringLiteral(
      "All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico) (*.gif *.jpg *.jpeg *.bmp *.ico);;"
      "GIF Image (*.gif) (*.gif);;JPEG Image File (*.jpg) (*.jpg);;JPEG Image File (*.jpeg) (*.jpeg);;"
      "Bitmaps (*.bmp) (*.bmp);;Icons (*.ico) (*.ico)");
  const QString fileName = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
  if (!fileName.isEmpty())
    LoadFromFile(fileName);
}

void TfrmShooterPhoto::LoadFromFile(const QString &fileName)
{
  // Read first: a file that is no picture leaves the shown one as it was.
  std::unique_ptr<TPhotoGraphic> picture = LoadPhotoFile(fileName);
  // Dropping the resize source makes the next resize start from the loaded picture instead of an
  // earlier one.
  FResizeSource = QImage();
  SetPicture(std::move(picture));
}

void TfrmShooterPhoto::SaveClick()
{
  if (!FPicture)
    return;
  QStringList filters;
  QString selected;
  // Only JPEG and bitmap graphics get a default extension. For other formats it stays empty, so no
  // filter is preselected and no suffix is added.
  const QString defaultExtension = FPicture->GetFormat() == TPhotoGraphicFormat::Jpeg ? QStringLiteral("jpg")
                                   : FPicture->GetFormat() == TPhotoGraphicFormat::Bitmap
                                       ? QStringLiteral("bmp")
                                       : QString();
  // Builds one filter per format QImageWriter can write, such as "JPG (*.jpg)"; the first one
  // whose extension matches the default is preselected.
  for (const QByteArray &format : QImageWriter::supportedImageFormats())
  {
    const QString extension = QString::fromLatin1(format).toLower();
    const QString entry = QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension);
    filters << entry;
    if (!defaultExtension.isEmpty() && extension == defaultExtension && selected.isEmpty())
      selected = entry;
  }
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(filters);
  if (!selected.isEmpty())
    dialog.selectNameFilter(selected);
  dialog.setDefaultSuffix(defaultExtension);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  SaveToFile(dialog.selectedFiles().constFirst());
}

void TfrmShooterPhoto::SaveToFile(const QString &fileName)
{
  if (!FPicture)
    return;
  QImageWriter writer(fileName);
  // When the writer cannot tell the format, it is taken from the lower-cased suffix of the name. A
  // failed write raises a file-create error that carries the writer's message.
  if (writer.format().isEmpty())
    writer.setFormat(QFileInfo(fileName).suffix().toLower().toLatin1());
  if (!writer.write(FPicture->ToImage()))
    RaiseFileCreateError(fileName, writer.errorString());
}

void TfrmShooterPhoto::Clear()
{
  // Drops both the picture and the resize source; pressing OK afterwards stores no picture in the
  // row.
  FResizeSource = QImage();
  SetPicture(nullptr);
}

void TfrmShooterPhoto::ResizeClick()
{
  // The source is decoded once, on the first resize after a load, cut, rotate or clear, and then
  // kept. Resizing 800x600 to 400x300 and then back to 800x600 scales the original 800x600 again,
  // not the reduced copy.
  if (FResizeSource.isNull() && FPicture)
    FResizeSource = FPicture->ToImage();
  if (FResizeSource.isNull())
    return;
  int width = FResizeSource.width();
  int height = FResizeSource.height();
  // The resize dialog edits width and height in place, starting from the source's sides; false
  // means it was cancelled.
  if (!ResizePhoto(width, height))
    return;
  // A side of 0 would make an empty picture: the shown one stays.
  std::unique_ptr<TPhotoGraphic> picture = JpegPhoto(::ResizePhoto(FResizeSource, width, height));
  if (picture)
    SetPicture(std::move(picture));
}

void TfrmShooterPhoto::CutClick()
{
  if (!FPicture)
    return;
  // Cutting works on the shown picture, not on the resize source. Its result is re-encoded as JPEG
  // and becomes the new base, so the resize source is reset.
  QImage bitmap = FPicture->ToImage();
  if (bitmap.isNull() || !CutPhoto(bitmap))
    return;
  std::unique_ptr<TPhotoGraphic> picture = JpegPhoto(bitmap);
  if (!picture)
    return;
  FResizeSource = QImage();
  SetPicture(std::move(picture));
}

void TfrmShooterPhoto::Rotate(double angle)
{
  if (!FPicture)
    return;
  const QImage image = FPicture->ToImage();
  if (image.isNull())
    return;
  // Reset before encoding, so even when no graphic results, the next resize decodes the shown
  // picture afresh.
  FResizeSource = QImage();
  std::unique_ptr<TPhotoGraphic> picture = JpegPhoto(RotateBitmap(image, Qt::white, angle));
  if (picture)
    SetPicture(std::move(picture));
}

void TfrmShooterPhoto::btnOkClick()
{
  // Hands over the shown graphic, or null after Clear, as the row's photo; nothing reaches the row
  // before this point.
  FPhoto.SetPhotoGraphic(FPicture.get());
  accept();
}
