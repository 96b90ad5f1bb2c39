#pragma once

// The count of shots per whole value, the inner tens and the average of a
// series as a text block ("3 x 10  2 x 9 ...", "1 x Inner Ten", the mean).

#include "scoring/draw_rect.h"
#include "scoring/shot_list.h"

#include <QString>

#include <memory>
#include <vector>

class QPainter;

struct TShotStatisticItem
{
  int Count = 0;
  int Value = 0;
};

class TShotStatisticList
{
public:
  TShotStatisticItem *Add(int value);
  void Clear() { FItems.clear(); }
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TShotStatisticItem *GetItem(int index) const { return FItems.at(index).get(); }
  // The first item with the value, or a new one appended.
  TShotStatisticItem *FindOrAdd(int value);
  void Increment(int value) { ++FindOrAdd(value)->Count; }
  // Highest value first.
  void Sort();

private:
  std::vector<std::unique_ptr<TShotStatisticItem>> FItems;
};

class TDrawSerieStatistics
{
public:
  explicit TDrawSerieStatistics(QPainter *canvas);

  // Calculate, then DrawText.
  void Draw();
  // Every whole value from the lowest to the highest shot gets an item, the
  // values not shot with a count of 0.
  void Calculate();
  void DrawText();

  QPainter *Canvas;
  TDrawRect Rect;
  TShotList Shots;
  TShotStatisticList Items;
  int InnerTenCount = 0;
  QString InnerTenText = QStringLiteral("Inner Ten");
  bool HasDecimals = false;
  double Average = -10000;
};
