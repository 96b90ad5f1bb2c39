#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

#include <stdexcept>

#include "app/ui/wait_cursor.h"

namespace wait_cursor_test
{

// The shape the program shows now; Qt::ArrowCursor stands for no override.
Qt::CursorShape Shown()
{
  const QCursor *cursor = QApplication::overrideCursor();
  return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// Nested waits keep the hourglass until the outer one goes, and an error
// leaving the work still brings the normal cursor back.
TEST(WaitCursorTest, HourglassForTheScopeAndBackAfterNestingAndErrors)
{
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    const TWaitCursorGuard outer;
    EXPECT_EQ(Shown(), Qt::WaitCursor);
    {
      const TWaitCursorGuard inner;
      EXPECT_EQ(Shown(), Qt::WaitCursor);
    }
    EXPECT_EQ(Shown(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  EXPECT_THROW(
      {
        const TWaitCursorGuard wait;
        throw std::runtime_error("work failed");
      },
      std::runtime_error);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace wait_cursor_test
