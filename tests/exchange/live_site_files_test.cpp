// The live web site's files: the script texts and their escaping, the GIF
// pictures, the change scan against a real database (also with a second
// connection storing shots), the result lists, the view switch, the final
// picture and a real browser opening the pages.

#include <gtest/gtest.h>

#include "exchange/gif_encoder.h"
#include "exchange/live_site_files.h"
#include "framework/number_format.h"
#include "framework/transaction_scope.h"
#include "model/competition_category.h"
#include "model/competition_class.h"
#include "model/competition_discipline.h"
#include "model/competition_disciplines_bo.h"
#include "model/disciplines.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/result_view.h"
#include "model/result_view_bo.h"
#include "model/targets.h"
#include "support/competition_test_database.h"
#include "support/test_paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace live_site_files_test
{

namespace
{

// Tests the files of the live web site: the JavaScript quoting helpers, the update ID seed, the
// GIF encoder, and then, with the LiveSite fixture, byte-exact output files, change scanning, the
// upload list, static copies, target pictures and the final picture. The fixture builds one
// open-match competition with one rifle discipline, two classes and one scored participant, and
// creates the TLiveSiteFiles lazily through Site(), which also loads the competition. Tests then
// call the site's steps in the order a start runs them: copy redist files, write target images,
// scan changed results, write result lists, write view control. ReadBytes returns the marker
// "<missing>" for a file that cannot be opened, so a byte comparison fails with a readable value
// instead of matching an empty file.
QByteArray ReadBytes(const QString &path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QByteArray("<missing>");
  return file.readAll();
}

TEST(LiveSiteScripts, StringsAndValues)
{
  struct TCase
  {
    QString Text;
    QString String;
    QString Value;
  };
  // The table fixes the quoting rules: strings are single-quoted with backslash, quotes, CR/LF,
  // U+2028/U+2029 and control characters escaped, and "<" written as \x3C so a name cannot close a
  // script tag. JsValue leaves only plain numbers bare, like "3", "-12.5" and "0"; "", "3a", "1,5"
  // and "007" stay quoted.
  const std::vector<TCase> cases = {
      {"Jansen, Piet", "'Jansen, Piet'", "'Jansen, Piet'"},
      {"O'Neil", "'O\\'Neil'", "'O\\'Neil'"},
      {"O'Neil\\", "'O\\'Neil\\\\'", "'O\\'Neil\\\\'"},
      {"');alert(1);//</script>", "'\\');alert(1);//\\x3C/script>'", "'\\');alert(1);//\\x3C/script>'"},
      {"a\"b\r\nc", "'a\\\"b\\r\\nc'", "'a\\\"b\\r\\nc'"},
      {QString::fromUtf16(u"x\u2028y\u2029z\x01"), "'x\\u2028y\\u2029z\\u0001'",
       "'x\\u2028y\\u2029z\\u0001'"},
      {"3", "'3'", "3"},
      {"-12.5", "'-12.5'", "-12.5"},
      {"", "''", "''"},
      {"3a", "'3a'", "'3a'"},
      {"alert(1)", "'alert(1)'", "'alert(1)'"},
      {"1,5", "'1,5'", "'1,5'"},
      {"007", "'007'", "'007'"},
      {"0", "'0'", "0"},
  };
  for (const TCase &c : cases)
  {
    EXPECT_EQ(TLiveSiteFiles::JsString(c.Text), c.String) << c.Text.toStdString();
    EXPECT_EQ(TLiveSiteFiles::JsValue(c.Text), c.Value) << c.Text.toStdString();
  }
}

TEST(LiveSiteScripts, UpdateIDSeed)
{
  // The seed for midnight at the start of 2000 is zero; the other value is used again as the start
  // of the final update IDs.
  EXPECT_EQ(LiveUpdateIDSeed(QDateTime(QDate(2024, 5, 18), QTime(14, 3, 22))), 783612202);
  EXPECT_EQ(LiveUpdateIDSeed(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0))), 0);
}

TEST(GifEncoder, ReadsBackWithFewAndManyColours)
{
  QImage few(37, 23, QImage::Format_RGB32);
  few.fill(QColor(16, 0, 16));
  for (int x = 5; x < 30; ++x)
    few.setPixelColor(x, 10, Qt::white);
  few.setPixelColor(1, 1, QColor(0, 255, 0));

  QImage plain;
  // The plain encoding must keep the three exact colours of a small image.
  ASSERT_TRUE(plain.loadFromData(EncodeGif(few), "GIF"));
  EXPECT_EQ(plain.size(), few.size());
  EXPECT_EQ(plain.pixelColor(1, 1), QColor(0, 255, 0));
  EXPECT_EQ(plain.pixelColor(10, 10), QColor(Qt::white));
  EXPECT_EQ(plain.pixelColor(0, 0), QColor(16, 0, 16));

  QImage clear;
  // Passing the background colour as the transparent colour makes those pixels read back with
  // alpha 0 while the white line stays opaque.
  ASSERT_TRUE(clear.loadFromData(EncodeGif(few, QColor(16, 0, 16)), "GIF"));
  EXPECT_EQ(clear.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(clear.pixelColor(10, 10), QColor(Qt::white));

  // A gradient of far more than 256 colours and enough pixels to fill the
  // code table several times.
  QImage many(300, 300, QImage::Format_RGB32);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x)
      many.setPixelColor(x, y, QColor(x * 255 / 299, y * 255 / 299, (x * y) % 256));
  QImage back;
  ASSERT_TRUE(back.loadFromData(EncodeGif(many), "GIF"));
  ASSERT_EQ(back.size(), many.size());
  // A GIF holds at most 256 colours, so the gradient is checked at four points only, within a
  // per-channel tolerance.
  for (const QPoint p : {QPoint(0, 0), QPoint(299, 0), QPoint(150, 150), QPoint(299, 299)})
  {
    const QColor a = many.pixelColor(p);
    const QColor b = back.pixelColor(p);
    EXPECT_LE(std::abs(a.red() - b.red()), 26) << p.x() << "," << p.y();
    EXPECT_LE(std::abs(a.green() - b.green()), 22) << p.x() << "," << p.y();
  }
}

// A final display that the test renders by hand.
class TFakeFinalPicture : public TLiveFinalPicture
{
public:
  // Returns whatever Image the test has placed in it.
  QImage Picture() const override { return Image; }
  QImage Image;
};

class LiveSite : public CompetitionTestDatabase
{
protected:
  void SetUp() override
  {
    CompetitionTestDatabase::SetUp();
    ASSERT_TRUE(FFolder.isValid());
    // Target 1 gets three rings of widths 45.5, 25.5 and 0.5 for ring numbers 1, 5 and 10, the
    // numbers the multiplier and picture checks expect.
    Exec("UPDATE OR INSERT INTO Targets (TargetID, Description, BackgroundColor, BlackColor, BlackSize, "
         "TargetSize, RingThickness, TextDiagonal, FontName, FontSizePercent) VALUES (1, 'Luchtgeweer', "
         "16777215, 0, 30.5, 80, 0.1, 0, 'Arial', 100) MATCHING (TargetID)");
    Exec("DELETE FROM TargetRings WHERE TargetID = 1");
    const std::vector<std::pair<int, double>> rings = {{1, 45.5}, {5, 25.5}, {10, 0.5}};
    int ringID = 9000;
    for (const auto &[number, width] : rings)
      Exec(QStringLiteral("INSERT INTO TargetRings (RingID, TargetID, RingNumber, TextVisible, RingVisible, "
                          "RingWidth, Filled, RingColor, TextColor, TextOffset) VALUES (%1, 1, %2, 1, 1, %3, "
                          "0, 0, 0, 0)")
               .arg(++ringID)
               .arg(number)
               .arg(width, 0, 'f', 4));
    Exec("UPDATE OR INSERT INTO Disciplines (DisciplineID, DisciplineCode, TargetID, Description, Caliber, "
         "CaliberUnit, MinScore, MaxScore) VALUES (5, 'LG', 1, 'Luchtgeweer 10m', 4.5, 'mm', 0, 10) MATCHING "
         "(DisciplineID)");

    // The colon in the title exercises the folder name, which Live() expects as "Open- 2024".
    FCompetition.SetTitle(QStringLiteral("Open: 2024"));
    FCompetition.SetCompetitionType(ctOpenMatch);
    ASSERT_TRUE(Store(FCompetition));
    TCompetitionDiscipline *discipline = FTree.AddDiscipline();
    discipline->SetCompetitionID(FCompetition.GetCompetitionID());
    discipline->SetDisciplineID(5);
    discipline->SetDescription(QStringLiteral("Luchtgeweer 10m"));
    discipline->SetDisciplineCode(QStringLiteral("LG"));
    discipline->SetDescriptionDiscipline1(QString());
    discipline->SetDescriptionDiscipline2(QString());
    discipline->SetDescriptionDiscipline3(QString());
    discipline->SetForceTenth(true);
    discipline->SetTieBreakingMethod(tbmInnerTensSeries);
    TCompetitionCategory *category = discipline->AddCategory();
    category->SetCategoryCode(QStringLiteral("SEN"));
    category->SetDescription(QStringLiteral("Senioren"));
    category->SetPersonalShots(60);
    category->SetSerieSize(10);
    category->SetPersonalTenth(true);
    category->SetTeamShots(20);
    category->SetTeamTenth(true);
    category->SetShootersInTeam(3);
    for (const char *code : {"A", "B"})
    {
      TCompetitionClass *cls = category->AddClass();
      cls->SetClassCode(QString::fromLatin1(code));
      cls->SetDescription(QString::fromLatin1(code));
    }
    FTree.SetCompetitionID(FCompetition.GetCompetitionID());
    ASSERT_TRUE(Store(FTree));
    // Class IDs exist only after the tree is stored, so they are read back from the stored
    // category.
    FClassA = category->GetClass(0)->GetClassID();
    FClassB = category->GetClass(1)->GetClassID();
    Exec("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (1, 'SV De Roos', 'Utrecht')");

    // Jansen sits in class B and on lane 4 of program 1; class A stays empty on purpose.
    FJansen = Participant("Jansen", "Piet", FClassB);
    Exec(QStringLiteral("INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber) VALUES (1, %1, 1)")
             .arg(FCompetition.GetCompetitionID()));
    Exec(QStringLiteral("INSERT INTO Lanes (ProgramID, LaneNumber, ParticipantID) VALUES (1, 4, %1)")
             .arg(FJansen));
    // Series 98.5 and 97.2 with three inner tens; the first shot with a
    // position, the second without.
    std::vector<double> shots(9, 9.8);
    shots.push_back(10.3);
    for (int i = 0; i < 9; ++i)
      shots.push_back(9.7);
    shots.push_back(9.9);
    // The first series sums 10.4+9.7+10.5+9.2+9.2+4×9.8+10.3 = 98.5 and the second 9×9.7+9.9 =
    // 97.2; SetShots flags 10.4, 10.5 and 10.3 as inner tens, and clearing shot 3 below leaves
    // two, the 2 in ml1.js.
    shots[0] = 10.4;
    shots[1] = 9.7;
    shots[2] = 10.5;
    shots[3] = 9.2;
    shots[4] = 9.2;
    SetShots(FJansen, shots);
    // Only shot 1 gets a position, so the expected files show 1.2345,-0.5 for it and 9999,9999 for
    // the rest.
    Exec(QStringLiteral("UPDATE Shots SET XOffset = 1.2345, YOffset = -0.5 WHERE ParticipantID = %1 AND "
                        "ShotNumber = 1")
             .arg(FJansen));
    Exec(QStringLiteral("UPDATE Shots SET InnerTen = 0 WHERE ParticipantID = %1 AND ShotNumber = 3")
             .arg(FJansen));
  }

  void TearDown() override
  {
    // The site and the second connection are destroyed before the base class tears the database
    // down.
    FSite.reset();
    FOther.reset();
    CompetitionTestDatabase::TearDown();
  }

  // Creates a participant in the one discipline, names them (single quotes doubled for SQL), gives
  // them a class and club 1, and adds the empty total row the scans read.
  int Participant(const QString &last, const QString &first, int classID)
  {
    const int id =
        NewParticipant(FCompetition.GetCompetitionID(), FTree.GetDiscipline(0)->GetCompetitionDisciplineID());
    Exec(QStringLiteral("UPDATE Shooters SET LastName = '%1', FirstName = '%2' WHERE ShooterID = (SELECT "
                        "ShooterID FROM Participants WHERE ParticipantID = %3)")
             .arg(QString(last).replace("'", "''"), QString(first).replace("'", "''"))
             .arg(id));
    Exec(QStringLiteral("UPDATE Participants SET ClassID = %1, ClubID = 1 WHERE ParticipantID = %2")
             .arg(classID)
             .arg(id));
    Exec(QStringLiteral(
             "INSERT INTO Totals (ParticipantID, TotalNumber, Completed, Remarks) VALUES (%1, 0, 0, '')")
             .arg(id));
    return id;
  }

  // Replaces every shot of a participant, numbering them from 1 and flagging each shot of 10.3 or
  // more as an inner ten.
  void SetShots(int id, const std::vector<double> &shots)
  {
    Exec(QStringLiteral("DELETE FROM Shots WHERE ParticipantID = %1").arg(id));
    int n = 0;
    for (double shot : shots)
      Exec(QStringLiteral("INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot, InnerTen) VALUES "
                          "(%1, 0, %2, %3, %4)")
               .arg(id)
               .arg(++n)
               .arg(shot, 0, 'f', 1)
               .arg(shot >= 10.3 ? 1 : 0));
  }

  // The site is built on first use, so a test can add participants and shots before the site loads
  // the competition.
  TLiveSiteFiles &Site()
  {
    if (!FSite)
    {
      FSite = std::make_unique<TLiveSiteFiles>(*FConnection);
      FSite->DocumentsFolder = FFolder.path() + QStringLiteral("/Documents/Vinter/");
      FSite->DataFolder = FFolder.path() + QStringLiteral("/data/");
      FSite->OnLog = [this](const QString &text) { FLog << text; };
      Reload();
    }
    return *FSite;
  }

  // Loads disciplines and targets from the database at call time, so a test that changes them and
  // calls Reload publishes the new state.
  void Reload()
  {
    TDisciplines disciplines;
    TTargets targets;
    ASSERT_TRUE(Load(disciplines));
    ASSERT_TRUE(Load(targets));
    const TLongCompetitionSettings longSettings;
    FSite->LoadCompetition(FCompetition, FTree, FSettings, longSettings, disciplines, targets);
  }

  QString Live() const
  {
    return FFolder.path() + QStringLiteral("/Documents/Vinter/Export/Open- 2024/html/live/");
  }

  QByteArray File(const QString &name) const { return ReadBytes(Live() + name); }

  // A second workstation.
  TFwUIBConnection &Other()
  {
    if (!FOther)
    {
      FOther = std::make_unique<TFwUIBConnection>();
      FOther->SetUserName(QStringLiteral("SYSDBA"));
      FOther->SetCharacterSet(QStringLiteral("NONE"));
      FOther->SetDatabaseName(FConnection->GetDatabaseName());
      EXPECT_TRUE(FOther->Open());
    }
    return *FOther;
  }

  // Writes a file into the fixture's redist html/live folder under DataFolder, from where
  // CopyRedistFiles takes the static files.
  void Redist(const QString &name, const QByteArray &content)
  {
    const QString folder = FFolder.path() + QStringLiteral("/data/Redist/html/live/");
    QDir().mkpath(folder);
    QFile file(folder + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  QTemporaryDir FFolder;
  TCompetitionBO FCompetition;
  TCompetitionDisciplinesBO FTree;
  TOpenMatchCompetitionSettings FSettings;
  int FClassA = 0;
  int FClassB = 0;
  int FJansen = 0;
  std::unique_ptr<TLiveSiteFiles> FSite;
  std::unique_ptr<TFwUIBConnection> FOther;
  QStringList FLog;
};

TEST_F(LiveSite, FirstStartWritesEveryFileByteForByte)
{
  // Numbers keep "." whatever the user's locale.
  const QLocale before;
  // The Dutch default locale uses a decimal comma, so every "." in the expected files shows that
  // numbers are written independently of the locale.
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });

  Redist("index.html", "<html></html>");
  TLiveSiteFiles &site = Site();
  TResultView view;
  view.AddResultViewClass()->SetClassID(FClassA); // nobody: no list, numbers close up
  view.AddResultViewClass()->SetClassID(FClassB);
  site.ResultView = &view;
  site.HeaderText = QStringLiteral("[D] [C][P]");

  site.CopyRedistFiles();
  site.WriteTargetImages();
  site.ScanChangedResults();
  site.WriteResultLists();
  site.WriteViewControl();

  EXPECT_EQ(File("index.html"), "<html></html>");
  // Only Jansen has shots, so the first scan finds one changed participant.
  EXPECT_EQ(site.GetChangedCount(), 1);
  // In the ip line, 60 and 10 are the category's personal shots and series size; lane 4 appears in
  // ml1.js.
  QByteArray participant = "ip(5,1, 60,10,'Jansen, Piet','SV De Roos - Utrecht',1)\r\n"
                           "a(1,10.4,1.2345,-0.5,1)\r\n"
                           "a(2,9.7,9999,9999,0)\r\n"
                           "a(3,10.5,9999,9999,0)\r\n";
  EXPECT_TRUE(File(QStringLiteral("p%1.js").arg(FJansen)).startsWith(participant))
      << File(QStringLiteral("p%1.js").arg(FJansen)).toStdString();
  EXPECT_TRUE(File(QStringLiteral("p%1.js").arg(FJansen)).endsWith("a(20,9.9,9999,9999,0)\r\n"));
  EXPECT_EQ(File("ml1.js"),
            QStringLiteral("a(1,%1,4,'Jansen, Piet','SV De Roos - Utrecht','98.5','97.2','','','','',"
                           "2,'195.7','587.1')\r\n")
                .arg(FJansen)
                .toUtf8());
  // Class A has nobody, so the first list is class B's ml1.js and no ml2.js exists.
  EXPECT_FALSE(QFileInfo::exists(Live() + "ml2.js"));
  EXPECT_EQ(File("resultmonitor.js"), "// Monitor script\r\nrl(1,'Luchtgeweer 10m Senioren B')\r\n");
  // Rings from the smallest.
  EXPECT_EQ(File("multiplier.js"), "addMultiplier(1,10,600);\r\naddMultiplier(1,5,11.7647);\r\n"
                                   "addMultiplier(1,1,6.5934);\r\n");
  EXPECT_EQ(File("viewcontrol.js"), "setViewControl(\"resultmonitor.html\");\r\n");

  for (const char *name : {"z1t1.gif", "z1s5.gif", "z1s5h.gif", "z10t1.gif", "z5s5h.gif"})
  {
    QImage image;
    ASSERT_TRUE(image.loadFromData(File(name), "GIF")) << name;
    EXPECT_EQ(image.size(), QSize(300, 300)) << name;
  }
  // The shot picture is white with a transparent background and the highlighted one green, as
  // sampled at the centre and the corners.
  QImage shot;
  QImage highlight;
  ASSERT_TRUE(shot.loadFromData(File("z1s5.gif"), "GIF"));
  ASSERT_TRUE(highlight.loadFromData(File("z1s5h.gif"), "GIF"));
  EXPECT_EQ(shot.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(highlight.pixelColor(299, 299).alpha(), 0);
  EXPECT_EQ(shot.pixelColor(150, 150), QColor(Qt::white));
  EXPECT_EQ(highlight.pixelColor(150, 150), QColor(0, 255, 0));

  // The upload list keeps the order in which the steps wrote files: static copy, target pictures
  // from the smallest ring, multipliers, participant, list, monitor and view control.
  QStringList expected = {"index.html", "z10t1.gif", "z5t1.gif", "z1t1.gif"};
  for (int ring : {10, 5, 1})
    expected << QStringLiteral("z%1s5.gif").arg(ring) << QStringLiteral("z%1s5h.gif").arg(ring);
  expected << "multiplier.js" << QStringLiteral("p%1.js").arg(FJansen) << "ml1.js"
           << "resultmonitor.js"
           << "viewcontrol.js";
  EXPECT_EQ(site.UploadList(), expected);
  // The empty class A still produces a log line naming its class ID.
  EXPECT_TRUE(FLog.contains("create resultlist 1  (" + QString::number(FClassA) + ")"));
  EXPECT_TRUE(FLog.contains("copy redist file \"index.html\""));
}

TEST_F(LiveSite, LaterScansWriteOnlyWhatChanged)
{
  const int other = Participant("Smit", "Anna", FClassB);
  SetShots(other, {9.0, 9.5});
  TLiveSiteFiles &site = Site();
  site.WriteTargetImages();
  site.ScanChangedResults();
  site.WriteResultLists();
  EXPECT_EQ(site.GetChangedCount(), 2);
  // Without a lane the lane is an empty string.
  EXPECT_TRUE(File("ml1.js").contains(QStringLiteral("a(2,%1,'','Smit, Anna',").arg(other).toUtf8()))
      << File("ml1.js").toStdString();
  // The picture's modification time is kept so the Reset step below can prove it is not drawn
  // again.
  const QDateTime drawn = QFileInfo(Live() + "z1t1.gif").lastModified();

  // Another workstation stores a shot of the second participant.
  site.UploadList().clear();
  {
    // The shot is committed from the other connection, so only a database scan can find it.
    TFwTransactionScope scope(Other());
    scope->ExecSQL(
        QStringLiteral(
            "INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot) VALUES (%1, 0, 3, 8.1)")
            .arg(other));
    scope.Commit();
  }
  site.ScanChangedResults();
  site.WriteResultLists();
  EXPECT_TRUE(File(QStringLiteral("p%1.js").arg(other)).endsWith("a(3,8.1,9999,9999,0)\r\n"));
  // Jansen's total lies within the scan margin and is read again, but his
  // unchanged file is neither written nor queued.
  EXPECT_EQ(site.UploadList(), (QStringList{QStringLiteral("p%1.js").arg(other), "ml1.js"}));

  // A shot stamped before the scan's server time but committed after the
  // scan read its rows is found by the next scan.
  site.UploadList().clear();
  // This transaction stays open while the site scans. The server clock is set two seconds ahead
  // (2/86400 of a day), so the shot's stamp lies before the scan time, yet the uncommitted row is
  // invisible and nothing is queued.
  TFwTransactionScope late(Other());
  late->ExecSQL(QStringLiteral(
                    "INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot) VALUES (%1, 0, 4, 7.2)")
                    .arg(other));
  site.SetServerClock([] { return Now() + 2.0 / 86400.0; });
  site.ScanChangedResults();
  EXPECT_TRUE(site.UploadList().isEmpty());
  late.Commit();
  // After the commit and with the normal clock back, the next scan still picks the shot up, so
  // rows of that late commit are not lost.
  site.SetServerClock(nullptr);
  site.ScanChangedResults();
  EXPECT_EQ(site.UploadList(), QStringList{QStringLiteral("p%1.js").arg(other)});
  EXPECT_TRUE(File(QStringLiteral("p%1.js").arg(other)).endsWith("a(4,7.2,9999,9999,0)\r\n"));

  // Reset: every unchanged file is queued at the next start, the pictures
  // are neither drawn again nor queued by the picture step.
  site.UploadList().clear();
  // Reset makes the next start queue every file again even when unchanged, except the pictures,
  // which stay as drawn.
  site.Reset();
  site.WriteTargetImages();
  EXPECT_EQ(site.UploadList(), QStringList{"multiplier.js"});
  EXPECT_EQ(QFileInfo(Live() + "z1t1.gif").lastModified(), drawn);
  site.ScanChangedResults();
  site.WriteResultLists();
  site.FinishStart();
  // After FinishStart the upload-all state is cleared, so a second WriteResultLists queues
  // nothing.
  EXPECT_EQ(site.UploadList().size(), 5);
  EXPECT_FALSE(site.GetUploadAll());
  site.UploadList().clear();
  site.WriteResultLists();
  EXPECT_TRUE(site.UploadList().isEmpty());
}

TEST_F(LiveSite, EmptyTextsAndUnknownTargetsWriteNothing)
{
  // Target 777 has no rows, so no multipliers and no pictures are written.
  Exec("UPDATE Disciplines SET TargetID = 777 WHERE DisciplineID = 5");
  TLiveSiteFiles &site = Site();
  site.WriteTargetImages();
  EXPECT_FALSE(QFileInfo::exists(Live() + "multiplier.js"));
  EXPECT_TRUE(site.UploadList().isEmpty());
  // An empty text creates no file at all.
  site.WriteTextIfChanged(QString(), "empty.js");
  EXPECT_FALSE(QFileInfo::exists(Live() + "empty.js"));

  // The instance folder of a second program instance.
  site.InstanceFolder = QStringLiteral("i2/");
  site.WriteTextIfChanged("x", "x.js");
  EXPECT_EQ(ReadBytes(Live() + "i2/x.js"), "x\r\n");
  // A file written with other line ends counts as unchanged.
  QFile file(Live() + "i2/y.js");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("a\nb\n");
  file.close();
  site.UploadList().clear();
  site.WriteTextIfChanged("a\r\nb\r\n", "y.js");
  EXPECT_TRUE(site.UploadList().isEmpty());
  site.WriteTextIfChanged("a\r\nB\r\n", "y.js");
  EXPECT_EQ(ReadBytes(Live() + "i2/y.js"), "a\r\nB\r\n");
}

TEST_F(LiveSite, StaticFilesOfTheOutputLanguageAreCopiedOnce)
{
  Redist("index.html", "general");
  // A copy in the language folder nl takes precedence over the general file of the same name.
  const QString dutch = FFolder.path() + QStringLiteral("/data/Redist/nl/html/live/");
  QDir().mkpath(dutch);
  QFile file(dutch + "index.html");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("nl");
  file.close();

  TLiveSiteFiles &site = Site();
  site.LanguageCode = QStringLiteral("nl");
  site.CopyRedistFiles();
  EXPECT_EQ(File("index.html"), "nl");
  // A copy that exists stays, and is queued again only after Reset.
  site.LanguageCode = QStringLiteral("de");
  site.UploadList().clear();
  site.CopyRedistFiles();
  EXPECT_EQ(File("index.html"), "nl");
  EXPECT_TRUE(site.UploadList().isEmpty());
  site.Reset();
  site.CopyRedistFiles();
  EXPECT_EQ(site.UploadList(), QStringList{"index.html"});
}

TEST_F(LiveSite, AnotherCompetitionIsPublishedAfterLoadingAgain)
{
  TLiveSiteFiles &site = Site();
  site.WriteTargetImages();
  EXPECT_TRUE(QFileInfo::exists(Live() + "z1s5.gif"));
  // The competition now shoots a discipline on another target.
  Exec("UPDATE OR INSERT INTO Targets (TargetID, Description) VALUES (2, 'Pistool') MATCHING (TargetID)");
  Exec("INSERT INTO TargetRings (RingID, TargetID, RingNumber, RingWidth) VALUES (9100, 2, 1, 155.5)");
  Exec("UPDATE OR INSERT INTO Disciplines (DisciplineID, TargetID, Description, Caliber, CaliberUnit, "
       "MinScore, "
       "MaxScore) VALUES (6, 2, 'Luchtpistool', 0.177, 'inch', 0, 10) MATCHING (DisciplineID)");
  FTree.GetDiscipline(0)->SetDisciplineID(6);
  Reload();
  site.WriteTargetImages();
  EXPECT_TRUE(QFileInfo::exists(Live() + "z1s6.gif"));
  EXPECT_EQ(File("multiplier.js"), "addMultiplier(2,1,1.9293);\r\n");
}

TEST_F(LiveSite, FinalPictureOnlyWhenItChanged)
{
  TFakeFinalPicture *picture = nullptr;
  int requestedWidth = 0;
  std::function<void()> rendered;
  // The factory hands out a fake picture and keeps the render callback, so the test decides when a
  // picture is ready and what it shows.
  LiveFinalPictureFactory() = [&](int, int width, int, std::function<void()> callback)
  {
    auto made = std::make_unique<TFakeFinalPicture>();
    picture = made.get();
    requestedWidth = width;
    rendered = std::move(callback);
    return made;
  };
  const auto unregister = qScopeGuard([] { LiveFinalPictureFactory() = nullptr; });

  TLiveSiteFiles &site = Site();
  site.ExportMode = TLiveSiteFiles::emFinal;
  site.SetUpdateID(LiveUpdateIDSeed(QDateTime(QDate(2024, 5, 18), QTime(14, 3, 22))));
  site.WriteViewControl();
  EXPECT_EQ(File("viewcontrol.js"), "setViewControl(\"finalmonitor.html\");\r\n");

  // The first call only creates the monitor at width 800; with no rendering yet, no final.jpg
  // exists.
  site.WriteFinalImage();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(requestedWidth, 800);
  EXPECT_FALSE(QFileInfo::exists(Live() + "final.jpg"));
  picture->Image = QImage(800, 600, QImage::Format_RGB32);
  picture->Image.fill(Qt::darkBlue);
  rendered();
  site.WriteFinalImage();
  // The first written picture raises the update ID to the seed plus one.
  EXPECT_EQ(File("finalupdate.js"), "setFinalUpdateID(783612203);\r\n");
  QImage jpeg;
  ASSERT_TRUE(jpeg.loadFromData(File("final.jpg"), "JPG"));
  EXPECT_EQ(jpeg.size(), QSize(800, 600));

  // Rendered again, the same picture: nothing written.
  site.UploadList().clear();
  // The same picture rendered again leaves files, upload list and update ID unchanged; only a
  // different image raises the ID by one and queues both files.
  rendered();
  site.WriteFinalImage();
  EXPECT_TRUE(site.UploadList().isEmpty());
  EXPECT_EQ(site.GetUpdateID(), 783612203);
  picture->Image.fill(Qt::darkRed);
  rendered();
  site.WriteFinalImage();
  EXPECT_EQ(File("finalupdate.js"), "setFinalUpdateID(783612204);\r\n");
  EXPECT_EQ(site.UploadList(), (QStringList{"final.jpg", "finalupdate.js"}));
}

TEST_F(LiveSite, BrowserShowsNamesAsText)
{
  // The check needs a chromium executable on the PATH and is skipped without one.
  const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  if (chromium.isEmpty())
    GTEST_SKIP() << "chromium is not installed: the browser check of the live pages is skipped";

  // Names with a trailing backslash and a script-closing payload test the quoting in the real
  // pages.
  const int quote = Participant("O'Neil\\", "", FClassB);
  SetShots(quote, {9.0});
  const int script = Participant("');alert(1);//</script>", "", FClassB);
  SetShots(script, {8.0});
  // The shipped static pages.
  const QDir shipped(VinterSourceDir() + QStringLiteral("/Redist/html/live"));
  for (const QString &name : shipped.entryList(QDir::Files))
    Redist(name, ReadBytes(shipped.filePath(name)));

  TLiveSiteFiles &site = Site();
  site.HeaderText = QStringLiteral("Luchtgeweer 10m Senioren A");
  site.CopyRedistFiles();
  site.WriteTargetImages();
  site.ScanChangedResults();
  site.WriteResultLists();
  site.WriteViewControl();

  // The page, and a copy that records every call of alert.
  QByteArray page = File("resultmonitor.html");
  ASSERT_TRUE(page.contains("<head>"));
  // The probe copy replaces alert with a function that marks the document, so an injected alert(1)
  // would show as data-alert="called" in the dumped DOM.
  page.replace("<head>", "<head><script>window.alert = function () { "
                         "document.documentElement.setAttribute('data-alert', 'called'); };</script>");
  QFile probe(Live() + "probe.html");
  ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
  probe.write(page);
  probe.close();

  const auto dump = [&](const QString &name)
  {
    QProcess browser;
    // Headless chromium with a virtual time budget lets the page scripts load the live .js files
    // before the DOM is dumped to stdout.
    browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--virtual-time-budget=5000",
                             "--dump-dom", QUrl::fromLocalFile(Live() + name).toString()});
    EXPECT_TRUE(browser.waitForFinished(60000));
    return QString::fromUtf8(browser.readAllStandardOutput());
  };
  for (const QString &name : {QStringLiteral("resultmonitor.html"), QStringLiteral("probe.html")})
  {
    const QString dom = dump(name);
    EXPECT_TRUE(dom.contains("Luchtgeweer 10m Senioren A")) << dom.toStdString();
    EXPECT_TRUE(dom.contains("Jansen, Piet")) << dom.toStdString();
    EXPECT_TRUE(dom.contains("O'Neil\\")) << dom.toStdString();
    // The payload must appear as text, with its "<" escaped in the DOM, and the alert marker must
    // be absent in both pages.
    EXPECT_TRUE(dom.contains("');alert(1);//&lt;/script&gt;")) << dom.toStdString();
    EXPECT_FALSE(dom.contains("data-alert=\"called\"")) << dom.toStdString();
  }
}

} // namespace

} // namespace live_site_files_test
