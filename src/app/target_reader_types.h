#pragma once

// What the result-entry forms exchange with a target-card reader: the
// settings a reader is initialised with and one shot it delivers.

#include <QString>

struct TTargetReaderInitSettings
{
  double Caliber = 0.0;
  // 0 unknown, 1 mm, 2 inch.
  int CaliberUnit = 0;
  // The reader's target code, 0 to 23.
  int TargetType = 1;
  bool SecondScoring = false;
  int Size = 100;
  bool PrinterEnabled = true;
  // At most 10 characters reach the reader.
  QString Text;
  int ShotsPerTarget = 1;
  int ShotCount = 40;
  bool Decimal = false;
  int SerieSize = 10;
};

struct TTargetReaderShot
{
  // -100 until set; a negative value means the reader had no valid value.
  double Value = -100.0;
  double XOffset = 0.0;
  double YOffset = 0.0;

  bool GetNoPosition() const { return FNoPosition; }
  void SetXOffset(double x)
  {
    XOffset = x;
    FNoPosition = false;
  }
  void SetYOffset(double y)
  {
    YOffset = y;
    FNoPosition = false;
  }

private:
  bool FNoPosition = true;
};
