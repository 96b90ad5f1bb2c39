// The date edit that can hold no date.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/ui/nullable_date_edit.h"
#include "framework/number_format.h"

namespace
{

void Press(QWidget &widget, int key, const QString &text = QString())
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &press);
}

TEST(NullableDateEdit, HoldsADayOrNothing)
{
  TVnNullableDateEdit edit;
  EXPECT_TRUE(edit.IsNull());
  EXPECT_FALSE(edit.Date().isValid());
  EXPECT_EQ(edit.DateValue(), 0.0);
  EXPECT_EQ(edit.text().trimmed(), QString());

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

TEST(NullableDateEdit, DeletingTheWholeTextEmptiesIt)
{
  TVnNullableDateEdit edit;
  edit.show();
  edit.SetDate(QDate(2027, 2, 28));
  // Delete inside one part edits the date as usual.
  edit.findChild<QLineEdit *>()->setSelection(0, 2);
  Press(edit, Qt::Key_Delete);
  EXPECT_FALSE(edit.IsNull());
  edit.SetDate(QDate(2027, 2, 28));
  edit.findChild<QLineEdit *>()->selectAll();
  Press(edit, Qt::Key_Backspace);
  EXPECT_TRUE(edit.IsNull());
  // Typing into the empty edit starts from today.
  Press(edit, Qt::Key_1, QStringLiteral("1"));
  EXPECT_FALSE(edit.IsNull());
  EXPECT_EQ(edit.Date().year(), QDate::currentDate().year());
}

} // namespace
