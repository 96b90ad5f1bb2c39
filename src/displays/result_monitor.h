#pragma once

// The result monitor without widgets: it cycles through the classes of a
// result view, builds each class's live standings when its turn comes and
// lays them out on a scoreboard (columns, texts, colours and the rank trend
// arrow). The scoreboard pages on its own timer; after the last row of a
// class the next one is built inside the scoreboard's layout, whose
// laying-out guard keeps the column changes from starting another layout.

#include "scoring/monitor_result_list.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class TCompetitionResultList;
class TResultView;
class TScorebord;
class TScorebordItem;

class TResultMonitorSettings
{
public:
  bool FullScreen = false;
  QString HeaderText = QStringLiteral("[D] [C]");
  int MaxRows = 25;
  // 0 by rank, 1 by lane.
  int SortMethod = 0;
};

// Section "ResultMonitor" of the program's ini file; colours are $BBGGRR.
class TResultMonitorIni
{
public:
  int RowDelay = 750;
  int BackgroundDelay = 3000;
  int BackgroundColor = 0x300000;
  int TitleColor = 0xFFFFFF;
  int LaneColor = 0xFFFFFF;
  int NameColor = 0x00FFFF;
  int SerieColor = 0x00FF00;
  int HighSerieColor = 0xFFFFFF;
  int FinishedTotalColor = 0xFFFFFF;
  int RunningTotalColor = 0x00FFFF;
  int AverageTotalColor = 0xFFFFFF;
  int InnerTensColor = 0x00FFFF;

  void Read(const QString &iniFileName);
};

// The texts shown on the screen, in the output language.
class TResultMonitorTexts
{
public:
  QString RankAbbreviation = QStringLiteral("Pl.");
  QString LaneAbbreviation = QStringLiteral("Baan");
  QString Name = QStringLiteral("Naam");
  QString Team = QStringLiteral("Team");
  QString Association = QStringLiteral("Vereniging");
  std::array<QString, 7> Series = {QString(),         QStringLiteral("S1"), QStringLiteral("S2"),
                                   QStringLiteral("S3"), QStringLiteral("S4"), QStringLiteral("S5"),
                                   QStringLiteral("S6")};
  QString InnerTens = QStringLiteral("IT");
  QString Total = QStringLiteral("Totaal");
  QString AverageAbbreviation = QStringLiteral("~");
};

class TResultMonitor
{
public:
  // The column count of the monitor's scoreboard.
  static constexpr int KColumnCount = 16;

  // Installs the row, text and drawing handlers on the scoreboard and gives
  // it its columns. The builder makes the lists (its settings loaded).
  TResultMonitor(TScorebord &board, std::unique_ptr<TCompetitionResultList> builder);
  ~TResultMonitor();

  // A view that gives no personal or team list has nothing to show; the
  // text says why (empty when the view can be shown).
  static QString CheckView(const TResultView *view);
  void SetBuilder(std::unique_ptr<TCompetitionResultList> builder);

  // Keeps view, program number and settings, applies the ini values and
  // builds the first class. The view must pass CheckView.
  void Start(const TResultView &view, int programNumber, const TResultMonitorSettings &settings);
  void SetupColumns();
  void LoadNextClass(int tries);
  // The header template with "[D]", "[C]" and "[P]" replaced.
  static QString FormatHeader(const QString &header, const QString &discipline, const QString &className,
                              int programNumber);

  // Make the lists in place of the builder when set (tests, other sources).
  std::function<void(TMonitorResultList &list, int classID, int programNumber)> OnBuildPersonalList;
  std::function<void(TMonitorResultTeamList &list, int classID)> OnBuildTeamList;

  TResultMonitorIni Ini;
  TResultMonitorTexts Texts;
  QString BottomText;
  QString HeaderLine;
  int ListKind = 0;
  int Count = 0;
  bool Decimal = false;
  int SeriesCount = 6;
  int TeamSize = 0;
  const TMonitorResultList &PersonalList() const { return FPersonal; }
  const TMonitorResultTeamList &TeamList() const { return FTeam; }
  // Rows of the current list.
  int RowCount() const;

private:
  void RowBegin(int row, bool &continueRows);
  void RowEnd(int row, bool &continueRows);
  void GetColumnText(int col, int row, QString &text);
  QString CellText(int col) const;
  void DrawItem(int col, int row, TScorebordItem &item);
  void AdvancedDrawItem(TScorebordItem &item, QPainter &canvas);
  void BuildPersonal(int classID);
  void BuildTeam(int classID);

  TScorebord &FBoard;
  std::unique_ptr<TCompetitionResultList> FBuilder;
  const TResultView *FView = nullptr;
  int FProgramNumber = -1;
  TResultMonitorSettings FSettings;
  int FTypeIndex = 9999;
  int FClassIndex = 99999;
  TMonitorResultList FPersonal;
  TMonitorResultList FPersonalHistory;
  TMonitorResultTeamList FTeam;
  TMonitorResultTeamList FTeamHistory;
  QImage FUp;
  QImage FDown;
};
