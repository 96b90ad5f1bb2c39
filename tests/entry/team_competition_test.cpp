// The team match panel against a real database, driven as the user drives
// it, and its result sheet filled into a copy of a small template.

#include "two_team_panel_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include "app/client_dataset.h"
#include "app/general_texts.h"
#include "app/main_window_services.h"
#include "entry/geb_export.h"
#include "entry/result_entry.h"
#include "entry/ui/participant_open_match_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/participants_team_competition_form.h"
#include "entry/ui/result_edit_form.h"
#include "entry/xlsx_template.h"
#include "framework/exceptions.h"
#include "model/team_competition_settings.h"

namespace team_competition_test
{

namespace
{
// The least workbook a spreadsheet program opens: one sheet with a styled
// licence cell in row 11.
void WriteTemplate(const QString &file)
{
  const std::pair<const char *, const char *> parts[] = {
      {"[Content_Types].xml",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)"},
      {"_rels/.rels",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
      {"xl/workbook.xml",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="GEB" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
      {"xl/worksheets/sheet1.xml",
       R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="11"><c r="B11" s="5"/><c r="L11"><f>SUM(G11:K11)</f></c></row></sheetData></worksheet>)"},
  };
  // An ASSERT inside this void helper returns only from the helper, so a failed open stops writing
  // the template while the calling test goes on and fails later on the missing or broken file.
  QuaZip zip(file);
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  for (const auto &[name, data] : parts)
  {
    // A fresh QuaZipFile is made for each part; each entry is opened under its name, written and
    // closed before the next one is opened.
    QuaZipFile out(&zip);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly, QuaZipNewInfo(QLatin1String(name))));
    out.write(data);
    out.close();
  }
  // Closing the archive writes the zip's central directory; without it the file cannot be opened
  // as a workbook.
  zip.close();
}
} // namespace

// The fixture gets 5 as the competition type, which its SetUp writes into every row of
// Competitions before loading the test competition.
class TeamPanelTest : public TwoTeamPanelTest
{
protected:
  TeamPanelTest() : TwoTeamPanelTest(5) {}

  // The handicap goes into the SQL as raw text, so the default "NULL" stores a SQL NULL and "2.5"
  // or "-1" a number. The ID comes from the generator and ShootOffInnerTen is always 0.
  void AddSlot(int team, int position, int participant, const QString &handicap = QStringLiteral("NULL"))
  {
    Exec(QStringLiteral(
             "INSERT INTO TeamMatchParticipants (TeamMatchParticipantID, CompetitionID, TeamNumber, "
             "TeamPosition, ParticipantID, HandicapScore, ShootOffInnerTen) VALUES "
             "(GEN_ID(GEN_TEAMMATCHPARTICIPANTID, 1), %1, %2, %3, %4, %5, 0)")
             .arg(Competition)
             .arg(team)
             .arg(position)
             .arg(participant)
             .arg(handicap));
  }

  // A total of whole rings in shots of 10 and a rest; the tenths of the
  // first shot never count.
  void Shoot(int participant, int total)
  {
    // For 95 the loop takes 10 at rest 95, 85, … 15 and then 5, giving nine tens and a 5. The
    // first shot then becomes 10.4, and the panel must still show 95. A total of 91 gives nine
    // tens and a 1.
    std::vector<double> shots;
    for (int rest = total; rest > 0; rest -= 10)
      shots.push_back(std::min(rest, 10));
    shots.front() += 0.4;
    StoreShots(participant, shots);
  }

  // The handicap comes back as text, with the literal 'NULL' for an empty column, so tests can
  // tell a cleared handicap from zero. The query matches on the participant alone and expects one
  // slot per participant.
  QString StoredHandicap(int participant)
  {
    return Value(QStringLiteral("SELECT COALESCE(CAST(HandicapScore AS VARCHAR(20)), 'NULL') FROM "
                                "TeamMatchParticipants WHERE ParticipantID = %1")
                     .arg(participant))
        .toString();
  }

  // The copy is changed, not the argument. Expected texts such as "2.5" are thus compared in the
  // decimal separator the grid uses under the user's locale.
  static QString Number(const QString &text)
  {
    QString shown = text;
    return shown.replace(u'.', UserDecimalSeparator());
  }
};

TEST_F(TeamPanelTest, GridsShowPositionsReservesAndTheBestThreeWithHandicaps)
{
  // With the handicap of 2.5 on position 1, the totals of team 1 become 97.5, 90, 96, 80 and 99.
  // Position 5 is the reserve row.
  const int totals[5] = {95, 90, 96, 80, 99};
  for (int position = 1; position <= 5; ++position)
  {
    const int participant = NewParticipant(false, QStringLiteral("Thuis%1").arg(position));
    Shoot(participant, totals[position - 1]);
    AddSlot(1, position, participant, position == 1 ? QStringLiteral("2.5") : QStringLiteral("NULL"));
  }
  // The visitor is team 2's only shooter, at position 3: 91 with a handicap of -1 gives 90, which
  // is also that team's total.
  const int visitor = NewParticipant(false, QStringLiteral("Gast"));
  Shoot(visitor, 91);
  AddSlot(2, 3, visitor, QStringLiteral("-1"));

  TfrmParticipantsTeamCompetition form;
  form.LoadParticipants();
  // Six rows: a caption row 0 and positions 1 to 5. The columns read here are 1 for the name, 2
  // for the score, 3 for the handicap and 4 for the score with handicap.
  for (int team = 1; team <= 2; ++team)
    EXPECT_EQ(form.sgTeam(team)->rowCount(), 6) << team;
  EXPECT_EQ(Cell(form, 1, 0, 1), QStringLiteral("Deelnemer"));
  EXPECT_EQ(Cell(form, 1, 1, 1), QStringLiteral("Thuis1, Piet"));
  EXPECT_EQ(Cell(form, 1, 1, 2), QStringLiteral("95"));
  EXPECT_EQ(Cell(form, 1, 1, 3), Number(QStringLiteral("2.5")));
  EXPECT_EQ(Cell(form, 1, 1, 4), Number(QStringLiteral("97.5")));
  EXPECT_EQ(Cell(form, 1, 2, 4), QStringLiteral("90"));
  // The reserve's 99 is shown but never counts: 97 + 96 + 90.
  EXPECT_EQ(Cell(form, 1, 5, 4), QStringLiteral("99"));
  // The team total text ends in a space, and the half from 97.5 does not show: 97.5 + 96 + 90
  // reads as 283.
  EXPECT_EQ(form.TeamTotal(1)->text(), QStringLiteral("283 "));
  EXPECT_EQ(Cell(form, 2, 3, 4), QStringLiteral("90"));
  EXPECT_EQ(form.TeamTotal(2)->text(), QStringLiteral("90 "));
  EXPECT_EQ(Cell(form, 2, 1, 4), QString());

  // Row 5 is shaded as a reserve; the current cell is light green.
  const QColor reserve(0xFF, 0xCF, 0xCF);
  // Only the grid of the team passed to SetCurrentCell shades the current cell, in column 2 of its
  // row. The same cell on team 1 must not be green.
  const QColor current(0xCF, 0xFF, 0xCF);
  form.SetCurrentCell(2, 1);
  for (int team = 1; team <= 2; ++team)
  {
    EXPECT_EQ(form.sgTeam(team)->item(5, 1)->background().color(), reserve) << team;
    // With the default settings only row 5 is a reserve, so row 4 is left unshaded.
    EXPECT_NE(form.sgTeam(team)->item(4, 1)->background().color(), reserve) << team;
  }
  EXPECT_EQ(form.sgTeam(2)->item(1, 2)->background().color(), current);
  EXPECT_NE(form.sgTeam(1)->item(1, 2)->background().color(), current);

  // Fewer counting positions: the grids follow the settings.
  TTeamCompetitionSettings settings;
  // The settings are loaded before the three values are changed, so the values not set here are
  // stored back as they were.
  settings.SetCompetitionID(Competition);
  Load(settings);
  settings.SetMaxTeamParticipants(3);
  settings.SetNonCompetitiveParticipants(2);
  settings.SetParticipantsInTeam(2);
  ASSERT_TRUE(Store(settings));
  // Three positions plus two reserves still make six rows, and row 4 is now shaded. The best two
  // of positions 1 to 3 are 97.5 and 96, which show as 193.
  form.LoadParticipants();
  EXPECT_EQ(form.sgTeam(1)->rowCount(), 6);
  EXPECT_EQ(form.TeamTotal(1)->text(), QStringLiteral("193 "));
  EXPECT_EQ(form.sgTeam(1)->item(4, 1)->background().color(), reserve);
}

TEST_F(TeamPanelTest, HandicapKeysStoreTheValueAndOtherKeysLeaveIt)
{
  const int a1 = NewParticipant(false, QStringLiteral("Aalders"));
  Shoot(a1, 95);
  AddSlot(1, 1, a1);
  TfrmParticipantsTeamCompetition form;
  form.LoadParticipants();

  // A minus on an empty handicap and then 3 give -3, stored at once. The slot's total becomes 95 -
  // 3 = 92, and so does the team total, the slot being the team's only one.
  TypeInValueColumn(form, 1, 1, Qt::Key_Minus, QStringLiteral("-"));
  TypeInValueColumn(form, 1, 1, Qt::Key_3, QStringLiteral("3"));
  EXPECT_EQ(Cell(form, 1, 1, 3), QStringLiteral("-3"));
  EXPECT_EQ(StoredHandicap(a1).toDouble(), -3);
  EXPECT_EQ(Cell(form, 1, 1, 4), QStringLiteral("92"));
  EXPECT_EQ(form.TeamTotal(1)->text(), QStringLiteral("92 "));
  // A second minus turns -3 into 3, so minus flips the sign rather than being typed.
  TypeInValueColumn(form, 1, 1, Qt::Key_Minus, QStringLiteral("-"));
  EXPECT_EQ(StoredHandicap(a1).toDouble(), 3);

  // Enter, Escape, letters and separators keep the stored value.
  for (const auto &[key, text] :
       std::vector<std::pair<int, QString>>{{Qt::Key_Return, QStringLiteral("\r")},
                                            {Qt::Key_Escape, QStringLiteral("\x1b")},
                                            {Qt::Key_A, QStringLiteral("a")},
                                            {Qt::Key_Comma, QStringLiteral(",")}})
    TypeInValueColumn(form, 1, 1, key, text);
  // None of the four keys changed the stored 3 or the text shown.
  EXPECT_EQ(StoredHandicap(a1).toDouble(), 3);
  EXPECT_EQ(Cell(form, 1, 1, 3), QStringLiteral("3"));

  // Nothing reaches 999.
  TypeInValueColumn(form, 1, 1, Qt::Key_9, QStringLiteral("9"));
  TypeInValueColumn(form, 1, 1, Qt::Key_9, QStringLiteral("9"));
  EXPECT_EQ(StoredHandicap(a1).toDouble(), 399);
  // Each backspace drops the last digit: 399, 39, 3, and then an empty cell, stored as NULL.
  TypeInValueColumn(form, 1, 1, Qt::Key_Backspace, QString());
  TypeInValueColumn(form, 1, 1, Qt::Key_Backspace, QString());
  TypeInValueColumn(form, 1, 1, Qt::Key_Backspace, QString());
  EXPECT_EQ(StoredHandicap(a1), QStringLiteral("NULL"));
  // From empty, three nines give 9 and 99. The third nine would make 999, so it is refused and 99
  // stays.
  for (int i = 0; i < 3; ++i)
    TypeInValueColumn(form, 1, 1, Qt::Key_9, QStringLiteral("9"));
  EXPECT_EQ(Cell(form, 1, 1, 3), QStringLiteral("99"));
  EXPECT_EQ(StoredHandicap(a1).toDouble(), 99);

  // Delete clears it.
  TypeInValueColumn(form, 1, 1, Qt::Key_Delete, QString());
  EXPECT_EQ(Cell(form, 1, 1, 3), QString());
  EXPECT_EQ(StoredHandicap(a1), QStringLiteral("NULL"));
  // A position without a slot takes nothing.
  TypeInValueColumn(form, 1, 2, Qt::Key_5, QStringLiteral("5"));
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TeamMatchParticipants")).toInt(), 1);
}

TEST_F(TeamPanelTest, ANewSlotTakesTheHandicapOfTheCompetitionDiscipline)
{
  // The licence type is linked to the competition so that the shooter's licence and its
  // classification rows below can be found for it.
  Exec(QStringLiteral("INSERT INTO LicenseTypes (LicenseType, Description) VALUES ('GEBTEST', 'GEBTEST')"));
  Exec(
      QStringLiteral("INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES (%1, 'GEBTEST')")
          .arg(Competition));
  const int chosen = NewParticipant(false, QStringLiteral("Bakker"));
  const int shooter =
      Value(QStringLiteral("SELECT ShooterID FROM Participants WHERE ParticipantID = %1").arg(chosen))
          .toInt();
  Exec(QStringLiteral(
           "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('L77', 'GEBTEST', %1)")
           .arg(shooter));
  // There are three classification rows for one licence, one per discipline. The slot later gets
  // 2.5, the LG row's value, so only the row of the competition's discipline is used.
  for (const auto &[discipline, handicap] :
       {std::pair{"KK", "7"}, std::pair{"LG", "2.5"}, std::pair{"PI", "4"}})
    Exec(QStringLiteral(
             "INSERT INTO ShooterLicenseClasses (License, LicenseType, DisciplineCode, CategoryCode, "
             "ClassCode, Description, HandicapScore) VALUES ('L77', 'GEBTEST', '%1', 'S', 'A', 'x', %2)")
             .arg(QLatin1String(discipline), QLatin1String(handicap)));
  TfrmParticipantsTeamCompetition form;
  form.LoadParticipants();
  // The current cell picks the slot that the assign action fills: team 2, position 2.
  form.SetCurrentCell(2, 2);
  // The dialog handler must be registered before the action is triggered, since the chooser shows
  // modally inside trigger(). Locate moves the chooser's dataset to the wanted participant before
  // accept.
  AnswerModal<TfrmParticipantsShortCompetition>(
      [chosen](TfrmParticipantsShortCompetition &chooser)
      {
        chooser.cdsParticipants().Locate(QStringLiteral("ParticipantID"), {chosen});
        chooser.accept();
      });
  form.actAssignExistingParticipant->trigger();
  EXPECT_EQ(Value(QStringLiteral("SELECT ParticipantID FROM TeamMatchParticipants WHERE TeamNumber = 2 AND "
                                 "TeamPosition = 2"))
                .toInt(),
            chosen);
  EXPECT_EQ(StoredHandicap(chosen).toDouble(), 2.5);
  EXPECT_EQ(Cell(form, 2, 2, 1), QStringLiteral("Bakker, Piet"));
  EXPECT_EQ(Cell(form, 2, 2, 3), Number(QStringLiteral("2.5")));

  // Without classification rows a slot keeps its handicap (none for a new one).
  const int other = NewParticipant(false, QStringLiteral("Claassen"));
  form.SetCurrentCell(1, 1);
  AnswerModal<TfrmParticipantsShortCompetition>(
      [other](TfrmParticipantsShortCompetition &chooser)
      {
        chooser.cdsParticipants().Locate(QStringLiteral("ParticipantID"), {other});
        chooser.accept();
      });
  form.actAssignExistingParticipant->trigger();
  EXPECT_EQ(StoredHandicap(other), QStringLiteral("NULL"));
}

TEST_F(TeamPanelTest, SlotActionsWorkOnTheCurrentCell)
{
  const int a1 = NewParticipant(false, QStringLiteral("Aalders"));
  AddSlot(1, 1, a1);
  // SetUp cleared all print services. Giving the individual result print a callback that does
  // nothing is what makes the graphic print action visible.
  ResultPrintServices().PrintIndividualResult = [](int, bool, int) {};
  TfrmParticipantsTeamCompetition form;
  form.LoadParticipants();
  EXPECT_TRUE(form.actPrintParticipantResultGraphic->isVisible());
  // The result sheet print waits for its print.
  EXPECT_FALSE(form.actPrintTeamCompetitionResults->isVisible());

  form.SetCurrentCell(1, 1);
  bool live = false;
  // The handler records whether the result form opened in live entry and then cancels it. F5 on
  // the grid opens that form for the current slot.
  AnswerResultEditCancelled(live);
  TypeKey(form.sgTeam(1), Qt::Key_F5);
  EXPECT_TRUE(live);

  // Deleting empties the slot: its row in TeamMatchParticipants goes, the participant stays and
  // the grid's name cell shows empty text.
  form.actDelete->trigger();
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TeamMatchParticipants")).toInt(), 0);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM Participants WHERE ParticipantID = %1").arg(a1)).toInt(), 1);
  EXPECT_EQ(Cell(form, 1, 1, 1), QString());

  // The shooter is inserted straight into the database. RefreshCaches is then called, before the
  // participant editor is asked to use shooter 690.
  Exec(QStringLiteral(
      "INSERT INTO Shooters (ShooterID, LastName, FirstName, MainClubID) VALUES (690, 'Zwart', "
      "'Anna', 701)"));
  RefreshCaches();
  form.SetCurrentCell(2, 2);
  // The editor must show exactly once. New makes a participant of shooter 690 and places it in the
  // current slot, team 2, position 2.
  int editors = 0;
  AnswerEditorWithShooter(690, editors);
  form.actNew->trigger();
  EXPECT_EQ(editors, 1);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT p.ShooterID FROM TeamMatchParticipants t JOIN Participants p ON "
                           "p.ParticipantID = t.ParticipantID WHERE t.TeamNumber = 2 AND t.TeamPosition = 2"))
          .toInt(),
      690);
  EXPECT_EQ(Cell(form, 2, 2, 1), QStringLiteral("Zwart, Anna"));

  // Settings are stored on leaving an edit.
  form.edClassCode()->setText(QStringLiteral("Klasse B"));
  // Emitting editingFinished directly runs the store that leaving the edit would. The text lands
  // in ValueChar under group TeamCompetition and name ClassCode.
  emit form.edClassCode()->editingFinished();
  EXPECT_EQ(
      Value(QStringLiteral("SELECT ValueChar FROM CompetitionSettings WHERE SettingGroup = 'TeamCompetition' "
                           "AND SettingName = 'ClassCode'"))
          .toString(),
      QStringLiteral("Klasse B"));
}

TEST_F(TeamPanelTest, ExportFillsANewCopyOfTheTemplate)
{
  // The temporary folder and everything in it are removed when the test ends.
  QTemporaryDir folders;
  const QString templateFolder = folders.filePath(QStringLiteral("program"));
  const QString exportFolder = folders.filePath(QStringLiteral("Export"));
  QDir().mkpath(templateFolder);
  const QString templateFile = QDir(templateFolder).filePath(QStringLiteral("GEBTemplate.xlsx"));
  // The template bytes are kept so that the end of the export checks can show the export left the
  // template as it was.
  WriteTemplate(templateFile);
  QFile read(templateFile);
  ASSERT_TRUE(read.open(QIODevice::ReadOnly));
  const QByteArray templateBytes = read.readAll();
  read.close();

  Exec(QStringLiteral("INSERT INTO LicenseTypes (LicenseType, Description) VALUES ('GEBTEST', 'GEBTEST')"));
  Exec(
      QStringLiteral("INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES (%1, 'GEBTEST')")
          .arg(Competition));
  // Home positions 1 to 6 get licences H1 to H6, and the export writes these into column B.
  std::vector<int> home;
  for (int position = 1; position <= 6; ++position)
  {
    const int participant = NewParticipant(false, QStringLiteral("Thuis%1").arg(position));
    home.push_back(participant);
    Exec(QStringLiteral(
             "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) SELECT 'H%1', 'GEBTEST', "
             "ShooterID FROM Participants WHERE ParticipantID = %2")
             .arg(position)
             .arg(participant));
    AddSlot(1, position, participant);
  }
  // 20 shots, with 9.9 written as its whole 9; shot 3 is empty.
  std::vector<double> shots;
  // Shot 1 is 9.9 and shots 2 to 20 are 10; deleting shot 3 afterwards leaves I11 without a cell.
  for (int shot = 1; shot <= 20; ++shot)
    shots.push_back(shot == 1 ? 9.9 : 10);
  StoreShots(home[0], shots);
  Exec(QStringLiteral("DELETE FROM Shots WHERE ParticipantID = %1 AND ShotNumber = 3").arg(home[0]));
  StoreShots(home[2], {8, 7});
  // Position 2 has no result; position 6 is beyond the sheet.
  StoreShots(home[5], {10});
  const int visitor = NewParticipant(false, QStringLiteral("Gast"));
  Exec(QStringLiteral("INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) SELECT 'G1', 'GEBTEST', "
                      "ShooterID FROM Participants WHERE ParticipantID = %1")
           .arg(visitor));
  AddSlot(2, 5, visitor);
  StoreShots(visitor, {6, 5, 4, 3, 2, 1});

  // The returned path is that of the new copy inside the export folder. The template folder is
  // only read.
  const QString copy = ExportGebWorkbook(ActionConnection(), templateFolder, exportFolder, Competition);
  EXPECT_TRUE(copy.startsWith(exportFolder));
  const std::map<QString, TXlsxStoredCell> cells = ReadXlsxFirstSheetCells(copy);
  const auto value = [&cells](const QString &address)
  {
    const auto found = cells.find(address);
    return found == cells.end() ? QStringLiteral("<none>") : found->second.Value;
  };
  EXPECT_EQ(value(QStringLiteral("B11")), QStringLiteral("H1"));
  // The licence cell keeps the style 5 of the template cell it was written into.
  EXPECT_EQ(cells.at(QStringLiteral("B11")).Style, QStringLiteral("5"));
  EXPECT_EQ(value(QStringLiteral("G11")), QStringLiteral("9"));
  EXPECT_EQ(value(QStringLiteral("H11")), QStringLiteral("10"));
  EXPECT_EQ(value(QStringLiteral("I11")), QStringLiteral("<none>"));
  EXPECT_EQ(value(QStringLiteral("N11")), QStringLiteral("10"));
  EXPECT_EQ(value(QStringLiteral("AF11")), QStringLiteral("10"));
  // The template's SUM formula in L11 survives, with no cached value written.
  EXPECT_EQ(value(QStringLiteral("L11")), QString());
  EXPECT_TRUE(cells.at(QStringLiteral("L11")).HasFormula);
  // Position 2 has no result and writes no row 12. Position 3 fills row 13, and position 6 gets no
  // row 16.
  EXPECT_EQ(value(QStringLiteral("B12")), QStringLiteral("<none>"));
  EXPECT_EQ(value(QStringLiteral("B13")), QStringLiteral("H3"));
  EXPECT_EQ(value(QStringLiteral("H13")), QStringLiteral("7"));
  EXPECT_EQ(value(QStringLiteral("B16")), QStringLiteral("<none>"));
  // Team 2's position 5 lands in row 29, where shot 6, the visitor's 1, is in N. L29 is absent
  // because the template has no formula in that row.
  EXPECT_EQ(value(QStringLiteral("B29")), QStringLiteral("G1"));
  EXPECT_EQ(value(QStringLiteral("N29")), QStringLiteral("1"));
  EXPECT_EQ(value(QStringLiteral("L29")), QStringLiteral("<none>"));
  read.setFileName(templateFile);
  ASSERT_TRUE(read.open(QIODevice::ReadOnly));
  EXPECT_EQ(read.readAll(), templateBytes);
  read.close();

  // A second export never writes over the first (it may be open).
  const QString second = ExportGebWorkbook(ActionConnection(), templateFolder, exportFolder, Competition);
  EXPECT_NE(second, copy);
  EXPECT_EQ(QDir(exportFolder).entryList(QDir::Files).size(), 2);

  // The panel's action opens the copy; a missing template is named and nothing is written.
  TfrmParticipantsTeamCompetition form;
  form.LoadParticipants();
  QStringList opened;
  // OpenExportedWorkbook is a static hook that can be replaced. The real one is saved here and put
  // back at the end of the test, so opening is only recorded here.
  const auto previous = TfrmParticipantsTeamCompetition::OpenExportedWorkbook();
  TfrmParticipantsTeamCompetition::OpenExportedWorkbook() = [&opened](const QString &file)
  { opened << file; };
  // The panel looks in its own TemplateFolder, not in the folder used above. The template there is
  // removed so the panel finds none.
  QDir().mkpath(TfrmParticipantsTeamCompetition::TemplateFolder());
  const QString programTemplate =
      QDir(TfrmParticipantsTeamCompetition::TemplateFolder()).filePath(QStringLiteral("GEBTemplate.xlsx"));
  QFile::remove(programTemplate);
  // Before any export the panel says which file it looks for and where.
  const QString programFolder = QDir::toNativeSeparators(QFileInfo(programTemplate).absolutePath());
  // LoadParticipants refreshes the template label, so it is called again after each change to the
  // template folder.
  form.LoadParticipants();
  EXPECT_TRUE(form.lblGebTemplate()->isVisibleTo(&form));
  EXPECT_TRUE(form.lblGebTemplate()->text().contains(QStringLiteral("\"GEBTemplate.xlsx\"")));
  EXPECT_TRUE(form.lblGebTemplate()->text().contains(programFolder))
      << form.lblGebTemplate()->text().toStdString();
  EXPECT_TRUE(form.lblGebTemplate()->text().contains(QStringLiteral("niet gevonden")));
  // Without a template nothing is opened, and exactly one message names the missing file.
  form.actGEBExportToExcel->trigger();
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages.first().contains(QStringLiteral("GEBTemplate.xlsx")))
      << Messages.first().toStdString();
  // An old binary workbook is named in the panel and refused with the
  // message to save it as .xlsx.
  const QString oldTemplate =
      QDir(TfrmParticipantsTeamCompetition::TemplateFolder()).filePath(QStringLiteral("GEBTemplate.xls"));
  {
    // The inner scope closes the file before the panel looks for it.
    QFile old(oldTemplate);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("\xD0\xCF\x11\xE0 binary workbook");
  }
  form.LoadParticipants();
  EXPECT_TRUE(form.lblGebTemplate()->text().contains(QStringLiteral("\"GEBTemplate.xls\"")))
      << form.lblGebTemplate()->text().toStdString();
  form.actGEBExportToExcel->trigger();
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(Messages.size(), 2);
  EXPECT_TRUE(Messages.last().contains(QStringLiteral("oud Excel-bestand (.xls)")))
      << Messages.last().toStdString();
  QFile::remove(oldTemplate);
  // The checks on the real export run only if the copy into the program's template folder
  // succeeds. Both the opened export and the template are removed afterwards.
  if (QFile::copy(templateFile, programTemplate))
  {
    form.LoadParticipants();
    EXPECT_TRUE(form.lblGebTemplate()->text().contains(QDir::toNativeSeparators(programTemplate)))
        << form.lblGebTemplate()->text().toStdString();
    EXPECT_FALSE(form.lblGebTemplate()->text().contains(QStringLiteral("niet gevonden")));
    form.actGEBExportToExcel->trigger();
    ASSERT_EQ(opened.size(), 1);
    // The panel writes into its own ExportFolder, and the copy holds the visitor's licence in B29
    // as the direct export did.
    EXPECT_TRUE(opened.first().startsWith(TfrmParticipantsTeamCompetition::ExportFolder()));
    EXPECT_EQ(ReadXlsxFirstSheetCells(opened.first()).at(QStringLiteral("B29")).Value, QStringLiteral("G1"));
    QFile::remove(opened.first());
    QFile::remove(programTemplate);
  }
  TfrmParticipantsTeamCompetition::OpenExportedWorkbook() = previous;
}

} // namespace team_competition_test
