// The footer texts of the printed result lists: the list of the open
// competition's footers, the edit form of one footer, and the footers in
// the printed list.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/client_dataset.h"
#include "app/dataset_field.h"
#include "app/ui/db_grid.h"
#include "model/report_footer_class_bo.h"
#include "report_forms_fixture.h"
#include "reports/print_result_list_open_match.h"
#include "reports/ui/report_footer_class_form.h"
#include "reports/ui/report_footer_classes_form.h"
#include "scoring/competition_result_list.h"
#include "support/event_handlers.h"

namespace report_footer_class_forms_test
{

namespace
{
QStringList Items(const QComboBox &combo)
{
  QStringList items;
  for (int i = 0; i < combo.count(); ++i)
    items << combo.itemText(i);
  return items;
}

class ReportFooterFormsTest : public ReportFormsTest
{
protected:
  // The rows of the list, "DisciplineType|DisciplineCode|Discipline|CategoryClass|SortKey|FooterText".
  static QStringList Rows(TfrmReportFooterClasses &form)
  {
    QStringList rows;
    TCvClientDataset &data = form.cdsData();
    for (data.First(); !data.Eof(); data.Next())
    {
      QStringList cells;
      for (const char *field :
           {"DisciplineType", "DisciplineCode", "Discipline", "CategoryClass", "SortKey", "FooterText"})
        cells << data.FieldByName(QLatin1String(field)).AsString().trimmed();
      rows << cells.join(u'|');
    }
    return rows;
  }

  // The stored footers, "kind|class|sort key|text", in key order.
  QStringList StoredFooters()
  {
    QStringList rows;
    Action(
        [&](TFwCustomSQLTransaction &transaction)
        {
          auto query = transaction.CreateQuery(QStringLiteral(
              "SELECT DisciplineTypeID, ClassID, SortKeyID, Description FROM ReportFooterClasses "
              "ORDER BY ReportFooterClassID"));
          for (query->Open(); !query->Eof(); query->Next())
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(query->AsInteger(QStringLiteral("DisciplineTypeID")))
                        .arg(query->AsInteger(QStringLiteral("ClassID")))
                        .arg(query->AsInteger(QStringLiteral("SortKeyID")))
                        .arg(query->AsString(QStringLiteral("Description")));
          query->Close();
        });
    return rows;
  }

  static void SelectText(QComboBox &combo, const QString &text)
  {
    const int index = combo.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo.setCurrentIndex(index);
  }
};

// Only the open competition's footers are listed, with the competition's
// own name of a discipline type where it has one; the columns carry the
// texts of the interface language.
TEST_F(ReportFooterFormsTest, TheListShowsTheOpenCompetitionsFootersOnly)
{
  NewFooter(1, ClassID(0, 1), 2, QStringLiteral("Jury: Visser"));
  NewFooter(2, ClassID(1, 0), 1, QStringLiteral("Teams: Mulder"));
  // A footer of another competition.
  TCompetitionBO other;
  other.SetTitle(QStringLiteral("Andere wedstrijd"));
  ASSERT_TRUE(Store(other));
  Exec(QStringLiteral(
           "INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, Description, "
           "DisciplineCode) VALUES (900, %1, 'Elders', 'EL')")
           .arg(other.GetCompetitionID()));
  Exec(QStringLiteral("INSERT INTO Categories (CategoryID, CompetitionDisciplineID, Description) VALUES "
                      "(900, 900, 'Heren')"));
  Exec(QStringLiteral("INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (900, 900, 'Z')"));
  NewFooter(1, 900, 1, QStringLiteral("Elders"));

  const QString team =
      Value(QStringLiteral("SELECT Description FROM DisciplineTypes WHERE DisciplineTypeID = 2"))
          .toString()
          .trimmed();
  TfrmReportFooterClasses form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Rapport voet teksten"));
  form.RefreshAndLocate();
  EXPECT_EQ(Rows(form), QStringList({"Persoonlijk|LG|Luchtgeweer|Senioren B|2|Jury: Visser",
                                     team + "|KB|Kruisboog|Jeugd C|1|Teams: Mulder"}));
  TCvDBGrid &grid = *form.grdData();
  const struct
  {
    const char *Field;
    const char *Title;
    bool Visible;
  } columns[] = {{"ReportFooterClassID", "ID", false},
                 {"DisciplineType", "Discipline vorm", true},
                 {"CategoryClass", "Klasse", true},
                 {"SortKey", "Sorteer sleutel", true},
                 {"FooterText", "Voet tekst", true}};
  for (const auto &column : columns)
  {
    SCOPED_TRACE(column.Field);
    const int index = grid.FindColumn(QLatin1String(column.Field));
    ASSERT_GE(index, 0);
    EXPECT_EQ(grid.ColumnTitle(index), QString::fromUtf8(column.Title));
    EXPECT_EQ(grid.ColumnVisible(index), column.Visible);
  }
  EXPECT_EQ(grid.ColumnWidth(grid.FindColumn(QStringLiteral("FooterText"))), 350);
  EXPECT_EQ(form.GetDeleteText(),
            QStringLiteral("Weet u zeker dat deze rapport-voet verwijderd mag worden?"));
}

// A new footer starts as personal, sort key 1, in the first discipline and
// its first class; OK stores it and the list goes to it. Editing changes
// the row; delete asks and removes it.
TEST_F(ReportFooterFormsTest, NewEditAndDeleteThroughTheList)
{
  TfrmReportFooterClasses form;
  form.RefreshAndLocate();
  bool answered = false;
  AnswerModal<TfrmReportFooterClass>(
      [&](TfrmReportFooterClass &edit)
      {
        answered = true;
        EXPECT_EQ(edit.windowTitle(), QStringLiteral("Rapport voet tekst"));
        EXPECT_EQ(Items(*edit.cbDisciplineType()), QStringList({"Persoonlijk", "Team", "Unlimited serie",
                                                                "Championship", "Interval", "Divisor"}));
        EXPECT_EQ(edit.cbDisciplineType()->currentData().toInt(), 1);
        // Sorted by text; the code without its blanks.
        EXPECT_EQ(Items(*edit.cbDiscipline()),
                  QStringList({"Kruisboog  (KB)", "Leeg  (LE)", "Luchtgeweer  (LG)"}));
        EXPECT_EQ(edit.cbDiscipline()->currentIndex(), 0);
        EXPECT_EQ(Items(*edit.cbClass()), QStringList({"Jeugd - C"}));
        EXPECT_EQ(edit.cbClass()->currentIndex(), 0);
        EXPECT_EQ(edit.edSortKeyID()->text(), QStringLiteral("1"));
        EXPECT_EQ(edit.edDescription()->maxLength(), 120);
        EXPECT_EQ(edit.edSortKeyID()->maxLength(), 7);
        SelectText(*edit.cbDiscipline(), QStringLiteral("Luchtgeweer  (LG)"));
        EXPECT_EQ(Items(*edit.cbClass()), QStringList({"Senioren - A", "Senioren - B"}));
        edit.cbClass()->setCurrentIndex(1);
        edit.edDescription()->setText(QStringLiteral("Jury: Visser"));
        edit.edSortKeyID()->setText(QStringLiteral("3"));
        ClickAsEvent(*edit.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  TriggerAsEvent(*form.actNew());
  EXPECT_TRUE(answered);
  EXPECT_EQ(StoredFooters(), QStringList({QStringLiteral("1|%1|3|Jury: Visser").arg(ClassID(0, 1))}));
  EXPECT_EQ(Rows(form), QStringList({"Persoonlijk|LG|Luchtgeweer|Senioren B|3|Jury: Visser"}));

  // The footer comes back in the form as stored.
  answered = false;
  AnswerModal<TfrmReportFooterClass>(
      [&](TfrmReportFooterClass &edit)
      {
        answered = true;
        EXPECT_EQ(edit.cbDiscipline()->currentText(), QStringLiteral("Luchtgeweer  (LG)"));
        EXPECT_EQ(edit.cbClass()->currentText(), QStringLiteral("Senioren - B"));
        EXPECT_EQ(edit.edDescription()->text(), QStringLiteral("Jury: Visser"));
        EXPECT_EQ(edit.edSortKeyID()->text(), QStringLiteral("3"));
        edit.cbDisciplineType()->setCurrentIndex(edit.cbDisciplineType()->findData(2));
        // Pasted text that is no number.
        edit.edSortKeyID()->setText(QStringLiteral("zeven"));
        ClickAsEvent(*edit.findChild<QPushButton *>(QStringLiteral("btnOk")));
      });
  TriggerAsEvent(*form.actEdit());
  EXPECT_TRUE(answered);
  EXPECT_EQ(StoredFooters(), QStringList({QStringLiteral("2|%1|0|Jury: Visser").arg(ClassID(0, 1))}));

  TriggerAsEvent(*form.actDelete());
  EXPECT_EQ(Messages, QStringList({"Weet u zeker dat deze rapport-voet verwijderd mag worden?"}));
  EXPECT_TRUE(StoredFooters().isEmpty());
  EXPECT_TRUE(Rows(form).isEmpty());
}

// Typed characters other than digits never reach the sort key.
TEST_F(ReportFooterFormsTest, TheSortKeyTakesDigitsOnly)
{
  TReportFooterClassBO footer;
  TfrmReportFooterClass form(footer);
  form.edSortKeyID()->clear();
  for (const QChar c : QStringLiteral("1a2 -3"))
  {
    QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(form.edSortKeyID(), &press);
  }
  EXPECT_EQ(form.edSortKeyID()->text(), QStringLiteral("123"));
}

// In a competition of another kind than an open match only personal and
// team are offered, plus the footer's own kind.
TEST_F(ReportFooterFormsTest, OtherKindsOfferPersonalAndTeamPlusTheFootersOwnKind)
{
  Exec(QStringLiteral("UPDATE Competitions SET CompetitionType = %1 WHERE CompetitionID = %2")
           .arg(int(ctPeriodCompetition))
           .arg(FCompetition.GetCompetitionID()));
  OpenCompetition();
  for (const auto &[kind, expected] : {std::pair{1, QStringList({"Persoonlijk", "Team"})},
                                       std::pair{4, QStringList({"Persoonlijk", "Team", "Championship"})}})
  {
    SCOPED_TRACE(kind);
    TReportFooterClassBO footer;
    footer.SetReportFooterClassID(NewFooter(kind, ClassID(0, 0), 1, QStringLiteral("Voet")));
    ASSERT_TRUE(Load(footer));
    QStringList offered;
    int selected = 0;
    AnswerModal<TfrmReportFooterClass>(
        [&](TfrmReportFooterClass &edit)
        {
          offered = Items(*edit.cbDisciplineType());
          selected = edit.cbDisciplineType()->currentData().toInt();
          edit.reject();
        });
    EXPECT_FALSE(ExecuteReportFooterClass(footer));
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(selected, kind);
  }
}

// Without a class nothing is stored and the form stays open; a store that
// the database refuses rolls back and keeps the form open with its values.
TEST_F(ReportFooterFormsTest, NoClassOrAFailedStoreKeepsTheFormOpen)
{
  TReportFooterClassBO footer;
  bool stillOpen = false;
  AnswerModal<TfrmReportFooterClass>(
      [&](TfrmReportFooterClass &edit)
      {
        SelectText(*edit.cbDiscipline(), QStringLiteral("Leeg  (LE)"));
        EXPECT_EQ(edit.cbClass()->count(), 0);
        edit.edDescription()->setText(QStringLiteral("Zonder klasse"));
        ClickAsEvent(*edit.findChild<QPushButton *>(QStringLiteral("btnOk")));
        EXPECT_EQ(Messages, QStringList({"Klasse is verplicht."}));
        EXPECT_TRUE(edit.isVisible());

        // The class went from the database after the form copied the
        // competition's classes.
        SelectText(*edit.cbDiscipline(), QStringLiteral("Luchtgeweer  (LG)"));
        Exec(QStringLiteral("DELETE FROM Classes WHERE ClassID = %1").arg(ClassID(0, 0)));
        Messages.clear();
        ClickAsEvent(*edit.findChild<QPushButton *>(QStringLiteral("btnOk")));
        EXPECT_EQ(Messages.size(), 1);
        stillOpen = edit.isVisible();
        EXPECT_EQ(edit.edDescription()->text(), QStringLiteral("Zonder klasse"));
        EXPECT_EQ(edit.cbClass()->currentText(), QStringLiteral("Senioren - A"));
        edit.reject();
      });
  EXPECT_FALSE(ExecuteReportFooterClass(footer));
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(footer.IsNew());
  EXPECT_TRUE(StoredFooters().isEmpty());
}

// Footer lines print under their class and kind in sort-key order, equal
// keys in the order they were made; a team footer never prints under the
// personal list. Deleting the class deletes its footers.
TEST_F(ReportFooterFormsTest, FootersPrintUnderTheirListInSortKeyOrder)
{
  Ranked(0, QStringLiteral("Aalders"), 95, 95);
  Ranked(1, QStringLiteral("Claassen"), 80, 80);
  NewFooter(1, ClassID(0, 0), 2, QStringLiteral("Derde regel"));
  NewFooter(1, ClassID(0, 0), 1, QStringLiteral("Eerste regel"));
  NewFooter(1, ClassID(0, 0), 1, QStringLiteral("Tweede regel"));
  NewFooter(2, ClassID(0, 0), 1, QStringLiteral("Team regel"));
  NewFooter(1, ClassID(0, 1), 1, QStringLiteral("Regel van B"));
  NewFooter(1, ClassID(1, 0), 1, QStringLiteral("Regel van C"));

  TResultView view;
  view.AddResultViewType()->SetDisciplineTypeID(1);
  view.AddResultViewClass()->SetClassID(ClassID(0, 0));
  view.AddResultViewClass()->SetClassID(ClassID(0, 1));
  TDisciplineTypeList tree;
  {
    TCompetitionResultList builder(VnDatabase().GetConnection(), CompetitionManagement().GetCompetition());
    builder.LoadCompetitionSettings();
    builder.CalculateResultView(tree, view);
  }
  TPrintResultListOpenMatch print;
  print.PrintResultList(tree);
  const QStringList printed = TakePrintedResults();
  ASSERT_EQ(printed.size(), 1);
  const QStringList lines = LinesWith(printed[0], {"Aalders", "Claassen", "regel", "Regel"});
  ASSERT_EQ(lines.size(), 6) << printed[0].toStdString();
  EXPECT_TRUE(lines[0].startsWith("1 Aalders")) << lines[0].toStdString();
  EXPECT_EQ(lines.mid(1, 3), QStringList({"Eerste regel", "Tweede regel", "Derde regel"}));
  EXPECT_TRUE(lines[4].startsWith("1 Claassen")) << lines[4].toStdString();
  EXPECT_EQ(lines[5], "Regel van B");

  Exec(QStringLiteral("DELETE FROM Classes WHERE ClassID = %1").arg(ClassID(1, 0)));
  EXPECT_EQ(Count(QStringLiteral("FROM ReportFooterClasses WHERE ClassID = %1").arg(ClassID(1, 0))), 0);
  EXPECT_EQ(Count(QStringLiteral("FROM ReportFooterClasses")), 5);
}
} // namespace

} // namespace report_footer_class_forms_test
