/*
 * Tests the login password dialog. AnswerLogin queues a callback that waits for the dialog to
 * become the active modal widget and then answers it. Each test checks how OK, Cancel and Enter
 * change the password variable that is passed in.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "app/ui/ask_for_password_form.h"
#include "support/qt_printers.h"
#include "support/test_env.h"

namespace ask_for_password_form_test
{

namespace
{
// Runs `answer` on the login dialog once it is shown modally.
void AnswerLogin(std::function<void(TfrmAskForPassword &)> answer, int attempts = 0)
{
  // Retries through zero-delay timers until the dialog is active, and gives up silently after 1000
  // retries. VinterTestScope() is the timer's context, so the callback does not run once that
  // object is gone.
  QTimer::singleShot(0, VinterTestScope(),
                     [answer, attempts]
                     {
                       auto *form = qobject_cast<TfrmAskForPassword *>(QApplication::activeModalWidget());
                       if (!form)
                       {
                         if (attempts < 1000)
                           AnswerLogin(answer, attempts + 1);
                         return;
                       }
                       answer(*form);
                     });
}
} // namespace

// The field starts with the password passed in, shown masked. After OK the variable holds the
// typed text "n1euw".
TEST(AskForPassword, OkReplacesThePasswordWithTheEnteredText)
{
  QString shown;
  QLineEdit::EchoMode echo = QLineEdit::Normal;
  QString caption;
  QString label;
  AnswerLogin(
      [&](TfrmAskForPassword &form)
      {
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("edPassword"));
        shown = edit->text();
        echo = edit->echoMode();
        caption = form.windowTitle();
        label = form.findChild<QLabel *>(QStringLiteral("lblPassword"))->text();
        edit->setText(QStringLiteral("n1euw"));
        form.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
      });
  QString password = QStringLiteral("tried");
  EXPECT_TRUE(AskForPassword(password));
  EXPECT_EQ(password, QStringLiteral("n1euw"));
  EXPECT_EQ(shown, QStringLiteral("tried"));
  EXPECT_EQ(echo, QLineEdit::Password);
  EXPECT_EQ(caption, QStringLiteral("Login"));
  EXPECT_EQ(label, QStringLiteral("Wachtwoord"));
}

TEST(AskForPassword, CancelLeavesThePasswordAsItWas)
{
  AnswerLogin(
      [](TfrmAskForPassword &form)
      {
        form.findChild<QLineEdit *>(QStringLiteral("edPassword"))->setText(QStringLiteral("other"));
        form.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
      });
  QString password = QStringLiteral("tried");
  // Cancel returns false and leaves "tried" as it was, even though "other" was typed.
  EXPECT_FALSE(TfrmAskForPassword::Execute(password));
  EXPECT_EQ(password, QStringLiteral("tried"));

  // Enter in the field confirms through the default button.
  AnswerLogin(
      [](TfrmAskForPassword &form)
      {
        auto *edit = form.findChild<QLineEdit *>(QStringLiteral("edPassword"));
        // An empty field confirmed with Enter still succeeds, so the password becomes empty.
        edit->setText(QString());
        EXPECT_TRUE(form.findChild<QPushButton *>(QStringLiteral("btnOk"))->isDefault());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(edit, &enter);
      });
  EXPECT_TRUE(TfrmAskForPassword::Execute(password));
  EXPECT_EQ(password, QString());
}

} // namespace ask_for_password_form_test
