#pragma once

// The league monitor without widgets: the duel table on a scoreboard (title
// row, then per pairing team 1's shooter, team 2's shooter and a half-height
// gap), the team score in the header band and the shot view, a picture with
// every shooter's target, series and total. What is shown follows the
// league's display type: 1 sighters, 2 results, 3 results and shots, 4 shots,
// 5 shoot-off. The data is read again after the last table row and at every
// refresh, so changes made on any workstation show.

#include "displays/liga_monitor_results.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QPainter;
class QRect;
class TFwCustomSQLTransaction;
class TOutputSettings;
class TScorebord;
class TScorebordItem;

// Texts shown on the screen, in the output language.
class TLigaMonitorTexts
{
public:
  QString AverageAbbreviation = QStringLiteral("~");
  QString LaneAbbreviation = QStringLiteral("Baan");
  QString Name = QStringLiteral("Naam");
  QString RankAbbreviation = QStringLiteral("Pl.");
  std::array<QString, 7> Series = {QString(),         QStringLiteral("S1"), QStringLiteral("S2"),
                                   QStringLiteral("S3"), QStringLiteral("S4"), QStringLiteral("S5"),
                                   QStringLiteral("S6")};
  QString ShootOffAbbreviation;
  QString Total = QStringLiteral("Totaal");
  QString Sighters = QStringLiteral("Proefschoten");
  QString Match = QStringLiteral("Wedstrijd");
  QString ShootOff = QStringLiteral("Shoot-off");
};

class TLigaMonitor
{
public:
  static constexpr int KColumnCount = 14;

  // Gives the scoreboard its design and installs the handlers.
  explicit TLigaMonitor(TScorebord &board);
  ~TLigaMonitor();

  LigaMonitor::TLigaMonitorData Data;
  TLigaMonitorTexts Texts;
  QImage Logo;
  int Count = 0;
  // The reload after the last table row: the window reads the data in a
  // transaction of its own and calls Load.
  std::function<void()> OnReload;
  // Every results text of a shot-view box (position, text), and the shot
  // numbers drawn on a target (position, first, last), for checks.
  std::function<void(int position, const QString &text)> OnResultText;
  std::function<void(int position, int first, int last)> OnTargetShots;

  TOutputSettings &OutputSettings() { return *FOutputSettings; }
  const QImage &ShotView() const { return FShotView; }
  // Whether the refresh timer runs for the display type; -1: leave it.
  int RefreshTimerState() const;

  void SetColumnTitles();
  // The data, then the board follows it (colours, pages, columns, fonts).
  void Load(TFwCustomSQLTransaction &transaction);
  // The refresh timer's work: load, draw the shot view and hand it over.
  void Refresh(TFwCustomSQLTransaction &transaction);
  void DrawShotView(int width, int height);

private:
  void ApplyToBoard();
  void RowBegin(int row, bool &continueRows);
  void RowEnd(int row, bool &continueRows);
  QString CellText(int col) const;
  void DrawItem(int col, int row, TScorebordItem &item);
  void DrawTeamScore(QPainter &painter, const QRect &area, bool view);
  void DrawBox(QPainter &painter, int position);
  void DrawResults(QPainter &painter, const QRect &area, int h, const LigaMonitor::TMonitorResultItem &item,
                   const LigaMonitor::TLigaParticipantResults *results, int position);

  TScorebord &FBoard;
  std::unique_ptr<TOutputSettings> FOutputSettings;
  QImage FShotView;
};
