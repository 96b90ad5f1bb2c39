/*
 * Adds a form row with a named label whose caption is read from name plus ".Caption", with the
 * given fallback. The field is the label's buddy, so any shortcut in the caption moves focus to
 * the field.
 */
#pragma once

// What the equipment control layout dialogs share.

#include <QFormLayout>
#include <QLabel>

#include "app/language_lazy_value_lookup.h"

namespace EquipmentControlLayoutFormParts
{
inline QLabel *AddLabelledRow(QDialog &dialog, QFormLayout &fields, const TLanguageLazyValueLookup &texts,
                              const char *name, const QString &dutch, QWidget *field)
{
  auto *label = new QLabel(texts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), dutch), &dialog);
  label->setObjectName(QLatin1String(name));
  label->setBuddy(field);
  fields.addRow(label, field);
  return label;
}
} // namespace EquipmentControlLayoutFormParts
