// The competition editor's core against a real database: defaults of a new
// competition, the default disciplines, displays and rounds, the store of the
// discipline tree, the title texts and the copy.

#include "setup_fixture.h"

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "model/competition_discipline_bo.h"
#include "model/competition_disciplines_bo.h"
#include "model/display_setting.h"
#include "model/input_settings.h"
#include "model/long_competition_settings.h"
#include "model/output_settings.h"
#include "model/participant_bo.h"
#include "model/score_form_settings.h"
#include "setup/competition_editor.h"

namespace competition_editor_test
{

namespace
{

// Fixture for the editor tests: it adds a teardown that clears the copy routine, a helper that
// builds a started editor on the test database, and a helper that fills a discipline tree in
// memory.
class CompetitionEditor : public SetupTest
{
protected:
  // Several tests register a copy routine whose lambda captures a local counter by reference, so
  // it is reset here before the next test can reach that dead reference.
  void TearDown() override
  {
    SetCompetitionCopyRoutine(nullptr);
    // The routine is cleared before the base teardown runs, so nothing the base does can still
    // reach the old lambda.
    SetupTest::TearDown();
  }

  // Builds the editor on the fixture's connection and calls Start with the current time before
  // handing it out. Tests that only work on the tree or the texts in memory construct the editor
  // themselves and never call Start or Store.
  std::unique_ptr<TCompetitionEditor> NewEditor(TCompetitionBO &competition, TCompetitionEditMode mode)
  {
    auto editor = std::make_unique<TCompetitionEditor>(competition, mode, VnDatabase().GetConnection());
    editor->Start(Now());
    return editor;
  }

  // A discipline with one category and the classes given.
  static TCompetitionDiscipline *AddDiscipline(TCompetitionDisciplinesBO &tree, const QString &code,
                                               const QStringList &classes, int multi = 0)
  {
    // The discipline is appended to the tree and has no key until Store. The three extra
    // descriptions are set to a null QString, force-tenth to false and the tie-breaking method to
    // 4, as the stored discipline in the period test also gets.
    TCompetitionDiscipline *discipline = tree.AddDiscipline();
    discipline->SetDisciplineCode(code);
    discipline->SetDescription(code);
    discipline->SetDescriptionDiscipline1(QString());
    discipline->SetDescriptionDiscipline2(QString());
    discipline->SetDescriptionDiscipline3(QString());
    discipline->SetForceTenth(false);
    discipline->SetTieBreakingMethod(4);
    // Plain disciplines keep the default 0; only the multi-discipline test passes another value.
    discipline->SetMultiDiscipline(multi);
    // Each discipline gets exactly one category "S". Each class code also serves as its
    // description, so the class queries can compare codes directly.
    TCompetitionCategory *category = discipline->AddCategory();
    category->SetCategoryCode(QStringLiteral("S"));
    category->SetDescription(QStringLiteral("Senioren"));
    for (const QString &code : classes)
    {
      TCompetitionClass *cls = category->AddClass();
      cls->SetClassCode(code);
      cls->SetDescription(code);
    }
    // Returns the pointer into the tree so a test can link parts to it or read its key after
    // Store.
    return discipline;
  }

  QVariantList Pairs(const QString &sql) { return Column(sql); }
};

// A new competition with unlimited series on, championship 2 and interval 0 gets result view types
// 1, 2, 3 and 5, numbered 1 to 4 with no gap. Type 4 is absent from the expected rows.
TEST_F(CompetitionEditor, ResultViewOfANewCompetitionFollowsTheInputSwitches)
{
  TCompetitionBO competition;
  auto editor = NewEditor(competition, cemNew);
  editor->GetInputSettings().SetUseUnlimitedSeries(true);
  editor->GetInputSettings().SetChampionShip(2);
  editor->GetInputSettings().SetInterval(0);
  AddDiscipline(editor->GetCompetitionDisciplines(), QStringLiteral("LG"),
                {QStringLiteral("A"), QStringLiteral("B")});
  AddDiscipline(editor->GetCompetitionDisciplines(), QStringLiteral("LP"), {QStringLiteral("C")});
  // The title goes straight onto the business object, which the editor holds by reference, so
  // Store sees it.
  competition.SetTitle(QStringLiteral("Voorjaar"));
  // Store must succeed before the key is read. The key only appears on the business object after
  // the insert.
  ASSERT_TRUE(editor->Store());
  const int id = competition.GetCompetitionID();
  ASSERT_GT(id, 0);

  // Subselect for the competition's result view key, spliced in as %1 in both queries below.
  const QString view =
      QStringLiteral("(SELECT ResultViewID FROM ResultViews WHERE CompetitionID = %1)").arg(id);
  // Each row is "type,number" joined in SQL, so one list comparison checks pairs and order
  // together.
  EXPECT_EQ(Column(QStringLiteral("SELECT DisciplineTypeID || ',' || ResultViewNumber FROM ResultViewTypes "
                                  "WHERE ResultViewID = %1 ORDER BY ResultViewNumber")
                       .arg(view)),
            (QVariantList{QStringLiteral("1,1"), QStringLiteral("2,2"), QStringLiteral("3,3"),
                          QStringLiteral("5,4")}));
  // One class row per class, in tree order.
  EXPECT_EQ(Column(QStringLiteral(
                       "SELECT TRIM(cl.ClassCode) FROM ResultViewClasses rvc JOIN Classes cl ON cl.ClassID = "
                       "rvc.ClassID WHERE rvc.ResultViewID = %1 ORDER BY rvc.ResultViewNumber")
                       .arg(view)),
            (QVariantList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

// Table-driven per kind and language: league matches get two disciplines whose codes, names and
// target reader values depend on the language. A team match gets one discipline with seven
// classes, and open and simple matches get none.
TEST_F(CompetitionEditor, DefaultDisciplinesOnlyIntoAnEmptyTree)
{
  // Codes, Descriptions, Category and TargetReader are parallel lists indexed by the discipline's
  // position in the tree. Classes is the class count of each discipline's single category.
  const struct
  {
    TCompetitionType Kind;
    const char *Language;
    QStringList Codes;
    QStringList Descriptions;
    QStringList Category;
    QList<int> TargetReader;
    int Classes;
  } cases[] = {
      {ctTeamMatch, "nl-NL", {"LGS"}, {"Luchtgeweer staand"}, {"Algemeen"}, {1}, 7},
      {ctLeagueMatch,
       "nl-NL",
       {"LG", "LP"},
       {"Luchtgeweer", "Luchtpistool"},
       {"Algemeen", "Algemeen"},
       {1, 4},
       1},
      {ctLeagueMatch,
       "de-DE",
       {"1.10", "2.10"},
       {"Luftgewehr", "Luftpistole"},
       {"Allgemein", "Allgemein"},
       {3, 4},
       1},
      {ctLeagueMatch,
       "en-GB",
       {"AR10", "AP10"},
       {"Air Rifle", "Air Pistol"},
       {"General", "General"},
       {1, 4},
       1},
      {ctOpenMatch, "nl-NL", {}, {}, {}, {}, 0},
      {ctSimpleMatch, "nl-NL", {}, {}, {}, {}, 0},
  };
  for (const auto &c : cases)
  {
    // The trace labels each failure with the kind and language of the row that failed.
    SCOPED_TRACE(std::to_string(c.Kind) + " " + c.Language);
    TCompetitionBO competition;
    // The editor is never started or stored here; only the tree it holds in memory is checked.
    TCompetitionEditor editor(competition, cemNew, VnDatabase().GetConnection());
    editor.AddDefaultDisciplines(c.Kind, QLatin1String(c.Language));
    TCompetitionDisciplinesBO &tree = editor.GetCompetitionDisciplines();
    // Asserting the count first keeps the indexing into the parallel lists in range; for open and
    // simple matches the loop body never runs.
    ASSERT_EQ(tree.GetCount(), c.Codes.size());
    for (int i = 0; i < tree.GetCount(); ++i)
    {
      const TCompetitionDiscipline *discipline = tree.GetDiscipline(i);
      EXPECT_EQ(discipline->GetDisciplineCode(), c.Codes[i]);
      EXPECT_EQ(discipline->GetDescription(), c.Descriptions[i]);
      EXPECT_EQ(discipline->GetTargetReaderTargetID(), c.TargetReader[i]);
      // Defaults are numbered from 2: the first discipline gets 2 and the second 3.
      EXPECT_EQ(discipline->GetDisciplineID(), i + 2);
      // Defaults differ from the AddDiscipline helper: tie-breaking method 2 and force-tenth on.
      EXPECT_EQ(discipline->GetTieBreakingMethod(), 2);
      EXPECT_TRUE(discipline->GetForceTenth());
      ASSERT_EQ(discipline->GetCategoryCount(), 1);
      // The single category has a one-blank code and sex "B".
      EXPECT_EQ(discipline->GetCategory(0)->GetCategoryCode(), QStringLiteral(" "));
      EXPECT_EQ(discipline->GetCategory(0)->GetDescription(), c.Category[i]);
      EXPECT_EQ(discipline->GetCategory(0)->GetSex(), QStringLiteral("B"));
      EXPECT_EQ(discipline->GetCategory(0)->GetClassCount(), c.Classes);
    }
    // A second call finds the tree filled.
    editor.AddDefaultDisciplines(c.Kind, QLatin1String(c.Language));
    // The count after the second call equals the first, so defaults are never added twice.
    EXPECT_EQ(tree.GetCount(), c.Codes.size());
  }

  // A fresh editor for the Dutch team match, to check the class list and team sizes the table does
  // not cover.
  TCompetitionBO competition;
  TCompetitionEditor editor(competition, cemNew, VnDatabase().GetConnection());
  editor.AddDefaultDisciplines(ctTeamMatch, QStringLiteral("nl-NL"));
  const TCompetitionCategory *category = editor.GetCompetitionDisciplines().GetDiscipline(0)->GetCategory(0);
  QStringList classes;
  for (int i = 0; i < category->GetClassCount(); ++i)
    classes << category->GetClass(i)->GetClassCode();
  // Seven classes in this order, which matches the 7 in the table row for the team match.
  EXPECT_EQ(classes, (QStringList{"H", "A", "B", "C", "D", "E", "NS"}));
  EXPECT_EQ(category->GetClass(6)->GetDescription(), QStringLiteral("NS-klasse"));
  // The category's shot and team values, 20, 5, 4 and 3, come with the defaults as well.
  EXPECT_EQ(category->GetPersonalShots(), 20);
  EXPECT_EQ(category->GetSerieSize(), 5);
  EXPECT_EQ(category->GetMaxShootersInTeam(), 4);
  EXPECT_EQ(category->GetShootersInTeam(), 3);
}

// In these rows the expected number of rounds equals the larger of Maximum and Minimum: 12 from
// (12, 8), 0 from (0, 0) and 5 from (0, 5). Calculate does not change the count.
TEST_F(CompetitionEditor, PeriodCompetitionGetsItsRoundsOnce)
{
  const struct
  {
    int Calculate;
    int Maximum;
    int Minimum;
    int Rounds;
  } cases[] = {{10, 12, 8, 12}, {0, 0, 0, 0}, {3, 0, 5, 5}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Rounds);
    TCompetitionBO competition;
    auto editor = NewEditor(competition, cemNew);
    // The kind is set after Start, so Store must read it at store time to add the rounds.
    competition.SetCompetitionType(ctPeriodCompetition);
    editor->GetLongCompetitionSettings().SetCalculateRounds(c.Calculate);
    editor->GetLongCompetitionSettings().SetMaximumRounds(c.Maximum);
    editor->GetLongCompetitionSettings().SetMinimumRounds(c.Minimum);
    ASSERT_TRUE(editor->Store());
    const int id = competition.GetCompetitionID();
    // Rounds are numbered 1 to Rounds with no gap. With Rounds 0 the list stays empty and no rows
    // are expected.
    QVariantList expected;
    for (int i = 1; i <= c.Rounds; ++i)
      expected << i;
    EXPECT_EQ(
        Column(QStringLiteral("SELECT TotalNumber FROM CompetitionRounds WHERE CompetitionID = %1 ORDER BY "
                              "TotalNumber")
                   .arg(id)),
        expected);
    // None of the rounds added on a new competition is mandatory.
    EXPECT_EQ(
        Count(QStringLiteral("FROM CompetitionRounds WHERE CompetitionID = %1 AND Mandatory <> 0").arg(id)),
        0);
  }

  // With rounds present an edit adds none, whatever the settings say.
  const int id = InsertCompetition(QStringLiteral("Winter"), ctPeriodCompetition);
  // A single mandatory round inserted directly, so the edit finds rounds already present.
  Exec(QStringLiteral(
           "INSERT INTO CompetitionRounds (CompetitionID, TotalNumber, Mandatory) VALUES (%1, 1, 1)")
           .arg(id));
  TCompetitionBO competition;
  competition.SetCompetitionID(id);
  ASSERT_TRUE(Load(competition));
  auto editor = NewEditor(competition, cemEdit);
  // A maximum of 12 would give twelve rounds on a new competition; here the count stays at the one
  // inserted row.
  editor->GetLongCompetitionSettings().SetMaximumRounds(12);
  ASSERT_TRUE(editor->Store());
  EXPECT_EQ(Count(QStringLiteral("FROM CompetitionRounds WHERE CompetitionID = %1").arg(id)), 1);
}

// One discipline and one participant are made directly. The participant's rows in PeriodTotals
// serve as the sign that a recalculation ran.
TEST_F(CompetitionEditor, ChangedPeriodSettingsRecalculateEveryParticipant)
{
  const int id = InsertCompetition(QStringLiteral("Winter"), ctPeriodCompetition);
  TCompetitionDisciplineBO discipline;
  discipline.SetCompetitionID(id);
  discipline.SetDescription(QStringLiteral("Luchtgeweer"));
  discipline.SetDescriptionDiscipline1(QString());
  discipline.SetDescriptionDiscipline2(QString());
  discipline.SetDescriptionDiscipline3(QString());
  discipline.SetForceTenth(false);
  discipline.SetTieBreakingMethod(4);
  ASSERT_TRUE(Store(discipline));
  // The shooter is inserted by SQL with a fixed key so the participant below can refer to it.
  Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (901, 'Jansen')"));
  TParticipantBO participant;
  participant.SetCompetitionID(id);
  participant.SetCompetitionDisciplineID(discipline.GetCompetitionDisciplineID());
  participant.SetShooterID(901);
  ASSERT_TRUE(Store(participant));
  // The same FROM fragment serves both Count and the DELETE between edits.
  const QString periodRows =
      QStringLiteral("FROM PeriodTotals WHERE ParticipantID = %1").arg(participant.GetParticipantID());

  // The first store writes the period rows, which recalculates.
  const auto edit = [this, id](const std::function<void(TCompetitionEditor &)> &change)
  {
    // Each edit loads a fresh business object and a new editor, so any change is compared against
    // the stored settings. A failing ASSERT inside the lambda only leaves the lambda.
    TCompetitionBO competition;
    competition.SetCompetitionID(id);
    ASSERT_TRUE(Load(competition));
    auto editor = NewEditor(competition, cemEdit);
    change(*editor);
    ASSERT_TRUE(editor->Store());
  };
  // The first edit stores the period settings for the first time, which writes one row for the
  // participant.
  edit([](TCompetitionEditor &editor) { editor.GetLongCompetitionSettings().SetDefaults(); });
  EXPECT_EQ(Count(periodRows), 1);
  // The rows are cleared so that the next count shows only what the next edit wrote.
  Exec(QStringLiteral("DELETE ") + periodRows);
  // Unchanged period settings: no recalculation.
  edit([](TCompetitionEditor &editor) { editor.GetCompetition().SetOrganisation(QStringLiteral("SV")); });
  EXPECT_EQ(Count(periodRows), 0);
  // A changed minimum round count recalculates again and the participant's row returns.
  edit([](TCompetitionEditor &editor) { editor.GetLongCompetitionSettings().SetMinimumRounds(3); });
  EXPECT_EQ(Count(periodRows), 1);
}

// The parts are linked by pointer before any of them has a key. Store has to write the parts first
// and then fill the three link columns with their new keys.
TEST_F(CompetitionEditor, MultiDisciplineHoldsTheNewKeysOfItsParts)
{
  TCompetitionBO competition;
  auto editor = NewEditor(competition, cemNew);
  TCompetitionDisciplinesBO &tree = editor->GetCompetitionDisciplines();
  // The multi-discipline comes first in the tree: its parts are stored
  // before it all the same.
  TCompetitionDiscipline *multi = AddDiscipline(tree, QStringLiteral("3P"), {QStringLiteral("A")}, 2);
  TCompetitionDiscipline *kneeling = AddDiscipline(tree, QStringLiteral("K"), {QStringLiteral("A")});
  TCompetitionDiscipline *prone = AddDiscipline(tree, QStringLiteral("L"), {QStringLiteral("A")});
  TCompetitionDiscipline *standing = AddDiscipline(tree, QStringLiteral("S"), {QStringLiteral("A")});
  // Slots 1 to 3 map to the columns LinkDisciplineID1 to 3 checked below.
  editor->SetLinkedPart(*multi, 1, kneeling);
  editor->SetLinkedPart(*multi, 2, prone);
  editor->SetLinkedPart(*multi, 3, standing);
  ASSERT_TRUE(editor->Store());
  const int id = multi->GetCompetitionDisciplineID();
  // %1 takes the slot number and %2 the multi-discipline's key, filled in that order by the
  // chained arg calls.
  const QString links = QStringLiteral("SELECT LinkDisciplineID%1 FROM CompetitionDisciplines WHERE "
                                       "CompetitionDisciplineID = %2");
  EXPECT_EQ(Value(links.arg(1).arg(id)).toInt(), kneeling->GetCompetitionDisciplineID());
  EXPECT_EQ(Value(links.arg(2).arg(id)).toInt(), prone->GetCompetitionDisciplineID());
  EXPECT_EQ(Value(links.arg(3).arg(id)).toInt(), standing->GetCompetitionDisciplineID());
  // Without this check a part that got no key would compare 0 with an unset link and still pass.
  EXPECT_GT(kneeling->GetCompetitionDisciplineID(), 0);

  // A copy links the copied parts, found by the keys the links held.
  TCompetitionBO source;
  // The copy starts from the competition as loaded from the database, not from the objects in
  // memory.
  source.SetCompetitionID(competition.GetCompetitionID());
  ASSERT_TRUE(Load(source));
  auto copy = NewEditor(source, cemCopy);
  ASSERT_TRUE(copy->Store());
  // Store in copy mode gives the loaded object a new key.
  ASSERT_NE(source.GetCompetitionID(), competition.GetCompetitionID());
  // The join asks that both the multi-discipline and its linked parts belong to the copy. Links
  // left on the source's keys would return no rows.
  EXPECT_EQ(
      Column(QStringLiteral("SELECT p.DisciplineCode FROM CompetitionDisciplines m JOIN "
                            "CompetitionDisciplines p ON p.CompetitionDisciplineID IN (m.LinkDisciplineID1, "
                            "m.LinkDisciplineID2, m.LinkDisciplineID3) WHERE m.CompetitionID = %1 AND "
                            "p.CompetitionID = %1 ORDER BY p.DisciplineCode")
                 .arg(source.GetCompetitionID())),
      (QVariantList{QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("S")}));
}

// Texts equal to the old title, ignoring case, take the new one: "KAMPIOENSCHAP" and
// "kampioenschap" both follow "Kampioenschap". "Teams" and the empty divisor text stay as they
// are.
TEST_F(CompetitionEditor, ChangedTitleCarriesTheTextsThatEqualledTheOldOne)
{
  TCompetitionBO competition;
  competition.SetTitle(QStringLiteral("Kampioenschap"));
  // No Start and no Store: SyncTitleTexts works on the settings objects in memory.
  TCompetitionEditor editor(competition, cemNew, VnDatabase().GetConnection());
  TScoreFormSettings &form = editor.GetScoreFormSettings();
  form.SetTopTextPersonal(QStringLiteral("KAMPIOENSCHAP"));
  form.SetTopTextTeam(QStringLiteral("Teams"));
  form.SetTopTextUS(QStringLiteral("kampioenschap"));
  form.SetTopTextDivisor(QString());
  form.SetTopTextAll(QStringLiteral("Kampioenschap"));
  editor.GetOutputSettings().SetCompetitionShortTitle(QStringLiteral("Kampioenschap"));

  editor.SyncTitleTexts(QStringLiteral("Kampioenschap 2027"));
  // The call also sets the competition's own title.
  EXPECT_EQ(competition.GetTitle(), QStringLiteral("Kampioenschap 2027"));
  EXPECT_EQ(form.GetTopTextPersonal(), QStringLiteral("Kampioenschap 2027"));
  EXPECT_EQ(form.GetTopTextTeam(), QStringLiteral("Teams"));
  EXPECT_EQ(form.GetTopTextUS(), QStringLiteral("Kampioenschap 2027"));
  EXPECT_EQ(form.GetTopTextDivisor(), QString());
  EXPECT_EQ(form.GetTopTextAll(), QStringLiteral("Kampioenschap 2027"));
  EXPECT_EQ(editor.GetOutputSettings().GetCompetitionShortTitle(), QStringLiteral("Kampioenschap 2027"));

  // The same title changes nothing.
  form.SetTopTextTeam(QStringLiteral("Kampioenschap 2027 teams"));
  editor.SyncTitleTexts(QStringLiteral("Kampioenschap 2027"));
  EXPECT_EQ(form.GetTopTextTeam(), QStringLiteral("Kampioenschap 2027 teams"));
}

TEST_F(CompetitionEditor, CopyIsDatedTodayWithTheSourcesSpanAndCopiesItsDisplaySettings)
{
  // The source: three days in March 2020, with a display setting.
  TCompetitionBO original;
  original.SetTitle(QStringLiteral("Voorjaar"));
  // The editor is started before the dates are set; the dates still reach the stored source.
  auto first = NewEditor(original, cemNew);
  original.SetBeginDate(EncodeDate(2020, 3, 1));
  original.SetEndDate(EncodeDate(2020, 3, 4));
  AddDiscipline(first->GetCompetitionDisciplines(), QStringLiteral("LG"), {QStringLiteral("A")});
  // Storing a new competition also creates its default display setting, whose key serves below to
  // tell the source's rows from the copy's.
  ASSERT_TRUE(first->Store());
  const int sourceID = original.GetCompetitionID();
  const int sourceSetting =
      Value(QStringLiteral("SELECT DisplaySettingID FROM DisplaySettings WHERE CompetitionID = %1")
                .arg(sourceID))
          .toInt();

  // The copy's other data goes through the registered routine; here it
  // copies the display settings as the competition copy does.
  int calls = 0;
  // The routine runs inside the copy's Store with its transaction. By then the copy already has
  // its key, which the settings are moved to.
  SetCompetitionCopyRoutine(
      [&calls](TFwCustomSQLTransaction &transaction, TCompetitionEditor &editor)
      {
        ++calls;
        TDisplaySettings settings;
        settings.SetCompetitionID(editor.GetSourceCompetitionID());
        // Loads the source's display settings through the same transaction.
        transaction.Load(settings);
        for (int i = 0; i < settings.GetCount(); ++i)
        {
          TDisplaySetting *setting = settings.Items(i);
          // Each setting, font and view is marked new and loses its key, and the setting takes the
          // copy's competition key. The rows are then written for the copy while the source keeps
          // its own.
          setting->MarkNew();
          setting->ClearDisplaySettingID();
          setting->SetCompetitionID(editor.GetCompetition().GetCompetitionID());
          for (int f = 0; f < setting->FontCount(); ++f)
          {
            setting->Fonts(f)->MarkNew();
            setting->Fonts(f)->ClearDisplaySettingID();
          }
          for (int v = 0; v < setting->ViewCount(); ++v)
          {
            setting->Views(v)->MarkNew();
            setting->Views(v)->ClearDisplaySettingID();
          }
        }
        transaction.Store(settings);
        // Returning true lets Store go on; the cancelled case below returns false.
        return true;
      });

  // The copy is loaded from the source's key; copy mode keeps that key as the source and redates
  // the competition.
  TCompetitionBO copy;
  copy.SetCompetitionID(sourceID);
  ASSERT_TRUE(Load(copy));
  auto editor = NewEditor(copy, cemCopy);
  EXPECT_EQ(editor->GetSourceCompetitionID(), sourceID);
  EXPECT_EQ(copy.GetBeginDate(), Today());
  // The source ran from 1 to 4 March, a span of 3 days, so the copy ends 3 days after today.
  EXPECT_EQ(copy.GetEndDate(), Today() + 3);
  ASSERT_TRUE(editor->Store());
  // One Store calls the routine exactly once.
  EXPECT_EQ(calls, 1);
  const int copyID = copy.GetCompetitionID();
  ASSERT_NE(copyID, sourceID);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT Title FROM Competitions WHERE CompetitionID = %1").arg(copyID)).toString(),
      QStringLiteral("Voorjaar"));
  // The tree has new keys and remembers the source's.
  const TCompetitionDiscipline *discipline = editor->GetCompetitionDisciplines().GetDiscipline(0);
  // The copied discipline keeps the source's key as its old ID, which is how a copy routine can
  // find the source's rows.
  EXPECT_EQ(discipline->GetOldID(),
            Value(QStringLiteral(
                      "SELECT CompetitionDisciplineID FROM CompetitionDisciplines WHERE CompetitionID = %1")
                      .arg(sourceID))
                .toInt());
  const int copySetting =
      Value(
          QStringLiteral("SELECT DisplaySettingID FROM DisplaySettings WHERE CompetitionID = %1").arg(copyID))
          .toInt();
  EXPECT_GT(copySetting, 0);
  EXPECT_NE(copySetting, sourceSetting);
  // The copy has its own 4 fonts and 1 view, and the source still has its 4, so nothing was moved.
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts WHERE DisplaySettingID = %1").arg(copySetting)), 4);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayViews WHERE DisplaySettingID = %1").arg(copySetting)), 1);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts WHERE DisplaySettingID = %1").arg(sourceSetting)), 4);
  // A copy gets the copied displays only, never a second default set.
  EXPECT_EQ(Count(QStringLiteral("FROM ResultViews WHERE CompetitionID = %1").arg(copyID)), 0);

  // A cancelled copy stores nothing.
  SetCompetitionCopyRoutine([](TFwCustomSQLTransaction &, TCompetitionEditor &) { return false; });
  // Counted before the cancelled copy, so an equal count afterwards shows that no competition row
  // was added.
  const int before = Count(QStringLiteral("FROM Competitions"));
  TCompetitionBO cancelled;
  cancelled.SetCompetitionID(sourceID);
  ASSERT_TRUE(Load(cancelled));
  // A routine that returns false makes Store return false and leaves the database unchanged.
  EXPECT_FALSE(NewEditor(cancelled, cemCopy)->Store());
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions")), before);
}

// A source without dates gives the copy today as both begin and end.
TEST_F(CompetitionEditor, CopyOfAnUndatedCompetitionIsDatedToday)
{
  const int id = InsertCompetition(QStringLiteral("Zonder datum"));
  TCompetitionBO copy;
  copy.SetCompetitionID(id);
  ASSERT_TRUE(Load(copy));
  auto editor = NewEditor(copy, cemCopy);
  EXPECT_EQ(copy.GetBeginDate(), Today());
  EXPECT_EQ(copy.GetEndDate(), Today());
  ASSERT_TRUE(editor->Store());
  // The database's CURRENT_DATE must equal the date stored, which shows the dates were written and
  // not only set in memory.
  EXPECT_EQ(
      Count(QStringLiteral("FROM Competitions WHERE CompetitionID = %1 AND BeginDate = CURRENT_DATE AND "
                           "EndDate = CURRENT_DATE")
                .arg(copy.GetCompetitionID())),
      1);
}

TEST_F(CompetitionEditor, FailedCopyStoresAgainWithTheSourceKeys)
{
  TCompetitionBO original;
  auto first = NewEditor(original, cemNew);
  AddDiscipline(first->GetCompetitionDisciplines(), QStringLiteral("LG"), {QStringLiteral("A")});
  ASSERT_TRUE(first->Store());
  // The source discipline's key is read from the first editor after its Store; the copy must keep
  // it as the old ID.
  const int sourceDiscipline =
      first->GetCompetitionDisciplines().GetDiscipline(0)->GetCompetitionDisciplineID();

  int calls = 0;
  // The routine throws on its first call and succeeds on the second, which lets one editor fail
  // and then be stored again.
  SetCompetitionCopyRoutine(
      [&calls](TFwCustomSQLTransaction &, TCompetitionEditor &)
      {
        if (++calls == 1)
          throw Exception(QStringLiteral("Schijf vol"));
        return true;
      });
  TCompetitionBO copy;
  copy.SetCompetitionID(original.GetCompetitionID());
  ASSERT_TRUE(Load(copy));
  auto editor = NewEditor(copy, cemCopy);
  const int before = Count(QStringLiteral("FROM Competitions"));
  // The exception comes out of Store. No competition row and no discipline row is left behind, so
  // the copy's writes are rolled back.
  EXPECT_THROW(editor->Store(), Exception);
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions")), before);
  EXPECT_EQ(Count(QStringLiteral("FROM CompetitionDisciplines")), 1);

  // The same editor stores again. The second try must not start from keys the failed try gave out.
  ASSERT_TRUE(editor->Store());
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Count(QStringLiteral("FROM Competitions")), before + 1);
  const TCompetitionDiscipline *discipline = editor->GetCompetitionDisciplines().GetDiscipline(0);
  // The old ID is still the source's key, not one from the failed try, and the discipline has a
  // new key of its own.
  EXPECT_EQ(discipline->GetOldID(), sourceDiscipline);
  EXPECT_NE(discipline->GetCompetitionDisciplineID(), sourceDiscipline);
  EXPECT_EQ(Count(QStringLiteral("FROM CompetitionDisciplines WHERE CompetitionID = %1")
                      .arg(copy.GetCompetitionID())),
            1);
}

} // namespace

} // namespace competition_editor_test
