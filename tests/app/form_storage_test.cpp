#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/registry.h"
#include "app/registry_storage.h"
#include "app/ui/form_storage.h"
#include "support/qt_printers.h"

namespace form_storage_test
{

namespace
{
const QString KFormsKey = QStringLiteral("Software\\Corvane\\Vinter\\Forms\\");

std::unique_ptr<QWidget> NewWindow(const QString &name)
{
  auto window = std::make_unique<QWidget>();
  window->setObjectName(name);
  window->setGeometry(40, 50, 300, 200);
  return window;
}
} // namespace

TEST(FormStorage, PlacementIsKeptUnderTheWindowsNameAndComesBackWhenShown)
{
  {
    auto window = NewWindow(QStringLiteral("frmPlacement"));
    auto *storage = new TVnFormStorage(window.get());
    InitFormStorage(*storage, true);
    EXPECT_EQ(storage->Options(), fpPosition | fpSize);
    EXPECT_EQ(storage->StoragePath(), QStringLiteral("Forms\\frmPlacement\\"));
    window->show();
    window->setGeometry(70, 80, 420, 310);
    window->hide();
  }
  const TRegistry registry(KFormsKey + QStringLiteral("frmPlacement"));
  EXPECT_EQ(registry.Path(), QStringLiteral("Vinter/Forms/frmPlacement"));
  EXPECT_EQ(registry.ReadInteger(QStringLiteral("Width"), 0), 420);

  auto again = NewWindow(QStringLiteral("frmPlacement"));
  auto *storage = new TVnFormStorage(again.get());
  InitFormStorage(*storage, true);
  EXPECT_EQ(again->geometry(), QRect(40, 50, 300, 200));
  again->show();
  EXPECT_EQ(again->geometry(), QRect(70, 80, 420, 310));
}

// Kept or default, a placement that does not fit on the screen any more
// (another screen, another resolution) is moved, and where it is larger than
// the screen shrunk, so that the window opens whole, frame and all, on its
// screen. The expected places are those inside the frame the window system
// puts around the window.
TEST(FormStorage, EveryWindowOpensWholeOnItsScreen)
{
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct TCase
  {
    const char *Name;
    QRect Stored; // empty: nothing kept
    QRect Default;
    // The place from the area left for the window inside its frame.
    std::function<QRect(const QRect &inner)> Expected;
  };
  const TCase cases[] = {
      // Its bottom right beyond the screen's edge: moved back.
      {"frmBeyondTheEdge", QRect(area.right() - 100, area.bottom() - 50, 420, 310), QRect(40, 50, 300, 200),
       [](const QRect &inner) { return QRect(inner.right() - 419, inner.bottom() - 309, 420, 310); }},
      // Above and left of the screen: moved in.
      {"frmAboveTheScreen", QRect(area.left() - 30, area.top() - 20, 300, 200), QRect(40, 50, 300, 200),
       [](const QRect &inner) { return QRect(inner.topLeft(), QSize(300, 200)); }},
      // Larger than the screen: as large as the screen.
      {"frmTooLarge", QRect(area.topLeft(), area.size() + QSize(500, 400)), QRect(40, 50, 300, 200),
       [](const QRect &inner) { return inner; }},
      // Nothing kept, its default place partly off the screen.
      {"frmDefaultOff", QRect(), QRect(area.left() + 10, area.bottom() - 100, 300, 200),
       [area](const QRect &inner) { return QRect(area.left() + 10, inner.bottom() - 199, 300, 200); }},
      // What fits stays as it is.
      {"frmFits", QRect(area.left() + 70, area.top() + 80, 420, 310), QRect(40, 50, 300, 200),
       [area](const QRect &) { return QRect(area.left() + 70, area.top() + 80, 420, 310); }},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    const QString path = QStringLiteral("Forms\\%1\\").arg(QLatin1String(c.Name));
    if (!c.Stored.isEmpty())
    {
      FormRegistryStorage().WriteInteger(path, QStringLiteral("Left"), c.Stored.x());
      FormRegistryStorage().WriteInteger(path, QStringLiteral("Top"), c.Stored.y());
      FormRegistryStorage().WriteInteger(path, QStringLiteral("Width"), c.Stored.width());
      FormRegistryStorage().WriteInteger(path, QStringLiteral("Height"), c.Stored.height());
    }
    auto window = NewWindow(QLatin1String(c.Name));
    window->setGeometry(c.Default);
    auto *storage = new TVnFormStorage(window.get());
    InitFormStorage(*storage, true);
    window->show();
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
    EXPECT_EQ(client, c.Expected(area.marginsRemoved(margins)));
  }
}

// A window of fixed size keeps its position only.
TEST(FormStorage, AFixedSizeWindowKeepsItsPositionOnly)
{
  auto makeDialog = []
  {
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(QStringLiteral("frmFixed"));
    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(new QWidget(dialog.get()));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return dialog;
  };
  QPoint kept;
  {
    auto dialog = makeDialog();
    auto *storage = new TVnFormStorage(dialog.get());
    InitFormStorage(*storage, true);
    EXPECT_EQ(storage->Options(), fpPosition);
    dialog->show();
    dialog->move(120, 130);
    kept = dialog->geometry().topLeft();
    dialog->hide();
  }
  const TRegistry registry(KFormsKey + QStringLiteral("frmFixed"));
  EXPECT_TRUE(registry.ValueExists(QStringLiteral("Left")));
  EXPECT_FALSE(registry.ValueExists(QStringLiteral("Width")));

  auto dialog = makeDialog();
  auto *storage = new TVnFormStorage(dialog.get());
  InitFormStorage(*storage, true);
  dialog->show();
  EXPECT_EQ(dialog->geometry().topLeft(), kept);
  EXPECT_EQ(dialog->pos(), QPoint(120, 130));
}

// A window that never appeared (a run that ended during start-up) leaves the
// kept placement alone.
TEST(FormStorage, AWindowThatWasNeverShownKeepsNothing)
{
  FormRegistryStorage().WriteInteger(QStringLiteral("Forms\\frmHidden\\"), QStringLiteral("Left"), 11);
  {
    auto window = NewWindow(QStringLiteral("frmHidden"));
    auto *storage = new TVnFormStorage(window.get());
    InitFormStorage(*storage, true);
    storage->SaveFormPlacement();
  }
  const TRegistry registry(KFormsKey + QStringLiteral("frmHidden"));
  EXPECT_EQ(registry.ReadInteger(QStringLiteral("Left"), 0), 11);
  EXPECT_FALSE(registry.ValueExists(QStringLiteral("Width")));
}

// Without a storage (not bound yet) nothing is read or written.
TEST(FormStorage, UnboundStorageKeepsNothing)
{
  auto window = NewWindow(QStringLiteral("frmUnbound"));
  auto *storage = new TVnFormStorage(window.get());
  storage->AddStoredValue(QStringLiteral("CompetitionID"), 0);
  storage->SetStoredValue(QStringLiteral("CompetitionID"), 5);
  storage->SaveStoredValues();
  window->show();
  window->hide();
  const TRegistry registry(KFormsKey + QStringLiteral("frmUnbound"));
  EXPECT_TRUE(registry.GetValueNames().isEmpty());
}

TEST(FormStorage, StoredValuesKeepTheTypeOfTheirInitialValue)
{
  {
    auto window = NewWindow(QStringLiteral("frmValues"));
    auto *storage = new TVnFormStorage(window.get());
    InitFormStorage(*storage, true);
    storage->AddStoredValue(QStringLiteral("CompetitionID"), 0);
    storage->AddStoredValue(QStringLiteral("Lines"), QString());
    EXPECT_EQ(storage->StoredValue(QStringLiteral("CompetitionID")), QVariant(0));
    storage->SetStoredValue(QStringLiteral("CompetitionID"), 42);
    storage->SetStoredValue(QStringLiteral("Lines"), QStringLiteral("select 1"));
    storage->SaveStoredValues();
  }
  auto window = NewWindow(QStringLiteral("frmValues"));
  auto *storage = new TVnFormStorage(window.get());
  InitFormStorage(*storage, true);
  storage->AddStoredValue(QStringLiteral("competitionid"), 0);
  storage->AddStoredValue(QStringLiteral("Lines"), QString());
  storage->AddStoredValue(QStringLiteral("Missing"), 7);
  storage->RestoreStoredValues();
  EXPECT_EQ(storage->StoredValue(QStringLiteral("CompetitionID")), QVariant(42));
  EXPECT_EQ(storage->StoredValue(QStringLiteral("Lines")), QVariant(QStringLiteral("select 1")));
  EXPECT_EQ(storage->StoredValue(QStringLiteral("Missing")), QVariant(7));

  // A damaged number gives the initial value.
  FormRegistryStorage().WriteString(QStringLiteral("Forms\\frmValues\\"), QStringLiteral("CompetitionID"),
                                    QStringLiteral("zeven"));
  storage->RestoreStoredValues();
  EXPECT_EQ(storage->StoredValue(QStringLiteral("CompetitionID")), QVariant(0));
}

} // namespace form_storage_test
