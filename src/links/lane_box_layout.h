#pragma once

// Where the lane boxes of a lane-control window go and what each one shows.
// Both lane-control windows lay out and paint their boxes by these rules; they
// are kept apart from the widgets so the arithmetic is tested on its own.

#include <QRect>
#include <QString>

#include <cstdint>

// The template box the lane boxes are copied from, and the panel they fill.
struct TLaneBoxTemplate
{
  int Left = 8;
  int Top = 8;
  int Width = 24;
  int Height = 28;
};

struct TLaneBoxLayout
{
  // Height of the lane panel with one row of boxes.
  static constexpr int KOneRowPanelHeight = 92;

  int BoxesPerRow = 1;
  int PanelHeight = KOneRowPanelHeight;

  // Boxes per row in a panel of this width (at least one, so a narrow panel
  // still shows every lane, one under the other).
  static TLaneBoxLayout Compute(int panelWidth, int laneCount, const TLaneBoxTemplate &box = {});
  // The place of the box of lane index i (0-based).
  QRect BoxRect(int index, const TLaneBoxTemplate &box = {}) const;
};

// The Häring window keeps whole rows of 14 boxes, whatever its width.
struct THaeringLaneBoxes
{
  static constexpr int KPerRow = 14;
  // Boxes for this many lanes: whole rows, at least one.
  static int BoxCount(int lanes);
  static int Rows(int lanes) { return BoxCount(lanes) / KPerRow; }
};

// The Häring lane range: lane threads numbered 1 to LanesTo, of which only
// LanesFrom to LanesTo exchange messages; channel i is lane LanesFrom + i.
struct THaeringLaneRange
{
  int From = 1;
  int To = 0;

  int ThreadCount() const { return To < 0 ? 0 : To; }
  int ChannelCount() const { return To < From ? 0 : To - From + 1; }
  bool IsActive(int laneNumber) const { return laneNumber >= From && laneNumber <= To && laneNumber >= 1; }
  int ChannelNumber(int channelIndex) const { return From + channelIndex; }
};

// The object name of the box of lane index i; the index back from a name
// (-1 for the template box and for any other name).
inline const QString KIntarsoBoxPrefix = QStringLiteral("pbLane");
inline const QString KHaeringBoxPrefix = QStringLiteral("pbChannel");
QString LaneBoxName(int index, const QString &prefix = KIntarsoBoxPrefix);
int LaneIndexOfBox(const QString &objectName, const QString &prefix = KIntarsoBoxPrefix);

// Colours as 0xRRGGBB.
namespace LaneBoxColours
{
constexpr std::uint32_t KBackground = 0xC0C0C0;
constexpr std::uint32_t KSighters = 0x00FFFF;  // aqua
constexpr std::uint32_t KMatch = 0x00FF00;     // lime
constexpr std::uint32_t KFinal = 0xFFFF00;     // yellow
constexpr std::uint32_t KIdleInUse = 0xFFFFFF; // white
constexpr std::uint32_t KEmpty = 0xFF9090;
constexpr std::uint32_t KSelected = 0x0000FF;     // blue
constexpr std::uint32_t KConnected = 0x008000;    // green
constexpr std::uint32_t KDisconnected = 0x800000; // dark red
constexpr std::uint32_t KStoreDelayed = 0xFF8000; // orange
constexpr std::uint32_t KOutline = 0x808080;
} // namespace LaneBoxColours

// What one lane box shows.
struct TLaneBoxLook
{
  QString Label;
  QString Hint;
  std::uint32_t StateColour = LaneBoxColours::KEmpty;
  std::uint32_t BarColour = LaneBoxColours::KDisconnected;
  bool SelectedFrame = false;
};

struct TLaneBoxState
{
  int Number = 0;
  // The Häring installation numbers from 0, so lane 0 is labelled there.
  bool LabelZero = false;
  // 0 idle, 1 sighters, 2 match, 3 final.
  int Status = 0;
  bool InUse = false;
  bool Selected = false;
  bool Connected = false;
  QString LinkName;
  QString Licence;
  int ShotCount = 0;
  bool HasParticipant = false;
  bool DummyMark = false;
  // Storing the lane's events is delayed: why, for the hint; the bar shows it.
  QString StoreNotice;
};

TLaneBoxLook LaneBoxLook(const TLaneBoxState &lane);
