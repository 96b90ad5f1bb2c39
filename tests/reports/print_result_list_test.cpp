// The printed result list over hand-built result-list trees: the records
// each dataset gives as the bands walk the tree, the column layouts, the
// styling of prize winners and finalists, page breaks and footers.

#include <gtest/gtest.h>

#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/discipline_bo.h"
#include "model/disciplines.h"
#include "model/long_competition_settings.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "reportengine/report.h"
#include "reportengine/report_application_provider.h"
#include "reportengine/report_data_items.h"
#include "reports/print_result_list_open_match.h"
#include "result_list_print_support.h"

namespace print_result_list_test
{

namespace
{

// Each test builds a result tree in FBuilder and then calls Prepare, which runs a fresh print
// object over that tree into a new report and returns the records it printed. FReport stays alive
// after Prepare, so tests can still count prepared pages and look up design bands.
class ResultListPrint : public testing::Test
{
protected:
  // The shared print state is reset on both sides of every test. Competition type, calculation
  // type and cache disciplines set by one test are then cleared before the next test starts, even
  // when a test stops early on a failed ASSERT.
  void SetUp() override { ResetResultListPrintState(); }
  void TearDown() override { ResetResultListPrintState(); }

  // Prepares the tree with a print object set up by `setUp`.
  std::vector<TPrintedRecord> Prepare(const std::function<void(TPrintResultListOpenMatch &)> &setUp = {})
  {
    // The print object is local, so it is destroyed when Prepare returns.
    // FreedPrintsLeaveNoHandlersBehind relies on this when it expects the dataset handlers to be
    // empty right after Prepare.
    TPrintResultListOpenMatch print;
    // An empty setUp is skipped, so a plain Prepare() prints with the print object's default
    // switches.
    if (setUp)
      setUp(print);
    // Each call replaces the previous report, which frees it. The records and page counts a test
    // checks therefore come only from the latest Prepare.
    FReport = std::make_unique<TCvCustomReport>();
    print.PrepareResultList(FBuilder.Tree, *FReport);
    // The records are read from the report after PrepareResultList has filled it, not while the
    // bands run.
    return PrintedRecords(*FReport);
  }

  // Tests that loop over cases assign a fresh builder for each case. Without that, rows from
  // earlier cases would stay in the tree and show up among the later case's records.
  TResultTreeBuilder FBuilder;
  std::unique_ptr<TCvCustomReport> FReport;
};

// Rank and RegisterCode come from the row's 1-based position after Add. The third row added to a
// list gets Rank "3" and RegisterCode "R3". Series are filled from index 1 to 6 as "91" to "96",
// so Series[4] is "94" and Series[0] is left untouched.
TPersonalItem *Ranked(TPersonalList *list, const QString &name, const QString &total, bool prize = false)
{
  TPersonalItem *row = list->Add();
  row->Rank = QString::number(list->GetCount());
  row->Name = name;
  row->ClubName = QStringLiteral("SV Doel - Assen");
  row->RegisterCode = QStringLiteral("R%1").arg(list->GetCount());
  row->Total = total;
  row->Prize = prize;
  for (int i = 1; i <= 6; ++i)
    row->Series[static_cast<size_t>(i)] = QStringLiteral("9%1").arg(i);
  return row;
}

// Shot n is set to "10." plus the last digit of n, so shot 10 reads "10.0" and shot 14 reads
// "10.4". Running sums from shot 1 are set for every last shot from 3 up to the shot count.
// Five-shot block sums are set for blocks ending at 5, 10, … 40 that do not pass the shot count.
// With 24 shots this gives "sum1-3" to "sum1-24", plus "sum1-5", "sum6-10", "sum11-15" and
// "sum16-20".
void MakeFinalist(TPersonalItem *row, int finalType, int shots)
{
  row->InFinal = true;
  row->Final.Present = true;
  row->Final.FinalType = finalType;
  row->Final.Total = QStringLiteral("300.5");
  row->Final.FinalTotal = QStringLiteral("101.5");
  row->Final.ShootOff = QStringLiteral("10.2");
  for (int n = 1; n <= shots; ++n)
    row->Final.SetShot(n, QStringLiteral("10.%1").arg(n % 10));
  for (int last = 3; last <= 45; ++last)
    if (last <= shots)
      row->Final.SetSum(1, last, QStringLiteral("sum1-%1").arg(last));
  for (int last = 5; last <= 40; last += 5)
    if (last <= shots)
      row->Final.SetSum(last - 4, last, QStringLiteral("sum%1-%2").arg(last - 4).arg(last));
}

// ---- the records of the datasets -----------------------------------------

TEST_F(ResultListPrint, DatasetsGiveTheRecordsOfTheTree)
{
  // Each case builds its own tree, and may change print switches, through setUp. It lists the row
  // bands expected once heading bands are filtered out, and may add a check over all the records.
  struct Case
  {
    const char *name;
    std::function<void(TResultTreeBuilder &, TPrintResultListOpenMatch &)> setUp;
    QStringList bands; // after the discipline-type, class and title bands
    std::function<void(const std::vector<TPrintedRecord> &)> check;
  };
  // Always discipline type 1 "Persoonlijk" with class "Senioren". The multi flag is passed on to
  // the discipline so the multi-discipline case can ask for one.
  const auto personal = [](TResultTreeBuilder &tree, bool multi = false)
  {
    TDisciplineItem *discipline = tree.Discipline(tree.Type(1, "Persoonlijk"), "Luchtgeweer", multi);
    return tree.Class<TPersonalList>(discipline, "Senioren");
  };
  const auto team = [](TResultTreeBuilder &tree)
  {
    TDisciplineItem *discipline = tree.Discipline(tree.Type(2, "Teams"), "Luchtgeweer");
    return tree.Class<TTeamList>(discipline, "Senioren");
  };
  // The first member gets an inner-tens count of "4" and every later member a single space. The
  // checks expect these to print as "(4)" and as an empty text.
  const auto addTeam = [](TTeamList *list, const QString &name, int members)
  {
    TTeamItem *row = list->Add();
    row->Rank = QString::number(list->GetCount());
    row->TeamName = name;
    row->Total = QStringLiteral("560");
    for (int i = 0; i < members; ++i)
    {
      TTeamParticipantItem *member = row->Members.Add();
      member->Name = QStringLiteral("Lid %1").arg(i + 1);
      member->Total = QStringLiteral("28%1").arg(i);
      member->InnerTens = i == 0 ? QStringLiteral("4") : QStringLiteral(" ");
    }
    return row;
  };
  // Returns a setUp that adds one finalist row with the given final type and shot count. The inner
  // lambda copies finalType and shots, so the case keeps them after finalRows has returned.
  const auto finalRows = [&](int finalType, int shots)
  {
    return [=](TResultTreeBuilder &tree, TPrintResultListOpenMatch &)
    { MakeFinalist(Ranked(personal(tree), "Finalist", "390"), finalType, shots); };
  };
  // Builds the expected band list for one finalist: its PersonalBand, then count final bands, then
  // the spacer. repeat("PersonalFinalBand", 4) gives six names.
  const auto repeat = [](const QString &band, int count)
  {
    QStringList bands{QStringLiteral("PersonalBand")};
    for (int i = 0; i < count; ++i)
      bands << band;
    return bands << QStringLiteral("PersonalFinalSpacerBand");
  };
  const std::vector<Case> cases = {
      {"multi-discipline rows give their parts, not series",
       [&](TResultTreeBuilder &tree, TPrintResultListOpenMatch &)
       {
         // Two stages are set, each with only series 1 and 6 and stage totals "291" and "292". The
         // row's own series and inner tens are expected to print blank, while each stage gets its
         // own multi-discipline band.
         TPersonalItem *row = Ranked(personal(tree, true), "Drie", "580");
         row->InnerTens = QStringLiteral("5");
         for (int part = 1; part <= 2; ++part)
         {
           TStageItem *stage = row->Stages.Add();
           stage->Series[1] = QStringLiteral("p%1s1").arg(part);
           stage->Series[6] = QStringLiteral("p%1s6").arg(part);
           stage->StageTotal = QStringLiteral("29%1").arg(part);
         }
       },
       {"PersonalBand", "PersonalMultiDisciplineBand", "PersonalMultiDisciplineBand"},
       [](const std::vector<TPrintedRecord> &records)
       {
         const TPrintedRecord &row = *FindRecord(records, "PersonalBand");
         EXPECT_EQ(row.Values.value("S1"), "");
         EXPECT_EQ(row.Values.value("IT"), "");
         EXPECT_EQ(row.Values.value("Total"), "580");
         const TPrintedRecord &second = *FindRecord(records, "PersonalMultiDisciplineBand", 1);
         EXPECT_EQ(second.Values.value("S1"), "p2s1");
         EXPECT_EQ(second.Values.value("S6"), "p2s6");
         EXPECT_EQ(second.Values.value("Total"), "292");
       }},
      {"finalist teams list no participants; the others list theirs",
       [&](TResultTreeBuilder &tree, TPrintResultListOpenMatch &)
       {
         TTeamList *list = team(tree);
         // The team's final sums are set through both the named fields and SetSum. The check
         // expects all six of them, in this order, on S1_10 to S1_42 of the team final band, with
         // FinalTotal left blank.
         TTeamItem *finalist = addTeam(list, "Finalteam", 2);
         finalist->InFinal = true;
         finalist->Final.Present = true;
         finalist->Final.FinalType = 6;
         finalist->Final.SecondSum1_10 = "101.1";
         finalist->Final.TeamSum10 = "202.2";
         finalist->Final.SetSum(1, 30, "303.3");
         finalist->Final.TeamSum17 = "343.4";
         finalist->Final.TeamSum19 = "383.8";
         finalist->Final.SetSum(1, 42, "424.2");
         finalist->Final.Total = "424.2";
         finalist->Final.FinalTotal = "424.2";
         addTeam(list, "Gewoon", 2);
       },
       {"TeamBand", "TeamFinalBand", "TeamBand", "TeamParticpantBand", "TeamParticpantBand"},
       [](const std::vector<TPrintedRecord> &records)
       {
         const TPrintedRecord &final = *FindRecord(records, "TeamFinalBand");
         const QStringList sums = {"101.1", "202.2", "303.3", "343.4", "383.8", "424.2"};
         const QStringList fields = {"S1_10", "S1_20", "S1_30", "S1_34", "S1_38", "S1_42"};
         for (int i = 0; i < 6; ++i)
           EXPECT_EQ(final.Values.value(fields[i]), sums[i]) << fields[i].toStdString();
         EXPECT_EQ(final.Values.value("Total"), "424.2");
         EXPECT_EQ(final.Values.value("FinalTotal"), "");
         // The single-space count of the second member prints as an empty text, not as "( )".
         EXPECT_EQ(FindRecord(records, "TeamParticpantBand", 0)->Values.value("IT"), "(4)");
         EXPECT_EQ(FindRecord(records, "TeamParticpantBand", 1)->Values.value("IT"), "");
         EXPECT_EQ(FindRecord(records, "TeamParticpantBand", 1)->Values.value("ShooterText"), "Lid 2");
       }},
      {"without DisplayTeamParticipants no participant rows",
       [&](TResultTreeBuilder &tree, TPrintResultListOpenMatch &print)
       {
         // Three members are added, but with DisplayTeamParticipants off only the TeamBand remains
         // in the filtered list.
         addTeam(team(tree), "Gewoon", 3);
         print.DisplayTeamParticipants = false;
       },
       {"TeamBand"},
       nullptr},
      {"final type 3: four rows of sums and shots", finalRows(3, 20), repeat("PersonalFinalBand", 4),
       [](const std::vector<TPrintedRecord> &records)
       {
         // row(n) gives the values of the n-th PersonalFinalBand record, counting from 0.
         const auto row = [&](int n) { return FindRecord(records, "PersonalFinalBand", n)->Values; };
         EXPECT_EQ(row(0).value("S2"), "sum1-3");
         EXPECT_EQ(row(0).value("S10"), "sum1-20");
         EXPECT_EQ(row(0).value("Total"), "300.5");
         EXPECT_EQ(row(0).value("FinalTotal"), "101.5");
         EXPECT_EQ(row(0).value("ShootOff"), "10.2");
         EXPECT_EQ(row(1).value("S2"), "10.1");
         EXPECT_EQ(row(1).value("S3"), "10.4");
         EXPECT_EQ(row(3).value("S3"), "10.6");
         EXPECT_EQ(row(3).value("S4"), "");
         EXPECT_EQ(row(1).value("Total"), "");
       }},
      {"final type 4: four rows of five-shot sums and single shots", finalRows(4, 45),
       repeat("PersonalFinalBand", 4),
       [](const std::vector<TPrintedRecord> &records)
       {
         const auto row = [&](int n) { return FindRecord(records, "PersonalFinalBand", n)->Values; };
         EXPECT_EQ(row(0).value("S2"), "sum1-15");
         EXPECT_EQ(row(0).value("S9"), "sum1-45");
         EXPECT_EQ(row(1).value("S2"), "sum1-5");
         EXPECT_EQ(row(2).value("S3"), "sum21-25");
         EXPECT_EQ(row(3).value("S3"), "sum26-30");
         EXPECT_EQ(row(1).value("S5"), "10.1");
       }},
      {"final type 5: four rows, the last blank", finalRows(5, 24), repeat("PersonalFinalBand", 4),
       [](const std::vector<TPrintedRecord> &records)
       {
         const auto row = [&](int n) { return FindRecord(records, "PersonalFinalBand", n)->Values; };
         EXPECT_EQ(row(0).value("S2"), "sum1-10");
         EXPECT_EQ(row(2).value("S2"), "sum6-10");
         EXPECT_EQ(row(2).value("S9"), "10.4");
         // The fourth final row must have every value blank.
         for (const QString &text : row(3))
           EXPECT_EQ(text, "");
       }},
      {"final type 6 on a personal row: the plain layout", finalRows(6, 10), repeat("PersonalFinalBand", 1),
       nullptr},
      {"a normal final with ten shots: one row with the totals", finalRows(0, 10),
       repeat("PersonalFinalBand", 1),
       [](const std::vector<TPrintedRecord> &records)
       {
         const auto &row = FindRecord(records, "PersonalFinalBand")->Values;
         EXPECT_EQ(row.value("S1"), "10.1");
         EXPECT_EQ(row.value("S10"), "10.0");
         EXPECT_EQ(row.value("Total"), "300.5");
       }},
      {"a normal final with shot 11: two rows, the totals on the second", finalRows(1, 20),
       repeat("PersonalFinalBand", 2),
       [](const std::vector<TPrintedRecord> &records)
       {
         const auto row = [&](int n) { return FindRecord(records, "PersonalFinalBand", n)->Values; };
         EXPECT_EQ(row(1).value("S1"), "10.1");
         EXPECT_EQ(row(0).value("Total"), "");
         EXPECT_EQ(row(1).value("Total"), "300.5");
         EXPECT_EQ(row(1).value("ShootOff"), "10.2");
       }},
  };
  // Each case resets the print state and the builder itself, because all cases run inside one test
  // and the fixture only resets around the whole test.
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.name);
    ResetResultListPrintState();
    FBuilder = TResultTreeBuilder();
    // The case's setUp receives FBuilder as well, so it can add rows to the tree before
    // PrepareResultList reads it.
    const std::vector<TPrintedRecord> records =
        Prepare([&](TPrintResultListOpenMatch &print) { c.setUp(FBuilder, print); });
    QStringList bands;
    // Records with no band name are dropped, as are the discipline-type, class and every
    // "...Title" heading band. Only the row bands that c.bands names are left to compare.
    for (const TPrintedRecord &record : records)
      if (!record.Band.isEmpty() && record.Band != "DisciplineTypeBand" && record.Band != "ClassBand" &&
          !record.Band.endsWith("Title"))
        bands << record.Band;
    EXPECT_EQ(bands, c.bands);
    if (c.check)
      c.check(records);
  }
}

// "(n)" only for the tie-breaking methods that count inner tens, and never
// for a blank count.
TEST_F(ResultListPrint, InnerTensOnlyWhereTheTieBreakCountsThem)
{
  // Each case gives whether the discipline uses the special tie-break, the inner-tens text on the
  // row, the expected IT text, and whether the TitleInnerTen heading is visible.
  struct Case
  {
    bool specialTieBreak;
    const char *innerTens;
    const char *printed;
    bool headingVisible;
  };
  const std::vector<Case> cases = {
      {true, "7", "(7)", true}, {true, " ", "", true}, {false, "7", "", false}, {false, "", "", false}};
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.innerTens);
    FBuilder = TResultTreeBuilder();
    TDisciplineItem *discipline = FBuilder.Discipline(FBuilder.Type(1, "Persoonlijk"), "Luchtgeweer");
    discipline->SpecialTieBreak = c.specialTieBreak;
    Ranked(FBuilder.Class<TPersonalList>(discipline, "Senioren"), "Een", "190")->InnerTens = c.innerTens;
    const auto records = Prepare();
    EXPECT_EQ(FindRecord(records, "PersonalBand")->Values.value("IT"), c.printed);
    // The heading is looked up on the printed copy of the title band, not on its design.
    const TCvCustomReportItem *heading =
        FindItem(*FindRecord(records, "PersonalBandTitle")->Copy, "TitleInnerTen");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetVisible(), c.headingVisible);
  }
}

TEST_F(ResultListPrint, PeriodAverageReplacesTheTotalOnlyForAverageCalculation)
{
  struct Case
  {
    int kind;
    int calculationType;
    const char *total;
  };
  // Each case is {kind, calculation type, expected Total}. Only kind 1 with calculation type 1
  // prints the period average "183.8". Kind 1 with type 0, kind 0 with type 1 and kind 2 with type
  // 1 all keep the row total "735".
  for (const Case &c : std::vector<Case>{{1, 1, "183.8"}, {1, 0, "735"}, {0, 1, "735"}, {2, 1, "735"}})
  {
    // The trace reads kind times ten plus calculation type, so 11 for the first case and 10 for
    // the second.
    SCOPED_TRACE(c.kind * 10 + c.calculationType);
    CompetitionManagement().GetCompetition().SetCompetitionType(static_cast<TCompetitionType>(c.kind));
    {
      // The braces end the locker's scope before the tree is built and printed.
      TVnCacheLocker<TVnCompetitionCache> locker(VnCompetitionCache());
      VnCompetitionCache().GetLongCompetitionSettings().SetCalculationType(c.calculationType);
    }
    FBuilder = TResultTreeBuilder();
    TPersonalItem *row =
        Ranked(FBuilder.Class<TPersonalList>(
                   FBuilder.Discipline(FBuilder.Type(1, "Persoonlijk"), "Luchtgeweer"), "Senioren"),
               "Een", "735");
    row->PeriodAverage = "183.8";
    EXPECT_EQ(FindRecord(Prepare(), "PersonalBand")->Values.value("Total"), c.total);
  }
}

TEST_F(ResultListPrint, EveryListKindPrintsItsRowsAndFooterLines)
{
  TDisciplineItem *unlimited = FBuilder.Discipline(FBuilder.Type(3, "Onbeperkt"), "Luchtpistool");
  // The unlimited list hangs straight on the discipline with no class. Its ClassBand then shows
  // only "Luchtpistool", while the class lists show discipline and class, as in "Luchtgeweer
  // Senioren".
  auto *unlimitedList = FBuilder.OwnList<TUnlimitedSerieList>(unlimited);
  TUnlimitedSerieItem *u = unlimitedList->Add();
  u->Rank = "1";
  u->Name = "Onbeperkt, Jan";
  u->Series[4] = "100";
  u->Total = "400";
  // These are two footer lines on the unlimited list. The end of the test checks their order and
  // spacing.
  unlimitedList->Footer << "Scheidsrechter A"
                        << "Jury B";
  auto *championship = FBuilder.Class<TChampionshipList>(
      FBuilder.Discipline(FBuilder.Type(4, "Kampioenschap"), "Luchtgeweer"), "Senioren");
  TChampionshipItem *c = championship->Add();
  c->Name = "Kampioen, Piet";
  c->Serie1 = "98";
  c->Total = "97.5";
  auto *interval =
      FBuilder.Class<TIntervalList>(FBuilder.Discipline(FBuilder.Type(5, "Interval"), "Luchtgeweer"), "A");
  TIntervalItem *i = interval->Add();
  i->Name = "Interval, Els";
  i->Series[6] = "66";
  i->Total = "399";
  auto *divisor =
      FBuilder.Class<TDivisorList>(FBuilder.Discipline(FBuilder.Type(6, "Deelwaarde"), "Luchtgeweer"), "A");
  TDivisorItem *d = divisor->Add();
  d->Name = "Deler, Kees";
  d->DivisorScore = "12.3";
  d->DivisorScore5 = "45.6";

  const auto records = Prepare();
  EXPECT_EQ(FindRecord(records, "UnlimitedSerieBand")->Values.value("S4"), "100");
  EXPECT_EQ(FindRecord(records, "ChampionshipBand")->Values.value("Total"), "97.5");
  EXPECT_EQ(FindRecord(records, "IntervalBand")->Values.value("S6"), "66");
  EXPECT_EQ(FindRecord(records, "DivisorBand")->Values.value("DivisorScore"), "12.3");
  EXPECT_EQ(FindRecord(records, "DivisorBand")->Values.value("DivisorScore5"), "45.6");
  EXPECT_EQ(FindRecord(records, "ClassBand")->Values.value("DisciplineCategoryClass"), "Luchtpistool");
  EXPECT_EQ(FindRecord(records, "ClassBand", 1)->Values.value("DisciplineCategoryClass"),
            "Luchtgeweer Senioren");
  // The footer lines of the list in their order, 2.5 mm below its last row,
  // 4 mm each.
  const TPrintedRecord &row = *FindRecord(records, "UnlimitedSerieBand");
  const TPrintedRecord &spacer = *FindRecord(records, "FooterBandSpacer");
  const TPrintedRecord &first = *FindRecord(records, "ClassFooterBand", 0);
  const TPrintedRecord &second = *FindRecord(records, "ClassFooterBand", 1);
  // The row is 4 mm high. With the row at 50 mm, the spacer starts at 54, the first footer at 56.5
  // and the second at 60.5.
  EXPECT_NEAR(spacer.Top, row.Top + 4, 0.001);
  EXPECT_NEAR(first.Top, row.Top + 4 + 2.5, 0.001);
  EXPECT_NEAR(second.Top, first.Top + 4, 0.001);
  EXPECT_EQ(first.Values.value("ClassFooterText"), "Scheidsrechter A");
  EXPECT_EQ(second.Values.value("ClassFooterText"), "Jury B");
  // Exactly two footer bands are expected, one per footer line, with no extra band.
  EXPECT_EQ(FindRecords(records, "ClassFooterBand").size(), 2u);
}

// ---- the layout ----------------------------------------------------------

TEST_F(ResultListPrint, TenthsAndInternationalMatchesChooseTheColumns)
{
  // Each case gives tenths scoring and competition kind, then the expected S1 left and font size,
  // whether a RegisterID column exists, and the ClubText left.
  struct Case
  {
    bool tenths;
    int kind;
    double seriesLeft;
    int seriesSize; // 0: the band's font
    bool startNumber;
    double clubLeft;
  };
  // Tenths put S1 at 93 in its own 8-point font, while whole numbers put it at 102 in the band's
  // font. Kind 2 adds the RegisterID column and moves the club from 49 to 56 with tenths, or to 58
  // without.
  const std::vector<Case> cases = {{true, 0, 93, 8, false, 49},
                                   {false, 0, 102, 0, false, 49},
                                   {true, 2, 93, 8, true, 56},
                                   {false, 2, 102, 0, true, 58}};
  for (const Case &c : cases)
  {
    // The trace reads tenths times ten plus kind; for example 12 is tenths with kind 2.
    SCOPED_TRACE(c.tenths * 10 + c.kind);
    CompetitionManagement().GetCompetition().SetCompetitionType(static_cast<TCompetitionType>(c.kind));
    FBuilder = TResultTreeBuilder();
    // Only the personal list scores in tenths: the team list follows it.
    Ranked(FBuilder.Class<TPersonalList>(FBuilder.Discipline(FBuilder.Type(1, "Persoonlijk"), "Luchtgeweer"),
                                         "A", c.tenths),
           "Een", "190");
    TTeamItem *team =
        FBuilder.Class<TTeamList>(FBuilder.Discipline(FBuilder.Type(2, "Teams"), "Luchtgeweer"), "A")->Add();
    team->Members.Add()->Name = "Lid";
    const auto records = Prepare();
    // The same S1 position and font are expected on all three bands, so the team rows line up with
    // the personal rows.
    for (const char *band : {"PersonalBand", "TeamBand", "TeamParticpantBand"})
    {
      SCOPED_TRACE(band);
      const TCvReportTextData *s1 = FindField(*FindRecord(records, band)->Copy, "S1");
      ASSERT_NE(s1, nullptr);
      EXPECT_DOUBLE_EQ(s1->GetLeft(), c.seriesLeft);
      // The field uses its parent's font exactly when no own size is expected.
      EXPECT_EQ(s1->GetParentFont(), c.seriesSize == 0);
      if (c.seriesSize)
      {
        EXPECT_EQ(s1->GetFont().GetSize(), c.seriesSize);
      }
    }
    const TCvReportBand &personal = *FindRecord(records, "PersonalBand")->Copy;
    EXPECT_EQ(FindField(personal, "RegisterID") != nullptr, c.startNumber);
    EXPECT_DOUBLE_EQ(FindField(personal, "ClubText")->GetLeft(), c.clubLeft);
  }
}

TEST_F(ResultListPrint, PrizeRowsAndFinalistsAreStyledOnTheirCopiesOnly)
{
  // The rows are, in order: a prize winner with a type-3 final over 20 shots, the last finalist
  // without prize with a normal ten-shot final, a prize winner without final, and a plain row.
  TPersonalList *list =
      FBuilder.Class<TPersonalList>(FBuilder.Discipline(FBuilder.Type(1, "P"), "Luchtgeweer"), "A");
  TPersonalItem *finalist = Ranked(list, "Finalist", "390", true);
  MakeFinalist(finalist, 3, 20);
  TPersonalItem *lastFinalist = Ranked(list, "Laatste finalist", "380");
  MakeFinalist(lastFinalist, 0, 10);
  Ranked(list, "Prijs", "370", true);
  Ranked(list, "Gewoon", "360");
  const auto records = Prepare();

  // In these checks, style 3 is bold and italic, 2 is italic and 0 is plain.
  const auto style = [](const TPrintedRecord &record, const char *field)
  { return FindField(*record.Copy, field)->GetFont().GetStyle(); };
  // rows follows the list order, so index 1 is the last finalist and index 2 the prize winner
  // without a final.
  const auto rows = FindRecords(records, "PersonalBand");
  ASSERT_EQ(rows.size(), 4u);
  // A prize row: bold and italic in the items' own Arial 10.
  EXPECT_EQ(rows[0]->Copy->GetFont().GetStyle(), 3);
  EXPECT_EQ(style(*rows[0], "ShooterText"), 3);
  EXPECT_FALSE(FindField(*rows[0]->Copy, "ShooterText")->GetParentFont());
  EXPECT_EQ(FindField(*rows[0]->Copy, "ShooterText")->GetFont().GetSize(), 10);
  // Remarks keeps size 8 while ShooterText gets its own 10.
  EXPECT_EQ(FindField(*rows[0]->Copy, "Remarks")->GetFont().GetSize(), 8);
  EXPECT_EQ(rows[2]->Copy->GetFont().GetStyle(), 3);
  EXPECT_EQ(rows[3]->Copy->GetFont().GetStyle(), 0);
  EXPECT_TRUE(FindField(*rows[3]->Copy, "ShooterText")->GetParentFont());

  // The staged final of a prize winner: row 1 bold and italic with the
  // shoot-off italic, later rows italic.
  const auto finals = FindRecords(records, "PersonalFinalBand");
  // The type-3 final gives four rows and the normal ten-shot final gives one, five in all.
  ASSERT_EQ(finals.size(), 5u);
  EXPECT_EQ(finals[0]->Copy->GetFont().GetStyle(), 3);
  EXPECT_EQ(style(*finals[0], "Total"), 3);
  EXPECT_EQ(style(*finals[0], "ShootOff"), 2);
  EXPECT_EQ(finals[1]->Copy->GetFont().GetStyle(), 2);
  EXPECT_EQ(style(*finals[2], "S2"), 2);
  // The normal final of a finalist without prize is left alone.
  EXPECT_EQ(finals[4]->Copy->GetFont().GetStyle(), 0);

  // The rule under the last finalist, and only there.
  const auto rules = [](const TPrintedRecord &record)
  {
    // Collects every shape item on the record's copy. The only shape expected is the rule under
    // the last finalist.
    std::vector<const TCvReportShape *> found;
    for (int i = 0; i < record.Copy->GetItems().Count(); ++i)
      if (auto *shape = dynamic_cast<const TCvReportShape *>(record.Copy->GetItems().Items(i)))
        found.push_back(shape);
    return found;
  };
  EXPECT_TRUE(rules(*rows[0]).empty());
  ASSERT_EQ(rules(*rows[1]).size(), 1u);
  const TCvReportShape &rule = *rules(*rows[1])[0];
  // The rule is shape 2, 0.15 mm thick and 194 mm wide. Its top at 3.85 keeps the whole pen inside
  // the 4 mm row.
  EXPECT_EQ(rule.GetShape(), 2);
  EXPECT_DOUBLE_EQ(rule.GetPenWidth(), 0.15);
  EXPECT_NEAR(rule.GetTop(), 4 - 0.15, 1e-9);
  EXPECT_DOUBLE_EQ(rule.GetWidth(), 194);
  EXPECT_TRUE(rules(*rows[2]).empty());

  // A 2 mm gap after each finalist's final rows.
  const auto spacers = FindRecords(records, "PersonalFinalSpacerBand");
  // Each finalist gets one spacer. The first comes 4 mm after its last final row. With that row at
  // 30, the spacer is at 34 and the next personal row at 36.
  ASSERT_EQ(spacers.size(), 2u);
  EXPECT_NEAR(spacers[0]->Top, finals[3]->Top + 4, 0.001);
  EXPECT_NEAR(rows[1]->Top, finals[3]->Top + 4 + 2, 0.001);

  // The design bands keep their fonts.
  TCvReportBand *design = FindDesignBand(*FReport, "PersonalBand");
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->GetFont().GetStyle(), 0);
  EXPECT_EQ(design->GetFont().GetSize(), 9);
}

TEST_F(ResultListPrint, PageBreaksFollowTheSwitches)
{
  // Two discipline types, each with classes A and B and one row per class, make four class lists.
  const auto fill = [this]
  {
    FBuilder = TResultTreeBuilder();
    for (const char *type : {"Eerste", "Tweede"})
    {
      TDisciplineItem *discipline = FBuilder.Discipline(FBuilder.Type(1, type), "Luchtgeweer");
      for (const char *cls : {"A", "B"})
        Ranked(FBuilder.Class<TPersonalList>(discipline, cls), "Een", "190");
    }
  };
  struct Case
  {
    bool byType;
    bool byClass;
    int pages;
  };
  // No breaks fit everything on one page. A break per type gives two pages and a break per class
  // gives four. Both together also give four, because every type change is already a class change.
  for (const Case &c :
       std::vector<Case>{{false, false, 1}, {true, false, 2}, {false, true, 4}, {true, true, 4}})
  {
    SCOPED_TRACE(c.byType * 10 + c.byClass);
    fill();
    Prepare(
        [&](TPrintResultListOpenMatch &print)
        {
          print.NewPageByDisciplineType = c.byType;
          print.NewPageByClass = c.byClass;
          print.FooterText = "Vinter";
        });
    EXPECT_EQ(FReport->GetPreparedPages().Count(), c.pages);
    // The footer text on every page, in Arial 24 points.
    for (int p = 0; p < FReport->GetPreparedPages().Count(); ++p)
    {
      const QStringList names = PageBandNames(*FReport, p);
      ASSERT_TRUE(names.contains("PageFooterBand")) << p;
      // The records are read across the whole report, so every PageFooterBand is checked on each
      // pass, not just the one on page p.
      const auto records = PrintedRecords(*FReport);
      for (const TPrintedRecord *footer : FindRecords(records, "PageFooterBand"))
      {
        EXPECT_EQ(footer->Copy->GetFont().GetName(), "Arial");
        EXPECT_EQ(footer->Copy->GetFont().GetSize(), 24);
        EXPECT_EQ(FindTextAt(*footer->Copy, 0), "Vinter");
      }
    }
    // Every page but the first starts with a heading band below the header.
    for (int p = 1; p < FReport->GetPreparedPages().Count(); ++p)
    {
      QStringList names = PageBandNames(*FReport, p);
      // Without the footer, names[0] is the page header, whose name is empty as the empty-tree
      // test shows. names[1] is then the first band below it.
      names.removeAll("PageFooterBand");
      ASSERT_GE(names.size(), 2);
      EXPECT_TRUE(names[1] == "DisciplineTypeBand" || names[1] == "ClassBand")
          << names.join(' ').toStdString();
    }
  }
}

TEST_F(ResultListPrint, AnEmptyTreeGivesThePageHeaderOnly)
{
  // Even with a competition title set, an empty tree gives one page with only the unnamed page
  // header. With a footer text, the page footer is added.
  CompetitionManagement().GetCompetition().SetTitle("Clubkampioenschap");
  Prepare();
  ASSERT_EQ(FReport->GetPreparedPages().Count(), 1);
  EXPECT_EQ(PageBandNames(*FReport, 0), QStringList({""}));

  Prepare([](TPrintResultListOpenMatch &print) { print.FooterText = "Vinter"; });
  ASSERT_EQ(FReport->GetPreparedPages().Count(), 1);
  EXPECT_EQ(PageBandNames(*FReport, 0), QStringList({"", "PageFooterBand"}));
}

TEST_F(ResultListPrint, TheSeriesHeadingSaysRoundsOverTarget16)
{
  {
    // Discipline 501 uses target 16 and 502 uses target 1. They are added to the discipline cache
    // under its locker, which is released before the tree is built.
    TVnCacheLocker<TVnCache> locker(VnCache());
    TDisciplines &disciplines = VnCache().GetDisciplines();
    TDiscipline *rounds = disciplines.AddAs<TDiscipline>();
    rounds->SetDisciplineID(501);
    rounds->SetTargetID(16);
    TDiscipline *series = disciplines.AddAs<TDiscipline>();
    series->SetDisciplineID(502);
    series->SetTargetID(1);
  }
  TDisciplineTypeItem *type = FBuilder.Type(1, "Persoonlijk");
  // The order 501, 502, 501 puts a "Series" heading between two "Ronden" headings. This shows that
  // each title is set for its own discipline and not carried over from the previous one.
  for (int id : {501, 502, 501})
  {
    TDisciplineItem *discipline = FBuilder.Discipline(type, QStringLiteral("D%1").arg(id));
    discipline->DisciplineID = id;
    Ranked(FBuilder.Class<TPersonalList>(discipline, "A"), "Een", "190");
  }
  const auto records = Prepare();
  QStringList headings;
  for (const TPrintedRecord *title : FindRecords(records, "PersonalBandTitle"))
    headings << FindTextAt(*title->Copy, 102);
  EXPECT_EQ(headings, QStringList({"Ronden", "Series", "Ronden"}));
}

} // namespace

namespace
{

// A freed print leaves no handlers behind for a later report over its
// datasets; a print freed after another hooked them leaves that one's.
TEST_F(ResultListPrint, FreedPrintsLeaveNoHandlersBehind)
{
  Ranked(FBuilder.Class<TPersonalList>(FBuilder.Discipline(FBuilder.Type(1, "P"), "Luchtgeweer"), "A"), "Een",
         "190");
  // The dataset is looked up before Prepare and checked only afterwards, so a null result fails
  // the test without being dereferenced.
  TCvReportApplicationDataset *dataset =
      ReportApplicationProvider().GetDatasets().Find(QStringLiteral("ResultListDisciplineType"));
  // After Prepare, whose print object is already destroyed, neither OnMove nor OnGetValue may
  // still be set.
  Prepare();
  ASSERT_NE(dataset, nullptr);
  EXPECT_FALSE(dataset->OnMove);
  EXPECT_FALSE(dataset->OnGetValue);

  // Two prints are hooked over the same tree and the first is freed last. The second print's
  // handlers must then still be on the dataset.
  auto first = std::make_unique<TPrintResultListOpenMatch>();
  TCvCustomReport firstReport;
  first->PrepareResultList(FBuilder.Tree, firstReport);
  TPrintResultListOpenMatch second;
  TCvCustomReport secondReport;
  second.PrepareResultList(FBuilder.Tree, secondReport);
  first.reset();
  EXPECT_TRUE(dataset->OnMove);
  bool hasRecord = false;
  // OnMove is called with true and reports a record, which shows the handler left in place is
  // still live.
  dataset->OnMove(*dataset, true, hasRecord);
  EXPECT_TRUE(hasRecord);
}

} // namespace

} // namespace print_result_list_test
