// The filter dialog and the year results of a participant, offscreen, driven
// as the user drives them.
#include "result_entry_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "app/client_dataset.h"
#include "app/folders.h"
#include "app/general_texts.h"
#include "app/ui/db_grid.h"
#include "entry/ui/configure_participants_filter_form.h"
#include "entry/ui/participants_short_competition_form.h"
#include "entry/ui/year_result_form.h"
#include "entry/ui/year_results_form.h"
#include "entry/vn_filter_text.h"
#include "filter_helpers.h"
#include "model/history_total_bo.h"
#include "support/test_env.h"

namespace participant_filter_dialog_test
{

namespace
{
void ForgetFilterDialog()
{
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"));
  settings.remove(QStringLiteral("Vinter/Forms/frmConfigureParticipantsFilter"));
  settings.remove(QStringLiteral("Vinter/Forms/frmParticipantsShortCompetition"));
  settings.remove(QStringLiteral("Vinter/Forms/frmYearResults"));
}

// Picks the field by its Name and types the value into the criteria panel.
void Criterion(TfrmConfigureParticipantsFilter &form, const QString &field, TVnComparisonOperator op,
               const QString &value)
{
  // findData matches the item data, which holds the field Name rather than the caption the user
  // sees. An unknown field fails the test here, but ASSERT_GE only returns from this helper: the
  // caller goes on with the panel as it was.
  const int index = form.cbExpressions()->findData(field);
  ASSERT_GE(index, 0) << field.toStdString();
  form.cbExpressions()->setCurrentIndex(index);
  // The operator combo is searched by the enum's int value, so the cast is what lets findData find
  // the operator.
  form.cbOperators()->setCurrentIndex(form.cbOperators()->findData(static_cast<int>(op)));
  form.edValue()->setText(value);
}

// Expected lines are built from the caption the dialog itself shows, so the tests hold whatever
// text the language list gives a field.
QString Caption(const TfrmConfigureParticipantsFilter &form, const QString &field)
{
  return form.Fields().FindByName(field)->GetCaption();
}
} // namespace

class ParticipantFilterDialogTest : public ResultEntryTest
{
protected:
  // Each test starts with no remembered dialog state and with default panel actions. No EditFilter
  // hook set by an earlier test stays active.
  void SetUp() override
  {
    ResultEntryTest::SetUp();
    RegisterGeneralWords(LanguageManager());
    ForgetFilterDialog();
    ParticipantsPanelActions() = TParticipantsPanelActions();
  }

  // Undoes the SetUp steps before the base fixture tears down, so stored settings from this test
  // don't reach the next.
  void TearDown() override
  {
    ParticipantsPanelActions() = TParticipantsPanelActions();
    ForgetFilterDialog();
    ResultEntryTest::TearDown();
  }

  // Three criteria on the last name: A; and-ed B; then C added with "or"
  // while B is selected.
  void BuildABC(TfrmConfigureParticipantsFilter &form)
  {
    // Before each Add(false) the last line is selected, so the new criterion is joined with "and"
    // after it. On the first pass the list is still empty and the index is -1.
    for (const char *name : {"A", "B"})
    {
      form.SelectLine(form.lvFilter()->count() - 1);
      form.Add(false);
      Criterion(form, QStringLiteral("ParticipantLastName"), TVnComparisonOperator::Equal,
                QLatin1String(name));
      form.CriteriaOk();
    }
    form.SelectLine(1);
    form.Add(true);
    Criterion(form, QStringLiteral("ParticipantLastName"), TVnComparisonOperator::Equal, QStringLiteral("C"));
    form.CriteriaOk();
  }
};

TEST_F(ParticipantFilterDialogTest, AddOrBindsTheSelectedCriterionAndDeleteDissolvesTheGroup)
{
  TfrmConfigureParticipantsFilter form;
  TVnFilter filter;
  form.Prepare(filter);
  EXPECT_TRUE(form.Lines().isEmpty());
  BuildABC(form);
  const QString name = Caption(form, QStringLiteral("ParticipantLastName"));
  // Each line after the first starts with the word joining it to the line before it: "en " for the
  // and-ed root item and two spaces plus "of " for the line inside the nested or group.
  EXPECT_EQ(form.Lines(),
            QStringList({name + QStringLiteral(" = 'A'"), QStringLiteral("en ") + name + " = 'B'",
                         QStringLiteral("  of ") + name + " = 'C'"}));
  // The root keeps two items, A and the group, joined by And. The group holds B and C joined by
  // Or.
  const TVnFilterBooleanList &root = form.WorkingFilter().GetRoot();
  ASSERT_EQ(root.GetCount(), 2);
  EXPECT_EQ(root.GetOperator(), TVnBooleanOperator::And);
  const auto *group = dynamic_cast<const TVnFilterBooleanList *>(root.GetItem(1));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetOperator(), TVnBooleanOperator::Or);
  EXPECT_EQ(group->GetCount(), 2);

  // Deleting B leaves C alone in its group: C moves to the end of the root.
  form.SelectLine(1);
  // With B gone the group would hold only C, so the group is dissolved. C becomes a plain
  // comparison at root position 1, and its line shows the root's "en " again.
  form.DeleteSelected();
  EXPECT_EQ(form.Lines(),
            QStringList({name + QStringLiteral(" = 'A'"), QStringLiteral("en ") + name + " = 'C'"}));
  ASSERT_EQ(root.GetCount(), 2);
  EXPECT_NE(dynamic_cast<const TVnFilterComparison *>(root.GetItem(1)), nullptr);

  // Editing a line changes its comparison in place.
  form.SelectLine(1);
  // While the criteria panel is open OK stays disabled, so the dialog can't be closed with
  // half-edited criteria.
  form.EditSelected();
  EXPECT_TRUE(form.CriteriaPanelOn());
  EXPECT_FALSE(form.btnOk()->isEnabled());
  // A numeric field is shown without quotes (">= 12"), unlike the quoted text values of the last
  // name.
  Criterion(form, QStringLiteral("RegisterID"), TVnComparisonOperator::GreaterOrEqual, QStringLiteral("12"));
  form.CriteriaOk();
  EXPECT_EQ(form.Lines().at(1),
            QStringLiteral("en ") + Caption(form, QStringLiteral("RegisterID")) + " >= 12");
}

TEST_F(ParticipantFilterDialogTest, AddOrOnAnEmptyRootAndCriteriaWithoutAField)
{
  TfrmConfigureParticipantsFilter form;
  TVnFilter filter;
  form.Prepare(filter);
  // With no line to group with, Add(true) on an empty root makes the root's own operator Or, as
  // checked below.
  form.Add(true);
  Criterion(form, QStringLiteral("ClubName"), TVnComparisonOperator::Containing, QStringLiteral("Roos"));
  form.CriteriaOk();
  EXPECT_EQ(form.WorkingFilter().GetRoot().GetOperator(), TVnBooleanOperator::Or);
  EXPECT_EQ(form.Lines(), QStringList({Caption(form, QStringLiteral("ClubName")) + " CONTAINING 'Roos'"}));

  // A typed text that names no field: refused, nothing added.
  form.Add(false);
  // The typed text matches no field, so the operator list is emptied. CriteriaOk then shows one
  // message, keeps the panel open and adds nothing to the root.
  form.cbExpressions()->setEditText(QStringLiteral("geen veld"));
  EXPECT_EQ(form.cbOperators()->count(), 0);
  form.CriteriaOk();
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_TRUE(form.CriteriaPanelOn());
  EXPECT_EQ(form.WorkingFilter().GetRoot().GetCount(), 1);
  // Cancel closes the criteria panel and leaves the single ClubName criterion in place.
  form.CriteriaCancel();
  EXPECT_FALSE(form.CriteriaPanelOn());
}

TEST_F(ParticipantFilterDialogTest, CancelKeepsTheFilterButTheNextEmptyRunShowsTheTree)
{
  // The filter is active but has no criteria. This is the case in which the next run of the dialog
  // shows the tree remembered in the settings.
  TVnFilter filter;
  filter.SetActive(true);
  {
    TfrmConfigureParticipantsFilter form;
    form.Prepare(filter);
    BuildABC(form);
    form.cbShowOnlyFinalists()->click();
    // Finish with false is the cancel path. The caller's filter keeps its empty root and its
    // options, though the dialog built three lines and ticked the finalists box.
    form.Finish(filter, false);
  }
  EXPECT_EQ(filter.GetRoot().GetCount(), 0);
  EXPECT_FALSE(filter.GetSpecialOptions().ShowOnlyFinalists);

  // The stored tree holds names, never SQL.
  {
    // All keys are scanned for the tree entry of this form. The test only checks that the entry
    // holds field names (with the E: prefix) and never the SQL column expression.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Corvane"));
    QString stored;
    for (const QString &key : settings.allKeys())
      if (key.contains(QStringLiteral("frmConfigureParticipantsFilter")) &&
          key.endsWith(QStringLiteral("FilterTreeText")))
        stored = settings.value(key).toString();
    EXPECT_TRUE(stored.contains(QStringLiteral("E:ParticipantLastName")));
    EXPECT_FALSE(stored.contains(QStringLiteral("s.LastName")));
  }

  // The filter is still empty, so the dialog rebuilds its three lines and the finalists option
  // from the settings. The active box comes from the filter itself.
  TfrmConfigureParticipantsFilter again;
  again.Prepare(filter);
  EXPECT_EQ(again.Lines().size(), 3);
  EXPECT_TRUE(again.cbShowOnlyFinalists()->isChecked());
  EXPECT_TRUE(again.cbFilterActive()->isChecked());
  again.cbFilterActive()->setChecked(false);
  // Finish with true writes back to the filter: the root gets the two items, the options and the
  // unchecked active flag. GetRendered is false, so SQL is built again before the filter is used.
  again.Finish(filter, true);
  EXPECT_FALSE(filter.GetActive());
  EXPECT_TRUE(filter.GetSpecialOptions().ShowOnlyFinalists);
  EXPECT_EQ(filter.GetRoot().GetCount(), 2);
  EXPECT_FALSE(filter.GetRendered());

  // A filter with criteria shows those, not the stored tree.
  TVnFilter own;
  // Once the filter carries its own criteria, those are shown and the remembered tree is ignored.
  Compare(own.GetRoot(), QStringLiteral("ClubCity"), TVnComparisonOperator::Equal, QStringLiteral("Ede"));
  TfrmConfigureParticipantsFilter third;
  third.Prepare(own);
  EXPECT_EQ(third.Lines(), QStringList({Caption(third, QStringLiteral("ClubCity")) + " = 'Ede'"}));
}

TEST_F(ParticipantFilterDialogTest, LoadAndSaveFilterFiles)
{
  EXPECT_TRUE(TfrmConfigureParticipantsFilter::FilterFolder().startsWith(GetDocumentsFolder()));
  EXPECT_TRUE(QDir(TfrmConfigureParticipantsFilter::FilterFolder()).exists());
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("default.vnf"));

  TfrmConfigureParticipantsFilter form;
  TVnFilter filter;
  form.Prepare(filter);
  QStringList asked;
  // AskFileName replaces the file dialog. It records the mode and proposed name, checks the folder
  // and always returns the temporary file.
  form.AskFileName = [&](bool save, const QString &folder, const QString &proposed)
  {
    asked << QStringLiteral("%1 %2").arg(save ? "save" : "open", proposed);
    EXPECT_EQ(folder, TfrmConfigureParticipantsFilter::FilterFolder());
    return file;
  };
  BuildABC(form);
  form.cbShowAlsoUnusedProgramLanes()->click();
  // Saving writes the tree and the options to the file. The proposed name is default.vnf.
  form.findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(asked, QStringList({"save default.vnf"}));

  TfrmConfigureParticipantsFilter reader;
  reader.AskFileName = form.AskFileName;
  // A fresh dialog loads the same file through the same hook. Lines and the unused-lanes option
  // come back, and the active box stays unchecked.
  reader.Prepare(filter);
  reader.findChild<QPushButton *>(QStringLiteral("btnLoad"))->click();
  EXPECT_EQ(reader.Lines(), form.Lines());
  EXPECT_TRUE(reader.cbShowAlsoUnusedProgramLanes()->isChecked());
  EXPECT_FALSE(reader.cbFilterActive()->isChecked());

  // A value that cannot be read: the nodes before it stay, the error shows.
  QFile broken(dir.filePath(QStringLiteral("broken.vnf")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The file holds one node per line with CRLF endings. The RegisterID value can't be read as a
  // number, so loading stops there: the comparison read before it remains, and one message is
  // shown.
  broken.write(
      "(:\r\nO:AND\r\nE:ParticipantLastName\r\nO:=\r\nS:Jansen\r\nE:RegisterID\r\nO:=\r\nF:twaalf\r\n):\r\n");
  broken.close();
  Messages.clear();
  TfrmConfigureParticipantsFilter partial;
  partial.Prepare(filter);
  // LoadFromFile takes the path directly, without asking through AskFileName.
  partial.LoadFromFile(broken.fileName());
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_EQ(partial.Lines(),
            QStringList({Caption(partial, QStringLiteral("ParticipantLastName")) + " = 'Jansen'"}));
}

TEST_F(ParticipantFilterDialogTest, PanelFilterButtonOpensTheDialogAndOkRestrictsTheList)
{
  NewParticipant(false, QStringLiteral("Jansen"));
  NewParticipant(false, QStringLiteral("Bakker"));
  // The panel's filter button goes through this hook. Routing it to ExecuteParticipantsFilter
  // makes the panel open the real dialog, which AnswerModal answers.
  ParticipantsPanelActions().EditFilter = [](TVnFilter &filter) { return ExecuteParticipantsFilter(filter); };
  TfrmParticipantsShortCompetition panel;
  panel.LoadParticipants();
  EXPECT_EQ(panel.cdsParticipants().RecordCount(), 2);
  // actFilter's checked state follows whether a filter is active on the list.
  EXPECT_FALSE(panel.actFilter->isChecked());

  AnswerModal<TfrmConfigureParticipantsFilter>(
      [](TfrmConfigureParticipantsFilter &form)
      {
        form.Add(false);
        Criterion(form, QStringLiteral("ParticipantLastName"), TVnComparisonOperator::Equal,
                  QStringLiteral("Bakker"));
        form.CriteriaOk();
        form.cbFilterActive()->setChecked(true);
        form.btnOk()->click();
      });
  // After OK with an active Bakker criterion, the panel reloads and lists only Bakker.
  panel.EditFilter();
  EXPECT_EQ(panel.cdsParticipants().RecordCount(), 1);
  EXPECT_TRUE(panel.actFilter->isChecked());

  AnswerModal<TfrmConfigureParticipantsFilter>(
      [](TfrmConfigureParticipantsFilter &form)
      {
        form.cbFilterActive()->setChecked(false);
        form.btnCancel()->click();
      });
  // Cancel discards the unchecked active box, so the filter stays on and the list keeps its one
  // row.
  panel.EditFilter();
  EXPECT_TRUE(panel.actFilter->isChecked());
  EXPECT_EQ(panel.cdsParticipants().RecordCount(), 1);
}

// ---- Year results ---------------------------------------------------------------------

TEST_F(ParticipantFilterDialogTest, YearResultsListAddsAndDeletesRowsOfTheParticipant)
{
  const int jansen = NewParticipant(false, QStringLiteral("Jansen"));
  // Bakker's row proves the list shows only rows of the participant it was opened for, so Jansen's
  // list starts empty.
  const int bakker = NewParticipant(false, QStringLiteral("Bakker"));
  Exec(QStringLiteral("INSERT INTO HistoryTotals (HistoryTotalID, ParticipantID, HistoryYear, Total, Shots) "
                      "VALUES (GEN_ID(GEN_HISTORYTOTALID, 1), %1, 2020, 380.5, 40)")
           .arg(bakker));
  TfrmYearResults list(jansen);
  list.RefreshList();
  EXPECT_EQ(list.cdsData().RecordCount(), 0);

  AnswerModal<TfrmYearResult>(
      [](TfrmYearResult &form)
      {
        form.edYear()->setText(QStringLiteral("2024"));
        form.edTotal()->setFocus();
        // The total is typed key by key after focusing, so the edit's key handling, such as the
        // decimal separator, applies just as it does for a user.
        TypeText(form.edTotal(), QStringLiteral("391.4"));
        form.cbShots()->setCurrentIndex(form.cbShots()->findData(40));
        form.Confirm();
      });
  // EditCurrent(true) opens the form for a new row. The query checks the stored values and that
  // HistoryTotalID got a positive value from the generator.
  list.EditCurrent(true);
  EXPECT_EQ(list.cdsData().RecordCount(), 1);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT COUNT(*) FROM HistoryTotals WHERE ParticipantID = %1 AND HistoryYear = "
                           "2024 AND Total = 391.4 AND Shots = 40 AND HistoryTotalID > 0")
                .arg(jansen))
          .toInt(),
      1);

  // Answer is the reply the test gives to the confirmation question. With mrNo the row stays, and
  // with mrYes only Jansen's row goes, leaving Bakker's as the single row in the table.
  Answer = mrNo;
  list.DeleteCurrent();
  EXPECT_EQ(Messages.last(), QStringLiteral("Weet u zeker dat dit jaar resultaat verwijderd mag worden?"));
  EXPECT_EQ(list.cdsData().RecordCount(), 1);
  Answer = mrYes;
  list.DeleteCurrent();
  EXPECT_EQ(list.cdsData().RecordCount(), 0);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HistoryTotals")).toInt(), 1);
}

TEST_F(ParticipantFilterDialogTest, YearResultKeepsAnUnlistedShotCountAndRefusesABadTotal)
{
  const int jansen = NewParticipant(false);
  THistoryTotalBO total;
  total.SetParticipantID(jansen);
  total.SetHistoryYear(2023);
  total.SetTotal(330);
  total.SetShots(36);
  ASSERT_TRUE(Store(total));

  {
    // The stored shots value 36 is shown in the combo, and after confirming it is still stored
    // unchanged.
    TfrmYearResult form(total);
    EXPECT_EQ(form.cbShots()->currentText(), QStringLiteral("36"));
    EXPECT_EQ(form.edTotal()->text(), QStringLiteral("330"));
    form.edTotal()->clear();
    form.edTotal()->setFocus();
    TypeText(form.edTotal(), QStringLiteral("331.5"));
    // The typed dot comes out as the user's decimal separator.
    EXPECT_EQ(form.edTotal()->text(), QStringLiteral("331") + UserDecimalSeparator() + QStringLiteral("5"));
    form.Confirm();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Value(QStringLiteral("SELECT Shots FROM HistoryTotals WHERE HistoryTotalID = %1")
                      .arg(total.GetHistoryTotalID()))
                .toInt(),
            36);

  // An empty total and a total with two separators are each refused with one message. The dialog
  // isn't accepted, so the year typed as 1999 never reaches the database.
  for (const QString &bad : {QString(), QStringLiteral("1.2.3")})
  {
    Messages.clear();
    TfrmYearResult form(total);
    form.edTotal()->setText(bad);
    form.edYear()->setText(QStringLiteral("1999"));
    form.Confirm();
    EXPECT_EQ(Messages.size(), 1) << bad.toStdString();
    EXPECT_NE(form.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Value(QStringLiteral("SELECT HistoryYear FROM HistoryTotals WHERE HistoryTotalID = %1")
                      .arg(total.GetHistoryTotalID()))
                .toInt(),
            2023);
}

} // namespace participant_filter_dialog_test
