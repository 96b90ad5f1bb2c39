#pragma once

// The lane monitor's data and drawing, without widgets: which participant
// stands on which lane (the LaneOccupation rows the lane-control windows
// write), their shots, and one page of lane boxes drawn into a bitmap. The
// window only times the pages and refreshes and shows the bitmap; loading
// (LoadPage, LoadShots) and drawing (DrawPage) are kept apart so each can be
// run alone.

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TDisciplines;
class TFinalResults;
class TFwCustomSQLTransaction;
class TOutputSettings;
class TParticipantResult;
class TShotList;
class TTargets;

class TLaneMonitorItem
{
public:
  TLaneMonitorItem();
  ~TLaneMonitorItem();

  int DepartmentNumber = 0;
  int LaneNumber = 0;
  QString ClubName;
  QString FullName;
  int ParticipantID = 0;
  std::unique_ptr<TParticipantResult> Result;
  int DisciplineID = 0;
  int PersonalShots = 0;
  bool Decimal = false;
  std::unique_ptr<TFinalResults> FinalResults;
  int FinalID = 0;

  void Clear();
  void SetParticipant(int participantID, int totalNumber, int finalNumber, int finalID);
  // The shots the lane shows: a final's shots, else its sighters, on a lane
  // with a final; the match shots, else the sighters, on others. Null when
  // there are none; sighters tells which.
  const TShotList *ShownShots(bool &sighters) const;
};

class TLaneMonitorList
{
public:
  TLaneMonitorItem &Find(int departmentNumber, int laneNumber);
  int Count() const { return static_cast<int>(FItems.size()); }

private:
  std::vector<std::unique_ptr<TLaneMonitorItem>> FItems;
};

namespace LaneMonitor
{
// Rows of the page grid: one less than the first row count whose grid of
// boxes 5 wide to 7 high is no wider than the page.
int CalcLaneRows(int lanesPerPage, int width, int height);

// The parts of one lane box on a W x H page.
struct TLaneBox
{
  QRect Cell; // the grid cell
  QRect Box;  // Left, Top, Right = Left + w, Bottom = Top + h
  int BoxWidth = 0;
  int BoxHeight = 0;
  int NameBandHeight = 0;
  int TargetSize = 0;
  QRect NameBand;
  QRect TargetSquare;
  QRect Results;
  int Border = 1;
};
TLaneBox LaneBox(int position, int lanesPerPage, int width, int height);

// The ring the target is zoomed to for the shots 1 to n: two below the
// lowest whole value, four below the best ring without shots, never below
// -1 (the whole target).
int ZoomRing(const TShotList &shots, int n, int maxScore);
// Two $BBGGRR colours mixed byte by byte.
int MixColors(int a, int b);
// A small picture for the footer.
QImage DefaultLogo();
} // namespace LaneMonitor

class TLaneMonitor
{
public:
  TLaneMonitor();
  ~TLaneMonitor();

  int FromLane = 1;
  int ToLane = 10;
  int FirstLane = 11;
  int LanesPerPage = 10;
  int PageDelay = 15000;
  QString Title;
  QImage Logo;
  // Every text of a lane's results as it is written (lane, text, $BBGGRR
  // colour, bold), for checks of what a lane box says.
  std::function<void(int lane, const QString &text, int color, bool bold)> OnResultText;

  TLaneMonitorList &Lanes() { return FLanes; }
  TDisciplines &Disciplines() { return *FDisciplines; }
  TTargets &Targets() { return *FTargets; }
  TOutputSettings &OutputSettings() { return *FOutputSettings; }
  const QImage &Page() const { return FPage; }

  // The disciplines, targets, output settings and title from the caches,
  // each under its lock.
  void CopyCaches();
  // The run's values: the range, the page size cut to the range, the page
  // time; the first page comes at the first AdvancePage.
  void Start(int fromLane, int toLane, int delaySeconds, int lanesPerPage);
  // The next page of lanes, back to FromLane past ToLane.
  void AdvancePage();
  // Who stands on the lanes of the current page.
  void LoadPage(TFwCustomSQLTransaction &transaction);
  // The output settings again, and the shots of the page's occupied lanes.
  void LoadShots(TFwCustomSQLTransaction &transaction);
  // The lanes of the current page: FirstLane up to the page end or ToLane.
  int LastShownLane() const;
  // The page at W x H: title, lane boxes, footer.
  void DrawPage(int width, int height);

  void DrawLane(QPainter &painter, int position, const TLaneMonitorItem &item);

private:
  int FinalNumber(TFwCustomSQLTransaction &transaction, int finalID, int participantID);
  void DrawTitle(QPainter &painter);
  void DrawFooter(QPainter &painter);
  void DrawNameBand(QPainter &painter, const LaneMonitor::TLaneBox &box, const TLaneMonitorItem &item);
  void DrawLaneNumber(QPainter &painter, const LaneMonitor::TLaneBox &box, const TLaneMonitorItem &item);
  void DrawTarget(QPainter &painter, const LaneMonitor::TLaneBox &box, const TLaneMonitorItem &item);
  void DrawResults(QPainter &painter, const LaneMonitor::TLaneBox &box, const TLaneMonitorItem &item);

  TLaneMonitorList FLanes;
  std::unique_ptr<TDisciplines> FDisciplines;
  std::unique_ptr<TTargets> FTargets;
  std::unique_ptr<TOutputSettings> FOutputSettings;
  QImage FPage;
};
