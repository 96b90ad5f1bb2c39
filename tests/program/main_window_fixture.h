#pragma once

// What the main window tests share: their own program ini and database, a
// record of the message boxes, and stand-ins for the layers above the shell
// that fill the main window's services as those layers do at start-up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "app/main_window_services.h"
#include "app/message_boxes.h"

// A participants panel form: a window of its own whose panel the main window
// takes.
class TTestPanelForm : public TVnParticipantsPanelForm
{
public:
  TTestPanelForm(QString kind, bool withGrid, bool freesPanel);
  ~TTestPanelForm() override;

  QWidget *ParticipantsPanel() override { return FPanel; }
  QWidget *ParticipantsGrid() override { return FGrid; }
  void RefreshList() override;

  static QStringList Log;

private:
  QString FKind;
  std::unique_ptr<QWidget> FForm;
  QPointer<QWidget> FPanel;
  QWidget *FGrid = nullptr;
  bool FFreesPanel;
};

// Fills every routine of the other layers' services (but the participants
// panels) with a stand-in that records its name in the log; the routines
// that answer take the answers given.
struct TTestServiceAnswers
{
  bool Confirm = true;
  int ChosenID = 0;
  QString ChosenLanguage;
};
void RegisterTestServices(QStringList &log, TTestServiceAnswers &answers);
// Empties every service again.
void ClearServices();

// Registers the four panel kinds.
void RegisterTestPanels(bool freesPanel = true);

class MainWindowTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

  // An ini of an embedded copy of the template database (upgraded already),
  // or of the installed base schema (upgraded by the connect).
  // General: more lines for the ini's section "General".
  void UseTemplateDatabase(const QString &general = QString());
  void UseBaseDatabase();
  // A competition row in the test's database (connecting the database object).
  void InsertCompetition(int id, int type, const QString &title, const QString &licenseType = QString());
  // The language of a competition's prints and displays.
  void SetPresentationLanguage(int id, const QString &code);
  // Opens the competition in the holder, as the competition list does.
  static void OpenCompetition(int id);
  // No competition open, as after a change of database settings.
  static void CloseCompetition();

  std::vector<TMessageBoxRequest> Boxes;
  // What the stand-ins of the other layers were asked to do.
  QStringList ServiceCalls;
  TTestServiceAnswers ServiceAnswers;
  QString DatabasePath;

private:
  TMessageBoxHandler FPreviousHandler;
  // The lane-control windows' logs and link files: each test its own, so
  // concurrently running test processes never share (and lock) one.
  std::unique_ptr<QTemporaryDir> FLaneFiles;
};

// Answers the modal windows of class T as they come, one answer each, until
// the answers run out or the object goes (later windows are not answered by
// accident). Counts the windows answered. A window may come a while after
// the step that leads to it (a chooser that a window opens by itself once
// it shows): each answer waits up to a minute for its window.
template <class T> class TModalAnswers
{
public:
  explicit TModalAnswers(std::vector<std::function<void(T &)>> answers) : FState(std::make_shared<TState>())
  {
    FState->Answers = std::move(answers);
    Arm(FState);
  }
  ~TModalAnswers() { FState->Answers.clear(); }

  int Answered() const { return FState->Answered; }

private:
  struct TState
  {
    std::vector<std::function<void(T &)>> Answers;
    QPointer<QWidget> Last;
    int Answered = 0;
  };

  static void Arm(std::shared_ptr<TState> state, QDeadlineTimer deadline = QDeadlineTimer(60000))
  {
    QTimer::singleShot(2,
                       [state, deadline]
                       {
                         if (state->Answers.empty())
                           return;
                         auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
                         if (!window || window == state->Last)
                         {
                           if (!deadline.hasExpired())
                             Arm(state, deadline);
                           return;
                         }
                         state->Last = window;
                         ++state->Answered;
                         const std::function<void(T &)> answer = state->Answers.front();
                         state->Answers.erase(state->Answers.begin());
                         answer(*window);
                         Arm(state);
                       });
  }

  std::shared_ptr<TState> FState;
};
