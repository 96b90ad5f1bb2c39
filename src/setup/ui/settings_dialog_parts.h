#pragma once

// Pieces the competition settings dialogs share: the colour panel, number
// edits, combos that carry their stored values and the caption helper.
// Their OK/Cancel row comes from app/ui/dialog_buttons.h.

#include <QLabel>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class TLanguageLazyValueLookup;

// A framed panel showing a colour (an integer with blue in the high byte).
// A double click opens the colour dialog at the panel's colour; OK there
// recolours the panel.
class TVnColorPanel : public QLabel
{
  Q_OBJECT

public:
  explicit TVnColorPanel(QWidget *parent = nullptr);

  int Color() const { return FColor; }
  void SetColor(int color);
  // The custom colours the colour dialog offers, in order; none when unset.
  std::function<std::vector<int>()> CustomColors;
  // What a double click does.
  void ChooseColor();

protected:
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  int FColor = 0;
};

// Sets the text of a label, button, check box, radio button or group box.
void SetCaption(QWidget *widget, const QString &text);
// The caption of the widget read from "<objectName>.Caption".
void ReadCaption(const TLanguageLazyValueLookup &texts, QWidget *widget, const QString &defaultText);

// An edit for a whole number of at most maxDigits digits: digits and control
// keys only.
QLineEdit *NewNumberEdit(QWidget *parent, const char *name, int maxDigits);
// The edit's number, or current when its text is not a number.
int NumberOrCurrent(const QLineEdit *edit, int current);

// Selects the item carrying value, else the first item.
void SelectByValue(QComboBox *combo, int value);
// The selected item's value, or current when none is selected.
int SelectedValue(const QComboBox *combo, int current);
// Selects the item whose text is the number. A number the combo does not
// list becomes an extra item of its own, so OK keeps it unless the user
// picks another.
void SelectNumberKeepingOthers(QComboBox *combo, int value);
// Selects the item carrying value as its data. A value the combo does not
// list becomes an extra item of its own (its number as text), so OK keeps it.
void SelectValueKeepingOthers(QComboBox *combo, int value);
// The selected item's text as a number, or current when none is selected or
// the text is no number.
int SelectedNumber(const QComboBox *combo, int current);
