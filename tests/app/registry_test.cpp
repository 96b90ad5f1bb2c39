#include <gtest/gtest.h>

#include <QSettings>

#include "app/registry.h"

namespace registry_test
{

TEST(Registry, KeyPathsDropTheCompanyKeyWhateverTheCase)
{
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("Software\\Corvane\\Vinter\\LocalSettings"), QStringLiteral("Vinter/LocalSettings")},
      {QStringLiteral("SOFTWARE\\Corvane\\Vinter\\Forms\\"), QStringLiteral("Vinter/Forms")},
      {QStringLiteral("software\\corvane\\export\\forms"), QStringLiteral("Export/Forms")},
      {QStringLiteral("\\Software\\Corvane\\VINTER\\haering\\\\"), QStringLiteral("Vinter/Haering")},
      {QStringLiteral("Software\\Corvane"), QString()},
  };
  for (const auto &[key, path] : cases)
    EXPECT_EQ(RegistryKeyToSettingsPath(key), path) << key.toStdString();
}

TEST(Registry, OneSpellingOfEveryPathWhateverCaseTheCallerUsed)
{
  {
    TRegistry first(QStringLiteral("Software\\Corvane\\Vinter\\Forms\\TfrmShooters\\Data"));
    first.WriteInteger(QStringLiteral("StorageVersion"), 1);
    first.Flush();
  }
  TRegistry second(QStringLiteral("SOFTWARE\\CORVANE\\VINTER\\FORMS\\TFRMSHOOTERS\\data"));
  EXPECT_EQ(second.Path(), QStringLiteral("Vinter/Forms/TfrmShooters/Data"));
  EXPECT_EQ(second.ReadInteger(QStringLiteral("storageversion"), 0), 1);

  // Values are found without regard to case too, and keep their first spelling.
  second.WriteInteger(QStringLiteral("STORAGEVERSION"), 2);
  second.Flush();
  EXPECT_EQ(second.GetValueNames(), QStringList{QStringLiteral("StorageVersion")});
  EXPECT_EQ(second.ReadInteger(QStringLiteral("StorageVersion"), 0), 2);
}

TEST(Registry, ValuesLiveInTheCorvaneSettingsStore)
{
  TRegistry key(QStringLiteral("Software\\Corvane\\Export\\Forms\\Probe"));
  key.WriteString(QStringLiteral("Name"), QStringLiteral("x"));
  key.WriteBool(QStringLiteral("Flag"), true);
  key.Flush();

  const std::unique_ptr<QSettings> settings = CreateCorvaneSettings();
  EXPECT_EQ(settings->value(QStringLiteral("Export/Forms/Probe/Name")).toString(), QStringLiteral("x"));
  EXPECT_EQ(settings->value(QStringLiteral("Export/Forms/Probe/Flag")).toInt(), 1);
}

TEST(Registry, ReadsDefaultsTypesAndRefusesNonIntegers)
{
  TRegistry key(QStringLiteral("Software\\Corvane\\Vinter\\Probe"));
  key.WriteString(QStringLiteral("Text"), QStringLiteral("abc"));
  key.WriteInteger(QStringLiteral("Two"), 2);

  EXPECT_EQ(key.ReadInteger(QStringLiteral("Missing"), 7), 7);
  EXPECT_EQ(key.ReadString(QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_FALSE(key.ValueExists(QStringLiteral("Missing")));
  EXPECT_TRUE(key.ReadBool(QStringLiteral("Two"), false));
  EXPECT_THROW(key.ReadInteger(QStringLiteral("Text"), 0), ERegistryException);

  key.DeleteValue(QStringLiteral("TEXT"));
  EXPECT_FALSE(key.ValueExists(QStringLiteral("Text")));
}

} // namespace registry_test
