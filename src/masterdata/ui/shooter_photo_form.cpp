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
#include "model/photo_graphic.h"
#include "model/shooter_photo_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ShooterPhoto"));
const TLanguageLazyValueLookup KResizeTexts(QStringLiteral("forms.ShooterPhotoResize"));
const TLanguageLazyValueLookup KCutTexts(QStringLiteral("forms.ShooterPhotoCut"));

QLabel *Label(const TLanguageLazyValueLookup &texts, QWidget *parent, const char *name, const char *dutch)
{
  auto *label = new QLabel(
      texts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

QPushButton *Button(const TLanguageLazyValueLookup &texts, QWidget *parent, const char *name,
                    const char *dutch)
{
  auto *button = new QPushButton(
      texts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

QLineEdit *SizeEdit(QWidget *parent, const char *name, int value, bool readOnly)
{
  auto *edit = new QLineEdit(IntToStr(value), parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(5);
  edit->setReadOnly(readOnly);
  edit->setMaximumWidth(80);
  if (!readOnly)
    SetDigitsOnly(edit);
  return edit;
}

QHBoxLayout *OkCancel(const TLanguageLazyValueLookup &texts, QDialog *dialog, QPushButton **ok)
{
  *ok = Button(texts, dialog, "btnOk", ">general.Ok");
  (*ok)->setDefault(true);
  QPushButton *cancel = Button(texts, dialog, "btnCancel", ">general.Cancel");
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(*ok);
  buttons->addWidget(cancel);
  return buttons;
}

// The size a picture is shown in within an area: its own size when it fits,
// else scaled to the area by the rule of the dialog (wider than high: by the
// width, otherwise by the height).
QSize FitInPanel(const QSize &picture, const QSize &inner)
{
  if (picture.width() <= inner.width() && picture.height() <= inner.height())
    return picture;
  const double factor = picture.width() > picture.height()
                            ? static_cast<double>(inner.width()) / picture.width()
                            : static_cast<double>(inner.height()) / picture.height();
  return {static_cast<int>(Trunc(picture.width() * factor)),
          static_cast<int>(Trunc(picture.height() * factor))};
}

QPixmap Shown(const QImage &image, const QSize &size)
{
  if (image.isNull() || size.isEmpty())
    return {};
  return QPixmap::fromImage(
      image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
} // namespace

bool EditShooterPhoto(TShooterPhotoBO &photo)
{
  TfrmShooterPhoto form(photo);
  return form.exec() == QDialog::Accepted;
}

bool ResizePhoto(int &width, int &height)
{
  TfrmShooterPhotoResize form(width, height);
  if (form.exec() != QDialog::Accepted)
    return false;
  width = form.NewWidth();
  height = form.NewHeight();
  return true;
}

bool CutPhoto(QImage &bitmap)
{
  TfrmShooterPhotoCut form(bitmap);
  if (form.exec() != QDialog::Accepted || form.Preview().isNull())
    return false;
  bitmap = form.Preview();
  return true;
}

// ---- The photo dialog -------------------------------------------------------------------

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

  FLblPhotoSizeText = Label(KTexts, this, "lblPhotoSizeText", "Foto grootte");
  FLblPhotoSize = new QLabel(this);
  FLblPhotoSize->setObjectName(QStringLiteral("lblPhotoSize"));

  QPushButton *btnLoad = Button(KTexts, this, "btnLoad", ">general.Load");
  FBtnSave = Button(KTexts, this, "btnSave", ">general.Save");
  QPushButton *btnClear = Button(KTexts, this, "btnClear", ">general.Clear");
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
  QHBoxLayout *buttons = OkCancel(KTexts, this, &btnOk);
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

  FPicture = FPhoto.GetPhotoGraphic();
  ShowPhoto();
}

TfrmShooterPhoto::~TfrmShooterPhoto() = default;

void TfrmShooterPhoto::SetPicture(std::unique_ptr<TPhotoGraphic> picture)
{
  FPicture = std::move(picture);
  ShowPhoto();
}

void TfrmShooterPhoto::ShowPhoto()
{
  FLblPhotoSizeText->setPalette(palette());
  FLblPhotoSize->setPalette(palette());
  const bool hasPicture = FPicture != nullptr;
  FBtnSave->setEnabled(hasPicture);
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
  FImgShooterPhoto->setPixmap(Shown(image, shown));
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
  FResizeSource = QImage();
  SetPicture(std::move(picture));
}

void TfrmShooterPhoto::SaveClick()
{
  if (!FPicture)
    return;
  QStringList filters;
  QString selected;
  const QString defaultExtension = FPicture->GetFormat() == TPhotoGraphicFormat::Jpeg ? QStringLiteral("jpg")
                                   : FPicture->GetFormat() == TPhotoGraphicFormat::Bitmap
                                       ? QStringLiteral("bmp")
                                       : QString();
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
  if (writer.format().isEmpty())
    writer.setFormat(QFileInfo(fileName).suffix().toLower().toLatin1());
  if (!writer.write(FPicture->ToImage()))
    RaiseFileCreateError(fileName, writer.errorString());
}

void TfrmShooterPhoto::Clear()
{
  FResizeSource = QImage();
  SetPicture(nullptr);
}

void TfrmShooterPhoto::ResizeClick()
{
  if (FResizeSource.isNull() && FPicture)
    FResizeSource = FPicture->ToImage();
  if (FResizeSource.isNull())
    return;
  int width = FResizeSource.width();
  int height = FResizeSource.height();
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
  FResizeSource = QImage();
  std::unique_ptr<TPhotoGraphic> picture = JpegPhoto(RotateBitmap(image, Qt::white, angle));
  if (picture)
    SetPicture(std::move(picture));
}

void TfrmShooterPhoto::btnOkClick()
{
  FPhoto.SetPhotoGraphic(FPicture.get());
  accept();
}

// ---- The resize dialog ------------------------------------------------------------------

TfrmShooterPhotoResize::TfrmShooterPhotoResize(int width, int height, QWidget *parent)
    : QDialog(parent), FWidth(width), FHeight(height)
{
  setObjectName(QStringLiteral("frmShooterPhotoResize"));
  setProperty("HelpKeyword", QStringLiteral("shooter"));
  setWindowTitle(KResizeTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Aanpassen grootte foto")));

  QLineEdit *edOriginalWidth = SizeEdit(this, "edOriginalWidth", width, true);
  QLineEdit *edOriginalHeight = SizeEdit(this, "edOriginalHeight", height, true);
  FEdNewWidth = SizeEdit(this, "edNewWidth", width, false);
  FEdNewHeight = SizeEdit(this, "edNewHeight", height, false);
  connect(FEdNewWidth, &QLineEdit::textChanged, this, [this] { NewWidthChanged(); });
  connect(FEdNewHeight, &QLineEdit::textChanged, this, [this] { NewHeightChanged(); });

  auto *grid = new QGridLayout;
  grid->addWidget(Label(KResizeTexts, this, "lblOriginalSize", "Originele foto grootte"), 0, 0, 1, 2);
  grid->addWidget(Label(KResizeTexts, this, "lblNewSize", "Nieuwe foto grootte"), 0, 2, 1, 2);
  grid->addWidget(Label(KResizeTexts, this, "lblOriginalWidth", "Breedte"), 1, 0);
  grid->addWidget(edOriginalWidth, 1, 1);
  grid->addWidget(Label(KResizeTexts, this, "lblNewWidth", "Breedte"), 1, 2);
  grid->addWidget(FEdNewWidth, 1, 3);
  grid->addWidget(Label(KResizeTexts, this, "lblOriginalHeight", "Hoogte"), 2, 0);
  grid->addWidget(edOriginalHeight, 2, 1);
  grid->addWidget(Label(KResizeTexts, this, "lblNewHeight", "Hoogte"), 2, 2);
  grid->addWidget(FEdNewHeight, 2, 3);
  grid->setColumnMinimumWidth(2, 60);

  QPushButton *btnOk = nullptr;
  QHBoxLayout *buttons = OkCancel(KResizeTexts, this, &btnOk);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

int TfrmShooterPhotoResize::NewWidth() const
{
  return StrToIntDef(FEdNewWidth->text(), FWidth);
}

int TfrmShooterPhotoResize::NewHeight() const
{
  return StrToIntDef(FEdNewHeight->text(), FHeight);
}

void TfrmShooterPhotoResize::NewWidthChanged()
{
  if (FUpdating)
    return;
  const int width = NewWidth();
  if (width <= 0 || FWidth <= 0)
    return;
  FUpdating = true;
  FEdNewHeight->setText(IntToStr(ProportionalSide(width, FWidth, FHeight)));
  FUpdating = false;
}

void TfrmShooterPhotoResize::NewHeightChanged()
{
  if (FUpdating)
    return;
  const int height = NewHeight();
  if (height <= 0 || FHeight <= 0)
    return;
  FUpdating = true;
  FEdNewWidth->setText(IntToStr(ProportionalSide(height, FHeight, FWidth)));
  FUpdating = false;
}

// ---- The crop dialog --------------------------------------------------------------------

TfrmShooterPhotoCut::TfrmShooterPhotoCut(const QImage &bitmap, QWidget *parent)
    : QDialog(parent), FBitmap(bitmap)
{
  setObjectName(QStringLiteral("frmShooterPhotoCut"));
  setProperty("HelpKeyword", QStringLiteral("shooter"));
  setWindowTitle(KCutTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Bijsnijden foto")));

  QLineEdit *edOriginalWidth = SizeEdit(this, "edOriginalWidth", bitmap.width(), true);
  QLineEdit *edOriginalHeight = SizeEdit(this, "edOriginalHeight", bitmap.height(), true);
  FEdNewWidth = SizeEdit(this, "edNewWidth", bitmap.width(), false);
  FEdNewHeight = SizeEdit(this, "edNewHeight", bitmap.height(), false);
  connect(FEdNewWidth, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
  connect(FEdNewHeight, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });

  // The nine anchors, row by row from the upper left.
  FAnchors = new QButtonGroup(this);
  FAnchors->setExclusive(true);
  auto *anchors = new QGridLayout;
  anchors->setSpacing(2);
  const char *names[] = {"sbUpperLeft",   "sbUpperMiddle", "sbUpperRight",  "sbMiddleLeft", "sbMiddle",
                         "sbMiddleRight", "sbLowerLeft",   "sbLowerMiddle", "sbLowerRight"};
  const char *arrows[] = {"\u2196", "\u2191", "\u2197", "\u2190", "\u25CF",
                          "\u2192", "\u2199", "\u2193", "\u2198"};
  for (int i = 0; i < 9; ++i)
  {
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(names[i]));
    button->setText(QString::fromUtf8(arrows[i]));
    button->setCheckable(true);
    button->setFixedSize(26, 26);
    FAnchors->addButton(button, i);
    anchors->addWidget(button, i / 3, i % 3);
  }
  FAnchors->button(static_cast<int>(TPhotoAnchor::Middle))->setChecked(true);
  connect(FAnchors, &QButtonGroup::idToggled, this,
          [this](int, bool checked)
          {
            if (checked)
              UpdatePreview();
          });

  FPnlPreview = new QFrame(this);
  FPnlPreview->setObjectName(QStringLiteral("pnlPreview"));
  FPnlPreview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  FPnlPreview->setMinimumSize(262, 342);
  FImgPreview = new QLabel(FPnlPreview);
  FImgPreview->setObjectName(QStringLiteral("imgPreview"));
  auto *previewLayout = new QVBoxLayout(FPnlPreview);
  previewLayout->setContentsMargins(0, 0, 0, 0);
  previewLayout->addWidget(FImgPreview, 0, Qt::AlignCenter);

  auto *fields = new QGridLayout;
  fields->addWidget(Label(KCutTexts, this, "lblOriginalSize", "Originele foto grootte"), 0, 0, 1, 2);
  fields->addWidget(Label(KCutTexts, this, "lblOriginalWidth", "Breedte"), 1, 0);
  fields->addWidget(edOriginalWidth, 1, 1);
  fields->addWidget(Label(KCutTexts, this, "lblOriginalHeight", "Hoogte"), 2, 0);
  fields->addWidget(edOriginalHeight, 2, 1);
  fields->addWidget(Label(KCutTexts, this, "lblNewSize", "Aangepast"), 3, 0, 1, 2);
  // The new sides carry the same words as the original ones.
  auto *newWidthLabel = new QLabel(
      KCutTexts.GetText(QStringLiteral("lblOriginalWidth.Caption"), QStringLiteral("Breedte")), this);
  newWidthLabel->setObjectName(QStringLiteral("lblNewWidth"));
  fields->addWidget(newWidthLabel, 4, 0);
  fields->addWidget(FEdNewWidth, 4, 1);
  auto *newHeightLabel = new QLabel(
      KCutTexts.GetText(QStringLiteral("lblOriginalHeight.Caption"), QStringLiteral("Hoogte")), this);
  newHeightLabel->setObjectName(QStringLiteral("lblNewHeight"));
  fields->addWidget(newHeightLabel, 5, 0);
  fields->addWidget(FEdNewHeight, 5, 1);
  fields->addWidget(Label(KCutTexts, this, "lblAnchor", "Anker"), 6, 0, 1, 2);
  fields->addLayout(anchors, 7, 0, 1, 2, Qt::AlignLeft);
  fields->setRowStretch(8, 1);

  QPushButton *btnOk = nullptr;
  QHBoxLayout *buttons = OkCancel(KCutTexts, this, &btnOk);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  auto *top = new QHBoxLayout;
  top->addLayout(fields);
  top->addWidget(FPnlPreview, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  UpdatePreview();
}

TPhotoAnchor TfrmShooterPhotoCut::Anchor() const
{
  return static_cast<TPhotoAnchor>(std::max(0, FAnchors->checkedId()));
}

void TfrmShooterPhotoCut::UpdatePreview()
{
  const int width = StrToIntDef(FEdNewWidth->text(), 0);
  const int height = StrToIntDef(FEdNewHeight->text(), 0);
  if (width <= 0 || height <= 0)
    return;
  FPreview = CutPhoto(FBitmap, width, height, Anchor());
  ShowPreview();
}

void TfrmShooterPhotoCut::ShowPreview()
{
  if (FPreview.isNull())
    return;
  const QSize inner = FPnlPreview->contentsRect().size();
  QSize shown = FPreview.size();
  if (shown.width() >= inner.width() || shown.height() >= inner.height())
  {
    const double factor = std::min(static_cast<double>(inner.width()) / shown.width(),
                                   static_cast<double>(inner.height()) / shown.height());
    shown = QSize(static_cast<int>(Trunc(shown.width() * factor)),
                  static_cast<int>(Trunc(shown.height() * factor)));
  }
  FImgPreview->setFixedSize(shown.expandedTo(QSize(1, 1)));
  FImgPreview->setPixmap(Shown(FPreview, shown));
}

void TfrmShooterPhotoCut::resizeEvent(QResizeEvent *event)
{
  QDialog::resizeEvent(event);
  ShowPreview();
}
