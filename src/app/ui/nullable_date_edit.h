#pragma once

// A date field that can hold no date: it then shows an empty field. A date is
// typed as digits in the user's short date format: the cursor moves on from
// day to month to year as the parts fill up, a typed separator closes a part
// early ("1-3-1990"), and a digit that would make an impossible date (a 13th
// month, the 31st of February) is refused with a visible warning instead of
// being changed into some other date. A calendar, opened with the button in
// the field or Alt+Down, is the second way. Delete or Backspace over the
// whole text empties it. Dates are whole days.

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QFrame;
class QTimer;

class TVnNullableDateEdit : public QLineEdit
{
  Q_OBJECT

public:
  explicit TVnNullableDateEdit(QWidget *parent = nullptr);
  ~TVnNullableDateEdit() override;

  bool IsNull() const;
  void Clear();
  // An invalid date empties the edit.
  void SetDate(const QDate &date);
  // Invalid while the edit holds no date.
  QDate Date() const;

  // The TDateTime of the day; 0 while empty.
  double DateValue() const;
  void SetDateValue(double value);

  // The calendar of the drop-down (created on first use).
  QCalendarWidget *calendarWidget();
  // Opens the calendar below the field.
  void ShowCalendar();
  // The refusal currently shown ("Ongeldige datum"), empty when none.
  QString Warning() const { return FWarning; }

  QSize sizeHint() const override;

signals:
  // The date changed, by typing, the calendar or a setter; invalid when the
  // field was emptied.
  void dateChanged(const QDate &date);
  // A day was clicked in the calendar.
  void CalendarDateChosen(const QDate &date);

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;

private:
  struct TPart
  {
    QChar Kind; // 'd', 'm' or 'y'
    int Start;
    int Length;
  };

  void BuildMask();
  QString TextOf(const QDate &date) const;
  QString PartText(const QString &text, const TPart &part) const;
  int PartAt(int position) const;
  // False when the text can no longer become a date.
  bool Possible(const QString &text) const;
  // The date of a text with every part filled; invalid otherwise.
  QDate DateOf(const QString &text) const;
  bool TextIsEmpty(const QString &text) const;
  void TextEdited(const QString &text);
  // Keeps the text when it can still become a date, else puts back the one
  // before and says why; false when refused.
  bool AcceptTyped();
  // A separator typed inside a part: pad it with a leading zero and go on.
  bool CloseCurrentPart();
  // Leaving the field with a part-typed date: a two-digit year is completed,
  // anything else goes back to the date held, with a warning.
  void FinishTyping();
  void SetValue(const QDate &date, bool updateText);
  void Refuse(const QString &text);
  void ClearWarning();

  QList<TPart> FParts;
  QChar FSeparator;
  QDate FValue;
  // The date the field held when the user began to type: an incomplete or
  // impossible text left behind gives it back.
  QDate FHeldDate;
  QString FAcceptedText;
  int FAcceptedCursor = 0;
  QString FWarning;
  // A digit was refused: the next ones are refused too until the user moves
  // or deletes, so that they do not land in the following part.
  bool FDigitRefused = false;
  QFrame *FPopup = nullptr;
  QCalendarWidget *FCalendar = nullptr;
  QTimer *FWarningTimer = nullptr;
};
