#pragma once

#include "scoring/sortkey_score_back_counter.h"
#include "scoring/sortkey_score_counter.h"
#include "scoring/sortkey_serie.h"

#include <QString>

#include <memory>
#include <vector>

// Builds and reads the sort key of a ranked row: a text compared as text, so
// that a ranking is an order by the key and ties are settled by the
// components of the tie-breaking method (0 to 6). Keys are stored and compared
// across workstations; their layout must never change.
//
// The manager reads no rows itself: the caller sets the values it takes from
// the competition discipline (TieBreakingMethod), the category (SerieSize,
// SetDecimal), the totals row (Disqualified, ShootOff) and the settings, then
// adds shots one by one with AddShot.
class TSortkeyManager
{
public:
  TSortkeyManager();
  ~TSortkeyManager();
  TSortkeyManager(const TSortkeyManager &) = delete;
  TSortkeyManager &operator=(const TSortkeyManager &) = delete;

  void AddShot(bool innerTen, double value);
  void SetDecimal(bool flag);
  TSortkeySerie &GetSerie(int index);
  TSortkeySerie &GetSerieAt(int index);
  const TSortkeySerie &GetSerieAt(int index) const;
  int GetSerieCount() const;
  void ClearInnerTens();
  void ClearSeries();

  QString BuildSortkey() const;
  void ParseSortkey(const QString &key);
  void LoadSortkey(const QString &key);

  bool Disqualified = false;
  int InnerTenCount = 0;
  int MaxValue = 10;
  TSortkeyScoreCounter ValueCounter;
  TSortkeyScoreCounter FirstSerieCounter;
  TSortkeyScoreCounter LeftPartCounter;
  TSortkeyScoreCounter RightPartCounter;
  int SerieSize = 10;
  std::vector<std::unique_ptr<TSortkeySerie>> Series;
  double CurrentSerie = 0.0;
  int ShotCount = 0;
  bool Decimal = false;
  double Total = 0.0;
  bool LastSerieFirst = true;
  int TieBreakingMethod = 0;
  double ShootOff = 0.0;
  bool Descending = true;
  bool SixDigits = false;
  TSortkeyScoreBackCounter BackCounter;

private:
  int ValueWidth(int normal) const;
  QString Filler() const;
  QString SerieText(const TSortkeySerie &serie) const;
  QString SeriesComponent(const QString &tag, int firstIndex) const;
  QString CountsComponent(const QString &tag, const TSortkeyScoreCounter &counter) const;
  QString TotalComponent() const;
  QString ShootOffComponent() const;
  QString HitsComponent() const;
  QString PartPointsComponent() const;
  QString BackCountComponent() const;
  QString InnerTenComponent() const;
};
