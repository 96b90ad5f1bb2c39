// The editors of the three code tables, driven as the operator drives them
// against a copy of the template database: proposals for target kinds,
// adding, changing and deleting links, refusing what the table cannot hold,
// and a store that fails keeping the dialog open with every edit.

#include "lane_links_fixture.h"
#include "support/event_handlers.h"

#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <chrono>
#include <thread>

#include "app/registry.h"
#include "app/registry_storage.h"
#include "framework/query.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "framework/uib_connection.h"
#include "links/haering_link_tables.h"
#include "links/link_registry_storage.h"
#include "links/ui/haering_detail_link_form.h"
#include "links/ui/haering_detail_links_form.h"
#include "links/ui/haering_discipline_links_form.h"
#include "links/ui/haering_target_links_form.h"
#include "links/ui/intarso_detail_link_form.h"
#include "links/ui/intarso_detail_links_form.h"
#include "links/ui/link_detail_link_form.h"

namespace code_link_forms_test
{

namespace
{
// Sends only a key press, through sendEvent, so the widget has handled it before the call returns
// and the test can check the result right away.
void PressKey(QWidget &widget, Qt::Key key)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &press);
}

// The code shown for that target kind.
QString KindCode(TfrmHaeringTargetLinks &form, int kind)
{
  // Takes the first row whose kind matches. If no row has that kind, it records a non-fatal
  // failure and returns an empty string, so the caller's comparison fails with its own message as
  // well.
  for (int row = 0; row < form.sgHaeringLink()->rowCount(); ++row)
    if (form.RowKind(row) == kind)
      return form.sgHaeringLink()->item(row, 1)->text();
  ADD_FAILURE() << "no row for kind " << kind;
  return QString();
}

// item() gives null for a cell that was never filled, so the item is created before setText is
// called.
void SetCell(QTableWidget &grid, int row, int column, const QString &text)
{
  if (!grid.item(row, column))
    grid.setItem(row, column, new QTableWidgetItem);
  grid.item(row, column)->setText(text);
}
} // namespace

using CodeLinkDialogs = LaneLinksTest;

TEST_F(CodeLinkDialogs, TargetLinksProposeCodesAndStoreEveryKind)
{
  // Empties the table first, so the two rows inserted next are the only stored links and every
  // other kind has to get its code from the proposal.
  Exec(QStringLiteral("DELETE FROM HaeringTRTLink"));
  // A code of blanks only counts as none; a real one is shown as stored.
  Exec(QStringLiteral(
      "INSERT INTO HaeringTRTLink (TargetReaderTargetID, HaeringDisciplineCode) VALUES (4, '   ')"));
  Exec(QStringLiteral(
      "INSERT INTO HaeringTRTLink (TargetReaderTargetID, HaeringDisciplineCode) VALUES (5, 'X5')"));

  TfrmHaeringTargetLinks form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Haering schijf koppelingen"));
  EXPECT_EQ(form.property("HelpKeyword").toString(), QStringLiteral("haeringcontrol"));
  form.LoadLinks();
  // The test expects 18 rows although only two links are stored, so the rows do not come only from
  // stored links.
  ASSERT_EQ(form.sgHaeringLink()->rowCount(), 18);
  EXPECT_EQ(form.sgHaeringLink()->item(1, 0)->text(), QStringLiteral("ISSF luchtgeweer 10m"));
  // An empty Code means the kind is shown without a code. Kind 4 is stored as blanks, so it gets
  // the proposal AP_10m, while kind 5 keeps its stored X5.
  const struct
  {
    int Kind;
    const char *Code;
  } expected[] = {{0, ""}, {1, "AR_10m"},   {2, "AR_10m"},  {3, "AR_10m"}, {4, "AP_10m"}, {5, "X5"},
                  {9, ""}, {16, "SBR_50m"}, {17, "RT_10m"}, {18, ""},      {23, ""}};
  for (const auto &row : expected)
    EXPECT_EQ(KindCode(form, row.Kind), QLatin1String(row.Code)) << "kind " << row.Kind;

  // F2 on the name opens the editor on the code; Down writes it and moves on.
  form.show();
  // The grid needs focus and a current cell in the name column, so that F2 reaches it and opens
  // the editor for that row.
  form.sgHaeringLink()->setFocus();
  form.sgHaeringLink()->setCurrentCell(6, 0);
  PressKey(*form.sgHaeringLink(), Qt::Key_F2);
  QLineEdit *editor = form.Delegate()->Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->objectName(), QStringLiteral("edCode"));
  EXPECT_EQ(editor->maxLength(), 50);
  editor->setText(QStringLiteral("SBP_10m"));
  // Down writes the edit back to column 1 of row 6 and moves the cursor to column 1 of row 7.
  PressKey(*editor, Qt::Key_Down);
  EXPECT_EQ(form.sgHaeringLink()->item(6, 1)->text(), QStringLiteral("SBP_10m"));
  EXPECT_EQ(form.sgHaeringLink()->currentRow(), 7);
  EXPECT_EQ(form.sgHaeringLink()->currentColumn(), 1);

  ClickAsEvent(*form.btnOk());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
  // Every one of the 18 rows is written on OK, including rows whose code was only proposed or
  // stays empty.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HaeringTRTLink")).toInt(), 18);
  EXPECT_EQ(
      Value(QStringLiteral("SELECT HaeringDisciplineCode FROM HaeringTRTLink WHERE TargetReaderTargetID = 4"))
          .toString(),
      QStringLiteral("AP_10m"));
  EXPECT_EQ(
      Value(QStringLiteral("SELECT HaeringDisciplineCode FROM HaeringTRTLink WHERE TargetReaderTargetID = 6"))
          .toString(),
      QStringLiteral("SBP_10m"));
  // TRIM lets the check pass whether the empty code of kind 18 is stored as an empty string or as
  // blanks.
  EXPECT_EQ(Value(QStringLiteral("SELECT TRIM(HaeringDisciplineCode) FROM HaeringTRTLink WHERE "
                                 "TargetReaderTargetID = 18"))
                .toString(),
            QString());
}

TEST_F(CodeLinkDialogs, DisciplineLinksOnAnEmptyTableStoreNothingForTheEmptyRow)
{
  Exec(QStringLiteral("DELETE FROM HaeringCDLink"));
  TfrmHaeringDisciplineLinks form;
  EXPECT_EQ(form.property("HelpKeyword").toString(), QStringLiteral("haeringcontrol"));
  form.show();
  form.LoadLinks();
  // On an empty table the grid still shows one empty row to type into.
  ASSERT_EQ(form.sgHaeringLink()->rowCount(), 1);
  // The last discipline cell is empty: Add gives no second row.
  ClickAsEvent(*form.btnAdd());
  EXPECT_EQ(form.sgHaeringLink()->rowCount(), 1);
  ClickAsEvent(*form.btnOk());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The empty row is not stored as a link.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HaeringCDLink")).toInt(), 0);
}

TEST_F(CodeLinkDialogs, DisciplineLinksAddChangeAndDelete)
{
  TfrmHaeringDisciplineLinks form;
  form.show();
  form.LoadLinks();
  QTableWidget &grid = *form.sgHaeringLink();
  ASSERT_EQ(grid.rowCount(), 1);
  // Starts from the template's single link, lg10 to CD-LG10.
  EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("lg10"));
  EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("CD-LG10"));

  // Add appends a row, puts the cursor in its discipline column and opens the editor there.
  ClickAsEvent(*form.btnAdd());
  ASSERT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.currentColumn(), 0);
  QLineEdit *editor = form.Delegate()->Editor();
  ASSERT_NE(editor, nullptr);
  // The column holds 15 characters.
  EXPECT_EQ(editor->maxLength(), TfrmHaeringDisciplineLinks::KDisciplineCodeLength);
  // Down on an empty last row adds nothing.
  PressKey(*editor, Qt::Key_Down);
  EXPECT_EQ(grid.rowCount(), 2);

  // SetCell writes the cells directly and bypasses the editor, so only the values the form reads
  // back on OK are tested.
  SetCell(grid, 1, 0, QStringLiteral("KN"));
  SetCell(grid, 1, 1, QStringLiteral("CD-KN"));
  // Emptying a stored row's discipline deletes that link.
  SetCell(grid, 0, 0, QStringLiteral("  "));
  ClickAsEvent(*form.btnOk());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Only KN=CD-KN remains: the new row was inserted and the lg10 link was deleted.
  EXPECT_EQ(Column(QStringLiteral(
                "SELECT TRIM(DisciplineCode) || '=' || HaeringDisciplineCode FROM HaeringCDLink")),
            QVariantList{QStringLiteral("KN=CD-KN")});
}

TEST_F(CodeLinkDialogs, DisciplineLinksCancelAndDuplicatesStoreNothing)
{
  {
    TfrmHaeringDisciplineLinks form;
    form.show();
    form.LoadLinks();
    SetCell(*form.sgHaeringLink(), 0, 1, QStringLiteral("CHANGED"));
    ClickAsEvent(*form.btnCancel());
  }
  TfrmHaeringDisciplineLinks form;
  form.show();
  form.LoadLinks();
  ClickAsEvent(*form.btnAdd());
  // The lookup ignores blanks and case, so these are one code.
  SetCell(*form.sgHaeringLink(), 1, 0, QStringLiteral("LG10 "));
  SetCell(*form.sgHaeringLink(), 1, 1, QStringLiteral("OTHER"));
  // OK is refused because of the duplicate. Exactly one message names the code, and the dialog
  // stays open without being accepted.
  ClickAsEvent(*form.btnOk());
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(Messages.first().contains(QStringLiteral("LG10"))) << Messages.first().toStdString();
  EXPECT_TRUE(form.isVisible());
  EXPECT_NE(form.result(), QDialog::Accepted);
  // The store still holds only CD-LG10: the cancelled CHANGED was never written, and the refused
  // OK wrote nothing either.
  EXPECT_EQ(Column(QStringLiteral("SELECT HaeringDisciplineCode FROM HaeringCDLink")),
            QVariantList{QStringLiteral("CD-LG10")});
}

// Another workstation holds the row while OK stores: the store fails, is
// rolled back and shown, the dialog keeps every edit, and OK again stores.
TEST_F(CodeLinkDialogs, AFailedStoreKeepsTheDialogOpenWithItsEdits)
{
  TfrmHaeringDisciplineLinks form;
  form.show();
  form.LoadLinks();
  SetCell(*form.sgHaeringLink(), 0, 1, QStringLiteral("NEW-LG10"));
  ClickAsEvent(*form.btnAdd());
  SetCell(*form.sgHaeringLink(), 1, 0, QStringLiteral("KN"));
  SetCell(*form.sgHaeringLink(), 1, 1, QStringLiteral("CD-KN"));

  // A second attachment to the same database plays the other workstation.
  TFwUIBConnection other;
  other.SetUserName(QStringLiteral("SYSDBA"));
  other.SetCharacterSet(QStringLiteral("NONE"));
  other.SetDatabaseName(VnDatabase().GetConnection().GetDatabaseName());
  ASSERT_TRUE(other.Open());
  // The holder's transaction updates every HaeringCDLink row to its own value. No value changes,
  // but the rows stay locked until the transaction commits.
  const auto holder = other.CreateTransaction();
  holder->Start();
  holder->ExecSQL(QStringLiteral("UPDATE HaeringCDLink SET HaeringDisciplineCode = HaeringDisciplineCode"));
  // The store waits for the row; the other workstation's commit then makes
  // it an update conflict. The commit comes once the store is seen waiting
  // (a change of the held row running in this workstation's attachment),
  // within ten seconds.
  std::thread release(
      [&holder, &other]
      {
        // CURRENT_CONNECTION excludes the watcher's own attachment, so only a statement from the
        // dialog's attachment that changes HaeringCDLink is counted.
        const QString waiting = QStringLiteral(
            "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
            "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING 'HaeringCDLink' AND "
            "(MON$SQL_TEXT STARTING WITH 'UPDATE' OR MON$SQL_TEXT STARTING WITH 'DELETE')");
        // If the dialog is never seen waiting within 10000 ms, the loop ends and the holder
        // commits anyway, so the store cannot block forever.
        const QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired())
        {
          // Each pass opens a new read-only transaction, so every pass gets a fresh look at the
          // monitoring table.
          TFwTransactionScope look(other, TFwTransactionScope::ReadOnly);
          const auto query = look->CreateQuery(waiting);
          query->Open();
          // The count is read through the name of field 0, since the query returns an unnamed
          // COUNT(*).
          const bool stored = query->AsInteger(query->GetFieldName(0)) > 0;
          query->Close();
          if (stored)
            break;
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Commits after the loop whether or not the wait was seen, which releases the rows for the
        // conflict.
        holder->Commit();
      });
  // OK runs on the test thread and blocks on the locked rows until the release thread commits.
  ClickAsEvent(*form.btnOk());
  // Joining before the checks ensures the holder's transaction has ended and the thread no longer
  // touches other or holder.
  release.join();
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(form.isVisible());
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.sgHaeringLink()->item(0, 1)->text(), QStringLiteral("NEW-LG10"));
  EXPECT_EQ(form.sgHaeringLink()->item(1, 0)->text(), QStringLiteral("KN"));
  // Neither NEW-LG10 nor the KN insert reached the database, so the rollback removed the whole
  // store, not just the conflicting row.
  EXPECT_EQ(Column(QStringLiteral("SELECT HaeringDisciplineCode FROM HaeringCDLink ORDER BY 1")),
            QVariantList{QStringLiteral("CD-LG10")});

  ClickAsEvent(*form.btnOk());
  // The message count is still 1, so the second store raised no new message.
  EXPECT_EQ(Messages.size(), 1) << Messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(Column(QStringLiteral("SELECT HaeringDisciplineCode FROM HaeringCDLink ORDER BY 1")),
            (QVariantList{QStringLiteral("CD-KN"), QStringLiteral("NEW-LG10")}));
  other.Close();
}

TEST_F(CodeLinkDialogs, DetailEditorReadsBlanksAsNotSetAndKeepsUnreadableNumbers)
{
  // Both detail editors are driven through the common TfrmLinkDetailLink type, so each must behave
  // the same.
  for (const bool intarso : {false, true})
  {
    SCOPED_TRACE(intarso ? "Intarso" : "Haering");
    std::unique_ptr<TfrmLinkDetailLink> form;
    if (intarso)
      form = std::make_unique<TfrmIntarsoDetailLink>();
    else
      form = std::make_unique<TfrmHaeringDetailLink>();
    EXPECT_EQ(form->windowTitle(), intarso ? QStringLiteral("Intarso detail koppeling")
                                           : QStringLiteral("Haering detail koppeling"));
    THaeringItemSettingBO link;
    link.SetDisciplineCode(QStringLiteral("LG10 "));
    link.SetShots(60);
    link.SetHaeringDisciplineCode(QStringLiteral("DET60"));
    link.SetShootingTime(90);
    link.SetSerieSize(5);
    form->SetLink(link);
    // The stored trailing blank of "LG10 " is removed for display.
    EXPECT_EQ(form->edDisciplineCode()->text(), QStringLiteral("LG10"));
    EXPECT_EQ(form->edDisciplineCode()->maxLength(), 15);
    EXPECT_EQ(form->edShootingTime()->text(), QStringLiteral("90"));
    // Each unreadable or empty entry is treated differently. "6x" keeps the old 60 shots, the
    // cleared time becomes not set, and "?" keeps the old serie size 5 instead of clearing it.
    form->edShots()->setText(QStringLiteral("6x"));
    form->edShootingTime()->clear();
    form->edSerieSize()->setText(QStringLiteral("?"));
    ClickAsEvent(*form->btnOk());
    EXPECT_EQ(form->Link().GetShots(), 60);
    EXPECT_TRUE(form->Link().IsShootingTimeNull());
    EXPECT_FALSE(form->Link().IsSerieSizeNull());
    EXPECT_EQ(form->Link().GetSerieSize(), 5);
  }
}

TEST_F(CodeLinkDialogs, DetailLinksAddEditDeleteAndStoreOnOk)
{
  TfrmHaeringDetailLinks form;
  EXPECT_EQ(form.property("HelpKeyword").toString(), QStringLiteral("haeringcontrol"));
  form.show();
  form.LoadLinks();
  QTreeWidget &list = *form.lvDetailLinks();
  // The template holds two detail links.
  ASSERT_EQ(list.topLevelItemCount(), 2);
  // KN 40 first: ordered by code and shots; a time or size not set is empty.
  EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("KN"));
  EXPECT_EQ(list.topLevelItem(0)->text(3), QStringLiteral("90"));
  EXPECT_EQ(list.topLevelItem(0)->text(4), QString());
  EXPECT_EQ(list.topLevelItem(1)->text(3), QString());

  // The answer is set up before Add is clicked, because the editor it fills opens inside that
  // click.
  AnswerLinkModal<TfrmHaeringDetailLink>(
      [](TfrmHaeringDetailLink &editor)
      {
        editor.edDisciplineCode()->setText(QStringLiteral("LG10"));
        editor.edShots()->setText(QStringLiteral("40"));
        editor.edHaeringDisciplineCode()->setText(QStringLiteral("DET40"));
        editor.edShootingTime()->setText(QStringLiteral("75"));
        // A cleared serie size is stored as not set, which the final query shows as -1.
        editor.edSerieSize()->clear();
        editor.btnOk()->click();
      });
  ClickAsEvent(*form.btnAdd());
  ASSERT_EQ(list.topLevelItemCount(), 3);

  // Clear the time of KN 40: stored as not set.
  list.setCurrentItem(list.topLevelItem(0));
  AnswerLinkModal<TfrmHaeringDetailLink>(
      [](TfrmHaeringDetailLink &editor)
      {
        editor.edShootingTime()->clear();
        editor.btnOk()->click();
      });
  ClickAsEvent(*form.btnEdit());
  // The edited item stays current, and its time column is now empty.
  EXPECT_EQ(list.currentItem()->text(3), QString());

  // Delete LG10 60.
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    if (list.topLevelItem(i)->text(1) == QLatin1String("60"))
      list.setCurrentItem(list.topLevelItem(i));
  ClickAsEvent(*form.btnDelete());
  EXPECT_EQ(list.topLevelItemCount(), 2);
  // Nothing is stored before OK.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HaeringItemSettings")).toInt(), 2);

  ClickAsEvent(*form.btnOk());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // COALESCE shows a time or size that is not set as -1. KN 40 lost its time, LG10 60 is gone and
  // LG10 40 was added.
  EXPECT_EQ(
      Column(QStringLiteral("SELECT TRIM(DisciplineCode) || '/' || Shots || '/' || HaeringDisciplineCode || "
                            "'/' || COALESCE(ShootingTime, -1) || '/' || COALESCE(SerieSize, -1) FROM "
                            "HaeringItemSettings ORDER BY DisciplineCode, Shots")),
      (QVariantList{QStringLiteral("KN/40/DETKN/-1/-1"), QStringLiteral("LG10/40/DET40/75/-1")}));
}

TEST_F(CodeLinkDialogs, DetailLinksRefuseADuplicateAndCancelStoresNothing)
{
  TfrmIntarsoDetailLinks form;
  form.show();
  form.LoadLinks();
  AnswerLinkModal<TfrmIntarsoDetailLink>(
      [](TfrmIntarsoDetailLink &editor)
      {
        // Lower-case kn with 40 shots duplicates the stored KN 40, because the comparison ignores
        // case.
        editor.edDisciplineCode()->setText(QStringLiteral("kn"));
        editor.edShots()->setText(QStringLiteral("40"));
        editor.btnOk()->click();
      });
  ClickAsEvent(*form.btnAdd());
  // OK refuses the duplicate with one message and the dialog stays open. Cancel afterwards leaves
  // the table at its two template rows.
  ClickAsEvent(*form.btnOk());
  ASSERT_EQ(Messages.size(), 1);
  EXPECT_TRUE(form.isVisible());
  ClickAsEvent(*form.btnCancel());
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM HaeringItemSettings")).toInt(), 2);
}

TEST_F(CodeLinkDialogs, DialogsKeepTheirPlacementUnderTheHaeringKey)
{
  // Each list dialog is loaded before it is shown. The single detail editor is shown without any
  // link.
  TfrmHaeringTargetLinks target;
  target.LoadLinks();
  TfrmHaeringDisciplineLinks discipline;
  discipline.LoadLinks();
  TfrmIntarsoDetailLinks details;
  details.LoadLinks();
  TfrmIntarsoDetailLink detail;
  for (QWidget *form : std::initializer_list<QWidget *>{&target, &discipline, &details, &detail})
  {
    const QString path = QStringLiteral("Forms\\") + form->objectName() + QStringLiteral("\\");
    form->show();
    // The form is moved while shown and then hidden, and its Left value is compared with the
    // geometry it really got.
    form->move(123, 77);
    form->hide();
    // A position past 100 shows that the move took effect, so the saved Left cannot merely match
    // the default of 0 that ReadInteger returns when the value is missing.
    EXPECT_GT(form->geometry().x(), 100);
    EXPECT_EQ(HaeringRegistryStorage().ReadInteger(path, QStringLiteral("Left"), 0), form->geometry().x())
        << form->objectName().toStdString();
  }
}

} // namespace code_link_forms_test
