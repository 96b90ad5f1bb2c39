#pragma once

// The target-card readers: one process-wide registry of reader kinds by name
// and the one reader in use, which every result-entry window shares.

#include "app/target_reader_types.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TCommPortDriver;

class TCustomTargetReader
{
public:
  using TDataEvent = std::function<void(TCustomTargetReader &sender, const QString &text)>;
  using TShotEvent = std::function<void(TCustomTargetReader &sender, const TTargetReaderShot &shot)>;
  // The handler may replace the text.
  using TInitMessageEvent = std::function<void(TCustomTargetReader &sender, QString &text)>;

  TCustomTargetReader() = default;
  virtual ~TCustomTargetReader() = default;
  TCustomTargetReader(const TCustomTargetReader &) = delete;
  TCustomTargetReader &operator=(const TCustomTargetReader &) = delete;

  virtual void ApplyPortSettings() {}
  // Readers that poll stop polling.
  virtual void Stop() {}
  virtual void Open();
  virtual bool Connected() const { return false; }
  virtual QString GetName() const { return QStringLiteral("Unknown"); }
  virtual void Close() {}
  virtual void Initialize(const TTargetReaderInitSettings &settings);
  virtual bool SupportsTarget(int targetType) const;

  // The target face of the last initialisation.
  int TargetType = 0;
  // A raw line as it arrived.
  TDataEvent OnData;
  // One shot; it exists only during the call.
  TShotEvent OnShot;
  // The whole initialisation command just before it is sent.
  TInitMessageEvent OnInitMessage;

protected:
  void DoData(const QString &text);
  void DoShot(const TTargetReaderShot &shot);
};

// A reader on a serial port.
class TCustomTargetReaderComDevice : public TCustomTargetReader
{
public:
  TCustomTargetReaderComDevice();
  ~TCustomTargetReaderComDevice() override;

  void ApplyPortSettings() override;
  void Open() override;
  bool Connected() const override;
  void Close() override;
  void Initialize(const TTargetReaderInitSettings &settings) override;
  // The bytes of one delivery; nothing here.
  virtual void DataReceived(const QByteArray &data, int size);

  // 1 is the first port; written after selecting the reader, before Open.
  int ComPortNumber = 1;
  QString Version;

  TCommPortDriver &Port() { return *FPort; }

  // The exclusive or of all character codes; 0 for an empty text.
  static quint8 XorChecksum(const QByteArray &text);

protected:
  bool SendByte(char value);
  bool SendText(const QByteArray &text);
  bool ReadByte(char &value);
  QByteArray ReadBytes(int count);
  // Raises OnInitMessage and returns the text as the handler left it.
  QString InitMessage(const QString &text);

private:
  void ReceiveData(const QByteArray &data);

  std::unique_ptr<TCommPortDriver> FPort;
};

// A decimal of a reader's record, "." as separator; fallback when the text
// is none or not finite.
double TargetReaderDecimalOr(const QString &text, double fallback);

// Creates a new reader of one kind.
using TTargetReaderClass = std::function<std::unique_ptr<TCustomTargetReader>()>;

// One registry entry.
class TTargetReaderItem
{
public:
  explicit TTargetReaderItem(TTargetReaderClass readerClass) : ReaderClass(std::move(readerClass)) {}
  TTargetReaderClass ReaderClass;
};

class TTargetReaderManager
{
public:
  TTargetReaderManager();
  ~TTargetReaderManager();
  TTargetReaderManager(const TTargetReaderManager &) = delete;
  TTargetReaderManager &operator=(const TTargetReaderManager &) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  // The registered name at index, in sorted order.
  void GetName(int index, QString &name) const;
  // Without regard to case; -1 when absent.
  int IndexOf(const QString &name) const;
  // Empty when the name is unknown.
  TTargetReaderClass FindReaderClass(const QString &name) const;
  // Raises EListError for a name already registered; nothing is kept then.
  void RegisterReader(const QString &name, TTargetReaderClass readerClass);
  // Replaces the current reader by a new one of that name's kind; false,
  // and nothing changes, when the name is unknown.
  bool SelectReader(const QString &name);

  TCustomTargetReader &CurrentReader() const { return *FCurrentReader; }

  // Copied into every reader the manager creates.
  TCustomTargetReader::TDataEvent OnData;
  TCustomTargetReader::TShotEvent OnShot;
  TCustomTargetReader::TInitMessageEvent OnInitMessage;

private:
  struct TEntry
  {
    QString Name;
    std::unique_ptr<TTargetReaderItem> Item;
  };
  // The position where name is or would be inserted.
  std::vector<TEntry>::const_iterator Find(const QString &name) const;

  std::vector<TEntry> FItems;
  std::unique_ptr<TCustomTargetReader> FCurrentReader;
};

// The process-wide manager, created on first use.
TTargetReaderManager &TargetReaderManager();
