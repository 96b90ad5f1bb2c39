// The discipline, category and class dialogs driven as the user does: the
// series size that follows the shots, the checks of OK, NULL versus 0, the
// options hidden outside an open match and stored values that a list does
// not offer.

#include "setup_fixture.h"

#include "support/event_handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "model/competition_disciplines_bo.h"
#include "setup/discipline_links.h"
#include "setup/ui/category_form.h"
#include "setup/ui/class_form.h"
#include "setup/ui/competition_discipline_form.h"

namespace discipline_dialogs_test
{

namespace
{

// Helpers that drive the dialogs through their widgets and sent events, so each check passes
// through the same slots and validators that the user's clicks and keystrokes reach.
class DisciplineDialogs : public SetupTest
{
protected:
  // Looks a widget up by its object name. A missing name records a failure that carries the name,
  // but the test goes on and the null pointer is still handed back to the caller.
  template <class T> static T *Child(QWidget &form, const char *name)
  {
    T *child = form.findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  // Picks the item by its data, not by its text. ASSERT_GE in a void helper only leaves the
  // helper, so the calling test goes on after the failure is recorded.
  static void SelectValue(QComboBox *combo, int value)
  {
    const int index = combo->findData(value);
    ASSERT_GE(index, 0) << value;
    combo->setCurrentIndex(index);
  }

  static void Ok(QDialog &form) { ClickAsEvent(*Child<QPushButton>(form, "btnOk")); }

  // Each character goes in as a key press with key code 0 and the character as its text. The line
  // edit's own input handling then accepts or drops each character one by one, as it would for
  // real typing.
  static void Type(QLineEdit *edit, const QString &keys)
  {
    for (const QChar ch : keys)
    {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(edit, &press);
    }
  }

  // The height the dialog takes with its layout settled.
  static int SettledHeight(QDialog &form)
  {
    // Activating the layout first makes the size hint reflect the panels' current visibility, so
    // two dialogs can be compared by height.
    form.layout()->activate();
    return form.sizeHint().height();
  }
};

TEST_F(DisciplineDialogs, SerieSizeFollowsThePersonalShots)
{
  // StartSize is the serie size stored before the dialog opens, and Chosen lists the personal shot
  // counts selected in turn. The last two fields are the expected stored results. For example,
  // {10, {13}, 10, 3} keeps a serie of 10 and excludes 3 worst shots. In {10, {13, 40}, 10, 0},
  // the second pick of 40 brings the exclusion back to 0.
  const struct
  {
    int StartSize;
    std::vector<int> Chosen;
    int SerieSize;
    int Exclude;
  } cases[] = {
      {10, {13}, 10, 3}, {10, {13, 40}, 10, 0}, {10, {125}, 25, 0}, {10, {150}, 30, 0},
      {10, {4}, 4, 0},   {10, {24}, 6, 0},      {10, {25}, 5, 0},   {25, {25}, 25, 0},
      {30, {25}, 30, 0}, {10, {12}, 6, 0},      {30, {60}, 30, 0},  {30, {40}, 10, 0},
  };
  for (const auto &c : cases)
  {
    TCompetitionCategory category;
    category.SetCategoryCode(QStringLiteral("S"));
    category.SetPersonalShots(20);
    category.SetSerieSize(c.StartSize);
    // The form edits the category it is given. The values land in it only through the OK click
    // below.
    TfrmCategory form(category, ctOpenMatch);
    for (const int shots : c.Chosen)
      SelectValue(form.cbPersonalShots(), shots);
    Ok(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(category.GetSerieSize(), c.SerieSize) << c.Chosen.back() << " from " << c.StartSize;
    EXPECT_EQ(category.GetExcludeWorstShots(), c.Exclude) << c.Chosen.back();
  }
  // Checked once after all twelve cases: none of the chosen counts may raise a warning.
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DisciplineDialogs, CategoryChecksWarnInOrderAndWriteNothing)
{
  TCompetitionCategory category;
  category.SetCategoryCode(QString());
  // Every field here is out of range or in conflict with another, so each check the dialog makes
  // has something to report.
  category.SetPersonalShots(200);
  category.SetSerieSize(2);
  category.SetShootersInTeam(4);
  category.SetMaxShootersInTeam(3);
  category.SetDescription(QStringLiteral("Junioren"));
  TfrmCategory form(category, ctOpenMatch);
  Child<QLineEdit>(form, "edDescription")->setText(QStringLiteral("Veranderd"));
  Ok(form);
  // The four warnings are expected in a fixed order: shots, serie size, code, then the team
  // counts.
  ASSERT_EQ(Messages.size(), 4) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(Messages.at(0), QStringLiteral("Het aantal schoten moet tussen 3 en 150 liggen"));
  EXPECT_EQ(Messages.at(1), QStringLiteral("De serie grootte moet tussen 3 en 30 liggen"));
  EXPECT_EQ(Messages.at(2), QStringLiteral("Code is verplicht"));
  EXPECT_EQ(Messages.at(3),
            QStringLiteral("Aantal team deelnemers kan niet hoger zijn als maximum team deelnemers"));
  // After a rejected OK the edited description must not reach the category, so no field is written
  // while any check fails.
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(category.GetDescription(), QStringLiteral("Junioren"));
}

TEST_F(DisciplineDialogs, CategoryTeamSizesAndAges)
{
  const struct
  {
    const char *Shooters;
    const char *Maximum;
    // Four shooters against a maximum of three is rejected with one warning. Equal counts are
    // accepted, and so are two empty edits.
    bool Accepted;
  } teams[] = {{"4", "3", false}, {"3", "3", true}, {"", "", true}};
  for (const auto &team : teams)
  {
    // Cleared on each pass, since each case expects its own count of warnings.
    Messages.clear();
    TCompetitionCategory category;
    category.SetCategoryCode(QStringLiteral("S"));
    TfrmCategory form(category, ctOpenMatch);
    Child<QLineEdit>(form, "edShootersInTeam")->setText(QLatin1String(team.Shooters));
    Child<QLineEdit>(form, "edMaxShootersInTeam")->setText(QLatin1String(team.Maximum));
    Ok(form);
    EXPECT_EQ(form.result() == QDialog::Accepted, team.Accepted) << team.Shooters << "/" << team.Maximum;
    EXPECT_EQ(Messages.size(), team.Accepted ? 0 : 1);
  }

  TCompetitionCategory category;
  category.SetCategoryCode(QStringLiteral("S"));
  category.SetMinimumAge(12);
  category.SetMaximumAge(20);
  TfrmCategory form(category, ctOpenMatch);
  // An emptied edit must store NULL, while a typed 0 must store the number 0 and not NULL.
  Child<QLineEdit>(form, "edMinimumAge")->clear();
  Child<QLineEdit>(form, "edMaximumAge")->setText(QStringLiteral("0"));
  Ok(form);
  EXPECT_TRUE(category.IsMinimumAgeNull());
  ASSERT_FALSE(category.IsMaximumAgeNull());
  EXPECT_EQ(category.GetMaximumAge(), 0);
}

TEST_F(DisciplineDialogs, StoredValuesTheListsDoNotOfferAreKept)
{
  TCompetitionCategory category;
  category.SetCategoryCode(QStringLiteral("S"));
  // 35 and 7 are values that the combo lists are not expected to hold, yet the stored values must
  // survive an unchanged OK.
  category.SetPersonalShots(35);
  category.SetTeamShots(35);
  category.SetSerieSize(7);
  {
    TfrmCategory form(category, ctOpenMatch);
    // The combo still shows the stored count, even though it is not one of its list items.
    EXPECT_EQ(form.cbPersonalShots()->currentText(), QStringLiteral("35"));
    Ok(form);
  }
  EXPECT_EQ(category.GetPersonalShots(), 35);
  EXPECT_EQ(category.GetTeamShots(), 35);
  EXPECT_EQ(category.GetSerieSize(), 7);
  {
    // Another count picked replaces it.
    TfrmCategory form(category, ctOpenMatch);
    SelectValue(form.cbPersonalShots(), 40);
    Ok(form);
  }
  EXPECT_EQ(category.GetPersonalShots(), 40);

  // The same rule holds for the class dialog: an unchanged OK keeps 20 shots on visual.
  TCompetitionClass cls;
  cls.SetClassCode(QStringLiteral("A"));
  cls.SetShotsOnVisual(20);
  {
    TfrmClass form(cls, ctOpenMatch);
    Ok(form);
  }
  EXPECT_EQ(cls.GetShotsOnVisual(), 20);

  TCompetitionDisciplinesBO tree;
  TCompetitionDiscipline *discipline = tree.AddDiscipline();
  discipline->SetDisciplineCode(QStringLiteral("LG"));
  // The target reader id and the tie-breaking method are values the discipline dialog's lists are
  // not expected to offer, and both must be kept.
  discipline->SetTargetReaderTargetID(12);
  discipline->SetTieBreakingMethod(9);
  TDisciplineLinkMap links;
  {
    TfrmCompetitionDiscipline form(tree, *discipline, ctOpenMatch, links);
    Ok(form);
  }
  EXPECT_EQ(discipline->GetTargetReaderTargetID(), 12);
  // The qualified call reads the base class version, so no override in TCompetitionDiscipline
  // takes part in the check.
  EXPECT_EQ(discipline->TCompetitionDisciplineWrapper::GetTieBreakingMethod(), 9);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DisciplineDialogs, ClassChecksTheCodeAndReadsEmptyNumbersAsZero)
{
  TCompetitionClass cls;
  TfrmClass form(cls, ctOpenMatch);
  // A class with no code is refused, with the code warning as the only message.
  Ok(form);
  EXPECT_EQ(Messages, QStringList{QStringLiteral("Code is verplicht")});
  EXPECT_NE(form.result(), QDialog::Accepted);

  // The same refused form is used again. setText puts text in without validating it, so "abc"
  // reaches the edit even though typing could not produce it.
  Child<QLineEdit>(form, "edCode")->setText(QStringLiteral("A"));
  Child<QLineEdit>(form, "edPersonalWinners")->clear();
  Child<QLineEdit>(form, "edPerformanceThreshold")->setText(QStringLiteral("abc"));
  Ok(form);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(cls.GetClassCode(), QStringLiteral("A"));
  // An empty edit and text that is not a number both read as 0. The untouched team winners edit is
  // expected to give 3.
  EXPECT_EQ(cls.GetPersonalWinners(), 0);
  EXPECT_EQ(cls.GetPerformanceThreshold(), 0);
  EXPECT_EQ(cls.GetTeamWinners(), 3);
}

TEST_F(DisciplineDialogs, OpenMatchOptionsHideOutsideAnOpenMatchAndKeepTheirValues)
{
  // Category: the two extra tenths.
  {
    TCompetitionCategory category;
    category.SetCategoryCode(QStringLiteral("S"));
    category.SetUnlimitedSerieTenth(true);
    category.SetChampionshipTenth(true);
    // The same category is shown in an open match dialog and a league dialog, so the two can be
    // compared widget by widget.
    TfrmCategory open(category, ctOpenMatch);
    TfrmCategory league(category, ctLeagueMatch);
    EXPECT_TRUE(Child<QWidget>(league, "pnlAdvancedOptions")->isHidden());
    EXPECT_FALSE(Child<QWidget>(open, "pnlAdvancedOptions")->isHidden());
    EXPECT_LT(SettledHeight(league), SettledHeight(open));
    // OK in the league dialog must leave both true flags set. The hidden options are neither read
    // back as false nor reset.
    Ok(league);
    EXPECT_TRUE(category.GetUnlimitedSerieTenth());
    EXPECT_TRUE(category.GetChampionshipTenth());
  }
  // Class: threshold and three winners counts.
  {
    TCompetitionClass cls;
    cls.SetClassCode(QStringLiteral("A"));
    cls.SetPerformanceThreshold(500);
    cls.SetUnlimitedSerieWinners(4);
    cls.SetChampionshipWinners(5);
    cls.SetDivisorWinners(7);
    TfrmClass open(cls, ctOpenMatch);
    TfrmClass league(cls, ctLeagueMatch);
    EXPECT_TRUE(Child<QWidget>(league, "pnlAdvancedOptions1")->isHidden());
    EXPECT_TRUE(Child<QWidget>(league, "pnlAdvancedOptions2")->isHidden());
    // Both class panels hidden make the league dialog shorter than the open one.
    EXPECT_LT(SettledHeight(league), SettledHeight(open));
    Ok(league);
    EXPECT_EQ(cls.GetPerformanceThreshold(), 500);
    EXPECT_EQ(cls.GetUnlimitedSerieWinners(), 4);
    EXPECT_EQ(cls.GetChampionshipWinners(), 5);
    EXPECT_EQ(cls.GetDivisorWinners(), 7);
  }
  // Discipline: the divisor values are not written at all.
  {
    TCompetitionDisciplinesBO tree;
    TCompetitionDiscipline *discipline = tree.AddDiscipline();
    discipline->SetDivisorMaximumScore(250);
    discipline->SetDivisorFactor(1.5);
    TDisciplineLinkMap links;
    TfrmCompetitionDiscipline open(tree, *discipline, ctOpenMatch, links);
    // This second dialog is built with ctSimpleMatch, and its divisor panel is expected to be
    // hidden.
    TfrmCompetitionDiscipline league(tree, *discipline, ctSimpleMatch, links);
    EXPECT_TRUE(Child<QWidget>(league, "pnlDivisor")->isHidden());
    EXPECT_LT(SettledHeight(league), SettledHeight(open));
    // The hidden maximum edit is emptied, yet 250 must stay after OK, so a hidden divisor edit is
    // not read at all.
    Child<QLineEdit>(league, "edDivisorMaximumScore")->clear();
    Ok(league);
    EXPECT_EQ(discipline->GetDivisorMaximumScore(), 250);
    EXPECT_DOUBLE_EQ(discipline->GetDivisorFactor(), 1.5);
  }
}

TEST_F(DisciplineDialogs, DivisorValuesStoreNullOrTheNumber)
{
  // The maximum and the factor treat 0 differently. A maximum of "0" stores NULL, a factor of "0"
  // stores 0.0, and an empty edit stores NULL for both.
  const struct
  {
    const char *Maximum;
    const char *Factor;
    bool MaximumNull;
    int MaximumValue;
    bool FactorNull;
    double FactorValue;
  } cases[] = {
      {"0", "0", true, 0, false, 0.0},
      {"", "", true, 0, true, 0.0},
      {"120", "2", false, 120, false, 2.0},
  };
  for (const auto &c : cases)
  {
    TCompetitionDisciplinesBO tree;
    TCompetitionDiscipline *discipline = tree.AddDiscipline();
    TDisciplineLinkMap links;
    TfrmCompetitionDiscipline form(tree, *discipline, ctOpenMatch, links);
    Child<QLineEdit>(form, "edDivisorMaximumScore")->setText(QLatin1String(c.Maximum));
    Child<QLineEdit>(form, "edDivisorFactor")->setText(QLatin1String(c.Factor));
    Ok(form);
    EXPECT_EQ(discipline->IsDivisorMaximumScoreNull(), c.MaximumNull) << c.Maximum;
    // The value is compared only when the field is not NULL.
    if (!c.MaximumNull)
    {
      EXPECT_EQ(discipline->GetDivisorMaximumScore(), c.MaximumValue);
    }
    EXPECT_EQ(discipline->IsDivisorFactorNull(), c.FactorNull) << c.Factor;
    if (!c.FactorNull)
    {
      EXPECT_DOUBLE_EQ(discipline->GetDivisorFactor(), c.FactorValue);
    }
  }
}

TEST_F(DisciplineDialogs, NumberEditsTakeOnlyWhatTheyHold)
{
  TCompetitionDisciplinesBO tree;
  TCompetitionDiscipline *discipline = tree.AddDiscipline();
  TDisciplineLinkMap links;
  TfrmCompetitionDiscipline form(tree, *discipline, ctOpenMatch, links);
  QLineEdit *factor = Child<QLineEdit>(form, "edDivisorFactor");
  factor->clear();
  // Either ',' or '.' may be typed as the decimal point and becomes the user's separator, while a
  // second point and the letter are dropped. So "1,5a.2" gives 1, separator, 52.
  Type(factor, QStringLiteral("1,5a.2"));
  const QString separator = QString(UserDecimalSeparator());
  EXPECT_EQ(factor->text(), QStringLiteral("1") + separator + QStringLiteral("52"));
  QLineEdit *maximum = Child<QLineEdit>(form, "edDivisorMaximumScore");
  maximum->clear();
  // The whole-number edit keeps only the digits: "1x2,3" gives 123.
  Type(maximum, QStringLiteral("1x2,3"));
  EXPECT_EQ(maximum->text(), QStringLiteral("123"));

  TCompetitionCategory category;
  TfrmCategory categoryForm(category, ctOpenMatch);
  QLineEdit *age = Child<QLineEdit>(categoryForm, "edMinimumAge");
  age->clear();
  // The age edit drops the minus sign, so a negative age cannot be typed.
  Type(age, QStringLiteral("1-8"));
  EXPECT_EQ(age->text(), QStringLiteral("18"));
}

TEST_F(DisciplineDialogs, LinksOfferOtherPlainDisciplinesAndFollowThePositions)
{
  TCompetitionDisciplinesBO tree;
  const auto add = [&tree](const char *code, int multi)
  {
    TCompetitionDiscipline *discipline = tree.AddDiscipline();
    discipline->SetDisciplineCode(QLatin1String(code));
    discipline->SetDescription(QLatin1String(code));
    discipline->SetMultiDiscipline(multi);
    return discipline;
  };
  // 3P is the discipline being edited. OTHER3P is itself a multi discipline, and GONE is deleted.
  // Only KN and PR should be offered as links.
  TCompetitionDiscipline *multi = add("3P", 0);
  TCompetitionDiscipline *kneeling = add("KN", 0);
  add("OTHER3P", 2);
  TCompetitionDiscipline *gone = add("GONE", 0);
  gone->MarkDeleted();
  TCompetitionDiscipline *prone = add("PR", 0);
  TDisciplineLinkMap links;
  // Position 3 is linked before the dialog opens, so the form must show an existing link.
  links.SetLinkedPart(*multi, 3, prone);

  TfrmCompetitionDiscipline form(tree, *multi, ctOpenMatch, links);
  QStringList offered;
  for (int i = 0; i < form.cbLink(1)->count(); ++i)
    offered << form.cbLink(1)->itemText(i);
  EXPECT_EQ(offered, (QStringList{QStringLiteral("KN"), QStringLiteral("PR")}));
  // Link 1 has no link stored, so it starts with no item selected.
  EXPECT_EQ(form.cbLink(1)->currentIndex(), -1);
  EXPECT_EQ(form.cbLink(3)->currentText(), QStringLiteral("PR"));

  // Index 1 enables links 1 and 2 only, and index 2 enables link 3 as well. After OK, index 1 is
  // stored as multi discipline 1.
  form.cbMultiDiscipline()->setCurrentIndex(1);
  EXPECT_TRUE(form.cbLink(1)->isEnabled());
  EXPECT_TRUE(form.cbLink(2)->isEnabled());
  EXPECT_FALSE(form.cbLink(3)->isEnabled());
  form.cbMultiDiscipline()->setCurrentIndex(2);
  EXPECT_TRUE(form.cbLink(3)->isEnabled());
  form.cbMultiDiscipline()->setCurrentIndex(1);

  form.cbLink(1)->setCurrentIndex(form.cbLink(1)->findText(QStringLiteral("KN")));
  // Delete in a link clears it.
  form.cbLink(2)->setCurrentIndex(0);
  // A Delete key press on the combo must clear its selection, and after OK the position is stored
  // as no link.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(form.cbLink(2), &del);
  EXPECT_EQ(form.cbLink(2)->currentIndex(), -1);
  Ok(form);
  EXPECT_EQ(multi->GetMultiDiscipline(), 1);
  EXPECT_EQ(links.GetLinkedPart(*multi, 1), kneeling);
  EXPECT_EQ(links.GetLinkedPart(*multi, 2), nullptr);
  // Link 3 stays disabled with two positions, and is written all the same.
  EXPECT_EQ(links.GetLinkedPart(*multi, 3), prone);
  // An empty part text takes the linked discipline's description.
  EXPECT_EQ(multi->GetDescriptionDiscipline1(), QStringLiteral("KN"));
}

} // namespace

} // namespace discipline_dialogs_test
