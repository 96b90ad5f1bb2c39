// The layout: bands placed on prepared pages by the fit test and the flow
// modes, page furniture, new pages, child bands and their conditions, and
// the end of the layout for bands no page can hold.

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "report_test_support.h"
#include "reportengine/report_data_items.h"
#include "support/qt_printers.h"

namespace report_layout_test
{

namespace
{

// QStringList::count gives a qsizetype, and the cast lets the result compare with the int
// expectations. Only exact matches count.
int CountNamed(const QStringList &names, const QString &name)
{
  return static_cast<int>(names.count(name));
}

TEST(ReportLayout, FullWidthDetailBandsFillThePageUpToTheFooter)
{
  struct TCase
  {
    double FooterHeight;
    int OnFirstPage;
  };
  // (297 - 18) / 4 = 69.75 and (279 - 5) / 4 = 68.5 copies.
  for (const TCase &c : {TCase{0, 69}, TCase{5, 68}})
  {
    SCOPED_TRACE(c.FooterHeight);
    TNumberedReport r;
    r.AddDataset(QStringLiteral("Rows"), 70);
    r.AddBand(TCvReportBand::btDetail, QStringLiteral("Row"), 4, QStringLiteral("Rows"));
    if (c.FooterHeight > 0)
      r.AddBand(TCvReportBand::btPageFooter, QStringLiteral("Footer"), c.FooterHeight);
    r.Report.Prepare(false);

    ASSERT_EQ(r.Report.GetPreparedPages().Count(), 2);
    const std::vector<QStringList> names = BandNamesPerPage(r.Report);
    EXPECT_EQ(CountNamed(names[0], QStringLiteral("Row")), c.OnFirstPage);
    EXPECT_EQ(CountNamed(names[1], QStringLiteral("Row")), 70 - c.OnFirstPage);
    for (int p = 0; p < 2; ++p)
    {
      // Bands start at the top margin, 9, and each row sits 4 below the last. Record numbers go on
      // across the page break, so page 2 starts at record OnFirstPage + 1.
      double expectedTop = 9;
      int expectedRecord = p == 0 ? 1 : c.OnFirstPage + 1;
      for (const TPlacedBand &band : PlacedBands(*r.Report.GetPreparedPages().Items(p)))
      {
        if (band.Name == QLatin1String("Footer"))
        {
          // The footer is placed at the bottom of the printable area, 283 + 5 = 288, whatever the
          // rows above it.
          EXPECT_DOUBLE_EQ(band.Top, 283);
          continue;
        }
        EXPECT_DOUBLE_EQ(band.Left, 9);
        EXPECT_DOUBLE_EQ(band.Top, expectedTop);
        EXPECT_EQ(band.RecordNo, expectedRecord);
        expectedTop += 4;
        ++expectedRecord;
      }
      // The footer prints once on each page, or not at all when the case has none.
      EXPECT_EQ(CountNamed(names[p], QStringLiteral("Footer")), c.FooterHeight > 0 ? 1 : 0);
    }
  }
}

TEST(ReportLayout, PageFurnitureOnEveryPageAndTheFooterShowsItsPageNumber)
{
  TNumberedReport r;
  r.AddDataset(QStringLiteral("Rows"), 100);
  r.AddBand(TCvReportBand::btPageHeader, QStringLiteral("Header"), 10);
  r.AddBand(TCvReportBand::btDetail, QStringLiteral("Row"), 4, QStringLiteral("Rows"));
  TCvReportBand *footer = r.AddBand(TCvReportBand::btPageFooter, QStringLiteral("Footer"), 5);
  // The footer's text item is bound to the System dataset's page number, so its prepared copy
  // holds 1 on page 1 and 2 on page 2.
  auto *number = footer->GetItems().Append(std::make_unique<TCvReportTextData>());
  number->GetFieldLink().DatasetName = QStringLiteral("System");
  number->GetFieldLink().FieldName = QStringLiteral("Pagenumber");
  // A title band is printed from the report's own bands, on the first page.
  auto title = std::make_unique<TCvReportBand>();
  title->SetBandType(TCvReportBand::btTitle);
  title->SetName(QStringLiteral("Title"));
  title->SetWidth(192);
  title->SetHeight(20);
  // The title goes into the report's bands, not onto the page that holds the other bands.
  r.Report.GetReportBands().Add(std::move(title));
  r.Report.Prepare(false);

  // Page 1: 9 + 20 + 10 = 39, (283 - 39) / 4 = 61 rows; then (283 - 19) / 4
  // = 66 rows a page.
  ASSERT_EQ(r.Report.GetPreparedPages().Count(), 2);
  const std::vector<QStringList> names = BandNamesPerPage(r.Report);
  // Item order puts the title, header and footer first, though the footer is drawn at the bottom;
  // the rows follow.
  EXPECT_EQ(names[0].mid(0, 3), QStringList({"Title", "Header", "Footer"}));
  EXPECT_EQ(names[1].mid(0, 2), QStringList({"Header", "Footer"}));
  EXPECT_EQ(CountNamed(names[0], QStringLiteral("Row")), 61);
  // The 100 - 61 remaining rows go on page 2.
  EXPECT_EQ(CountNamed(names[1], QStringLiteral("Row")), 39);
  for (int p = 0; p < 2; ++p)
  {
    TCvReportPage *page = r.Report.GetPreparedPages().Items(p);
    for (int i = 0; i < page->GetItems().Count(); ++i)
    {
      // Prepared pages hold band copies, each with its own evaluated text items.
      auto *band = static_cast<TCvReportBand *>(page->GetItems().Items(i));
      if (band->GetName() != QLatin1String("Footer"))
        continue;
      EXPECT_DOUBLE_EQ(band->GetTop(), 283);
      auto *text = static_cast<TCvReportText *>(band->GetItems().Items(0));
      EXPECT_EQ(text->GetText(), QString::number(p + 1));
    }
  }
}

TEST(ReportLayout, OverlaysKeepTheirPlaceAndTheSummaryEndsTheLastPage)
{
  TNumberedReport r;
  r.AddDataset(QStringLiteral("Rows"), 80);
  TCvReportBand *overlay = r.AddBand(TCvReportBand::btOverlay, QStringLiteral("Overlay"), 30);
  // The overlay is placed at its own left and top on every page.
  overlay->SetLeft(50);
  overlay->SetTop(100);
  r.AddBand(TCvReportBand::btDetail, QStringLiteral("Row"), 4, QStringLiteral("Rows"));
  auto summary = std::make_unique<TCvReportBand>();
  summary->SetBandType(TCvReportBand::btSummary);
  summary->SetName(QStringLiteral("Summary"));
  summary->SetWidth(192);
  summary->SetHeight(10);
  r.Report.GetReportBands().Add(std::move(summary));
  // A summary or title band on a design page never prints.
  r.AddBand(TCvReportBand::btSummary, QStringLiteral("PageSummary"), 10);
  r.Report.Prepare(false);

  // Of the 80 rows, 69 go on page 1 as in the first test, and 11 on page 2.
  ASSERT_EQ(r.Report.GetPreparedPages().Count(), 2);
  for (int p = 0; p < 2; ++p)
  {
    const std::vector<TPlacedBand> bands = PlacedBands(*r.Report.GetPreparedPages().Items(p));
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().Name, QStringLiteral("Overlay"));
    EXPECT_DOUBLE_EQ(bands.front().Left, 50);
    EXPECT_DOUBLE_EQ(bands.front().Top, 100);
    // The overlay takes no room: the rows start at the top margin.
    EXPECT_DOUBLE_EQ(bands[1].Top, 9);
  }
  const std::vector<QStringList> names = BandNamesPerPage(r.Report);
  EXPECT_FALSE(names[0].contains(QStringLiteral("Summary")));
  EXPECT_FALSE(names[1].contains(QStringLiteral("PageSummary")));
  // The report's summary is the last item of the last page.
  EXPECT_EQ(names[1].last(), QStringLiteral("Summary"));
  // Below the 11 rows of the second page.
  EXPECT_DOUBLE_EQ(PlacedBands(*r.Report.GetPreparedPages().Items(1)).back().Top, 9 + 11 * 4);
}

TEST(ReportLayout, GroupBandPrintsOncePerRun)
{
  TNumberedReport r;
  r.AddDataset(QStringLiteral("Rows"), 3);
  // A group band bound to a dataset of three records prints once, for the first record.
  r.AddBand(TCvReportBand::btGroup, QStringLiteral("Group"), 4, QStringLiteral("Rows"));
  r.Report.Prepare(false);
  ASSERT_EQ(r.Report.GetPreparedPages().Count(), 1);
  const std::vector<TPlacedBand> bands = PlacedBands(*r.Report.GetPreparedPages().Items(0));
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].RecordNo, 1);
}

TEST(ReportLayout, NewPageBeforeRecordsByMode)
{
  struct TCase
  {
    int Mode;
    bool BandBefore;
    std::vector<QStringList> Pages;
  };
  const QString row = QStringLiteral("Row");
  const QString lead = QStringLiteral("Lead");
  const std::vector<TCase> cases = {
      // Mode 1: before records 2 and 3.
      {1, false, {{row}, {row}, {row}}},
      {1, true, {{lead, row}, {row}, {row}}},
      // Mode 0: before record 1 too, unless the page is still fresh.
      {0, false, {{row}, {row}, {row}}},
      {0, true, {{lead}, {row}, {row}, {row}}},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(testing::Message() << "mode " << c.Mode << ", band before " << c.BandBefore);
    TNumberedReport r;
    r.AddDataset(QStringLiteral("Rows"), 3);
    // Lead is a group band without a dataset, so it prints once, before the rows.
    if (c.BandBefore)
      r.AddBand(TCvReportBand::btGroup, lead, 4);
    TCvReportBand *band = r.AddBand(TCvReportBand::btDetail, row, 4, QStringLiteral("Rows"));
    band->SetNewPage(true);
    band->SetNewPageMode(c.Mode);
    r.Report.Prepare(false);
    // Three records give three pages, or four in mode 0 when Lead has already used page 1.
    EXPECT_EQ(BandNamesPerPage(r.Report), c.Pages);
  }
}

TEST(ReportLayout, ChildConditionDecidesPerParentRecord)
{
  struct TCase
  {
    int Condition;
    bool WithChild;
    std::vector<int> ChildrenPerParent;
    std::vector<int> PrintedParents;
  };
  const std::vector<TCase> cases = {
      // The child of parent 2 has no data: only parent 1 prints.
      {TCvReportBand::ccAllPrintable, true, {1, 0}, {1}},
      // The first record decides whether the run starts at all.
      {TCvReportBand::ccAllPrintable, true, {0, 1}, {}},
      {TCvReportBand::ccAnyPrintable, true, {2, 0}, {1}},
      // Any of no children at all: the parent prints.
      {TCvReportBand::ccAnyPrintable, false, {}, {1, 2}},
      {TCvReportBand::ccNone, true, {0, 0}, {1, 2}},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(testing::Message() << "condition " << c.Condition << ", first count "
                                    << (c.ChildrenPerParent.empty() ? -1 : c.ChildrenPerParent[0]));
    TNumberedReport r;
    r.AddDataset(QStringLiteral("Parents"), 2);
    // The Children count is asked once per parent. The lambda reads the current Parents value and
    // uses it as the index into counts, so each parent record gets its own number of children.
    const std::vector<int> counts = c.ChildrenPerParent;
    TNumberedRowsProvider &rows = r.Rows;
    r.AddDataset(QStringLiteral("Children"),
                 [&rows, counts] { return counts.at(static_cast<size_t>(rows.Current["Parents"])); });
    TCvReportBand *parent =
        r.AddBand(TCvReportBand::btDetail, QStringLiteral("Parent"), 4, QStringLiteral("Parents"));
    parent->SetChildCondition(c.Condition);
    if (c.WithChild)
      r.AddChild(parent, TCvReportBand::cpAfterEach, QStringLiteral("Child"), 4, QStringLiteral("Children"));
    r.Report.Prepare(false);

    std::vector<int> printed;
    int children = 0;
    // Every placed band that isn't a parent is a child copy.
    for (const TPlacedBand &band : PlacedBands(*r.Report.GetPreparedPages().Items(0)))
      if (band.Name == QLatin1String("Parent"))
        printed.push_back(band.RecordNo);
      else
        ++children;
    EXPECT_EQ(printed, c.PrintedParents);
    // Only children of printed parents count: with counts {2, 0} and only parent 1 printed, two
    // child copies are expected.
    int expectedChildren = 0;
    for (int parentNo : c.PrintedParents)
      if (c.WithChild)
        expectedChildren += c.ChildrenPerParent[static_cast<size_t>(parentNo - 1)];
    EXPECT_EQ(children, expectedChildren);
  }
}

// A band's copy on a page holds the band's own items, each evaluated, but
// none of its child bands: those print as copies of their own, and a copy
// holding them again would make every parent copy as large as its subtree.
TEST(ReportLayout, PreparedCopiesHoldTheirItemsButNoChildBands)
{
  TNumberedReport r;
  r.AddDataset(QStringLiteral("Parents"), 3);
  r.AddDataset(QStringLiteral("Children"), 2);
  TCvReportBand *parent =
      r.AddBand(TCvReportBand::btDetail, QStringLiteral("Parent"), 4, QStringLiteral("Parents"));
  parent->GetItems().Append(std::make_unique<TCvReportText>())->SetText(QStringLiteral("parent"));
  TCvReportBand *child =
      r.AddChild(parent, TCvReportBand::cpAfterEach, QStringLiteral("Child"), 4, QStringLiteral("Children"));
  child->GetItems().Append(std::make_unique<TCvReportText>())->SetText(QStringLiteral("child"));
  // The grandchild has no dataset and no items, so it prints once after each child copy.
  r.AddChild(child, TCvReportBand::cpAfterEach, QStringLiteral("Grandchild"), 4);
  r.Report.Prepare(false);

  // 3 parents × 2 children give 6 child copies and, one after each, 6 grandchild copies, all on
  // one page.
  ASSERT_EQ(r.Report.GetPreparedPages().Count(), 1);
  TCvReportPage &page = *r.Report.GetPreparedPages().Items(0);
  QStringList names;
  for (int i = 0; i < page.GetItems().Count(); ++i)
  {
    auto *band = dynamic_cast<TCvReportBand *>(page.GetItems().Items(i));
    ASSERT_NE(band, nullptr);
    names << band->GetName();
    SCOPED_TRACE(band->GetName().toStdString());
    EXPECT_EQ(band->GetChildBands().Count(), 0);
    // The grandchild was given no items, so its copies hold none.
    const int items = band->GetName() == QLatin1String("Grandchild") ? 0 : 1;
    ASSERT_EQ(band->GetItems().Count(), items);
    if (items == 1)
    {
      EXPECT_EQ(static_cast<TCvReportText *>(band->GetItems().Items(0))->GetText(),
                band->GetName() == QLatin1String("Parent") ? QStringLiteral("parent")
                                                           : QStringLiteral("child"));
    }
  }
  EXPECT_EQ(CountNamed(names, QStringLiteral("Parent")), 3);
  EXPECT_EQ(CountNamed(names, QStringLiteral("Child")), 6);
  EXPECT_EQ(CountNamed(names, QStringLiteral("Grandchild")), 6);
  // The design keeps its children for the next prepare.
  EXPECT_EQ(parent->GetChildBands().Count(), 1);
  EXPECT_EQ(child->GetChildBands().Count(), 1);
}

TEST(ReportLayout, EmptyBandPrintsOnlyItsOuterChildrenWhenAsked)
{
  for (const bool ifEmpty : {false, true})
  {
    SCOPED_TRACE(ifEmpty);
    TNumberedReport r;
    r.AddDataset(QStringLiteral("Rows"), 0);
    TCvReportBand *band =
        r.AddBand(TCvReportBand::btDetail, QStringLiteral("Row"), 4, QStringLiteral("Rows"));
    band->SetPrintChildrenIfEmpty(ifEmpty);
    // Child positions 0 to 3 each get one child without a dataset, named by its position.
    for (int position = 0; position <= 3; ++position)
      r.AddChild(band, position, QStringLiteral("Child%1").arg(position), 4);
    r.Report.Prepare(false);
    ASSERT_EQ(r.Report.GetPreparedPages().Count(), 1);
    // The dataset is empty, so no row prints. With the flag only the children at positions 0 and 3
    // print; without it the single page stays empty.
    EXPECT_EQ(BandNamesPerPage(r.Report)[0], ifEmpty ? QStringList({"Child0", "Child3"}) : QStringList());
  }
}

TEST(ReportLayout, MinSpaceBelowMovesTheBandToTheNextPage)
{
  for (const double minSpace : {0.0, 15.0, 20.0})
  {
    SCOPED_TRACE(minSpace);
    TNumberedReport r;
    // 65 rows end at 9 + 260 = 269; 288 - 269 = 19 mm remain.
    r.AddDataset(QStringLiteral("Rows"), 65);
    r.AddBand(TCvReportBand::btDetail, QStringLiteral("Row"), 4, QStringLiteral("Rows"));
    r.AddBand(TCvReportBand::btGroup, QStringLiteral("Total"), 4)->SetMinSpaceBelow(minSpace);
    r.Report.Prepare(false);
    const std::vector<QStringList> pages = BandNamesPerPage(r.Report);
    // The total needs its own 4 plus minSpace and moves only when that exceeds the 19 remaining. 0
    // gives 4 and 15 gives 19, so both stay on page 1; 20 gives 24 and moves to page 2.
    const size_t expectedPage = minSpace + 4 > 19 ? 1 : 0;
    ASSERT_EQ(pages.size(), expectedPage + 1);
    EXPECT_EQ(pages[expectedPage].last(), QStringLiteral("Total"));
  }
}

TEST(ReportLayout, FlowModeDownOpensAColumnThenAPage)
{
  TNumberedReport r;
  // Flow mode 1 fills a column downward, then starts the next column to the right at the top.
  r.Page->SetFlowMode(1);
  r.AddDataset(QStringLiteral("Rows"), 7);
  TCvReportBand *band =
      r.AddBand(TCvReportBand::btDetail, QStringLiteral("Cell"), 100, QStringLiteral("Rows"));
  // At 60 wide, the columns start at 9, 69 and 129.
  band->SetWidth(60);
  r.Report.Prepare(false);

  // Two cells a column (9 + 200 <= 288 < 309), three columns (129 + 60 <=
  // 201 < 249), the seventh cell on a new page.
  ASSERT_EQ(r.Report.GetPreparedPages().Count(), 2);
  const std::vector<TPlacedBand> first = PlacedBands(*r.Report.GetPreparedPages().Items(0));
  const std::vector<std::pair<double, double>> expected = {{9, 9},    {9, 109}, {69, 9},
                                                           {69, 109}, {129, 9}, {129, 109}};
  ASSERT_EQ(first.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    EXPECT_DOUBLE_EQ(first[i].Left, expected[i].first) << i;
    EXPECT_DOUBLE_EQ(first[i].Top, expected[i].second) << i;
  }
  const std::vector<TPlacedBand> second = PlacedBands(*r.Report.GetPreparedPages().Items(1));
  ASSERT_EQ(second.size(), 1u);
  // The seventh record opens page 2 at the top-left corner.
  EXPECT_EQ(second[0].RecordNo, 7);
  EXPECT_DOUBLE_EQ(second[0].Left, 9);
  EXPECT_DOUBLE_EQ(second[0].Top, 9);
}

TEST(ReportLayout, KeepOnlyCurrentPageLeavesTheLastPage)
{
  TNumberedReport r;
  r.AddDataset(QStringLiteral("Rows"), 150);
  r.AddBand(TCvReportBand::btDetail, QStringLiteral("Row"), 4, QStringLiteral("Rows"));
  // Prepare(true) keeps only the page being filled. At 69 rows a page (9 + 69 × 4 = 285), 150 rows
  // give pages of 69, 69 and 12. The last page therefore starts at record 2 × 69 + 1 = 139, while
  // PageNumber still counts three pages.
  r.Report.Prepare(true);
  ASSERT_EQ(r.Report.GetPreparedPages().Count(), 1);
  const std::vector<TPlacedBand> bands = PlacedBands(*r.Report.GetPreparedPages().Items(0));
  ASSERT_EQ(bands.size(), 12u);
  EXPECT_EQ(bands.front().RecordNo, 139);
  EXPECT_EQ(r.Report.PageNumber, 3);
}

TEST(ReportLayout, UnknownDatasetStopsPrepare)
{
  TNumberedReport r;
  r.AddBand(TCvReportBand::btDetail, QStringLiteral("Row"), 4, QStringLiteral("Missing"));
  try
  {
    // Binding the unknown dataset throws the framework's Exception, and reaching the next line
    // fails the test.
    r.Report.Prepare(false);
    FAIL() << "Prepare went on";
  }
  catch (const Exception &e)
  {
    EXPECT_EQ(e.Message(), QStringLiteral("Couldn't find dataset with name \"Missing\""));
  }
  // The failed prepare leaves no pages.
  EXPECT_EQ(r.Report.GetPreparedPages().Count(), 0);
}

TEST(ReportLayout, BandsNoPageCanHoldStillEndTheLayout)
{
  struct TCase
  {
    int FlowMode;
    double Height;
    double Width;
    double MinSpaceBelow;
    bool BandBefore;
  };
  // Each case makes a row that no page can hold: 300 high against the 279 between the margins, 200
  // high plus 100 of min space below, or 250 wide against 192 in flow mode 1. Flow modes 0, 1 and
  // 2 are each tried with and without Lead.
  for (const TCase &c :
       {TCase{0, 300, 192, 0, true}, TCase{0, 200, 192, 100, true}, TCase{0, 300, 192, 0, false},
        TCase{1, 300, 192, 0, true}, TCase{1, 300, 250, 0, true}, TCase{1, 300, 250, 0, false},
        TCase{2, 300, 192, 0, true}, TCase{2, 300, 192, 0, false}})
  {
    SCOPED_TRACE(testing::Message() << "flow " << c.FlowMode << ", " << c.Height << " x " << c.Width
                                    << ", band before " << c.BandBefore);
    TNumberedReport r;
    r.Page->SetFlowMode(c.FlowMode);
    r.AddDataset(QStringLiteral("Rows"), 3);
    r.AddBand(TCvReportBand::btPageHeader, QStringLiteral("Header"), 10);
    if (c.BandBefore)
      r.AddBand(TCvReportBand::btGroup, QStringLiteral("Lead"), 4);
    TCvReportBand *band =
        r.AddBand(TCvReportBand::btDetail, QStringLiteral("Row"), c.Height, QStringLiteral("Rows"));
    band->SetWidth(c.Width);
    band->SetMinSpaceBelow(c.MinSpaceBelow);
    // Prepare has to return here, with three row pages plus one for Lead when present.
    r.Report.Prepare(false);
    // Every row on a page of its own: a page that holds something else
    // first, a fresh page at once.
    std::vector<QStringList> expected;
    if (c.BandBefore)
      expected.push_back({"Header", "Lead"});
    for (int i = 0; i < 3; ++i)
      expected.push_back({"Header", "Row"});
    EXPECT_EQ(BandNamesPerPage(r.Report), expected);
  }
}

TEST(ReportLayout, DetailBandWithoutDatasetPrintsOnce)
{
  TNumberedReport r;
  // A detail band without a dataset prints a single copy, like the lead and group bands in the
  // other tests.
  r.AddBand(TCvReportBand::btDetail, QStringLiteral("Body"), 4);
  r.Report.Prepare(false);
  EXPECT_EQ(BandNamesPerPage(r.Report), std::vector<QStringList>({{"Body"}}));
}

} // namespace

} // namespace report_layout_test
