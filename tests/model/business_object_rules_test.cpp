// Key triggers, stamps and parent-key containers driven through real Load and
// Store calls on the in-memory database stand-in.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/memory_database.h"
#include "model/category_bo.h"
#include "model/classes_bo.h"
#include "model/club_bo.h"
#include "model/club_license_bo.h"
#include "model/competition_bo.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_license_type_bo.h"
#include "model/country_bo.h"
#include "model/license_type_bo.h"
#include "model/participant_bo.h"
#include "model/participants.h"
#include "model/shot_bo.h"
#include "model/sighter_shot_bo.h"
#include "model/table_conventions.h"
#include "model/totals_bo.h"

#include <functional>

namespace business_object_rules_test
{

namespace
{

struct KeyedClass
{
  const char *name;
  std::function<std::unique_ptr<TFwCustomObject>()> create;
  QString keyColumn; // empty: composite or caller-filled key
};

std::vector<KeyedClass> BusinessObjects()
{
  return {
      {"TCompetitionBO", [] { return std::make_unique<TCompetitionBO>(); }, QStringLiteral("CompetitionID")},
      {"TCompetitionDisciplineBO", [] { return std::make_unique<TCompetitionDisciplineBO>(); },
       QStringLiteral("CompetitionDisciplineID")},
      {"TCategoryBO", [] { return std::make_unique<TCategoryBO>(); }, QStringLiteral("CategoryID")},
      {"TClassesBO", [] { return std::make_unique<TClassesBO>(); }, QStringLiteral("ClassID")},
      {"TParticipantBO", [] { return std::make_unique<TParticipantBO>(); }, QStringLiteral("ParticipantID")},
      {"TCompetitionLicenseTypeBO", [] { return std::make_unique<TCompetitionLicenseTypeBO>(); }, QString()},
      {"TClubBO", [] { return std::make_unique<TClubBO>(); }, QStringLiteral("ClubID")},
      {"TCountryBO", [] { return std::make_unique<TCountryBO>(); }, QString()},
      {"TClubLicenseBO", [] { return std::make_unique<TClubLicenseBO>(); }, QString()},
      {"TLicenseTypeBO", [] { return std::make_unique<TLicenseTypeBO>(); }, QString()},
      {"TTotalsBO", [] { return std::make_unique<TTotalsBO>(); }, QString()},
      {"TShotBO", [] { return std::make_unique<TShotBO>(); }, QString()},
      {"TSighterShotBO", [] { return std::make_unique<TSighterShotBO>(); }, QString()},
  };
}

TEST(KeyTrigger, GeneratedKeysUseTheGeneratorOfTheKeyColumn)
{
  for (const KeyedClass &c : BusinessObjects())
  {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TFwCustomObject> row = c.create();
    const TFwTriggerList &triggers = row->GetTriggers();
    if (c.keyColumn.isEmpty())
    {
      EXPECT_EQ(triggers.GetCount(), 0);
      continue;
    }
    ASSERT_EQ(triggers.GetCount(), 1);
    EXPECT_EQ(triggers.GetName(0), QStringLiteral("AutoIncrementPK"));
    const auto *sequence = dynamic_cast<const TFwSequenceTrigger *>(triggers.GetTrigger(0));
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->GetKeyField(), c.keyColumn);
    EXPECT_EQ(sequence->GetGenerator(), QStringLiteral("GEN_") + c.keyColumn.toUpper());
    EXPECT_EQ(sequence->GetIncrement(), 1);
    EXPECT_TRUE(row->FieldByName(c.keyColumn).IsKey());
  }
}

TEST(KeyTrigger, NewRowWithoutPositiveKeyTakesTheNextGeneratorValue)
{
  for (const KeyedClass &c : BusinessObjects())
  {
    if (c.keyColumn.isEmpty())
      continue;
    SCOPED_TRACE(c.name);
    TMemoryDatabase db;
    db.Generators[KeyGeneratorName(c.keyColumn)] = 40;
    TMemoryTransaction transaction(db);

    // NULL, 0 and a negative key are all replaced; a positive key is kept.
    const std::pair<QVariant, int> cases[] = {
        {QVariant(), 41}, {QVariant(0), 42}, {QVariant(-5), 43}, {QVariant(7), 7}};
    for (const auto &[key, expected] : cases)
    {
      const std::unique_ptr<TFwCustomObject> row = c.create();
      if (key.isValid())
        row->FieldByName(c.keyColumn).SetValue(key);
      ASSERT_TRUE(transaction.Store(*row));
      EXPECT_EQ(row->FieldByName(c.keyColumn).GetAsInteger(), expected);
    }
    EXPECT_EQ(db.Generators[KeyGeneratorName(c.keyColumn)], 43);
  }
}

TEST(KeyTrigger, ExistingRowKeepsItsKeyAndACopyGetsANewOne)
{
  TMemoryDatabase db;
  TMemoryTransaction transaction(db);
  TCategoryBO category;
  category.SetCompetitionDisciplineID(3);
  ASSERT_TRUE(transaction.Store(category));
  EXPECT_EQ(category.GetCategoryID(), 1);
  category.SetSerieSize(5);
  ASSERT_TRUE(transaction.Store(category));
  EXPECT_EQ(category.GetCategoryID(), 1);

  // A copy is made by clearing the key and marking the row new.
  const std::unique_ptr<TFwCustomObject> copy = category.Clone();
  auto &copied = static_cast<TCategoryBO &>(*copy);
  copied.ClearCategoryID();
  copied.MarkNew();
  ASSERT_TRUE(transaction.Store(copied));
  EXPECT_EQ(copied.GetCategoryID(), 2);
  EXPECT_EQ(copied.GetSerieSize(), 5);
  EXPECT_EQ(db.Tables[QStringLiteral("Categories")].size(), 2u);
}

TEST(ParticipantStamps, FirstStoreStampsBothAndAnUnchangedStoreNeither)
{
  TMemoryDatabase db;
  TMemoryTransaction transaction(db);
  TParticipantBO participant;
  participant.SetCompetitionID(1);
  participant.SetShooterID(2);
  participant.SetCompetitionDisciplineID(3);
  EXPECT_TRUE(participant.FieldByName(u"Created").IsNull());

  const TDateTime before = Now();
  ASSERT_TRUE(transaction.Store(participant));
  const TDateTime after = Now();
  EXPECT_EQ(participant.GetParticipantID(), 1);
  EXPECT_FALSE(participant.FieldByName(u"Created").IsNull());
  EXPECT_FALSE(participant.FieldByName(u"Modified").IsNull());
  EXPECT_GE(participant.GetCreated(), before);
  EXPECT_LE(participant.GetCreated(), after);
  EXPECT_GE(participant.GetModified(), before);

  // Put recognisable stamps into the stored row, reload, store unchanged.
  QVariantMap &stored = db.Tables[QStringLiteral("Participants")][QStringLiteral("1")];
  stored[QStringLiteral("Created")] = EncodeDate(2001, 1, 1);
  stored[QStringLiteral("Modified")] = EncodeDate(2001, 1, 2);
  TParticipantBO reloaded;
  reloaded.SetParticipantID(1);
  ASSERT_TRUE(transaction.Load(reloaded));
  ASSERT_TRUE(transaction.Store(reloaded));
  EXPECT_EQ(reloaded.GetModified(), EncodeDate(2001, 1, 2));
  EXPECT_EQ(db.Log, QStringList{QStringLiteral("INSERT Participants 1")});

  // A changed field stamps Modified only.
  reloaded.SetComment(QStringLiteral("late"));
  ASSERT_TRUE(transaction.Store(reloaded));
  EXPECT_EQ(reloaded.GetCreated(), EncodeDate(2001, 1, 1));
  EXPECT_GE(reloaded.GetModified(), before);
}

void AddParticipant(TMemoryTransaction &transaction, int competition, int shooter)
{
  TParticipantBO participant;
  participant.SetCompetitionID(competition);
  participant.SetShooterID(shooter);
  ASSERT_TRUE(transaction.Store(participant));
}

QList<int> Shooters(const TParticipants &participants)
{
  QList<int> shooters;
  for (int i = 0; i < participants.GetCount(); ++i)
    shooters << participants.GetParticipant(i)->GetShooterID();
  return shooters;
}

TEST(Participants, LoadedByCompetitionOrAllWhileTheKeyIsZero)
{
  TMemoryDatabase db;
  TMemoryTransaction transaction(db);
  AddParticipant(transaction, 1, 10);
  AddParticipant(transaction, 2, 20);
  AddParticipant(transaction, 1, 11);

  TParticipants participants;
  EXPECT_EQ(participants.GetName(), QStringLiteral("Participants"));
  EXPECT_EQ(participants.GetCompetitionID(), 0);
  ASSERT_TRUE(transaction.Load(participants));
  EXPECT_EQ(Shooters(participants), (QList<int>{10, 20, 11}));

  participants.SetCompetitionID(1);
  ASSERT_TRUE(transaction.Load(participants));
  EXPECT_EQ(Shooters(participants), (QList<int>{10, 11}));
  ASSERT_NE(dynamic_cast<TParticipantBO *>(participants.GetItem(0)), nullptr);

  participants.SetCompetitionID(2);
  ASSERT_TRUE(transaction.Load(participants));
  EXPECT_EQ(Shooters(participants), (QList<int>{20}));

  participants.SetCompetitionID(0);
  ASSERT_TRUE(transaction.Load(participants));
  EXPECT_EQ(participants.GetCount(), 3);
}

TEST(Participants, FilterIsRebuiltOnlyWhenTheCompetitionChanges)
{
  TParticipants participants;
  TFwFilter &filter = participants.GetFilter();
  participants.SetCompetitionID(4);
  EXPECT_TRUE(filter.GetActive());
  EXPECT_FALSE(filter.IsPrepared());
  filter.Prepare();
  EXPECT_EQ(filter.GetRoot().GetCount(), 1);
  EXPECT_TRUE(filter.GetSQLText().startsWith(QStringLiteral("CompetitionID = :")));

  participants.SetCompetitionID(4);
  EXPECT_TRUE(filter.IsPrepared());

  participants.SetCompetitionID(-1);
  EXPECT_FALSE(filter.IsPrepared());
  filter.Prepare();
  EXPECT_EQ(filter.GetRoot().GetCount(), 0);
  EXPECT_EQ(filter.GetSQLText(), QString());
}

TEST(Participants, StoreWritesTheCompetitionIntoEveryRowNotDeleted)
{
  TMemoryDatabase db;
  TMemoryTransaction transaction(db);
  AddParticipant(transaction, 5, 50);
  AddParticipant(transaction, 5, 51);

  TParticipants participants;
  participants.SetCompetitionID(5);
  ASSERT_TRUE(transaction.Load(participants));
  ASSERT_EQ(participants.GetCount(), 2);
  participants.GetParticipant(1)->MarkDeleted();
  auto *added = participants.AddAs<TParticipantBO>();
  added->SetShooterID(52);
  EXPECT_EQ(added->GetCompetitionID(), 0);

  ASSERT_TRUE(transaction.Store(participants));
  EXPECT_EQ(added->GetCompetitionID(), 5);
  EXPECT_EQ(added->GetParticipantID(), 3);
  EXPECT_EQ(participants.GetCount(), 2);
  EXPECT_EQ(db.Tables[QStringLiteral("Participants")].size(), 2u);
}

TEST(Participants, ContainerOfAllParticipantsKeepsEveryRowsOwnCompetition)
{
  TMemoryDatabase db;
  TMemoryTransaction transaction(db);
  AddParticipant(transaction, 1, 10);
  AddParticipant(transaction, 2, 20);

  TParticipants participants;
  ASSERT_TRUE(transaction.Load(participants));
  participants.GetParticipant(0)->SetComment(QStringLiteral("a"));
  participants.GetParticipant(1)->SetComment(QStringLiteral("b"));
  ASSERT_TRUE(transaction.Store(participants));

  TParticipants second;
  second.SetCompetitionID(2);
  ASSERT_TRUE(transaction.Load(second));
  ASSERT_EQ(second.GetCount(), 1);
  EXPECT_EQ(second.GetParticipant(0)->GetComment(), QStringLiteral("b"));
}

TEST(Participants, CloneKeepsTheCompetition)
{
  TParticipants participants;
  participants.SetCompetitionID(9);
  participants.AddAs<TParticipantBO>()->SetShooterID(1);
  const std::unique_ptr<TFwCustomContainer> copy = participants.Clone(nullptr);
  auto *copied = dynamic_cast<TParticipants *>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetCompetitionID(), 9);
  EXPECT_EQ(copied->GetCount(), 1);
  EXPECT_EQ(copied->GetParticipant(0)->GetShooterID(), 1);
}

} // namespace

} // namespace business_object_rules_test
