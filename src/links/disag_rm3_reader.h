#pragma once

// The DISAG RM III card reader on its plain text line protocol: one line of
// digits tells it the card, and it answers one line per shot.

#include "links/target_reader.h"

class TDISAG_RM3 : public TCustomTargetReaderComDevice
{
public:
  void ApplyPortSettings() override;
  void Open() override;
  QString GetName() const override;
  void Initialize(const TTargetReaderInitSettings &settings) override;
  bool SupportsTarget(int targetType) const override;
  void DataReceived(const QByteArray &data, int size) override;

  // The initialisation line for these settings, with its carriage return.
  QByteArray InitLine(const TTargetReaderInitSettings &settings) const;
  // The shot of one received line (without its carriage return); false when
  // the line is no shot line.
  bool ParseShotLine(const QString &line, TTargetReaderShot &shot) const;
  // A reader coordinate in millimetres, for the current target type.
  double Scale(double value) const;

  // The most characters a line may collect before its carriage return; a
  // longer run is noise and dropped up to the next carriage return.
  static constexpr int KMaxLineLength = 256;

protected:
  virtual char TargetKindCode(int targetType) const;
  virtual char ShotsOnVisualCode(int shotsOnVisual) const;

private:
  QByteArray FBuffer;
  bool FOverrun = false;
};

class TDISAG_RM3_Universeel : public TDISAG_RM3
{
public:
  QString GetName() const override;
  bool SupportsTarget(int targetType) const override;

protected:
  char TargetKindCode(int targetType) const override;
  char ShotsOnVisualCode(int shotsOnVisual) const override;
};

// Registers both readers with the process-wide manager, once.
void RegisterDisagRm3Readers();
