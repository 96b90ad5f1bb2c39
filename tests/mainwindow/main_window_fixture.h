#pragma once

// What the main window tests share: their own program ini and database, a
// record of the message boxes, and stand-ins for the layers above the shell
// that fill the main window's services as those layers do at start-up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/main_window_services.h"
#include "app/ui/message_boxes.h"

// The caches and the output settings as the layers above fill them in.
class TTestCompetitionServices
{
public:
  // Fills the competition services with this object.
  void Register();

  // Presentation language by competition.
  std::map<int, QString> PresentationLanguages;
  int MasterDataRefreshes = 0;
  int CompetitionCacheRefreshes = 0;
};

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

// Registers the four panel kinds.
void RegisterTestPanels(bool freesPanel = true);

class MainWindowTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

  // An ini of an embedded copy of the template database (upgraded already),
  // or of the installed base schema (upgraded by the connect).
  void UseTemplateDatabase();
  void UseBaseDatabase();
  // A competition row in the test's database (connecting the database object).
  void InsertCompetition(int id, int type, const QString &title, const QString &licenseType = QString());
  // Opens the competition in the holder, as the competition list does.
  static void OpenCompetition(int id);
  // No competition open, as after a change of database settings.
  static void CloseCompetition();

  std::vector<TMessageBoxRequest> Boxes;
  QString DatabasePath;

private:
  TMessageBoxHandler FPreviousHandler;
};

// Runs `answer` on the next modal window of class T once it is shown.
template <class T> void WhenModal(std::function<void(T &)> answer, int attempts = 0)
{
  QTimer::singleShot(0,
                     [answer, attempts]
                     {
                       auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
                       if (!window)
                       {
                         if (attempts < 2000)
                           WhenModal<T>(answer, attempts + 1);
                         return;
                       }
                       answer(*window);
                     });
}
