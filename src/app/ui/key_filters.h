#pragma once

// Key filters for edit fields. A number field of a dialog accepts digits
// only: every printable key that is not a digit is swallowed, while the
// control keys (backspace, delete, arrows, Enter, Tab, shortcuts) pass.

#include <QObject>

class QLineEdit;

class TDigitsOnlyKeyFilter : public QObject
{
  Q_OBJECT

public:
  explicit TDigitsOnlyKeyFilter(QObject *parent = nullptr);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

// Installs a digits-only filter on the edit (the edit owns it). A pasted
// text keeps its digits only.
void SetDigitsOnly(QLineEdit *edit);

// A decimal field: digits pass, "," and "." are entered as the user's
// decimal separator and only while the text holds none yet (a selection
// that holds it may be typed over); other printable keys are swallowed.
class TDecimalKeyFilter : public QObject
{
  Q_OBJECT

public:
  explicit TDecimalKeyFilter(QObject *parent = nullptr);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

// Installs a decimal filter on the edit (the edit owns it).
void SetDecimalOnly(QLineEdit *edit);
