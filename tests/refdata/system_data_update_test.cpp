// Runs of the reference-data updater: which steps a stored version runs,
// what a run leaves alone, a failing run, and the updater as the database
// object's after-connect listener.

#include "system_data_fixture.h"

#include "support/qt_printers.h"

#include "app/notify_event_list.h"
#include "refdata/vinter_system_data.h"
#include "model/template_category_bo.h"

namespace system_data_update_test
{

namespace
{

// Fixture that connects without the updater registered, so the updater only runs when a test calls
// Run.
class SystemDataUpdate : public SystemDataTest
{
protected:
  void SetUp() override
  {
    SystemDataTest::SetUp();
    Connect();
  }

  // Runs the fixture's own updater on the fixture's connection. Messages from a failure go to the
  // fixture's recording handler.
  void Run() { FUpdater.UpdateSystemData(Connection()); }

  // One updater per test. GetVersion reports the last version that updater reached, which later
  // runs in the same test also report.
  TVinterSystemData FUpdater;
};

// With the stored version already at 4.4, the run must run no step, show nothing and change no
// row, stamp or generator.
TEST_F(SystemDataUpdate, ARunWithoutStepsWritesNothing)
{
  // What every step rewrites: change stamps, ring keys and the ring
  // generator.
  auto Stamps = [this]
  {
    // Timestamps are cast to text so that they compare exactly. Ring keys paired with target and
    // number show whether any ring was written again with a new key.
    return Rows(QStringLiteral("SELECT DisciplineID, CAST(Created AS VARCHAR(24)) AS C, CAST(Modified AS "
                               "VARCHAR(24)) AS M FROM Disciplines ORDER BY 1")) +
           Rows(QStringLiteral("SELECT TargetID, CAST(Created AS VARCHAR(24)) AS C, CAST(Modified AS "
                               "VARCHAR(24)) AS M FROM Targets ORDER BY 1")) +
           Rows(QStringLiteral("SELECT RingID, TargetID, RingNumber FROM TargetRings ORDER BY 1"));
  };
  const QStringList before = Stamps();
  const QStringList content = ReferenceContent();
  // GEN_ID with step 0 reads the generator without moving it, so reading it again later compares
  // cleanly.
  const qint64 rings = GeneratorValue(QStringLiteral("GEN_RINGID"));
  // A user edit of a built-in discipline that a step writes. It survives only if no step runs.
  Exec(QStringLiteral("UPDATE Disciplines SET Description = 'Skeet (eigen)' WHERE DisciplineID = 23"));

  Run();

  EXPECT_TRUE(FMessages.empty());
  // The version is 4.4 even though no step ran.
  EXPECT_DOUBLE_EQ(FUpdater.GetVersion(), 4.4);
  EXPECT_EQ(StoredVersion(), QStringLiteral("4.4"));
  EXPECT_EQ(Stamps(), before);
  EXPECT_EQ(GeneratorValue(QStringLiteral("GEN_RINGID")), rings);
  EXPECT_EQ(Row(QStringLiteral("SELECT Description FROM Disciplines WHERE DisciplineID = 23")),
            QStringLiteral("Skeet (eigen)"));
  // Restores the built-in description, since ReferenceContent includes Description and would
  // otherwise differ.
  Exec(QStringLiteral("UPDATE Disciplines SET Description = 'ISSF Skeet' WHERE DisciplineID = 23"));
  EXPECT_EQ(ReferenceContent(), content);
}

// A step runs when its version lies more than 0.0001 above the stored one.
// Step 4.0 writes the licence type "DSB / WT", step 4.4 the template
// discipline 1020 with its categories and classes.
TEST_F(SystemDataUpdate, TheStoredVersionDecidesWhichStepsRun)
{
  // Worked cases. 3.99995 lies 0.00005 below 4.0, under the 0.0001 margin, so step 4.0 is skipped;
  // it lies 0.40005 below 4.4, so that step runs. A stored 4.5 is above every step and is left as
  // it is, not lowered.
  const struct
  {
    const char *stored;
    bool runs4_0;
    bool runs4_4;
    const char *after;
  } cases[] = {
      {"3.95", true, true, "4.4"},
      {"3.99995", false, true, "4.4"},
      {"4.4", false, false, "4.4"},
      {"4.5", false, false, "4.5"},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.stored);
    // Both rows are removed on every pass, so each count reflects only this pass's run. The zero
    // expectations rely on the discipline delete leaving none of its categories or classes.
    Exec(QStringLiteral("DELETE FROM LicenseTypes WHERE LicenseType = 'DSB / WT'"));
    Exec(QStringLiteral("DELETE FROM TemplateDisciplines WHERE TemplateDisciplineID = 1020"));
    StoreVersion(QString::fromLatin1(c.stored));
    Run();
    EXPECT_TRUE(FMessages.empty());
    EXPECT_EQ(Count(QStringLiteral("FROM LicenseTypes WHERE LicenseType = 'DSB / WT'")), c.runs4_0 ? 1 : 0);
    EXPECT_EQ(Count(QStringLiteral("FROM TemplateCategories WHERE TemplateDisciplineID = 1020")),
              c.runs4_4 ? 2 : 0);
    EXPECT_EQ(Count(QStringLiteral("FROM TemplateClasses WHERE TemplateClassID IN (1058, 1059)")),
              c.runs4_4 ? 2 : 0);
    EXPECT_EQ(StoredVersion(), QLatin1String(c.after));
  }
}

// Steps 4.0 to 4.4 run over user edits. Rows those steps write are restored, and rows only earlier
// steps write keep the user's values.
TEST_F(SystemDataUpdate, LaterStepsRewriteTheirRowsAndLeaveTheRestAsTheUserMadeIt)
{
  // A user's edits of rows that steps 4.0 to 4.4 write, and of rows that
  // only earlier steps write.
  Exec(QStringLiteral("UPDATE Disciplines SET Description = 'Kleiduif' WHERE DisciplineID IN (4, 23)"));
  // Target 16 is written by a later step, while target 1 is written only by earlier ones. Both get
  // a user ring below.
  Exec(QStringLiteral(
      "UPDATE Targets SET Description = 'Eigen', BackgroundColor = 255 WHERE TargetID IN (1, 16)"));
  Exec(QStringLiteral(
      "INSERT INTO TargetRings (RingID, TargetID, RingNumber, RingWidth) VALUES (90001, 16, 2, 50)"));
  Exec(QStringLiteral(
      "INSERT INTO TargetRings (RingID, TargetID, RingNumber, RingWidth) VALUES (90002, 1, 11, 0.1)"));
  Exec(QStringLiteral(
      "UPDATE TemplateCategories SET PersonalShots = 1 WHERE TemplateCategoryID IN (135, 133)"));
  StoreVersion(QStringLiteral("3.95"));

  Run();

  EXPECT_EQ(StoredVersion(), QStringLiteral("4.4"));
  // arg with two strings fills %1 and %2, then the chained arg fills %3 with the key.
  const QString description = QStringLiteral("SELECT Description FROM %1 WHERE %2 = %3");
  EXPECT_EQ(Row(description.arg(QStringLiteral("Disciplines"), QStringLiteral("DisciplineID")).arg(23)),
            QStringLiteral("ISSF Skeet"));
  EXPECT_EQ(Row(description.arg(QStringLiteral("Disciplines"), QStringLiteral("DisciplineID")).arg(4)),
            QStringLiteral("Kleiduif"));
  EXPECT_EQ(Row(QStringLiteral("SELECT Description, BackgroundColor FROM Targets WHERE TargetID = 16")),
            QStringLiteral("ISSF Clay Target|16777215"));
  // One ring means the clay target was written again with only its built-in ring, so the user's
  // ring 90001 is gone.
  EXPECT_EQ(Count(QStringLiteral("FROM TargetRings WHERE TargetID = 16")), 1);
  EXPECT_EQ(Row(QStringLiteral("SELECT Description, BackgroundColor FROM Targets WHERE TargetID = 1")),
            QStringLiteral("Eigen|255"));
  // 12 rings is the air rifle's 11 built-in rings plus the user's ring 90002, so that target was
  // not touched.
  EXPECT_EQ(Count(QStringLiteral("FROM TargetRings WHERE TargetID = 1")), 12);
  // Step 4.3 writes category 135 again; only step 3.9 writes category 133.
  EXPECT_EQ(
      Row(QStringLiteral("SELECT PersonalShots FROM TemplateCategories WHERE TemplateCategoryID = 135")),
      QStringLiteral("125"));
  EXPECT_EQ(
      Row(QStringLiteral("SELECT PersonalShots FROM TemplateCategories WHERE TemplateCategoryID = 133")),
      QStringLiteral("1"));
}

TEST_F(SystemDataUpdate, ADatabaseAtVersion3_3GetsTheNewInnerTenLimitOfStep3_6)
{
  Exec(QStringLiteral("UPDATE Disciplines SET InnerTenThresholdPoints = 10.2, Description = 'Oud' "
                      "WHERE DisciplineID = 4"));
  Exec(QStringLiteral("UPDATE Disciplines SET Description = 'Eigen' WHERE DisciplineID = 19"));
  StoreVersion(QStringLiteral("3.3"));
  Run();
  EXPECT_EQ(Row(QStringLiteral("SELECT DisciplineCode, Description, CAST(InnerTenThresholdPoints AS DOUBLE "
                               "PRECISION) AS V5 FROM Disciplines WHERE DisciplineID = 4")),
            QStringLiteral("SBR12M|KNSA 12m Small Bore Rifle|10.7"));
  // No step above 3.3 rewrites discipline 19's description.
  EXPECT_EQ(Row(QStringLiteral("SELECT Description FROM Disciplines WHERE DisciplineID = 19")),
            QStringLiteral("Eigen"));
}

TEST_F(SystemDataUpdate, AnEmptyDatabaseRunsEveryStepAndKeepsAUsersLicenceType)
{
  // Read before emptying, so the content rebuilt from nothing must match what the seeded database
  // held.
  const QStringList content = ReferenceContent();
  EmptyReferenceData();
  // A user's own row under a key that a step also writes, stored with System 0.
  Exec(QStringLiteral("INSERT INTO LicenseTypes (LicenseType, Description, LicensePrefix, System, IsVisible) "
                      "VALUES ('FKPA', 'Eigen bond', 'F-', 0, 0)"));

  Run();

  EXPECT_TRUE(FMessages.empty());
  EXPECT_EQ(StoredVersion(), QStringLiteral("4.4"));
  // The user's description and prefix stay, but System and IsVisible become 1.
  EXPECT_EQ(Row(QStringLiteral("SELECT Description, LicensePrefix, System, IsVisible FROM LicenseTypes "
                               "WHERE LicenseType = 'FKPA'")),
            QStringLiteral("Eigen bond|F-|1|1"));
  // Sets the row to its built-in values so that the whole-content comparison can match.
  Exec(QStringLiteral("UPDATE LicenseTypes SET Description = 'FKPA', LicensePrefix = 'FKPA', IsVisible = 0 "
                      "WHERE LicenseType = 'FKPA'"));
  EXPECT_EQ(ReferenceContent(), content);
}

// Every step written again over the final content (a database whose
// version row was reset) passes through the same intermediate states without
// a clash of unique codes, and ends where it was.
TEST_F(SystemDataUpdate, RunningEveryStepAgainEndsWithTheSameContent)
{
  const QStringList content = ReferenceContent();
  // Version "0" lies below every step, so every step runs over rows that already exist.
  StoreVersion(QStringLiteral("0"));
  Run();
  EXPECT_TRUE(FMessages.empty());
  EXPECT_EQ(StoredVersion(), QStringLiteral("4.4"));
  // A licence type that is already there is made visible when written.
  EXPECT_EQ(Count(QStringLiteral("FROM LicenseTypes WHERE IsVisible = 1")), 27);
  // Hides them again, because ReferenceContent reads every LicenseTypes column.
  Exec(QStringLiteral("UPDATE LicenseTypes SET IsVisible = 0"));
  EXPECT_EQ(ReferenceContent(), content);
}

// The trigger makes the first step that deletes classes fail. The run must roll everything back
// and report the last version that succeeded.
TEST_F(SystemDataUpdate, AFailingStepRollsTheWholeRunBackAndTellsTheLastVersionReached)
{
  EmptyReferenceData();
  // Step 2.3 is the first to delete template classes.
  Exec(QStringLiteral("CREATE EXCEPTION E_KEEP_CLASSES 'Klassen blijven staan'"));
  // The trigger raises on any delete from TemplateClasses, so the step fails on its first delete.
  Exec(QStringLiteral("CREATE TRIGGER TR_KEEP_CLASSES FOR TemplateClasses BEFORE DELETE AS "
                      "BEGIN EXCEPTION E_KEEP_CLASSES; END"));
  // With the Dutch locale the message uses the decimal comma ("2,2") and the caption "Fout".
  UseDutchLocale();

  Run();

  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(FMessages[0].Caption, QStringLiteral("Fout"));
  EXPECT_EQ(FMessages[0].Icon, TMessageBoxIcon::Error);
  const QString text = FMessages[0].Text;
  EXPECT_TRUE(text.startsWith(QStringLiteral("Fout tijdens systeem data update na versie 2,2\r\n\r\n")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Klassen blijven staan"))) << text.toStdString();
  // The updater reports 2.2 even though nothing stays stored; the row count of 0 below shows the
  // version row was rolled back too.
  EXPECT_DOUBLE_EQ(FUpdater.GetVersion(), 2.2);
  EXPECT_EQ(StoredVersion(), QStringLiteral("<none>"));
  for (const char *table : {"Templates", "TemplateClasses", "Disciplines", "Targets", "LicenseTypes"})
    EXPECT_EQ(Count(QStringLiteral("FROM ") + QLatin1String(table)), 0) << table;

  // The next run starts again from the stored version.
  Exec(QStringLiteral("DROP TRIGGER TR_KEEP_CLASSES"));
  Run();
  // Still one message, so the second run did not fail.
  EXPECT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(StoredVersion(), QStringLiteral("4.4"));
  // 492 is the full class total, so the rerun started from nothing and completed.
  EXPECT_EQ(Count(QStringLiteral("FROM TemplateClasses")), 492);
}

TEST_F(SystemDataUpdate, AnUnreadableVersionFailsEveryRunWithThePreviousVersion)
{
  UseDutchLocale();
  // With a decimal comma the stored text cannot be read as a version, so the run fails before any
  // step. The message reports 0,0 because this updater has reached nothing yet.
  StoreVersion(QStringLiteral("4,4"));
  Run();
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(FMessages[0].Text,
            QStringLiteral("Fout tijdens systeem data update na versie 0,0\r\n\r\n'4,4' is not "
                           "a valid floating point value"));
  EXPECT_EQ(StoredVersion(), QStringLiteral("4,4"));

  // A readable 4.3 lets step 4.4 run and leaves the updater at 4.4 without a message.
  StoreVersion(QStringLiteral("4.3"));
  Run();
  StoreVersion(QStringLiteral("x"));
  Run();
  // Two messages in all, so the 4.3 run added none. The second failure reports 4,4, the version
  // this same updater reached in its previous run.
  ASSERT_EQ(FMessages.size(), 2u);
  EXPECT_TRUE(
      FMessages[1].Text.startsWith(QStringLiteral("Fout tijdens systeem data update na versie 4,4\r\n")))
      << FMessages[1].Text.toStdString();
}

// A database whose template generators were left at the schema's starting
// value gets them raised by the next run, even when it has no step to run,
// so the first category a user creates does not take an FKPA key.
TEST_F(SystemDataUpdate, TemplateGeneratorsAreRaisedAboveTheBuiltInKeys)
{
  // Puts all four generators at 10000, below most built-in keys but above the five template keys.
  for (const char *generator :
       {"GEN_TEMPLATEID", "GEN_TEMPLATEDISCIPLINEID", "GEN_TEMPLATECATEGORYID", "GEN_TEMPLATECLASSID"})
    Exec(QStringLiteral("SET GENERATOR %1 TO 10000").arg(QLatin1String(generator)));

  // The version is already 4.4, so this run has no step; the generators are raised anyway.
  Run();

  // The template generator stays at 10000 because it is already above every template key.
  EXPECT_EQ(GeneratorValue(QStringLiteral("GEN_TEMPLATEID")), 10000);
  EXPECT_EQ(GeneratorValue(QStringLiteral("GEN_TEMPLATEDISCIPLINEID")), 20011);
  // 21113 is the highest category and class key sampled earlier (the FROS category 21113 and its
  // class).
  EXPECT_EQ(GeneratorValue(QStringLiteral("GEN_TEMPLATECATEGORYID")), 21113);
  EXPECT_EQ(GeneratorValue(QStringLiteral("GEN_TEMPLATECLASSID")), 21113);
  TTemplateCategoryBO category;
  category.SetTemplateDisciplineID(10008);
  category.SetCategoryCode(QStringLiteral("EIGEN"));
  Action([&](TFwCustomSQLTransaction &t) { t.Store(category); });
  // The stored category takes the generator's next value, one above 21113.
  EXPECT_EQ(category.GetTemplateCategoryID(), 21114);
}

// Fixture without a connect in SetUp, so a test can register the updater before the first connect.
class SystemDataListener : public SystemDataTest
{
};

TEST_F(SystemDataListener, TheRegisteredUpdaterRunsOnEveryConnectAndTheConnectSurvivesItsFailure)
{
  {
    // Prepare through a connection of its own.
    TVnDatabase preparation(FIniFile);
    // A separate database object prepares the data. Its transaction is committed and it goes out
    // of scope before FDatabase connects.
    ASSERT_TRUE(preparation.Connect(false));
    const auto transaction = preparation.GetConnection().CreateTransaction();
    transaction->Start();
    transaction->ExecSQL(QStringLiteral("DELETE FROM TemplateDisciplines WHERE TemplateDisciplineID = 1019"));
    // Version 4.3 with discipline 1019 removed gives a registered updater step 4.4 to run.
    transaction->ExecSQL(
        QStringLiteral("UPDATE Configuration SET ConfigValue = '4.3' WHERE ConfigID = 'SystemDataVersion'"));
    transaction->Commit();
  }

  RegisterVinterSystemData(*FDatabase);
  EXPECT_EQ(FDatabase->GetAfterConnectListeners().Count(), 1);
  // This connect triggers the registered updater.
  Connect();
  EXPECT_TRUE(FMessages.empty());
  EXPECT_EQ(StoredVersion(), QStringLiteral("4.4"));
  EXPECT_DOUBLE_EQ(VinterSystemData().GetVersion(), 4.4);
  // Step 4.4 wrote discipline 1019 back with its two categories.
  EXPECT_EQ(Count(QStringLiteral("FROM TemplateCategories WHERE TemplateDisciplineID = 1019")), 2);

  // A failing run is shown and rolled back; the connect itself succeeds.
  StoreVersion(QStringLiteral("4.3"));
  Exec(QStringLiteral("DELETE FROM TemplateDisciplines WHERE TemplateDisciplineID = 1019"));
  Exec(QStringLiteral("CREATE EXCEPTION E_NO_TEMPLATES 'Geen sjablonen'"));
  // Blocks every insert into TemplateDisciplines, so step 4.4 fails when it writes 1019.
  Exec(QStringLiteral("CREATE TRIGGER TR_NO_TEMPLATES FOR TemplateDisciplines BEFORE INSERT AS "
                      "BEGIN EXCEPTION E_NO_TEMPLATES; END"));
  // The old object is destroyed before the new one is created and registered, so the next connect
  // runs the updater again.
  FDatabase.reset();
  FDatabase = std::make_unique<TVnDatabase>(FIniFile);
  RegisterVinterSystemData(*FDatabase);
  // The connect reports success even though the updater failed during it.
  EXPECT_TRUE(FDatabase->Connect(false));
  EXPECT_TRUE(FDatabase->IsConnected());
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_TRUE(FMessages[0].Text.contains(QStringLiteral("Geen sjablonen")))
      << FMessages[0].Text.toStdString();
  // Version 4.3 and a missing 1019 show the failed run was rolled back.
  EXPECT_EQ(StoredVersion(), QStringLiteral("4.3"));
  EXPECT_EQ(Count(QStringLiteral("FROM TemplateDisciplines WHERE TemplateDisciplineID = 1019")), 0);
}

} // namespace

} // namespace system_data_update_test
