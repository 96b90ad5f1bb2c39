/*
 * Helpers for the lane question dialogs: a digits-only number edit, a caption label read from the
 * dialog's texts, an OK and Cancel row, position storage, and the "lane at least 1" check.
 */
#pragma once

// What the lane questions share: their labels, number edits and buttons.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "links/link_registry_storage.h"

namespace LaneLinkAskFormParts
{
// maxLength caps the digits, so a length of 3 allows lanes up to 999.
inline QLineEdit *LaneNumberEdit(QWidget *parent, const char *name, int maxLength)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  SetDigitsOnly(edit);
  return edit;
}

inline QLabel *Label(QWidget *parent, const TLanguageLazyValueLookup &texts, const char *name,
                     const char *dutch)
{
  // The key is the name plus ".Caption", for example "lblNewLane.Caption", with the given text as
  // its fallback.
  auto *label = new QLabel(texts.GetText((QByteArray(name) + ".Caption").constData(), dutch), parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

// OK and Cancel under the fields; OK runs onOk (which accepts or not).
inline QPushButton *AddButtons(QDialog &dialog, QVBoxLayout &layout, const TLanguageLazyValueLookup &texts)
{
  TOkCancelOptions options;
  options.CancelAutoDefault = false;
  const TOkCancelRow buttons = NewOkCancelRow(dialog, texts, nullptr, options);
  layout.addLayout(buttons.Row);
  return buttons.Ok;
}

inline void BindStorage(QDialog &dialog)
{
  // The storage is a child of the dialog, so Qt deletes it together with the dialog.
  auto *storage = new TVnFormStorage(&dialog);
  storage->SetAppStorage(&HaeringRegistryStorage());
  storage->SetAppStoragePath(QStringLiteral("Forms\\%FORM_NAME%\\"));
  storage->SetOptions(fpPosition);
}

inline bool LaneAtLeast1(const QString &text)
{
  // Spaces are trimmed. "" and "0" both give 0 and fail; " 12 " gives 12 and passes.
  return StrToIntDef(text.trimmed(), 0) >= 1;
}
} // namespace LaneLinkAskFormParts
