// The lane list of one program and the club program list of the
// competition, printed through the PDF print target and read back, with the
// bands checked on the prepared pages.

#include "setup_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/client_dataset.h"
#include "app/language_manager.h"
#include "app/start_language.h"
#include "framework/number_format.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/participant_bo.h"
#include "model/team_bo.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_band.h"
#include "reportengine/report_print.h"
#include "reportengine/report_value_format.h"
#include "setup/lane_bo.h"
#include "setup/print_program_list.h"
#include "setup/program_bo.h"
#include "setup/program_edit_bo.h"
#include "setup/ui/programs_form.h"
#include "support/external_tools.h"
#include "support/program_read_scope.h"

namespace print_program_list_test
{

namespace
{
// The non-empty lines of the PDF's text, runs of blanks made one, without
// the print moment, which changes from minute to minute.
QStringList PdfLines(const QString &file)
{
  // The pattern matches a day, month, year and time such as 09-03-2024 12:30; it is static, so it
  // is built once for every call.
  static const QRegularExpression moment(QStringLiteral("\\d\\d-\\d\\d-\\d\\d\\d\\d \\d\\d:\\d\\d"));
  QStringList lines;
  for (QString line : PdfText(file).split(u'\n'))
  {
    // The moment is removed before simplified() so the blanks it leaves fold into one, and a line
    // that held only the moment becomes empty and is dropped below.
    line = line.remove(moment).simplified();
    if (!line.isEmpty())
      lines << line;
  }
  return lines;
}

// Returns each band on the given page whose name is name, in the order the prepared page holds
// them; items that are not bands fail the dynamic_cast and are skipped. The page must be one the
// report has prepared, since the index goes straight to Items.
std::vector<TCvReportBand *> Bands(TCvCustomReport &report, int page, const QString &name)
{
  std::vector<TCvReportBand *> bands;
  TCvReportPage *prepared = report.GetPreparedPages().Items(page);
  for (int i = 0; i < prepared->GetItems().Count(); ++i)
    if (auto *band = dynamic_cast<TCvReportBand *>(prepared->GetItems().Items(i)))
      if (band->GetName() == name)
        bands.push_back(band);
  return bands;
}

// Each test runs in the Dutch start language with fixed report format settings, and every print
// lands as a PDF in the temporary folder Output, where Printed finds it by the list's title.
class PrintProgramListTest : public SetupTest
{
protected:
  void SetUp() override
  {
    SetupTest::SetUp();
    // The expected texts below, captions and dates like 09-03-2024 included, assume this language
    // and these format settings.
    SelectStartLanguage(OutputLanguageManager(), QStringLiteral("nl-NL"));
    SetReportFormatSettings(FixedFormatSettings());
    // The folder must exist before it becomes the print target; an ASSERT here ends the test
    // before anything prints.
    ASSERT_TRUE(Output.isValid());
    SetReportPrintTargetFolder(Output.path());
  }

  void TearDown() override
  {
    // The settings are undone in the reverse order of SetUp. Competition 0 is loaded so that none
    // of this test's competitions stays loaded for the next test, and only then does the base
    // class tear down.
    SetReportPrintTargetFolder(QString());
    ResetReportFormatSettings();
    CompetitionManagement().LoadCompetition(0);
    SetupTest::TearDown();
  }

  // Creates and loads a competition of the given kind with one discipline LG, one category JUN
  // with 40 personal and 30 team shots, and the two classes B and "-". The printed rows show these
  // as "LG JUN B 40" and "LG JUN 40". The kind decides the second column: the open match prints
  // the licence caption, the international match the start number.
  void Open(TCompetitionType kind)
  {
    Competition = InsertCompetition(QStringLiteral("Bondskampioenschap"), kind);
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
    TCompetitionDisciplineBO discipline;
    discipline.SetCompetitionID(Competition);
    discipline.SetDescription(QStringLiteral("Luchtgeweer"));
    discipline.SetDisciplineCode(QStringLiteral("LG"));
    discipline.SetDescriptionDiscipline1(QString());
    discipline.SetDescriptionDiscipline2(QString());
    discipline.SetDescriptionDiscipline3(QString());
    discipline.SetForceTenth(false);
    discipline.SetTieBreakingMethod(0);
    ASSERT_TRUE(Store(discipline));
    // The discipline's id is known only after Store, and the category below hangs on it.
    Discipline = discipline.GetCompetitionDisciplineID();
    TCategoryBO category;
    category.SetCompetitionDisciplineID(Discipline);
    category.SetCategoryCode(QStringLiteral("JUN"));
    category.SetDescription(QStringLiteral("Junioren"));
    category.SetPersonalShots(40);
    category.SetTeamShots(30);
    category.SetSerieSize(10);
    category.SetShootersInTeam(3);
    category.SetExcludeWorstShots(0);
    ASSERT_TRUE(Store(category));
    ClassB = NewClass(category.GetCategoryID(), QStringLiteral("B"));
    ClassNone = NewClass(category.GetCategoryID(), QStringLiteral("-"));
  }

  // Uses EXPECT rather than ASSERT because it returns the new class id, and gtest's ASSERT macros
  // can only be used in functions returning void.
  int NewClass(int category, const QString &code)
  {
    TClassesBO cls;
    cls.SetCategoryID(category);
    cls.SetClassCode(code);
    cls.SetDescription(code);
    EXPECT_TRUE(Store(cls));
    return cls.GetClassID();
  }

  // Each call takes the next id from 810001 upward and writes the club straight into Clubs. An
  // empty city is stored as an empty string, which the lists print as the club name alone, e.g.
  // "Willem Tell".
  int NewClub(const QString &name, const QString &city)
  {
    const int id = 810000 + ++Clubs;
    Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (%1, '%2', '%3')")
             .arg(id)
             .arg(name, city));
    return id;
  }

  // Inserts a shooter with the next id from 710001 and stores the participant in the open
  // competition's discipline and the given class. By SQL it then sets the register id, a register
  // code of "S" plus that id (12 gives "S12"), and the team, the team only when above 0.
  int NewParticipant(const QString &last, const QString &first, int club, int classID, int registerID,
                     int team = 0)
  {
    const int shooter = 710000 + ++Shooters;
    Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (%1, '%2', '%3')")
             .arg(shooter)
             .arg(last, first));
    TParticipantBO participant;
    participant.SetCompetitionID(Competition);
    participant.SetCompetitionDisciplineID(Discipline);
    participant.SetShooterID(shooter);
    participant.SetClubID(club);
    participant.SetClassID(classID);
    EXPECT_TRUE(Store(participant));
    const int id = participant.GetParticipantID();
    Exec(QStringLiteral(
             "UPDATE Participants SET RegisterID = %1, RegisterCode = '%2'%3 WHERE ParticipantID = %4")
             .arg(registerID)
             .arg(QStringLiteral("S%1").arg(registerID))
             .arg(team > 0 ? QStringLiteral(", TeamID = %1").arg(team) : QString())
             .arg(id));
    return id;
  }

  // Stores a program of the open competition with lanes 1 to lanes and its number as text for a
  // code; lanes 0 stores a program without lanes. The description becomes the second line of the
  // printed lane list.
  int NewProgram(int number, int lanes, const QString &description = QStringLiteral("Zaterdag ochtend"))
  {
    TProgramEditBO program;
    program.SetCompetitionID(Competition);
    program.SetProgramNumber(number);
    program.SetProgramCode(QString::number(number));
    program.SetDescription(description);
    for (int lane = 1; lane <= lanes; ++lane)
      program.AddLane()->SetLaneNumber(lane);
    EXPECT_TRUE(Store(program));
    return program.GetProgramID();
  }

  // set is pasted as the SET clause of an UPDATE of the one lane with this program and lane
  // number, so that lane must already be stored, e.g. by NewProgram.
  void SetLane(int program, int lane, const QString &set)
  {
    Exec(QStringLiteral("UPDATE Lanes SET %1 WHERE ProgramID = %2 AND LaneNumber = %3")
             .arg(set)
             .arg(program)
             .arg(lane));
  }

  // The print target names its PDF after the list's title, so "Program list" is found as Program
  // list.pdf in Output.
  QString Printed(const QString &title) const { return Output.filePath(title + QStringLiteral(".pdf")); }

  // The folder and the PDFs in it are removed when the fixture is destroyed, as QTemporaryDir does
  // by default.
  QTemporaryDir Output;
  int Competition = 0;
  int Discipline = 0;
  int ClassB = 0;
  int ClassNone = 0;
  // Counters of the club and shooter ids handed out so far.
  int Clubs = 0;
  int Shooters = 0;
};

TEST_F(PrintProgramListTest, TheLaneListPrintsEveryLaneInLaneOrderWithTheLicence)
{
  // An open match prints the licence column; the international match in the next test shows the
  // start number there instead.
  Open(ctOpenMatch);
  const int club = NewClub(QStringLiteral("De Roos"), QStringLiteral("Ede"));
  const int noCity = NewClub(QStringLiteral("Willem Tell"), QString());
  const int program = NewProgram(1, 4);
  const int bakker = NewParticipant(QStringLiteral("Bakker"), QStringLiteral("Els"), club, ClassB, 12);
  const int jansen = NewParticipant(QStringLiteral("Jansen"), QStringLiteral("Piet"), club, ClassNone, 7);
  // Lane 1 stays free; the lanes are written out of their order.
  SetLane(program, 3, QStringLiteral("ParticipantID = %1, ClubID = %2").arg(bakker).arg(club));
  // noCity has an empty city, so Jansen's club prints without " - ".
  SetLane(program, 2, QStringLiteral("ParticipantID = %1, ClubID = %2").arg(jansen).arg(noCity));
  // Lane 4 gets a club but no participant.
  SetLane(program, 4, QStringLiteral("ClubID = %1").arg(club));

  // The texts are copied out of the block so they can still be compared after the list object has
  // gone.
  TProgramListTexts texts;
  {
    TPrintProgramList list;
    texts = list.GetTexts();
    list.Print(TProgramReadScope(), program);
  }
  const QString file = Printed(QStringLiteral("Program list"));
  ASSERT_TRUE(QFile::exists(file));
  // PdfInfo gives the value of the named info field as text, so the page count compares as the
  // string "1".
  EXPECT_EQ(PdfInfo(file, QStringLiteral("Pages")), QStringLiteral("1"));
  EXPECT_TRUE(PdfInfo(file, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
  // The header line is built from these seven captions, so each must have text and must not start
  // with '>'.
  for (const QString *caption : {&texts.Lane, &texts.License, &texts.Name, &texts.Association,
                                 &texts.Discipline, &texts.Individual, &texts.Team})
  {
    EXPECT_FALSE(caption->isEmpty());
    EXPECT_FALSE(caption->startsWith(u'>')) << caption->toStdString();
  }
  const QStringList lines = PdfLines(file);
  // Eight lines: the title, the program description, the header, one line per lane for lanes 1 to
  // 4, and the footer. On failure every line is shown.
  ASSERT_EQ(lines.size(), 8) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("Bondskampioenschap"));
  EXPECT_EQ(lines[1], QStringLiteral("Zaterdag ochtend"));
  // The captions in column order, joined by single blanks because PdfLines folded every run of
  // blanks into one.
  EXPECT_EQ(lines[2], QStringList({texts.Lane, texts.License, texts.Name, texts.Association, texts.Discipline,
                                   texts.Individual, texts.Team})
                          .join(u' '));
  // The free lane prints its number alone; a class "-" leaves the category
  // alone; " - " only between a club name and a city.
  EXPECT_EQ(lines[3], QStringLiteral("1"));
  // Rows follow the lane number, not the order in which SetLane wrote them (3, 2, 4).
  EXPECT_EQ(lines[4], QStringLiteral("2 Jansen, Piet Willem Tell LG JUN 40"));
  EXPECT_EQ(lines[5], QStringLiteral("3 Bakker, Els De Roos - Ede LG JUN B 40"));
  // A lane with only a club prints its number and the club.
  EXPECT_EQ(lines[6], QStringLiteral("4 De Roos - Ede"));
  // The footer: the competition at the left, the page number at the right.
  EXPECT_EQ(lines[7], QStringLiteral("Bondskampioenschap 1"));
}

TEST_F(PrintProgramListTest, TheLaneListBandsStandWhereTheLayoutPutsThem)
{
  // An international match, so the rows carry the start number column checked at the end.
  Open(ctInternationalMatch);
  const int club = NewClub(QStringLiteral("De Roos"), QStringLiteral("Ede"));
  const int program = NewProgram(1, 2);
  SetLane(program, 1,
          QStringLiteral("ParticipantID = %1, ClubID = %2")
              .arg(NewParticipant(QStringLiteral("Bakker"), QStringLiteral("Els"), club, ClassB, 12))
              .arg(club));
  // Build prepares the report pages without printing, so the bands can be measured in place.
  TPrintProgramList list;
  TCvCustomReport report;
  ASSERT_TRUE(list.Build(report, TProgramReadScope(), program));
  ASSERT_EQ(report.GetPreparedPages().Count(), 1);
  TCvReportPage *page = report.GetPreparedPages().Items(0);
  // A4 in millimetres.
  EXPECT_DOUBLE_EQ(page->GetPageWidth(), 210);
  EXPECT_DOUBLE_EQ(page->GetPageHeight(), 297);
  const auto title = Bands(report, 0, QStringLiteral("TitleBand"));
  const auto captions = Bands(report, 0, QStringLiteral("CaptionBand"));
  const auto rows = Bands(report, 0, QStringLiteral("ProgramListBand"));
  const auto footer = Bands(report, 0, QStringLiteral("FooterBand"));
  ASSERT_EQ(title.size(), 1u);
  ASSERT_EQ(captions.size(), 1u);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(footer.size(), 1u);
  // The title band starts 9 from the top and is 13 high, so the caption band starts at 9 + 13 =
  // 22.
  EXPECT_DOUBLE_EQ(title[0]->GetTop(), 9);
  EXPECT_DOUBLE_EQ(title[0]->GetHeight(), 13);
  EXPECT_DOUBLE_EQ(captions[0]->GetTop(), 22);
  // Rows follow the caption band directly and each takes 4, so for a caption height h the second
  // row starts at 22 + h + 4.
  EXPECT_DOUBLE_EQ(rows[0]->GetTop(), 22 + captions[0]->GetHeight());
  EXPECT_DOUBLE_EQ(rows[1]->GetTop(), rows[0]->GetTop() + 4);
  EXPECT_DOUBLE_EQ(footer[0]->GetTop(), 297 - 9 - 5);
  // An international match numbers its shooters: the start number column.
  EXPECT_EQ(static_cast<TCvReportText *>(captions[0]->GetItems().Items(1))->GetText(),
            list.GetTexts().StartNumber);
  // Item 1 of the row is cast to text, as the caption's item 1 is; "S12" is the register code
  // NewParticipant made from register id 12.
  EXPECT_EQ(static_cast<TCvReportText *>(rows[0]->GetItems().Items(1))->GetText(), QStringLiteral("S12"));
  EXPECT_DOUBLE_EQ(rows[0]->GetItems().Items(1)->GetLeft(), 13);
  EXPECT_DOUBLE_EQ(rows[0]->GetItems().Items(1)->GetWidth(), 16);
}

TEST_F(PrintProgramListTest, EdgesOfTheLaneList)
{
  Open(ctOpenMatch);
  // A program without lanes: the header bands and no rows.
  const int empty = NewProgram(1, 0, QStringLiteral("Leeg"));
  {
    TPrintProgramList list;
    TCvCustomReport report;
    // Build succeeds for an existing program even when it has no lanes.
    ASSERT_TRUE(list.Build(report, TProgramReadScope(), empty));
    EXPECT_EQ(Bands(report, 0, QStringLiteral("TitleBand")).size(), 1u);
    EXPECT_EQ(Bands(report, 0, QStringLiteral("CaptionBand")).size(), 1u);
    EXPECT_TRUE(Bands(report, 0, QStringLiteral("ProgramListBand")).empty());
  }
  // A program that no longer exists prints nothing.
  {
    TPrintProgramList list;
    // Print is tried first so that the file check below covers it as well as Build.
    list.Print(TProgramReadScope(), empty + 1000);
    TCvCustomReport report;
    // Build reports the missing program by returning false and leaves the report without prepared
    // pages.
    EXPECT_FALSE(list.Build(report, TProgramReadScope(), empty + 1000));
    EXPECT_EQ(report.GetPreparedPages().Count(), 0);
  }
  // The empty program was only built, never printed, so a Program list.pdf here could come only
  // from the Print of the missing program.
  EXPECT_FALSE(QFile::exists(Printed(QStringLiteral("Program list"))));
  // Both lists register the one dataset with all their fields.
  TCvReportApplicationDataset *dataset =
      ReportApplicationProvider().GetDatasets().Find(QStringLiteral("ProgramList"));
  // Find gives null for an unknown name, so a missing dataset or field fails the check, and each
  // field check streams its own name.
  ASSERT_NE(dataset, nullptr);
  // The eleven field names the dataset must hold.
  for (const char *field : {"Lane", "Startnumber", "License", "ShooterText", "ClubText", "DisciplineCode",
                            "PersonalCategoryClassCode", "PersonalShots", "TeamCategoryClassCode",
                            "TeamShots", "ParticipantLicense"})
    EXPECT_NE(dataset->GetFields().Find(QLatin1String(field)), nullptr) << field;
}

TEST_F(PrintProgramListTest, TheTimesTextOfTheTitle)
{
  const TDateTime day = EncodeDate(2024, 3, 9);
  const TDateTime nine = EncodeTime(9, 0, 0, 0);
  const TDateTime noon = EncodeTime(12, 30, 0, 0);
  // None leaves a time unset, Zero sets it to 0.0, and Nine and Noon set it to 09:00 and 12:30.
  enum Set
  {
    None,
    Zero,
    Nine,
    Noon
  };
  // Without a date nothing prints, even with both times set. A zero time counts as no time, so
  // Zero, Zero prints only the date. Equal begin and end print one time, and an end alone prints
  // that end. Only two different times print as "begin - end", three blanks after the date.
  const struct
  {
    bool Date;
    Set Begin;
    Set End;
    const char *Expected;
  } cases[] = {
      {false, Nine, Noon, ""},
      {true, None, None, "09-03-2024"},
      {true, None, Noon, "09-03-2024   12:30"},
      {true, Zero, Zero, "09-03-2024"},
      {true, Nine, Nine, "09-03-2024   09:00"},
      {true, Nine, None, "09-03-2024   09:00"},
      {true, Nine, Noon, "09-03-2024   09:00 - 12:30"},
  };
  for (const auto &c : cases)
  {
    TProgramBO program;
    if (c.Date)
      program.SetProgramDate(day);
    // Calls the given setter on program through the member pointer, and leaves the time untouched
    // for None.
    const auto set = [&](Set which, auto setter)
    {
      if (which != None)
        (program.*setter)(which == Zero ? 0.0 : which == Nine ? nine : noon);
    };
    set(c.Begin, &TProgramBO::SetBeginTime);
    set(c.End, &TProgramBO::SetEndTime);
    // ProgramTimesText is static and reads only the program passed; streaming the expected text
    // names the failing case.
    EXPECT_EQ(TPrintProgramList::ProgramTimesText(program), QString::fromLatin1(c.Expected)) << c.Expected;
  }
}

TEST_F(PrintProgramListTest, TheClubProgramListLeavesOutFreeLanesAndOrdersByClub)
{
  Open(ctOpenMatch);
  const int roos = NewClub(QStringLiteral("De Roos"), QStringLiteral("Ede"));
  // A city of only blanks, which the list must treat like no city.
  const int tell = NewClub(QStringLiteral("Amicitia"), QStringLiteral("  "));
  const int first = NewProgram(1, 4);
  // Program 2 has three lanes, and only its lane 2 gets a participant.
  const int second = NewProgram(2, 3);
  const int zwart = NewParticipant(QStringLiteral("Zwart"), QStringLiteral("Ad"), roos, ClassB, 3);
  const int bakker = NewParticipant(QStringLiteral("Bakker"), QStringLiteral("Els"), roos, ClassB, 12);
  const int visser = NewParticipant(QStringLiteral("Visser"), QStringLiteral("Kim"), tell, ClassNone, 5);
  SetLane(first, 1, QStringLiteral("ParticipantID = %1, ClubID = %2").arg(zwart).arg(roos));
  // Lane 2 of program 1 holds only a comment and must be left out.
  SetLane(first, 2, QStringLiteral("Comment = 'gereserveerd'"));
  SetLane(first, 3, QStringLiteral("ParticipantID = %1, ClubID = %2").arg(visser).arg(tell));
  SetLane(second, 2, QStringLiteral("ParticipantID = %1, ClubID = %2").arg(bakker).arg(roos));
  Exec(QStringLiteral("UPDATE Participants SET RegisterID = 12 WHERE ParticipantID = %1").arg(bakker));

  TProgramListTexts texts;
  {
    TPrintClubProgramList list;
    texts = list.GetTexts();
    // Without a club id Print takes every club's participants across all programs.
    list.Print(TProgramReadScope());
  }
  const QString file = Printed(QStringLiteral("Club program list"));
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(PdfInfo(file, QStringLiteral("Pages")), QStringLiteral("1"));
  const QStringList lines = PdfLines(file);
  // Six lines: the title, the header, three participant rows and the footer. This list has no
  // program description line.
  ASSERT_EQ(lines.size(), 6) << lines.join(u'\n').toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("Bondskampioenschap"));
  // Unlike the lane list, the club comes first and the lane last.
  EXPECT_EQ(lines[1], QStringList({texts.Association, texts.Name, texts.StartNumber, texts.Discipline,
                                   texts.Individual, texts.Lane})
                          .join(u' '));
  // A city of blanks gets no " - "; free lanes and lanes with only a
  // comment are left out.
  EXPECT_EQ(lines[2], QStringLiteral("Amicitia Visser, Kim 5 LG JUN 3"));
  // Rows are ordered by club, Amicitia before De Roos. Within De Roos, Bakker on lane 2 of program
  // 2 comes before Zwart on lane 1 of program 1. The number after the name is the register id, 12
  // for Bakker.
  EXPECT_EQ(lines[3], QStringLiteral("De Roos - Ede Bakker, Els 12 LG JUN B 2"));
  EXPECT_EQ(lines[4], QStringLiteral("De Roos - Ede Zwart, Ad 3 LG JUN B 1"));
  EXPECT_EQ(lines[5], QStringLiteral("Bondskampioenschap 1"));

  // One club only.
  TPrintClubProgramList one;
  TCvCustomReport report;
  // With a club id Build takes only that club's participants, so Visser stands alone for Amicitia.
  one.Build(report, TProgramReadScope(), tell);
  EXPECT_EQ(Bands(report, 0, QStringLiteral("ProgramListBand")).size(), 1u);
}

TEST_F(PrintProgramListTest, TheListWindowPrintsTheCurrentProgram)
{
  Open(ctOpenMatch);
  NewProgram(1, 2, QStringLiteral("Eerste"));
  const int second = NewProgram(2, 3, QStringLiteral("Tweede"));
  // Before RefreshAndLocate the form's list holds no program, so the print actions below have
  // nothing to print.
  TfrmPrograms form;
  // An empty list prints nothing.
  form.actPrintProgramList()->trigger();
  form.actPrintClubProgramList()->trigger();
  EXPECT_FALSE(QFile::exists(Printed(QStringLiteral("Program list"))));
  EXPECT_FALSE(QFile::exists(Printed(QStringLiteral("Club program list"))));
  // Loads both programs, and the locate makes program 2 the current row.
  form.RefreshAndLocate();
  ASSERT_TRUE(form.cdsData().Locate(QStringLiteral("ProgramID"), {second}));
  form.actPrintProgramList()->trigger();
  // The second line is the current program's description.
  const QStringList lines = PdfLines(Printed(QStringLiteral("Program list")));
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[1], QStringLiteral("Tweede"));
  // The title, the description and the header, then one line for each of program 2's three lanes,
  // then the footer.
  EXPECT_EQ(lines.size(), 3 + 3 + 1);
  form.actPrintClubProgramList()->trigger();
  // The club list prints once the list holds programs, whichever program is current.
  EXPECT_TRUE(QFile::exists(Printed(QStringLiteral("Club program list"))));
}
} // namespace

} // namespace print_program_list_test
