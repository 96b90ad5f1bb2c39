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

// A decimal number field: digits, control keys and the user's decimal
// separator (typed as "," or ".") once. With a sign, "-" is not typed but
// puts a leading minus sign in front of the text or takes it away.
class TDecimalKeyFilter : public QObject
{
  Q_OBJECT

public:
  TDecimalKeyFilter(QLineEdit *edit, bool allowSign);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QLineEdit *FEdit;
  bool FAllowSign;
};

// Installs a decimal filter on the edit (the edit owns it).
void SetDecimalOnly(QLineEdit *edit, bool allowSign = false);
