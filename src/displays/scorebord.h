#pragma once

// The full-window score display of the monitors and result viewers, without
// widgets: it lays out one page at a time (a score page of header band, rows
// of text cells and footer band, or a commercial page of colour and picture)
// and draws it once into its own bitmap, which the window only copies to the
// screen. The owner supplies every text through the events and pages through
// its own data in the row events; the control holds no result data.
//
// Page timing runs on a millisecond tick count (unsigned, wrapping like the
// platform's); the window calls TimerTick every 10 ms, tests call it with a
// tick source of their own.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

enum TAlignment
{
  taLeftJustify = 0,
  taRightJustify = 1,
  taCenter = 2
};

enum TScorebordDisplayMode
{
  dmCommercial = 0,
  dmScores = 1
};

enum TPicturePosition
{
  ppUpperLeft = 0,
  ppUpperRight = 1,
  ppLowerRight = 2,
  ppLowerLeft = 3,
  ppCenter = 4,
  ppStretched = 5
};

// A font as the layouts give it: a positive Height is the cell height in
// pixels, internal leading included; Color is $BBGGRR.
struct TScorebordFont
{
  QString Name = QStringLiteral("Arial");
  int Color = 0;
  int Height = 0;
  bool Bold = false;
  bool Italic = false;
  bool operator==(const TScorebordFont &) const = default;
};

class TShadowOptions
{
public:
  bool Enabled = true;
  int Color = 0;
  bool Left = false;
  bool UpperLeft = false;
  bool Top = false;
  bool UpperRight = false;
  bool Right = true;
  bool LowerRight = true;
  bool Bottom = true;
  bool LowerLeft = false;
  std::function<void()> OnChange;

  // Copies the ten values, not the handler.
  void Assign(const TShadowOptions &source);
  // Sets the eight direction flags in the order Left, UpperLeft, Top,
  // UpperRight, Right, LowerRight, Bottom, LowerLeft; raises OnChange.
  void SetDirections(bool left, bool upperLeft, bool top, bool upperRight, bool right, bool lowerRight,
                     bool bottom, bool lowerLeft);
  void SetColor(int color);
  virtual void Changed();
  virtual ~TShadowOptions() = default;

  // The offsets the shadow is written at, in drawing order.
  std::vector<QPoint> Offsets() const;
};

class TScorebordColumn
{
public:
  TScorebordColumn();
  virtual ~TScorebordColumn() = default;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  const TScorebordFont &Font() const { return FFont; }
  void SetFont(const TScorebordFont &value);
  // Percent of the row height; 0.1 to 100, else a warning and the old value.
  double Height() const { return FHeight; }
  void SetHeight(double value);
  const TShadowOptions &Shadow() const { return FShadow; }
  void SetShadow(const TShadowOptions &value);
  QString Title;
  bool TitleVisible = true;
  QString DesignText;
  // Percent of the control width; 0.1 to 100, else a warning and the old value.
  double Width() const { return FWidth; }
  void SetWidth(double value);

  std::function<void()> OnChange;
  virtual void Changed();

private:
  TAlignment FAlignment = taLeftJustify;
  bool FEnabled = true;
  TScorebordFont FFont;
  double FHeight = 70.0;
  TShadowOptions FShadow;
  double FWidth = 10.0;
};

class TScorebord;
using TScorebordBandGetText = std::function<void(TScorebord &sender, QString &text)>;

class TScorebordBand
{
public:
  TScorebordBand();
  virtual ~TScorebordBand() = default;
  void Assign(const TScorebordBand &source);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  QString Caption;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  const TScorebordFont &Font() const { return FFont; }
  void SetFont(const TScorebordFont &value);
  // Percent of the band height; not checked.
  double FontHeight() const { return FFontHeight; }
  void SetFontHeight(double value);
  // Percent of the control height; 0.1 to 100, else a warning and the old value.
  double Height() const { return FHeight; }
  void SetHeight(double value);
  const TShadowOptions &Shadow() const { return FShadow; }
  void SetShadow(const TShadowOptions &value);

  std::function<void()> OnChange;
  TScorebordBandGetText OnGetText;
  virtual void Changed();

private:
  TAlignment FAlignment = taCenter;
  bool FEnabled = true;
  TScorebordFont FFont;
  double FFontHeight = 75.0;
  double FHeight = 7.0;
  TShadowOptions FShadow;
};

class TScorebordBackground
{
public:
  TScorebordBackground() = default;
  virtual ~TScorebordBackground() = default;
  // Copies Color, Picture, PicturePos and Enabled; never Delay.
  void Assign(const TScorebordBackground &source);

  int Color() const { return FColor; }
  void SetColor(int value);
  int Delay() const { return FDelay; }
  void SetDelay(int value);
  // A disabled commercial is not shown; no change is raised.
  bool Enabled = true;
  // Changing the picture raises no change.
  QImage Picture;
  TPicturePosition PicturePos() const { return FPicturePos; }
  void SetPicturePos(TPicturePosition value);

  std::function<void()> OnChange;
  virtual void Changed();

private:
  int FColor = 0x800000;
  int FDelay = 6000;
  TPicturePosition FPicturePos = ppUpperLeft;
};

// One laid-out text of the current page.
class TScorebordItem
{
public:
  quint8 Kind = 0; // 0 header band, 1 cell, 2 footer band
  int Row = 0;
  int Col = 0;
  QString Text;
  TScorebordFont Font;
  TShadowOptions Shadow;
  TAlignment Alignment = taLeftJustify;
  int Tag = 0;
  int BoundsLeft = 0;
  int BoundsTop = 0;
  int BoundsRight = 100;
  int BoundsBottom = 100;

  int Left() const { return BoundsLeft; }
  int Top() const { return BoundsTop; }
  int Width() const { return BoundsRight - BoundsLeft; }
  int Height() const { return BoundsBottom - BoundsTop; }
  void SetLeft(int value);
  void SetTop(int value);
  void SetWidth(int value) { BoundsRight = BoundsLeft + value; }
  void SetHeight(int value) { BoundsBottom = BoundsTop + value; }
  void SetFont(const TScorebordFont &font) { Font = font; }
  void SetShadow(const TShadowOptions &shadow) { Shadow.Assign(shadow); }
};

using TScorebordNextRow = std::function<void(TScorebord &sender, int row, bool &continueRows)>;
using TScorebordGetColumnText = std::function<void(TScorebord &sender, int col, int row, QString &text)>;
using TScorebordDrawItem = std::function<void(TScorebord &sender, int col, int row, TScorebordItem &item)>;
using TScorebordAdvancedDrawItem =
    std::function<void(TScorebord &sender, TScorebordItem &item, QPainter &canvas, bool &defaultDrawing)>;

class TScorebord
{
public:
  TScorebord();
  virtual ~TScorebord();
  TScorebord(const TScorebord &) = delete;
  TScorebord &operator=(const TScorebord &) = delete;

  // The platform's millisecond tick count.
  static quint32 SystemTickCount();

  bool Active() const { return FActive; }
  void SetActive(bool value);
  // Owned columns; after adding or changing them call Changed (adding or
  // removing alone raises nothing).
  std::vector<std::unique_ptr<TScorebordColumn>> &Columns() { return FColumns; }
  TScorebordColumn &AddColumn();
  TScorebordBand &Header() { return FHeader; }
  TScorebordBand &Footer() { return FFooter; }
  int MaxRows() const { return FMaxRows; }
  void SetMaxRows(int value);
  TScorebordDisplayMode DisplayMode() const { return FDisplayMode; }
  void SetDisplayMode(TScorebordDisplayMode value);
  TScorebordBackground &Background() { return FBackground; }
  std::vector<std::unique_ptr<TScorebordBackground>> &Commercials() { return FCommercials; }
  TScorebordBackground &AddCommercial();
  int Commercial() const { return FCommercial; }
  void SetCommercial(int value);
  int RowDelay() const { return FRowDelay; }
  void SetRowDelay(int value) { FRowDelay = value; }

  TScorebordNextRow OnRowBegin;
  TScorebordNextRow OnRowEnd;
  TScorebordGetColumnText OnGetColumnText;
  TScorebordDrawItem OnDrawItem;
  TScorebordAdvancedDrawItem OnAdvancedDrawItem;
  std::function<void(TScorebord &sender)> OnBeforeRender;
  std::function<void(TScorebord &sender)> OnAfterRender;
  // The window's repaint; none off screen.
  std::function<void()> OnInvalidate;
  // The tick source of the page timing; the platform's by default.
  std::function<quint32()> TickSource;

  // The control's size in pixels (100 x 100 at creation). A resize redraws
  // the current page at the new size with the cells of the last layout.
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void Resize(int width, int height);

  const std::vector<std::unique_ptr<TScorebordItem>> &Items() const { return FItems; }
  const TScorebordBackground &CurrentBackground() const { return FCurrentBackground; }
  int CurrentRow() const { return FCurrentRow; }
  int CurrentCol() const { return FCurrentCol; }
  const QImage &Bitmap() const { return FBitmap; }
  quint32 DueTime() const { return FDueTime; }

  virtual void Changed();
  virtual void Layout();
  virtual void Render();
  virtual void Tick();
  virtual void NextPage();
  virtual void AssignCurrentBackground(const TScorebordBackground &source);
  // The 10 ms timer's work: a tick while active.
  void TimerTick();
  void Invalidate();

  // Shrinks the font (a positive cell height) until text fits width, never
  // below height 2; the font's height is changed in place.
  static void FitTextToWidth(TScorebordFont &font, const QString &text, int width);
  // The text a cell of that width shows, and its font: unchanged when it
  // fits; else shrunk (FitTextToWidth) with a gap to the next cell, but to no
  // less than 70% of the font's height, and cut with an ellipsis below that.
  // Empty for a cell without width.
  static QString FitItemText(TScorebordFont &font, const QString &text, int width);

protected:
  virtual void DoBeforeRender();
  virtual void DoAfterRender();

private:
  void LayoutBand(TScorebordBand &band, quint8 kind);
  void LayoutCell(TScorebordColumn &column);
  void DrawBackground(QPainter &painter, const TScorebordBackground &background);
  void DrawItem(QPainter &painter, TScorebordItem &item);
  quint32 Now() const;

  bool FActive = false;
  std::vector<std::unique_ptr<TScorebordColumn>> FColumns;
  TScorebordBand FHeader;
  TScorebordBand FFooter;
  int FMaxRows = 25;
  TScorebordDisplayMode FDisplayMode = dmScores;
  TScorebordBackground FBackground;
  std::vector<std::unique_ptr<TScorebordBackground>> FCommercials;
  int FCommercial = 0;
  int FRowDelay = 750;

  int FWidth = 100;
  int FHeight = 100;
  QImage FBitmap;
  std::vector<std::unique_ptr<TScorebordItem>> FItems;
  TScorebordBackground FCurrentBackground;
  int FCurrentRow = 0;
  int FCurrentCol = 0;
  quint32 FDueTime = 0;
  bool FLayingOut = false;
  bool FNextPageAsked = false;
  bool FFirstTick = true;
  bool FTicking = false;

  // Layout state of the page being laid out.
  int FX = 0;
  int FY = 0;
  int FW = 0;
  int FH = 0;
  int FRowTop = 0;
  double FRowArea = 1;
};
