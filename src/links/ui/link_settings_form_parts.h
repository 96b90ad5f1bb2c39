/*
 * Shared helpers of the link settings dialogs. They build a form storage that remembers only the
 * window position, edits and buttons, and the row with OK and Cancel. Numbers are parsed leniently
 * with a fallback, or strictly with an error message and the focus put back on the field. Callers
 * of the strict checks stop their OK handling on false.
 */
#pragma once

// What the link settings dialogs share.

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/message_boxes.h"
#include "app/message_texts.h"
#include "app/registry_storage.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"

namespace LinkSettingsFormParts
{
// The highest value the last group of an address may reach when lanes are counted up.
constexpr int KLastAddressGroup = 255;

inline TVnFormStorage *FormStorage(QWidget *form, TVnRegistryStorage &storage)
{
  auto *result = new TVnFormStorage(form);
  result->SetAppStorage(&storage);
  result->SetAppStoragePath(QStringLiteral("Forms\\%FORM_NAME%\\"));
  result->SetOptions(fpPosition);
  return result;
}

inline QLineEdit *Edit(QWidget *parent, const char *name, int maxLength, bool digits)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxLength);
  if (digits)
    SetDigitsOnly(edit);
  return edit;
}

inline QPushButton *Button(QWidget *parent, const char *name, const QString &caption, bool isDefault = false)
{
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  // Only the OK button is made default, so Enter presses OK and no other button.
  button->setAutoDefault(isDefault);
  button->setDefault(isDefault);
  return button;
}

inline QHBoxLayout *OkCancelRow(QPushButton *ok, QPushButton *cancel)
{
  auto *row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

// Example: " 12 " gives 12, while "" or "1x" gives the fallback, so an empty or bad field keeps
// the stored value.
inline int TextToIntOr(const QString &text, int fallback)
{
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

// A whole number, or a message naming the field and false. The lane
// controllers are reached by these numbers: a guess would reach the wrong one.
inline bool StrictInt(QLineEdit *edit, const QString &name, int &value)
{
  bool ok = false;
  const int result = edit->text().trimmed().toInt(&ok);
  if (!ok)
  {
    ShowErrorMessage(Format(GetMessageText(QStringLiteral("FieldMustBeWholeNumber"),
                                           QStringLiteral("%s moet een geheel getal zijn.")),
                            {name}));
    edit->setFocus();
    return false;
  }
  value = result;
  return true;
}

inline bool StrictPort(QLineEdit *edit, const QString &name, int &value)
{
  if (!StrictInt(edit, name, value))
    return false;
  // Runs only after StrictInt succeeded. Example: "0" and "70000" both give the port message,
  // while "80" passes.
  if (value < 1 || value > 65535)
  {
    ShowErrorMessage(Format(GetMessageText(QStringLiteral("FieldMustBePortNumber"),
                                           QStringLiteral("%s moet een getal van 1 tot en met 65535 zijn.")),
                            {name}));
    edit->setFocus();
    return false;
  }
  return true;
}

inline QString NoNextAddressText(const QString &address)
{
  return Format(GetMessageText(QStringLiteral("AddressCannotCountUp"),
                               QStringLiteral("Het adres %s kan niet verder worden opgehoogd dan %d.")),
                {address, KLastAddressGroup});
}

inline QString NumberText(int number)
{
  // Zero and negative numbers show an empty field: 0 gives "", 5 gives "5".
  return number <= 0 ? QString() : QString::number(number);
}
} // namespace LinkSettingsFormParts
