/*
 * Implements helpers shared by the settings dialogs. The colour panel keeps an integer colour,
 * shows it as its background, and opens a colour dialog on double click. The caption helpers fetch
 * texts keyed by object name. The number-edit and combo helpers convert between controls and
 * integer settings; when a control holds nothing usable, they fall back to the value passed in.
 */
#include "setup/ui/settings_dialog_parts.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/key_filters.h"
#include "model/colors.h"

TVnColorPanel::TVnColorPanel(QWidget *parent) : QLabel(parent)
{
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setAlignment(Qt::AlignCenter);
  setAutoFillBackground(true);
  setMinimumSize(60, 24);
  // Calling SetColor here makes the palette match FColor from the start.
  SetColor(0);
}

void TVnColorPanel::SetColor(int color)
{
  FColor = color;
  QPalette palette = this->palette();
  const QColor shown = ColorToQColor(color);
  palette.setColor(QPalette::Window, shown);
  // The caption stays readable on dark colours.
  palette.setColor(QPalette::WindowText, shown.lightness() < 128 ? Qt::white : Qt::black);
  setPalette(palette);
}

void TVnColorPanel::ChooseColor()
{
  QColorDialog dialog(ColorToQColor(FColor), this);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (CustomColors)
  {
    const std::vector<int> colors = CustomColors();
    // At most customCount colours are copied, and the rest are dropped. setCustomColor is static,
    // so these colours remain for later colour dialogs too.
    for (int i = 0; i < static_cast<int>(colors.size()) && i < QColorDialog::customCount(); ++i)
      QColorDialog::setCustomColor(i, ColorToQColor(colors[static_cast<size_t>(i)]));
  }
  // Cancel leaves the colour as it was.
  if (dialog.exec() == QDialog::Accepted)
    SetColor(QColorToColor(dialog.selectedColor()));
}

void TVnColorPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
  QLabel::mouseDoubleClickEvent(event);
  // A disabled panel ignores the double click.
  if (isEnabled())
    ChooseColor();
}

void SetCaption(QWidget *widget, const QString &text)
{
  // A widget of any other type is left unchanged.
  if (auto *label = qobject_cast<QLabel *>(widget))
    label->setText(text);
  else if (auto *button = qobject_cast<QAbstractButton *>(widget))
    button->setText(text);
  else if (auto *group = qobject_cast<QGroupBox *>(widget))
    group->setTitle(text);
}

void ReadCaption(const TLanguageLazyValueLookup &texts, QWidget *widget, const QString &defaultText)
{
  SetCaption(widget, texts.GetText(widget->objectName() + QStringLiteral(".Caption"), defaultText));
}

QLineEdit *NewNumberEdit(QWidget *parent, const char *name, int maxDigits)
{
  auto *edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(maxDigits);
  SetDigitsOnly(edit);
  // The width fits maxDigits plus two zeros, plus 16 pixels, and is at least 48 pixels wide.
  const int width = edit->fontMetrics().horizontalAdvance(QString(maxDigits + 2, QLatin1Char('0')));
  edit->setMaximumWidth(std::max(width + 16, 48));
  return edit;
}

int NumberOrCurrent(const QLineEdit *edit, int current)
{
  bool ok = false;
  // The text is trimmed first, so " 7 " gives 7, while an empty text gives current.
  const int value = edit->text().trimmed().toInt(&ok);
  return ok ? value : current;
}

void SelectByValue(QComboBox *combo, int value)
{
  const int index = combo->findData(value);
  // An unmatched value selects index 0, or -1 when the combo is empty.
  combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

int SelectedValue(const QComboBox *combo, int current)
{
  const QVariant data = combo->currentData();
  // An item without data, or no selection at all, gives an invalid variant and therefore current.
  return data.isValid() ? data.toInt() : current;
}

void SelectNumberKeepingOthers(QComboBox *combo, int value)
{
  const QString text = QString::number(value);
  int index = combo->findText(text);
  if (index < 0)
  {
    // The extra item has text but no data. It is found again by its text, not by findData.
    combo->addItem(text);
    index = combo->count() - 1;
  }
  combo->setCurrentIndex(index);
}

void SelectValueKeepingOthers(QComboBox *combo, int value)
{
  int index = combo->findData(value);
  if (index < 0)
  {
    combo->addItem(QString::number(value), value);
    index = combo->count() - 1;
  }
  combo->setCurrentIndex(index);
}

int SelectedNumber(const QComboBox *combo, int current)
{
  // With no selection, the current value is returned.
  if (combo->currentIndex() < 0)
    return current;
  bool ok = false;
  const int value = combo->currentText().toInt(&ok);
  return ok ? value : current;
}
