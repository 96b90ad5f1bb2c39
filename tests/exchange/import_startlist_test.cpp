// The start-list import: the manager's find-or-create shares one object per
// club, shooter, participant, team and program and stores them in one
// transaction; the table reader follows the user's column mapping and lists
// rows it cannot use; the XML reader takes SDF start lists; bad files end
// the run with a message naming the file, leaving nothing stored.

#include "scoring/recalculation_fixture.h"

#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/start_language.h"
#include "app/x_data_interface.h"
#include "exchange/import_manager.h"
#include "exchange/import_startlist.h"
#include "exchange/ui/import_csv_startlist_form.h"
#include "exchange/ui/import_from_file_form.h"
#include "framework/date_text_parse.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/transaction_scope.h"
#include "masterdata/club_edit_bo.h"
#include "masterdata/shooter_edit_bo.h"
#include "model/club_license_bo.h"
#include "model/code_texts.h"
#include "model/competition_class.h"
#include "model/participant_bo.h"
#include "model/shooter_license_bo.h"
#include "model/team_bo.h"
#include "setup/program_edit_bo.h"
#include "support/event_handlers.h"
#include "support/failing_transaction.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <random>

namespace import_startlist_test
{

namespace
{
// An import as the import window runs it: one scope, opened before the
// manager and ended after it; Store commits it, and an error (or going
// away without Store) rolls it back.
class TImportScope
{
protected:
  // The scope is opened on the shared test connection as soon as the object is built, so it exists
  // before any base that needs its transaction.
  explicit TImportScope(TFwCustomSQLConnection &connection) : FScope(connection) {}
  // Dereferenced as *FScope to give the manager the transaction it reads and writes through. Both
  // the finds and the store run inside this one scope.
  TFwTransactionScope FScope;
};

// C++ builds bases in the order they are listed, so TImportScope comes first and FScope exists
// when TImportManager receives *FScope. Bases are destroyed in reverse order, so the manager goes
// away before its scope ends. Swapping the two bases would hand the manager a scope that is not
// built yet.
class TImportRun : private TImportScope, public TImportManager
{
public:
  // The cache is passed straight through to the manager. It must already be refreshed if the test
  // changed competition data with SQL, as SetUp does.
  TImportRun(TFwCustomSQLConnection &connection, TVnCompetitionCache &cache)
      : TImportScope(connection), TImportManager(*FScope, cache)
  {
  }
  // Commit comes only after the manager's store returns. A throw from TImportManager::Store
  // therefore skips Commit and leaves the scope uncommitted.
  void Store()
  {
    TImportManager::Store();
    FScope.Commit();
  }
};

// Fixture for the start-list import. FConnection, FCache, FDir, FCompetition, FDiscipline, FClass
// and the SQL helpers (Exec, Count, Value, Column, IsNull) come from RecalculationTest.
class ImportStartlistTest : public RecalculationTest
{
protected:
  // Gives the competition the codes the test files name: discipline 10.1, category 10.1.LG10,
  // class A and licence type KNSA. The rows and XML records below resolve against these codes.
  void SetUp() override
  {
    RecalculationTest::SetUp();
    // If the base fixture failed fatally, its fields cannot be relied on, so none of the updates
    // below are tried.
    if (HasFatalFailure())
      return;
    UpdateDiscipline(QStringLiteral("DisciplineCode = '10.1'"));
    UpdateCategory(QStringLiteral("CategoryCode = '10.1.LG10'"));
    Exec(QStringLiteral("UPDATE Classes SET ClassCode = 'A' WHERE ClassID = %1").arg(FClass));
    Exec(QStringLiteral("INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES (%1, 'KNSA')")
             .arg(FCompetition));
    // The updates above went straight to the database. Without a refresh the cache, which the
    // manager reads, would still hold the old codes and no licence type.
    FCache->Refresh();
  }

  // A default of -1 means no default club. The test of a shooter without a club depends on this,
  // and ShooterWithoutClubTakesTheDefaultClub passes a real ClubID instead.
  std::unique_ptr<TImportRun> NewManager(int defaultClub = -1)
  {
    // Each manager opens its own transaction on the fixture's connection. A test that makes two
    // managers runs two separate units of work.
    auto manager = std::make_unique<TImportRun>(*FConnection, *FCache);
    manager->SetDefaultClubID(defaultClub);
    return manager;
  }

  // Files go into the fixture's FDir, and writing the same name again replaces the content. A
  // failed open is recorded but does not stop the test.
  QString WriteFile(const QString &name, const QByteArray &content)
  {
    const QString path = FDir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    // The QFile closes, and so flushes, when this function returns, which is before the caller
    // hands the path to a reader.
    return path;
  }

  // Reads the file with the mappings and stores the lines.
  TImportStatistics ImportTable(const QString &path, const std::function<void(TImportCSVMappings &)> &map,
                                int headerRows = 0, QStringList *notImported = nullptr,
                                const QString &dateFormat = QStringLiteral("dd-mm-yyyy"))
  {
    // The table reader handles CSV as well as the spreadsheet files:
    // BadFilesStoreNothingOrStoreHostileTextAsText sends .xls and .xlsx through this path too.
    TImportCSVStartlist reader;
    reader.SetFileName(path);
    // Header rows are skipped before any mapping applies. Zero means the first line of the file is
    // already data.
    reader.SetHeaderRowCount(headerRows);
    reader.SetDateFormat(dateFormat);
    // The callback fills in zero-based column indices, as MapAll does. A field left at -1 is not
    // read, as the Excel test shows when it unmaps the program and lane.
    map(reader.Mappings());
    const auto manager = NewManager();
    // Read turns each usable row into a line of the manager. If Read or Store throws, the
    // TImportRun is destroyed without a commit, so nothing stays stored.
    reader.Read(*manager);
      manager->Store();
    // The list of rows not imported is taken from the reader after the store. Each entry is the
    // raw row followed by its reason.
    if (notImported)
      *notImported = reader.NotImported();
    return manager->Statistics();
  }

  // Same path as ImportTable, but with the SDF XML reader. The default club applies to shooters
  // whose record names no club.
  TImportStatistics ImportXml(const QString &path, int defaultClub = -1)
  {
    TImportOpenXMLStartlist reader;
    reader.SetFileName(path);
    const auto manager = NewManager(defaultClub);
    reader.Read(*manager);
      manager->Store();
    return manager->Statistics();
  }

  // Everything after FROM is passed as given, so a caller can add a WHERE or JOIN. For example,
  // Rows("Clubs WHERE ClubName = 'X'") counts through Count("FROM Clubs WHERE ClubName = 'X'").
  int Rows(const char *table) { return Count(QStringLiteral("FROM ") + QLatin1String(table)); }

  // Clubs, shooters, participants, teams, programs, lanes.
  QList<int> TableCounts()
  {
    // The order is fixed: clubs, shooters, participants, teams, programs, lanes. The literal lists
    // in the failure tests compare against this order position by position.
    return {Rows("Clubs"), Rows("Shooters"), Rows("Participants"),
            Rows("Teams"), Rows("Programs"), Rows("Lanes")};
  }
};

// Zero-based columns in the order KRows writes its cells. Column 8 is the start number, which
// becomes RegisterCode and RegisterID.
void MapAll(TImportCSVMappings &m)
{
  m.License = 0;
  m.LastName = 1;
  m.FirstName = 2;
  m.Birthday = 3;
  m.Gender = 4;
  m.ClubLicense = 5;
  m.ClubName = 6;
  m.ClubCity = 7;
  m.StartNumber = 8;
  m.DisciplineCode = 9;
  m.ProgramNumber = 10;
  m.LaneNumber = 11;
}

// The first row is complete. The second has sex X, the club licence in lower case, the unknown
// discipline ZZ and no program or lane. The third has only a start number and a discipline.
const QByteArray KRows = "L1;Jansen;Piet;15-03-1980;v;C1;Club Een;Stad;007;10.1;1;4\r\n"
                         "L2;Smit;Jan;01-01-1990;X;c1;Club Een;Stad;8;ZZ;;\r\n"
                         ";;;;;;;;9;10.1;;\r\n";
} // namespace

// Imports KRows through the table reader. It checks what each of the three rows yields, and that a
// second run of the same file inserts nothing.
TEST_F(ImportStartlistTest, TableRowsBecomeParticipantsAndUnusableRowsAreListed)
{
  QStringList notImported;
  const TImportStatistics s =
      ImportTable(WriteFile(QStringLiteral("start.csv"), KRows), MapAll, 0, &notImported);

  // Both rows name club licence C1 (in any case): one club, named by the
  // row; a city replaces only a city the club already has.
  EXPECT_EQ(Rows("Clubs WHERE ClubName = 'Club Een' AND ClubCity = ''"), 1);
  // Licences C1 and c1 resolve to the same club within one import, so only one club is inserted.
  EXPECT_EQ(s.ClubsInserted, 1);
  // Smit's shooter is still stored although the row is listed as not imported. Only the
  // participant is refused, because of its discipline.
  EXPECT_EQ(s.ShootersInserted, 2);
  // Only Jansen's row has a known discipline and a name, so only it yields a participant.
  EXPECT_EQ(s.ParticipantsInserted, 1);
  // Each row not imported says why.
  EXPECT_EQ(
      notImported,
      (QStringList{QStringLiteral("L2;Smit;Jan;01-01-1990;X;c1;Club Een;Stad;8;ZZ;;  (discipline code \"ZZ\" "
                                  "bestaat niet in deze competitie)"),
                   QStringLiteral(";;;;;;;;9;10.1;;  (geen vereniging en geen schutter: de licentie of de "
                                  "naam ontbreekt)")}));

  // Start number 007 is stored as register code '7' and register ID 7. Sex v becomes 'F', and
  // 15-03-1980 read as dd-mm-yyyy becomes 1980-03-15.
  EXPECT_EQ(Rows("Participants p JOIN Shooters s ON s.ShooterID = p.ShooterID WHERE p.RegisterCode = '7' AND "
                 "p.RegisterID = 7 AND s.LastName = 'Jansen' AND s.Sex = 'F' AND s.Birthdate = '1980-03-15'"),
            1);
  // "X" leaves the new shooter's blank sex.
  EXPECT_EQ(Value(QStringLiteral("SELECT Sex FROM Shooters WHERE LastName = 'Smit'")).toString().trimmed(),
            QString());
  // Shooter licences take the competition's licence type KNSA, which SetUp inserted. The rows
  // themselves carry no type.
  EXPECT_EQ(Rows("ShooterLicenses WHERE LicenseType = 'KNSA' AND License IN ('L1', 'L2')"), 2);
  // Program 1 is new and its lane 4 holds the participant and the club.
  EXPECT_EQ(Rows("Lanes l JOIN Programs pr ON pr.ProgramID = l.ProgramID JOIN Participants p ON "
                 "p.ParticipantID = l.ParticipantID WHERE pr.ProgramNumber = 1 AND l.LaneNumber = 4 AND "
                 "p.RegisterCode = '7' AND l.ClubID = p.ClubID"),
            1);

  // The same file again only updates.
  const TImportStatistics again = ImportTable(WriteFile(QStringLiteral("start.csv"), KRows), MapAll);
  // A second run finds the club, the shooters and the participant that are already stored. The
  // counts move to the updated totals and no new rows appear.
  EXPECT_EQ(again.ClubsInserted + again.ShootersInserted + again.ParticipantsInserted, 0);
  EXPECT_EQ(again.ClubsUpdated, 1);
  EXPECT_EQ(again.ParticipantsUpdated, 1);
  EXPECT_EQ(Rows("Participants"), 1);
  EXPECT_EQ(Rows("Programs"), 1);
}

// Reads an SDF start list whose two records share a club. It checks discipline, class, team and
// program resolution, and that a second run reuses everything.
TEST_F(ImportStartlistTest, XmlStartListFindsEverythingByLicenceAndStartTime)
{
  // A program numbered 5 is stored first, so a program created by start time has to take number 6.
  Exec(QStringLiteral("INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber) VALUES "
                      "(GEN_ID(GEN_PROGRAMID, 1), %1, 5)")
           .arg(FCompetition));
  // The second record is written as lowercase starterrecord and is still read, since two
  // participants are expected. Its MajorGermanRule 10.1 stands alone, while the first record
  // splits the code into 10 and 1.
  const QByteArray xml = R"(<?xml version="1.0"?>
<sdf:StartList xmlns:sdf="urn:sdf">
 <StarterRecord>
  <StartID><StartNo>7</StartNo></StartID>
  <Shooter><SportPassID>S100</SportPassID><FamilyName>de Vries</FamilyName><GivenName>Anna</GivenName>
   <Birthday>1985-06-01</Birthday><Gender>W</Gender></Shooter>
  <Club><ID>C9</ID><Name>SV Doel</Name></Club>
  <Team><ID>2</ID><Name>Doel 1</Name></Team>
  <Discipline><MajorGermanRule>10</MajorGermanRule><MinorGermanRule>1</MinorGermanRule></Discipline>
  <MatchClass><ClassNameID><ID>LG10</ID></ClassNameID></MatchClass>
  <StartTime>2008-03-15T09:30:00</StartTime>
  <LaneNo>4</LaneNo>
 </StarterRecord>
 <starterrecord>
  <StartID><StartNo>8</StartNo></StartID>
  <Shooter><SportPassID>S101</SportPassID><FamilyName>Bakker</FamilyName></Shooter>
  <Club><ID>C9</ID></Club>
  <Discipline><MajorGermanRule>10.1</MajorGermanRule></Discipline>
  <StartTime>2008-03-16T10:00:00</StartTime>
 </starterrecord>
</sdf:StartList>)";
  const TImportStatistics s = ImportXml(WriteFile(QStringLiteral("start.xml"), xml));
  // C9 appears in both records but yields one club. Both shooters and both participants are new.
  EXPECT_EQ(s.ClubsInserted, 1);
  EXPECT_EQ(s.ShootersInserted, 2);
  EXPECT_EQ(s.ParticipantsInserted, 2);

  // The second record names the club without a name: the name stays.
  EXPECT_EQ(Rows("Clubs c JOIN ClubLicenses cl ON cl.ClubID = c.ClubID WHERE c.ClubName = 'SV Doel' AND "
                 "cl.ClubLicense = 'C9' AND cl.LicenseType = 'KNSA'"),
            1);
  // Gender W is stored as sex 'F', and the ISO birthday is kept as the same date.
  EXPECT_EQ(Rows("Shooters WHERE LastName = 'de Vries' AND FirstName = 'Anna' AND Sex = 'F' AND "
                 "Birthdate = '1985-06-01'"),
            1);
  // LG10 resolves to the fixture's class through category 10.1.LG10. Team 2 is created with that
  // class. The query text is turned into Latin-1 bytes because Rows takes a C string.
  EXPECT_EQ(
      Rows(QStringLiteral("Participants p JOIN Teams t ON t.TeamID = p.TeamID WHERE p.RegisterCode = '7' "
                          "AND p.CompetitionDisciplineID = %1 AND p.ClassID = %2 AND t.TeamNumber = 2 AND "
                          "t.TeamName = 'Doel 1' AND t.ClassID = %2")
               .arg(FDiscipline)
               .arg(FClass)
               .toLatin1()
               .constData()),
      1);
  // A new program by start time: the highest number + 1, with the lane;
  // a start time without a lane makes none.
  EXPECT_EQ(Rows("Programs"), 2);
  // Start time 2008-03-15T09:30 is split into ProgramDate and BeginTime on program 6, and lane 4
  // links it to participant 7.
  EXPECT_EQ(
      Rows("Programs pr JOIN Lanes l ON l.ProgramID = pr.ProgramID JOIN Participants p ON p.ParticipantID "
           "= l.ParticipantID WHERE pr.ProgramNumber = 6 AND pr.ProgramDate = '2008-03-15' AND "
           "pr.BeginTime = '09:30:00' AND l.LaneNumber = 4 AND p.RegisterCode = '7'"),
      1);

  // The same list again finds the program by its start time.
  const TImportStatistics again = ImportXml(WriteFile(QStringLiteral("start.xml"), xml));
  // Nothing is inserted the second time. The program count stays at 2 because the start time finds
  // program 6 again.
  EXPECT_EQ(again.ClubsInserted + again.ShootersInserted + again.ParticipantsInserted, 0);
  EXPECT_EQ(Rows("Programs"), 2);
  EXPECT_EQ(Rows("Clubs WHERE ClubName = 'SV Doel'"), 1);
}

// Checks that a MatchClass identifier which already is a category code is used unchanged when the
// discipline code is not its prefix.
TEST_F(ImportStartlistTest, ClassIdentifierBecomesCategoryCode)
{
  // With discipline code LG the identifier LG10 is used as it is.
  UpdateDiscipline(QStringLiteral("DisciplineCode = 'LG'"));
  UpdateCategory(QStringLiteral("CategoryCode = 'LG10'"));
  // A second category under the discipline rules out falling back on the only category. The class
  // must come from matching LG10.
  NewCategory(FDiscipline); // two categories: the code must choose
  FCache->Refresh();
  // A root element without the sdf namespace is also accepted.
  const QByteArray xml = "<Startlist><StarterRecord><StartID><StartNo>3</StartNo></StartID>"
                         "<Shooter><SportPassID>S1</SportPassID></Shooter><Club><ID>C1</ID></Club>"
                         "<Discipline><MajorGermanRule>LG</MajorGermanRule></Discipline>"
                         "<MatchClass><ClassNameID><ID>LG10</ID></ClassNameID></MatchClass>"
                         "</StarterRecord></Startlist>";
  ImportXml(WriteFile(QStringLiteral("lg.xml"), xml));
  // One participant lands in FClass, the class under category LG10.
  EXPECT_EQ(Rows(QStringLiteral("Participants WHERE ClassID = %1").arg(FClass).toLatin1().constData()), 1);
}

// Drives TImportLine directly, without a reader. It shows which objects are shared, how new
// programs are numbered and what Store skips.
TEST_F(ImportStartlistTest, ManagerSharesObjectsAndNumbersNewPrograms)
{
  // With program 5 already stored, new programs are numbered 6, 7 and 8 in the order their start
  // times were met.
  Exec(QStringLiteral("INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber) VALUES "
                      "(GEN_ID(GEN_PROGRAMID, 1), %1, 5)")
           .arg(FCompetition));
  const auto manager = NewManager();
  TImportLine *a = manager->AddLine();
  TImportLine *b = manager->AddLine();
  // X1 and x1 under the same type return the same club pointer, so both lines share one object.
  EXPECT_EQ(a->SetClubByLicense(QStringLiteral("KNSA"), QStringLiteral("X1")),
            b->SetClubByLicense(QStringLiteral("KNSA"), QStringLiteral("x1")));
  // A club created from a licence alone gets the name ?, and Store writes it with that name.
  EXPECT_EQ(a->Club()->GetClubName(), QStringLiteral("?"));
  // The only category with its only class come with the discipline.
  a->SetDisciplineCode(QStringLiteral("10.1"));
  // ASSERT rather than EXPECT, so that the next line never dereferences a null class.
  ASSERT_NE(a->Class(), nullptr);
  EXPECT_EQ(a->Class()->GetClassID(), FClass);
  // Minutes 0 and 30 give 9:00 and 9:30. For 60, minutes % 60 is 0 and (60 / 60) / 24.0 adds one
  // hour's fraction of a day, giving 10:00. That makes three distinct start times and three new
  // programs.
  for (int minutes : {0, 30, 60})
  {
    TImportLine *line = manager->AddLine();
    line->SetProgramByStartTime(EncodeDateTime(2008, 3, 15, 9, minutes % 60, 0, 0) + (minutes / 60) / 24.0);
    line->SetLane(1);
  }
  EXPECT_EQ(manager->FindProgramByStartTime(EncodeDateTime(2008, 3, 15, 9, 0, 0, 0)),
            manager->GetLine(2)->Program());
  // A shooter without a club and no default club: neither it nor its
  // participant is stored.
  TImportLine *lonely = manager->AddLine();
  lonely->SetShooterByLicense(QStringLiteral("KNSA"), QStringLiteral("S9"));
  lonely->SetParticipantByStartNumber(QStringLiteral("12A"));
  lonely->SetDisciplineCode(QStringLiteral("10.1"));
  // Start number 12A is not a whole number, so the register ID stays null while the text is kept
  // as the code.
  EXPECT_TRUE(lonely->Participant()->IsRegisterIDNull());
  // Store runs through TImportRun, so it commits. Programs, lanes and the ? club persist, while
  // the shooter with no club is dropped together with its participant.
  manager->Store();
  EXPECT_EQ(Column(QStringLiteral("SELECT ProgramNumber FROM Programs ORDER BY ProgramNumber")),
            (QVariantList{5, 6, 7, 8}));
  EXPECT_EQ(Rows("Clubs WHERE ClubName = '?'"), 1);
  EXPECT_EQ(Rows("Shooters"), 0);
  EXPECT_EQ(Rows("Participants"), 0);
}

namespace
{
// The objects of one kind in the order the import met them, matched by a
// walk through them (first match wins), as the lookups have always matched:
// the manager's keyed lookups must give the same object every time.
template <class T> struct TWalkedList
{
  std::vector<T *> Items;

  // Returns the earliest object met that matches. Later duplicates never win.
  T *First(const std::function<bool(const T &)> &matches) const
  {
    for (T *item : Items)
      if (matches(*item))
        return item;
    return nullptr;
  }
  // The result of a find: the walk's match, or an object never met before.
  void Check(T *found, T *walked, const char *what)
  {
    ASSERT_NE(found, nullptr) << what;
    if (walked)
      EXPECT_EQ(found, walked) << what;
    else
    {
      EXPECT_EQ(std::find(Items.begin(), Items.end(), found), Items.end()) << what;
      Items.push_back(found);
    }
  }
};

bool SameText(const QString &a, const QString &b)
{
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Only trailing spaces are removed. A leading space or a tab still makes two texts differ.
bool SameTrimmed(const QString &a, const QString &b)
{
  return SameText(TrimRightSpaces(a), TrimRightSpaces(b));
}

// Start times are day fractions. Rounding to whole milliseconds lets values built by different
// sums compare exactly. For example, 9:30 is 0.3958333 of a day, which gives 34200000 ms.
qint64 Milliseconds(TDateTime value)
{
  return std::llround(value * MSecsPerDay);
}
} // namespace

// Runs 4000 random steps of finds and renames, and checks every keyed find against the walk over
// the objects met so far.
TEST_F(ImportStartlistTest, KeyedLookupsFindWhatAWalkThroughTheObjectsMetFinds)
{
  // Stored ones, found through the database and then by their licences.
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (7001, 'Oud', 'Dorp')"));
  Exec(QStringLiteral(
      "INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('C9', 'KNSA', 7001)"));
  Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (7101, 'Oud', 'Bep')"));
  Exec(QStringLiteral(
      "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('S9', 'KNSA', 7101)"));

  // The pools deliberately repeat values that differ only in case, trailing blanks or accents.
  // Empty texts are there for the cases where a find must refuse.
  const QStringList types = {"KNSA", "knsa ", "NKB"};
  const QStringList licenses = {"C1", "c1", "C1  ", "C2", "C9", "S9", "\u00e9\u00c9"};
  const QStringList names = {"Club Een", "club een ", "CLUB EEN", "Twee",   "\u00c7a Va", "\u00e7a va",
                             "",         "Oud",       "Jansen",   "jansen", "?"};
  const QStringList cities = {"Stad", "stad  ", "", "Dorp"};
  const QStringList codes = {"7", "07", "A1", "a1", "\u00c9", "\u00e9", ""};
  const TDateTime moments[] = {EncodeDateTime(2008, 3, 15, 9, 30, 0, 0),
                               EncodeDateTime(2008, 3, 15, 10, 0, 0, 0),
                               EncodeDateTime(2008, 3, 16, 9, 30, 0, 0)};

  TWalkedList<TClubEditBO> clubs;
  TWalkedList<TShooterEditBO> shooters;
  TWalkedList<TParticipantBO> participants;
  TWalkedList<TTeamBO> teams;
  TWalkedList<TProgramEditBO> programs;
  const auto manager = NewManager();
  // A fixed seed makes every run take the same path, so a failure can be reproduced.
  std::mt19937 generator(20261213);
  // Picks by modulo of the generator's output. The small bias this brings does not matter for
  // coverage.
  const auto pick = [&](const QStringList &list)
  { return list.at(static_cast<qsizetype>(generator() % list.size())); };

  // The loop stops at a fatal failure, because an ASSERT inside Check only leaves Check and not
  // the loop.
  for (int step = 0; step < 4000 && !HasFatalFailure(); ++step)
  {
    TImportLine *line = manager->AddLine();
    // Cases 0 to 7 are the eight kinds of find. Case 8 renames objects that were already handed
    // out.
    switch (generator() % 9)
    {
    case 0:
    {
      const QString type = pick(types);
      const QString license = pick(licenses);
      // A club matches when any of its licences has both the type and the number, compared with
      // trailing blanks removed and ignoring case.
      TClubEditBO *walked = clubs.First(
          [&](const TClubEditBO &club)
          {
            for (int i = 0; i < club.GetClubLicenseCount(); ++i)
              if (SameTrimmed(club.GetClubLicense(i)->GetLicenseType(), type) &&
                  SameTrimmed(club.GetClubLicense(i)->GetClubLicense(), license))
                return true;
            return false;
          });
      clubs.Check(line->SetClubByLicense(type, license), walked, "club by licence");
      break;
    }
    case 1:
    {
      const QString name = pick(names);
      const QString city = pick(cities);
      TClubEditBO *walked = clubs.First(
          [&](const TClubEditBO &club)
          {
            return SameText(TrimRightSpaces(club.GetClubName()), TrimRightSpaces(name)) &&
                   SameText(TrimRightSpaces(club.GetClubCity()), TrimRightSpaces(city));
          });
      // Name and city are compared the same way. Pairs such as "club een " and "Club Een" must
      // give one object.
      TClubEditBO *found = line->SetClubByName(name, city);
      // A name that is empty after trimming gives no club at all. Such a result is never added to
      // the walked list.
      if (TrimRightSpaces(name).isEmpty())
        EXPECT_EQ(found, nullptr);
      else
        clubs.Check(found, walked, "club by name");
      break;
    }
    case 2:
    {
      const QString type = pick(types);
      const QString license = pick(licenses);
      TShooterEditBO *walked = shooters.First(
          [&](const TShooterEditBO &shooter)
          {
            for (int i = 0; i < shooter.GetShooterLicenseCount(); ++i)
              if (SameTrimmed(shooter.GetShooterLicense(i)->GetLicenseType(), type) &&
                  SameTrimmed(shooter.GetShooterLicense(i)->GetLicense(), license))
                return true;
            return false;
          });
      shooters.Check(line->SetShooterByLicense(type, license), walked, "shooter by licence");
      break;
    }
    case 3:
    {
      // The shooter's first name is drawn from the city pool, which holds an empty entry. Either
      // name being empty after trimming yields null.
      const QString last = pick(names);
      const QString first = pick(cities);
      TShooterEditBO *walked = shooters.First(
          [&](const TShooterEditBO &shooter)
          {
            return SameText(TrimRightSpaces(shooter.GetLastName()), TrimRightSpaces(last)) &&
                   SameText(TrimRightSpaces(shooter.GetFirstName()), TrimRightSpaces(first));
          });
      TShooterEditBO *found = line->SetShooterByName(last, first);
      if (TrimRightSpaces(last).isEmpty() || TrimRightSpaces(first).isEmpty())
        EXPECT_EQ(found, nullptr);
      else
        shooters.Check(found, walked, "shooter by name");
      break;
    }
    case 4:
    {
      const QString code = pick(codes);
      TParticipantBO *walked = participants.First([&](const TParticipantBO &participant)
                                                  { return SameText(participant.GetRegisterCode(), code); });
      // The walk compares codes case-insensitively without trimming, so 7 and 07 stay apart. An
      // empty code still has to return an object.
      participants.Check(line->SetParticipantByStartNumber(code), walked, "participant");
      break;
    }
    case 5:
    {
      // Team and program numbers are drawn from 0 to 3, so repeats are frequent and most finds
      // after the first few must reuse an object.
      const int number = static_cast<int>(generator() % 4);
      TTeamBO *walked = teams.First([&](const TTeamBO &team) { return team.GetTeamNumber() == number; });
      teams.Check(line->SetTeamByNumber(number), walked, "team");
      break;
    }
    case 6:
    {
      const int number = static_cast<int>(generator() % 4);
      TProgramEditBO *walked =
          programs.First([&](const TProgramEditBO &program) { return program.GetProgramNumber() == number; });
      programs.Check(line->SetProgramByNumber(number), walked, "program by number");
      break;
    }
    case 7:
    {
      const TDateTime moment = moments[generator() % 3];
      TProgramEditBO *walked = programs.First(
          [&](const TProgramEditBO &program)
          {
            // Only programs that have both a date and a begin time can match a start time.
            // Programs made by number have neither, unless a stored one supplies them.
            return !program.IsProgramDateNull() && !program.IsBeginTimeNull() &&
                   Milliseconds(DateOf(program.GetProgramDate())) == Milliseconds(DateOf(moment)) &&
                   Milliseconds(TimeOf(program.GetBeginTime())) == Milliseconds(TimeOf(moment));
          });
      programs.Check(line->SetProgramByStartTime(moment), walked, "program by start time");
      break;
    }
    // The walk reads each object's current values. A find after a rename must therefore follow the
    // new name or number and not the key the object had when it was first met.
    default:
    {
      // What readers do with what they were handed: rename it, now or
      // through a line met before.
      TImportLine *earlier = manager->GetLine(static_cast<int>(generator() % manager->GetLineCount()));
      if (TClubEditBO *club = earlier->Club())
      {
        club->SetClubName(pick(names));
        club->SetClubCity(pick(cities));
      }
      if (TShooterEditBO *shooter = earlier->Shooter())
      {
        shooter->SetLastName(pick(names));
        shooter->SetFirstName(pick(cities));
      }
      if (TParticipantBO *participant = earlier->Participant())
        participant->SetRegisterCode(pick(codes));
      if (TTeamBO *team = earlier->Team())
        team->SetTeamNumber(static_cast<int>(generator() % 4));
      break;
    }
    }
  }
  // The stored club came through the database.
  EXPECT_TRUE(std::any_of(clubs.Items.begin(), clubs.Items.end(),
                          [](const TClubEditBO *club) { return club->GetClubID() == 7001; }));
  // Lower bounds show that the random run actually created several clubs and programs, so the
  // comparisons were not all trivial.
  EXPECT_GT(clubs.Items.size(), 5u);
  EXPECT_GT(programs.Items.size(), 3u);
}

namespace
{
// The stored row a find took, 0 for a new object.
template <class T, class Id> int StoredIdOf(T *object, Id id)
{
  return !object ? -1 : object->IsNew() ? 0 : std::invoke(id, *object);
}
} // namespace

// Puts a fresh manager's find for each key next to the database's own match for the same key, and
// requires both to name the same row.
TEST_F(ImportStartlistTest, StoredRowsAreFoundAsTheDatabaseComparesTheirKeys)
{
  // Finds read the stored keys once; they must take the row the database
  // itself matches: bytes compared, trailing blanks ignored, the lowest key
  // of several rows.
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (7001, 'Oud', 'Dorp')"));
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (7002, 'Oud', 'Dorp')"));
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (7003, 'oud', 'Dorp')"));
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (7004, 'Oud', '')"));
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (7005, 'Nul', NULL)"));
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (7006, '\u00c9t', 'X')"));
  // Licence C9 belongs to 7002, not to 7001, so a find by licence must not reuse the club found by
  // name.
  Exec(QStringLiteral(
      "INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('C9', 'KNSA', 7002)"));
  Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (7101, 'Oud', 'Bep')"));
  Exec(QStringLiteral(
      "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('S9', 'KNSA', 7101)"));
  // Participant 7 belongs to FCompetition. The one with code 8 comes from NewParticipant() without
  // arguments and is expected outside the competition's filter.
  const int seven = NewParticipant(FCompetition, FDiscipline);
  Exec(QStringLiteral("UPDATE Participants SET RegisterCode = '7' WHERE ParticipantID = %1").arg(seven));
  Exec(QStringLiteral("UPDATE Participants SET RegisterCode = '8' WHERE ParticipantID = %1")
           .arg(NewParticipant()));
  Exec(QStringLiteral(
           "INSERT INTO Teams (TeamID, CompetitionID, TeamNumber, TeamName) VALUES (7301, %1, 3, 'T')")
           .arg(FCompetition));
  Exec(
      QStringLiteral("INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber, ProgramDate, BeginTime) "
                     "VALUES (7401, %1, 5, '2008-03-15', '09:30:00')")
          .arg(FCompetition));

  // Each factory captures its arguments by value and returns a find for one fresh line, reduced
  // through StoredIdOf to -1, 0 or a stored ID.
  const auto club = [](const QString &name, const QString &city)
  {
    return [=](TImportLine &line)
    { return StoredIdOf(line.SetClubByName(name, city), &TClubEditBO::GetClubID); };
  };
  const auto clubLicense = [](const QString &type, const QString &license)
  {
    return [=](TImportLine &line)
    { return StoredIdOf(line.SetClubByLicense(type, license), &TClubEditBO::GetClubID); };
  };
  const auto shooter = [](const QString &last, const QString &first)
  {
    return [=](TImportLine &line)
    { return StoredIdOf(line.SetShooterByName(last, first), &TShooterEditBO::GetShooterID); };
  };
  const auto shooterLicense = [](const QString &type, const QString &license)
  {
    return [=](TImportLine &line)
    { return StoredIdOf(line.SetShooterByLicense(type, license), &TShooterEditBO::GetShooterID); };
  };
  const auto participant = [](const QString &code)
  {
    return [=](TImportLine &line)
    { return StoredIdOf(line.SetParticipantByStartNumber(code), &TParticipantBO::GetParticipantID); };
  };
  const auto team = [](int number) {
    return [=](TImportLine &line) { return StoredIdOf(line.SetTeamByNumber(number), &TTeamBO::GetTeamID); };
  };
  const auto program = [](int number)
  {
    return [=](TImportLine &line)
    { return StoredIdOf(line.SetProgramByNumber(number), &TProgramEditBO::GetProgramID); };
  };
  // The start time is always in March 2008. Only the day, hour and minute vary.
  const auto programAt = [](int day, int hour, int minute)
  {
    return [=](TImportLine &line)
    {
      return StoredIdOf(line.SetProgramByStartTime(EncodeDateTime(2008, 3, day, hour, minute, 0, 0)),
                        &TProgramEditBO::GetProgramID);
    };
  };
  // Participants, teams and programs belong to a competition, so the database query for them is
  // limited to FCompetition.
  const QString where = QStringLiteral(" AND CompetitionID = %1").arg(FCompetition);
  // Query starts with the key column followed by the FROM clause. Expected is the stored ID, or 0
  // when the find must create a new object.
  struct TCase
  {
    const char *What;
    std::function<int(TImportLine &)> Find;
    QString Query;
    int Expected;
  };
  // Trailing blanks are ignored, while case, leading blanks, tabs and accents all count. A null
  // city does not equal an empty one, and 07 is not 7.
  const TCase cases[] = {
      {"club by name", club("Oud", "Dorp"), "ClubID FROM Clubs WHERE ClubName = 'Oud' AND ClubCity = 'Dorp'",
       7001},
      {"trailing blanks", club("Oud  ", "Dorp "),
       "ClubID FROM Clubs WHERE ClubName = 'Oud  ' AND ClubCity = 'Dorp '", 7001},
      {"other case stored", club("oud", "Dorp"),
       "ClubID FROM Clubs WHERE ClubName = 'oud' AND ClubCity = 'Dorp'", 7003},
      {"case differs", club("OUD", "Dorp"), "ClubID FROM Clubs WHERE ClubName = 'OUD' AND ClubCity = 'Dorp'",
       0},
      {"leading blank", club(" Oud", "Dorp"),
       "ClubID FROM Clubs WHERE ClubName = ' Oud' AND ClubCity = 'Dorp'", 0},
      {"tab", club("Oud\t", "Dorp"), "ClubID FROM Clubs WHERE ClubName = 'Oud\t' AND ClubCity = 'Dorp'", 0},
      {"empty city", club("Oud", ""), "ClubID FROM Clubs WHERE ClubName = 'Oud' AND ClubCity = ''", 7004},
      {"no city stored", club("Nul", ""), "ClubID FROM Clubs WHERE ClubName = 'Nul' AND ClubCity = ''", 0},
      {"accent", club("\u00c9t", "X"), "ClubID FROM Clubs WHERE ClubName = '\u00c9t' AND ClubCity = 'X'",
       7006},
      {"other accent", club("\u00e9t", "X"),
       "ClubID FROM Clubs WHERE ClubName = '\u00e9t' AND ClubCity = 'X'", 0},
      {"club licence", clubLicense("KNSA", "C9"),
       "ClubID FROM ClubLicenses WHERE LicenseType = 'KNSA' AND ClubLicense = 'C9'", 7002},
      {"club licence blanks", clubLicense("KNSA ", "C9  "),
       "ClubID FROM ClubLicenses WHERE LicenseType = 'KNSA ' AND ClubLicense = 'C9  '", 7002},
      {"club licence case", clubLicense("KNSA", "c9"),
       "ClubID FROM ClubLicenses WHERE LicenseType = 'KNSA' AND ClubLicense = 'c9'", 0},
      {"shooter licence", shooterLicense("KNSA", "S9"),
       "ShooterID FROM ShooterLicenses WHERE LicenseType = 'KNSA' AND License = 'S9'", 7101},
      {"licence type case", shooterLicense("knsa", "S9"),
       "ShooterID FROM ShooterLicenses WHERE LicenseType = 'knsa' AND License = 'S9'", 0},
      {"shooter name", shooter("Oud", "Bep"),
       "ShooterID FROM Shooters WHERE LastName = 'Oud' AND FirstName = 'Bep'", 7101},
      {"shooter name case", shooter("oud", "bep"),
       "ShooterID FROM Shooters WHERE LastName = 'oud' AND FirstName = 'bep'", 0},
      {"start number", participant("7"), "ParticipantID FROM Participants WHERE RegisterCode = '7'" + where,
       seven},
      {"start number blank", participant("7 "),
       "ParticipantID FROM Participants WHERE RegisterCode = '7 '" + where, seven},
      {"start number zero", participant("07"),
       "ParticipantID FROM Participants WHERE RegisterCode = '07'" + where, 0},
      {"other competition", participant("8"),
       "ParticipantID FROM Participants WHERE RegisterCode = '8'" + where, 0},
      {"team", team(3), "TeamID FROM Teams WHERE TeamNumber = 3" + where, 7301},
      {"no team", team(4), "TeamID FROM Teams WHERE TeamNumber = 4" + where, 0},
      {"program", program(5), "ProgramID FROM Programs WHERE ProgramNumber = 5" + where, 7401},
      {"no program", program(6), "ProgramID FROM Programs WHERE ProgramNumber = 6" + where, 0},
      {"program moment", programAt(15, 9, 30),
       "ProgramID FROM Programs WHERE ProgramDate = '2008-03-15' AND BeginTime = '09:30'" + where, 7401},
      {"other minute", programAt(15, 9, 31),
       "ProgramID FROM Programs WHERE ProgramDate = '2008-03-15' AND BeginTime = '09:31'" + where, 0},
      {"other day", programAt(16, 9, 30),
       "ProgramID FROM Programs WHERE ProgramDate = '2008-03-16' AND BeginTime = '09:30'" + where, 0},
  };
  for (const TCase &c : cases)
  {
    // Each on its own: an object met before would answer first.
    const auto manager = NewManager();
    EXPECT_EQ(c.Find(*manager->AddLine()), c.Expected) << c.What;
    // "Key FROM ...": the lowest key of the rows the database matches.
    const QVariant stored =
        Column(QStringLiteral("SELECT MIN(%1) %2").arg(c.Query.section(u' ', 0, 0), c.Query.section(u' ', 1)))
            .value(0);
    // MIN over no rows is null, which is read as 0 here, the same value StoredIdOf gives for a new
    // object.
    EXPECT_EQ(stored.isNull() ? 0 : stored.toInt(), c.Expected) << c.What << " (the database's match)";
  }

  // A text the database refuses as a key stops the import, as it always has.
  const auto manager = NewManager();
  // An overlong name and a licence holding the euro sign are refused by the database while the
  // find reads. The throw leaves the find; it is not turned into a null or a new object.
  EXPECT_ANY_THROW(manager->AddLine()->SetClubByName(QString(81, u'x'), QStringLiteral("Dorp")));
  EXPECT_ANY_THROW(
      manager->AddLine()->SetShooterByLicense(QStringLiteral("KNSA"), QStringLiteral("\u20ac1")));
}

// Shows that a manager made with a default club gives it to shooters that name no club, both as
// the participant's club and as the shooter's main club.
TEST_F(ImportStartlistTest, ShooterWithoutClubTakesTheDefaultClub)
{
  // The ID comes from the GEN_CLUBID generator, so it is read back by name before the manager is
  // made.
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName) VALUES (GEN_ID(GEN_CLUBID, 1), 'Thuis')"));
  const int home = Value(QStringLiteral("SELECT ClubID FROM Clubs WHERE ClubName = 'Thuis'")).toInt();
  const auto manager = NewManager(home);
  TImportLine *line = manager->AddLine();
  line->SetShooterByName(QStringLiteral("Visser"), QStringLiteral("Kees"));
  line->SetParticipantByStartNumber(QStringLiteral("21"));
  line->SetDisciplineCode(QStringLiteral("10.1"));
  manager->Store();
  // The default club is written both to the participant and to the new shooter's MainClubID.
  EXPECT_EQ(
      Rows(QStringLiteral("Participants p JOIN Shooters s ON s.ShooterID = p.ShooterID WHERE p.ClubID = %1 "
                          "AND s.MainClubID = %1 AND s.LastName = 'Visser'")
               .arg(home)
               .toLatin1()
               .constData()),
      1);
}

// Bad files must fail with the file's name and leave all six tables empty. Text that looks like
// SQL or markup must be stored exactly as written.
TEST_F(ImportStartlistTest, BadFilesStoreNothingOrStoreHostileTextAsText)
{
  struct TCase
  {
    const char *Name;
    QByteArray Content;
    bool Fails;
  };
  // The apostrophe, semicolons and comment marker must reach the column as plain characters. The
  // checks below compare the stored text with this literal.
  const QByteArray hostile = "'); DROP TABLE Clubs;--";
  // Fails marks the files that must end the run. The date and hostile files must import one
  // participant each.
  const TCase cases[] = {
      {"open-quote.csv", "L1;\"Jansen;Piet;;;C1;Club;Stad;1;10.1;;\r\n", true},
      {"lane.csv", "L1;Jansen;Piet;;;C1;Club;Stad;1;10.1;1;a\r\n", true},
      {"garbage.xlsx", QByteArray("PK\x03\x04\xff\xfe garbage", 14), true},
      {"garbage.xls", QByteArray::fromHex("00ff10ab7799"), true},
      {"truncated.xml", "<Startlist><StarterRecord><StartID><StartNo>1</Sta", true},
      {"entity.xml",
       "<!DOCTYPE Startlist [<!ENTITY x SYSTEM "
       "\"file:///etc/passwd\">]><Startlist><StarterRecord><Club><ID>C1</ID>"
       "<Name>&x;</Name></Club></StarterRecord></Startlist>",
       true},
      {"date.csv", "L1;Jansen;Piet;31-02-2008;;C1;Club;Stad;1;10.1;;\r\n", false},
      {"hostile.csv", "L1;\"" + hostile + "\";<script>;;;C1;\"" + hostile + "\";<script>;1;10.1;;\r\n",
       false},
      {"hostile.xml",
       "<Startlist><StarterRecord><StartID><StartNo>1</StartNo></StartID><Shooter><SportPassID>L1</"
       "SportPassID>"
       "<FamilyName>" +
           hostile +
           "</FamilyName><GivenName>&lt;script&gt;</GivenName></Shooter><Club><ID>C1</ID>"
           "<Name>" +
           hostile +
           "</Name></Club><Discipline><MajorGermanRule>10.1</MajorGermanRule></Discipline>"
           "</StarterRecord></Startlist>",
       false},
  };
  // Each case starts without participants, shooters and clubs, deleted in that order so no row
  // still refers to a deleted one.
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    Exec(QStringLiteral("DELETE FROM Participants"));
    Exec(QStringLiteral("DELETE FROM Shooters"));
    Exec(QStringLiteral("DELETE FROM Clubs"));
    const QString path = WriteFile(QLatin1String(c.Name), c.Content);
    // The extension picks the reader as the import window does. Everything that is not .xml goes
    // to the table reader.
    const bool xml = path.endsWith(QStringLiteral(".xml"));
    QString error;
    try
    {
      if (xml)
        ImportXml(path);
      else
        ImportTable(path, MapAll);
    }
    catch (const Exception &e)
    {
      error = e.Message();
    }
    // A failing file must name itself in the message and leave every counted table empty.
    if (c.Fails)
    {
      EXPECT_TRUE(error.contains(QLatin1String(c.Name))) << error.toStdString();
      EXPECT_EQ(TableCounts(), (QList<int>{0, 0, 0, 0, 0, 0}));
      continue;
    }
    // A file that does not fail must raise nothing and yield exactly one participant.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(Rows("Participants"), 1);
    // 31-02-2008 is not a date. The row is still imported, with a null birthdate.
    if (QLatin1String(c.Name) == QLatin1String("date.csv"))
      EXPECT_TRUE(IsNull(QStringLiteral("SELECT Birthdate FROM Shooters")));
    else
    {
      // In the CSV the hostile text is quoted so that its semicolons stay in one cell. In the XML,
      // &lt;script&gt; is decoded to <script>.
      EXPECT_EQ(Value(QStringLiteral("SELECT LastName FROM Shooters")).toString(),
                QString::fromLatin1(hostile));
      EXPECT_EQ(Value(QStringLiteral("SELECT FirstName FROM Shooters")).toString(),
                QStringLiteral("<script>"));
      EXPECT_EQ(Value(QStringLiteral("SELECT ClubName FROM Clubs")).toString(), QString::fromLatin1(hostile));
    }
  }
}

// Two clubs are stored in one store. The second has a name too long for the database, and the
// whole store must roll back.
TEST_F(ImportStartlistTest, FailedStoreLeavesNothing)
{
  // A club name longer than its column fails at the store, after the
  // first club went in within the same transaction.
  const auto manager = NewManager();
  TImportLine *line = manager->AddLine();
  line->SetClubByName(QStringLiteral("Eerst"), QStringLiteral("Stad"));
  TImportLine *bad = manager->AddLine();
  // SetClubByLicense returns the club so that the test can set its name to 200 characters. The
  // failure shows only at the store.
  bad->SetClubByLicense(QStringLiteral("KNSA"), QStringLiteral("C1"))->SetClubName(QString(200, u'x'));
  EXPECT_THROW(manager->Store(), Exception);
  // Club Eerst was written before the failing one, and it is gone as well.
  EXPECT_EQ(Rows("Clubs"), 0);
  // The statistics count only what stayed stored, so the rolled-back insert is not counted.
  EXPECT_EQ(manager->Statistics().ClubsInserted, 0);
}

// One import is one unit of work: a statement failing anywhere, while the
// finds read or while the store writes, reaches the caller and leaves the
// database as it was, though rows before it were already stored.
TEST_F(ImportStartlistTest, AnImportFailingAtAnyStatementStoresNothing)
{
  // The file is written once. Every run below reads the same KRows file.
  const QString path = WriteFile(QStringLiteral("start.csv"), KRows);
  // As the import window runs it.
  const auto run = [&](TFwCustomSQLTransaction &transaction)
  {
    TImportManager manager(transaction, *FCache);
    TImportCSVStartlist reader;
    reader.SetFileName(path);
    reader.SetDateFormat(QStringLiteral("dd-mm-yyyy"));
    MapAll(reader.Mappings());
    reader.Read(manager);
    manager.Store();
  };
  const QList<int> before = TableCounts();
  // Counts the statements one whole import issues. The counting run must leave the tables as they
  // were, which the next assertion checks.
  const int calls = StatementsOf(FConnection.get(), run);
  ASSERT_GT(calls, 10);
  ASSERT_EQ(TableCounts(), before);
  // Every chosen point makes the run fail at that statement, whether during the finds or during
  // the store.
  for (const int failAt : FailurePoints(calls))
  {
    SCOPED_TRACE(failAt);
    TStatementFailingTransaction failing(FConnection.get(), failAt);
    const QString message = ErrorOfUnitOfWork(failing, run);
    // A store error names the file and line before the database's message.
    EXPECT_TRUE(message.endsWith(TStatementFailingTransaction::FailureMessage())) << message.toStdString();
    // The count stops at the failing statement, so no statement runs after the failure.
    EXPECT_EQ(failing.Calls(), failAt);
    EXPECT_EQ(TableCounts(), before);
  }
  // A failure point of 0 lets every statement pass. The run must then issue the same number of
  // statements and store the KRows result.
  TStatementFailingTransaction whole(FConnection.get(), 0);
  EXPECT_EQ(ErrorOfUnitOfWork(whole, run), QString());
  EXPECT_EQ(whole.Calls(), calls);
  // The KRows result is one club, two shooters, one participant, no team, one program and one
  // lane, as in the first table test.
  EXPECT_EQ(TableCounts(), (QList<int>{before[0] + 1, before[1] + 2, before[2] + 1, before[3], before[4] + 1,
                                       before[5] + 1}));
}

// An error while storing names the line of the file that brought the
// object, as reading errors do; a quoted cell over two lines counts both.
TEST_F(ImportStartlistTest, StoreErrorsNameTheLineOfTheFile)
{
  // The 60-character SportPassID is the value that fails at the store in the XML case.
  const QByteArray tooLong(60, 'x');
  const struct
  {
    const char *Name;
    QByteArray Content;
    const char *Where;
  } cases[] = {
      {"store.csv",
       "L1;Jansen;Piet;;;C1;Club;Stad;1;10.1;;\r\nL2;\"Smit\r\nvan\";Jan;;;C2;Club2;Stad;2;10.1;;\r\n"
       "L3;Visser;Kees;;;C3;" +
           QByteArray(200, 'y') + ";Stad;3;10.1;;\r\n",
       ", regel 4: "},
      {"store.xml",
       "<Startlist>\n<StarterRecord><Shooter><SportPassID>L1</SportPassID></Shooter><Club><ID>C1</ID></Club>"
       "</StarterRecord>\n<StarterRecord>\n<Shooter><SportPassID>" +
           tooLong + "</SportPassID></Shooter><Club><ID>C1</ID></Club></StarterRecord>\n</Startlist>\n",
       ", regel 3: "},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Name);
    const QString path = WriteFile(QLatin1String(c.Name), c.Content);
    QString error;
    try
    {
      if (path.endsWith(QStringLiteral(".xml")))
        ImportXml(path);
      else
        ImportTable(path, MapAll);
    }
    catch (const Exception &e)
    {
      error = e.Message();
    }
    // The message must start with the path in native separators, followed by the line marker. The
    // reason comes after that.
    EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(path) + QLatin1String(c.Where)))
        << error.toStdString();
    // The first, valid record was also rolled back, so nothing stays in any table.
    EXPECT_EQ(TableCounts(), (QList<int>{0, 0, 0, 0, 0, 0}));
  }
}

// Writes a 2000-row workbook with typed cells. It checks that numbers and dates arrive as values,
// and that both the reader and the store report progress.
TEST_F(ImportStartlistTest, ExcelCellsArriveTypedAndLongTablesReportProgress)
{
  // A workbook written by the export side: numbers and dates as cells.
  const QString path = FDir.filePath(QStringLiteral("start.xlsx"));
  {
    // Twelve fields named F0 to F11 match MapAll's column positions. Fields 4, 7, 10 and 11 are
    // left without values.
    TXLSDataInterface out;
    out.SetFileName(path);
    for (int i = 0; i < 12; ++i)
      out.Fields().AddField()->SetName(QStringLiteral("F%1").arg(i));
    ASSERT_TRUE(out.OpenWrite());
    for (int row = 1; row <= 2000; ++row)
    {
      out.Append();
      out.Fields().GetItem(0)->SetValue(QStringLiteral("L%1").arg(row));
      out.Fields().GetItem(1)->SetValue(QStringLiteral("Naam %1").arg(row));
      out.Fields().GetItem(2)->SetValue(QStringLiteral("Voor"));
      // A date cell, not text. The date format given to the reader is not needed to read it.
      out.Fields().GetItem(3)->SetValue(QDate(1980, 3, 15));
      out.Fields().GetItem(5)->SetValue(QStringLiteral("C1"));
      out.Fields().GetItem(6)->SetValue(QStringLiteral("Club"));
      // A numeric start number. Row 1999 must be stored as the code 1999, without a decimal part.
      out.Fields().GetItem(8)->SetValue(double(row));
      out.Fields().GetItem(9)->SetValue(QStringLiteral("10.1"));
    }
    out.Close();
  }
  TImportCSVStartlist reader;
  reader.SetFileName(path);
  reader.SetDateFormat(QStringLiteral("dd-mm-yyyy"));
  MapAll(reader.Mappings());
  // Program and lane are unmapped, so no programs or lanes are made for the 2000 rows.
  reader.Mappings().ProgramNumber = -1;
  reader.Mappings().LaneNumber = -1;
  int lastDone = 0;
  int lastTotal = 0;
  // Only the last call is kept. It must report 2000 of 2000.
  reader.Progress = [&](int done, int total)
  {
    lastDone = done;
    lastTotal = total;
  };
  const auto manager = NewManager();
  int storeCalls = 0;
  // More than ten store progress calls for 2000 rows show that the store reports as it goes, not
  // once at the end.
  manager->Progress = [&](int, int) { ++storeCalls; };
  reader.Read(*manager);
  manager->Store();
  EXPECT_EQ(lastDone, 2000);
  EXPECT_EQ(lastTotal, 2000);
  EXPECT_GT(storeCalls, 10);
  EXPECT_EQ(manager->Statistics().ParticipantsInserted, 2000);
  EXPECT_EQ(Rows("Participants WHERE RegisterCode = '1999'"), 1);
  EXPECT_EQ(Rows("Shooters WHERE Birthdate = '1980-03-15'"), 2000);
}

// Parses text with FixedFormatSettings and a chosen short date format. A time after the date is
// accepted; impossible dates, other separators and empty text are not.
TEST(DateTextParse, FollowsTheFormatsOrder)
{
  TFormatSettings settings = FixedFormatSettings();
  struct TCase
  {
    const char *Format;
    const char *Text;
    bool Ok;
    TDateTime Expected;
  };
  const TCase cases[] = {
      {"dd-mm-yyyy", "15-03-2008", true, EncodeDate(2008, 3, 15)},
      {"mm-dd-yyyy", "03-15-2008", true, EncodeDate(2008, 3, 15)},
      {"yyyy-mm-dd", "2008-03-15", true, EncodeDate(2008, 3, 15)},
      {"dd-mm-yyyy", "15-03-2008 09:30", true, EncodeDateTime(2008, 3, 15, 9, 30, 0, 0)},
      {"dd-mm-yyyy", "31-02-2008", false, 0},
      {"dd-mm-yyyy", "15/03/2008", false, 0},
      {"dd-mm-yyyy", "abc", false, 0},
      {"dd-mm-yyyy", "", false, 0},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Text);
    settings.ShortDateFormat = QLatin1String(c.Format);
    // -7 is preset so that a failed parse can be seen to leave the output untouched.
    TDateTime value = -7;
    EXPECT_EQ(TryStrToDateTime(QLatin1String(c.Text), settings, value), c.Ok);
    EXPECT_DOUBLE_EQ(value, c.Ok ? c.Expected : -7);
  }
}

// ---- the dialogs ---------------------------------------------------------------

namespace
{
// Looks a widget up by object name. A missing child is recorded as a failure naming it, and the
// null is still returned.
template <class T> T *Child(QObject &parent, const char *name)
{
  T *child = parent.findChild<T *>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Dialog tests run with the Dutch start language, and message boxes are captured instead of shown.
class ImportDialogsTest : public ImportStartlistTest
{
protected:
  void SetUp() override
  {
    ImportStartlistTest::SetUp();
    // The expected texts, such as the report lines and the not-imported reasons, are in Dutch, so
    // the language is fixed before any dialog is built.
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    // The handler records each box's text and answers 1. The previous handler is kept so that
    // TearDown can restore it.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Boxes << request.Text;
          return 1;
        });
  }

  void TearDown() override
  {
    // Restored before the base teardown, so that later tests get the handler they had before.
    SetMessageBoxHandler(FPrevious);
    ImportStartlistTest::TearDown();
  }

  // A CSV whose header row holds the mapping dialog's label texts.
  QString WriteLabelledCsv()
  {
    // The label texts come from a real mapping dialog and are written in capitals. The automatic
    // mapping must therefore match them regardless of case.
    TfrmImportCSVStartlist labels;
    QStringList header;
    for (const char *name : {"lblLicense", "lblLastName", "lblFirstName", "lblBirthday", "lblGender",
                             "lblClubLicense", "lblClubName", "lblClubLocation", "lblRegisterID",
                             "lblDisciplineCode", "lblProgramNumber", "lblLaneNumber"})
      header << Child<QLabel>(labels, name)->text().toUpper();
    // One header row followed by the three KRows rows.
    return WriteFile(QStringLiteral("start.csv"), header.join(u';').toLatin1() + "\r\n" + KRows);
  }

  TMessageBoxHandler FPrevious;
  QStringList Boxes;
};
} // namespace

// ColumnLetter counts like spreadsheet columns: 0 is A, 25 is Z, 26 is AA, and 52 = 2*26 + 0 gives
// BA.
TEST_F(ImportDialogsTest, MappingDialogMapsLabelledColumnsAndShowsLetters)
{
  EXPECT_EQ(TfrmImportCSVStartlist::ColumnLetter(0), QStringLiteral("A"));
  EXPECT_EQ(TfrmImportCSVStartlist::ColumnLetter(25), QStringLiteral("Z"));
  EXPECT_EQ(TfrmImportCSVStartlist::ColumnLetter(26), QStringLiteral("AA"));
  EXPECT_EQ(TfrmImportCSVStartlist::ColumnLetter(52), QStringLiteral("BA"));

  TImportCSVStartlist reader;
  reader.SetFileName(WriteLabelledCsv());
  TfrmImportCSVStartlist form;
  form.SetReader(reader);
  // "Verenigingsnaam" above the club names, in capitals: mapped by itself.
  QComboBox *clubName = Child<QComboBox>(form, "cbFieldClubName");
  EXPECT_EQ(clubName->currentData().toInt(), 7);
  EXPECT_EQ(Child<QComboBox>(form, "cbFieldProgramNumber")->currentData().toInt(), 11);
  // The header has no category column, so the category stays unmapped at -1.
  EXPECT_EQ(Child<QComboBox>(form, "cbFieldCategoryCode")->currentIndex(), -1);
  auto *grid = Child<QTableWidget>(form, "sgExampleData");
  // Four rows, the header and three data rows. Row 1, column 8 shows Jansen's start number as the
  // text 007, with its leading zeros.
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(grid->columnCount(), 12);
  EXPECT_EQ(grid->horizontalHeaderItem(11)->text(), QStringLiteral("L"));
  EXPECT_EQ(grid->item(1, 8)->text(), QStringLiteral("007"));

  // Delete unmaps a value.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  // Delete on a focused combo clears its selection, which unmaps that field.
  QApplication::sendEvent(clubName, &del);
  EXPECT_EQ(clubName->currentIndex(), -1);

  // No header rows: the items are the column letters.
  Child<QLineEdit>(form, "edHeaderRows")->setText(QStringLiteral("0"));
  EXPECT_TRUE(clubName->itemText(0).endsWith(QStringLiteral(" A")));
  EXPECT_TRUE(clubName->itemText(11).endsWith(QStringLiteral(" L")));
  // The header row count goes back to 1 before confirming, so the reader still skips the header.
  Child<QLineEdit>(form, "edHeaderRows")->setText(QStringLiteral("1"));

  Child<QComboBox>(form, "cbDateFormat")->setEditText(QStringLiteral("dd-mm-yyyy"));
  // The import button confirms the dialog. ApplyToReader then copies the mapping and date format
  // into the reader.
  Child<QPushButton>(form, "btnImport")->click();
  EXPECT_TRUE(form.Confirmed());
  form.ApplyToReader();
  // The club name was unmapped by Delete and stays at -1. The city and lane keep the columns the
  // labels gave them.
  EXPECT_EQ(reader.Mappings().ClubName, -1);
  EXPECT_EQ(reader.Mappings().ClubCity, 7);
  EXPECT_EQ(reader.Mappings().LaneNumber, 11);
  EXPECT_EQ(reader.DateSettings().ShortDateFormat, QStringLiteral("dd-mm-yyyy"));
}

// Runs a labelled CSV through the import window. It checks that the reader is chosen from the
// file's extension, then checks the report text and that Run is disabled afterwards.
TEST_F(ImportDialogsTest, ImportDialogRunsATableAndReportsFromTheTop)
{
  TfrmImportFromFile form(nullptr, FConnection.get(), FCache.get());
  auto *file = Child<QLineEdit>(form, "feImportFile");
  // The uppercase .XML extension still selects the SDF start-list reader, while .txt selects the
  // table reader.
  file->setText(QStringLiteral("/tmp/list.XML"));
  EXPECT_TRUE(Child<QRadioButton>(form, "rbImportSDFOpenXMLStartlist")->isChecked());
  EXPECT_TRUE(Child<QPushButton>(form, "btnRun")->isEnabled());
  file->setText(QStringLiteral("/tmp/list.txt"));
  EXPECT_TRUE(Child<QRadioButton>(form, "rbImportCSV_XLS")->isChecked());

  file->setText(WriteLabelledCsv());
  // Replaces the modal mapping dialog with one that is filled in and applied without being shown.
  // Returning true lets the import go on.
  form.ExecuteMapping = [](TImportCSVStartlist &reader)
  {
    TfrmImportCSVStartlist mapping;
    mapping.SetReader(reader);
    mapping.findChild<QComboBox *>(QStringLiteral("cbDateFormat"))->setEditText(QStringLiteral("dd-mm-yyyy"));
    mapping.ApplyToReader();
    return true;
  };
  Child<QPushButton>(form, "btnRun")->click();
  EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
  // The counts come first, then two empty lines, the heading, another empty line, and the rows not
  // imported with their reasons.
  EXPECT_EQ(
      form.Report().split(u'\n'),
      (QStringList{QStringLiteral("1 verenigingen ingevoegd"), QStringLiteral("2 schutters ingevoegd"),
                   QStringLiteral("1 deelnemers ingevoegd"), QString(), QString(),
                   QStringLiteral("Niet geïmporteerd:"), QString(),
                   QStringLiteral("L2;Smit;Jan;01-01-1990;X;c1;Club Een;Stad;8;ZZ;;  (discipline code "
                                  "\"ZZ\" bestaat niet in deze competitie)"),
                   QStringLiteral(";;;;;;;;9;10.1;;  (geen vereniging en geen schutter: de licentie of de "
                                  "naam ontbreekt)")}));
  EXPECT_FALSE(Child<QPushButton>(form, "btnRun")->isEnabled());
  EXPECT_EQ(Rows("Participants WHERE RegisterCode = '7'"), 1);
}

// A chosen default club is shown and kept. A file without starter records gives the "Geen" lines,
// and a broken file shows one box while storing nothing.
TEST_F(ImportDialogsTest, ImportDialogReportsNothingAndShowsFailures)
{
  Exec(
      QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (GEN_ID(GEN_CLUBID, 1), 'Thuis', "
                     "'Dorp')"));
  TfrmImportFromFile form(nullptr, FConnection.get(), FCache.get());
  // The chooser is replaced. It fills the club as a user's choice would and returns true to accept
  // it.
  form.ChooseClub = [](TClubBO &club)
  {
    club.SetClubID(1);
    club.SetClubName(QStringLiteral("Thuis"));
    club.SetClubCity(QStringLiteral("Dorp"));
    return true;
  };
  Child<QPushButton>(form, "btnChooseClub")->click();
  // The club field shows the name and the city joined by " - ".
  EXPECT_EQ(Child<QLineEdit>(form, "edClub")->text(), QStringLiteral("Thuis - Dorp"));
  EXPECT_EQ(form.DefaultClubID(), 1);

  // The Other element is not a starter record, so all three counts are zero and the report holds
  // only the three "Geen" lines.
  Child<QLineEdit>(form, "feImportFile")
      ->setText(WriteFile(QStringLiteral("empty.xml"), "<Startlist><Other/></Startlist>"));
  Child<QPushButton>(form, "btnRun")->click();
  EXPECT_EQ(form.Report().split(u'\n'), (QStringList{QStringLiteral("Geen verenigingen geïmporteerd"),
                                                     QStringLiteral("Geen schutters geïmporteerd"),
                                                     QStringLiteral("Geen deelnemers geïmporteerd")}));

  // A failing file: one message naming it, nothing stored.
  Child<QLineEdit>(form, "feImportFile")
      ->setText(WriteFile(QStringLiteral("broken.xml"), "<Startlist><StarterRecord>"));
  // The click is delivered as an event. Exactly one captured box must name broken.xml.
  ClickAsEvent(*Child<QPushButton>(form, "btnRun"));
  ASSERT_EQ(Boxes.size(), 1);
  EXPECT_TRUE(Boxes.at(0).contains(QStringLiteral("broken.xml"))) << Boxes.at(0).toStdString();
  // The club Thuis inserted above is the only row. The broken file added nothing.
  EXPECT_EQ(Rows("Clubs"), 1);
}

// A locale that writes months as names gives no date format the reader can
// use: the mapping dialog then proposes day-month-year with "-", which reads
// 24-12-1985; the items that follow use the same separator.
TEST_F(ImportDialogsTest, MappingDialogProposesANumericDateFormatThatReadsDayMonthYear)
{
  // The default locale is kept so that it can be restored, since the dialog builds its date
  // formats from the default locale.
  const QLocale previous;
  // In the C locale, both the first two items and the current text are dd-mm-yyyy.
  QLocale::setDefault(QLocale::c());
  {
    TfrmImportCSVStartlist form;
    auto *format = Child<QComboBox>(form, "cbDateFormat");
    EXPECT_EQ(format->itemText(0), QStringLiteral("dd-mm-yyyy"));
    EXPECT_EQ(format->itemText(1), QStringLiteral("dd-mm-yyyy"));
    EXPECT_EQ(format->currentText(), QStringLiteral("dd-mm-yyyy"));
  }
  // The Dutch locale also gives dd-mm-yyyy as the current format.
  QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  {
    TfrmImportCSVStartlist form;
    EXPECT_EQ(Child<QComboBox>(form, "cbDateFormat")->currentText(), QStringLiteral("dd-mm-yyyy"));
  }
  // Restored so that later tests see the default locale they started with.
  QLocale::setDefault(previous);

  // A reader with the proposed format must read 24-12-1985 as 24 December 1985.
  TImportCSVStartlist reader;
  reader.SetDateFormat(QStringLiteral("dd-mm-yyyy"));
  TDateTime value = 0;
  ASSERT_TRUE(TryStrToDate(QStringLiteral("24-12-1985"), reader.DateSettings(), value));
  EXPECT_EQ(DateTimeToQDate(value), QDate(1985, 12, 24));
}

} // namespace import_startlist_test
