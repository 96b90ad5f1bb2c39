#pragma once

// Plots the values of a series over the shot number: value axis with ticks
// and numbers, shot axis with ticks, the line of the values (broken by empty
// shots) and a dashed average line. With AutoScale the value axis covers
// only the values shot, and a break mark at its foot shows that it does not
// start at 0. Nothing is drawn while the list holds no shot.

#include "scoring/draw_rect.h"
#include "scoring/shot_list.h"

class QPainter;

class TDrawSerieDiagram
{
public:
  explicit TDrawSerieDiagram(QPainter *canvas);

  // Prepare, then the axes, the line and the average.
  void Draw();
  // The scale of the axes from Rect and the shots.
  void Prepare();
  void DrawAxes();
  void DrawLine();
  void DrawAverage();

  // The pixel row of a value and the pixel column of a shot number.
  int ValueHeight(double value) const;
  int ShotX(int shotNumber) const;
  bool HasBreakMark() const { return AutoScale && MinValue >= 2; }

  TShotList Shots;
  TDrawRect Rect;
  QPainter *Canvas;
  bool AutoScale = false;
  int OriginX = 0;
  int OriginY = 0;
  int MinValue = 0;
  int MaxValue = 0;
  int Steps = 0;
  long double YScale = 0;
  long double XScale = 0;
};
