// Filling lane links from the database: one participant through the code
// tables, and the imports of a program, a final and the league line-up.

#include "lane_links_fixture.h"

#include "links/haering_lane_communication.h"
#include "links/haering_link_item.h"
#include "links/haering_link_list.h"
#include "links/haering_link_tables.h"
#include "links/intarso_lane_communication.h"
#include "links/intarso_settings.h"
#include "links/lane_link_imports.h"
#include "links/link_item_filling.h"

namespace lane_link_filling_test
{

using LaneLinkFilling = LaneLinksTest;

// The fixture's transaction loads all three code tables; the target-type table holds two rows.
TEST_F(LaneLinkFilling, CodeTablesFindTheirRowsByTrimmedCodeAndShots)
{
  THaeringTRTLinks targets;
  THaeringCDLinks disciplines;
  THaeringItemSettings details;
  Action(
      [&](TFwCustomSQLTransaction &t)
      {
        t.Load(targets);
        t.Load(disciplines);
        t.Load(details);
      });
  ASSERT_EQ(targets.GetCount(), 2);
  EXPECT_EQ(targets.FindOrAdd(12).GetHaeringDisciplineCode(), QStringLiteral("TRT12"));
  // An unknown target type gets a row of its own, in memory only.
  EXPECT_EQ(targets.FindOrAdd(99).GetHaeringDisciplineCode(), QString());
  // The in-memory row raises the count from 2 to 3, while the table query below still counts 2.
  EXPECT_EQ(targets.GetCount(), 3);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HaeringTRTLink")).toInt(), 2);

  // The discipline lookup trims the code, so " LG10  " finds the LG10 row, but it does not match
  // on a prefix: "LG1" finds nothing.
  ASSERT_NE(disciplines.Find(QStringLiteral(" LG10  ")), nullptr);
  EXPECT_EQ(disciplines.Find(QStringLiteral("LG1")), nullptr);
  // Detail links are keyed on code and shot count; "lg10 " finds the 60-shot row, so the code is
  // compared after trimming and without case, while LG10 with 40 shots has no row.
  ASSERT_NE(details.Find(QStringLiteral("lg10 "), 60), nullptr);
  EXPECT_TRUE(details.Find(QStringLiteral("LG10"), 60)->IsShootingTimeNull());
  EXPECT_EQ(details.Find(QStringLiteral("LG10"), 40), nullptr);
  // The KN 40-shot row has a shooting time but no series size, so each nullable field is checked
  // on its own.
  EXPECT_FALSE(details.Find(QStringLiteral("KN"), 40)->IsShootingTimeNull());
  EXPECT_TRUE(details.Find(QStringLiteral("KN"), 40)->IsSerieSizeNull());
}

TEST_F(LaneLinkFilling, FillFromParticipantFollowsTheCodePrecedence)
{
  // One row per expected fill: which participant, which position, and every field the fill should
  // leave on the item.
  struct TCase
  {
    const char *Name;
    int Participant;
    int Position;
    int Shots;
    int StartShotNr;
    const char *Code;
    int ShootingTime;
    int SubSerieShots;
    int Positions;
    int PositionsMainDiscipline;
    const char *DisciplineName;
    bool Tenth;
  };
  // Jansen: 40 shots, discipline link found through the blanks of "LG10   ";
  // the detail link of 60 shots is not his. De Vries: 40 personal, 60 in his
  // team's class; the detail link gives the code and series, its NULL time
  // keeps 120. Bakker, three positions: position 1 takes the kneeling
  // detail link, position 2 the prone discipline's target link.
  const TCase cases[] = {
      {"class of 40", Jansen, 0, 40, 1, "CD-LG10", 120, 10, 1, 1, "Luchtgeweer", true},
      {"team of 60", DeVries, 0, 60, 1, "DET60", 120, 5, 1, 1, "Luchtgeweer", true},
      {"position 1", Bakker, 1, 40, 1, "DETKN", 90, 10, 1, 3, "Driehouding - Knielend", false},
      {"position 2", Bakker, 2, 40, 41, "TRT12", 120, 10, 1, 3, "Driehouding - Liggend", false},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    // The Intarso link's item is the same class: one routine serves both.
    TIntarsoLinkItem item;
    // FinalID 7 and the dummy flag are set beforehand so the loop can check that filling a
    // participant clears both.
    item.SetFinalID(7);
    item.SetDummy(true);
    // The last argument becomes TotalNumber, which is 2 in every case.
    FillLinkItemFromParticipant(VnDatabase().GetConnection(), item, c.Participant, c.Position, 2);
    EXPECT_EQ(item.GetParticipantID(), c.Participant);
    EXPECT_FALSE(item.GetDummy());
    EXPECT_EQ(item.GetFinalID(), 0);
    EXPECT_EQ(item.TotalNumber, 2);
    EXPECT_EQ(item.Shots, c.Shots);
    EXPECT_EQ(item.StartShotNr, c.StartShotNr);
    EXPECT_EQ(item.DisciplineCode, QLatin1String(c.Code));
    EXPECT_EQ(item.ShootingTime, c.ShootingTime);
    EXPECT_EQ(item.SubSerieShots, c.SubSerieShots);
    EXPECT_EQ(item.Positions, c.Positions);
    EXPECT_EQ(item.PositionsMainDiscipline, c.PositionsMainDiscipline);
    EXPECT_EQ(item.PositionNumber, c.Position);
    EXPECT_EQ(item.DisciplineName, QString::fromUtf8(c.DisciplineName));
    EXPECT_EQ(item.Tenth, c.Tenth);
  }
  // A Haering item filled with total number 0 also gets the participant's name and register id.
  THaeringLinkItem jansen;
  FillLinkItemFromParticipant(VnDatabase().GetConnection(), jansen, Jansen, 0, 0);
  EXPECT_EQ(jansen.Name, QStringLiteral("Jansen, Piet"));
  EXPECT_EQ(jansen.RegisterID, 17);
  // Nothing was stored by the lookups.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HaeringTRTLink")).toInt(), 2);
}

// A participant id that is not in the database only changes the link fields, which are the id, the
// total number and a zeroed final id; the name and shots set beforehand stay.
TEST_F(LaneLinkFilling, UnknownParticipantOnlySetsTheLink)
{
  THaeringLinkItem item;
  item.Name = QStringLiteral("Eerder");
  item.Shots = 30;
  item.SetFinalID(4);
  FillLinkItemFromParticipant(VnDatabase().GetConnection(), item, 987654, 1, 5);
  EXPECT_EQ(item.GetParticipantID(), 987654);
  EXPECT_EQ(item.TotalNumber, 5);
  EXPECT_EQ(item.GetFinalID(), 0);
  EXPECT_EQ(item.Name, QStringLiteral("Eerder"));
  EXPECT_EQ(item.Shots, 30);
}

// The stored name holds a double quote and a semicolon; both setup messages drop the quote and
// turn the semicolon into a comma, while the single quote of 't is kept.
TEST_F(LaneLinkFilling, NameWithSeparatorAndQuotesReachesTheLanesCleaned)
{
  THaeringLinkItem item;
  FillLinkItemFromParticipant(VnDatabase().GetConnection(), item, Quoted, 0, 0);
  ASSERT_EQ(item.Name, QStringLiteral("O\"Neil;x, 't Hart"));
  for (const QString &message :
       {THaeringLaneCommunication::SetupMessage(1, item), TIntarsoLaneCommunication::SetupMessage(1, item)})
  {
    EXPECT_TRUE(message.contains(QStringLiteral("ONeil,x, 't Hart"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("Neil;"))) << message.toStdString();
  }
}

TEST_F(LaneLinkFilling, ProgramImportPutsEveryLaneParticipantOnItsLane)
{
  const int program = NewProgram();
  THaeringLinkList list;
  // The link already on lane 1 stays first, and the import appends after it.
  list.Add()->Lane = 1;
  // The 150 passed here becomes each imported link's shooting time, in place of the 120 that the
  // participant fill gives in the previous test.
  ImportProgramLinks(VnDatabase().GetConnection(), list, program, 150);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Items(0)->Lane, 1);
  const THaeringLinkItem &jansen = *list.Items(1);
  EXPECT_EQ(jansen.Lane, 3);
  EXPECT_EQ(jansen.GetParticipantID(), Jansen);
  EXPECT_EQ(jansen.DisciplineCode, QStringLiteral("CD-LG10"));
  EXPECT_EQ(jansen.Shots, 40);
  EXPECT_EQ(jansen.ShootingTime, 150);
  EXPECT_EQ(jansen.SubSerieShots, 10);
  EXPECT_TRUE(jansen.Tenth);
  EXPECT_EQ(jansen.License, QString());
  const THaeringLinkItem &deVries = *list.Items(2);
  EXPECT_EQ(deVries.Lane, 4);
  EXPECT_EQ(deVries.DisciplineCode, QStringLiteral("DET60"));
  EXPECT_EQ(deVries.Shots, 60);
  EXPECT_EQ(deVries.SubSerieShots, 5);
  // Program links carry no final and total number 0.
  EXPECT_EQ(deVries.GetFinalID(), 0);
  EXPECT_EQ(deVries.TotalNumber, 0);

  // Importing again adds every link a second time.
  ImportProgramLinks(VnDatabase().GetConnection(), list, program, 150);
  // Nothing is deduplicated: three links plus the two imported again gives five.
  EXPECT_EQ(list.Count(), 5);
}

TEST_F(LaneLinkFilling, FinalImportPutsFinalistsFromTheStartLane)
{
  // The final is imported from start lane 11, so its two finalists take lanes 11 and 12 in turn.
  const int final = NewFinal(4);
  THaeringLinkList list;
  ImportFinalLinks(VnDatabase().GetConnection(), list, final, 11, 120);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(0)->Lane, 11);
  EXPECT_EQ(list.Items(0)->GetParticipantID(), Jansen);
  EXPECT_EQ(list.Items(1)->Lane, 12);
  EXPECT_EQ(list.Items(1)->GetParticipantID(), DeVries);
  EXPECT_EQ(list.Items(1)->TotalNumber, 3);
  for (int i = 0; i < list.Count(); ++i)
  {
    EXPECT_EQ(list.Items(i)->GetFinalID(), final);
    EXPECT_TRUE(list.Items(i)->Tenth);
    EXPECT_EQ(list.Items(i)->PositionsMainDiscipline, 3);
    EXPECT_EQ(list.Items(i)->Positions, 1);
  }

  // A final made with NewFinal(1) and imported from lane 1 fills lanes 1 and 2, and its links
  // report one position in the main discipline where the other final gave 3.
  THaeringLinkList fromOne;
  ImportFinalLinks(VnDatabase().GetConnection(), fromOne, NewFinal(1), 1, 120);
  ASSERT_EQ(fromOne.Count(), 2);
  EXPECT_EQ(fromOne.Items(0)->Lane, 1);
  EXPECT_EQ(fromOne.Items(1)->Lane, 2);
  EXPECT_EQ(fromOne.Items(0)->PositionsMainDiscipline, 1);
}

TEST_F(LaneLinkFilling, LigaImportFollowsTeamPositionThenTeamNumber)
{
  // The line-up is placed from start lane 5 on consecutive lanes 5 to 8, in the order of the
  // expected array.
  NewLigaLineUp();
  THaeringLinkList list;
  ImportLigaLinks(VnDatabase().GetConnection(), list, Competition, 5, 120);
  ASSERT_EQ(list.Count(), 4);
  const int expected[] = {DeVries, Jansen, Bakker, Quoted};
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_EQ(list.Items(i)->Lane, 5 + i);
    EXPECT_EQ(list.Items(i)->GetParticipantID(), expected[i]);
  }
  // The league import takes the main discipline of a three-position
  // participant: no target, discipline or detail link for "3P".
  EXPECT_EQ(list.Items(2)->DisciplineCode, QString());
  // The series size of 10 still comes through, although no code is found.
  EXPECT_EQ(list.Items(2)->SubSerieShots, 10);
}

// No line-up is built in this test and program 902 is added without participants, so both imports
// leave the single lane-2 link as the only one.
TEST_F(LaneLinkFilling, EmptyLineUpsAppendNothing)
{
  THaeringLinkList list;
  list.Add()->Lane = 2;
  ImportLigaLinks(VnDatabase().GetConnection(), list, Competition, 1, 120);
  Exec(QStringLiteral("INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber) VALUES (902, %1, 2)")
           .arg(Competition));
  ImportProgramLinks(VnDatabase().GetConnection(), list, 902, 120);
  EXPECT_EQ(list.Count(), 1);
}

// Kinds 0, 2 and 4 offer the program and final imports together, only kind 3 offers the league
// import, and kinds 1 and 5 offer none.
TEST(LaneLinkRules, ImportsShownByCompetitionKind)
{
  const struct
  {
    int Kind;
    bool Program, Final, Liga;
  } cases[] = {{0, true, true, false},  {1, false, false, false}, {2, true, true, false},
               {3, false, false, true}, {4, true, true, false},   {5, false, false, false}};
  for (const auto &c : cases)
  {
    const TLaneLinkImports imports = LaneLinkImportsForKind(c.Kind);
    EXPECT_EQ(imports.Program, c.Program) << c.Kind;
    EXPECT_EQ(imports.Final, c.Final) << c.Kind;
    EXPECT_EQ(imports.Liga, c.Liga) << c.Kind;
  }
}

// Lanes 1 to 10 with links already on 3 and 4: filling only free lanes adds 8, filling every lane
// adds 10 and leaves lane 3 with two links.
TEST(LaneLinkRules, DummiesFillFreeLanesOrEveryLane)
{
  for (const bool onlyUnused : {true, false})
  {
    SCOPED_TRACE(onlyUnused);
    THaeringLinkList list;
    list.Add()->Lane = 3;
    list.Add()->Lane = 4;
    THaeringLinkItem templateItem;
    templateItem.Shots = 20;
    EXPECT_EQ(AddDummyLinks(list, templateItem, 1, 10, onlyUnused), onlyUnused ? 8 : 10);
    EXPECT_EQ(list.Count(), onlyUnused ? 10 : 12);
    int onLane3 = 0;
    for (int i = 0; i < list.Count(); ++i)
    {
      const THaeringLinkItem &link = *list.Items(i);
      onLane3 += link.Lane == 3 ? 1 : 0;
      if (link.GetDummy())
      {
        // Each dummy has participant and final -1 and copies the template's 20 shots.
        EXPECT_EQ(link.GetParticipantID(), -1);
        EXPECT_EQ(link.GetFinalID(), -1);
        EXPECT_EQ(link.Shots, 20);
      }
    }
    EXPECT_EQ(onLane3, onlyUnused ? 1 : 2);
  }
  THaeringLinkList list;
  // A from-lane above the to-lane adds nothing and returns 0.
  EXPECT_EQ(AddDummyLinks(list, THaeringLinkItem(), 5, 4, true), 0);
}

TEST(LaneLinkRules, MoveKeepsTheOriginalLink)
{
  THaeringLinkList list;
  THaeringLinkItem *link = list.Add();
  link->Lane = 4;
  link->SetParticipantID(12);
  link->StartShotNr = 1;
  // The copy goes to lane 9, starts at shot 21 and is appended; the link on lane 4 keeps start
  // shot 1, and the copy keeps the participant.
  AddMovedLinkCopy(list, *list.Items(0), 9, 21);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(0)->Lane, 4);
  EXPECT_EQ(list.Items(0)->StartShotNr, 1);
  EXPECT_EQ(list.Items(1)->Lane, 9);
  EXPECT_EQ(list.Items(1)->StartShotNr, 21);
  EXPECT_EQ(list.Items(1)->GetParticipantID(), 12);
}

} // namespace lane_link_filling_test
