#include "app/local_settings.h"

#include "app/registry.h"

namespace
{
const QString KTargetReader = QStringLiteral("TargetReader");
const QString KHaeringControl = QStringLiteral("HaeringControl");
const QString KMRULists = QStringLiteral("MRULists");
const QString KSerialPorts = QStringLiteral("SerialPorts");

QString SectionKey(const QString &key, const QString &section)
{
  return key + QLatin1Char('\\') + section;
}
} // namespace

const QString TVinterLocalSettings::KDefaultRegistryKey =
    QStringLiteral("Software\\Corvane\\Vinter\\LocalSettings");

void THaeringControlSettings::Assign(const THaeringControlSettings &other)
{
  CommunicationPath = other.CommunicationPath;
  LanesTo = other.LanesTo;
  LanesFrom = other.LanesFrom;
  ThreadPollDelay = other.ThreadPollDelay;
  DefaultShootingTime = other.DefaultShootingTime;
}

TVinterLocalSettings::TVinterLocalSettings(QString registryKey) : FRegistryKey(std::move(registryKey))
{
}

void TVinterLocalSettings::Load()
{
  const TVinterTargetReader readerDefaults;
  const THaeringControlSettings haeringDefaults;
  {
    const TRegistry key(SectionKey(FRegistryKey, KTargetReader));
    TargetReader.Comport = key.ReadInteger(QStringLiteral("Comport"), readerDefaults.Comport);
    TargetReader.PrinterEnabled =
        key.ReadBool(QStringLiteral("PrinterEnabled"), readerDefaults.PrinterEnabled);
    TargetReader.TargetReaderName =
        key.ReadString(QStringLiteral("TargetReaderName"), readerDefaults.TargetReaderName);
  }
  {
    const TRegistry key(SectionKey(FRegistryKey, KSerialPorts));
    TargetReader.PortDevices.clear();
    for (const QString &name : key.GetValueNames())
    {
      bool isNumber = false;
      const int number = name.toInt(&isNumber);
      const QString device = key.ReadString(name).trimmed();
      // A value that names no port number or no device is skipped.
      if (isNumber && number >= 1 && !device.isEmpty())
        TargetReader.PortDevices.insert(number, device);
    }
  }
  {
    const TRegistry key(SectionKey(FRegistryKey, KHaeringControl));
    HaeringControl.CommunicationPath =
        key.ReadString(QStringLiteral("CommunicationPath"), haeringDefaults.CommunicationPath);
    HaeringControl.LanesFrom = key.ReadInteger(QStringLiteral("LanesFrom"), haeringDefaults.LanesFrom);
    HaeringControl.LanesTo = key.ReadInteger(QStringLiteral("LanesTo"), haeringDefaults.LanesTo);
    HaeringControl.ThreadPollDelay =
        key.ReadInteger(QStringLiteral("ThreadPollDelay"), haeringDefaults.ThreadPollDelay);
  }
  {
    const TRegistry key(FRegistryKey);
    PrinterName = key.ReadString(QStringLiteral("PrinterName"), PrinterName);
    LanguageCode = key.ReadString(QStringLiteral("LanguageCode"), LanguageCode);
  }
  {
    const TRegistry key(SectionKey(FRegistryKey, KMRULists));
    MRULists.WordMailMergeTemplates.SetText(key.ReadString(QStringLiteral("WordMailMergeTemplates")));
  }
}

void TVinterLocalSettings::Save()
{
  {
    TRegistry key(SectionKey(FRegistryKey, KTargetReader));
    key.WriteInteger(QStringLiteral("Comport"), TargetReader.Comport);
    key.WriteBool(QStringLiteral("PrinterEnabled"), TargetReader.PrinterEnabled);
    key.WriteString(QStringLiteral("TargetReaderName"), TargetReader.TargetReaderName);
    key.Flush();
  }
  {
    TRegistry key(SectionKey(FRegistryKey, KSerialPorts));
    for (const QString &name : key.GetValueNames())
      key.DeleteValue(name);
    for (auto port = TargetReader.PortDevices.cbegin(); port != TargetReader.PortDevices.cend(); ++port)
      key.WriteString(QString::number(port.key()), port.value());
    key.Flush();
  }
  {
    TRegistry key(SectionKey(FRegistryKey, KHaeringControl));
    key.WriteString(QStringLiteral("CommunicationPath"), HaeringControl.CommunicationPath);
    key.WriteInteger(QStringLiteral("LanesFrom"), HaeringControl.LanesFrom);
    key.WriteInteger(QStringLiteral("LanesTo"), HaeringControl.LanesTo);
    key.WriteInteger(QStringLiteral("ThreadPollDelay"), HaeringControl.ThreadPollDelay);
    key.Flush();
  }
  {
    TRegistry key(FRegistryKey);
    key.WriteString(QStringLiteral("PrinterName"), PrinterName);
    key.WriteString(QStringLiteral("LanguageCode"), LanguageCode);
    key.Flush();
  }
  {
    TRegistry key(SectionKey(FRegistryKey, KMRULists));
    key.WriteString(QStringLiteral("WordMailMergeTemplates"), MRULists.WordMailMergeTemplates.GetText());
    key.Flush();
  }
}

TVinterLocalSettings &VinterLocalSettings()
{
  // Lives to the end of the program; nothing saves it on the way out.
  static TVinterLocalSettings settings = []
  {
    TVinterLocalSettings created;
    created.Load();
    return created;
  }();
  return settings;
}
