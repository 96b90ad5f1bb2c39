#pragma once

// The card readers that do not send by themselves: a timer polls them and
// fetches each scanned card as one block of fixed-width shot records. The
// polls read the port on the main thread within the port's time-outs; bytes
// the port delivers outside a poll are dropped.

#include "links/target_reader.h"

#include <functional>
#include <memory>

class QTimer;

class TPolledBlockReader : public TCustomTargetReaderComDevice
{
public:
  TPolledBlockReader();
  ~TPolledBlockReader() override;

  bool SupportsTarget(int targetType) const override;
  void DataReceived(const QByteArray &data, int size) override;
  void Stop() override;

  // One poll of the device; the timer's handler.
  virtual void Poll() = 0;
  bool Polling() const;
  // Milliseconds between two polls.
  int PollInterval() const;

  // Raises one shot per record of a block: ";"-separated header fields, the
  // sixth the number of shots, then the records of 24 characters each.
  void ReadBlock(const QString &block);
  // Fills the shot from one record of KRecordLength characters.
  virtual void ReadRecord(const QString &record, TTargetReaderShot &shot) const = 0;

  static constexpr int KRecordLength = 24;
  // Bytes a block may hold before it counts as noise and is dropped unread;
  // keeps a device that never ends its block from holding the program.
  static constexpr int KMaxBlockLength = 65536;

protected:
  void StartPolling(int intervalMs);
  void StopPolling();
  // Reads bytes into the receive buffer, carriage returns as ";", up to and
  // including the end byte; the raw bytes are added to raw when given. False
  // when the device fell silent first or the block grew too long: the block
  // is then dropped unacknowledged, so the device sends it again.
  bool ReadUntil(char end, QByteArray *raw);

  QByteArray FBuffer;

private:
  std::unique_ptr<QTimer> FPollTimer;
};

// The DISAG RM IV and SAM4000 devices.
class TDISAG_SAM4000 : public TPolledBlockReader
{
public:
  void ApplyPortSettings() override;
  void Open() override;
  QString GetName() const override;
  void Stop() override;
  void Poll() override;
  void ReadRecord(const QString &record, TTargetReaderShot &shot) const override;

  // The device has answered a poll once.
  bool Answered() const { return FAnswered; }

private:
  bool FAnswered = false;
};

// The RIKA SAG1.
class TRIKA_SAG1 : public TPolledBlockReader
{
public:
  TRIKA_SAG1();
  ~TRIKA_SAG1() override;

  void ApplyPortSettings() override;
  void Open() override;
  QString GetName() const override;
  void Initialize(const TTargetReaderInitSettings &settings) override;
  void Stop() override;
  void Poll() override;
  void ReadRecord(const QString &record, TTargetReaderShot &shot) const override;

  // The commands Initialize confirms one by one.
  static QList<QByteArray> InitCommands(const TTargetReaderInitSettings &settings);

private:
  // Reads one card record after its status byte; false when it was cut off.
  bool ReadCardRecord(char status, QByteArray &raw, char &checksum);
  // Sends and waits for the device's ACK; closes the reader when none came.
  bool ConfirmedCommand(const QByteArray &command);

  // The rest of a poll after the status pause, unless the reader is gone,
  // stopped or polled anew by then.
  void AfterStatusPause(std::function<void()> step);
  // Takes the card the status announces and polls again in interval ms
  // (350 without a card, 50 after one).
  void StatusRead(char status, int interval);

  // Goes false when the reader is freed, for a poll step still waiting.
  std::shared_ptr<bool> FAlive;
  int FPollNumber = 0;
};

// Registers both readers with the process-wide manager, once.
void RegisterPolledBlockReaders();
