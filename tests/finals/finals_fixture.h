#pragma once

// The program's database object on this test's own copy of the template
// database (embedded, or through a Firebird server on loopback), one open
// competition with two disciplines and their classes in the competition
// cache, Dutch texts, and every message box recorded.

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
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/competition_management.h"
#include "model/final_bo.h"
#include "model/final_display_bo.h"
#include "model/vn_competition_cache.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"
#include "support/test_env.h"

// Runs answer on the modal dialog of type T once it shows.
template <class T> void AnswerModal(std::function<void(T &)> answer, int attempts = 0)
{
  QTimer::singleShot(0, VinterTestScope(),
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

class FinalsTest : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    FDatabasePath = VinterCopyTemplateDatabase();
    ASSERT_FALSE(WriteIni(FDatabasePath).isEmpty());
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return mrOk;
        });
    OpenCompetition();
  }

  void TearDown() override
  {
    SetMessageBoxHandler(FPrevious);
    FreeCompetitionManagement();
    VnCompetitionCache().Refresh();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  // The program's ini for the database; an embedded file by default.
  virtual QString WriteIni(const QString &databasePath) { return WriteEmbeddedProgramIni(databasePath); }

  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  // The competition "Finales" with "Luchtgeweer (LG)" (Senioren with
  // classes A and B, Junioren without a class description) and
  // "Luchtpistool (LP)" (Senioren - C), opened and cached.
  void OpenCompetition()
  {
    TCompetitionBO competition;
    competition.SetTitle(QStringLiteral("Finales"));
    ASSERT_TRUE(Store(competition));
    Competition = competition.GetCompetitionID();
    TCompetitionDisciplinesBO tree;
    tree.SetCompetitionID(Competition);
    const auto discipline = [&](const char *description, const char *code)
    {
      TCompetitionDiscipline *d = tree.AddDiscipline();
      d->SetCompetitionID(Competition);
      d->SetDescription(QString::fromLatin1(description));
      d->SetDisciplineCode(QString::fromLatin1(code));
      d->SetDescriptionDiscipline1(QString());
      d->SetDescriptionDiscipline2(QString());
      d->SetDescriptionDiscipline3(QString());
      d->SetForceTenth(false);
      d->SetTieBreakingMethod(tbmSeriesCounts);
      return d;
    };
    const auto category = [](TCompetitionDiscipline *d, const char *description)
    {
      TCompetitionCategory *c = d->AddCategory();
      c->SetDescription(QString::fromLatin1(description));
      return c;
    };
    const auto addClass = [](TCompetitionCategory *c, const char *description)
    {
      TCompetitionClass *k = c->AddClass();
      k->SetDescription(QString::fromLatin1(description));
      return k;
    };
    // Filled out of order: the lists sort.
    TCompetitionDiscipline *lp = discipline("Luchtpistool", "LP   ");
    TCompetitionDiscipline *lg = discipline("Luchtgeweer", "LG");
    TCompetitionClass *c = addClass(category(lp, "Senioren"), "C");
    TCompetitionCategory *seniors = category(lg, "Senioren");
    TCompetitionClass *b = addClass(seniors, "B");
    TCompetitionClass *a = addClass(seniors, "A");
    TCompetitionClass *juniors = addClass(category(lg, "Junioren"), "");
    ASSERT_TRUE(Store(tree));
    ClassA = a->GetClassID();
    ClassB = b->GetClassID();
    ClassC = c->GetClassID();
    ClassJuniors = juniors->GetClassID();
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
    VnCompetitionCache().Refresh();
  }

  int Count(const QString &fromWhere)
  {
    return Value(QStringLiteral("SELECT COUNT(*) ") + fromWhere).toInt();
  }

  int NewFinal(int type, int participants, int shots, int classID = 0)
  {
    TFinalBO final;
    final.SetCompetitionID(Competition);
    final.SetFinalType(type);
    final.SetDescription(QStringLiteral("Finale type %1").arg(type));
    final.SetParticipants(participants);
    final.SetShots(shots);
    final.SetClassID(classID > 0 ? classID : ClassA);
    final.SetCompleted(false);
    final.SetPrinted(false);
    EXPECT_TRUE(Store(final));
    return final.GetFinalID();
  }

  // A display row of the competition with the defaults of a new row.
  int NewDisplay(const QString &description = QStringLiteral("Scherm 1"))
  {
    TFinalDisplayBO display;
    display.SetCompetitionID(Competition);
    display.SetDescription(description);
    EXPECT_TRUE(Store(display));
    return display.GetFinalDisplayID();
  }

  QString DatabasePath() const { return FDatabasePath; }

  QStringList Messages;
  int Competition = 0;
  int ClassA = 0;
  int ClassB = 0;
  int ClassC = 0;
  int ClassJuniors = 0;

private:
  QString FDatabasePath;
  TMessageBoxHandler FPrevious;
};
