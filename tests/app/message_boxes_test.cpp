#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/backup_restore_ui.h"
#include "app/message_boxes.h"
#include "app/ui/application_ui.h"
#include "support/test_env.h"

namespace message_boxes_test
{

namespace
{
// Installs a handler for one test and restores the previous one afterwards.
class TRecordingHandler
{
public:
  explicit TRecordingHandler(int answer)
      : FPrevious(SetMessageBoxHandler(
            [this, answer](const TMessageBoxRequest &request)
            {
              Requests.push_back(request);
              return answer;
            }))
  {
  }
  ~TRecordingHandler() { SetMessageBoxHandler(FPrevious); }

  std::vector<TMessageBoxRequest> Requests;

private:
  TMessageBoxHandler FPrevious;
};
} // namespace

TEST(MessageBoxes, CaptionsIconsButtonsAndAnswers)
{
  TRecordingHandler handler(mrYes);

  EXPECT_EQ(ShowErrorMessage(QStringLiteral("Code is mandatory!")), mrYes);
  EXPECT_EQ(AskQuestion(QStringLiteral("Doorgaan?")), 6);
  AskQuestion(QStringLiteral("Sluiten?"), true);
  ShowWarningMessage(QStringLiteral("Let op"));

  ASSERT_EQ(handler.Requests.size(), 4u);
  EXPECT_EQ(handler.Requests[0].Caption, QStringLiteral("Fout"));
  EXPECT_EQ(handler.Requests[0].Text, QStringLiteral("Code is mandatory!"));
  EXPECT_EQ(handler.Requests[0].Icon, TMessageBoxIcon::Error);
  EXPECT_EQ(handler.Requests[0].Buttons, TMessageBoxButtons::Ok);
  EXPECT_EQ(handler.Requests[1].Caption, QStringLiteral("Vraag"));
  EXPECT_EQ(handler.Requests[1].Icon, TMessageBoxIcon::Question);
  EXPECT_EQ(handler.Requests[1].Buttons, TMessageBoxButtons::YesNo);
  EXPECT_FALSE(handler.Requests[1].DefaultNo);
  EXPECT_TRUE(handler.Requests[2].DefaultNo);
  EXPECT_EQ(handler.Requests[3].Caption, QStringLiteral("Waarschuwing"));
  EXPECT_EQ(handler.Requests[3].Icon, TMessageBoxIcon::Warning);
}

namespace
{
// Answers the next application message box with `button` once it is shown,
// recording what it showed.
struct TBoxAnswer
{
  QMessageBox::StandardButton Button;
  QString Title;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButton DefaultButton = QMessageBox::NoButton;
  int Attempts = 0;

  void Arm()
  {
    QTimer::singleShot(0, VinterTestScope(),
                       [this]
                       {
                         auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                         if (!box)
                         {
                           if (++Attempts < 1000)
                             Arm();
                           return;
                         }
                         Title = box->windowTitle();
                         Text = box->text();
                         Icon = box->icon();
                         DefaultButton = box->standardButton(box->defaultButton());
                         box->button(Button)->click();
                       });
  }
};

// The application's own boxes, installed as the program does at start-up,
// for one test.
class TApplicationBoxes
{
public:
  TApplicationBoxes() { InstallApplicationUi(); }
  ~TApplicationBoxes()
  {
    SetApplicationMessageBoxHandler({});
    SetApplicationBackupRestoreUi(nullptr);
  }
};
} // namespace

TEST(MessageBoxes, WithoutTheApplicationUiAQuestionIsAnsweredNo)
{
  // A command-line tool has no windows: nothing may wait for a click, and a
  // question never agrees on the user's behalf.
  EXPECT_EQ(AskQuestion(QStringLiteral("Database overschrijven?")), mrNo);
  EXPECT_EQ(ShowErrorMessage(QStringLiteral("Mislukt")), mrOk);
}

TEST(MessageBoxes, ApplicationMessageBoxMapsButtonsToTheSystemNumbers)
{
  const TApplicationBoxes installed;
  TBoxAnswer yes{QMessageBox::Yes, {}, {}};
  yes.Arm();
  EXPECT_EQ(AskQuestion(QStringLiteral("Weet u het zeker?"), true), mrYes);
  EXPECT_EQ(yes.Title, QStringLiteral("Vraag"));
  EXPECT_EQ(yes.Text, QStringLiteral("Weet u het zeker?"));
  EXPECT_EQ(yes.Icon, QMessageBox::Question);
  EXPECT_EQ(yes.DefaultButton, QMessageBox::No);

  TBoxAnswer no{QMessageBox::No, {}, {}};
  no.Arm();
  EXPECT_EQ(AskQuestion(QStringLiteral("Nog een keer?")), mrNo);
  EXPECT_EQ(no.DefaultButton, QMessageBox::Yes);

  TBoxAnswer ok{QMessageBox::Ok, {}, {}};
  ok.Arm();
  EXPECT_EQ(ShowErrorMessage(QStringLiteral("Mislukt")), mrOk);
  EXPECT_EQ(ok.Title, QStringLiteral("Fout"));
  EXPECT_EQ(ok.Icon, QMessageBox::Critical);

  TBoxAnswer warning{QMessageBox::Ok, {}, {}};
  warning.Arm();
  EXPECT_EQ(ShowWarningMessage(QStringLiteral("Pas op")), mrOk);
  EXPECT_EQ(warning.Title, QStringLiteral("Waarschuwing"));
  EXPECT_EQ(warning.Icon, QMessageBox::Warning);
  SetApplicationMessageBoxHandler(nullptr);
  SetApplicationBackupRestoreUi(nullptr);
}

} // namespace message_boxes_test
