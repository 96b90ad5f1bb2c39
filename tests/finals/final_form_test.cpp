// The final dialog driven as the user does, against a real database: the
// type list, what choosing a type and typing finalists put in, the checks
// in one error box, and the store in one transaction.

#include "finals_fixture.h"

#include "support/event_handlers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "finals/final_types.h"
#include "finals/ui/final_form.h"

namespace final_form_test
{

namespace
{

// Fixture for the final dialog. Its helpers change widgets through RunAsEvent or ClickAsEvent,
// with the widget as target, so the form's own handlers run before the test reads the fields back.
class FinalForm : public FinalsTest
{
protected:
  // Collects the texts in display order. Comparing whole lists checks both the order and that no
  // entry is extra or missing.
  static QStringList Items(const QComboBox *combo)
  {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
      items << combo->itemText(i);
    return items;
  }

  // Finds the entry by its item data, the type number, rather than by its text, so callers pass
  // numbers such as 6 or ftElimination2017. A number that is not in the list stops the helper with
  // a failed assertion.
  static void ChooseType(TfrmFinal &form, int type)
  {
    QComboBox *types = form.cbFinalType();
    const int index = types->findData(type);
    ASSERT_GE(index, 0);
    RunAsEvent(*types, [types, index] { types->setCurrentIndex(index); });
  }

  // Puts the whole text into the field in one step, not key by key, so the form reacts to the
  // final value only.
  static void TypeFinalists(TfrmFinal &form, const QString &text)
  {
    QLineEdit *edit = form.edParticipants();
    RunAsEvent(*edit, [edit, text] { edit->setText(text); });
  }

  // Finds the entry by its visible text, double spaces included. If the text is not found, the
  // failure message names it.
  static void Choose(QComboBox *combo, const QString &text)
  {
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    RunAsEvent(*combo, [combo, index] { combo->setCurrentIndex(index); });
  }

  static void ClickOk(TfrmFinal &form)
  {
    // Finds the button by its object name rather than through an accessor.
    ClickAsEvent(*form.findChild<QPushButton *>(QStringLiteral("btnOk")));
  }

  // A new, unstored final for the fixture's Competition; it starts with no FinalID.
  void InitFinal(TFinalBO &final) { InitNewFinal(final, Competition); }
};

TEST_F(FinalForm, ShowsTheTypesDisciplinesAndClassesInTheirOrder)
{
  TFinalBO final;
  InitFinal(final);
  final.SetClassID(ClassB);
  TfrmFinal form(final);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Finale instellingen"));
  EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblDescription"))->text(),
            QStringLiteral("Omschrijving"));
  EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblFinalType"))->text(), QStringLiteral("Final type"));
  EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblParticipants"))->text(),
            QStringLiteral("Deelnemers"));
  EXPECT_EQ(form.edDescription()->maxLength(), 40);
  EXPECT_EQ(form.edParticipants()->maxLength(), 2);

  // The display order does not follow the type numbers. Taken together with the next check,
  // "Elimination" carries 5 and "Normal" carries 0.
  EXPECT_EQ(Items(form.cbFinalType()),
            (QStringList{"Elimination Mixed Team", "Elimination", "Elimination (3 shot series)",
                         "Elimination 3P", "Normal", "Shoot Off", "Open"}));
  std::vector<int> values;
  for (int i = 0; i < form.cbFinalType()->count(); ++i)
    values.push_back(form.cbFinalType()->itemData(i).toInt());
  EXPECT_EQ(values, (std::vector<int>{6, 5, 3, 4, 0, 1, 2}));
  EXPECT_EQ(form.cbFinalType()->currentText(), QStringLiteral("Normal"));

  EXPECT_EQ(Items(form.cbDiscipline()), (QStringList{"Geen", "Luchtgeweer  (LG)", "Luchtpistool  (LP)"}));
  // The final's class is ClassB, so the form opens on that class's discipline and on "Senioren -
  // B".
  EXPECT_EQ(form.cbDiscipline()->currentText(), QStringLiteral("Luchtgeweer  (LG)"));
  EXPECT_EQ(Items(form.cbClass()), (QStringList{"Geen", "Junioren", "Senioren - A", "Senioren - B"}));
  EXPECT_EQ(form.cbClass()->currentText(), QStringLiteral("Senioren - B"));
  EXPECT_EQ(form.GetClassID(), ClassB);
  // A new final opens with 8 finalists, 10 shots and a shot list that can be changed.
  EXPECT_EQ(form.edParticipants()->text(), QStringLiteral("8"));
  EXPECT_EQ(form.cbShots()->currentText(), QStringLiteral("10"));
  EXPECT_EQ(Items(form.cbShots()), (QStringList{"5", "10", "20", "24", "45"}));
  EXPECT_TRUE(form.cbShots()->isEnabled());

  // Another discipline shows its classes without the final's class; back
  // again the final's class is chosen once more.
  Choose(form.cbDiscipline(), QStringLiteral("Luchtpistool  (LP)"));
  // Luchtpistool offers only "Geen" and "Senioren - C". The chosen class falls back to "Geen",
  // which GetClassID reports as -1.
  EXPECT_EQ(Items(form.cbClass()), (QStringList{"Geen", "Senioren - C"}));
  EXPECT_EQ(form.cbClass()->currentText(), QStringLiteral("Geen"));
  EXPECT_EQ(form.GetClassID(), -1);
  Choose(form.cbDiscipline(), QStringLiteral("Geen"));
  // With no discipline only "Geen" is left for the class, and the discipline ID is -1 as well.
  EXPECT_EQ(Items(form.cbClass()), QStringList{"Geen"});
  EXPECT_EQ(form.GetCompetitionDisciplineID(), -1);
  Choose(form.cbDiscipline(), QStringLiteral("Luchtgeweer  (LG)"));
  // Going back to Luchtgeweer chooses "Senioren - B" again, because the form still goes by the
  // final's own class.
  EXPECT_EQ(form.cbClass()->currentText(), QStringLiteral("Senioren - B"));
}

// Choosing a type, then typing finalists: what the finalist field and the
// shot list show, and whether the list may be changed.
TEST_F(FinalForm, TypeAndFinalistsSetTheShots)
{
  // Each row gives the type shown first, the typed input, the chosen type, and what should then be
  // shown. For example, type 3 gives 8 finalists and 20 shots, and 12 typed afterwards gives 28
  // shots. Every row for types 3 and 6 fits twice the finalists plus four, such as 16 giving 36.
  // For type 5, 13 gives 34, but 5 still gives 24.
  const struct
  {
    int before;             // the type shown first
    const char *typedFirst; // finalists typed before choosing, or nullptr
    int type;
    const char *typedAfter; // finalists typed after choosing, or nullptr
    const char *finalists;
    const char *shots;
    bool enabled;
  } cases[] = {
      {0, nullptr, 6, nullptr, "10", "24", false}, {0, nullptr, 6, "16", "16", "36", false},
      {0, nullptr, 3, nullptr, "8", "20", false},  {0, nullptr, 3, "12", "12", "28", false},
      {0, nullptr, 3, "20", "20", "36", false},    {0, nullptr, 5, "5", "5", "24", false},
      {0, nullptr, 5, "13", "13", "34", false},    {0, nullptr, 4, nullptr, "8", "45", false},
      {0, nullptr, 4, "12", "12", "45", false},    {0, "12", 1, nullptr, "12", "5", true},
      {6, "14", 0, nullptr, "8", "10", true},      {3, nullptr, 2, nullptr, "8", "10", true},
      {0, nullptr, 0, "", "", "10", true},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(testing::Message() << "type " << c.before << " -> " << c.type << ", typed "
                                    << (c.typedAfter ? c.typedAfter : "-"));
    // A fresh final and form for each case, so nothing typed in one case carries into the next.
    TFinalBO final;
    InitFinal(final);
    final.SetFinalType(c.before);
    TfrmFinal form(final);
    // Input typed before the type is chosen: type 1 keeps the 12 that was typed, but going from
    // type 6 to type 0 replaces the 14 with 8.
    if (c.typedFirst)
      TypeFinalists(form, QLatin1String(c.typedFirst));
    ChooseType(form, c.type);
    if (c.typedAfter)
      TypeFinalists(form, QLatin1String(c.typedAfter));
    EXPECT_EQ(form.GetFinalType(), c.type);
    EXPECT_EQ(form.edParticipants()->text(), QLatin1String(c.finalists));
    EXPECT_EQ(form.cbShots()->currentText(), QLatin1String(c.shots));
    EXPECT_EQ(form.cbShots()->isEnabled(), c.enabled);
  }
}

TEST_F(FinalForm, TypingTakesDigitsOnly)
{
  TFinalBO final;
  InitFinal(final);
  TfrmFinal form(final);
  // Shown and focused so that the key events reach the line edit as a user's typing would.
  form.show();
  form.edParticipants()->clear();
  form.edParticipants()->setFocus();
  for (const QString &key :
       {QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("-"), QStringLiteral("2")})
  {
    // The key code is 0, so only the text of each event counts. Here "x" and "-" are dropped and
    // "1" and "2" give "12".
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
    QApplication::sendEvent(form.edParticipants(), &press);
  }
  EXPECT_EQ(form.edParticipants()->text(), QStringLiteral("12"));
}

// A stored final shows its own shot count: types 3 and 4 keep a count that
// is no entry and lock the list; types 5 and 6 open with the list free.
TEST_F(FinalForm, StoredFinalsShowTheirShots)
{
  // A stored shot count that is not in the list is added at its end, as with 47, 28 and 25. Type 0
  // with 12 shots instead selects "5" without adding an entry, and type 9 shows its own 10 with
  // the list free.
  const struct
  {
    int type, finalists, shots;
    QStringList items;
    const char *selected;
    bool enabled;
  } cases[] = {
      {4, 8, 47, {"5", "10", "20", "24", "45", "47"}, "47", false},
      {3, 12, 28, {"5", "10", "20", "24", "45", "28"}, "28", true},
      {3, 8, 25, {"5", "10", "20", "24", "45", "25"}, "25", false},
      {5, 8, 24, {"5", "10", "20", "24", "45"}, "24", true},
      {6, 12, 28, {"5", "10", "20", "24", "45", "28"}, "28", true},
      {0, 8, 12, {"5", "10", "20", "24", "45"}, "5", true},
      {9, 8, 10, {"5", "10", "20", "24", "45"}, "10", true},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", shots " << c.shots);
    TFinalBO final;
    // NewFinal inserts the row with these values, and Load reads it back, so the form starts from
    // what the database holds.
    final.SetFinalID(NewFinal(c.type, c.finalists, c.shots));
    ASSERT_TRUE(Load(final));
    TfrmFinal form(final);
    EXPECT_EQ(Items(form.cbShots()), c.items);
    EXPECT_EQ(form.cbShots()->currentText(), QLatin1String(c.selected));
    EXPECT_EQ(form.cbShots()->isEnabled(), c.enabled);
    EXPECT_EQ(form.edParticipants()->text(), QString::number(c.finalists));
  }
}

// Every fault in one error box; the values are written into the final
// first, and the dialog stays open without storing.
TEST_F(FinalForm, RefusedFinalsStayInTheDialog)
{
  const QString finalists = QStringLiteral("Aantal deelnemers moet minimaal 1 en maximaal 16 zijn.");
  const QString classRequired = QStringLiteral("Klasse is verplicht.");
  // When both checks fail, the first row joins the two messages with CRLF into a single box. The
  // row for type 3 with "20" shows that the value is kept in the final (20 finalists, 36 shots)
  // even though 20 is above the allowed 16.
  const struct
  {
    int type;
    const char *typed;
    bool withClass;
    QString message;
    int participants;
    int shots;
  } cases[] = {
      {0, "", false, finalists + QStringLiteral("\r\n") + classRequired, 0, 10},
      {0, "", true, finalists, 0, 10},
      {3, "20", true, finalists, 20, 36},
      {5, "0", true, finalists, 0, 24},
      {6, "12", false, classRequired, 12, 28},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", typed '" << c.typed << "'");
    // Messages collects every box that is shown, so it is cleared per case so that each case
    // compares only its own boxes.
    Messages.clear();
    TFinalBO final;
    InitFinal(final);
    if (c.withClass)
      final.SetClassID(ClassA);
    TfrmFinal form(final);
    form.show();
    ChooseType(form, c.type);
    TypeFinalists(form, QLatin1String(c.typed));
    ClickOk(form);
    EXPECT_EQ(Messages, QStringList{c.message});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(final.GetParticipants(), c.participants);
    EXPECT_EQ(final.GetShots(), c.shots);
    EXPECT_EQ(final.GetClassID(), c.withClass ? ClassA : -1);
    // No row in Finals proves that a refused dialog stored nothing.
    EXPECT_EQ(Count(QStringLiteral("FROM Finals")), 0);
  }
}

TEST_F(FinalForm, OkStoresTheFinal)
{
  TFinalBO final;
  InitFinal(final);
  // The lambda fills in the dialog that Execute opens and presses OK. Choosing ftElimination2017
  // stores type 5, and 12 finalists gives 32 shots.
  AnswerModal<TfrmFinal>(
      [this](TfrmFinal &form)
      {
        form.edDescription()->setText(QStringLiteral("Finale heren"));
        Choose(form.cbDiscipline(), QStringLiteral("Luchtgeweer  (LG)"));
        Choose(form.cbClass(), QStringLiteral("Senioren - B"));
        ChooseType(form, ftElimination2017);
        TypeFinalists(form, QStringLiteral("12"));
        ClickOk(form);
      });
  ASSERT_TRUE(TfrmFinal::Execute(final));
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  ASSERT_GT(final.GetFinalID(), 0);
  // The columns are joined with '/' so that a single comparison checks all of them, for example
  // "Finale heren/<ClassB>/5/12/32/<Competition>".
  EXPECT_EQ(Value(QStringLiteral("SELECT Description || '/' || ClassID || '/' || FinalType || '/' || "
                                 "Participants || '/' || Shots || '/' || CompetitionID FROM Finals "
                                 "WHERE FinalID = %1")
                      .arg(final.GetFinalID()))
                .toString(),
            QStringLiteral("Finale heren/%1/5/12/32/%2").arg(ClassB).arg(Competition));

  // Cancel leaves the stored final alone.
  AnswerModal<TfrmFinal>(
      [](TfrmFinal &form)
      {
        form.edDescription()->setText(QStringLiteral("Anders"));
        // Rejecting skips the store, so Execute returns false and the row keeps "Finale heren".
        form.reject();
      });
  EXPECT_FALSE(TfrmFinal::Execute(final));
  EXPECT_EQ(Value(QStringLiteral("SELECT Description FROM Finals WHERE FinalID = %1").arg(final.GetFinalID()))
                .toString(),
            QStringLiteral("Finale heren"));
}

// A store that the database refuses (the class went meanwhile) rolls back,
// shows the database's error and keeps the dialog open with its values; a
// second OK with another class stores once.
TEST_F(FinalForm, FailedStoreKeepsTheDialogOpen)
{
  TFinalBO final;
  InitFinal(final);
  TfrmFinal form(final);
  form.show();
  form.edDescription()->setText(QStringLiteral("Finale junioren"));
  Choose(form.cbDiscipline(), QStringLiteral("Luchtgeweer  (LG)"));
  Choose(form.cbClass(), QStringLiteral("Junioren"));
  // The chosen class is deleted only after it was picked, so the form still sends its ID and the
  // insert fails on the FK_FINALS_CLASSES constraint.
  Exec(QStringLiteral("DELETE FROM Classes WHERE ClassID = %1").arg(ClassJuniors));
  ClickOk(form);
  ASSERT_EQ(Messages.size(), 1);
  // The constraint name is matched without regard to case, since the database's error text decides
  // how it is written.
  EXPECT_TRUE(Messages[0].contains(QStringLiteral("FK_FINALS_CLASSES"), Qt::CaseInsensitive))
      << Messages[0].toStdString();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.edDescription()->text(), QStringLiteral("Finale junioren"));
  EXPECT_EQ(Count(QStringLiteral("FROM Finals")), 0);

  Messages.clear();
  // A valid class on the second OK stores exactly one row and closes the dialog as Accepted. This
  // shows that the failed attempt left nothing behind.
  Choose(form.cbClass(), QStringLiteral("Senioren - A"));
  ClickOk(form);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(
      Count(QStringLiteral("FROM Finals WHERE Description = 'Finale junioren' AND ClassID = %1").arg(ClassA)),
      1);
}

} // namespace

} // namespace final_form_test
