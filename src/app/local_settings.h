#pragma once

#include <QMap>
#include <QString>

#include "app/mru_list.h"

// The target-card reader of this workstation.
class TVinterTargetReader
{
public:
  int Comport = 1;
  bool PrinterEnabled = true;
  // Empty: no reader.
  QString TargetReaderName;
  // The serial device of a port number (1 = first port), kept in the
  // section "SerialPorts"; a number without an entry is the n-th port the
  // system lists.
  QMap<int, QString> PortDevices;
};

// The Häring link of this workstation.
class THaeringControlSettings
{
public:
  void Assign(const THaeringControlSettings &other);

  QString CommunicationPath;
  int LanesTo = 0;
  int LanesFrom = 1;
  // Milliseconds.
  int ThreadPollDelay = 3000;
  // Given to new lane links; edited in the Häring settings window but never
  // stored, so every run starts with 120 again.
  int DefaultShootingTime = 120;
};

class TMRUListSettings
{
public:
  TVinterMRUList WordMailMergeTemplates;
};

// The settings of this workstation and user, kept in the registry under
// "Software\Corvane\Vinter\LocalSettings".
class TVinterLocalSettings
{
public:
  static const QString KDefaultRegistryKey;

  explicit TVinterLocalSettings(QString registryKey = KDefaultRegistryKey);

  // Reads every value; a missing one gives the field's default (the printer
  // name and language code keep what they hold). Registry errors raise ERegistryException.
  void Load();
  // Writes every value.
  void Save();

  TVinterTargetReader TargetReader;
  QString PrinterName;
  QString LanguageCode;
  THaeringControlSettings HaeringControl;
  TMRUListSettings MRULists;

private:
  QString FRegistryKey;
};

// The process-wide local settings, created and loaded on first use.
TVinterLocalSettings &VinterLocalSettings();
