#pragma once

// The program's database object on this test's own copy of the template
// database, the master-data cache loaded from it, no open competition, and
// every message box recorded (answered with Answer).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <functional>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/start_language.h"
#include "framework/number_format.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/vn_cache.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"

// Runs answer on the modal dialog of type T once it shows.
template <class T> void AnswerModal(std::function<void(T &)> answer, int attempts = 0)
{
  QTimer::singleShot(0,
                     [answer, attempts]
                     {
                       auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
                       if (!dialog)
                       {
                         if (attempts < 2000)
                           AnswerModal<T>(answer, attempts + 1);
                         return;
                       }
                       answer(*dialog);
                     });
}

class SetupTest : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    // The shared words behind the forms' links, in Dutch.
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    // The licence types a club shows (the seeded ones are hidden).
    Exec(
        QStringLiteral("UPDATE LicenseTypes SET IsVisible = 1 WHERE LicenseType IN ('NONE', 'KNSA', 'NKB')"));
    VnCache().Refresh();
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return Answer;
        });
  }

  void TearDown() override
  {
    SetMessageBoxHandler(FPrevious);
    FreeCompetitionManagement();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  int Count(const QString &fromWhere)
  {
    return Value(QStringLiteral("SELECT COUNT(*) ") + fromWhere).toInt();
  }

  int InsertCompetition(const QString &title, TCompetitionType kind = ctSimpleMatch, double begin = 0.0,
                        double end = 0.0)
  {
    TCompetitionBO competition;
    competition.SetTitle(title);
    competition.SetCompetitionType(kind);
    if (begin != 0.0)
      competition.SetBeginDate(begin);
    if (end != 0.0)
      competition.SetEndDate(end);
    EXPECT_TRUE(Store(competition));
    return competition.GetCompetitionID();
  }

  QStringList Messages;
  int Answer = mrYes;

private:
  TMessageBoxHandler FPrevious;
};
