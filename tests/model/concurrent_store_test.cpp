// Two workstations on one database: a store of a copy that another
// workstation made stale since it was loaded is refused instead of
// overwriting the other's change, while changes to different columns of one
// row both store.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/sql_store_exception.h"
#include "model/competition_bo.h"
#include "model/competition_setting_bo.h"
#include "model/shooter_bo.h"
#include "support/test_database.h"

#include <functional>
#include <memory>

namespace concurrent_store_test
{

namespace
{

// One workstation: its own connection to the shared database file.
class TWorkstation : public TTestActions
{
public:
  explicit TWorkstation(const QString &path) : FConnection(std::make_unique<TFwUIBConnection>())
  {
    FConnection->SetUserName(QStringLiteral("SYSDBA"));
    FConnection->SetCharacterSet(QStringLiteral("NONE"));
    FConnection->SetDatabaseName(path);
    FOpen = FConnection->Open();
  }

  bool IsOpen() const { return FOpen; }

protected:
  TFwCustomSQLConnection &ActionConnection() override { return *FConnection; }

private:
  std::unique_ptr<TFwUIBConnection> FConnection;
  bool FOpen = false;
};

class ConcurrentStore : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const QString path = VinterCopyTemplateDatabase();
    FFirst = std::make_unique<TWorkstation>(path);
    FSecond = std::make_unique<TWorkstation>(path);
    ASSERT_TRUE(FFirst->IsOpen());
    ASSERT_TRUE(FSecond->IsOpen());
  }

  // A shooter with a last name and every optional column NULL.
  int NewShooter()
  {
    TShooterBO shooter;
    shooter.SetLastName(QStringLiteral("Jansen"));
    EXPECT_TRUE(FFirst->Store(shooter));
    return shooter.GetShooterID();
  }

  std::unique_ptr<TShooterBO> LoadShooter(TWorkstation &station, int id)
  {
    auto shooter = std::make_unique<TShooterBO>();
    shooter->SetShooterID(id);
    EXPECT_TRUE(station.Load(*shooter));
    EXPECT_TRUE(shooter->IsExisting());
    return shooter;
  }

  std::unique_ptr<TWorkstation> FFirst;
  std::unique_ptr<TWorkstation> FSecond;
};

} // namespace

// Both workstations change the same column (one that held a value, one that
// was NULL when loaded), or the first deletes the row: the second's store is
// refused with the update conflict, rolled back, and leaves the first's
// change in place; its copy keeps its changes, and once loaded again the
// change stores.
TEST_F(ConcurrentStore, StaleChangeOfTheSameColumnIsRefusedAndRolledBack)
{
  struct TCase
  {
    const char *Name;
    std::function<void(TShooterBO &, int)> Change; // (shooter, which workstation)
    const char *Column;
    bool FirstDeletes;
  };
  const TCase cases[] = {
      {"text with a value", [](TShooterBO &s, int w) { s.SetLastName(QStringLiteral("Naam %1").arg(w)); },
       "LastName", false},
      {"text loaded as NULL", [](TShooterBO &s, int w) { s.SetCity(QStringLiteral("Stad %1").arg(w)); },
       "City", false},
      {"date loaded as NULL", [](TShooterBO &s, int w) { s.SetBirthDate(EncodeDate(1980 + w, 5, 6)); },
       "Birthdate", false},
      {"row deleted", [](TShooterBO &s, int w) { s.SetPhone(QStringLiteral("06-%1").arg(w)); }, "Phone",
       true},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    const int id = NewShooter();
    const std::unique_ptr<TShooterBO> first = LoadShooter(*FFirst, id);
    const std::unique_ptr<TShooterBO> second = LoadShooter(*FSecond, id);

    if (c.FirstDeletes)
      first->MarkDeleted();
    else
      c.Change(*first, 1);
    ASSERT_TRUE(FFirst->Store(*first));

    c.Change(*second, 2);
    try
    {
      FSecond->Store(*second);
      ADD_FAILURE() << "the stale store went through";
    }
    catch (const EFwSQLUpdateConflict &e)
    {
      EXPECT_TRUE(e.Message().contains(EFwSQLUpdateConflict::KUpdateConflictMessage));
    }
    EXPECT_TRUE(second->IsExisting());
    EXPECT_TRUE(second->IsModified());
    const QString select =
        QStringLiteral("SELECT %1 FROM Shooters WHERE ShooterID = %2").arg(c.Column).arg(id);
    if (c.FirstDeletes)
    {
      EXPECT_EQ(FSecond->Value(QStringLiteral("SELECT COUNT(*) FROM Shooters WHERE ShooterID = %1").arg(id)),
                QVariant(0));
      continue;
    }
    EXPECT_EQ(FSecond->Value(select), FFirst->Value(select));
    const std::unique_ptr<TShooterBO> reloaded = LoadShooter(*FSecond, id);
    EXPECT_EQ(reloaded->FieldByName(QString::fromLatin1(c.Column)).GetAsString(),
              first->FieldByName(QString::fromLatin1(c.Column)).GetAsString());
    c.Change(*reloaded, 2);
    EXPECT_TRUE(FSecond->Store(*reloaded));
  }
}

// Each workstation changes another column of the same row (both change the
// modification stamp with it): both stores go through and the row holds
// both changes.
TEST_F(ConcurrentStore, ChangesOfDifferentColumnsOfOneRowBothStore)
{
  const int id = NewShooter();
  const std::unique_ptr<TShooterBO> first = LoadShooter(*FFirst, id);
  const std::unique_ptr<TShooterBO> second = LoadShooter(*FSecond, id);
  first->SetFirstName(QStringLiteral("Piet"));
  first->SetBirthDate(EncodeDate(1970, 1, 2));
  second->SetCity(QStringLiteral("Utrecht"));
  second->SetIsVisible(false);
  ASSERT_TRUE(FFirst->Store(*first));
  ASSERT_TRUE(FSecond->Store(*second));

  const std::unique_ptr<TShooterBO> stored = LoadShooter(*FFirst, id);
  EXPECT_EQ(stored->GetFirstName(), QStringLiteral("Piet"));
  EXPECT_EQ(stored->GetBirthDate(), EncodeDate(1970, 1, 2));
  EXPECT_EQ(stored->GetCity(), QStringLiteral("Utrecht"));
  EXPECT_FALSE(stored->GetIsVisible());
  EXPECT_EQ(stored->GetLastName(), QStringLiteral("Jansen"));
}

// A floating column whose value carries binary noise and a blob: storing a
// loaded row that changes them finds the row (no false conflict). A modified
// blob is not compared, so of two stale blob changes the last one stays;
// a stale change of a compared column beside it is still refused.
TEST_F(ConcurrentStore, FloatColumnsNeverConflictAndBlobsAreNotCompared)
{
  TCompetitionBO competition;
  competition.SetTitle(QStringLiteral("Onderlinge"));
  ASSERT_TRUE(FFirst->Store(competition));
  const auto newSetting = [&]
  {
    auto setting = std::make_unique<TCompetitionSettingBO>();
    setting->SetCompetitionID(competition.GetCompetitionID());
    setting->SetSettingGroup(QStringLiteral("Groep"));
    setting->SetSettingName(QStringLiteral("Naam"));
    return setting;
  };
  const std::unique_ptr<TCompetitionSettingBO> setting = newSetting();
  setting->SetSettingType(stFloat);
  setting->FieldByName(u"ValueFloat").SetAsFloat(0.1 + 0.2);
  setting->SetValueChar(QStringLiteral("begin"));
  setting->GetValueBlob().SetBytes(QByteArray("begin"));
  ASSERT_TRUE(FFirst->Store(*setting));
  setting->FieldByName(u"ValueFloat").SetAsFloat(1.0 / 3.0);
  ASSERT_TRUE(FFirst->Store(*setting)); // compared with what it wrote

  const std::unique_ptr<TCompetitionSettingBO> first = newSetting();
  const std::unique_ptr<TCompetitionSettingBO> second = newSetting();
  ASSERT_TRUE(FFirst->Load(*first));
  ASSERT_TRUE(FSecond->Load(*second));
  EXPECT_EQ(first->FieldByName(u"ValueFloat").GetAsFloat(), 1.0 / 3.0);
  first->FieldByName(u"ValueFloat").SetAsFloat(2.0 / 3.0);
  first->GetValueBlob().SetBytes(QByteArray("first"));
  ASSERT_TRUE(FFirst->Store(*first));

  second->GetValueBlob().SetBytes(QByteArray("second"));
  ASSERT_TRUE(FSecond->Store(*second));
  EXPECT_EQ(FFirst->Value(QStringLiteral("SELECT ValueFloat FROM CompetitionSettings")).toDouble(),
            2.0 / 3.0);
  second->FieldByName(u"ValueFloat").SetAsFloat(0.5);
  EXPECT_THROW(FSecond->Store(*second), EFwSQLUpdateConflict);

  const std::unique_ptr<TCompetitionSettingBO> stored = newSetting();
  ASSERT_TRUE(FFirst->Load(*stored));
  EXPECT_EQ(stored->GetValueBlob().Bytes(), QByteArray("second"));
  EXPECT_EQ(stored->FieldByName(u"ValueFloat").GetAsFloat(), 2.0 / 3.0);
}

} // namespace concurrent_store_test
