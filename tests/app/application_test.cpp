/*
 * Tests how the program's application object handles exceptions thrown inside event handling. An
 * error from a slot, a timer or a queued call is written to the log file. On the main thread it is
 * also shown in one error box, and the event loop keeps running. ApplicationTest swaps in a
 * message box handler that records each box instead of showing it, and puts the previous handler
 * back afterwards. The handler can run a one-off callback while the first box is being "shown", so
 * a test can raise further errors during it. The last test covers database refusals: the box gets
 * one Dutch sentence and the log gets the technical detail.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <utility>

#include "app/message_boxes.h"
#include "app/ui/application.h"
#include "framework/exceptions.h"
#include "framework/firebird_error.h"
#include "framework/sql_store_exception.h"

namespace application_test
{

namespace
{

// Runs the event loop until the condition holds or ten seconds have passed.
bool WaitUntil(const std::function<bool()> &condition)
{
  // Each pass runs a nested event loop for 10 ms, so timers and queued calls are handled while the
  // test waits. The condition is checked once more after the deadline.
  const QDeadlineTimer deadline(10000);
  while (!condition() && !deadline.hasExpired())
  {
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return condition();
}

// A log that cannot be opened reads as empty text, so the contains() checks then fail.
QString LogText()
{
  QFile file(TVnApplication::Instance()->GetLogFileName());
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  return QString::fromUtf8(file.readAll());
}

// Sends a real press and release instead of calling click(), so the slot runs inside delivery of
// the release event. The log names that event as "(MouseButtonRelease)".
void Click(QPushButton &button)
{
  const QPoint position = button.rect().center();
  const QPoint global = button.mapToGlobal(position);
  QMouseEvent press(QEvent::MouseButtonPress, position, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&button, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, position, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&button, &release);
}

} // namespace

class ApplicationTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The log file read by LogText is named by this application object, so the tests need it.
    ASSERT_NE(TVnApplication::Instance(), nullptr) << "the window tests run under the program's application";
    // Every box is recorded and answered with mrOk without being shown. The handler in place
    // before is kept for TearDown.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          FBoxes.push_back(request);
          // Once: the box of the first error only.
          if (const std::function<void()> whileShowing = std::exchange(FWhileShowing, nullptr))
            whileShowing();
          return mrOk;
        });
  }
  void TearDown() override { SetMessageBoxHandler(FPrevious); }

  QStringList Texts() const
  {
    QStringList texts;
    for (const TMessageBoxRequest &box : FBoxes)
      texts << box.Text;
    return texts;
  }

  std::vector<TMessageBoxRequest> FBoxes;
  std::function<void()> FWhileShowing;
  TMessageBoxHandler FPrevious;
};

// Only the first click throws. The second click still reaches the slot (clicks becomes 2) and adds
// no box.
TEST_F(ApplicationTest, AnErrorFromASlotIsShownAndLoggedAndTheWindowGoesOn)
{
  QPushButton button;
  button.setObjectName(QStringLiteral("btnStore"));
  button.resize(80, 24);
  button.show();
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, &button,
                   [&]
                   {
                     if (++clicks == 1)
                       throw Exception(QStringLiteral("Schijf vol"));
                   });

  Click(button);
  ASSERT_EQ(FBoxes.size(), 1u);
  EXPECT_EQ(FBoxes[0].Caption, QStringLiteral("Fout"));
  EXPECT_EQ(FBoxes[0].Text, QStringLiteral("Schijf vol"));
  EXPECT_EQ(FBoxes[0].Icon, TMessageBoxIcon::Error);
  // A log line names the class, the object name and the event type, then the message.
  EXPECT_TRUE(LogText().contains(QStringLiteral("QPushButton \"btnStore\" (MouseButtonRelease): Schijf vol")))
      << qPrintable(LogText());

  // The same button serves the next click.
  Click(button);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(FBoxes.size(), 1u);
}

// The interval-0 timer fires on each loop pass. The throw on tick 1 must not stop it: ticks 2 and
// 3 still arrive, and the slot stops the timer on tick 3.
TEST_F(ApplicationTest, AnErrorFromATimerIsShownAndTheEventLoopGoesOn)
{
  QTimer timer;
  timer.setInterval(0);
  int ticks = 0;
  QObject::connect(&timer, &QTimer::timeout, &timer,
                   [&]
                   {
                     ++ticks;
                     if (ticks == 1)
                       throw std::runtime_error("device not ready");
                     if (ticks == 3)
                       timer.stop();
                   });
  timer.start();
  ASSERT_TRUE(WaitUntil([&] { return ticks == 3; }));
  // The what() text of a std::runtime_error becomes the box text.
  EXPECT_EQ(Texts(), QStringList{QStringLiteral("device not ready")});
  // An object without a name is logged with its class and the event type only.
  EXPECT_TRUE(LogText().contains(QStringLiteral("QTimer (Timer): device not ready")));
}

// The first box's callback starts the other timer and spins the loop until it has thrown twice.
// Those two errors reach only the log, so Texts holds "Eerste" alone.
TEST_F(ApplicationTest, ErrorsWhileOneIsShownAreLoggedWithoutAnotherBox)
{
  QObject context;
  QTimer other;
  other.setInterval(0);
  int ticks = 0;
  QObject::connect(&other, &QTimer::timeout, &other,
                   [&]
                   {
                     ++ticks;
                     throw Exception(QStringLiteral("Tik %1").arg(ticks));
                   });
  // While the first box is open, another timer fails twice.
  FWhileShowing = [&]
  {
    other.start();
    WaitUntil([&] { return ticks >= 2; });
    other.stop();
  };
  // The context object bounds the single shot, and the throw comes from inside the event loop.
  QTimer::singleShot(0, &context, [] { throw Exception(QStringLiteral("Eerste")); });
  // The wait lasts until the first box exists and the callback has stopped the other timer.
  ASSERT_TRUE(WaitUntil([&] { return !FBoxes.empty() && !other.isActive(); }));
  EXPECT_EQ(Texts(), QStringList{QStringLiteral("Eerste")});
  const QString log = LogText();
  EXPECT_TRUE(log.contains(QStringLiteral("Tik 1")));
  EXPECT_TRUE(log.contains(QStringLiteral("Tik 2")));

  // Once that box is closed, the next error has a box of its own.
  QTimer::singleShot(0, &context, [] { throw Exception(QStringLiteral("Daarna")); });
  ASSERT_TRUE(WaitUntil([&] { return FBoxes.size() == 2; }));
  EXPECT_EQ(Texts(), (QStringList{QStringLiteral("Eerste"), QStringLiteral("Daarna")}));
}

// The receiver lives in the worker thread, so its queued call throws there. The error must reach
// the log but never a box. A second queued call still runs, which shows the worker's loop
// survived.
TEST_F(ApplicationTest, AnErrorInAnotherThreadIsLoggedButNeverShownThere)
{
  QThread worker;
  auto *receiver = new QObject;
  receiver->setObjectName(QStringLiteral("laneWorker"));
  receiver->moveToThread(&worker);
  // The receiver is freed in its own thread once the worker's loop has finished.
  QObject::connect(&worker, &QThread::finished, receiver, &QObject::deleteLater);
  worker.start();
  // Atomic because the worker thread increments it while the main thread reads it.
  std::atomic<int> runs = 0;
  const auto post = [&](bool fails)
  {
    QMetaObject::invokeMethod(
        receiver,
        [&runs, fails]
        {
          ++runs;
          if (fails)
            throw Exception(QStringLiteral("Baan 3 antwoordt niet"));
        },
        Qt::QueuedConnection);
  };
  post(true);
  ASSERT_TRUE(WaitUntil([&] { return LogText().contains(QStringLiteral("Baan 3 antwoordt niet")); }));
  EXPECT_TRUE(FBoxes.empty());
  // The thread's event loop goes on as well.
  post(false);
  EXPECT_TRUE(WaitUntil([&] { return runs == 2; }));
  // quit and wait finish the thread before worker, receiver and runs go out of scope.
  worker.quit();
  worker.wait();
}

// A refusal by the database: the box says in one sentence what happened and
// what to do, the log holds the technical message (statement, table and key,
// the database's own text) and never the characters of the row's values.
TEST_F(ApplicationTest, ADatabaseRefusalShowsOneSentenceAndLogsTheDetail)
{
  // Builds the refusal of an INSERT into Shooters with the table, the key ShooterID=12 and the
  // server's text. Its codes are KArithmeticException plus the given code, and it carries the
  // field texts that could not be stored.
  const auto storeError = [](long code, std::vector<TFwUnrepresentableText> texts = {})
  {
    EFwSQLStoreException error(QStringLiteral("Error on inserting"),
                               QStringLiteral("INSERT INTO Shooters (ShooterID, FirstName, LastName) VALUES "
                                              "(:ShooterID, :FirstName, :LastName)"),
                               {QStringLiteral("Shooters"), QStringLiteral("ShooterID=12"), QString()},
                               QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                              "-Cannot transliterate character between character sets"));
    error.SetOriginalCodes({EFirebirdError::KArithmeticException, code});
    error.SetUnrepresentable(std::move(texts));
    return error;
  };
  const struct
  {
    const char *Name;
    std::function<void()> Raise;
    QString Shown;
    QString Logged;
  } cases[] = {
      {"characters",
       [&]
       {
         // The box lists each character per translated field label: "śń" becomes "ś", "ń" under
         // "Achternaam".
         throw storeError(EFirebirdError::KTransliterationFailed,
                          {{QStringLiteral("FirstName"), QStringLiteral("Ł")},
                           {QStringLiteral("LastName"), QStringLiteral("śń")}});
       },
       QStringLiteral(
           "De database kan de tekens \"Ł\" in \"Voornaam\"; \"ś\", \"ń\" in \"Achternaam\" niet "
           "bewaren; niets is opgeslagen. Vervang ze door andere tekens (bijvoorbeeld zonder accent) "
           "en sla opnieuw op."),
       QStringLiteral("Cannot transliterate character between character sets")},
      {"characters of an unknown field",
       [&]
       {
         // Without field texts, the box can only give a general sentence about special characters.
         throw EFirebirdError(QStringLiteral("Cannot transliterate character between character sets"),
                              {EFirebirdError::KTransliterationFailed});
       },
       QStringLiteral(
           "De database kan een teken van de invoer niet bewaren; niets is opgeslagen. Vervang "
           "bijzondere tekens (bijvoorbeeld letters met een accent die het alfabet van de database "
           "niet kent) en sla opnieuw op."),
       QStringLiteral("Cannot transliterate")},
      {"another workstation",
       [&]
       {
         // An update conflict and a lock conflict give the same sentence. The log keeps the
         // technical text, such as the table and key.
         throw EFwSQLUpdateConflict(QStringLiteral("UPDATE Shooters SET LastName = :LastName"),
                                    {QStringLiteral("Shooters"), QStringLiteral("ShooterID=12"), QString()});
       },
       QStringLiteral(
           "Een ander werkstation heeft deze gegevens intussen gewijzigd of verwijderd; uw wijziging "
           "is niet opgeslagen. Vernieuw het overzicht en voer de wijziging opnieuw in."),
       QStringLiteral("Error on update")},
      {"a lock held by another workstation", [&] { throw storeError(EFirebirdError::KLockConflict); },
       QStringLiteral(
           "Een ander werkstation heeft deze gegevens intussen gewijzigd of verwijderd; uw wijziging "
           "is niet opgeslagen. Vernieuw het overzicht en voer de wijziging opnieuw in."),
       QStringLiteral("table: Shooters; key: ShooterID=12")},
      {"lost connection",
       [&]
       {
         throw EFirebirdError(EFirebirdError::ConnectionLostText() + QStringLiteral("\n-Error writing data"),
                              {EFirebirdError::KNetworkError});
       },
       QStringLiteral("De verbinding met de database is verbroken; de laatste wijziging is niet opgeslagen. "
                      "Controleer het netwerk en de databaseserver, start het programma opnieuw en voer de "
                      "wijziging nogmaals in."),
       QStringLiteral("Error writing data")},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Name);
    FBoxes.clear();
    // A fresh button for each case, so connections from earlier cases are not triggered again.
    QPushButton button;
    button.setObjectName(QStringLiteral("btnOk"));
    button.resize(80, 24);
    button.show();
    QObject::connect(&button, &QPushButton::clicked, &button, c.Raise);
    Click(button);
    ASSERT_EQ(Texts(), QStringList{c.Shown});
    const QString log = LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("QPushButton \"btnOk\" (MouseButtonRelease): ")))
        << qPrintable(log);
    EXPECT_TRUE(log.contains(c.Logged)) << qPrintable(log);
    // The log must never contain the characters of the row's values.
    EXPECT_FALSE(log.contains(QStringLiteral("Ł")) || log.contains(QStringLiteral("ś"))) << qPrintable(log);
  }

  // Code outside the event loop shows its errors through the same helper.
  FBoxes.clear();
  ShowExceptionMessage(
      storeError(EFirebirdError::KTransliterationFailed, {{QStringLiteral("City"), QStringLiteral("ő")}}));
  ASSERT_EQ(FBoxes.size(), 1u);
  EXPECT_TRUE(FBoxes[0].Text.startsWith(QStringLiteral("De database kan de tekens \"ő\" in \"Plaats\"")))
      << qPrintable(FBoxes[0].Text);
  // The log gives the table and key after "and row:" with a CRLF line break.
  EXPECT_TRUE(LogText().contains(QStringLiteral("and row:\r\ntable: Shooters; key: ShooterID=12")));

  // Any other refusal keeps its own message.
  FBoxes.clear();
  ShowExceptionMessage(storeError(EFirebirdError::KForeignKey));
  ASSERT_EQ(FBoxes.size(), 1u);
  EXPECT_TRUE(FBoxes[0].Text.startsWith(QStringLiteral("Error on inserting"))) << qPrintable(FBoxes[0].Text);
  // A refusal with any other code shows the exception's own message, and that text is logged as
  // well.
  EXPECT_TRUE(LogText().contains(FBoxes[0].Text)) << qPrintable(LogText());

  // Every error box a window shows is in the log too, for the user's report.
  FBoxes.clear();
  // A plain error box, with no exception behind it, is logged too.
  ShowErrorMessage(QStringLiteral("Titel is verplicht (logtest)."));
  ASSERT_EQ(FBoxes.size(), 1u);
  EXPECT_TRUE(LogText().contains(QStringLiteral("Titel is verplicht (logtest)."))) << qPrintable(LogText());
}

} // namespace application_test
