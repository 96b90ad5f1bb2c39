// The scoreboard without a screen: the order of its events, the arithmetic
// of its layout, its page timing on an injected tick count, the commercial
// cycle, the text fitting and the range checks, and the drawn bitmap.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QTimer>

#include "app/message_boxes.h"
#include "displays/cell_font.h"
#include "displays/scorebord.h"
#include "displays/ui/scorebord_control.h"

namespace scorebord_test
{

namespace
{
// Fixture whose board takes its time from Clock instead of the wall clock, so every page change
// and due time is exact; the 1000 by 600 size is what the layout numbers below are derived from.
class ScorebordTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Set before any tick, so the first TimerTick already reads Clock and not the board's own tick
    // source.
    Board.TickSource = [this] { return Clock; };
    Board.Resize(1000, 600);
  }

  // One tick of the 10 ms timer at the given time.
  void TickAt(quint32 time)
  {
    // Clock must change before the tick, because the board compares its due time with the value
    // TickSource returns during TimerTick.
    Clock = time;
    Board.TimerTick();
  }

  TScorebord Board;
  quint32 Clock = 1000;
};

// Rows are offered while the owner has data: here rows 1 and 2.
void OfferRows(TScorebord &board, int rows)
{
  // Keeps the rows going while row < rows: with rows 2, row 1 continues and row 2 ends the page,
  // so the board shows exactly two rows; 0 and 1 both stop after row 1.
  board.OnRowEnd = [rows](TScorebord &, int row, bool &continueRows) { continueRows = row < rows; };
}
} // namespace

TEST_F(ScorebordTest, OnePageRaisesItsEventsInOrder)
{
  // Each handler appends to one list, so the joined string checks both which events fire and their
  // exact order.
  QStringList events;
  Board.AddColumn();
  // A disabled column raises no text or item events: the expected string names columns 0 and 2
  // only.
  Board.AddColumn().SetEnabled(false);
  Board.AddColumn();
  Board.Header().OnGetText = [&](TScorebord &, QString &text)
  {
    events << QStringLiteral("header");
    text = QStringLiteral("Kop");
  };
  Board.Footer().OnGetText = [&](TScorebord &, QString &) { events << QStringLiteral("footer"); };
  Board.OnBeforeRender = [&](TScorebord &) { events << QStringLiteral("before"); };
  Board.OnAfterRender = [&](TScorebord &) { events << QStringLiteral("after"); };
  Board.OnRowBegin = [&](TScorebord &, int row, bool &) { events << QStringLiteral("begin %1").arg(row); };
  Board.OnRowEnd = [&](TScorebord &, int row, bool &continueRows)
  {
    events << QStringLiteral("end %1").arg(row);
    // Ending after row 2 stops the page well below the default maximum of 25 rows.
    continueRows = row < 2;
  };
  Board.OnGetColumnText = [&](TScorebord &, int col, int row, QString &text)
  {
    events << QStringLiteral("text %1,%2").arg(col).arg(row);
    text = QStringLiteral("%1/%2").arg(col).arg(row);
  };
  Board.OnDrawItem = [&](TScorebord &, int col, int row, TScorebordItem &item)
  { events << QStringLiteral("item %1,%2 %3").arg(col).arg(row).arg(item.Text); };
  // Drawing comes after OnAfterRender and runs over the items in their stored order: header (kind
  // 0), the cells row by row (kind 1), then footer (kind 2).
  Board.OnAdvancedDrawItem = [&](TScorebord &, TScorebordItem &item, QPainter &, bool &)
  { events << QStringLiteral("draw %1:%2,%3").arg(item.Kind).arg(item.Col).arg(item.Row); };
  // The board must be active before it will build a page on a tick.
  Board.SetActive(true);
  TickAt(1000);
  EXPECT_EQ(events.join(QLatin1Char('|')).toStdString(),
            "before|header|begin 1|text 0,1|item 0,1 0/1|text 2,1|item 2,1 2/1|end 1|"
            "begin 2|text 0,2|item 0,2 0/2|text 2,2|item 2,2 2/2|end 2|footer|after|"
            "draw 0:0,0|draw 1:0,1|draw 1:2,1|draw 1:0,2|draw 1:2,2|draw 2:0,0");
}

TEST_F(ScorebordTest, ItemRectanglesFollowTheLayoutArithmetic)
{
  // Column widths are percentages of the board width: 30 % of 1000 gives 300 px and 12.5 % gives
  // 125 px.
  Board.AddColumn().SetWidth(30);
  Board.AddColumn().SetWidth(12.5);
  Board.SetActive(true);
  TickAt(1000);
  // 25 rows (the default MaxRows), header and footer 7 %.
  const auto &items = Board.Items();
  // Header plus footer plus 25 rows of two columns gives 52 items; no OnRowEnd handler, so the
  // rows run to MaxRows.
  ASSERT_EQ(items.size(), 2u + 25 * 2);
  const TScorebordItem &header = *items.front();
  // Band 42 px, text cell Trunc(600 * 7 * 75 / 10000) = 31, centred: 5.
  EXPECT_EQ(header.Kind, 0);
  // The header band is 7 % of 600 = 42 px; its 31 px text cell leaves 11 px, and halving that in
  // integers puts its top at 5.
  EXPECT_EQ((QList<int>{header.Left(), header.Top(), header.Width(), header.Height()}),
            (QList<int>{0, 5, 1000, 31}));
  EXPECT_EQ(header.Font.Height, 31);
  // RowArea 600 - 42 - 42 = 516, row height 20.64: cells 20 high, font 14.
  for (int row = 1; row <= 25; ++row)
  {
    // Item 0 is the header, so row r's two cells sit at 1 + 2(r-1) and 2 + 2(r-1).
    const TScorebordItem &first = *items[1 + (row - 1) * 2];
    const TScorebordItem &second = *items[2 + (row - 1) * 2];
    SCOPED_TRACE(row);
    // Row tops step by the truncated 20 px, so row 25 starts at 42 + 24 * 20 = 522 and ends at
    // 542.
    EXPECT_EQ((QList<int>{first.Row, first.Col, first.Left(), first.Top(), first.Width(), first.Height()}),
              (QList<int>{row, 0, 0, 42 + (row - 1) * 20, 300, 20}));
    EXPECT_EQ((QList<int>{second.Col, second.Left(), second.Top(), second.Width()}),
              (QList<int>{1, 300, 42 + (row - 1) * 20, 125}));
    // The font is 70 % of the 20 px cell (the column's default height of 70), giving 14.
    EXPECT_EQ(first.Font.Height, 14);
  }
  // The rows end at 542; the 16 leftover pixels stay above the footer at 558.
  const TScorebordItem &footer = *items.back();
  EXPECT_EQ(footer.Kind, 2);
  // The footer band starts at 600 - 42 = 558 and centres its 31 px text 5 px lower, just as the
  // header does.
  EXPECT_EQ(footer.Top(), 558 + 5);
  EXPECT_EQ(Board.CurrentRow(), 25);
}

TEST_F(ScorebordTest, DisabledBandsAndRefusedRows)
{
  Board.AddColumn();
  Board.Header().SetEnabled(false);
  Board.Footer().SetEnabled(false);
  // With both bands off, ten rows share 600 px, so each row is 60 high.
  Board.SetMaxRows(10);
  // Row 2 is refused by OnRowBegin; OnRowEnd keeps the rows going.
  Board.OnRowBegin = [](TScorebord &, int row, bool &continueRows) { continueRows = row != 2; };
  Board.OnRowEnd = [](TScorebord &, int row, bool &continueRows) { continueRows = row < 3; };
  Board.SetActive(true);
  TickAt(1000);
  const auto &items = Board.Items();
  // One column and two accepted rows (1 and 3): no band items and nothing for row 2.
  ASSERT_EQ(items.size(), 2u);
  // No bands: the rows start at the top and share all 600 pixels.
  EXPECT_EQ((QList<int>{items[0]->Row, items[0]->Top(), items[0]->Height()}), (QList<int>{1, 0, 60}));
  // The refused row takes no height.
  EXPECT_EQ((QList<int>{items[1]->Row, items[1]->Top()}), (QList<int>{3, 60}));
}

// A score page lasts the background delay plus RowDelay for each row counted in CurrentRow.
TEST_F(ScorebordTest, PageTimeIsTheDelayPlusTheRowsOffered)
{
  Board.Background().SetDelay(2000);
  Board.SetRowDelay(200);
  Board.SetMaxRows(3);
  Board.AddColumn();
  struct TCase
  {
    const char *Name;
    std::function<void()> Owner;
    int Rows;
  };
  const TCase cases[] = {
      {"two rows", [this] { OfferRows(Board, 2); }, 2},
      {"row 1 refused",
       [this]
       {
         // Refusing row 1 still leaves CurrentRow at 1, so the page is timed as 2000 + 200.
         Board.OnRowBegin = [](TScorebord &, int, bool &continueRows) { continueRows = false; };
         Board.OnRowEnd = nullptr;
       },
       1},
      {"a full page",
       [this]
       {
         // Without a handler that ends the rows they run to MaxRows 3; the check fails if row 4 is
         // ever requested.
         Board.OnRowBegin = [](TScorebord &, int row, bool &) { EXPECT_LE(row, 3); };
         Board.OnRowEnd = nullptr;
       },
       3},
  };
  quint32 time = 1000;
  Board.SetActive(true);
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    c.Owner();
    // Asks for a fresh page at the next tick, so each case's newly installed handlers build the
    // page that is measured.
    Board.NextPage();
    TickAt(time);
    EXPECT_EQ(Board.DisplayMode(), dmScores);
    EXPECT_EQ(Board.CurrentRow(), c.Rows);
    // For example, two rows at 1000 are due at 1000 + 2000 + 2 * 200 = 3400.
    EXPECT_EQ(Board.DueTime(), time + 2000 + c.Rows * 200);
    // Nothing happens before the page is due; then the next one comes.
    const quint32 due = Board.DueTime();
    // One millisecond early changes nothing, so the due time stays put.
    TickAt(due - 1);
    EXPECT_EQ(Board.DueTime(), due);
    // The next case ticks 5 ms past the due time, so a new page is due there as well.
    time = due + 5;
  }
}

TEST_F(ScorebordTest, CommercialsAlternateWithScorePages)
{
  OfferRows(Board, 1);
  Board.Background().SetDelay(1000);
  // With RowDelay 0 a score page lasts exactly the background's 1000 ms.
  Board.SetRowDelay(0);
  Board.Background().SetColor(0x800000);
  TScorebordBackground &first = Board.AddCommercial();
  first.SetDelay(3000);
  first.SetColor(0x0000FF);
  TScorebordBackground &second = Board.AddCommercial();
  second.SetDelay(4000);
  second.SetColor(0x00FF00);
  Board.SetActive(true);

  QStringList pages;
  quint32 time = 1000;
  for (int page = 0; page < 6; ++page)
  {
    TickAt(time);
    // Commercials are recorded by the index Commercial() returns, which counts from 1 in the
    // expected string.
    pages << (Board.DisplayMode() == dmScores ? QStringLiteral("S")
                                              : QStringLiteral("C%1").arg(Board.Commercial()))
          << QString::number(Board.DueTime() - time);
    time = Board.DueTime();
  }
  // Each commercial lasts its own delay.
  EXPECT_EQ(pages.join(QLatin1Char(' ')).toStdString(), "S 1000 C1 3000 S 1000 C2 4000 S 1000 C1 3000");
  // The sixth page is commercial 1, and its colour becomes the current background.
  EXPECT_EQ(Board.CurrentBackground().Color(), 0x0000FF);
  // The colour integers keep red in the lowest byte: 0x0000FF is drawn as pure red.
  EXPECT_EQ(Board.Bitmap().pixelColor(500, 300), QColor(255, 0, 0));
}

TEST_F(ScorebordTest, ACommercialWithoutDelayIsPassedAtOnce)
{
  OfferRows(Board, 1);
  Board.Background().SetColor(0x800000);
  // A delay of 0 makes the commercial due at the very tick that shows it.
  Board.AddCommercial().SetDelay(0);
  Board.SetActive(true);
  TickAt(1000);
  const quint32 scoreDue = Board.DueTime();
  TickAt(scoreDue);
  EXPECT_EQ(Board.DisplayMode(), dmCommercial);
  // It keeps the score page's background and is due at once.
  EXPECT_EQ(Board.CurrentBackground().Color(), 0x800000);
  EXPECT_EQ(Board.DueTime(), scoreDue);
  // A second tick at the same time is enough to return to the scores.
  TickAt(scoreDue);
  EXPECT_EQ(Board.DisplayMode(), dmScores);
}

TEST_F(ScorebordTest, ADisabledCommercialHoldsTheLaterOnesBack)
{
  OfferRows(Board, 1);
  // The first commercial is disabled; the one with a delay comes after it.
  Board.AddCommercial().Enabled = false;
  Board.AddCommercial().SetDelay(500);
  Board.SetActive(true);
  quint32 time = 1000;
  for (int page = 0; page < 5; ++page)
  {
    TickAt(time);
    EXPECT_EQ(Board.DisplayMode(), dmScores);
    // The index never passes the disabled first commercial, so the second one is never shown.
    EXPECT_LE(Board.Commercial(), 1);
    time = Board.DueTime();
  }
}

TEST_F(ScorebordTest, NextPageChangesThePageAtTheNextTick)
{
  OfferRows(Board, 1);
  Board.AddCommercial().SetDelay(5000);
  Board.SetActive(true);
  // The page is due at 1000 plus the default delay, so the tick at 1010 shows the same score page.
  TickAt(1000);
  EXPECT_EQ(Board.DisplayMode(), dmScores);
  TickAt(1010);
  EXPECT_EQ(Board.DisplayMode(), dmScores);
  Board.NextPage();
  TickAt(1020);
  EXPECT_EQ(Board.DisplayMode(), dmCommercial);
  // Inactive, nothing changes, not even on request.
  Board.SetActive(false);
  Board.NextPage();
  TickAt(99999);
  EXPECT_EQ(Board.DisplayMode(), dmCommercial);
}

TEST_F(ScorebordTest, ALayoutStartedByTheOwnerDuringALayoutIsNotNested)
{
  Board.AddColumn();
  int layouts = 0;
  Board.OnBeforeRender = [&](TScorebord &) { ++layouts; };
  Board.OnRowBegin = [&](TScorebord &board, int, bool &)
  {
    // The owner changes a part from inside its own event.
    board.Columns().front()->SetWidth(20);
    // Changed is raised during the running layout; the board must not start a second layout inside
    // it, which the single OnBeforeRender and the four items (two bands, two cells) confirm.
    board.Changed();
  };
  OfferRows(Board, 2);
  Board.SetActive(true);
  TickAt(1000);
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(Board.Items().size(), 4u);
}

TEST_F(ScorebordTest, TextStandsOnTheCellBottomWithItsShadow)
{
  Board.Header().SetEnabled(false);
  Board.Footer().SetEnabled(false);
  // Five rows on 600 px make each row 120 high, and the column's 50 % height gives a 60 px text
  // cell.
  Board.SetMaxRows(5);
  Board.Background().SetColor(0x000000);
  TScorebordColumn &column = Board.AddColumn();
  column.SetWidth(100);
  column.SetHeight(50);
  TScorebordFont font;
  font.Color = 0xFFFFFF;
  column.SetFont(font);
  TShadowOptions shadow;
  shadow.SetColor(0x0000FF);
  // Only the seventh direction, which in the fixed order is straight down (0, 1).
  shadow.SetDirections(false, false, false, false, false, false, true, false);
  column.SetShadow(shadow);
  Board.OnGetColumnText = [](TScorebord &, int, int, QString &text) { text = QStringLiteral("MMMM"); };
  OfferRows(Board, 1);
  Board.SetActive(true);
  TickAt(1000);
  // Row 1 is 120 px high, its text 60 px: nothing above the cell's lower half.
  const QImage &image = Board.Bitmap();
  const QFont qfont = FontForCellHeight(QStringLiteral("Arial"), 60);
  // The text stands on the cell bottom, so no text pixel may lie higher than the row height minus
  // the font's metrics height.
  const int textTop = 120 - QFontMetrics(qfont).height();
  int white = 0;
  int red = 0;
  int lowestWhite = -1;
  int lowestRed = -1;
  // A 400 by 200 area covers the start of row 1's text and the whole of its 120 px height.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x)
    {
      const QColor c = image.pixelColor(x, y);
      if (c == QColor(255, 255, 255))
      {
        ++white;
        EXPECT_GE(y, textTop) << x;
        lowestWhite = std::max(lowestWhite, y);
      }
      else if (c == QColor(255, 0, 0))
      {
        ++red;
        lowestRed = std::max(lowestRed, y);
      }
    }
  EXPECT_GT(white, 100);
  EXPECT_LT(lowestWhite, 120);
  // The shadow lies one pixel below.
  EXPECT_GT(red, 0);
  // The shadow is drawn one pixel down, so its lowest pixel lies exactly one below the text's.
  EXPECT_EQ(lowestRed, lowestWhite + 1);
}

TEST(ScorebordShadow, DirectionsAreDrawnInTheirFixedOrder)
{
  TShadowOptions all;
  all.SetDirections(true, true, true, true, true, true, true, true);
  // Clockwise from the left: left, upper left, up, upper right, right, lower right, down, lower
  // left; SetDirections takes its flags in this order.
  EXPECT_EQ(all.Offsets(),
            (std::vector<QPoint>{{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}}));
  // The defaults: right, lower right, bottom.
  EXPECT_EQ(TShadowOptions().Offsets(), (std::vector<QPoint>{{1, 0}, {1, 1}, {0, 1}}));
}

TEST(ScorebordFit, TextFitsItsWidthButNeverBelowHeightTwo)
{
  const QString text = QStringLiteral("Schietvereniging De Eendracht");
  TScorebordFont font;
  font.Height = -40;
  // A negative height is accepted as input; after fitting the height is positive and the text
  // measures no more than 150 px.
  TScorebord::FitTextToWidth(font, text, 150);
  EXPECT_LE(QFontMetrics(FontForCellHeight(font.Name, font.Height)).horizontalAdvance(text), 150);
  EXPECT_GT(font.Height, 2);
  for (int width : {1, 3})
  {
    TScorebordFont tiny;
    tiny.Height = 40;
    // Widths of 1 and 3 px cannot hold the text, and the height bottoms out at 2.
    TScorebord::FitTextToWidth(tiny, text, width);
    EXPECT_EQ(tiny.Height, 2) << width;
  }
}

// A long club name in its column: readable (at least 70% of the row's font),
// clear of the next column, and cut with an ellipsis when it still does not
// fit; a name that fits is drawn as it is.
TEST(ScorebordFit, ALongNameStaysReadableAndClearOfTheNextColumn)
{
  const QString club =
      QStringLiteral("Koninklijke Schietvereniging Wilhelmina Oranje Nassau - Bergen op Zoom");
  const struct
  {
    QString Text;
    int Width;
    bool Cut;
  } cases[] = {{QStringLiteral("SV Vinter"), 400, false},
               {QStringLiteral("Schietvereniging De Eendracht"), 470, false},
               {club, 300, true}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Text.toStdString());
    TScorebordFont font;
    font.Height = -40;
    // The height may keep its sign, hence abs; at least 28 is 70 % of the starting 40.
    const QString shown = TScorebord::FitItemText(font, c.Text, c.Width);
    EXPECT_GE(std::abs(font.Height), 28);
    // Text that still does not fit ends with the ellipsis character U+2026.
    EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.Cut) << shown.toStdString();
    EXPECT_EQ(shown == c.Text, !c.Cut);
    // The gap before the next column.
    EXPECT_LE(QFontMetrics(FontForCellHeight(font.Name, std::abs(font.Height))).horizontalAdvance(shown),
              c.Width - 6);
  }
  TScorebordFont font;
  font.Height = 40;
  // A width of 0 leaves nothing to show, not even the ellipsis.
  EXPECT_TRUE(TScorebord::FitItemText(font, club, 0).isEmpty());
}

TEST(ScorebordFont, TheMetricsHeightIsNearestToTheCellHeight)
{
  for (int height : {8, 14, 20, 31, 60, 120})
  {
    const QFont font = FontForCellHeight(QStringLiteral("Arial"), height);
    const int got = QFontMetrics(font).height();
    // Neither neighbouring pixel size gives a metrics height closer to the requested cell height
    // than the one chosen.
    for (int size : {font.pixelSize() - 1, font.pixelSize() + 1})
    {
      // Pixel sizes below 1 are not valid for QFont, so that neighbour is skipped.
      if (size < 1)
        continue;
      QFont other = font;
      other.setPixelSize(size);
      EXPECT_LE(std::abs(got - height), std::abs(QFontMetrics(other).height() - height)) << height;
    }
  }
}

TEST(ScorebordRange, WidthsAndHeightsOutsideTheirRangeAreRefused)
{
  QStringList boxes;
  // Warnings go to a collecting handler instead of a dialog; the old handler is put back
  // afterwards so later tests see the usual boxes.
  const TMessageBoxHandler previous = SetMessageBoxHandler(
      [&](const TMessageBoxRequest &request)
      {
        boxes << request.Caption + QStringLiteral(": ") + request.Text;
        return mrOk;
      });
  TScorebord board;
  TScorebordColumn &column = board.AddColumn();
  // Below 0.1 is refused with a warning; the following 0.1 is on the bound and accepted.
  column.SetWidth(0.05);
  // Above 100 is refused, so the height stays at its default of 70.
  column.SetHeight(100.5);
  column.SetWidth(0.1);
  // The header's refusal carries the percent wording and keeps 7.
  board.Header().SetHeight(0);
  // Out-of-range row counts are refused without a box, so only three warnings arrive and MaxRows
  // stays 25.
  board.SetMaxRows(0);
  board.SetMaxRows(1001);
  SetMessageBoxHandler(previous);
  EXPECT_EQ(boxes, (QStringList{QStringLiteral("Warning: Value must be between 0.1 and 100 !"),
                                QStringLiteral("Warning: Value must be between 0.1 and 100 !"),
                                QStringLiteral("Warning: Value must be between 0.1 and 100 (percent %) !")}));
  EXPECT_EQ(column.Width(), 0.1);
  EXPECT_EQ(column.Height(), 70.0);
  EXPECT_EQ(board.Header().Height(), 7.0);
  EXPECT_EQ(board.MaxRows(), 25);
}

TEST(ScorebordControl, TheWindowShowsTheBitmap)
{
  TScorebordControl control;
  // The board's bitmap follows the window size: 320 by 200.
  control.resize(320, 200);
  TScorebord &board = control.Scorebord();
  board.Background().SetColor(0x00FF00);
  quint32 clock = 5;
  board.TickSource = [&clock] { return clock; };
  board.SetActive(true);
  // A tick builds the bitmap that the window then paints; the window's own timer stays running.
  control.TimerTick();
  EXPECT_TRUE(control.Timer()->isActive());
  const QImage shown = control.grab().toImage();
  EXPECT_EQ(board.Bitmap().size(), QSize(320, 200));
  EXPECT_EQ(shown.pixelColor(160, 100), QColor(0, 255, 0));
}

} // namespace scorebord_test
