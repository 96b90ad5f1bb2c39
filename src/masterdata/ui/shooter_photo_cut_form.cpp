/*
 * Crops a picture in a modal dialog. The caller's image is copied into FBitmap, and each change of
 * the new width, the new height or the checked anchor recomputes FPreview from that untouched
 * copy, so edits never build on one another. ShowPreview then fits FPreview into the preview
 * panel, again after every resize of the dialog. CutPhoto hands the last preview back to the
 * caller only when the dialog is accepted and a preview exists.
 */
#include "masterdata/ui/shooter_photo_cut_form.h"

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
#include <functional>

#include <algorithm>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/file_errors.h"
#include "framework/number_format.h"
#include "masterdata/photo_operations.h"
#include "masterdata/ui/shooter_photo_form_parts.h"
#include "model/photo_graphic.h"
#include "model/shooter_photo_bo.h"

namespace
{
const TLanguageLazyValueLookup KCutTexts(QStringLiteral("forms.ShooterPhotoCut"));
} // namespace

// Returns false and leaves bitmap unchanged on cancel, or when no preview was ever made, which
// happens when the size edits never held two positive sides.
bool CutPhoto(QImage &bitmap)
{
  TfrmShooterPhotoCut form(bitmap);
  if (form.exec() != QDialog::Accepted || form.Preview().isNull())
    return false;
  bitmap = form.Preview();
  return true;
}

TfrmShooterPhotoCut::TfrmShooterPhotoCut(const QImage &bitmap, QWidget *parent)
    : QDialog(parent), FBitmap(bitmap)
{
  setObjectName(QStringLiteral("frmShooterPhotoCut"));
  setProperty("HelpKeyword", QStringLiteral("shooter"));
  setWindowTitle(KCutTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Bijsnijden foto")));

  QLineEdit *edOriginalWidth = ShooterPhotoFormParts::SizeEdit(this, "edOriginalWidth", bitmap.width(), true);
  QLineEdit *edOriginalHeight =
      ShooterPhotoFormParts::SizeEdit(this, "edOriginalHeight", bitmap.height(), true);
  FEdNewWidth = ShooterPhotoFormParts::SizeEdit(this, "edNewWidth", bitmap.width(), false);
  FEdNewHeight = ShooterPhotoFormParts::SizeEdit(this, "edNewHeight", bitmap.height(), false);
  // Each keystroke recomputes the preview; text that is not a positive number leaves the last
  // preview in place (see UpdatePreview).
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
  // Button ids run from 0 to 8 in the order of names and sit at row i / 3, column i % 3: id 5
  // lands in row 1, column 2, the right button of the middle row. Anchor() casts the checked id
  // straight to TPhotoAnchor, so the enum's order must match this order.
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
  // Uses the same id-to-enum match to check the middle button at start.
  FAnchors->button(static_cast<int>(TPhotoAnchor::Middle))->setChecked(true);
  // An exclusive switch emits idToggled twice, once to uncheck the old button and once to check
  // the new one. Reacting only to the checked signal cuts the preview once per change.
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
  fields->addWidget(
      ShooterPhotoFormParts::Label(KCutTexts, this, "lblOriginalSize", "Originele foto grootte"), 0, 0, 1, 2);
  fields->addWidget(ShooterPhotoFormParts::Label(KCutTexts, this, "lblOriginalWidth", "Breedte"), 1, 0);
  fields->addWidget(edOriginalWidth, 1, 1);
  fields->addWidget(ShooterPhotoFormParts::Label(KCutTexts, this, "lblOriginalHeight", "Hoogte"), 2, 0);
  fields->addWidget(edOriginalHeight, 2, 1);
  fields->addWidget(ShooterPhotoFormParts::Label(KCutTexts, this, "lblNewSize", "Aangepast"), 3, 0, 1, 2);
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
  fields->addWidget(ShooterPhotoFormParts::Label(KCutTexts, this, "lblAnchor", "Anker"), 6, 0, 1, 2);
  fields->addLayout(anchors, 7, 0, 1, 2, Qt::AlignLeft);
  // Stretching the empty row below the anchors keeps the fields packed at the top when the dialog
  // grows.
  fields->setRowStretch(8, 1);

  QPushButton *btnOk = nullptr;
  QHBoxLayout *buttons = ShooterPhotoFormParts::OkCancel(KCutTexts, this, &btnOk);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  auto *top = new QHBoxLayout;
  top->addLayout(fields);
  top->addWidget(FPnlPreview, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
  // Cuts once with the original sides, so a preview exists even when OK is pressed without any
  // edit.
  UpdatePreview();
}

TPhotoAnchor TfrmShooterPhotoCut::Anchor() const
{
  // checkedId is -1 when no button is checked; clamping turns that into id 0, the upper left
  // button.
  return static_cast<TPhotoAnchor>(std::max(0, FAnchors->checkedId()));
}

void TfrmShooterPhotoCut::UpdatePreview()
{
  // StrToIntDef gives 0 for empty or non-numeric text, which the check below treats like any other
  // non-positive side.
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
  // Scales down only when a side reaches the panel's inner size. The smaller of the two ratios
  // keeps the aspect and fits both sides: 400x300 in 260x340 gives factors 0.65 and 1.13, so 0.65
  // is used and the picture shows at 260x195.
  if (shown.width() >= inner.width() || shown.height() >= inner.height())
  {
    const double factor = std::min(static_cast<double>(inner.width()) / shown.width(),
                                   static_cast<double>(inner.height()) / shown.height());
    shown = QSize(static_cast<int>(Trunc(shown.width() * factor)),
                  static_cast<int>(Trunc(shown.height() * factor)));
  }
  // Truncation can give a side of 0 for a very thin picture (1000x1 at 0.26 gives 260x0), so the
  // label is kept at least 1x1.
  FImgPreview->setFixedSize(shown.expandedTo(QSize(1, 1)));
  FImgPreview->setPixmap(ShooterPhotoFormParts::Shown(FPreview, shown));
}

void TfrmShooterPhotoCut::resizeEvent(QResizeEvent *event)
{
  QDialog::resizeEvent(event);
  // The panel's inner size changes with the dialog, so the fit is recomputed on every resize.
  ShowPreview();
}
