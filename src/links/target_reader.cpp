/*
 * Implements the plain reader, the serial-port reader and the registry of reader kinds. A serial
 * reader owns its port driver. Each chunk the driver delivers goes through ReceiveData, which
 * drops any chunk holding a zero byte, and then on to the overridable DataReceived. The manager
 * keeps its entries sorted by name without regard to case, so Find can binary-search them. It
 * always holds a current reader, falling back to a plain TCustomTargetReader when a factory throws
 * or returns none, and it copies its three events into each new reader.
 */
#include "links/target_reader.h"

#include "framework/exceptions.h"
#include "links/comm_port_driver.h"

#include <algorithm>
#include <cmath>

void TCustomTargetReader::Open()
{
  // Virtual call, so a subclass's port settings are pushed before it connects; ComPortNumber
  // written after selecting the reader takes effect here.
  ApplyPortSettings();
}

void TCustomTargetReader::Initialize(const TTargetReaderInitSettings &settings)
{
  TargetType = settings.TargetType;
}

bool TCustomTargetReader::SupportsTarget(int) const
{
  return false;
}

void TCustomTargetReader::DoData(const QString &text)
{
  if (OnData)
    OnData(*this, text);
}

void TCustomTargetReader::DoShot(const TTargetReaderShot &shot)
{
  if (OnShot)
    OnShot(*this, shot);
}

TCustomTargetReaderComDevice::TCustomTargetReaderComDevice() : FPort(std::make_unique<TCommPortDriver>())
{
  // The handler captures this; the destructor clears it before the member port is destroyed, so a
  // delivery during the port's own teardown finds no handler.
  FPort->OnReceiveData = [this](const QByteArray &data) { ReceiveData(data); };
}

TCustomTargetReaderComDevice::~TCustomTargetReaderComDevice()
{
  // The base destructor no longer reaches this class's Close.
  if (Connected())
    Close();
  FPort->OnReceiveData = nullptr;
}

void TCustomTargetReaderComDevice::ApplyPortSettings()
{
  // The driver counts from 0 while ComPortNumber counts from 1: ComPortNumber 3 becomes port 2.
  FPort->ComPort = ComPortNumber - 1;
}

void TCustomTargetReaderComDevice::Open()
{
  TCustomTargetReader::Open();
  // A port that cannot be opened leaves the reader closed; callers look at
  // Connected.
  FPort->Connect();
}

bool TCustomTargetReaderComDevice::Connected() const
{
  return FPort->Connected();
}

void TCustomTargetReaderComDevice::Close()
{
  FPort->Disconnect();
}

void TCustomTargetReaderComDevice::Initialize(const TTargetReaderInitSettings &settings)
{
  TCustomTargetReader::Initialize(settings);
  // Opens only when not yet connected, so a repeated Initialize reuses the port already open.
  if (!Connected())
    Open();
}

void TCustomTargetReaderComDevice::DataReceived(const QByteArray &, int)
{
}

void TCustomTargetReaderComDevice::ReceiveData(const QByteArray &data)
{
  // A chunk holding a zero byte is noise on the line: dropped whole.
  if (data.contains('\0'))
    return;
  DataReceived(data, static_cast<int>(data.size()));
}

double TargetReaderDecimalOr(const QString &text, double fallback)
{
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok && std::isfinite(value) ? value : fallback;
}

quint8 TCustomTargetReaderComDevice::XorChecksum(const QByteArray &text)
{
  quint8 sum = 0;
  // Example: "AB" gives 0x41 ^ 0x42 = 0x03.
  for (const char c : text)
    sum ^= static_cast<quint8>(c);
  return sum;
}

bool TCustomTargetReaderComDevice::SendByte(char value)
{
  return FPort->SendByte(value);
}

bool TCustomTargetReaderComDevice::SendText(const QByteArray &text)
{
  return FPort->SendString(text);
}

bool TCustomTargetReaderComDevice::ReadByte(char &value)
{
  return FPort->ReadByte(value);
}

QByteArray TCustomTargetReaderComDevice::ReadBytes(int count)
{
  return FPort->ReadBytes(count);
}

QString TCustomTargetReaderComDevice::InitMessage(const QString &text)
{
  QString message = text;
  if (OnInitMessage)
    OnInitMessage(*this, message);
  return message;
}

TTargetReaderManager::TTargetReaderManager() : FCurrentReader(std::make_unique<TCustomTargetReader>())
{
}

TTargetReaderManager::~TTargetReaderManager() = default;

std::vector<TTargetReaderManager::TEntry>::const_iterator
TTargetReaderManager::Find(const QString &name) const
{
  // The comparator must give the same case-insensitive order the entries were inserted in, or the
  // binary search of lower_bound goes wrong.
  return std::lower_bound(FItems.cbegin(), FItems.cend(), name,
                          [](const TEntry &entry, const QString &key)
                          { return entry.Name.compare(key, Qt::CaseInsensitive) < 0; });
}

void TTargetReaderManager::GetName(int index, QString &name) const
{
  if (index < 0 || index >= Count())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  name = FItems[static_cast<size_t>(index)].Name;
}

int TTargetReaderManager::IndexOf(const QString &name) const
{
  const auto found = Find(name);
  // lower_bound gives only the insertion point; the name found there must still equal the key.
  if (found == FItems.cend() || found->Name.compare(name, Qt::CaseInsensitive) != 0)
    return -1;
  return static_cast<int>(found - FItems.cbegin());
}

TTargetReaderClass TTargetReaderManager::FindReaderClass(const QString &name) const
{
  const int index = IndexOf(name);
  return index < 0 ? TTargetReaderClass() : FItems[static_cast<size_t>(index)].Item->ReaderClass;
}

void TTargetReaderManager::RegisterReader(const QString &name, TTargetReaderClass readerClass)
{
  // Built before the duplicate check, so on a duplicate the item is freed as the exception leaves
  // and nothing is inserted.
  auto item = std::make_unique<TTargetReaderItem>(std::move(readerClass));
  if (IndexOf(name) >= 0)
    throw EListError(QStringLiteral("String list does not allow duplicates"));
  const auto at = Find(name);
  // Turns the const iterator into a position in the vector, keeping it sorted: with "A" and "C"
  // registered, "b" goes in at index 1.
  FItems.insert(FItems.begin() + (at - FItems.cbegin()), TEntry{name, std::move(item)});
}

bool TTargetReaderManager::SelectReader(const QString &name)
{
  const TTargetReaderClass readerClass = FindReaderClass(name);
  if (!readerClass)
    return false;
  // The old reader's port is closed, and its events silenced, before the new
  // reader exists.
  FCurrentReader->OnData = nullptr;
  FCurrentReader->OnShot = nullptr;
  FCurrentReader->OnInitMessage = nullptr;
  FCurrentReader.reset();
  try
  {
    FCurrentReader = readerClass();
  }
  catch (...)
  {
    // Callers may always reach a current reader.
    FCurrentReader = std::make_unique<TCustomTargetReader>();
    // The fallback reader is in place before the exception goes on to the caller.
    throw;
  }
  // A factory that returns no reader gets the same fallback, so CurrentReader can always
  // dereference.
  if (!FCurrentReader)
    FCurrentReader = std::make_unique<TCustomTargetReader>();
  FCurrentReader->OnShot = OnShot;
  FCurrentReader->OnData = OnData;
  FCurrentReader->OnInitMessage = OnInitMessage;
  return true;
}

TTargetReaderManager &TargetReaderManager()
{
  // Lives until the process ends, with the last reader in it.
  static TTargetReaderManager *manager = new TTargetReaderManager();
  return *manager;
}
