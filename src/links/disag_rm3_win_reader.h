#pragma once

// The DISAG RM III card reader in its keyword mode: one checksummed line of
// keyword assignments, sent under an enquiry handshake, tells it the card;
// it answers with checksummed lines, among them the shot records.

#include "links/target_reader.h"

class TDISAG_RM3_WIN : public TCustomTargetReaderComDevice
{
public:
  void ApplyPortSettings() override;
  QString GetName() const override;
  void Initialize(const TTargetReaderInitSettings &settings) override;
  bool SupportsTarget(int targetType) const override;
  void DataReceived(const QByteArray &data, int size) override;

  // The keyword assignments for these settings, without checksum.
  QString CommandLine(const TTargetReaderInitSettings &settings) const;
  // The calibre code the reader knows; empty when there is none.
  static QString CaliberCode(double caliber, int caliberUnit);
  // The one checksum character of a line; 0 for fewer than two characters.
  static char LineChecksum(const QByteArray &line);
  // The position in millimetres of a shot at divisor distance and angle in
  // degrees, 0 pointing down.
  static void ShotPosition(double divisor, double angle, double &x, double &y);
  // Raises one shot per complete group of five ";"-terminated fields.
  void ShotRecords(const QString &text);

  // Milliseconds the handshake waits for STX and then for ACK.
  int HandshakeTimeout = 1000;
  // Characters a line may collect before its carriage return; a longer run
  // is noise and dropped.
  static constexpr int KMaxLineLength = 4096;

private:
  // Sends a line with its checksum under the handshake; false when the
  // reader did not take it.
  bool SendCommandLine(const QByteArray &line);
  void LineReceived(const QByteArray &line);

  QByteArray FBuffer;
};

void RegisterDisagRm3WinReader();
