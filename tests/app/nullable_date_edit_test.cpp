// The date field that can hold no date, typed as a person types it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QTest>

#include "app/ui/nullable_date_edit.h"
#include "framework/number_format.h"
#include "support/input_events.h"

namespace nullable_date_edit_test
{

namespace
{

// A shown window with the date field and a button to move the focus to, as
// a dialog has.
struct TDateWindow
{
  QWidget Window;
  TVnNullableDateEdit *Edit;
  QPushButton *Button;

  TDateWindow()
  {
    auto *layout = new QVBoxLayout(&Window);
    Edit = new TVnNullableDateEdit(&Window);
    Button = new QPushButton(QStringLiteral("OK"), &Window);
    layout->addWidget(Edit);
    layout->addWidget(Button);
    Window.show();
    QApplication::processEvents();
    Window.activateWindow();
    Edit->setFocus();
    MouseClick(Edit, QPoint(4, Edit->height() / 2));
    Edit->home(false);
  }

  // The click on another control ends the typing, as in a dialog.
  void Leave() { Button->setFocus(Qt::TabFocusReason); }
};

TEST(NullableDateEdit, HoldsADayOrNothing)
{
  TVnNullableDateEdit edit;
  EXPECT_TRUE(edit.IsNull());
  EXPECT_FALSE(edit.Date().isValid());
  EXPECT_EQ(edit.DateValue(), 0.0);
  EXPECT_EQ(edit.displayText().trimmed(), QStringLiteral("-  -"));

  edit.SetDate(QDate(2027, 2, 28));
  EXPECT_FALSE(edit.IsNull());
  EXPECT_EQ(edit.Date(), QDate(2027, 2, 28));
  EXPECT_EQ(edit.DateValue(), EncodeDate(2027, 2, 28));
  EXPECT_EQ(edit.text(), QStringLiteral("28-02-2027"));

  edit.SetDate(QDate());
  EXPECT_TRUE(edit.IsNull());
  edit.SetDateValue(EncodeDate(2026, 1, 5));
  EXPECT_EQ(edit.Date(), QDate(2026, 1, 5));
  edit.SetDateValue(0.0);
  EXPECT_TRUE(edit.IsNull());
}

TEST(NullableDateEdit, TypedDatesMoveFromPartToPart)
{
  const QString thisYear = QString::number(QDate::currentDate().year());
  struct TCase
  {
    const char *Typed;
    QDate Expected;
  };
  const TCase cases[] = {
      {"14031990", QDate(1990, 3, 14)},
      {"14-03-1990", QDate(1990, 3, 14)},
      {"1-3-1990", QDate(1990, 3, 1)},
      // A day above 3 and a month above 1 can only be one digit.
      {"451990", QDate(1990, 5, 4)},
      {"29022000", QDate(2000, 2, 29)},
      // Left with a two-digit year or without a year.
      {"140390", QDate(1990, 3, 14)},
      {"1403", QDate(QDate::currentDate().year(), 3, 14)},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Typed);
    TDateWindow window;
    KeyClicks(window.Edit, QString::fromLatin1(c.Typed));
    window.Leave();
    EXPECT_EQ(window.Edit->Date(), c.Expected);
    EXPECT_TRUE(window.Edit->Warning().isEmpty()) << window.Edit->Warning().toStdString();
  }
}

// A person clicks anywhere in an empty field and types the date from its
// first part (the click put the cursor into the year before).
TEST(NullableDateEdit, AClickAnywhereInAnEmptyFieldTypesFromTheStart)
{
  TDateWindow window;
  for (const int x : {window.Edit->width() / 2, window.Edit->width() - 40})
  {
    SCOPED_TRACE(x);
    QTest::mouseClick(window.Edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, window.Edit->height() / 2));
    KeyClicks(window.Edit, QStringLiteral("14031990"));
    window.Leave();
    EXPECT_EQ(window.Edit->Date(), QDate(1990, 3, 14));
    window.Edit->Clear();
  }
}

TEST(NullableDateEdit, AnImpossibleDateIsRefusedVisibly)
{
  struct TCase
  {
    const char *Typed;
    const char *Shown; // what the field keeps
  };
  const TCase cases[] = {
      {"3102", "31-0 -    "},     // the 31st of February
      {"31022027", "31-0 -    "}, // the year's digits do not land in the month
      {"3104", "31-0 -    "},     // the 31st of April
      {"29021990", "29-02-199 "}, // no 29th in 1990
      {"32", "3 -  -    "},       {"0113", "01-1 -    "}, {"00", "0 -  -    "}, {"01010000", "01-01-000 "},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Typed);
    TDateWindow window;
    KeyClicks(window.Edit, QString::fromLatin1(c.Typed));
    EXPECT_EQ(window.Edit->displayText(), QString::fromLatin1(c.Shown));
    EXPECT_TRUE(window.Edit->IsNull());
    EXPECT_TRUE(window.Edit->Warning().startsWith(QStringLiteral("Ongeldige datum")))
        << window.Edit->Warning().toStdString();
    EXPECT_NE(window.Edit->palette().color(QPalette::Base), window.Button->palette().color(QPalette::Base));
  }

  // After a refusal the user corrects the part and types on.
  {
    TDateWindow window;
    KeyClicks(window.Edit, QStringLiteral("3102"));
    KeyClick(window.Edit, Qt::Key_Backspace);
    KeyClicks(window.Edit, QStringLiteral("032027"));
    EXPECT_EQ(window.Edit->Date(), QDate(2027, 3, 31));
  }

  // A held date is not changed by a refused keystroke, and an incomplete
  // text left behind gives the held date back, with a warning.
  TDateWindow window;
  window.Edit->SetDate(QDate(1985, 7, 20));
  window.Edit->setSelection(6, 4);
  KeyClicks(window.Edit, QStringLiteral("198"));
  window.Leave();
  EXPECT_EQ(window.Edit->Date(), QDate(1985, 7, 20));
  EXPECT_EQ(window.Edit->text(), QStringLiteral("20-07-1985"));
  EXPECT_TRUE(window.Edit->Warning().startsWith(QStringLiteral("Onvolledige datum")));

  // Typed over as a whole, an impossible date left behind gives back the
  // date the field held, not an empty field.
  window.Edit->setFocus(Qt::TabFocusReason);
  KeyClick(window.Edit, Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
  KeyClicks(window.Edit, QStringLiteral("31022027"));
  window.Leave();
  EXPECT_EQ(window.Edit->Date(), QDate(1985, 7, 20));
  EXPECT_EQ(window.Edit->text(), QStringLiteral("20-07-1985"));
}

TEST(NullableDateEdit, DeletingTheWholeTextEmptiesIt)
{
  TDateWindow window;
  TVnNullableDateEdit &edit = *window.Edit;
  edit.SetDate(QDate(2027, 2, 28));
  // Retyping the day changes the day only.
  edit.setSelection(0, 2);
  KeyClicks(&edit, QStringLiteral("14"));
  EXPECT_EQ(edit.Date(), QDate(2027, 2, 14));
  edit.selectAll();
  KeyClick(&edit, Qt::Key_Backspace);
  EXPECT_TRUE(edit.IsNull());
  window.Leave();
  EXPECT_TRUE(edit.IsNull());
  EXPECT_TRUE(edit.Warning().isEmpty());
}

// Replacing a held date as a person does: Ctrl+A selects it (the key
// carries its letter as text) and the digits typed replace it; Ctrl+C and
// Ctrl+V copy a date into another field.
TEST(NullableDateEdit, CommandKeysAreNotTypedIntoTheDate)
{
  TDateWindow window;
  TVnNullableDateEdit &edit = *window.Edit;
  edit.SetDate(QDate(2026, 12, 13));
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(edit.selectedText(), QStringLiteral("13-12-2026"));
  QTest::keyClicks(&edit, QStringLiteral("14032027"));
  EXPECT_EQ(edit.Date(), QDate(2027, 3, 14));
  EXPECT_TRUE(edit.Warning().isEmpty()) << edit.Warning().toStdString();

  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
  auto *other = new TVnNullableDateEdit(&window.Window);
  window.Window.layout()->addWidget(other);
  other->show();
  other->setFocus();
  QTest::keyClick(other, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(other->Date(), QDate(2027, 3, 14));
}

TEST(NullableDateEdit, TheCalendarStaysASecondWay)
{
  TDateWindow window;
  TVnNullableDateEdit &edit = *window.Edit;
  QDate chosen;
  QObject::connect(&edit, &TVnNullableDateEdit::CalendarDateChosen,
                   [&chosen](const QDate &d) { chosen = d; });
  // The button in the field opens the calendar on today's month.
  QToolButton *button = edit.findChild<QToolButton *>();
  ASSERT_NE(button, nullptr);
  MouseClick(button);
  QCalendarWidget *calendar = edit.calendarWidget();
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->monthShown(), QDate::currentDate().month());
  EXPECT_TRUE(edit.IsNull());
  // Choosing a day with the keyboard: the first of the month, Enter.
  KeyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Home);
  KeyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
  const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(edit.Date(), first);
  EXPECT_EQ(chosen, first);
  // Alt+Down opens it from the keyboard.
  KeyClick(&edit, Qt::Key_Down, QString(), Qt::AltModifier);
  EXPECT_TRUE(calendar->isVisible());
  KeyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Escape);
}

} // namespace

} // namespace nullable_date_edit_test
