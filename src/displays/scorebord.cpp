/*
 * Implements a timer-driven scoreboard that alternates score pages and commercial pages. Tick
 * chooses the page and its due time, Layout builds the list of items by asking the event handlers
 * for band texts and for row and column texts, and Render paints the background and the items into
 * an offscreen image. Columns, bands and backgrounds report each change through OnChange to
 * TScorebord::Changed, which lays the board out again and invalidates it. Layout does nothing
 * until the board is active. A flag guard stops Layout and TimerTick from running again while they
 * already run.
 */
#include "displays/scorebord.h"

#include "app/message_boxes.h"
#include "displays/cell_font.h"
#include "framework/number_format.h"
#include "model/colors.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>

namespace
{
const QString KColumnRangeText = QStringLiteral("Value must be between 0.1 and 100 !");
const QString KBandRangeText = QStringLiteral("Value must be between 0.1 and 100 (percent %) !");

// Both ends are included, so 0.1 and 100 are accepted.
bool InPercentRange(double value)
{
  return value >= 0.1 && value <= 100.0;
}

void RangeWarning(const QString &text)
{
  TMessageBoxRequest request;
  request.Caption = QStringLiteral("Warning");
  request.Text = text;
  request.Icon = TMessageBoxIcon::Warning;
  ShowMessageBox(request);
}

QFont QtFont(const TScorebordFont &font)
{
  // A negative height is used by its size.
  return FontForCellHeight(font.Name, std::abs(font.Height), font.Bold, font.Italic);
}

// Clears a flag however the scope is left.
class TFlagGuard
{
public:
  // Sets the flag at once; the destructor clears it, even when an exception leaves the scope.
  explicit TFlagGuard(bool &flag) : FFlag(flag) { FFlag = true; }
  ~TFlagGuard() { FFlag = false; }

private:
  bool &FFlag;
};
} // namespace

// ---- TShadowOptions ----------------------------------------------------------

void TShadowOptions::Assign(const TShadowOptions &source)
{
  // Copies every value but not OnChange, so the receiver keeps its own owner, which is told once
  // at the end.
  Enabled = source.Enabled;
  Color = source.Color;
  Left = source.Left;
  UpperLeft = source.UpperLeft;
  Top = source.Top;
  UpperRight = source.UpperRight;
  Right = source.Right;
  LowerRight = source.LowerRight;
  Bottom = source.Bottom;
  LowerLeft = source.LowerLeft;
  Changed();
}

// Always notifies, even when nothing changed.
void TShadowOptions::SetDirections(bool left, bool upperLeft, bool top, bool upperRight, bool right,
                                   bool lowerRight, bool bottom, bool lowerLeft)
{
  Left = left;
  UpperLeft = upperLeft;
  Top = top;
  UpperRight = upperRight;
  Right = right;
  LowerRight = lowerRight;
  Bottom = bottom;
  LowerLeft = lowerLeft;
  Changed();
}

void TShadowOptions::SetColor(int color)
{
  if (Color == color)
    return;
  Color = color;
  Changed();
}

void TShadowOptions::Changed()
{
  if (OnChange)
    OnChange();
}

// Gives one offset per set direction, in the order left, then clockwise. For example, Right and
// Bottom give (1,0) and (0,1). DrawItem draws the shadow text once per offset.
std::vector<QPoint> TShadowOptions::Offsets() const
{
  std::vector<QPoint> offsets;
  const std::pair<bool, QPoint> order[] = {
      {Left, {-1, 0}}, {UpperLeft, {-1, -1}}, {Top, {0, -1}},   {UpperRight, {1, -1}},
      {Right, {1, 0}}, {LowerRight, {1, 1}},  {Bottom, {0, 1}}, {LowerLeft, {-1, 1}},
  };
  for (const auto &[set, offset] : order)
    if (set)
      offsets.push_back(offset);
  return offsets;
}

// ---- TScorebordColumn --------------------------------------------------------

TScorebordColumn::TScorebordColumn()
{
  // A change to the column's shadow counts as a change to the column.
  FShadow.OnChange = [this] { Changed(); };
}

void TScorebordColumn::SetAlignment(TAlignment value)
{
  if (FAlignment == value)
    return;
  FAlignment = value;
  Changed();
}

void TScorebordColumn::SetEnabled(bool value)
{
  if (FEnabled == value)
    return;
  FEnabled = value;
  Changed();
}

// No comparison is made, so every call notifies and lays the board out again.
void TScorebordColumn::SetFont(const TScorebordFont &value)
{
  FFont = value;
  Changed();
}

void TScorebordColumn::SetHeight(double value)
{
  // A value out of range shows a warning and keeps the old height; for example, 0.05 or 150 are
  // refused.
  if (!InPercentRange(value))
  {
    RangeWarning(KColumnRangeText);
    return;
  }
  if (FHeight == value)
    return;
  FHeight = value;
  Changed();
}

void TScorebordColumn::SetShadow(const TShadowOptions &value)
{
  FShadow.Assign(value);
}

void TScorebordColumn::SetWidth(double value)
{
  // The width is a percentage of the board width; a value out of range is refused the same way.
  if (!InPercentRange(value))
  {
    RangeWarning(KColumnRangeText);
    return;
  }
  if (FWidth == value)
    return;
  FWidth = value;
  Changed();
}

void TScorebordColumn::Changed()
{
  if (OnChange)
    OnChange();
}

// ---- TScorebordBand ----------------------------------------------------------

TScorebordBand::TScorebordBand()
{
  FFont.Color = 0xC0C0C0;
  FShadow.OnChange = [this] { Changed(); };
}

// Copies the text handler too, but not OnChange.
void TScorebordBand::Assign(const TScorebordBand &source)
{
  FAlignment = source.FAlignment;
  Caption = source.Caption;
  FEnabled = source.FEnabled;
  FFont = source.FFont;
  FFontHeight = source.FFontHeight;
  FHeight = source.FHeight;
  FShadow.Assign(source.FShadow);
  OnGetText = source.OnGetText;
  Changed();
}

void TScorebordBand::SetAlignment(TAlignment value)
{
  if (FAlignment == value)
    return;
  FAlignment = value;
  Changed();
}

void TScorebordBand::SetEnabled(bool value)
{
  if (FEnabled == value)
    return;
  FEnabled = value;
  Changed();
}

void TScorebordBand::SetFont(const TScorebordFont &value)
{
  FFont = value;
  Changed();
}

// Unlike SetHeight, any value is accepted here without a range check.
void TScorebordBand::SetFontHeight(double value)
{
  if (FFontHeight == value)
    return;
  FFontHeight = value;
  Changed();
}

void TScorebordBand::SetHeight(double value)
{
  if (!InPercentRange(value))
  {
    RangeWarning(KBandRangeText);
    return;
  }
  if (FHeight == value)
    return;
  FHeight = value;
  Changed();
}

void TScorebordBand::SetShadow(const TShadowOptions &value)
{
  FShadow.Assign(value);
}

void TScorebordBand::Changed()
{
  if (OnChange)
    OnChange();
}

// ---- TScorebordBackground ----------------------------------------------------

void TScorebordBackground::Assign(const TScorebordBackground &source)
{
  FColor = source.FColor;
  Picture = source.Picture;
  FPicturePos = source.FPicturePos;
  Enabled = source.Enabled;
}

void TScorebordBackground::SetColor(int value)
{
  if (FColor == value)
    return;
  FColor = value;
  Changed();
}

void TScorebordBackground::SetDelay(int value)
{
  if (FDelay == value)
    return;
  FDelay = value;
  Changed();
}

void TScorebordBackground::SetPicturePos(TPicturePosition value)
{
  if (FPicturePos == value)
    return;
  FPicturePos = value;
  Changed();
}

void TScorebordBackground::Changed()
{
  if (OnChange)
    OnChange();
}

// ---- TScorebordItem ----------------------------------------------------------

void TScorebordItem::SetLeft(int value)
{
  // Moves the item but keeps its width. For example, left 10 and right 50 become 20 and 60 after
  // SetLeft(20).
  BoundsRight += value - BoundsLeft;
  BoundsLeft = value;
}

void TScorebordItem::SetTop(int value)
{
  BoundsBottom += value - BoundsTop;
  BoundsTop = value;
}

// ---- TScorebord --------------------------------------------------------------

TScorebord::TScorebord()
{
  FHeader.OnChange = [this] { Changed(); };
  FFooter.OnChange = [this] { Changed(); };
  FBackground.OnChange = [this] { Changed(); };
}

TScorebord::~TScorebord() = default;

quint32 TScorebord::SystemTickCount()
{
  // The clock starts at the first call. The 32-bit millisecond count wraps after about 49.7 days.
  static QElapsedTimer clock = []
  {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  // Wraps like the platform's 32-bit tick count.
  return static_cast<quint32>(clock.elapsed());
}

quint32 TScorebord::Now() const
{
  // A tick source that has been set replaces the clock for every page timing.
  return TickSource ? TickSource() : SystemTickCount();
}

void TScorebord::SetActive(bool value)
{
  if (FActive == value)
    return;
  FActive = value;
  // The first page after activation keeps the current display mode.
  if (FActive)
    FFirstTick = true;
}

TScorebordColumn &TScorebord::AddColumn()
{
  auto column = std::make_unique<TScorebordColumn>();
  column->DesignText = QStringLiteral("Col[%1]").arg(FColumns.size());
  column->OnChange = [this] { Changed(); };
  FColumns.push_back(std::move(column));
  return *FColumns.back();
}

TScorebordBackground &TScorebord::AddCommercial()
{
  auto commercial = std::make_unique<TScorebordBackground>();
  commercial->OnChange = [this] { Changed(); };
  FCommercials.push_back(std::move(commercial));
  return *FCommercials.back();
}

// Counts below 1 or above 1000 are ignored without a warning.
void TScorebord::SetMaxRows(int value)
{
  if (value < 1 || value > 1000 || value == FMaxRows)
    return;
  FMaxRows = value;
  Changed();
}

void TScorebord::SetDisplayMode(TScorebordDisplayMode value)
{
  if (FDisplayMode == value)
    return;
  FDisplayMode = value;
  Changed();
}

void TScorebord::SetCommercial(int value)
{
  if (FCommercial == value)
    return;
  FCommercial = value;
  Changed();
}

void TScorebord::Resize(int width, int height)
{
  FWidth = std::max(width, 0);
  FHeight = std::max(height, 0);
  // Before the first Render there is no image, so a resize only records the size.
  if (!FBitmap.isNull())
  {
    Render();
    Invalidate();
  }
}

void TScorebord::Invalidate()
{
  if (OnInvalidate)
    OnInvalidate();
}

void TScorebord::Changed()
{
  // What the layout made reaches the screen with the next Render.
  Layout();
  Invalidate();
}

void TScorebord::NextPage()
{
  // The next Tick runs the page change even before the page's time is up.
  FNextPageAsked = true;
}

void TScorebord::AssignCurrentBackground(const TScorebordBackground &source)
{
  // Paints the new background over the current items at once, without a new layout.
  FCurrentBackground.Assign(source);
  Render();
  Invalidate();
}

void TScorebord::DoBeforeRender()
{
  if (OnBeforeRender)
    OnBeforeRender(*this);
}

void TScorebord::DoAfterRender()
{
  if (OnAfterRender)
    OnAfterRender(*this);
}

void TScorebord::TimerTick()
{
  // A page change never overlaps itself (a message box of a handler runs
  // the event loop, and with it the timer).
  if (FTicking)
    return;
  TFlagGuard ticking(FTicking);
  if (FActive)
    Tick();
}

void TScorebord::Tick()
{
  const quint32 now = Now();
  // Nothing happens before the due time unless a new page was asked for.
  if (now < FDueTime && !FNextPageAsked)
    return;
  if (!FActive)
    return;
  FNextPageAsked = false;

  // The first tick after activation keeps the current mode. After that, scores and commercials
  // alternate, and the counter moves on when a commercial page ends. For example, with two
  // commercials: scores, commercial 1, scores, commercial 2, scores, then a counter of 3 is reset
  // to 1.
  if (FFirstTick)
    FFirstTick = false;
  else if (FDisplayMode == dmCommercial)
  {
    FDisplayMode = dmScores;
    ++FCommercial;
  }
  else
    FDisplayMode = dmCommercial;

  const int count = static_cast<int>(FCommercials.size());
  // Without commercials, every page is a score page.
  if (count == 0)
    FDisplayMode = dmScores;
  if (FDisplayMode == dmCommercial)
  {
    if (FCommercial < 1 || FCommercial > count)
      FCommercial = 1;
    // The counter moves on only when a commercial page ends, so a disabled
    // one holds the commercials after it back.
    if (!FCommercials[FCommercial - 1]->Enabled)
      FDisplayMode = dmScores;
  }

  Layout();
  Render();
  Invalidate();

  // A score page lasts the background delay plus one row delay per row of the layout. For example,
  // 5000 + 12 × 500 = 11000 ms. A commercial lasts its own delay.
  int pageTime = 0;
  if (FDisplayMode == dmScores)
    pageTime = FBackground.Delay() + FCurrentRow * FRowDelay;
  else
    pageTime = FCommercials[FCommercial - 1]->Delay();
  FDueTime = Now() + static_cast<quint32>(pageTime);
}

void TScorebord::Layout()
{
  // Handlers called during layout may change columns, which calls Changed and then Layout; the
  // guard makes that inner call return.
  if (!FActive || FLayingOut)
    return;
  TFlagGuard layingOut(FLayingOut);

  FX = 0;
  FY = 0;
  FCurrentRow = 0;
  FCurrentCol = 0;
  bool continueRows = true;
  FW = FWidth;
  FH = FHeight;

  // Items are cleared before OnBeforeRender, so the handler can change the design or the list
  // before any item is built.
  FItems.clear();
  DoBeforeRender();

  if (FDisplayMode == dmCommercial)
  {
    const int count = static_cast<int>(FCommercials.size());
    if (FCommercial >= 1 && FCommercial <= count)
    {
      const TScorebordBackground &commercial = *FCommercials[FCommercial - 1];
      // A commercial with a delay below 1 keeps the previous background.
      if (commercial.Delay() >= 1)
        FCurrentBackground.Assign(commercial);
    }
    else
    {
      TScorebordBackground black;
      black.SetColor(0);
      black.SetPicturePos(ppCenter);
      FCurrentBackground.Assign(black);
    }
  }
  else
  {
    FCurrentBackground.Assign(FBackground);
    // For example, a height of 1000 with a 5% header and a 3% footer leaves 1000 − 50 − 30 = 920
    // for the rows. The area is never below 1.
    int rowArea = FH;
    if (FHeader.Enabled())
      rowArea -= static_cast<int>(Trunc(FH * FHeader.Height() / 100));
    if (FFooter.Enabled())
      rowArea -= static_cast<int>(Trunc(FH * FFooter.Height() / 100));
    FRowArea = std::max(rowArea, 1);

    LayoutBand(FHeader, 0);
    // Rows are numbered from 1. The loop stops when OnRowBegin says no or after MaxRows rows.
    // OnRowEnd is called for every row, including the row that was refused.
    while (continueRows)
    {
      FX = 0;
      ++FCurrentRow;
      if (FCurrentRow > FMaxRows)
      {
        FCurrentRow = FMaxRows;
        break;
      }
      if (OnRowBegin)
        OnRowBegin(*this, FCurrentRow, continueRows);
      if (continueRows)
      {
        FRowTop = FY;
        for (std::size_t n = 0; n < FColumns.size(); ++n)
        {
          FCurrentCol = static_cast<int>(n);
          LayoutCell(*FColumns[n]);
        }
      }
      if (OnRowEnd)
        OnRowEnd(*this, FCurrentRow, continueRows);
    }
    FX = 0;
    // The footer is placed by the board height alone. For example, 1000 − 30 gives a top of 970.
    FY = FH - static_cast<int>(Trunc(FH * FFooter.Height() / 100));
    LayoutBand(FFooter, 2);
  }
  DoAfterRender();
}

void TScorebord::LayoutBand(TScorebordBand &band, quint8 kind)
{
  if (!band.Enabled())
    return;
  QString text;
  if (band.OnGetText)
    band.OnGetText(*this, text);
  FItems.push_back(std::make_unique<TScorebordItem>());
  TScorebordItem &item = *FItems.back();
  item.Kind = kind;
  item.Alignment = band.Alignment();
  item.SetShadow(band.Shadow());
  item.BoundsLeft = FX;
  item.BoundsTop = FY;
  item.SetWidth(FW);
  // The text height is the band height times the font height. For example, 1000 × 5 × 75 / 10000 =
  // 37. The item is centred in the 50-pixel band, with its top moved down by (50 − 37) / 2,
  // truncated to 6.
  item.SetHeight(static_cast<int>(Trunc(FH * band.Height() * band.FontHeight() / 10000)));
  item.Text = text;
  item.SetTop(item.Top() + static_cast<int>(Trunc((FH * band.Height() / 100 - item.Height()) / 2)));
  item.Font = band.Font();
  item.Font.Height = item.Height();
  FY += static_cast<int>(Trunc(FH * band.Height() / 100));
}

void TScorebord::LayoutCell(TScorebordColumn &column)
{
  // Disabled columns create no item and take no width, so the following columns move left.
  if (!column.Enabled())
    return;
  QString text;
  FItems.push_back(std::make_unique<TScorebordItem>());
  TScorebordItem &item = *FItems.back();
  item.Row = FCurrentRow;
  item.Col = FCurrentCol;
  item.Kind = 1;
  item.BoundsLeft = FX;
  item.BoundsTop = FRowTop;
  // For example, a width of 30 on a 1920-pixel board gives 576 pixels. With 920 pixels for 20
  // rows, each row is 46 high, and a column height of 75 gives a font of 34.
  item.SetWidth(static_cast<int>(Trunc(FW * column.Width() / 100)));
  const double rowHeight = FRowArea / FMaxRows;
  item.SetHeight(static_cast<int>(Trunc(rowHeight)));
  item.Alignment = column.Alignment();
  item.SetShadow(column.Shadow());
  item.Font = column.Font();
  item.Font.Height = static_cast<int>(Trunc(rowHeight * column.Height() / 100));
  if (OnGetColumnText)
    OnGetColumnText(*this, FCurrentCol, FCurrentRow, text);
  item.Text = text;
  // OnDrawItem runs after the text is set, so it can change the font or the shadow of a finished
  // item.
  if (OnDrawItem)
    OnDrawItem(*this, FCurrentCol, FCurrentRow, item);
  FX += item.Width();
  FY = std::max(FY, FRowTop + item.Height());
}

void TScorebord::Render()
{
  // The image is recreated only when the size changed, and is at least 1×1.
  if (FBitmap.size() != QSize(FWidth, FHeight))
    FBitmap = QImage(std::max(FWidth, 1), std::max(FHeight, 1), QImage::Format_RGB32);
  QPainter painter(&FBitmap);
  DrawBackground(painter, FCurrentBackground);
  for (auto &item : FItems)
  {
    bool defaultDrawing = true;
    if (OnAdvancedDrawItem)
      OnAdvancedDrawItem(*this, *item, painter, defaultDrawing);
    // An advanced handler can take over the drawing by clearing the flag. Items with empty text
    // are never drawn.
    if (defaultDrawing && !item->Text.isEmpty())
      DrawItem(painter, *item);
  }
}

void TScorebord::DrawBackground(QPainter &painter, const TScorebordBackground &background)
{
  const int w = FBitmap.width();
  const int h = FBitmap.height();
  painter.fillRect(0, 0, w, h, ColorToQColor(background.Color()));
  const QImage &picture = background.Picture;
  if (picture.isNull())
    return;
  const int gw = picture.width();
  const int gh = picture.height();
  switch (background.PicturePos())
  {
  // A picture larger than the board gets negative coordinates for the right and lower positions
  // and is cut off at the edges.
  case ppUpperLeft:
    painter.drawImage(0, 0, picture);
    break;
  case ppUpperRight:
    painter.drawImage(w - gw, 0, picture);
    break;
  case ppLowerRight:
    painter.drawImage(w - gw, h - gh, picture);
    break;
  case ppLowerLeft:
    painter.drawImage(0, h - gh, picture);
    break;
  case ppCenter:
    painter.drawImage((w - gw) / 2, (h - gh) / 2, picture);
    break;
  case ppStretched:
    painter.drawImage(QRect(0, 0, w, h), picture);
    break;
  }
}

void TScorebord::FitTextToWidth(TScorebordFont &font, const QString &text, int width)
{
  font.Height = std::abs(font.Height);
  if (width <= 0)
    return;
  const auto textWidth = [&font, &text] { return QFontMetrics(QtFont(font)).horizontalAdvance(text); };
  // Scales the height by the overflow first, then steps down by one. For example, a height of 40
  // with text 300 pixels wide in 200 gives a ratio of 1.5, so the height becomes 26 and then
  // shrinks until the text fits.
  const double ratio = static_cast<double>(textWidth()) / width;
  if (ratio > 0)
    font.Height = static_cast<int>(Trunc(font.Height / ratio));
  while (textWidth() > width && font.Height > 2)
    --font.Height;
  // Never below height 2, however narrow the cell.
  font.Height = std::max(font.Height, 2);
}

QString TScorebord::FitItemText(TScorebordFont &font, const QString &text, int width)
{
  // A cell without width has no room for any text.
  if (width <= 0)
    return QString();
  // A long text (a club name) keeps a gap to the next column and a font that
  // can still be read from the back of the hall: it shrinks to at most 70%
  // of its height, and what still does not fit is cut off with an ellipsis.
  const int height = std::abs(font.Height);
  // The gap is a sixth of the height, and at least 2. For example, width 200 and height 36 give a
  // room of 194. The readable minimum is then 36 × 7 / 10 = 25, so a fitted height of 20 is raised
  // to 25 and the text is elided.
  const int room = std::max(1, width - std::max(2, height / 6));
  if (QFontMetrics(QtFont(font)).horizontalAdvance(text) <= room)
    return text;
  FitTextToWidth(font, text, room);
  const int readable = std::max(2, height * 7 / 10);
  if (font.Height >= readable)
    return text;
  font.Height = readable;
  return QFontMetrics(QtFont(font)).elidedText(text, Qt::ElideRight, room);
}

void TScorebord::DrawItem(QPainter &painter, TScorebordItem &item)
{
  TScorebordFont font = item.Font;
  const QString text = FitItemText(font, item.Text, item.Width());
  if (text.isEmpty())
    return;
  const QFont qfont = QtFont(font);
  const QFontMetrics metrics(qfont);
  painter.setFont(qfont);
  painter.setBrush(Qt::NoBrush);
  const int textWidth = metrics.horizontalAdvance(text);
  // The text stands on the bottom edge of the item.
  const int textTop = item.Top() + item.Height() - metrics.height();
  int textLeft = item.Left();
  if (item.Alignment == taRightJustify)
    textLeft = item.Left() + item.Width() - textWidth;
  else if (item.Alignment == taCenter)
    textLeft = item.Left() + (item.Width() - textWidth) / 2;
  // Shadows are drawn first, each offset by one pixel, so the text in its own colour covers them.
  const int baseline = textTop + metrics.ascent();
  painter.setPen(ColorToQColor(item.Shadow.Color));
  for (const QPoint &offset : item.Shadow.Offsets())
    painter.drawText(textLeft + offset.x(), baseline + offset.y(), text);
  painter.setPen(ColorToQColor(font.Color));
  painter.drawText(textLeft, baseline, text);
}
