#pragma once

// An area on a canvas in pixels; Right and Bottom lie just outside it.
struct TDrawRect
{
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};
