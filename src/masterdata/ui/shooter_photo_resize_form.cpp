/*
 * A dialog that asks for a new photo size. The original width and height are shown read-only
 * beside two editable fields, and typing in either new field recomputes the other so that the
 * source aspect ratio holds. ResizePhoto runs it modally and copies the typed values back only on
 * OK. FUpdating stops each field's recalculation from setting off the other field's recalculation.
 */
#include "masterdata/ui/shooter_photo_resize_form.h"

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
#include "masterdata/ui/shooter_photo_form_parts.h"
#include "model/photo_graphic.h"
#include "model/shooter_photo_bo.h"

namespace
{
const TLanguageLazyValueLookup KResizeTexts(QStringLiteral("forms.ShooterPhotoResize"));
} // namespace

// width and height are left untouched when the dialog is cancelled or closed.
bool ResizePhoto(int &width, int &height)
{
  TfrmShooterPhotoResize form(width, height);
  if (form.exec() != QDialog::Accepted)
    return false;
  width = form.NewWidth();
  height = form.NewHeight();
  return true;
}

TfrmShooterPhotoResize::TfrmShooterPhotoResize(int width, int height, QWidget *parent)
    : QDialog(parent), FWidth(width), FHeight(height)
{
  setObjectName(QStringLiteral("frmShooterPhotoResize"));
  setProperty("HelpKeyword", QStringLiteral("shooter"));
  setWindowTitle(KResizeTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Aanpassen grootte foto")));

  QLineEdit *edOriginalWidth = ShooterPhotoFormParts::SizeEdit(this, "edOriginalWidth", width, true);
  QLineEdit *edOriginalHeight = ShooterPhotoFormParts::SizeEdit(this, "edOriginalHeight", height, true);
  FEdNewWidth = ShooterPhotoFormParts::SizeEdit(this, "edNewWidth", width, false);
  FEdNewHeight = ShooterPhotoFormParts::SizeEdit(this, "edNewHeight", height, false);
  // Both new-size fields already hold the original size when these handlers are connected, so
  // construction triggers no recalculation.
  connect(FEdNewWidth, &QLineEdit::textChanged, this, [this] { NewWidthChanged(); });
  connect(FEdNewHeight, &QLineEdit::textChanged, this, [this] { NewHeightChanged(); });

  auto *grid = new QGridLayout;
  grid->addWidget(
      ShooterPhotoFormParts::Label(KResizeTexts, this, "lblOriginalSize", "Originele foto grootte"), 0, 0, 1,
      2);
  grid->addWidget(ShooterPhotoFormParts::Label(KResizeTexts, this, "lblNewSize", "Nieuwe foto grootte"), 0, 2,
                  1, 2);
  grid->addWidget(ShooterPhotoFormParts::Label(KResizeTexts, this, "lblOriginalWidth", "Breedte"), 1, 0);
  grid->addWidget(edOriginalWidth, 1, 1);
  grid->addWidget(ShooterPhotoFormParts::Label(KResizeTexts, this, "lblNewWidth", "Breedte"), 1, 2);
  grid->addWidget(FEdNewWidth, 1, 3);
  grid->addWidget(ShooterPhotoFormParts::Label(KResizeTexts, this, "lblOriginalHeight", "Hoogte"), 2, 0);
  grid->addWidget(edOriginalHeight, 2, 1);
  grid->addWidget(ShooterPhotoFormParts::Label(KResizeTexts, this, "lblNewHeight", "Hoogte"), 2, 2);
  grid->addWidget(FEdNewHeight, 2, 3);
  grid->setColumnMinimumWidth(2, 60);

  QPushButton *btnOk = nullptr;
  QHBoxLayout *buttons = ShooterPhotoFormParts::OkCancel(KResizeTexts, this, &btnOk);
  // OkCancel leaves OK unconnected, so accepting is wired here.
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

// Empty or non-numeric text falls back to the original width, so clearing the field and confirming
// keeps the old size.
int TfrmShooterPhotoResize::NewWidth() const
{
  return StrToIntDef(FEdNewWidth->text(), FWidth);
}

int TfrmShooterPhotoResize::NewHeight() const
{
  return StrToIntDef(FEdNewHeight->text(), FHeight);
}

// Nothing is recalculated for a typed 0 or an original width of 0, so ProportionalSide is never
// reached with a zero side. While the height is being set, FUpdating makes the height field's own
// textChanged return at once instead of rewriting the width.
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

// Mirror of NewWidthChanged: the typed height drives the width, and a zero height on either side
// skips the update.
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
