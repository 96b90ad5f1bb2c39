// The disciplines editor and the discipline templates: reviving rows by
// code, the in-use checks against a stored competition, Cancel giving the
// tree back, and templates applied to a tree and stored by the competition
// editor.

#include "setup_fixture.h"

#include "support/event_handlers.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "model/competition_disciplines_bo.h"
#include "setup/competition_disciplines_editor.h"
#include "setup/competition_editor.h"
#include "setup/discipline_links.h"
#include "setup/templates.h"
#include "setup/ui/category_form.h"
#include "setup/ui/competition_disciplines_form.h"
#include "setup/ui/competition_settings_form.h"
#include "setup/ui/disciplines_add_from_template_form.h"

namespace competition_disciplines_test
{

namespace
{

class CompetitionDisciplines : public SetupTest
{
protected:
  // Appends a discipline under the given code and description with one category "S" holding one
  // class per entry of classes, each class using its code as its description. An empty list leaves
  // the category without classes. The fixed settings are what
  // AddingUnderAnExistingCodeRevivesThatRow expects to survive a later add under the same code:
  // tie-breaking 4, force tenth off and multi-discipline 0.
  static TCompetitionDiscipline *AddDiscipline(TCompetitionDisciplinesBO &tree, const QString &code,
                                               const QString &description, const QStringList &classes)
  {
    TCompetitionDiscipline *discipline = tree.AddDiscipline();
    discipline->SetDisciplineCode(code);
    discipline->SetDescription(description);
    discipline->SetDisciplineID(2);
    discipline->SetTargetReaderTargetID(1);
    discipline->SetDescriptionDiscipline1(QString());
    discipline->SetDescriptionDiscipline2(QString());
    discipline->SetDescriptionDiscipline3(QString());
    discipline->SetForceTenth(false);
    discipline->SetTieBreakingMethod(4);
    discipline->SetMultiDiscipline(0);
    // Each discipline gets exactly one category, which is why ClassOf only ever looks at category
    // 0.
    TCompetitionCategory *category = discipline->AddCategory();
    category->SetCategoryCode(QStringLiteral("S"));
    category->SetDescription(QStringLiteral("Senioren"));
    for (const QString &code : classes)
    {
      TCompetitionClass *cls = category->AddClass();
      cls->SetClassCode(code);
      cls->SetDescription(code);
    }
    return discipline;
  }

  // A stored competition with the disciplines LG (classes A, B), LP (C) and
  // KK (D), loaded again for editing.
  std::unique_ptr<TCompetitionEditor> StoredCompetition(TCompetitionBO &competition)
  {
    {
      // The first editor runs in cemNew and creates the competition. Its scope ends before a
      // second editor reopens the stored rows in cemEdit, the mode in which the disciplines editor
      // refuses deletes that the database still refers to.
      TCompetitionEditor editor(competition, cemNew, VnDatabase().GetConnection());
      editor.Start(Now());
      AddDiscipline(editor.GetCompetitionDisciplines(), QStringLiteral("LG"), QStringLiteral("Luchtgeweer"),
                    {QStringLiteral("A"), QStringLiteral("B")});
      AddDiscipline(editor.GetCompetitionDisciplines(), QStringLiteral("LP"), QStringLiteral("Luchtpistool"),
                    {QStringLiteral("C")});
      AddDiscipline(editor.GetCompetitionDisciplines(), QStringLiteral("KK"), QStringLiteral("Kleinkaliber"),
                    {QStringLiteral("D")});
      competition.SetTitle(QStringLiteral("Najaar"));
      // EXPECT rather than ASSERT here, because gtest's ASSERT macros can only be used in
      // functions returning void.
      EXPECT_TRUE(editor.Store());
    }
    // Handed back in a unique_ptr so the editor, and with it the tree the tests change, outlives
    // this helper. The reloaded rows carry their database keys, which the tests write into
    // Participants, Teams and Finals.
    auto editor = std::make_unique<TCompetitionEditor>(competition, cemEdit, VnDatabase().GetConnection());
    editor->Start(Now());
    return editor;
  }

  // Finds a class key in the database through its category and discipline, limited to one
  // competition. In StoredCompetition the class codes A to D each occur once, so the query has a
  // single row. The code is put into the SQL as literal text.
  int ClassID(int competition, const char *code)
  {
    return Value(
               QStringLiteral("SELECT cl.ClassID FROM Classes cl JOIN Categories c ON c.CategoryID = "
                              "cl.CategoryID JOIN CompetitionDisciplines d ON d.CompetitionDisciplineID = "
                              "c.CompetitionDisciplineID WHERE d.CompetitionID = %1 AND cl.ClassCode = '%2'")
                   .arg(competition)
                   .arg(QLatin1String(code)))
        .toInt();
  }

  // Linear search on the trimmed, case-sensitive code. It returns null when no row matches, so
  // callers that dereference the result rely on the code being there. Rows marked deleted are
  // still found, which lets tests check IsDeleted on them.
  static TCompetitionDiscipline *ByCode(const TCompetitionDisciplinesBO &tree, const QString &code)
  {
    for (int i = 0; i < tree.GetCount(); ++i)
      if (tree.GetDiscipline(i)->GetDisciplineCode().trimmed() == code)
        return tree.GetDiscipline(i);
    return nullptr;
  }

  // Searches only category 0, the single category AddDiscipline builds, comparing trimmed class
  // codes.
  static TCompetitionClass *ClassOf(const TCompetitionDiscipline &discipline, const QString &code)
  {
    const TCompetitionCategory *category = discipline.GetCategory(0);
    for (int i = 0; i < category->GetClassCount(); ++i)
      if (category->GetClass(i)->GetClassCode().trimmed() == code)
        return category->GetClass(i);
    return nullptr;
  }

  // Reads one column of every top-level item in display order, so tests compare what the window
  // shows rather than the order of the tree.
  static QStringList Texts(const QTreeWidget *list, int column = 0)
  {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      texts << list->topLevelItem(i)->text(column).trimmed();
    return texts;
  }
};

// Rows that the database still uses cannot be deleted, and the refusal message lists each blocked
// class followed by the tables that use it. In cemNew or cemCopy no such check is made.
TEST_F(CompetitionDisciplines, UsedRowsOfAStoredCompetitionAreNotDeleted)
{
  TCompetitionBO competition;
  auto competitionEditor = StoredCompetition(competition);
  const int id = competition.GetCompetitionID();
  TCompetitionDisciplinesBO &tree = competitionEditor->GetCompetitionDisciplines();
  const int lp = ByCode(tree, QStringLiteral("LP"))->GetCompetitionDisciplineID();
  // Both shooters are inserted first because the participants below refer to them by ShooterID.
  Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (9001, 'Jansen')"));
  Exec(QStringLiteral("INSERT INTO Shooters (ShooterID, LastName) VALUES (9002, 'Pietersen')"));
  // Class A by a participant and a team, B by a final; LP by a participant
  // without a class.
  Exec(QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                      "CompetitionDisciplineID, ClassID) VALUES (9001, %1, 9001, %2, %3)")
           .arg(id)
           .arg(ByCode(tree, QStringLiteral("LG"))->GetCompetitionDisciplineID())
           .arg(ClassID(id, "A")));
  // The team and the final are tied to a class only. The team uses class A, which a participant
  // already uses, so A ends up with two users and B with one.
  Exec(QStringLiteral(
           "INSERT INTO Teams (TeamID, CompetitionID, ClassID, TeamName) VALUES (9001, %1, %2, 'Team 1')")
           .arg(id)
           .arg(ClassID(id, "A")));
  Exec(QStringLiteral("INSERT INTO Finals (FinalID, CompetitionID, ClassID) VALUES (9001, %1, %2)")
           .arg(id)
           .arg(ClassID(id, "B")));
  // This participant names LP but no class, so its use can only be seen at the level of the
  // discipline.
  Exec(QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                      "CompetitionDisciplineID) VALUES (9002, %1, 9002, %2)")
           .arg(id)
           .arg(lp));

  // The links wrap the competition editor so the disciplines editor can follow multi-discipline
  // parts. The texts are read once and reused below to match the table names in the messages.
  TCompetitionEditorLinks links(*competitionEditor);
  const TCompetitionDisciplinesTexts texts = TCompetitionDisciplinesTexts::Read();
  TCompetitionDisciplinesEditor editor(tree, links, cemEdit, VnDatabase().GetConnection(), texts);

  // LG is refused with a single message that names both of its used classes by description,
  // category description and class code.
  EXPECT_FALSE(editor.DeleteDiscipline(*ByCode(tree, QStringLiteral("LG"))));
  ASSERT_EQ(Messages.size(), 1);
  const QString message = Messages.takeFirst();
  EXPECT_EQ(message.count(QStringLiteral("  - Luchtgeweer Senioren A")), 1) << message.toStdString();
  EXPECT_EQ(message.count(QStringLiteral("  - Luchtgeweer Senioren B")), 1) << message.toStdString();
  for (const QString &word : {texts.Participant, texts.Team, texts.Final})
    EXPECT_EQ(message.count(QStringLiteral("  - ") + word + QLatin1Char('\n')), 1) << word.toStdString();
  // Counting the "  - " items: 2 class lines (A and B), plus Participant and Team under A, plus
  // Final under B, gives 5.
  EXPECT_EQ(message.count(QStringLiteral("  - ")), 5) << message.toStdString();
  EXPECT_TRUE(message.startsWith(QStringLiteral("Deze klassen \n\n  - "))) << message.toStdString();

  // One class used by one table names that table only.
  EXPECT_FALSE(editor.DeleteClass(*ClassOf(*ByCode(tree, QStringLiteral("LG")), QStringLiteral("B"))));
  // Deleting only class B gives one class line and one table line (Final), so the count is 2.
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_EQ(Messages.first().count(QStringLiteral("  - ")), 2) << Messages.first().toStdString();
  EXPECT_TRUE(Messages.takeFirst().contains(QStringLiteral("  - ") + texts.Final + QLatin1Char('\n')));

  // Participants without a class keep their discipline as well.
  EXPECT_FALSE(editor.DeleteDiscipline(*ByCode(tree, QStringLiteral("LP"))));
  // LP is refused although no class of it is used, because participant 9002 refers to the
  // discipline itself. Its category holds only the unused class C, so deleting that category still
  // succeeds.
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages.takeFirst().contains(QStringLiteral("Luchtpistool")));
  // What nobody uses goes; the category of LP holds no used class.
  EXPECT_TRUE(editor.DeleteCategory(*ByCode(tree, QStringLiteral("LP"))->GetCategory(0)));
  // Nothing refers to KK or its class D, so it is only marked deleted. It stays in the tree, where
  // ByCode still finds it, until Store runs.
  EXPECT_TRUE(editor.DeleteDiscipline(*ByCode(tree, QStringLiteral("KK"))));
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(ByCode(tree, QStringLiteral("LG"))->IsDeleted());
  EXPECT_FALSE(ByCode(tree, QStringLiteral("LP"))->IsDeleted());
  EXPECT_TRUE(ByCode(tree, QStringLiteral("KK"))->IsDeleted());

  // Stored, the participants are still there.
  ASSERT_TRUE(competitionEditor->Store());
  // Participants 9001 and 9002 survive the Store, and of the three stored disciplines only KK is
  // removed, leaving 2.
  EXPECT_EQ(Count(QStringLiteral("FROM Participants WHERE CompetitionID = %1").arg(id)), 2);
  EXPECT_EQ(Count(QStringLiteral("FROM CompetitionDisciplines WHERE CompetitionID = %1").arg(id)), 2);

  // A new or copied competition asks nothing: everything goes.
  for (const TCompetitionEditMode mode : {cemNew, cemCopy})
  {
    // Both modes act on copy with an empty link map, so deleting LG and LP here leaves tree as it
    // was checked above. The Messages check after the loop shows that neither mode produced a
    // refusal.
    TCompetitionDisciplinesBO copy;
    copy.Assign(tree);
    TDisciplineLinkMap copyLinks;
    TCompetitionDisciplinesEditor other(copy, copyLinks, mode, VnDatabase().GetConnection(), texts);
    EXPECT_TRUE(other.DeleteDiscipline(*ByCode(copy, QStringLiteral("LG"))));
    EXPECT_TRUE(other.DeleteDiscipline(*ByCode(copy, QStringLiteral("LP"))));
  }
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

// Adding a category, discipline or class under a code the tree already holds returns the existing
// row and undeletes it. Codes are matched without regard to case, but a trailing blank makes a
// different code.
TEST_F(CompetitionDisciplines, AddingUnderAnExistingCodeRevivesThatRow)
{
  TCompetitionDisciplinesBO tree;
  TCompetitionDiscipline *lg =
      AddDiscipline(tree, QStringLiteral("LG"), QStringLiteral("Luchtgeweer"), {QStringLiteral("A")});
  // The keys are set by hand so the test can see that the revived row keeps 11 and 21 and does not
  // take the 99 the added row carries.
  lg->SetCompetitionDisciplineID(11);
  lg->GetCategory(0)->SetCategoryID(21);
  TDisciplineLinkMap links;
  TCompetitionDisciplinesEditor editor(tree, links, cemNew, VnDatabase().GetConnection());

  // A category of the same code, also one deleted a moment ago.
  for (const bool deletedFirst : {false, true})
  {
    // The first pass finds a live category, the second one that was marked deleted just before.
    // Both times "s" matches "S".
    TCompetitionCategory *existing = lg->GetCategory(0);
    if (deletedFirst)
    {
      ASSERT_TRUE(editor.DeleteCategory(*existing));
    }
    TCompetitionCategory row;
    row.SetCategoryCode(QStringLiteral("s"));
    row.SetDescription(QStringLiteral("Senioren nieuw"));
    row.SetPersonalShots(60);
    row.SetCategoryID(99);
    // The result is the existing object, no longer deleted, with its key 21 and its single class
    // kept. The shots (60) and the description come from the added row, and the count stays 1.
    TCompetitionCategory *category = editor.AddCategory(*lg, row);
    EXPECT_EQ(category, existing);
    EXPECT_FALSE(category->IsDeleted());
    EXPECT_EQ(category->GetCategoryID(), 21);
    EXPECT_EQ(category->GetPersonalShots(), 60);
    EXPECT_EQ(category->GetDescription(), QStringLiteral("Senioren nieuw"));
    EXPECT_EQ(lg->GetCategoryCount(), 1);
    EXPECT_EQ(category->GetClassCount(), 1);
  }
  // A code with other blanks is another code here.
  TCompetitionCategory padded;
  // "S " differs from "S" here because of the trailing blank, so the call appends a second
  // category instead of returning the first.
  padded.SetCategoryCode(QStringLiteral("S "));
  EXPECT_NE(editor.AddCategory(*lg, padded), lg->GetCategory(0));

  // A new category has exactly the one class "-".
  TCompetitionCategory fresh;
  fresh.SetCategoryCode(QStringLiteral("J"));
  // A category that did not exist before gets one default class "-", with divisor winners 3 and
  // performance threshold 999.
  TCompetitionCategory *junior = editor.AddCategory(*lg, fresh);
  ASSERT_EQ(junior->GetClassCount(), 1);
  EXPECT_EQ(junior->GetClass(0)->GetClassCode(), QStringLiteral("-"));
  EXPECT_EQ(junior->GetClass(0)->GetDivisorWinners(), 3);
  EXPECT_EQ(junior->GetClass(0)->GetPerformanceThreshold(), 999);

  // A discipline of the same code takes description, master and target only.
  TCompetitionDiscipline row;
  row.SetDisciplineCode(QStringLiteral("lg"));
  row.SetDescription(QStringLiteral("Luchtgeweer staand"));
  row.SetDisciplineID(7);
  row.SetTargetReaderTargetID(3);
  row.SetTieBreakingMethod(0);
  row.SetForceTenth(true);
  row.SetMultiDiscipline(2);
  // "lg" matches LG and the same object comes back. Only the description, DisciplineID and target
  // reader ID are taken over; tie-breaking, force tenth, multi-discipline and the key 11 keep
  // their earlier values. The three nulls give no linked parts.
  EXPECT_EQ(editor.AddDiscipline(row, {nullptr, nullptr, nullptr}), lg);
  EXPECT_EQ(tree.GetCount(), 1);
  EXPECT_EQ(lg->GetDescription(), QStringLiteral("Luchtgeweer staand"));
  EXPECT_EQ(lg->GetDisciplineID(), 7);
  EXPECT_EQ(lg->GetTargetReaderTargetID(), 3);
  // The qualified call reads the TCompetitionDisciplineWrapper version of the getter, so virtual
  // dispatch to any override in TCompetitionDiscipline is bypassed.
  EXPECT_EQ(lg->TCompetitionDisciplineWrapper::GetTieBreakingMethod(), 4);
  EXPECT_FALSE(lg->GetForceTenth());
  EXPECT_EQ(lg->GetMultiDiscipline(), 0);
  EXPECT_EQ(lg->GetCompetitionDisciplineID(), 11);

  // A class of the same code.
  TCompetitionClass *a = lg->GetCategory(0)->GetClass(0);
  // Class A is deleted first. Adding "a" then returns the same object, undeleted, with the new
  // team winners 8.
  ASSERT_TRUE(editor.DeleteClass(*a));
  TCompetitionClass cls;
  cls.SetClassCode(QStringLiteral("a"));
  cls.SetTeamWinners(8);
  EXPECT_EQ(editor.AddClass(*lg->GetCategory(0), cls), a);
  EXPECT_FALSE(a->IsDeleted());
  EXPECT_EQ(a->GetTeamWinners(), 8);
}

// The window sorts disciplines by description. Cancel gives back the tree as it was before the
// window opened, OK keeps the edits, and the multi-discipline link follows whichever tree remains.
TEST_F(CompetitionDisciplines, WindowListsByDescriptionAndCancelGivesTheTreeBack)
{
  TCompetitionBO competition;
  TCompetitionEditor competitionEditor(competition, cemNew, VnDatabase().GetConnection());
  competitionEditor.Start(Now());
  TCompetitionDisciplinesBO &tree = competitionEditor.GetCompetitionDisciplines();
  // Classes are added in the order B, A, and the disciplines in the order LP, KN, 3P, so any
  // sorting seen in the window comes from the window itself. KN and 3P get categories without
  // classes.
  AddDiscipline(tree, QStringLiteral("LP"), QStringLiteral("Luchtpistool"),
                {QStringLiteral("B"), QStringLiteral("A")});
  TCompetitionDiscipline *kn = AddDiscipline(tree, QStringLiteral("KN"), QStringLiteral("Knielend"), {});
  TCompetitionDiscipline *multi =
      AddDiscipline(tree, QStringLiteral("3P"), QStringLiteral("Drie houdingen"), {});
  // 3P becomes a multi-discipline whose part 1 is KN. The link is kept by the competition editor,
  // not in the discipline row.
  multi->SetMultiDiscipline(1);
  competitionEditor.SetLinkedPart(*multi, 1, kn);
  TCompetitionEditorLinks links(competitionEditor);

  // The same edits are made twice, first cancelled and then confirmed. Each pass opens a new form
  // on whatever tree the previous pass left.
  for (const bool confirm : {false, true})
  {
    TfrmCompetitionDisciplines form(tree, links, ctOpenMatch, cemNew, QStringLiteral("KNSA"));
    EXPECT_EQ(Texts(form.lvDisciplines(), 1),
              (QStringList{QStringLiteral("Drie houdingen"), QStringLiteral("Knielend"),
                           QStringLiteral("Luchtpistool")}));
    // The handler is registered before ExecuteEdit below opens the form modally, and it runs while
    // the form is shown.
    AnswerModal<TfrmCompetitionDisciplines>(
        [confirm](TfrmCompetitionDisciplines &shown)
        {
          // Knielend goes; a category "J" comes under Luchtpistool.
          shown.lvDisciplines()->setCurrentItem(shown.lvDisciplines()->topLevelItem(1));
          TriggerAsEvent(*shown.Action(QStringLiteral("actDisciplineDelete")));
          // In description order row 1 was Knielend. Once it is deleted the list reads Drie
          // houdingen, Luchtpistool, so the same index now selects LP for the new category.
          shown.lvDisciplines()->setCurrentItem(shown.lvDisciplines()->topLevelItem(1));
          // The category dialog's answer is registered before actCategoryAdd opens it.
          AnswerModal<TfrmCategory>(
              [](TfrmCategory &category)
              {
                category.edCode()->setText(QStringLiteral("J"));
                category.findChild<QLineEdit *>(QStringLiteral("edDescription"))
                    ->setText(QStringLiteral("Jeugd"));
                ClickAsEvent(*category.findChild<QPushButton *>(QStringLiteral("btnOk")));
              });
          TriggerAsEvent(*shown.Action(QStringLiteral("actCategoryAdd")));
          // Column 0 holds the codes, and the deleted KN is no longer listed. Categories are
          // sorted by description, so Jeugd comes before Senioren.
          EXPECT_EQ(Texts(shown.lvDisciplines()), (QStringList{QStringLiteral("3P"), QStringLiteral("LP")}));
          EXPECT_EQ(Texts(shown.lvCategories(), 1),
                    (QStringList{QStringLiteral("Jeugd"), QStringLiteral("Senioren")}));
          // The new category is selected, with its one class.
          EXPECT_EQ(shown.lvCategories()->currentItem()->text(0), QStringLiteral("J"));
          EXPECT_EQ(Texts(shown.lvClasses()), QStringList{QStringLiteral("-")});
          ClickAsEvent(*shown.findChild<QPushButton *>(confirm ? QStringLiteral("btnOk")
                                                               : QStringLiteral("btnCancel")));
        });
    // ExecuteEdit returns true only when the form was closed with OK.
    EXPECT_EQ(form.ExecuteEdit(), confirm);
    TCompetitionDiscipline *knielend = ByCode(tree, QStringLiteral("KN"));
    TCompetitionDiscipline *pistol = ByCode(tree, QStringLiteral("LP"));
    ASSERT_NE(knielend, nullptr);
    ASSERT_NE(pistol, nullptr);
    // The count is 3 in both passes, because a confirmed delete only marks KN deleted. After
    // Cancel, KN is live again and LP is back to its one category.
    EXPECT_EQ(tree.GetCount(), 3);
    EXPECT_EQ(knielend->IsDeleted(), confirm);
    EXPECT_EQ(pistol->GetCategoryCount(), confirm ? 2 : 1);
    // The parts follow the tree given back.
    EXPECT_EQ(competitionEditor.GetLinkedPart(*ByCode(tree, QStringLiteral("3P")), 1), knielend);
  }
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

// ---- templates ---------------------------------------------------------------

class DisciplineTemplates : public CompetitionDisciplines
{
protected:
  // Builds a template discipline with one category and a fixed set of class values that later
  // tests check. Link entries of zero or below are left unset.
  static TTemplateDiscipline *AddTemplateDiscipline(TTemplate &templ, int id, const char *code,
                                                    const QStringList &classes, std::array<int, 3> links = {})
  {
    TTemplateDiscipline *discipline = templ.AddDiscipline();
    discipline->SetTemplateDisciplineID(id);
    discipline->SetDisciplineCode(QLatin1String(code));
    discipline->SetDescription(QStringLiteral("Sjabloon ") + QLatin1String(code));
    discipline->SetDisciplineID(2);
    discipline->SetTargetReaderTargetID(1);
    discipline->SetTieBreakingMethod(3);
    discipline->SetForceTenth(true);
    // The multi-discipline value follows from the links: {103, 104, 0} gives 1, three positive
    // links give 2, and a zero second link gives 0 whatever the first holds.
    discipline->SetMultiDiscipline(links[1] > 0 ? (links[2] > 0 ? 2 : 1) : 0);
    if (links[0] > 0)
      discipline->SetLinkDisciplineID1(links[0]);
    if (links[1] > 0)
      discipline->SetLinkDisciplineID2(links[1]);
    if (links[2] > 0)
      discipline->SetLinkDisciplineID3(links[2]);
    TTemplateCategory *category = discipline->AddCategory();
    // The category code is padded with trailing blanks, so Apply must match it against codes such
    // as "s".
    category->SetCategoryCode(QStringLiteral("S         "));
    category->SetDescription(QStringLiteral("Senioren"));
    for (const QString &code : classes)
    {
      TTemplateClass *cls = category->AddClass();
      cls->SetClassCode(code);
      cls->SetDescription(code);
      cls->SetShotsOnVisual(1);
      cls->SetPerformanceThreshold(999);
      cls->SetPersonalWinners(5);
      cls->SetTeamWinners(3);
      cls->SetUnlimitedSerieWinners(3);
      cls->SetChampionshipWinners(3);
    }
    return discipline;
  }
};

// Templates are ordered for the licence type. The matching template comes first, matched on
// trimmed text without regard to case ("dsb  " finds DSB), followed by ISSF. An unknown or empty
// type puts ISSF first, then KNSA. These cases depend on those templates being present in the
// database.
TEST_F(DisciplineTemplates, TheLicenceTypesTemplateComesFirstThenISSF)
{
  const struct
  {
    const char *LicenseType;
    const char *First;
    const char *Second;
  } cases[] = {
      {"KNSA", "KNSA", "ISSF"}, {"dsb  ", "DSB", "ISSF"}, {"NONE", "ISSF", "KNSA"}, {"", "ISSF", "KNSA"}};
  // A new TTemplates for each case, so no ordering carries over from the previous load.
  for (const auto &c : cases)
  {
    TTemplates templates;
    templates.LoadForCompetition(VnDatabase().GetConnection(), QLatin1String(c.LicenseType));
    ASSERT_GE(templates.GetCount(), 2);
    EXPECT_EQ(templates.GetTemplate(0)->GetDescription().trimmed(), QLatin1String(c.First)) << c.LicenseType;
    EXPECT_EQ(templates.GetTemplate(1)->GetDescription().trimmed(), QLatin1String(c.Second)) << c.LicenseType;
  }
}

// Checks made in the template form are passed up to the parents and down to the children, but
// never to siblings. Pressing OK copies only the checked rows into the tree.
TEST_F(DisciplineTemplates, CheckingAClassChecksWhatItBelongsToAndNothingBeside)
{
  TCompetitionDisciplinesBO tree;
  TDisciplineLinkMap links;
  TfrmDisciplinesAddFromTemplate form(tree, links, QStringLiteral("KNSA"));
  EXPECT_EQ(form.lvTemplates()->topLevelItem(0)->text(0).trimmed(), QStringLiteral("KNSA"));
  ASSERT_GT(form.lvClasses()->topLevelItemCount(), 0);
  // The last class item is checked, so exactly one class of the first discipline's category ends
  // up checked.
  QTreeWidgetItem *classItem = form.lvClasses()->topLevelItem(form.lvClasses()->topLevelItemCount() - 1);
  classItem->setCheckState(0, Qt::Checked);

  const TTemplate *templ = form.Templates().GetTemplate(0);
  const TTemplateDiscipline *discipline = templ->GetDiscipline(0);
  const TTemplateCategory *category = discipline->GetCategory(0);
  // Checking one class also checks its category, its discipline and its template, and the first
  // rows of the template and discipline lists show this.
  EXPECT_TRUE(templ->GetChecked());
  EXPECT_TRUE(discipline->GetChecked());
  EXPECT_TRUE(category->GetChecked());
  int checkedClasses = 0;
  for (int i = 0; i < category->GetClassCount(); ++i)
    checkedClasses += category->GetClass(i)->GetChecked() ? 1 : 0;
  EXPECT_EQ(checkedClasses, 1);
  EXPECT_EQ(form.lvTemplates()->topLevelItem(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(form.lvDisciplines()->topLevelItem(0)->checkState(0), Qt::Checked);
  if (templ->GetDisciplineCount() > 1)
  {
    EXPECT_FALSE(templ->GetDiscipline(1)->GetChecked());
  }

  // Checking a discipline checks all below it; unchecking leaves the
  // template checked.
  QTreeWidgetItem *disciplineItem = form.lvDisciplines()->topLevelItem(0);
  // Unchecking the discipline clears its category and all of its classes, while the template stays
  // checked. Checking the discipline again then checks every one of its classes.
  disciplineItem->setCheckState(0, Qt::Unchecked);
  EXPECT_FALSE(category->GetChecked());
  for (int i = 0; i < category->GetClassCount(); ++i)
    EXPECT_FALSE(category->GetClass(i)->GetChecked());
  EXPECT_TRUE(templ->GetChecked());
  disciplineItem->setCheckState(0, Qt::Checked);
  for (int i = 0; i < category->GetClassCount(); ++i)
    EXPECT_TRUE(category->GetClass(i)->GetChecked());
  EXPECT_EQ(form.lvClasses()->topLevelItem(0)->checkState(0), Qt::Checked);
  disciplineItem->setCheckState(0, Qt::Unchecked);

  // OK with one class adds that discipline, category and class only.
  form.lvCategories()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
  // The category has just been unchecked, which clears all its classes. Checking class 0 alone
  // then leaves exactly one checked path down from the template.
  form.lvClasses()->topLevelItem(0)->setCheckState(0, Qt::Checked);
  // OK adds one discipline holding one category with one class, and that class has divisor winners
  // 3.
  form.btnOkClick();
  ASSERT_EQ(tree.GetCount(), 1);
  EXPECT_EQ(tree.GetDiscipline(0)->GetDisciplineCode(), discipline->GetDisciplineCode());
  ASSERT_EQ(tree.GetDiscipline(0)->GetCategoryCount(), 1);
  ASSERT_EQ(tree.GetDiscipline(0)->GetCategory(0)->GetClassCount(), 1);
  EXPECT_EQ(tree.GetDiscipline(0)->GetCategory(0)->GetClass(0)->GetDivisorWinners(), 3);
}

// Every column of the class lists has a title (the shots on a visual and the
// performance threshold were untitled).
TEST_F(DisciplineTemplates, EveryClassColumnHasATitle)
{
  // Both class lists, the one in the disciplines window and the one in the template form, must
  // have exactly four titled columns. The last two titles are fixed texts.
  TCompetitionBO competition;
  TCompetitionEditor competitionEditor(competition, cemNew, VnDatabase().GetConnection());
  competitionEditor.Start(Now());
  TCompetitionDisciplinesBO &tree = competitionEditor.GetCompetitionDisciplines();
  TCompetitionEditorLinks editorLinks(competitionEditor);
  TfrmCompetitionDisciplines disciplines(tree, editorLinks, ctOpenMatch, cemNew, QStringLiteral("KNSA"));
  TDisciplineLinkMap links;
  TfrmDisciplinesAddFromTemplate fromTemplate(tree, links, QStringLiteral("KNSA"));
  for (QTreeWidget *list : {disciplines.lvClasses(), fromTemplate.lvClasses()})
  {
    QStringList titles;
    for (int column = 0; column < list->columnCount(); ++column)
      titles << list->headerItem()->text(column);
    ASSERT_EQ(titles.size(), 4);
    EXPECT_FALSE(titles[0].isEmpty());
    EXPECT_FALSE(titles[1].isEmpty());
    EXPECT_EQ(titles.mid(2),
              (QStringList{QStringLiteral("Schoten per visueel"), QStringLiteral("Prestatie grens")}));
  }
}

// Apply matches disciplines by code without regard to case or trailing blanks. It undeletes a
// deleted row, adds only the classes that are missing, brings along the parts of a checked
// multi-discipline even when those parts are unchecked, and links the multi-discipline to them.
TEST_F(DisciplineTemplates, ApplyAddsOnlyWhatIsMissingAndLinksTheParts)
{
  TTemplates templates;
  TTemplate *templ = templates.AddTemplate();
  templ->SetDescription(QStringLiteral("ISSF"));
  AddTemplateDiscipline(*templ, 101, "LG", {QStringLiteral("A"), QStringLiteral("B")});
  AddTemplateDiscipline(*templ, 102, "LP", {QStringLiteral("A")});
  AddTemplateDiscipline(*templ, 103, "KN", {QStringLiteral("A")});
  AddTemplateDiscipline(*templ, 104, "PR", {QStringLiteral("A")});
  TTemplateDiscipline *multi = AddTemplateDiscipline(*templ, 105, "3P", {QStringLiteral("A")}, {103, 104, 0});
  AddTemplateDiscipline(*templ, 106, "ST", {QStringLiteral("A")});
  // Every template discipline except ST is checked, so ST must not appear in the tree.
  for (int i = 0; i < templ->GetDisciplineCount(); ++i)
    if (templ->GetDiscipline(i)->GetDisciplineCode() != QLatin1String("ST"))
      templ->GetDiscipline(i)->SetChecked(true);
  // The parts of 3P come along even when unchecked.
  templ->FindByTemplateDisciplineID(103)->SetChecked(false);
  templ->FindByTemplateDisciplineID(104)->SetChecked(false);

  TCompetitionBO competition;
  competition.SetTitle(QStringLiteral("Sjablonen"));
  TCompetitionEditor competitionEditor(competition, cemNew, VnDatabase().GetConnection());
  competitionEditor.Start(Now());
  TCompetitionDisciplinesBO &tree = competitionEditor.GetCompetitionDisciplines();
  // LG is there (other case, trailing blanks) with class A; LP was deleted.
  TCompetitionDiscipline *lg =
      AddDiscipline(tree, QStringLiteral("lg   "), QStringLiteral("Eigen LG"), {QStringLiteral("a")});
  // The tree's "lg   " with category "s" and class "a" is meant to match the template's "LG",
  // padded "S" and "A". LP is added empty and marked deleted so Apply has to revive it.
  lg->GetCategory(0)->SetCategoryCode(QStringLiteral("s"));
  TCompetitionDiscipline *lp = AddDiscipline(tree, QStringLiteral("LP"), QStringLiteral("Eigen LP"), {});
  lp->MarkDeleted();
  TCompetitionEditorLinks links(competitionEditor);
  // Both trees are changed in place. The competition editor gets the multi-discipline links
  // through the links object.
  templates.Apply(tree, links);

  QStringList codes;
  for (int i = 0; i < tree.GetCount(); ++i)
    codes << tree.GetDiscipline(i)->GetDisciplineCode().trimmed();
  // Matched rows keep their place and their own spelling ("lg"). The missing ones are appended in
  // template order (KN, PR, 3P), and the unchecked ST is skipped.
  EXPECT_EQ(codes, (QStringList{QStringLiteral("lg"), QStringLiteral("LP"), QStringLiteral("KN"),
                                QStringLiteral("PR"), QStringLiteral("3P")}));
  // Found rows are not changed; only class B is new under LG.
  EXPECT_EQ(lg->GetDescription(), QStringLiteral("Eigen LG"));
  ASSERT_EQ(lg->GetCategoryCount(), 1);
  ASSERT_EQ(lg->GetCategory(0)->GetClassCount(), 2);
  // Class B is appended after the existing "a" and takes the template's personal winners 5, along
  // with divisor winners 3.
  const TCompetitionClass *b = lg->GetCategory(0)->GetClass(1);
  EXPECT_EQ(b->GetClassCode(), QStringLiteral("B"));
  EXPECT_EQ(b->GetDivisorWinners(), 3);
  EXPECT_EQ(b->GetPersonalWinners(), 5);
  // The deleted LP comes back with what the template adds below it.
  EXPECT_FALSE(lp->IsDeleted());
  // LP had no category. Once revived, it gets the template's category with its single class A.
  ASSERT_EQ(lp->GetCategoryCount(), 1);
  EXPECT_EQ(lp->GetCategory(0)->GetClassCount(), 1);
  // 3P is linked to the parts that came with it.
  TCompetitionDiscipline *threePositions = ByCode(tree, QStringLiteral("3P"));
  // Two parts and a zero third link give multi-discipline 1, as traced in AddTemplateDiscipline.
  EXPECT_EQ(threePositions->GetMultiDiscipline(), 1);
  EXPECT_EQ(competitionEditor.GetLinkedPart(*threePositions, 1), ByCode(tree, QStringLiteral("KN")));
  EXPECT_EQ(competitionEditor.GetLinkedPart(*threePositions, 2), ByCode(tree, QStringLiteral("PR")));
  EXPECT_EQ(competitionEditor.GetLinkedPart(*threePositions, 3), nullptr);
  EXPECT_EQ(ByCode(tree, QStringLiteral("KN"))->GetCategory(0)->GetClassCount(), 1);
  // The template discipline records the competition discipline made for it, which is how the links
  // from 103 and 104 are turned into KN and PR.
  EXPECT_EQ(multi->GetCompetitionDiscipline(), threePositions);

  // Applying again adds nothing.
  templates.Apply(tree, links);
  // A second Apply finds every code already in the tree, so the counts stay at 5 disciplines and 2
  // classes under LG.
  EXPECT_EQ(tree.GetCount(), 5);
  EXPECT_EQ(lg->GetCategory(0)->GetClassCount(), 2);

  // Stored by the competition editor, the links are the parts' keys.
  ASSERT_TRUE(competitionEditor.Store());
  // After Store, LinkDisciplineID1 and LinkDisciplineID2 of 3P hold the stored keys of KN and PR,
  // and the third link stays NULL. KN's class is stored with divisor winners 3.
  const int id = competition.GetCompetitionID();
  EXPECT_EQ(
      Column(QStringLiteral("SELECT p.DisciplineCode FROM CompetitionDisciplines m JOIN "
                            "CompetitionDisciplines p ON p.CompetitionDisciplineID IN (m.LinkDisciplineID1, "
                            "m.LinkDisciplineID2) WHERE m.CompetitionID = %1 AND m.DisciplineCode = '3P' "
                            "ORDER BY p.DisciplineCode")
                 .arg(id)),
      (QVariantList{QStringLiteral("KN"), QStringLiteral("PR")}));
  EXPECT_TRUE(
      IsNull(QStringLiteral("SELECT LinkDisciplineID3 FROM CompetitionDisciplines WHERE CompetitionID = %1 "
                            "AND DisciplineCode = '3P'")
                 .arg(id)));
  EXPECT_EQ(Count(QStringLiteral("FROM CompetitionDisciplines WHERE CompetitionID = %1").arg(id)), 5);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT cl.DivisorWinners FROM Classes cl JOIN Categories c ON c.CategoryID = "
                           "cl.CategoryID JOIN CompetitionDisciplines d ON d.CompetitionDisciplineID = "
                           "c.CompetitionDisciplineID WHERE d.CompetitionID = %1 AND d.DisciplineCode = 'KN'")
                .arg(id))
          .toInt(),
      3);
}

// The whole road: the competition editor's disciplines button, a template
// discipline checked and applied, both windows confirmed, the tree stored.
TEST_F(DisciplineTemplates, FromTheCompetitionEditorIntoTheDatabase)
{
  // The settings form opens the disciplines step through this hook. The lambda opens the real
  // disciplines form, with links on the editor, for the editor's tree. The hook is set back to
  // nullptr afterwards.
  CompetitionSettingsDialogs().Disciplines =
      [](TCompetitionEditor &editor, TCompetitionType kind, const QString &licenseType)
  {
    TCompetitionEditorLinks links(editor);
    TfrmCompetitionDisciplines::Execute(editor.GetCompetitionDisciplines(), links, kind, editor.GetMode(),
                                        licenseType);
  };
  TCompetitionBO competition;
  TfrmCompetitionSettings settings(competition, cemNew);
  settings.PrepareEdit();
  settings.edCompetitionTitle()->setText(QStringLiteral("Uit sjabloon"));
  QString code;
  int classes = 0;
  // The handlers are nested. The disciplines handler registers the template handler before it
  // triggers actAddFromTemplate, and the outer handler is in place before btnClasses opens the
  // disciplines form.
  AnswerModal<TfrmCompetitionDisciplines>(
      [&](TfrmCompetitionDisciplines &disciplines)
      {
        AnswerModal<TfrmDisciplinesAddFromTemplate>(
            [&](TfrmDisciplinesAddFromTemplate &templates)
            {
              // The competition's licence type KNSA comes first.
              EXPECT_EQ(templates.lvTemplates()->topLevelItem(0)->text(0).trimmed(), QStringLiteral("KNSA"));
              QTreeWidgetItem *first = templates.lvDisciplines()->topLevelItem(0);
              code = first->text(0).trimmed();
              first->setCheckState(0, Qt::Checked);
              // The class count shown for the checked discipline gives the lower bound for the
              // number of classes stored below.
              classes = templates.lvClasses()->topLevelItemCount();
              ClickAsEvent(*templates.findChild<QPushButton *>(QStringLiteral("btnOk")));
            });
        TriggerAsEvent(*disciplines.Action(QStringLiteral("actAddFromTemplate")));
        EXPECT_EQ(Texts(disciplines.lvDisciplines()), QStringList{code});
        ClickAsEvent(*disciplines.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  // btnClasses runs the hook and with it the whole window chain above. OK on the settings form
  // then stores the competition.
  ClickAsEvent(*settings.findChild<QPushButton *>(QStringLiteral("btnClasses")));
  ClickAsEvent(*settings.findChild<QPushButton *>(QStringLiteral("btnOk")));
  CompetitionSettingsDialogs().Disciplines = nullptr;
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  const int id = competition.GetCompetitionID();
  ASSERT_GT(id, 0);
  ASSERT_FALSE(code.isEmpty());
  // Only the one checked discipline is stored, under the code that was read from the template
  // list.
  EXPECT_EQ(Column(QStringLiteral(
                       "SELECT TRIM(DisciplineCode) FROM CompetitionDisciplines WHERE CompetitionID = %1")
                       .arg(id)),
            QVariantList{code});
  EXPECT_GE(classes, 1);
  EXPECT_GE(Count(QStringLiteral(
                      "FROM Classes cl JOIN Categories c ON c.CategoryID = cl.CategoryID JOIN "
                      "CompetitionDisciplines d ON d.CompetitionDisciplineID = c.CompetitionDisciplineID "
                      "WHERE d.CompetitionID = %1")
                      .arg(id)),
            classes);
}

// A template stored as a tree: every level passes its new key down.
TEST_F(DisciplineTemplates, StoredTemplateTreeKeepsItsParentKeys)
{
  // Storing a template has to pass each new key down: the template ID to its disciplines, each
  // discipline ID to its category, and each category ID to its classes. The join count of 2
  // classes shows that the whole chain holds.
  TTemplates templates;
  TTemplate *templ = templates.AddTemplate();
  templ->SetDescription(QStringLiteral("Eigen sjabloon"));
  AddTemplateDiscipline(*templ, 0, "LG", {QStringLiteral("A"), QStringLiteral("B")});
  // The discipline's key field is cleared and the category is reset to its defaults, so Store
  // inserts these rows and assigns new keys. The category code is set again after the reset.
  templ->GetDiscipline(0)->FieldByName(u"TemplateDisciplineID").Clear();
  templ->GetDiscipline(0)->GetCategory(0)->SetDefaults();
  templ->GetDiscipline(0)->GetCategory(0)->SetCategoryCode(QStringLiteral("S"));
  // Store comes from the fixture and returns whether the template tree was written.
  ASSERT_TRUE(Store(*templ));
  const int id = templ->GetTemplateID();
  ASSERT_GT(id, 0);
  EXPECT_EQ(
      Count(QStringLiteral("FROM TemplateClasses tc JOIN TemplateCategories c ON c.TemplateCategoryID = "
                           "tc.TemplateCategoryID JOIN TemplateDisciplines d ON d.TemplateDisciplineID = "
                           "c.TemplateDisciplineID WHERE d.TemplateID = %1")
                .arg(id)),
      2);

  TTemplates loaded;
  // Loading by the description "eigen sjabloon " puts this template first, matched without regard
  // to case or the trailing blank, and it comes back with its one discipline and two classes.
  loaded.LoadForCompetition(VnDatabase().GetConnection(), QStringLiteral("eigen sjabloon "));
  ASSERT_EQ(loaded.GetTemplate(0)->GetTemplateID(), id);
  ASSERT_EQ(loaded.GetTemplate(0)->GetDisciplineCount(), 1);
  EXPECT_EQ(loaded.GetTemplate(0)->GetDiscipline(0)->GetCategory(0)->GetClassCount(), 2);
}

} // namespace

} // namespace competition_disciplines_test
