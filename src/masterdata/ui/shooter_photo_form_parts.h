/*
 * Shared builders for the photo dialogs: captioned labels and buttons whose text is looked up
 * under "<name>.Caption" with a Dutch fallback, numeric size edits, an OK/Cancel row, and a pixmap
 * scaled for display. Every widget gets its name as its object name.
 */
#pragma once

// What the photo dialogs share.

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"

namespace ShooterPhotoFormParts
{
inline QLabel *Label(const TLanguageLazyValueLookup &texts, QWidget *parent, const char *name,
                     const char *dutch)
{
  auto *label = new QLabel(
      texts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

inline QPushButton *Button(const TLanguageLazyValueLookup &texts, QWidget *parent, const char *name,
                           const char *dutch)
{
  auto *button = new QPushButton(
      texts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

// The edit holds at most five characters. The digit filter is attached only to editable fields, so
// an editable field holds at most 99999.
inline QLineEdit *SizeEdit(QWidget *parent, const char *name, int value, bool readOnly)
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

// Only Cancel is wired, to reject. The caller receives OK through ok and must connect it itself.
// OK is the default button, so Enter presses it.
inline QHBoxLayout *OkCancel(const TLanguageLazyValueLookup &texts, QDialog *dialog, QPushButton **ok)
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

// Gives a null pixmap for a null image or an empty size. Otherwise the image is stretched to
// exactly that size, ignoring the aspect ratio: a 400x300 image shown at 200x200 is squeezed to
// 200x200. An image already at that size is converted without scaling.
inline QPixmap Shown(const QImage &image, const QSize &size)
{
  if (image.isNull() || size.isEmpty())
    return {};
  return QPixmap::fromImage(
      image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
} // namespace ShooterPhotoFormParts
