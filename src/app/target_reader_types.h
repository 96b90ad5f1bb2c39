#pragma once

// What the result-entry windows exchange with a target-card reader: the card
// settings a reader is initialised with and one shot it delivers.

#include <QString>

// Created by the caller for one initialisation.
struct TTargetReaderInitSettings
{
  double Caliber = 0.0;
  // 0 none, 1 millimetre, 2 inch.
  int CaliberUnit = 0;
  // The reader's target code, 0 to 23.
  int TargetType = 1;
  // Read the card for divisor scoring.
  bool Divisor = false;
  int DivisorLimit = 100;
  bool PrinterEnabled = true;
  // At most its first 10 characters reach the reader.
  QString PrintText;
  // Shots per aiming mark.
  int ShotsOnVisual = 1;
  int Shots = 40;
  // Score in tenths.
  bool Tenth = false;
  int SerieSize = 10;
};

// One shot a reader found. A reader hands it to its handler and drops it as
// soon as the handler returns, so a handler copies what it keeps. The setters
// keep the fields consistent with each other.
class TTargetReaderShot
{
public:
  static constexpr double KNoValue = -100.0;
  static constexpr int KNoNumber = -100;
  static constexpr double KNoCoordinate = 32000.0;

  // Below 0: unreadable.
  double GetValue() const { return FValue; }
  // A value read clears Missed and Unknown.
  void SetValue(double value)
  {
    FValue = value;
    FMissed = false;
    FUnknown = false;
  }
  // The shot's number on the card; -100 when the reader gives none.
  int GetNumber() const { return FNumber; }
  void SetNumber(int number) { FNumber = number; }
  bool GetMissed() const { return FMissed; }
  void SetMissed(bool missed) { FMissed = missed; }
  bool GetUnknown() const { return FUnknown; }
  // An unknown shot has no value.
  void SetUnknown(bool unknown)
  {
    FUnknown = unknown;
    if (unknown)
      FValue = KNoValue;
  }
  double GetDivisor() const { return FDivisor; }
  void SetDivisor(double divisor) { FDivisor = divisor; }
  // The reader asks for a manual check of the shot.
  bool GetDoCheck() const { return FDoCheck; }
  void SetDoCheck(bool doCheck) { FDoCheck = doCheck; }
  // Millimetres; read only when GetNoPosition() is false.
  double GetX() const { return FX; }
  void SetX(double x)
  {
    FX = x;
    FNoPosition = false;
  }
  double GetY() const { return FY; }
  void SetY(double y)
  {
    FY = y;
    FNoPosition = false;
  }
  bool GetNoPosition() const { return FNoPosition; }
  // The coordinates keep their values.
  void ClearPosition() { FNoPosition = true; }

private:
  double FValue = KNoValue;
  int FNumber = KNoNumber;
  bool FMissed = false;
  bool FUnknown = true;
  double FDivisor = KNoValue;
  bool FDoCheck = false;
  double FY = KNoCoordinate;
  double FX = KNoCoordinate;
  bool FNoPosition = true;
};
