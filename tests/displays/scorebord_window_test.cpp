// The window handling the scoreboard windows share, on small windows of the
// test's own: a modal one with an extra part that keeps its own full-screen
// flag, and a free-standing one. The keys, the cursor over every part, and
// the bounds and border kept for the next window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QTimer>

#include "app/ui/form_storage.h"
#include "displays/ui/scorebord_control.h"
#include "displays/ui/scorebord_window.h"
#include "support/input_events.h"

namespace scorebord_window_test
{

namespace
{
template <class TBase> class TTestBoardWindow : public TScorebordMonitorWindow<TBase>
{
public:
  explicit TTestBoardWindow(const QString &name) : TScorebordMonitorWindow<TBase>(nullptr, name)
  {
    Panel = new QWidget(this);
    this->AddCursorPart(Panel);
    this->AddBoundsValues();
    this->FFormStorage->RestoreStoredValues();
    this->ReadBoundsValues();
    this->RestoreBounds();
  }

  ~TTestBoardWindow() override
  {
    if (!this->Shown())
      return;
    this->StoreBoundsValues();
    this->FFormStorage->SaveStoredValues();
  }

  void KeyPress(Qt::Key key)
  {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(this, &event);
  }

  void KeyRelease(Qt::Key key)
  {
    QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(this, &event);
  }

  bool Maximized() const { return this->FMaximized; }

  QWidget *Panel;
  int Pages = 0;

protected:
  void NextPageKey() override { ++Pages; }
};

class TModalBoardWindow : public TTestBoardWindow<QDialog>
{
public:
  TModalBoardWindow() : TTestBoardWindow<QDialog>(QStringLiteral("frmTestModalBoard"))
  {
    FRestoreBoundsOnShow = false;
    FPauseOnBorderChange = false;
  }

protected:
  bool IsFullScreen() const override { return FMaximized; }
};

using TFreeBoardWindow = TTestBoardWindow<QWidget>;
} // namespace

TEST(ScorebordWindow, AModalWindowEndsItsRunOnEscapeAndLeavesFullScreenToItsCaller)
{
  TModalBoardWindow form;
  form.resize(500, 400);
  form.show();
  EXPECT_TRUE(form.Scorebord()->Scorebord().Active());
  EXPECT_EQ(form.Scorebord()->size(), form.size());

  form.KeyPress(Qt::Key_Space);
  EXPECT_EQ(form.Pages, 1);

  form.EnterFullScreen();
  EXPECT_TRUE(form.Maximized());
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  form.KeyPress(Qt::Key_Escape);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.Scorebord()->Scorebord().Active());
  EXPECT_TRUE(form.Maximized());

  form.LeaveFullScreen();
  EXPECT_FALSE(form.Maximized());
  EXPECT_EQ(form.windowState(), Qt::WindowNoState);
  EXPECT_EQ(form.size(), QSize(500, 400));
}

TEST(ScorebordWindow, F11AndF10FollowTheWindowsOwnFullScreenFlag)
{
  TModalBoardWindow form;
  form.show();
  // Full screen by the flag, whatever the window state says.
  form.KeyRelease(Qt::Key_F11);
  EXPECT_TRUE(form.Maximized());
  EXPECT_TRUE(form.windowState() & Qt::WindowFullScreen);
  form.KeyRelease(Qt::Key_F11);
  EXPECT_FALSE(form.Maximized());
  EXPECT_FALSE(form.windowState() & Qt::WindowFullScreen);

  // F10 leaves full screen and turns the border over; this board runs on.
  form.KeyRelease(Qt::Key_F11);
  const bool frameless = form.windowFlags().testFlag(Qt::FramelessWindowHint);
  form.KeyRelease(Qt::Key_F10);
  EXPECT_FALSE(form.Maximized());
  EXPECT_EQ(form.windowState(), Qt::WindowNoState);
  EXPECT_NE(form.windowFlags().testFlag(Qt::FramelessWindowHint), frameless);
  EXPECT_TRUE(form.Scorebord()->Scorebord().Active());
  form.close();
}

// A board that pauses for the border change runs on once the window has
// its new frame; one closed before then stays paused.
TEST(ScorebordWindow, F10PausesTheBoardUntilTheNewFrameIsInPlace)
{
  TFreeBoardWindow form(QStringLiteral("frmTestPausedBoard"));
  form.resize(400, 300);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ActivateWindowOf(&form);
  const bool frameless = form.windowFlags().testFlag(Qt::FramelessWindowHint);
  SendKey(&form, Qt::Key_F10);
  EXPECT_NE(form.windowFlags().testFlag(Qt::FramelessWindowHint), frameless);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(WaitFor([&] { return form.Scorebord()->Scorebord().Active(); }));

  ActivateWindowOf(&form);
  SendKey(&form, Qt::Key_F10);
  SendKey(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(WaitFor([&] { return form.Scorebord()->Scorebord().Active(); }, 200));
}

TEST(ScorebordWindow, TheCursorHidesOverEveryPartAndComesBackOnClose)
{
  TFreeBoardWindow form(QStringLiteral("frmTestFreeBoard"));
  form.resize(400, 300);
  form.show();
  form.Panel->setGeometry(0, 250, 400, 50);
  ASSERT_NE(form.tmrDisableCursor(), nullptr);
  EXPECT_EQ(form.tmrDisableCursor()->interval(), 5000);

  // A move over the extra part counts as one over the window.
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), form.Panel->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form.Panel, &move);
  EXPECT_TRUE(form.tmrDisableCursor()->isActive());

  QCursor::setPos(form.mapToGlobal(QPoint(100, 100)));
  form.tmrDisableCursorTimer();
  EXPECT_FALSE(form.tmrDisableCursor()->isActive());
  for (QWidget *part : {static_cast<QWidget *>(&form), static_cast<QWidget *>(form.Scorebord()), form.Panel})
    EXPECT_EQ(part->cursor().shape(), Qt::BlankCursor);

  // Escape leaves full screen before the free-standing window closes.
  form.EnterFullScreen();
  form.KeyPress(Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.windowState(), Qt::WindowNoState);
  EXPECT_FALSE(form.Scorebord()->Scorebord().Active());
  for (QWidget *part : {static_cast<QWidget *>(&form), static_cast<QWidget *>(form.Scorebord()), form.Panel})
    EXPECT_NE(part->cursor().shape(), Qt::BlankCursor);
}

TEST(ScorebordWindow, BorderAndBoundsAreKeptForTheNextWindow)
{
  {
    TFreeBoardWindow form(QStringLiteral("frmTestKeptBoard"));
    form.show();
    form.KeyRelease(Qt::Key_F10);
    form.resize(640, 480);
    form.move(30, 40);
    form.close();
  }
  {
    // Never shown: it leaves the kept values alone.
    TFreeBoardWindow form(QStringLiteral("frmTestKeptBoard"));
  }
  TFreeBoardWindow form(QStringLiteral("frmTestKeptBoard"));
  EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(form.PrevStored());
  EXPECT_EQ(form.size(), QSize(640, 480));
}

} // namespace scorebord_window_test
