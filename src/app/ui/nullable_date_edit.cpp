#include "app/ui/nullable_date_edit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

#include "framework/number_format.h"

TVnNullableDateEdit::TVnNullableDateEdit(QWidget *parent) : QDateEdit(parent)
{
  setCalendarPopup(true);
  setMinimumDate(NullDate());
  // A blank, not an empty text: an empty special text would switch the
  // special value off.
  setSpecialValueText(QStringLiteral(" "));
  setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
  setDate(NullDate());
  if (QCalendarWidget *calendar = calendarWidget())
    connect(calendar, &QCalendarWidget::clicked, this,
            [this](const QDate &date) { emit CalendarDateChosen(date); });
}

QDate TVnNullableDateEdit::NullDate()
{
  return QDate(1753, 1, 1);
}

bool TVnNullableDateEdit::IsNull() const
{
  return date() == NullDate();
}

void TVnNullableDateEdit::Clear()
{
  setDate(NullDate());
}

void TVnNullableDateEdit::SetDate(const QDate &value)
{
  if (!value.isValid() || value <= NullDate())
    Clear();
  else
    setDate(value);
}

QDate TVnNullableDateEdit::Date() const
{
  return IsNull() ? QDate() : date();
}

double TVnNullableDateEdit::DateValue() const
{
  return IsNull() ? 0.0 : QDateToDateTime(date());
}

void TVnNullableDateEdit::SetDateValue(double value)
{
  if (value == 0.0)
    Clear();
  else
    SetDate(DateTimeToQDate(value));
}

void TVnNullableDateEdit::keyPressEvent(QKeyEvent *event)
{
  const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
  if (erase && lineEdit()->selectedText() == lineEdit()->text())
  {
    Clear();
    event->accept();
    return;
  }
  // Typing into an empty edit starts from today.
  if (IsNull() && !event->text().isEmpty() && event->text().at(0).isDigit())
    setDate(QDate::currentDate());
  QDateEdit::keyPressEvent(event);
}

void TVnNullableDateEdit::mousePressEvent(QMouseEvent *event)
{
  QDateEdit::mousePressEvent(event);
  // An empty edit's calendar opens on this month rather than on the day
  // that stands for "no date"; only the page turns, nothing is chosen.
  if (IsNull() && calendarWidget())
  {
    const QDate today = QDate::currentDate();
    calendarWidget()->setCurrentPage(today.year(), today.month());
  }
}
