/*
 * Builds the colour field as a read-only, unfocusable edit that shows the colour as its
 * background, next to a button that opens a colour dialog preset with the current colour. A
 * confirmed choice goes through SetColor, which stores the value and repaints the edit, and then
 * ColorChosen is emitted. A cancelled dialog changes nothing and emits nothing.
 */
#include "masterdata/ui/color_swatch.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "model/colors.h"

TColorSwatch::TColorSwatch(const QString &editName, const QString &buttonName, QWidget *parent)
    : QWidget(parent)
{
  FEdit = new QLineEdit(this);
  FEdit->setObjectName(editName);
  FEdit->setReadOnly(true);
  FEdit->setFocusPolicy(Qt::NoFocus);
  FEdit->setMinimumWidth(60);
  FButton = new QToolButton(this);
  FButton->setObjectName(buttonName);
  FButton->setText(QStringLiteral("..."));
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(FEdit, 1);
  layout->addWidget(FButton);
  connect(FButton, &QToolButton::clicked, this, &TColorSwatch::ChooseColor);
  // FColor already starts at 0; this call also applies that colour to the edit's palette.
  SetColor(0);
}

void TColorSwatch::SetColor(int color)
{
  FColor = color;
  QPalette palette = FEdit->palette();
  // All three colour groups get the colour, so the background stays the same when the window is
  // inactive or the edit is disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, ColorToQColor(color));
  FEdit->setPalette(palette);
  FEdit->setAutoFillBackground(true);
}

void TColorSwatch::ChooseColor()
{
  QColorDialog dialog(ColorToQColor(FColor), window());
  dialog.setObjectName(QStringLiteral("ColorDialog"));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The value is converted back to the tables' format before it is stored, so Color() and the
  // palette always agree.
  SetColor(QColorToColor(dialog.selectedColor()));
  emit ColorChosen();
}
