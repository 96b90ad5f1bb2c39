#pragma once

// The layouts of a final monitor that draw the final itself: the sighters
// grid (display type 1), the standings list (2), the visuals and shoot-off
// grids (3 and 4) and the presentation of one finalist or pair (5). Each
// draws one whole frame into the frame's back buffer from the standings list
// the monitor keeps; the frame presents it. No widgets: the window and the
// off-screen renderer both use them.

#include <QRect>
#include <QStringList>

class TDiscipline;

namespace FinalMonitor
{
class TFinalMonitorFrame;

// Fills the frame's layout table for display types 1 to 5; unregistering
// empties those entries again (blank frames).
void RegisterFinalLayouts();
void UnregisterFinalLayouts();

void DrawSighters(TFinalMonitorFrame &frame);
void DrawStandings(TFinalMonitorFrame &frame);
void DrawVisuals(TFinalMonitorFrame &frame);
void DrawShootOff(TFinalMonitorFrame &frame);
void DrawPresentation(TFinalMonitorFrame &frame);

// The row grid of the standings at W x H: row slots, row unit and font
// height.
struct TStandingsRows
{
  int N = 0;
  int U = 0;
  int F = 0;
};
TStandingsRows StandingsRows(int width, int height, int participants, bool pairs);

// The score column headers of the standings, column 1 first; the
// shoot-off column has none.
QStringList StandingsHeaders(int finalType, int shots, int s, int p, int e);

// The areas of the presentation of one finalist at W x H: target square S,
// photo, sighter list and information, with the sighter line height and the
// information line unit.
struct TPresentationAreas
{
  int S = 0;
  QRect Target;
  QRect Photo;
  QRect Sighters;
  QRect Information;
  int SighterLine = 0;
  int InformationLine = 0;
};
TPresentationAreas PresentationAreas(int width, int height);

// Where a picture of that size is drawn inside an area: scaled to fit whole,
// the spare width and height split between both sides.
QRect FitPhoto(const QRect &area, int pictureWidth, int pictureHeight);

// The colour ($BBGGRR) of a shot value: the maximum ring, the ring below it,
// any other ring.
int ShotColorOf(const TFinalMonitorFrame &frame, double value, int maxScore);
// The colour of a sighter in the presentation list: red from MaxScore + 0.9,
// blue from MaxScore, else black.
int SighterListColor(double value, int maxScore);
// The zoom ring of a target cell: the display's ring for all participants
// (zoomType 1), else two below the shown shot's ring (the display's ring
// when no shot is shown); at most three below the maximum either way.
int CellZoomRing(int zoomType, int zoomNumber, bool hasShot, double shotValue, int maxScore);
// Shot dots are as large as the calibre in millimetres, also for a
// discipline whose calibre is given in inches.
double ShotDiameter(const TDiscipline &discipline);

} // namespace FinalMonitor
