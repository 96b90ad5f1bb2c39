#pragma once

// What the target reader dialogs share.

#include <QLabel>

namespace TargetReaderFormParts
{
inline QLabel *Caption(QWidget *parent, const QString &text, QWidget *buddy)
{
  auto *label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}
} // namespace TargetReaderFormParts
