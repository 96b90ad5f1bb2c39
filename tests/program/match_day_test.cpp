// A whole match day as a scoring office runs it, with the mouse and the
// keyboard (events through the window system, so that modality and focus are
// what a person meets), through the main window's menus and the windows they
// open, against a database made as the first run
// makes it and served by a Firebird server on loopback. Every expected figure
// comes from the table below, worked out by hand from the shots entered.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextDocument>
#include <QToolButton>

#include <iostream>
#include <map>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/ui/backup_restore_dialogs.h"
#include "app/ui/backup_restore_progress_form.h"
#include "app/ui/base_search_form.h"
#include "app/ui/db_grid.h"
#include "app/ui/switch_admin_mode_form.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/result_edit_form.h"
#include "entry/ui/team_form.h"
#include "entry/ui/teams_form.h"
#include "exchange/ui/export_results_form.h"
#include "exchange/ui/import_queue_form.h"
#include "fake_lane_controller.h"
#include "finals/ui/final_control_panel_form.h"
#include "finals/ui/final_displays_form.h"
#include "finals/ui/final_form.h"
#include "finals/ui/final_results_edit_form.h"
#include "finals/ui/finals_form.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "links/intarso_lane_communication.h"
#include "links/intarso_settings.h"
#include "links/ui/intarso_item_form.h"
#include "links/ui/intarso_main_form.h"
#include "links/ui/intarso_participant_lane_link_form.h"
#include "links/ui/link_participants_form.h"
#include "main_window_fixture.h"
#include "masterdata/ui/club_form.h"
#include "masterdata/ui/clubs_form.h"
#include "masterdata/ui/shooter_form.h"
#include "masterdata/ui/shooters_form.h"
#include "model/competition_management.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"
#include "refdata/vinter_system_data.h"
#include "reportengine/report_print.h"
#include "reports/ui/print_result_list_form.h"
#include "scoring/ui/recalculate_totals_form.h"
#include "second_station.h"
#include "setup/ui/competition_disciplines_form.h"
#include "setup/ui/competition_settings_form.h"
#include "setup/ui/competitions_form.h"
#include "setup/ui/disciplines_add_from_template_form.h"
#include "support/event_handlers.h"
#include "support/external_tools.h"
#include "support/firebird_test_server.h"
#include "support/input_events.h"
#include "support/program_database.h"
#include "support/program_ini.h"
#include "support/qt_printers.h"
#include "support/test_env.h"
#include "support/test_paths.h"

namespace match_day_test
{
using program_database::Rows;

namespace
{
// ---- The day's data -----------------------------------------------------------------

struct TClubRow
{
  const char *Name;
  const char *City;
};

// Three clubs, one with an accent in its name and city.
const TClubRow KClubs[] = {
    {"SV Ëlst", "Zoë-dorp"},
    {"De Roos", "Arnhem"},
    {"Willem Tell", "Ede"},
};

// The category the shooter shoots in ("HE" men, "DA" women, both of the
// template's air-rifle prone discipline, 40 shots in series of 10).
struct TShooterRow
{
  const char *LastName;
  const char *FirstName;
  int Club; // index in KClubs
  const char *Category;
};

// Thirty shooters: the first nine make three teams of three (one team a
// club), a few names carry accents and quotes.
const TShooterRow KShooters[] = {
    {"Jansen", "Piet", 0, "HE"},       {"O'Brien", "Seán", 0, "HE"},
    {"Müller", "Jörg", 0, "HE"},       {"de Vries", "Anna", 1, "DA"},
    {"Bakker", "Els", 1, "DA"},        {"Visser", "Inge", 1, "DA"},
    {"van Dijk", "Kees", 2, "HE"},     {"Smit \"Smitje\"", "Jan", 2, "HE"},
    {"Meijer", "Bram", 2, "HE"},       {"Mulder", "Tom", 0, "HE"},
    {"de Boer", "Rik", 0, "HE"},       {"Bos", "Lars", 1, "HE"},
    {"Vos", "Nina", 1, "DA"},          {"Peters", "Sanne", 2, "DA"},
    {"Hendriks", "Mark", 2, "HE"},     {"Dekker", "Joost", 0, "HE"},
    {"Brouwer", "Femke", 0, "DA"},     {"de Wit", "Ruud", 1, "HE"},
    {"Dijkstra", "Lotte", 1, "DA"},    {"Smits", "Koen", 2, "HE"},
    {"de Graaf", "Niels", 2, "HE"},    {"van der Meer", "Eva", 0, "DA"},
    {"Kok", "Daan", 0, "HE"},          {"Jacobs", "Tim", 1, "HE"},
    {"de Haan", "Iris", 1, "DA"},      {"Vermeulen", "Stijn", 2, "HE"},
    {"van den Berg", "Roos", 2, "DA"}, {"Lambrecht", "Chloé", 0, "DA"},
    {"Schouten", "Wim", 0, "HE"},      {"Postma", "Gijs", 1, "HE"},
};
constexpr int KShooterCount = int(std::size(KShooters));
static_assert(KShooterCount == 30);

// The series the shooters fire, ten shots each, as typed in whole-number
// entry ("-" a ten, "*" an inner ten).
const std::map<char, const char *> KSeries = {
    {'A', "----------"}, // 100
    {'B', "9999999999"}, // 90
    {'C', "-9-9-9-9-9"}, // 5 x 10 + 5 x 9 = 95
    {'D', "8888888888"}, // 80
    {'E', "7777777777"}, // 70
    {'F', "*---------"}, // 100, one inner ten
    {'G', "9999999998"}, // 9 x 9 + 8 = 89
};

// What each shooter fires (by index in KShooters): four series of the table
// above, forty shots of one decimal value, or (neither) the card of a lane
// in KLaneCards. Total and rank worked out by hand; the tie-breaking method
// of the template's discipline settles equal totals by the last series
// first, then the one before.
struct TResultRow
{
  int Shooter;
  const char *Series; // four letters, or nullptr for Decimal
  double Decimal;     // every shot, when Series is nullptr
  const char *Total;  // as the result list prints it
  int Rank;           // in the shooter's category
};

const TResultRow KResults[] = {
    // Heren (HE), 19 shooters.
    {1, nullptr, 10.4, "416.0", 1}, // 40 x 10.4
    {6, "ACAA", 0, "395.0", 2},     // 100 + 95 + 100 + 100; last series 100
    {0, "AAAC", 0, "395.0", 3},     // 100 + 100 + 100 + 95; last series 95
    {7, "FAAB", 0, "390.0", 4},     // 100 + 100 + 100 + 90, one inner ten
    {2, nullptr, 9.5, "380.0", 5},  // 40 x 9.5; last series 95.0
    {10, "AABB", 0, "380.0", 6},    // 100 + 100 + 90 + 90; last series 90
    {9, "CCCB", 0, "375.0", 7},     // 3 x 95 + 90
    {25, nullptr, 0, "372.0", 8},   // lane: 4 x 93.0
    {20, "AABD", 0, "370.0", 9},    // 100 + 100 + 90 + 80; last series 80
    {17, "CBBB", 0, "365.0", 10},   // 95 + 3 x 90
    {8, "BBBB", 0, "361.0", 11},    // 4 x 90 = 360, corrected: shot 40 9 -> 10
    {23, "GGGG", 0, "356.0", 12},   // 4 x 89
    {11, "BBBD", 0, "350.0", 13},   // 3 x 90 + 80
    {15, "BBDD", 0, "340.0", 14},   // 2 x 90 + 2 x 80
    {14, "DDDD", 0, "320.0", 15},   // 4 x 80
    {28, "EEEA", 0, "310.0", 16},   // 3 x 70 + 100; last series 100
    {22, nullptr, 0, "310.0", 17},  // lane: 4 x 77.5; last series 77.5 below Schouten's 100
    {29, "DDEE", 0, "300.0", 18},   // 2 x 80 + 2 x 70
    {19, "EEEE", 0, "280.0", 19},   // 4 x 70
    // Dames (DA), 11 shooters.
    {4, nullptr, 10.1, "404.0", 1}, // 40 x 10.1
    {3, "AAAA", 0, "400.0", 2},     // 4 x 100
    {5, nullptr, 0, "398.0", 3},    // lane: 4 x 99.5
    {27, "FAAC", 0, "395.0", 4},    // 100 + 100 + 100 + 95, one inner ten
    {13, "CCCA", 0, "385.0", 5},    // 3 x 95 + 100; last series 100
    {16, "ACCC", 0, "385.0", 6},    // 100 + 3 x 95; last series 95
    {24, "ABBB", 0, "370.0", 7},    // 100 + 3 x 90
    {18, "BBBC", 0, "365.0", 8},    // 3 x 90 + 95
    {12, "BBBB", 0, "360.0", 9},    // 4 x 90
    {26, "BBDD", 0, "340.0", 10},   // 2 x 90 + 2 x 80
    {21, "DDDD", 0, "320.0", 11},   // 4 x 80
};
static_assert(std::size(KResults) == 30);

// The shooters on the electronic lanes: each fires one sighter of 10.9 and
// then the same ten decimal shots (in tenths) four times; the controller
// writes the values with a decimal point, or with a comma as some
// installations do.
struct TLaneCard
{
  int Shooter; // index in KShooters
  int Lane;
  int Tenths[10];
  bool Comma;
};
const TLaneCard KLaneCards[] = {
    // 10.5 + 10.1 + 9.9 + 10.3 + 9.6 + 10.0 + 9.8 + 10.2 + 9.7 + 9.4 = 99.5 a
    // series, 398.0 in all; inner tens (from 10.2 on) at shots 1, 4 and 8 of
    // every series.
    {5, 1, {105, 101, 99, 103, 96, 100, 98, 102, 97, 94}, false},
    // 9.8 + 9.1 + 9.5 + 8.9 + 9.3 + 9.6 + 9.0 + 9.4 + 9.7 + 8.7 = 93.0 a
    // series, 372.0 in all.
    {25, 2, {98, 91, 95, 89, 93, 96, 90, 94, 97, 87}, false},
    // 8.1 + 7.4 + 7.9 + 7.6 + 8.0 + 7.2 + 7.8 + 7.7 + 7.5 + 8.3 = 77.5 a
    // series, 310.0 in all.
    {22, 3, {81, 74, 79, 76, 80, 72, 78, 77, 75, 83}, true},
};

bool FromALane(int shooter)
{
  return std::any_of(std::begin(KLaneCards), std::end(KLaneCards),
                     [shooter](const TLaneCard &card) { return card.Shooter == shooter; });
}

// The shooter whose result is corrected after it was stored.
constexpr int KCorrectedShooter = 8;
// The shooter whose card arrives through the import queue.
constexpr int KQueuedShooter = 29;

// The men's final: the eight best of the qualification, ten shots each,
// added to the qualification total (a final of the normal type); a tie after
// the tenth shot goes to the shoot-off shot at the tenth. Worked out by hand:
struct TFinalRow
{
  int Shooter;       // index in KShooters
  double Shot;       // each of the ten final shots
  double ShootOff;   // 0: none
  const char *Total; // qualification + 10 x Shot
  int Rank;
};
const TFinalRow KFinal[] = {
    {1, 10.5, 0, "521.0", 1},    // 416.0 + 105.0
    {0, 10.0, 10.5, "495.0", 2}, // 395 + 100.0; shoot-off 10.5, past van Dijk
    {6, 10.0, 9.8, "495.0", 3},  // 395 + 100.0 (second in qualification); shoot-off 9.8
    {2, 10.1, 0, "481.0", 4},    // 380.0 + 101.0
    {7, 9.0, 0, "480.0", 5},     // 390 + 90.0
    {10, 9.5, 0, "475.0", 6},    // 380 + 95.0
    {25, 10.2, 0, "474.0", 7},   // 372.0 + 102.0, past Mulder
    {9, 9.8, 0, "473.0", 8},     // 375 + 98.0
};

// The result lists after the final: the finalists of the men's class in the
// order of the final, with their qualification totals; everyone else as in
// the qualification.
std::vector<TResultRow> ListRanking()
{
  std::vector<TResultRow> rows;
  for (const TFinalRow &finalist : KFinal)
    for (TResultRow row : KResults)
      if (row.Shooter == finalist.Shooter)
      {
        row.Rank = finalist.Rank;
        rows.push_back(row);
      }
  for (const TResultRow &row : KResults)
    if (std::none_of(std::begin(KFinal), std::end(KFinal),
                     [&row](const TFinalRow &finalist) { return finalist.Shooter == row.Shooter; }))
      rows.push_back(row);
  return rows;
}

const QString KTitle = QString::fromUtf8("Open Kampioenschap 's-Hertogenbosch, Zoë's \"Cup\"");

// The office's admin access code, in this test's own ini.
const QString KAccessCode = QStringLiteral("wedstrijddag");

// A list as one text, for the messages of failed checks.
std::string Joined(const QStringList &list)
{
  return list.join(QStringLiteral(" | ")).toStdString();
}

QString Utf8(const char *text)
{
  return QString::fromUtf8(text);
}

QString FullName(const TShooterRow &row)
{
  return Utf8(row.LastName) + QStringLiteral(", ") + Utf8(row.FirstName);
}

// ---- Small drivers --------------------------------------------------------------------

template <class T> T *Child(QWidget &form, const char *name)
{
  T *child = form.findChild<T *>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// A click on the named button, through the window system.
void Click(QWidget &form, const char *name)
{
  if (auto *button = Child<QAbstractButton>(form, name))
    ::Click(static_cast<QWidget *>(button));
}

void CloseIfOpen(QDialog &form)
{
  if (form.isVisible())
  {
    ADD_FAILURE() << form.objectName().toStdString() << " stayed open";
    form.reject();
  }
}

QString ItemTexts(QTreeWidget *list)
{
  QStringList texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    for (int column = 0; column < list->columnCount(); ++column)
      texts << list->topLevelItem(i)->text(column);
  return texts.join(QLatin1Char('|'));
}

QTreeWidgetItem *FindItem(QTreeWidget *list, const QString &text)
{
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    for (int column = 0; column < list->columnCount(); ++column)
      if (list->topLevelItem(i)->text(column) == text)
        return list->topLevelItem(i);
  return nullptr;
}

// Clicks the rows of a list form's grid, top down, until its current record
// has the value in the field; false when no row has it.
bool ClickRowWhere(TCvDBGrid *grid, TCvClientDataset &rows, const char *field, const QVariant &value)
{
  QAbstractItemModel *model = grid->model();
  int column = 0;
  while (column < model->columnCount() && grid->isColumnHidden(column))
    ++column;
  for (int row = 0; row < model->rowCount(); ++row)
  {
    const QModelIndex index = model->index(row, column);
    grid->scrollTo(index);
    ::Click(grid->viewport(), grid->visualRect(index).center());
    if (rows.FieldByName(QLatin1String(field)).AsString() == value.toString())
      return true;
  }
  return false;
}

bool ClickRowWhere(TfrmBaseSearch &form, const char *field, const QVariant &value)
{
  return ClickRowWhere(form.grdData(), form.cdsData(), field, value);
}

// The file typed into a file dialog, taken with its Save or Open button.
void AnswerFileDialog(QFileDialog &dialog, const QString &file)
{
  auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr) << "not the program's own file dialog";
  TypeOver(name, file);
  auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
  ASSERT_NE(buttons, nullptr);
  QPushButton *take = buttons->button(QDialogButtonBox::Save);
  if (!take)
    take = buttons->button(QDialogButtonBox::Open);
  ::Click(take);
}

// A click on the item of a list, on its first column (the one that holds
// its box, which the space bar ticks).
void ClickItem(QTreeWidget *list, QTreeWidgetItem *item)
{
  list->scrollToItem(item);
  const QHeaderView *header = list->header();
  const QPoint at(header->sectionViewportPosition(0) + header->sectionSize(0) / 2,
                  list->visualItemRect(item).center().y());
  ::Click(list->viewport(), at);
}

QStringList FilesIn(const QString &folder, const QString &pattern)
{
  QStringList files;
  for (const QFileInfo &info : QDir(folder).entryInfoList({pattern}, QDir::Files, QDir::Name))
    files << info.absoluteFilePath();
  return files;
}

QString One(const QString &sql)
{
  const QStringList rows = Rows(sql);
  return rows.isEmpty() ? QStringLiteral("<none>") : rows.front();
}
} // namespace

class MatchDayTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    // For a look at the day's files after a run.
    if (qEnvironmentVariableIsSet("VINTER_KEEP_MATCH_DAY"))
    {
      Folder.setAutoRemove(false);
      std::cout << "match day files in " << Folder.path().toStdString() << std::endl;
    }
    // Questions the office answers with Yes on match day; everything else
    // is recorded and answered as the fixture does.
    SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Boxes.push_back(request);
          if (request.Buttons == TMessageBoxButtons::YesNo)
            return YesAnswers > 0 ? (--YesAnswers, mrYes) : mrNo;
          return mrOk;
        });
    // A window that nobody answers would hang the run: after a minute it
    // is named and closed.
    auto *watchdog = new QTimer(VinterTestScope());
    watchdog->setInterval(5000);
    QObject::connect(watchdog, &QTimer::timeout, watchdog,
                     [this]
                     {
                       QWidget *modal = QApplication::activeModalWidget();
                       if (!modal || modal != StuckWindow)
                       {
                         StuckWindow = modal;
                         StuckSince.start();
                         return;
                       }
                       if (StuckSince.elapsed() < 60000)
                         return;
                       ADD_FAILURE() << "unanswered window " << modal->metaObject()->className();
                       if (auto *dialog = qobject_cast<QDialog *>(modal))
                         dialog->reject();
                       else
                         modal->close();
                     });
    watchdog->start();
    // The printer of the day: every print job becomes a PDF file here.
    QDir().mkpath(PrintFolder());
    SetReportPrintTargetFolder(PrintFolder());
    Server.Start();
    // The database as the first run makes it: the installed base schema
    // through vinter-dbinit, upgraded by the program on its first connect.
    DatabasePath = QDir(Folder.path()).filePath(QStringLiteral("Vinter.fdb"));
    QProcess dbinit;
    dbinit.start(VinterDbInitPath(), {DatabasePath});
    ASSERT_TRUE(dbinit.waitForFinished(120000));
    ASSERT_EQ(dbinit.exitCode(), 0) << dbinit.readAllStandardError().toStdString();
    ASSERT_FALSE(
        WriteProgramIni(
            QStringLiteral("[General]\r\nDefaultLanguage=nl-NL\r\nAdminAccessCode=%5\r\n"
                           "[Database]\r\nLayerName=UIB\r\nUserName=%1\r\nPassword=%2\r\n"
                           "Characterset=NONE\r\nDatabaseName=%3\r\nServerName=%4\r\n")
                .arg(Server.UserName(), Server.Password(), DatabasePath, Server.ServerName(), KAccessCode))
            .isEmpty());
    // The start-up of the program: the reference-data updater listens before
    // the first connect, then the layers register.
    FreeVnDatabase();
    RegisterVinterSystemData(VnDatabase());
    ClearServices();
    RegisterProgramServices();
  }

  void TearDown() override
  {
    {
      const auto lock = IntarsoControlSettings().Lock();
      IntarsoControlSettings().Clear();
    }
    SetReportPrintTargetFolder(QString());
    UnregisterProgramServices();
    MainWindowTest::TearDown();
    Server.Stop();
  }

  QString PrintFolder() const { return Folder.filePath(QStringLiteral("prints")); }

  // The print jobs since the last call.
  QStringList NewPrints()
  {
    QStringList fresh;
    for (const QString &file : FilesIn(PrintFolder(), QStringLiteral("*.pdf")))
      if (!SeenPrints.contains(file))
        fresh << file;
    SeenPrints += fresh;
    return fresh;
  }

  QStringList BoxTexts() const
  {
    QStringList texts;
    for (const TMessageBoxRequest &box : Boxes)
      texts << box.Text;
    return texts;
  }

  // No message came since the last check.
  void ExpectNoBoxes(const char *step)
  {
    EXPECT_TRUE(Boxes.empty()) << step << ": " << BoxTexts().join(QLatin1Char('|')).toStdString();
    Boxes.clear();
  }

  // The main window's menu item of the action, chosen with the mouse.
  void Trigger(TfrmVinter &window, const char *action)
  {
    QAction *act = window.Action(QLatin1String(action));
    ASSERT_NE(act, nullptr) << action;
    ASSERT_TRUE(act->isVisible() && act->isEnabled()) << action;
    ChooseMenuAction(window.menuBar(), act);
  }

  void CreateCompetition(TfrmVinter &window);
  void AddClubs(TfrmVinter &window);
  void AddShooters(TfrmVinter &window);
  void RegisterParticipants(TfrmVinter &window);
  int ClassOf(const char *category);
  static QString ShotKeys(const TResultRow &row);
  void EnterByHand(TfrmVinter &window, const TResultRow &row,
                   const std::function<void(TfrmResultEdit &)> &type);
  void EnterResultsByHand(TfrmVinter &window, const std::vector<TResultRow> &rows);
  void CorrectAShot(TfrmVinter &window);
  void ImportFromTheQueue(TfrmVinter &window, const TResultRow &row);
  void ShootOnTheLanes(TfrmVinter &window);
  void Recalculate(TfrmVinter &window);
  void RunTheFinal(TfrmVinter &window);
  void PrintResults(TfrmVinter &window);
  void ExportResults(TfrmVinter &window);
  QStringList StoredTotals() const;
  static QStringList ExpectedTotals();
  void BackupAndRestore(TfrmVinter &window);
  static QString TeamName(int club);

  QTemporaryDir Folder;
  TFirebirdTestServer Server;
  int YesAnswers = 0;
  QStringList SeenPrints;
  QPointer<QWidget> StuckWindow;
  QElapsedTimer StuckSince;
  int CompetitionID = 0;
  std::map<QString, int> ClubIDs;
  std::vector<int> ShooterIDs;
  std::vector<int> ParticipantIDs;
};

// ---- Steps ----------------------------------------------------------------------------

// Competitions > choose: a new open match from the KNSA template's air rifle
// prone discipline (its categories and classes come along), then opened.
void MatchDayTest::CreateCompetition(TfrmVinter &window)
{
  // Each window's answer is armed by the window below it, just before the
  // click that opens it.
  QStringList templateDisciplines;
  int templateAnswered = 0;
  int settingsAnswered = 0;
  const auto fromTemplate = [&](TfrmDisciplinesAddFromTemplate &form)
  {
    ++templateAnswered;
    QTreeWidgetItem *knsa = FindItem(form.lvTemplates(), QStringLiteral("KNSA"));
    ASSERT_NE(knsa, nullptr) << ItemTexts(form.lvTemplates()).toStdString();
    ClickItem(form.lvTemplates(), knsa);
    QTreeWidgetItem *prone = FindItem(form.lvDisciplines(), QStringLiteral("LG-10-L"));
    if (!prone)
      prone = FindItem(form.lvDisciplines(), QStringLiteral("Luchtgeweer liggend"));
    ASSERT_NE(prone, nullptr) << ItemTexts(form.lvDisciplines()).toStdString();
    // The item chosen, its box ticked with the space bar.
    ClickItem(form.lvDisciplines(), prone);
    Key(form.lvDisciplines(), Qt::Key_Space);
    ASSERT_EQ(prone->checkState(0), Qt::Checked);
    Click(form, "btnOk");
    CloseIfOpen(form);
  };
  const auto disciplines = [&](TfrmCompetitionDisciplines &form)
  {
    {
      TModalAnswers<TfrmDisciplinesAddFromTemplate> answer({fromTemplate});
      ClickActionButton(&form, form.Action(QStringLiteral("actAddFromTemplate")));
    }
    for (int i = 0; i < form.lvDisciplines()->topLevelItemCount(); ++i)
      templateDisciplines << form.lvDisciplines()->topLevelItem(i)->text(0);
    Click(form, "btnOk");
    CloseIfOpen(form);
  };
  const auto settings = [&](TfrmCompetitionSettings &form)
  {
    ++settingsAnswered;
    ChooseComboItem(form.cbCompetitionType(), form.cbCompetitionType()->findData(int(ctOpenMatch)));
    TypeOver(form.edCompetitionTitle(), KTitle);
    TypeOver(form.edCompetitionOrganisation(), Utf8("SV Ëlst"));
    {
      TModalAnswers<TfrmCompetitionDisciplines> answer({disciplines});
      Click(form, "btnClasses");
    }
    Click(form, "btnOk");
    CloseIfOpen(form);
  };
  TModalAnswers<TfrmCompetitions> list({[&](TfrmCompetitions &form)
                                        {
                                          {
                                            TModalAnswers<TfrmCompetitionSettings> answer({settings});
                                            ClickActionButton(&form, form.actNew());
                                          }
                                          // The new competition is the current row: Enter opens it.
                                          Key(form.grdData(), Qt::Key_Return);
                                          CloseIfOpen(form);
                                        }});
  Trigger(window, "actChooseCompetition");
  ASSERT_EQ(list.Answered(), 1);
  ASSERT_EQ(settingsAnswered, 1);
  ASSERT_EQ(templateAnswered, 1);
  ExpectNoBoxes("competition");
  EXPECT_FALSE(templateDisciplines.isEmpty());
  CompetitionID = CompetitionManagement().GetCompetitionID();
  ASSERT_GT(CompetitionID, 0);
  EXPECT_EQ(One(QStringLiteral("SELECT Title FROM Competitions WHERE CompetitionID = %1").arg(CompetitionID)),
            KTitle);
  EXPECT_EQ(One(QStringLiteral("SELECT CompetitionType FROM Competitions WHERE CompetitionID = %1")
                    .arg(CompetitionID)),
            QString::number(int(ctOpenMatch)));
  // The template's seven categories of the discipline came with it, each with
  // its class.
  EXPECT_EQ(Joined(Rows(QStringLiteral(
                            "SELECT TRIM(c.CategoryCode) FROM Categories c JOIN CompetitionDisciplines d "
                            "ON d.CompetitionDisciplineID = c.CompetitionDisciplineID WHERE d.CompetitionID "
                            "= %1 ORDER BY 1")
                            .arg(CompetitionID))),
            Joined({"DA", "HE", "JAD", "JAH", "JB", "JC", "VE"}));
  EXPECT_EQ(One(QStringLiteral("SELECT MIN(c.PersonalShots) || '/' || MAX(c.PersonalShots) FROM Categories c "
                               "JOIN CompetitionDisciplines d ON d.CompetitionDisciplineID = "
                               "c.CompetitionDisciplineID WHERE d.CompetitionID = %1")
                    .arg(CompetitionID)),
            QStringLiteral("40/40"));
  // The main window follows the opened competition.
  EXPECT_NE(dynamic_cast<TfrmParticipantsShortCompetition *>(window.ParticipantsPanel()), nullptr);
}

// Master data > clubs: the three clubs, one new row each.
void MatchDayTest::AddClubs(TfrmVinter &window)
{
  int edited = 0;
  TModalAnswers<TfrmClubs> list({[&edited](TfrmClubs &form)
                                 {
                                   for (const TClubRow &club : KClubs)
                                   {
                                     TModalAnswers<TfrmClub> editor(
                                         {[&edited, club](TfrmClub &form)
                                          {
                                            ++edited;
                                            TypeOver(Child<QLineEdit>(form, "edClubName"), Utf8(club.Name));
                                            TypeOver(Child<QLineEdit>(form, "edClubCity"), Utf8(club.City));
                                            Click(form, "btnOk");
                                            CloseIfOpen(form);
                                          }});
                                     ClickActionButton(&form, form.actNew());
                                   }
                                   Key(form.grdData(), Qt::Key_Escape);
                                 }});
  Trigger(window, "actMasterDataClubs");
  ASSERT_EQ(list.Answered(), 1);
  ASSERT_EQ(edited, int(std::size(KClubs)));
  ExpectNoBoxes("clubs");
  for (const TClubRow &club : KClubs)
  {
    const QString id =
        One(QStringLiteral("SELECT ClubID FROM Clubs WHERE ClubName = '%1' AND ClubCity = '%2'")
                .arg(Utf8(club.Name), Utf8(club.City)));
    ASSERT_GT(id.toInt(), 0) << club.Name;
    ClubIDs[Utf8(club.Name)] = id.toInt();
  }
}

// Master data > shooters: thirty new shooters, each with the club chosen
// from the club chooser.
void MatchDayTest::AddShooters(TfrmVinter &window)
{
  int edited = 0;
  int chosen = 0;
  const auto chooseClub = [&chosen](int clubIndex, int clubID)
  {
    return [&chosen, clubIndex, clubID](TfrmClubs &form)
    {
      ++chosen;
      TypeOver(form.edClubName(), Utf8(KClubs[clubIndex].Name));
      Click(form.btnSearch());
      ASSERT_TRUE(ClickRowWhere(form, "ClubID", clubID));
      Key(form.grdData(), Qt::Key_Return);
      CloseIfOpen(form);
    };
  };
  TModalAnswers<TfrmShooters> list(
      {[&](TfrmShooters &form)
       {
         for (const TShooterRow &row : KShooters)
         {
           const int clubID = ClubIDs[Utf8(KClubs[row.Club].Name)];
           TModalAnswers<TfrmShooter> editor(
               {[&, row, clubID](TfrmShooter &form)
                {
                  ++edited;
                  TypeOver(Child<QLineEdit>(form, "edLastName"), Utf8(row.LastName));
                  TypeOver(Child<QLineEdit>(form, "edFirstName"), Utf8(row.FirstName));
                  ChooseComboItem(Child<QComboBox>(form, "cbSex"), QByteArray(row.Category) == "DA" ? 2 : 1);
                  {
                    TModalAnswers<TfrmClubs> club({chooseClub(row.Club, clubID)});
                    Click(form, "btnChooseClub");
                  }
                  Click(form, "btnOk");
                  CloseIfOpen(form);
                }});
           ClickActionButton(&form, form.actNew());
         }
         Key(form.grdData(), Qt::Key_Escape);
       }});
  Trigger(window, "actMasterDataShooters");
  ASSERT_EQ(list.Answered(), 1);
  ASSERT_EQ(edited, KShooterCount);
  ASSERT_EQ(chosen, KShooterCount);
  ExpectNoBoxes("shooters");
  for (const TShooterRow &row : KShooters)
  {
    const QString id = One(QStringLiteral("SELECT s.ShooterID FROM Shooters s JOIN Clubs c ON c.ClubID = "
                                          "s.MainClubID WHERE s.LastName = '%1' AND s.FirstName = '%2' AND "
                                          "c.ClubName = '%3'")
                               .arg(Utf8(row.LastName).replace(QLatin1Char('\''), QStringLiteral("''")),
                                    Utf8(row.FirstName), Utf8(KClubs[row.Club].Name)));
    ASSERT_GT(id.toInt(), 0) << row.LastName;
    ShooterIDs.push_back(id.toInt());
  }
}

// The class of the category (the template gives each category one).
int MatchDayTest::ClassOf(const char *category)
{
  return One(QStringLiteral(
                 "SELECT MIN(k.ClassID) FROM Classes k JOIN Categories c ON c.CategoryID = "
                 "k.CategoryID JOIN CompetitionDisciplines d ON d.CompetitionDisciplineID = "
                 "c.CompetitionDisciplineID WHERE d.CompetitionID = %1 AND TRIM(c.CategoryCode) = '%2'")
                 .arg(CompetitionID)
                 .arg(QLatin1String(category)))
      .toInt();
}

QString MatchDayTest::TeamName(int club)
{
  return Utf8(KClubs[club].Name) + QStringLiteral(" - ") + Utf8(KClubs[club].City) + QStringLiteral(" 1");
}

// The participants panel: every shooter registered by the participant
// editor, the shooter taken from the shooter chooser; the first nine join
// their club's team through the team chooser (the first of a club makes
// the team there).
void MatchDayTest::RegisterParticipants(TfrmVinter &window)
{
  auto *panel = dynamic_cast<TfrmParticipantsShortCompetition *>(window.ParticipantsPanel());
  ASSERT_NE(panel, nullptr);
  int shootersChosen = 0;
  int teamsChosen = 0;
  int teamsMade = 0;
  for (int i = 0; i < KShooterCount; ++i)
  {
    const TShooterRow row = KShooters[i];
    const int shooterID = ShooterIDs[size_t(i)];
    const int classID = ClassOf(row.Category);
    ASSERT_GT(classID, 0) << row.Category;
    const bool inTeam = i < 9;
    const bool firstOfTeam = inTeam && i % 3 == 0;
    const QString team = TeamName(row.Club);
    const auto chooseShooter = [&, row, shooterID](TfrmShooters &form)
    {
      ++shootersChosen;
      TypeOver(form.edLastName(), Utf8(row.LastName));
      Click(form.btnSearch());
      ASSERT_TRUE(ClickRowWhere(form, "ShooterID", shooterID)) << row.LastName;
      Key(form.grdData(), Qt::Key_Return);
      CloseIfOpen(form);
    };
    const auto chooseTeam = [&, firstOfTeam, team](TfrmTeams &form)
    {
      ++teamsChosen;
      if (firstOfTeam)
      {
        TModalAnswers<TfrmTeam> editor({[&teamsMade](TfrmTeam &form)
                                        {
                                          ++teamsMade;
                                          Click(form, "btnOk");
                                          CloseIfOpen(form);
                                        }});
        ClickActionButton(&form, form.actNew());
      }
      else
      {
        ASSERT_TRUE(ClickRowWhere(form, "TeamName", team)) << team.toStdString();
        Key(form.grdData(), Qt::Key_Return);
      }
      CloseIfOpen(form);
    };
    // The shooter chooser opens by itself over a new participant.
    const int shootersBefore = shootersChosen;
    TModalAnswers<TfrmShooters> shooterAnswer({chooseShooter});
    TModalAnswers<TfrmParticipantOpenMatch> editor(
        {[&, row, classID, inTeam, team, shootersBefore](TfrmParticipantOpenMatch &form)
         {
           ASSERT_TRUE(WaitFor([&] { return shootersChosen > shootersBefore; })) << row.LastName;
           EXPECT_EQ(form.edClub()->text(),
                     Utf8(KClubs[row.Club].Name) + QStringLiteral(" - ") + Utf8(KClubs[row.Club].City));
           ChooseComboItem(form.cbClass(), form.cbClass()->findData(classID));
           ASSERT_GE(form.cbClass()->currentIndex(), 1) << row.LastName;
           if (inTeam)
           {
             TModalAnswers<TfrmTeams> answer({chooseTeam});
             Click(form, "btnChooseTeam");
             EXPECT_EQ(form.edTeam()->text(), team);
           }
           Click(form, "btnOk");
           CloseIfOpen(form);
         }});
    ClickActionButton(panel->tbMain(), panel->actNew);
    ASSERT_EQ(editor.Answered(), 1) << row.LastName;
  }
  EXPECT_EQ(shootersChosen, KShooterCount);
  EXPECT_EQ(teamsChosen, 9);
  EXPECT_EQ(teamsMade, 3);
  ExpectNoBoxes("participants");
  EXPECT_EQ(
      One(QStringLiteral("SELECT COUNT(*) FROM Participants WHERE CompetitionID = %1").arg(CompetitionID)),
      QStringLiteral("30"));
  EXPECT_EQ(panel->cdsParticipants().RecordCount(), KShooterCount);
  // Three teams of three, each of one club.
  EXPECT_EQ(
      Joined(
          Rows(QStringLiteral("SELECT t.TeamName || ':' || COUNT(*) FROM Participants p JOIN Teams t ON "
                              "t.TeamID = p.TeamID WHERE p.CompetitionID = %1 GROUP BY t.TeamName ORDER BY 1")
                   .arg(CompetitionID))),
      Joined({Utf8("De Roos - Arnhem 1:3"), Utf8("SV Ëlst - Zoë-dorp 1:3"), Utf8("Willem Tell - Ede 1:3")}));
  for (int i = 0; i < KShooterCount; ++i)
  {
    const QString id =
        One(QStringLiteral("SELECT ParticipantID FROM Participants WHERE CompetitionID = %1 AND "
                           "ShooterID = %2")
                .arg(CompetitionID)
                .arg(ShooterIDs[size_t(i)]));
    ASSERT_GT(id.toInt(), 0) << KShooters[i].LastName;
    ParticipantIDs.push_back(id.toInt());
  }
}

// The keys that enter the row's forty shots.
QString MatchDayTest::ShotKeys(const TResultRow &row)
{
  if (!row.Series)
  {
    const int tenths = qRound(row.Decimal * 10);
    const QString shot =
        (tenths >= 100 ? QStringLiteral("-") : QString::number(tenths / 10)) + QString::number(tenths % 10);
    return shot.repeated(40);
  }
  QString keys;
  for (const char *series = row.Series; *series; ++series)
    keys += QLatin1String(KSeries.at(*series));
  return keys;
}

// The participants panel's result action on the shooter's row: the result
// window, the shots typed one by one; the last shot asks to store, and the
// office says yes.
void MatchDayTest::EnterByHand(TfrmVinter &window, const TResultRow &row,
                               const std::function<void(TfrmResultEdit &)> &type)
{
  auto *panel = dynamic_cast<TfrmParticipantsShortCompetition *>(window.ParticipantsPanel());
  ASSERT_NE(panel, nullptr);
  const int participantID = ParticipantIDs[size_t(row.Shooter)];
  ASSERT_TRUE(
      ClickRowWhere(panel->grdParticipants(), panel->cdsParticipants(), "ParticipantID", participantID));
  ASSERT_EQ(panel->CurrentParticipantID(), participantID);
  TModalAnswers<TfrmResultEdit> edit({[&](TfrmResultEdit &form)
                                      {
                                        type(form);
                                        CloseIfOpen(form);
                                      }});
  YesAnswers = 1;
  ClickActionButton(panel->tbMain(), panel->actScoreEdit);
  EXPECT_EQ(edit.Answered(), 1) << row.Shooter;
  EXPECT_EQ(YesAnswers, 0) << row.Shooter;
  EXPECT_EQ(Joined(BoxTexts()), "Klaar met invoer en deelnemer gegevens opslaan?") << row.Shooter;
  Boxes.clear();
}

void MatchDayTest::EnterResultsByHand(TfrmVinter &window, const std::vector<TResultRow> &rows)
{
  for (const TResultRow &row : rows)
  {
    SCOPED_TRACE(FullName(KShooters[row.Shooter]).toStdString());
    EnterByHand(window, row,
                [&row](TfrmResultEdit &form)
                {
                  auto *decimal = Child<QCheckBox>(form, "cbEditOnTenth");
                  if (decimal->isChecked() != !row.Series)
                    Click(decimal);
                  ClickCell(form.Grid(), 0, 0);
                  Type(form.Grid(), ShotKeys(row));
                });
    if (HasFatalFailure())
      return;
  }
}

// The office finds a shot of 9 that was a 10 on the card: the result window
// again, the cursor on the shot, the right value typed over it.
void MatchDayTest::CorrectAShot(TfrmVinter &window)
{
  const TResultRow *corrected = nullptr;
  for (const TResultRow &row : KResults)
    if (row.Shooter == KCorrectedShooter)
      corrected = &row;
  ASSERT_NE(corrected, nullptr);
  QString before;
  EnterByHand(window, *corrected,
              [&before](TfrmResultEdit &form)
              {
                before = Child<QLabel>(form, "stTotalPersonal")->text().trimmed();
                auto *decimal = Child<QCheckBox>(form, "cbEditOnTenth");
                if (decimal->isChecked())
                  Click(decimal);
                // Shot 40: the last of the fourth series of ten.
                ClickCell(form.Grid(), 3, 9);
                Type(form.Grid(), QStringLiteral("-"));
              });
  // 4 x 90 before, 9 -> 10 on the last shot.
  EXPECT_TRUE(before.startsWith(QStringLiteral("360"))) << before.toStdString();
}

// Other software (an electronic scoring system of a neighbouring range)
// writes one shooter's shots and total into the import queue on its own
// connection to the server; the import-queue window of the main window
// takes them in.
void MatchDayTest::ImportFromTheQueue(TfrmVinter &window, const TResultRow &row)
{
  const int participantID = ParticipantIDs[size_t(row.Shooter)];
  {
    TVnDatabase outside(ProgramIniFileName());
    ASSERT_TRUE(outside.Connect(false));
    auto transaction = outside.GetConnection().CreateTransaction();
    transaction->Start();
    const QString keys = ShotKeys(row);
    ASSERT_EQ(keys.size(), 40);
    for (int shot = 1; shot <= 40; ++shot)
    {
      const QChar key = keys.at(shot - 1);
      const int value = key == u'-' || key == u'*' ? 10 : key.digitValue();
      transaction->ExecSQL(
          QStringLiteral("INSERT INTO ImportShotQueue (ImportShotQueueID, ParticipantID, "
                         "TotalNumber, ShotNumber, Shot, XOffset, YOffset, InnerTen, EventType) "
                         "VALUES (GEN_ID(GEN_IMPORTSHOTQUEUEID, 1), %1, 0, %2, %3, NULL, NULL, "
                         "%4, 1)")
              .arg(participantID)
              .arg(shot)
              .arg(value)
              .arg(key == u'*' ? 1 : 0));
    }
    transaction->ExecSQL(QStringLiteral("INSERT INTO ImportTotalQueue (ImportTotalQueueID, ParticipantID, "
                                        "TotalNumber) VALUES (GEN_ID(GEN_IMPORTTOTALQUEUEID, 1), %1, 0)")
                             .arg(participantID));
    transaction->Commit();
  }
  Trigger(window, "actImportQueue");
  TfrmImportQueue *queue = nullptr;
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (auto *form = qobject_cast<TfrmImportQueue *>(widget); form && form->isVisible())
      queue = form;
  ASSERT_NE(queue, nullptr);
  ChooseComboItem(Child<QComboBox>(*queue, "cbRefreshFrequency"), 0);
  Click(*queue, "btnStart");
  ASSERT_TRUE(queue->Running());
  const auto queued = []
  {
    return One(QStringLiteral("SELECT (SELECT COUNT(*) FROM ImportShotQueue) + (SELECT COUNT(*) FROM "
                              "ImportTotalQueue) FROM RDB$DATABASE"))
        .toInt();
  };
  QElapsedTimer waited;
  waited.start();
  while (queued() > 0 && waited.elapsed() < 30000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  EXPECT_EQ(queued(), 0);
  Click(*queue, "btnClose");
  ExpectNoBoxes("import queue");
  EXPECT_EQ(One(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1").arg(participantID)),
            QStringLiteral("1"));
}

namespace
{
// Waits, letting the program's events run, until the condition holds.
bool WaitUntilTrue(const std::function<bool()> &condition, int milliseconds = 30000)
{
  QElapsedTimer waited;
  waited.start();
  while (!condition() && waited.elapsed() < milliseconds)
  {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return condition();
}

// A shot as the lane controller reports it: "Probe" a sighter, "Match" a
// match shot, the value with the separator the installation writes.
QByteArray LaneShotFrame(const char *kind, int shot, int tenths, bool comma)
{
  const QByteArray value =
      QByteArray::number(tenths / 10) + (comma ? "," : ".") + QByteArray::number(tenths % 10);
  return TFakeLaneController::Frame(TIntarsoLaneCommunication::KCommandCode,
                                    "20;0;0;0;0;" + QByteArray(kind) + ";0;" + QByteArray::number(shot) +
                                        ";" + value + ";0;-250;125;0;0;0;37;0;0;0;0");
}
} // namespace

// Extra > Intarso control: the range's lane controllers (on loopback here,
// as the installation's lane settings point at them); the lane links made in
// the link window, each participant taken from the participant chooser; the
// new program put on the lanes; then the controllers report the sighter,
// the forty match shots and the total, and the window stores them.
void MatchDayTest::ShootOnTheLanes(TfrmVinter &window)
{
  std::vector<std::unique_ptr<TFakeLaneController>> controllers;
  {
    TIntarsoControlSettings &settings = IntarsoControlSettings();
    const auto lock = settings.Lock();
    settings.Clear();
    for (const TLaneCard &card : KLaneCards)
    {
      controllers.push_back(std::make_unique<TFakeLaneController>());
      TIntarsoLaneSettings *lane = settings.Add();
      lane->Number = card.Lane;
      lane->DepartmentNumber = 0;
      lane->IPAddress = QStringLiteral("127.0.0.1");
      lane->Port = controllers.back()->Port();
    }
  }
  Trigger(window, "actIntarsoControl");
  ASSERT_TRUE(IntarsoMainFormExists());
  QPointer<TfrmIntarsoMain> form = IntarsoMainForm();
  // However the step ends, the window closes and its lane threads end
  // before the controllers go.
  const auto closeLanes = qScopeGuard(
      [&form]
      {
        if (form)
          form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
        EXPECT_TRUE(WaitUntilTrue([] { return TIntarsoLaneCommunication::RunningCount() == 0; }));
      });
  ASSERT_TRUE(form->isVisible());
  ASSERT_TRUE(WaitUntilTrue(
      [&controllers]
      {
        return std::all_of(controllers.begin(), controllers.end(),
                           [](const auto &controller) { return controller->Connected(); });
      }));

  // The links: one new link a lane, the participant chosen by name.
  int chosen = 0;
  TModalAnswers<TfrmIntarsoParticipantLaneLink> links(
      {[&](TfrmIntarsoParticipantLaneLink &dialog)
       {
         for (const TLaneCard &card : KLaneCards)
         {
           const int participantID = ParticipantIDs[size_t(card.Shooter)];
           TModalAnswers<TfrmIntarsoItem> item(
               {[&](TfrmIntarsoItem &itemForm)
                {
                  {
                    TModalAnswers<TfrmLinkParticipants> chooser(
                        {[&](TfrmLinkParticipants &choose)
                         {
                           TypeOver(choose.edParticipantName(), Utf8(KShooters[card.Shooter].LastName));
                           Click(choose.btnSearch());
                           ASSERT_TRUE(ClickRowWhere(choose.grdParticipants(), choose.cdsParticipants(),
                                                     "ParticipantID", participantID))
                               << KShooters[card.Shooter].LastName;
                           TCvDBGrid *grid = choose.grdParticipants();
                           DoubleClick(grid->viewport(), grid->visualRect(grid->currentIndex()).center());
                           CloseIfOpen(choose);
                         }});
                    Click(itemForm.btnChooseParticipant());
                    chosen += chooser.Answered();
                  }
                  EXPECT_EQ(itemForm.edShots()->text(), QStringLiteral("40"));
                  TypeOver(itemForm.edLane(), QString::number(card.Lane));
                  Click(itemForm.btnOk());
                  CloseIfOpen(itemForm);
                }});
           ChooseMenuAction(dialog.findChild<QMenuBar *>(QStringLiteral("MainMenu")),
                            dialog.Action("actNew"));
           EXPECT_EQ(item.Answered(), 1) << card.Lane;
         }
         EXPECT_EQ(dialog.lvParticipants()->topLevelItemCount(), int(std::size(KLaneCards)));
         Click(dialog.btnOk());
         CloseIfOpen(dialog);
       }});
  Click(form->Button("btnLinks"));
  ASSERT_EQ(links.Answered(), 1);
  EXPECT_EQ(chosen, int(std::size(KLaneCards)));
  ExpectNoBoxes("lane links");
  for (const TLaneCard &card : KLaneCards)
    EXPECT_EQ(
        One(QStringLiteral("SELECT ParticipantID FROM LaneOccupation WHERE LaneNumber = %1").arg(card.Lane)),
        QString::number(ParticipantIDs[size_t(card.Shooter)]))
        << card.Lane;

  // New program: the question answered yes, each lane set up for its
  // participant.
  YesAnswers = 1;
  Click(form->Button("btnSetNextMatch"));
  EXPECT_EQ(YesAnswers, 0);
  Boxes.clear();
  for (size_t i = 0; i < std::size(KLaneCards); ++i)
  {
    const QByteArray participant = " ; " + QByteArray::number(ParticipantIDs[size_t(KLaneCards[i].Shooter)]);
    const auto setUp = [&controllers, i, participant]
    {
      for (const auto &frame : controllers[i]->Frames())
        if (frame.second.startsWith("67 ") && frame.second.contains(participant))
          return true;
      return false;
    };
    EXPECT_TRUE(WaitUntilTrue(setUp, 10000)) << KLaneCards[i].Lane;
  }

  // The lanes shoot, all at once.
  for (size_t i = 0; i < std::size(KLaneCards); ++i)
  {
    const TLaneCard &card = KLaneCards[i];
    QByteArray frames = LaneShotFrame("Probe", 1, 109, card.Comma);
    for (int shot = 1; shot <= 40; ++shot)
      frames += LaneShotFrame("Match", shot, card.Tenths[(shot - 1) % 10], card.Comma);
    const TResultRow *row = nullptr;
    for (const TResultRow &candidate : KResults)
      if (candidate.Shooter == card.Shooter)
        row = &candidate;
    ASSERT_NE(row, nullptr);
    QByteArray total(row->Total);
    if (card.Comma)
      total.replace('.', ',');
    frames += TFakeLaneController::Frame(TIntarsoLaneCommunication::KCommandCode,
                                         "22;0;0;0;0;Match;" + total + ";0;0;0;0;0");
    controllers[i]->Send(frames);
  }
  for (const TLaneCard &card : KLaneCards)
  {
    const int participantID = ParticipantIDs[size_t(card.Shooter)];
    EXPECT_TRUE(WaitUntilTrue(
        [participantID]
        {
          return One(QStringLiteral("SELECT Completed FROM Totals WHERE ParticipantID = %1")
                         .arg(participantID)) == QStringLiteral("1");
        }))
        << KShooters[card.Shooter].LastName;
    // Forty match shots and the sighter apart.
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM Shots WHERE ParticipantID = %1").arg(participantID)),
              QStringLiteral("40"));
    EXPECT_EQ(
        One(QStringLiteral("SELECT COUNT(*) || ':' || MIN(Shot) FROM SighterShots WHERE ParticipantID = %1")
                .arg(participantID))
            .replace(QLatin1Char(','), QLatin1Char('.')),
        QStringLiteral("1:10.9"));
  }
  // Nothing went wrong on the way.
  for (int row = 0; row < form->lvProgress()->topLevelItemCount(); ++row)
    if (form->lvProgress()->topLevelItem(row)->data(0, Qt::UserRole).toInt() >= 2)
      ADD_FAILURE() << form->lvProgress()->topLevelItem(row)->text(3).toStdString();
  ExpectNoBoxes("lanes");
}

// The total as a figure, whichever decimal separator the output uses.
QString TotalPattern(const char *total)
{
  return QRegularExpression::escape(QLatin1String(total))
      .replace(QStringLiteral("\\."), QStringLiteral("[.,]"));
}

// Every row of the table in the text: each shooter's line holds the rank and
// the total, and within a category the names come in rank order.
void ExpectRanking(const QString &text, const char *what)
{
  SCOPED_TRACE(what);
  int lastRank = 0;
  qsizetype lastPosition = -1;
  for (const TResultRow &row : ListRanking())
  {
    const TShooterRow &shooter = KShooters[row.Shooter];
    const QString lastName = Utf8(shooter.LastName);
    const QString firstName = Utf8(shooter.FirstName);
    // The line of the shooter: both names on it.
    qsizetype position = -1;
    QString line;
    for (qsizetype at = text.indexOf(lastName); at >= 0; at = text.indexOf(lastName, at + 1))
    {
      const qsizetype begin = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
      qsizetype end = text.indexOf(QLatin1Char('\n'), at);
      if (end < 0)
        end = text.size();
      const QString candidate = text.mid(begin, end - begin);
      // "Smits" must not be taken for "Smit".
      const QRegularExpression name(QStringLiteral("(^|[^\\w])") + QRegularExpression::escape(lastName) +
                                    QStringLiteral("($|[^\\w])"));
      if (candidate.contains(firstName) && candidate.contains(name))
      {
        position = begin;
        line = candidate;
        break;
      }
    }
    if (position < 0)
    {
      ADD_FAILURE() << FullName(shooter).toStdString() << " not found";
      continue;
    }
    EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("(^|[^\\d])") + TotalPattern(row.Total) +
                                                 QStringLiteral("($|[^\\d])"))))
        << line.toStdString() << " | " << row.Total;
    EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("^\\s*%1\\.?\\s").arg(row.Rank))))
        << line.toStdString() << " | rank " << row.Rank;

    if (row.Rank > lastRank)
    {
      EXPECT_GT(position, lastPosition) << FullName(shooter).toStdString() << " before the one ranked above";
    }
    lastRank = row.Rank;
    lastPosition = position;
  }
}

// Records of an export, each a list of cells.
using TRecords = std::vector<QStringList>;

// The rows of a semicolon file: quoted cells may hold the delimiter and
// doubled quotes.
TRecords CsvRecords(const QString &text)
{
  TRecords records;
  for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
  {
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i)
    {
      const QChar ch = line.at(i);
      if (quoted)
      {
        if (ch == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"')
          cell += u'"', ++i;
        else if (ch == u'"')
          quoted = false;
        else
          cell += ch;
      }
      else if (ch == u'"')
        quoted = true;
      else if (ch == u';')
        cells << cell, cell.clear();
      else
        cell += ch;
    }
    cells << cell;
    records.push_back(cells);
  }
  return records;
}

// The table rows of a page, each cell's text with its entities read.
TRecords HtmlRecords(const QString &html)
{
  TRecords records;
  static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"),
                                       QRegularExpression::DotMatchesEverythingOption);
  for (auto rows = row.globalMatch(html); rows.hasNext();)
  {
    QStringList cells;
    for (auto cells_ = cell.globalMatch(rows.next().captured(1)); cells_.hasNext();)
    {
      QTextDocument text;
      text.setHtml(cells_.next().captured(1));
      cells << text.toPlainText().trimmed();
    }
    records.push_back(cells);
  }
  return records;
}

// Each shooter's first record in the export: the name as entered, the rank
// in its cell, the total in a cell of its own; within a category the rows
// in rank order.
void ExpectRecords(const TRecords &records, int rankCell, const char *what)
{
  SCOPED_TRACE(what);
  int lastRank = 0;
  size_t lastIndex = 0;
  for (const TResultRow &row : ListRanking())
  {
    const QString name = FullName(KShooters[row.Shooter]);
    size_t index = 0;
    while (index < records.size() && !records[index].contains(name))
      ++index;
    if (index == records.size())
    {
      ADD_FAILURE() << name.toStdString() << " not found";
      continue;
    }
    const QStringList &cells = records[index];
    EXPECT_GT(cells.size(), rankCell) << Joined(cells);
    if (cells.size() > rankCell)
    {
      EXPECT_EQ(cells[rankCell], QString::number(row.Rank)) << Joined(cells);
    }
    EXPECT_TRUE(cells.contains(QLatin1String(row.Total))) << Joined(cells) << " | " << row.Total;
    if (row.Rank > lastRank)
    {
      EXPECT_GT(index, lastIndex) << name.toStdString() << " before the one ranked above";
    }
    lastRank = row.Rank;
    lastIndex = index;
  }
}

// Prints > result list: the competition's default view on the "printer",
// which the test points at a folder of PDF files; then the score card of a
// shooter from the participants panel.
void MatchDayTest::PrintResults(TfrmVinter &window)
{
  NewPrints();
  TModalAnswers<TfrmPrintResultList> print({[](TfrmPrintResultList &form)
                                            {
                                              ASSERT_GE(form.cbResultView()->count(), 1);
                                              ChooseComboItem(form.cbResultView(), 0);
                                              Click(form.btnPrint());
                                              Click(form.btnClose());
                                              CloseIfOpen(form);
                                            }});
  Trigger(window, "actPrintResults");
  ASSERT_EQ(print.Answered(), 1);
  ExpectNoBoxes("result list print");
  const QStringList lists = NewPrints();
  ASSERT_EQ(lists.size(), 1) << Joined(lists);
  const QString list = PdfText(lists.front());
  EXPECT_TRUE(list.contains(KTitle)) << list.toStdString();
  ExpectRanking(list, "printed result list");

  // The score card of the shooter with the inner ten and the quotes.
  auto *panel = dynamic_cast<TfrmParticipantsShortCompetition *>(window.ParticipantsPanel());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(
      ClickRowWhere(panel->grdParticipants(), panel->cdsParticipants(), "ParticipantID", ParticipantIDs[7]));
  // The print button's menu: the text card.
  // The panel's tool bar sits where the main window docks the panel.
  QToolButton *printButton = window.findChild<QToolButton *>(QStringLiteral("btnPrint"));
  ASSERT_NE(printButton, nullptr);
  ASSERT_NE(printButton->menu(), nullptr);
  ChooseWhenShown(printButton->menu(), panel->actPrintParticipantResultText);
  Click(printButton, QPoint(printButton->width() - 4, printButton->height() / 2));
  ExpectNoBoxes("score card menu");
  ExpectNoBoxes("score card");
  const QStringList cards = NewPrints();
  ASSERT_EQ(cards.size(), 1) << Joined(cards);
  const QString card = PdfText(cards.front());
  EXPECT_TRUE(card.contains(Utf8("Smit \"Smitje\""))) << card.toStdString();
  EXPECT_TRUE(card.contains(QRegularExpression(TotalPattern("390.0")))) << card.toStdString();
}

// Export > results: the web site and the CSV file of the default view.
void MatchDayTest::ExportResults(TfrmVinter &window)
{
  const QString web = Folder.filePath(QStringLiteral("web"));
  const QString csv = Folder.filePath(QStringLiteral("csv"));
  QDir().mkpath(web);
  QDir().mkpath(csv);
  TModalAnswers<TfrmExportResultsAsWeb> exportForm(
      {[&](TfrmExportResultsAsWeb &form)
       {
         ChooseComboItem(Child<QComboBox>(form, "cbResultView"), 0);
         Click(form, "rbExportAsWeb");
         TypeOver(Child<QLineEdit>(form, "deExportDirectory"), web);
         Click(form, "btnRun");
         Click(form, "rbExportAsCSV");
         TypeOver(Child<QLineEdit>(form, "edDelimiter"), QStringLiteral(";"));
         TypeOver(Child<QLineEdit>(form, "deExportDirectory"), csv);
         Click(form, "btnRun");
         Click(form, "btnClose");
         CloseIfOpen(form);
       }});
  Trigger(window, "actExportResultsAsWeb");
  ASSERT_EQ(exportForm.Answered(), 1);
  ExpectNoBoxes("export");

  // The site's pages and the file are 8-bit text, as the result
  // programs of the federations read them.
  const auto latin1 = [](const QString &name)
  {
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromLatin1(file.readAll());
  };
  for (const char *page : {"main.html", "items.js", "results.css"})
    EXPECT_TRUE(QFileInfo::exists(QDir(web).filePath(QLatin1String(page)))) << page;
  // The page of the personal results holds every shooter.
  const QString personal = latin1(QDir(web).filePath(QStringLiteral("DT1.html")));
  EXPECT_TRUE(
      personal.contains(QStringLiteral("Open Kampioenschap 's-Hertogenbosch, Zoë's &quot;Cup&quot;")));
  ExpectRecords(HtmlRecords(personal), 0, "web page");

  const QString file = QDir(csv).filePath(QStringLiteral("results.csv"));
  ASSERT_TRUE(QFileInfo::exists(file));
  const TRecords records = CsvRecords(latin1(file));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(Joined(records.front()), Joined({QString(), KTitle}));
  ExpectRecords(records, 1, "CSV file");
}

// Extra > admin mode with the access code of the ini, then extra >
// recalculate totals: every total and the team totals as worked out by hand.
void MatchDayTest::Recalculate(TfrmVinter &window)
{
  TModalAnswers<TfrmSwitchAdminMode> admin({[](TfrmSwitchAdminMode &form)
                                            {
                                              TypeOver(Child<QLineEdit>(form, "edPassword"), KAccessCode);
                                              Click(form, "btnOk");
                                              CloseIfOpen(form);
                                            }});
  Trigger(window, "actAdminMode");
  ASSERT_EQ(admin.Answered(), 1);
  ASSERT_TRUE(window.AdminMode());
  TModalAnswers<TfrmRecalculateTotals> recalculate({[](TfrmRecalculateTotals &form)
                                                    {
                                                      Click(form.StartButton());
                                                      Click(form.CloseButton());
                                                      CloseIfOpen(form);
                                                    }});
  Trigger(window, "actRecalculate");
  ASSERT_EQ(recalculate.Answered(), 1);
  ExpectNoBoxes("recalculate");
  EXPECT_EQ(Joined(StoredTotals()), Joined(ExpectedTotals()));
  // The teams: de Vries 400 + Bakker 404.0 + Visser 398.0 = 1202.0;
  // Jansen 395 + O'Brien 416.0 + Müller 380.0 = 1191.0;
  // van Dijk 395 + Smit 390 + Meijer 361 = 1146.0.
  EXPECT_EQ(
      Joined(Rows(QStringLiteral("SELECT t.TeamName || ':' || tt.Total FROM TeamTotals tt JOIN Teams t ON "
                                 "t.TeamID = tt.TeamID WHERE t.CompetitionID = %1 ORDER BY tt.Total DESC")
                      .arg(CompetitionID))),
      Joined({Utf8("De Roos - Arnhem 1:1202.0"), Utf8("SV Ëlst - Zoë-dorp 1:1191.0"),
              Utf8("Willem Tell - Ede 1:1146.0")}));
}

// The keys of a shot with its tenth.
QString DecimalKeys(double value)
{
  const int tenths = qRound(value * 10);
  return (tenths >= 100 ? QStringLiteral("-") : QString::number(tenths / 10)) + QString::number(tenths % 10);
}

// Competition > finals: a new final for the men's class, its results window
// filled from the qualification, the shots and the shoot-off typed; its
// control panel points the display at it, and the final monitor of a second
// workstation shows the standings.
void MatchDayTest::RunTheFinal(TfrmVinter &window)
{
  const int menClass = ClassOf("HE");
  int finalID = 0;
  QStringList finalists;
  QPointer<TfrmFinalControlPanel> panel;
  TModalAnswers<TfrmFinals> finals(
      {[&](TfrmFinals &form)
       {
         {
           TModalAnswers<TfrmFinal> editor(
               {[&](TfrmFinal &form)
                {
                  TypeOver(form.edDescription(), Utf8("Finale Heren, Zoë's"));
                  ChooseComboItem(form.cbDiscipline(), 1);
                  ChooseComboItem(form.cbClass(), form.cbClass()->findData(menClass));
                  ChooseComboItem(form.cbFinalType(), form.cbFinalType()->findData(0));
                  TypeOver(form.edParticipants(), QStringLiteral("8"));
                  ChooseComboItem(form.cbShots(), form.cbShots()->findText("10"));
                  Click(form, "btnOk");
                  CloseIfOpen(form);
                }});
           ClickActionButton(&form, form.actNew());
           ASSERT_EQ(editor.Answered(), 1);
         }
         finalID = form.cdsData().FieldByName(QStringLiteral("FinalID")).AsInteger();
         ASSERT_GT(finalID, 0);
         // The results window, in front of the modal list and taking input:
         // finalists from the qualification ranking.
         ClickActionButton(&form, form.actFinalResultsEdit());
         TfrmFinalResultsEdit *results = form.ResultsWindow(finalID);
         ASSERT_NE(results, nullptr);
         ASSERT_TRUE(results->isVisible());
         if (!results->cbAutoSaving()->isChecked())
           Click(results->cbAutoSaving());
         YesAnswers = 1;
         Click(results->btnAutoFillParticipants());
         QTableWidget *grid = results->sgFinal();
         for (int row = 0; row < grid->rowCount(); ++row)
           finalists << (grid->item(row, 1) ? grid->item(row, 1)->text() : QString());
         for (const TFinalRow &finalist : KFinal)
         {
           const int row = int(finalists.indexOf(FullName(KShooters[finalist.Shooter])));
           ASSERT_GE(row, 0) << FullName(KShooters[finalist.Shooter]).toStdString() << " | "
                             << Joined(finalists);
           for (int shot = 1; shot <= 10; ++shot)
           {
             ClickCell(grid, row, results->FirstShotColumn() + shot - 1);
             Type(grid, DecimalKeys(finalist.Shot));
           }
           if (finalist.ShootOff > 0)
           {
             // The shoot-off grid holds the shots at the stage shot, the tenth.
             EXPECT_EQ(results->StageShot(), 10);
             ClickCell(results->sgShootOff(), row, 0);
             Type(results->sgShootOff(), DecimalKeys(finalist.ShootOff));
           }
         }
         Click(*results, "btnOk");
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         // The control panel of the display row: the standings at the tenth shot
         // with the first shoot-off shot.
         {
           TModalAnswers<TfrmFinalDisplays> display({[](TfrmFinalDisplays &form)
                                                     {
                                                       Key(form.grdData(), Qt::Key_Return);
                                                       CloseIfOpen(form);
                                                     }});
           ClickActionButton(&form, form.actFinalControlPanel());
         }
         for (QWidget *widget : QApplication::topLevelWidgets())
           if (auto *candidate = qobject_cast<TfrmFinalControlPanel *>(widget);
               candidate && candidate->isVisible())
             panel = candidate;
         ASSERT_NE(panel, nullptr);
         // The shoot-off number is typed in the shoot-off view, then the
         // standings are shown at the tenth shot.
         Click(panel->DisplayTypeButton(4));
         TypeOver(panel->edShootOffNumber(), QStringLiteral("1"));
         Click(panel->DisplayTypeButton(2));
         TypeOver(panel->edShotNumber(), QStringLiteral("10"));
         Key(form.grdData(), Qt::Key_Escape);
       }});
  Trigger(window, "actFinals");
  ASSERT_EQ(finals.Answered(), 1);
  ASSERT_GT(finalID, 0);
  // The question before the finalists are filled in, answered yes.
  EXPECT_EQ(YesAnswers, 0);
  Boxes.erase(std::remove_if(Boxes.begin(), Boxes.end(),
                             [](const TMessageBoxRequest &box)
                             { return box.Buttons == TMessageBoxButtons::YesNo; }),
              Boxes.end());
  ExpectNoBoxes("final");
  // The finalists are the eight best men, in the order of the
  // qualification.
  QStringList best;
  for (const TResultRow &row : KResults)
    if (QByteArray(KShooters[row.Shooter].Category) == "HE" && row.Rank <= 8)
      best << FullName(KShooters[row.Shooter]);
  EXPECT_EQ(Joined(finalists), Joined(best));
  const QString display =
      One(QStringLiteral("SELECT FinalDisplayID FROM FinalDisplays WHERE FinalID = %1").arg(finalID));
  ASSERT_GT(display.toInt(), 0);

  // The monitor of the second workstation, on the same database through the
  // server.
  TSecondStation station;
  station.StartFinalMonitor(ProgramIniFileName(), CompetitionID, display.toInt());
  ASSERT_FALSE(station.WaitForLine(QStringLiteral("ready"), 60000).isEmpty()) << station.Diagnostics();
  QString expected;
  for (const TFinalRow &finalist : KFinal)
    expected += QStringLiteral("%1:%2:%3 ")
                    .arg(finalist.Rank)
                    .arg(FullName(KShooters[finalist.Shooter]), QLatin1String(finalist.Total));
  const auto standings = [](const TStationMonitorReport &report)
  {
    QString rows;
    for (const TStationFinalist &finalist : report.Finalists)
      rows += QStringLiteral("%1:%2:%3 ").arg(finalist.Rank).arg(finalist.Name, finalist.Total);
    return rows;
  };
  TStationMonitorReport report;
  EXPECT_TRUE(station.WaitForMonitor([&](const TStationMonitorReport &r) { return standings(r) == expected; },
                                     &report, 30000))
      << standings(report).toStdString() << "\n"
      << expected.toStdString() << "\n"
      << station.Diagnostics();
  station.Stop();
  if (panel)
    panel->close();
}

// Every stored total, summed from the shots.
QStringList MatchDayTest::StoredTotals() const
{
  QStringList totals;
  for (const TResultRow &row : KResults)
  {
    const QString total = One(QStringLiteral("SELECT Total FROM PersonalTotals WHERE ParticipantID = %1")
                                  .arg(ParticipantIDs[size_t(row.Shooter)]));
    bool number = false;
    const double value = total.toDouble(&number);
    totals << (number ? QString::number(value, 'f', 1) : total);
  }
  return totals;
}

QStringList MatchDayTest::ExpectedTotals()
{
  QStringList totals;
  for (const TResultRow &row : KResults)
    totals << QLatin1String(row.Total);
  return totals;
}

// File > backup, then a result lost by mistake, then file > restore of the
// backup: every result is there again.
void MatchDayTest::BackupAndRestore(TfrmVinter &window)
{
  const int previousPause = TfrmBackupRestoreProgress::EndPause();
  TfrmBackupRestoreProgress::SetEndPause(0);
  const auto pause = qScopeGuard([previousPause] { TfrmBackupRestoreProgress::SetEndPause(previousPause); });
  // The program's own file dialogs and progress window, as its start-up
  // installs them.
  TVnBackupRestoreDialogs dialogs;
  TVnBackupRestoreUi *previousUi = SetBackupRestoreUi(&dialogs);
  const auto ui = qScopeGuard([previousUi] { SetBackupRestoreUi(previousUi); });
  const QString backup = Folder.filePath(QStringLiteral("matchday.fbk"));
  {
    TModalAnswers<QFileDialog> save({[&](QFileDialog &dialog) { AnswerFileDialog(dialog, backup); }});
    Trigger(window, "actDatabaseBackup");
    ASSERT_EQ(save.Answered(), 1);
  }
  // A short confirmation names the file.
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption, QStringLiteral("Informatie"));
  EXPECT_EQ(Boxes[0].Text,
            QStringLiteral("De backup is gemaakt:\r\n\r\n") + QDir::toNativeSeparators(backup));
  Boxes.clear();
  ASSERT_TRUE(QFileInfo(backup).size() > 0);

  // The office deletes the results of the wrong shooter.
  auto *panel = dynamic_cast<TfrmParticipantsShortCompetition *>(window.ParticipantsPanel());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(
      ClickRowWhere(panel->grdParticipants(), panel->cdsParticipants(), "ParticipantID", ParticipantIDs[0]));
  YesAnswers = 1;
  // The grid's pop-up menu: delete results.
  {
    TCvDBGrid *grid = panel->grdParticipants();
    const QRect cell = grid->visualRect(grid->currentIndex());
    QMenu *menu = panel->findChild<QMenu *>(QStringLiteral("pmParticipants"));
    ASSERT_NE(menu, nullptr);
    ChooseWhenShown(menu, panel->actDeleteResults);
    ASSERT_TRUE(Reachable(grid->viewport()));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
  }
  Boxes.clear();
  ASSERT_NE(Joined(StoredTotals()), Joined(ExpectedTotals()));

  {
    TModalAnswers<QFileDialog> open({[&](QFileDialog &dialog) { AnswerFileDialog(dialog, backup); }});
    YesAnswers = 1;
    Trigger(window, "actDatabaseRestore");
    ASSERT_EQ(open.Answered(), 1);
  }
  EXPECT_EQ(YesAnswers, 0);
  // The question came after the file was chosen and named it; a short
  // confirmation ends the restore.
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[0].Buttons, TMessageBoxButtons::YesNo);
  EXPECT_TRUE(Boxes[0].Text.startsWith(
      QStringLiteral(
          "Weet u zeker dat de data (alle competities) overschreven mag worden?\r\n\r\nBestand: ") +
      QDir::toNativeSeparators(backup)))
      << Boxes[0].Text.toStdString();
  EXPECT_EQ(Boxes[1].Caption, QStringLiteral("Informatie"));
  EXPECT_EQ(Boxes[1].Text,
            QStringLiteral("De database is teruggezet uit:\r\n\r\n") + QDir::toNativeSeparators(backup));
  Boxes.clear();
  ASSERT_TRUE(VnDatabase().IsConnected());
  EXPECT_EQ(CompetitionManagement().GetCompetitionID(), CompetitionID);
  EXPECT_EQ(Joined(StoredTotals()), Joined(ExpectedTotals()));
  // The panel of the restored database lists every participant again.
  panel = dynamic_cast<TfrmParticipantsShortCompetition *>(window.ParticipantsPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->cdsParticipants().RecordCount(), KShooterCount);
}

TEST_F(MatchDayTest, AWholeMatchDay)
{
  QElapsedTimer clock;
  clock.start();
  TfrmVinter window({QStringLiteral("vinter")});
  ASSERT_FALSE(window.Terminated());
  ASSERT_TRUE(VnDatabase().IsConnected());
  ExpectNoBoxes("start");
  window.show();

  CreateCompetition(window);
  if (HasFatalFailure())
    return;
  AddClubs(window);
  if (HasFatalFailure())
    return;
  AddShooters(window);
  if (HasFatalFailure())
    return;
  RegisterParticipants(window);
  if (HasFatalFailure())
    return;
  // Postma's card comes from the other range's system through the queue,
  // those of the lane cards from the electronic lanes; every other card is
  // typed in the office.
  std::vector<TResultRow> byHand;
  for (const TResultRow &row : KResults)
    if (row.Shooter != KQueuedShooter && !FromALane(row.Shooter))
      byHand.push_back(row);
  EnterResultsByHand(window, byHand);
  if (HasFatalFailure())
    return;
  for (const TResultRow &row : KResults)
    if (row.Shooter == KQueuedShooter)
      ImportFromTheQueue(window, row);
  if (HasFatalFailure())
    return;
  ShootOnTheLanes(window);
  if (HasFatalFailure())
    return;
  CorrectAShot(window);
  if (HasFatalFailure())
    return;
  // Every total as worked out by hand.
  EXPECT_EQ(Joined(StoredTotals()), Joined(ExpectedTotals()));
  // The inner tens: from 10.2 on in air rifle, so all forty of O'Brien's
  // 10.4 and none of Bakker's 10.1; Visser's 10.5, 10.3 and 10.2 from her
  // lane (shots 1, 4 and 8 of each series) but not her 10.1; Smit's and
  // Lambrecht's first shots by the inner-ten key. The participants were
  // registered in the order of the shooters, so their numbers rise likewise.
  QStringList innerTens;
  for (int shot = 1; shot <= 40; ++shot)
    innerTens << QStringLiteral("%1:%2").arg(ParticipantIDs[1]).arg(shot);
  for (const int shot : {1, 4, 8, 11, 14, 18, 21, 24, 28, 31, 34, 38})
    innerTens << QStringLiteral("%1:%2").arg(ParticipantIDs[5]).arg(shot);
  innerTens << QStringLiteral("%1:1").arg(ParticipantIDs[7])
            << QStringLiteral("%1:1").arg(ParticipantIDs[27]);
  EXPECT_EQ(
      Joined(Rows(QStringLiteral("SELECT s.ParticipantID || ':' || s.ShotNumber FROM Shots s JOIN "
                                 "Participants p ON p.ParticipantID = s.ParticipantID WHERE p.CompetitionID "
                                 "= %1 AND s.InnerTen = 1 ORDER BY s.ParticipantID, s.ShotNumber")
                      .arg(CompetitionID))),
      Joined(innerTens));
  Recalculate(window);
  if (HasFatalFailure())
    return;
  RunTheFinal(window);
  if (HasFatalFailure())
    return;
  PrintResults(window);
  if (HasFatalFailure())
    return;
  ExportResults(window);
  if (HasFatalFailure())
    return;
  BackupAndRestore(window);
  if (HasFatalFailure())
    return;
  std::cout << "match day: " << clock.elapsed() / 1000 << " s" << std::endl;
}

} // namespace match_day_test
