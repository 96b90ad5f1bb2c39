#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <map>
#include <set>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_collection.h"
#include "app/language_key_register.h"
#include "app/language_list.h"
#include "app/language_manager.h"
#include "app/main_window_services.h"
#include "exchange/ui/import_from_file_form.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "main_window_fixture.h"
#include "model/competition_management.h"
#include "model/model_types.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"
#include "setup/competition_editor.h"
#include "setup/ui/competitions_form.h"
#include "support/test_paths.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

namespace program_services_test
{

namespace
{
QStringList Args()
{
  return {QStringLiteral("vinter")};
}

// A key section ("forms.Info") spelled in a source file, and where.
struct TSectionUse
{
  QString Section;
  QString File;
};

// Every key section of a window or print that the sources spell out: the
// lookups of the forms are constants with their section ("forms.Info"),
// and keys written in full ("forms.Info.Caption") name theirs too.
// Sections made up at run time ("forms." + name) cannot be found, so they
// are reported as faults of their own.
void ScanKeySections(std::map<QString, TSectionUse> &sections, QStringList &runTimeSections)
{
  static const QRegularExpression section(QStringLiteral("\"((?:forms|reports)\\.[A-Za-z0-9_]+)"));
  static const QRegularExpression runTime(QStringLiteral("\"(?:forms|reports)\\.\""));
  const QDir root(VinterSourceDir() + QStringLiteral("/src"));
  QDirIterator files(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext())
  {
    const QString path = files.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
      continue;
    const QString name = root.relativeFilePath(path);
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
    {
      const QString code = line.trimmed();
      if (code.startsWith(QLatin1String("//")))
        continue;
      if (runTime.match(code).hasMatch())
        runTimeSections << name + QStringLiteral(": ") + code;
      for (auto match = section.globalMatch(code); match.hasNext();)
      {
        const QString found = match.next().captured(1);
        sections.emplace(found.toLower(), TSectionUse{found, name});
      }
    }
  }
}

// The key sections that the current language holds.
std::set<QString> LanguageSections(const TLanguageList &language)
{
  std::set<QString> sections;
  for (int i = 0; i < language.GetCount(); ++i)
    sections.insert(language.GetKey(i).section(QLatin1Char('.'), 0, 1).toLower());
  return sections;
}

// Closes every modal window that comes up while a routine runs, and every
// window it leaves open, and tells their names: the windows the routine
// opened.
class TOpenedWindows
{
public:
  QStringList Run(const std::function<void()> &routine)
  {
    QStringList opened;
    QList<QPointer<QWidget>> seen;
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    QElapsedTimer clock;
    clock.start();
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout,
                     [&]
                     {
                       QWidget *modal = QApplication::activeModalWidget();
                       if (!modal)
                       {
                         // A window that never comes: give up after a while.
                         if (clock.elapsed() > 30000)
                           closer.stop();
                         return;
                       }
                       if (!seen.contains(modal))
                       {
                         seen << modal;
                         opened << NameOf(modal);
                         Picture(modal);
                       }
                       Close(modal);
                     });
    closer.start();
    routine();
    closer.stop();
    for (QWidget *widget : QApplication::topLevelWidgets())
      if (!before.contains(widget) && widget->isVisible())
      {
        opened << NameOf(widget);
        Picture(widget);
        Close(widget);
      }
    return opened;
  }

private:
  static QString NameOf(const QWidget *widget)
  {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
  }
  // By hand: with $VINTER_SCREENSHOT_DIR set (best under xvfb-run with
  // QT_QPA_PLATFORM=xcb) every window the actions open is saved as a picture
  // there, to look at them as a user would.
  static void Picture(QWidget *widget)
  {
    const QString folder = qEnvironmentVariable("VINTER_SCREENSHOT_DIR");
    if (folder.isEmpty())
      return;
    QCoreApplication::processEvents();
    widget->grab().save(QDir(folder).filePath(NameOf(widget) + QStringLiteral(".png")));
  }
  // As the window's close button would, without the questions some windows
  // ask before they close.
  static void Close(QWidget *widget)
  {
    if (auto *dialog = qobject_cast<QDialog *>(widget))
      dialog->done(QDialog::Rejected);
    else
      widget->close();
  }
};
} // namespace

// Each layer's registrations from the program: a seam that a layer filled
// offers its action in some situation that the admin and competition-kind
// rules allow, and the action opens the layer's window.
TEST_F(MainWindowTest, EveryFilledSeamOpensItsWindow)
{
  UseTemplateDatabase();
  const std::pair<int, TCompetitionType> kinds[] = {{10, ctOpenMatch},          {11, ctPeriodCompetition},
                                                    {12, ctInternationalMatch}, {13, ctLeagueMatch},
                                                    {14, ctSimpleMatch},        {15, ctTeamMatch}};
  for (const auto &[id, kind] : kinds)
    InsertCompetition(id, kind, QStringLiteral("Soort %1").arg(kind));
  // An FKPA match between two clubs, each with one ranked participant.
  InsertCompetition(16, ctOpenMatch, QStringLiteral("FKPA"), QStringLiteral("FKPA"));
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    transaction->ExecSQL(
        QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                       "Description) VALUES (9016, 16, 'Kogelkarabijn')"));
    for (int club : {9101, 9102})
    {
      transaction->ExecSQL(
          QStringLiteral("INSERT INTO Clubs (ClubID, ClubName) VALUES (%1, 'Club %1')").arg(club));
      transaction->ExecSQL(
          QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (%1, 'Schutter %1')").arg(club));
      transaction->ExecSQL(
          QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                         "CompetitionDisciplineID, ClubID, UsePersonal) VALUES (%1, 16, %1, 9016, "
                         "%1, 1)")
              .arg(club));
      transaction->ExecSQL(
          QStringLiteral("INSERT INTO Totals (ParticipantID, TotalNumber, Remarks) VALUES (%1, 0, '')")
              .arg(club));
      transaction->ExecSQL(
          QStringLiteral("INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) "
                         "VALUES (%1, 0, 0, 'Q')")
              .arg(club));
    }
    transaction->Commit();
  }
  // The window each filled seam's action opens (the objectName of the form).
  const std::map<QString, QString> windows = {
      {QStringLiteral("actResultViews"), QStringLiteral("frmResultViews")},
      {QStringLiteral("actChooseCompetition"), QStringLiteral("frmCompetitions")},
      {QStringLiteral("actCompetitionSettings"), QStringLiteral("frmCompetitionSettings")},
      {QStringLiteral("actRecalculate"), QStringLiteral("frmRecalculateTotals")},
      {QStringLiteral("actChooseLanguage"), QStringLiteral("frmChooseLanguage")},
      {QStringLiteral("actLanguageEditor"), QStringLiteral("frmLanguageEditor")},
      {QStringLiteral("actMasterDataShooters"), QStringLiteral("frmShooters")},
      {QStringLiteral("actMasterDataClubs"), QStringLiteral("frmClubs")},
      {QStringLiteral("actShooterLicenseClasses"), QStringLiteral("frmShooterLicenseClasses")},
      {QStringLiteral("actCountries"), QStringLiteral("frmCountries")},
      {QStringLiteral("actTargets"), QStringLiteral("frmTargets")},
      {QStringLiteral("actDisciplines"), QStringLiteral("frmDisciplines")},
      {QStringLiteral("actLicenseTypes"), QStringLiteral("frmLicenseTypes")},
      {QStringLiteral("actPrograms"), QStringLiteral("frmPrograms")},
      {QStringLiteral("actCompetitionRounds"), QStringLiteral("frmCompetitionRounds")},
      {QStringLiteral("actTeams"), QStringLiteral("frmTeams")},
      {QStringLiteral("actPrintResults"), QStringLiteral("frmPrintResultList")},
      {QStringLiteral("actReportFooterClasses"), QStringLiteral("frmReportFooterClasses")},
      {QStringLiteral("actAutoPrintResults"), QStringLiteral("frmAutoPrintResults")},
      {QStringLiteral("actContactGroups"), QStringLiteral("frmContactGroups")},
      {QStringLiteral("actContacts"), QStringLiteral("frmContacts")},
      {QStringLiteral("actEquipmentControlLayouts"), QStringLiteral("frmEquipmentControlLayouts")},
      {QStringLiteral("actPhotoStudio"), QStringLiteral("frmPhotoStudio")},
      {QStringLiteral("actHaeringControl"), QStringLiteral("frmHaeringMain")},
      {QStringLiteral("actFinalDisplays"), QStringLiteral("frmFinalDisplays")},
      {QStringLiteral("actFinals"), QStringLiteral("frmFinals")},
      // Without any display row the list is shown to choose from.
      {QStringLiteral("actFinalMonitor"), QStringLiteral("frmFinalDisplays")},
      {QStringLiteral("actLaneMonitor"), QStringLiteral("frmRunLaneMonitor")},
      {QStringLiteral("actImportQueue"), QStringLiteral("frmImportQueue")},
      {QStringLiteral("actImportFromFile"), QStringLiteral("frmImportFromFile")},
      {QStringLiteral("actExportResultsAsWeb"), QStringLiteral("frmExportResultsAsWeb")},
      {QStringLiteral("actExportToScorvexWeb"), QStringLiteral("frmExportToScorvexWeb")},
      {QStringLiteral("actPrintTeamsFKPA"), QStringLiteral("frmFKPATeams")},
      {QStringLiteral("actExportResultsLiveAsWeb"), QStringLiteral("frmExportResultsLiveAsWeb")},
      {QStringLiteral("actResultMonitor"), QStringLiteral("frmRunResultMonitor")},
      {QStringLiteral("actLigaMonitor"), QStringLiteral("frmRunLigaMonitor")},
      {QStringLiteral("actResultViewer"), QStringLiteral("frmRunResultViewer")},
      {QStringLiteral("actChooseTargetReader"), QStringLiteral("frmChooseTargetReader")},
      {QStringLiteral("actTargetReaderTest"), QStringLiteral("frmTargetReaderTest")},
      {QStringLiteral("actDisplaySettings"), QStringLiteral("frmDisplaySettings")},
      {QStringLiteral("actIntarsoControl"), QStringLiteral("frmIntarsoMain")},
  };

  ClearServices();
  // Without any layer the actions of the seams are the unavailable ones.
  const QStringList seamActions = TfrmVinter(Args()).UnavailableActions();
  // As at start-up: the layers register before the main window exists.
  RegisterProgramServices();
  TfrmVinter window(Args());
  QStringList filled = seamActions;
  for (const QString &name : window.UnavailableActions())
    filled.removeOne(name);
  ASSERT_FALSE(filled.isEmpty());

  // The situations in which an action may show: no competition, or one of
  // each kind, always in admin mode.
  std::vector<std::function<void()>> situations = {[] { CloseCompetition(); }};
  for (const auto &[id, kind] : kinds)
    situations.push_back([id = id] { OpenCompetition(id); });
  situations.push_back([] { OpenCompetition(16); });

  TOpenedWindows opened;
  for (const QString &name : filled)
  {
    SCOPED_TRACE(name.toStdString());
    const auto expected = windows.find(name);
    ASSERT_NE(expected, windows.end()) << "the test does not know the window of this action yet";
    bool shown = false;
    for (const auto &situation : situations)
    {
      situation();
      window.ApplyCompetition();
      window.EnableAdminMode();
      if (!window.Action(name)->isVisible())
        continue;
      shown = true;
      EXPECT_EQ(opened.Run([&] { window.Action(name)->trigger(); }).join(QLatin1Char(' ')).toStdString(),
                expected->second.toStdString());
      break;
    }
    EXPECT_TRUE(shown) << "never visible";
  }
  EXPECT_TRUE(Boxes.empty());
  UnregisterProgramServices();
  EXPECT_EQ(window.UnavailableActions(), seamActions);
}

// The language-key register holds every window and print whose texts come
// from the language files: creating the registered classes (and running the
// main window's language routine) puts keys of every key section that the
// sources spell out into an empty language.
TEST_F(MainWindowTest, EveryWindowWithLanguageTextsIsRegistered)
{
  std::map<QString, TSectionUse> sections;
  QStringList runTimeSections;
  ScanKeySections(sections, runTimeSections);
  EXPECT_EQ(runTimeSections.join(QLatin1Char('\n')).toStdString(), "")
      << "a key section made at run time; spell it out as a constant";
  ASSERT_TRUE(sections.contains(QStringLiteral("forms.info")));

  UseTemplateDatabase();
  InsertCompetition(1, ctOpenMatch, QStringLiteral("Open"));
  TfrmVinter window(Args());
  OpenCompetition(1);
  window.ApplyCompetition();
  TLanguageManager &manager = LanguageManager();
  const QString before = manager.GetLanguageCode();
  TLanguageList *empty = manager.Collection().AddList();
  empty->SetCode(QStringLiteral("xx-RG"));
  empty->SetFileName(QDir(QDir::tempPath()).filePath(QStringLiteral("lang-xx-RG-absent.xml")));
  ASSERT_TRUE(manager.SetLanguage(QStringLiteral("xx-RG")));
  // The language editor loads the language for printed output too: prints
  // read their texts there.
  const QString outputBefore = OutputLanguageManager().GetLanguageCode();
  ASSERT_TRUE(OutputLanguageManager().SetLanguage(QStringLiteral("xx-RG")));

  RegisterProgramServices();
  RegisterAllLanguageKeys(manager);
  UnregisterProgramServices();
  const std::set<QString> registered = LanguageSections(*empty);
  manager.SetLanguage(before);
  OutputLanguageManager().SetLanguage(outputBefore);

  QStringList missing;
  for (const auto &[key, use] : sections)
    if (!registered.contains(key))
      missing << use.Section + QStringLiteral(" in ") + use.File;
  EXPECT_EQ(missing.join(QLatin1Char('\n')).toStdString(), "")
      << "read language texts but are not in the language-key register";
  EXPECT_TRUE(Boxes.empty());
}

// The competition copy fills the editor's copy seam, which makes the
// competition list offer Copy.
TEST_F(MainWindowTest, CompetitionCopyIsRegisteredWithTheSetupServices)
{
  RegisterProgramServices();
  EXPECT_TRUE(static_cast<bool>(CompetitionCopyRoutine()));
  UnregisterProgramServices();
  EXPECT_FALSE(static_cast<bool>(CompetitionCopyRoutine()));
}

// The competition list from the main window: the row chosen there becomes
// the open competition.
TEST_F(MainWindowTest, ChoosingACompetitionInTheListOpensIt)
{
  UseTemplateDatabase();
  InsertCompetition(21, ctOpenMatch, QStringLiteral("Eerste"));
  InsertCompetition(22, ctSimpleMatch, QStringLiteral("Tweede"));
  RegisterProgramServices();
  {
    TfrmVinter window(Args());
    OpenCompetition(21);
    window.ApplyCompetition();
    TModalAnswers<TfrmCompetitions> answers({[](TfrmCompetitions &list)
                                             {
                                               // The open competition is preselected.
                                               EXPECT_EQ(list.CurrentCompetitionID(), 21);
                                               list.cdsData().Locate(QStringLiteral("CompetitionID"), {22});
                                               list.DefaultAction();
                                             }});
    window.Action(QStringLiteral("actChooseCompetition"))->trigger();
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_EQ(CompetitionManagement().GetCompetitionID(), 22);
  }
  UnregisterProgramServices();
  EXPECT_TRUE(Boxes.empty());
}

// The import from the main window: after an XML start list the open
// competition's participants panel lists the new participant.
TEST_F(MainWindowTest, ImportFromFileListsTheNewParticipantsInThePanel)
{
  UseTemplateDatabase();
  InsertCompetition(41, ctOpenMatch, QStringLiteral("Import"), QStringLiteral("KNSA"));
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    transaction->ExecSQL(
        QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                       "Description, DisciplineCode) "
                       "VALUES (GEN_ID(GEN_COMPETITIONDISCIPLINEID, 1), 41, 'Luchtgeweer', 'LG')"));
    transaction->Commit();
  }
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("start.xml"));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<Startlist><StarterRecord><StartID><StartNo>7</StartNo></StartID><Shooter>"
              "<SportPassID>S1</SportPassID><FamilyName>Jansen</FamilyName></Shooter><Club><ID>C1</ID>"
              "<Name>SV Doel</Name></Club><Discipline><MajorGermanRule>LG</MajorGermanRule></Discipline>"
              "</StarterRecord></Startlist>");
  }
  RegisterProgramServices();
  {
    TfrmVinter window(Args());
    OpenCompetition(41);
    window.ApplyCompetition();
    ASSERT_NE(window.ParticipantsPanel(), nullptr);
    auto *grid = window.ParticipantsPanel()->ParticipantsPanel()->findChild<QTableView *>(
        QStringLiteral("grdParticipants"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    TModalAnswers<TfrmImportFromFile> answers(
        {[&](TfrmImportFromFile &form)
         {
           form.findChild<QLineEdit *>(QStringLiteral("feImportFile"))->setText(file);
           form.findChild<QPushButton *>(QStringLiteral("btnRun"))->click();
           form.reject();
         }});
    window.Action(QStringLiteral("actImportFromFile"))->trigger();
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_EQ(grid->model()->rowCount(), 1);
  }
  UnregisterProgramServices();
  EXPECT_TRUE(Boxes.empty());
}

} // namespace program_services_test
