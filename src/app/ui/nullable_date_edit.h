#pragma once

// A date edit that can hold no date: it then shows an empty field. Delete or
// Backspace over the whole text empties it; typing or choosing a date in the
// calendar fills it again. Dates are whole days.

#include <QDateEdit>

class TVnNullableDateEdit : public QDateEdit
{
  Q_OBJECT

public:
  explicit TVnNullableDateEdit(QWidget *parent = nullptr);

  bool IsNull() const;
  void Clear();
  // An invalid date empties the edit.
  void SetDate(const QDate &date);
  // Invalid while the edit holds no date.
  QDate Date() const;

  // The TDateTime of the day; 0 while empty.
  double DateValue() const;
  void SetDateValue(double value);

signals:
  // A day was clicked in the calendar.
  void CalendarDateChosen(const QDate &date);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

private:
  // The edit's minimum stands for "no date".
  static QDate NullDate();
};
