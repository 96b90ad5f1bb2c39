#include "app/ui/nullable_date_edit.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "framework/number_format.h"

namespace
{

const TLanguageLazyValueLookup KGeneral(QStringLiteral("general"));

constexpr QChar KBlank = u' ';
// How long a refusal stays marked.
constexpr int KWarningMSecs = 4000;

// The mask characters that stand for something; a separator that is one of
// them is escaped.
bool IsMaskMeta(QChar c)
{
  return QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\").contains(c);
}

QIcon CalendarIcon()
{
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QColor(80, 80, 80));
  painter.setBrush(Qt::white);
  painter.drawRect(1, 2, 13, 12);
  painter.fillRect(2, 3, 12, 3, QColor(70, 110, 180));
  painter.setPen(QColor(120, 120, 120));
  for (int y = 8; y <= 12; y += 2)
    for (int x = 3; x <= 12; x += 3)
      painter.drawPoint(x, y);
  return QIcon(pixmap);
}

} // namespace

TVnNullableDateEdit::TVnNullableDateEdit(QWidget *parent) : QLineEdit(parent)
{
  BuildMask();
  FAcceptedText = displayText();
  QAction *calendar = addAction(CalendarIcon(), QLineEdit::TrailingPosition);
  calendar->setObjectName(QStringLiteral("actCalendar"));
  connect(calendar, &QAction::triggered, this, &TVnNullableDateEdit::ShowCalendar);
  connect(this, &QLineEdit::textEdited, this, &TVnNullableDateEdit::TextEdited);
  FWarningTimer = new QTimer(this);
  FWarningTimer->setSingleShot(true);
  connect(FWarningTimer, &QTimer::timeout, this, &TVnNullableDateEdit::ClearWarning);
}

TVnNullableDateEdit::~TVnNullableDateEdit() = default;

void TVnNullableDateEdit::BuildMask()
{
  // The order of the parts comes from the user's short date format; each
  // part takes its full width (two digits, four for the year), so the
  // cursor knows when a part is done.
  const TFormatSettings settings = UserFormatSettings();
  FSeparator = settings.DateSeparator;
  QString mask;
  QChar last;
  for (const QChar c : settings.ShortDateFormat.toLower())
  {
    if (c != u'd' && c != u'm' && c != u'y')
    {
      last = QChar();
      continue;
    }
    if (c == last)
      continue;
    last = c;
    bool known = false;
    for (const TPart &part : FParts)
      known = known || part.Kind == c;
    if (known)
      continue;
    if (!FParts.isEmpty())
    {
      if (IsMaskMeta(FSeparator))
        mask += u'\\';
      mask += FSeparator;
    }
    const int length = c == u'y' ? 4 : 2;
    FParts.append(
        {c, static_cast<int>(FParts.isEmpty() ? 0 : FParts.last().Start + FParts.last().Length + 1), length});
    mask += QString(length, u'0');
  }
  if (FParts.size() != 3)
  {
    // A format without the three parts: day, month, year.
    FParts = {{u'd', 0, 2}, {u'm', 3, 2}, {u'y', 6, 4}};
    mask = QStringLiteral("00") + FSeparator + QStringLiteral("00") + FSeparator + QStringLiteral("0000");
  }
  setInputMask(mask + u';' + KBlank);
}

QSize TVnNullableDateEdit::sizeHint() const
{
  QSize size = QLineEdit::sizeHint();
  size.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 44);
  return size;
}

bool TVnNullableDateEdit::IsNull() const
{
  return !FValue.isValid();
}

void TVnNullableDateEdit::Clear()
{
  SetDate(QDate());
}

void TVnNullableDateEdit::SetDate(const QDate &date)
{
  ClearWarning();
  SetValue(date.isValid() ? date : QDate(), true);
  FHeldDate = FValue;
}

QDate TVnNullableDateEdit::Date() const
{
  return FValue;
}

double TVnNullableDateEdit::DateValue() const
{
  return IsNull() ? 0.0 : QDateToDateTime(FValue);
}

void TVnNullableDateEdit::SetDateValue(double value)
{
  if (value == 0.0)
    Clear();
  else
    SetDate(DateTimeToQDate(value));
}

QString TVnNullableDateEdit::TextOf(const QDate &date) const
{
  if (!date.isValid())
    return QString();
  QString text;
  for (const TPart &part : FParts)
  {
    if (!text.isEmpty())
      text += FSeparator;
    const int value = part.Kind == u'd' ? date.day() : part.Kind == u'm' ? date.month() : date.year();
    text += QStringLiteral("%1").arg(value, part.Length, 10, QLatin1Char('0'));
  }
  return text;
}

QString TVnNullableDateEdit::PartText(const QString &text, const TPart &part) const
{
  return text.mid(part.Start, part.Length);
}

int TVnNullableDateEdit::PartAt(int position) const
{
  for (int i = 0; i < FParts.size(); ++i)
    if (position >= FParts[i].Start && position <= FParts[i].Start + FParts[i].Length)
      return i;
  return -1;
}

bool TVnNullableDateEdit::TextIsEmpty(const QString &text) const
{
  for (const TPart &part : FParts)
    if (!PartText(text, part).trimmed().isEmpty())
      return false;
  return true;
}

bool TVnNullableDateEdit::Possible(const QString &text) const
{
  int day = 0;
  int month = 0;
  int year = 0;
  for (const TPart &part : FParts)
  {
    const QString digits = PartText(text, part);
    const bool full = !digits.contains(KBlank);
    const int value = full ? digits.toInt() : 0;
    if (part.Kind == u'd')
    {
      if (full && (value < 1 || value > 31))
        return false;
      // A first digit above 3 is no day of two digits.
      if (!full && digits.at(0).isDigit() && digits.at(1) == KBlank && digits.at(0) > u'3')
        return false;
      day = value;
    }
    else if (part.Kind == u'm')
    {
      if (full && (value < 1 || value > 12))
        return false;
      if (!full && digits.at(0).isDigit() && digits.at(1) == KBlank && digits.at(0) > u'1')
        return false;
      month = value;
    }
    else
    {
      if (full && value < 1)
        return false;
      year = value;
    }
  }
  if (day > 0 && month > 0)
  {
    // Without a year the 29th of February may still come right.
    const int days = QDate(year > 0 ? year : 2000, month, 1).daysInMonth();
    if (day > days)
      return false;
  }
  return true;
}

QDate TVnNullableDateEdit::DateOf(const QString &text) const
{
  int day = 0;
  int month = 0;
  int year = 0;
  for (const TPart &part : FParts)
  {
    const QString digits = PartText(text, part);
    if (digits.contains(KBlank) || digits.size() != part.Length)
      return QDate();
    (part.Kind == u'd' ? day : part.Kind == u'm' ? month : year) = digits.toInt();
  }
  return QDate(year, month, day);
}

void TVnNullableDateEdit::SetValue(const QDate &date, bool updateText)
{
  if (updateText)
  {
    setText(TextOf(date));
    FAcceptedText = displayText();
    FAcceptedCursor = 0;
  }
  if (date == FValue)
    return;
  FValue = date;
  emit dateChanged(FValue);
}

void TVnNullableDateEdit::TextEdited(const QString &)
{
  AcceptTyped();
}

bool TVnNullableDateEdit::AcceptTyped()
{
  const QString text = displayText();
  if (!Possible(text))
  {
    // Back to what was there before the keystroke: the typed date is not
    // turned into some other day behind the user's back.
    const QString refused = text;
    setText(FAcceptedText);
    setCursorPosition(FAcceptedCursor);
    FDigitRefused = true;
    Refuse(KGeneral.GetText(QStringLiteral("InvalidDate"), QStringLiteral("Ongeldige datum")) +
           QStringLiteral(": ") + refused.trimmed());
    return false;
  }
  ClearWarning();
  FAcceptedText = text;
  FAcceptedCursor = cursorPosition();
  if (TextIsEmpty(text))
    SetValue(QDate(), false);
  else if (const QDate date = DateOf(text); date.isValid())
    SetValue(date, false);
  return true;
}

bool TVnNullableDateEdit::CloseCurrentPart()
{
  const QString text = displayText();
  const int index = PartAt(cursorPosition());
  if (index < 0 || index + 1 >= FParts.size())
    return false;
  const TPart &part = FParts[index];
  const QString digits = PartText(text, part).remove(KBlank);
  if (digits.isEmpty())
    return false;
  if (digits.size() < part.Length && part.Kind != u'y')
  {
    setSelection(part.Start, part.Length);
    insert(QString(part.Length - digits.size(), u'0') + digits);
    if (!AcceptTyped())
      return true;
  }
  setCursorPosition(FParts[index + 1].Start);
  FAcceptedCursor = cursorPosition();
  return true;
}

void TVnNullableDateEdit::keyPressEvent(QKeyEvent *event)
{
  const int key = event->key();
  if ((key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) || key == Qt::Key_F4)
  {
    ShowCalendar();
    event->accept();
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter)
    FinishTyping();
  const QString typed = event->text();
  // Ctrl+A, Ctrl+C, Ctrl+V and the like carry their letter as text too: they
  // are the line edit's commands, not characters typed into the date.
  const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
  if (!command && typed.size() == 1 && !typed.at(0).isDigit() && typed.at(0).isPrint() &&
      !typed.at(0).isSpace())
  {
    // A separator (the user's, or one of the usual ones) ends the part.
    if (typed.at(0) == FSeparator || QStringLiteral("-./").contains(typed.at(0)))
      CloseCurrentPart();
    event->accept();
    return;
  }
  const bool digit = !command && typed.size() == 1 && typed.at(0).isDigit();
  if (digit && FDigitRefused)
  {
    // The digits typed after a refused one were meant for the refused part;
    // written into the next part they would make another date.
    QApplication::beep();
    event->accept();
    return;
  }
  if (!digit)
    FDigitRefused = false;
  if (digit)
  {
    if (hasSelectedText())
    {
      // Typing over a selection starts where the selection began.
      const int start = selectionStart();
      del();
      setCursorPosition(start);
    }
    // A day starting with 4..9 or a month starting with 2..9 can only be a
    // single digit: it is written with its leading zero and the cursor goes on.
    const int index = PartAt(cursorPosition());
    if (index >= 0)
    {
      const TPart &part = FParts[index];
      const QString current = PartText(displayText(), part);
      const bool atStart = cursorPosition() == part.Start && current.trimmed().isEmpty();
      const QChar limit = part.Kind == u'd' ? u'3' : part.Kind == u'm' ? u'1' : u'9';
      if (atStart && typed.at(0) > limit)
      {
        insert(QStringLiteral("0") + typed);
        AcceptTyped();
        event->accept();
        return;
      }
    }
  }
  QLineEdit::keyPressEvent(event);
}

void TVnNullableDateEdit::focusOutEvent(QFocusEvent *event)
{
  // A popup of our own (the calendar) does not end the typing.
  if (event->reason() != Qt::PopupFocusReason)
  {
    FDigitRefused = false;
    FinishTyping();
  }
  QLineEdit::focusOutEvent(event);
}

void TVnNullableDateEdit::focusInEvent(QFocusEvent *event)
{
  if (event->reason() != Qt::PopupFocusReason)
    FHeldDate = FValue;
  QLineEdit::focusInEvent(event);
}

void TVnNullableDateEdit::mousePressEvent(QMouseEvent *event)
{
  // A click puts the cursor where the user wants to type again.
  FDigitRefused = false;
  QLineEdit::mousePressEvent(event);
  // An empty field is typed from its first part wherever it was clicked.
  if (TextIsEmpty(displayText()) && !hasSelectedText())
  {
    setCursorPosition(0);
    FAcceptedCursor = 0;
  }
}

void TVnNullableDateEdit::FinishTyping()
{
  const QString text = displayText();
  if (TextIsEmpty(text))
  {
    SetValue(QDate(), true);
    FHeldDate = FValue;
    return;
  }
  if (DateOf(text).isValid())
  {
    FHeldDate = FValue;
    return;
  }
  // A part-typed date ("1-3-90", "14-03"): a one-digit day or month, a
  // two-digit year within 50 years of this one, no year for this year.
  const int thisYear = QDate::currentDate().year();
  int day = 0;
  int month = 0;
  int year = 0;
  bool complete = true;
  for (const TPart &part : FParts)
  {
    const QString digits = PartText(text, part).remove(KBlank);
    if (part.Kind != u'y')
    {
      complete = complete && !digits.isEmpty();
      (part.Kind == u'd' ? day : month) = digits.toInt();
    }
    else if (digits.isEmpty())
      year = thisYear;
    else if (digits.size() == 2)
    {
      year = thisYear / 100 * 100 + digits.toInt();
      if (year > thisYear + 50)
        year -= 100;
      else if (year < thisYear - 50)
        year += 100;
    }
    else if (digits.size() == 4)
      year = digits.toInt();
    else
      complete = false;
  }
  if (const QDate date(year, month, day); complete && date.isValid())
  {
    ClearWarning();
    SetValue(date, true);
    FHeldDate = FValue;
    return;
  }
  const QString refused = text.trimmed();
  SetValue(FHeldDate, true);
  Refuse(KGeneral.GetText(QStringLiteral("IncompleteDate"), QStringLiteral("Onvolledige datum")) +
         QStringLiteral(": ") + refused);
}

void TVnNullableDateEdit::Refuse(const QString &text)
{
  FWarning = text;
  QPalette warning = palette();
  warning.setColor(QPalette::Base, QColor(255, 205, 205));
  setPalette(warning);
  setToolTip(text);
  if (isVisible())
    QToolTip::showText(mapToGlobal(QPoint(0, height())), text, this);
  FWarningTimer->start(KWarningMSecs);
}

void TVnNullableDateEdit::ClearWarning()
{
  FDigitRefused = false;
  if (FWarning.isEmpty())
    return;
  FWarning.clear();
  FWarningTimer->stop();
  setPalette(QPalette());
  setToolTip(QString());
  QToolTip::hideText();
}

QCalendarWidget *TVnNullableDateEdit::calendarWidget()
{
  if (!FCalendar)
  {
    FPopup = new QFrame(this, Qt::Popup);
    FPopup->setObjectName(QStringLiteral("frmCalendar"));
    FPopup->setFrameShape(QFrame::StyledPanel);
    FCalendar = new QCalendarWidget(FPopup);
    FCalendar->setObjectName(QStringLiteral("calendar"));
    FCalendar->setGridVisible(true);
    auto *layout = new QVBoxLayout(FPopup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FCalendar);
    auto choose = [this](const QDate &date)
    {
      FPopup->hide();
      SetDate(date);
      emit CalendarDateChosen(date);
      setFocus(Qt::PopupFocusReason);
    };
    connect(FCalendar, &QCalendarWidget::clicked, this, choose);
    connect(FCalendar, &QCalendarWidget::activated, this, choose);
  }
  return FCalendar;
}

void TVnNullableDateEdit::ShowCalendar()
{
  QCalendarWidget *calendar = calendarWidget();
  // An empty field's calendar opens on today without choosing it.
  const QDate shown = IsNull() ? QDate::currentDate() : FValue;
  calendar->setSelectedDate(shown);
  calendar->setCurrentPage(shown.year(), shown.month());
  FPopup->adjustSize();
  QPoint position = mapToGlobal(QPoint(0, height()));
  if (const QScreen *screen = this->screen())
  {
    const QRect available = screen->availableGeometry();
    if (position.y() + FPopup->height() > available.bottom())
      position.setY(mapToGlobal(QPoint(0, 0)).y() - FPopup->height());
    position.setX(qBound(available.left(), position.x(), available.right() - FPopup->width()));
  }
  FPopup->move(position);
  FPopup->show();
  calendar->setFocus(Qt::PopupFocusReason);
}
