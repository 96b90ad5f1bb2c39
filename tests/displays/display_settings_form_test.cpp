// The display settings list and the setting editor on the program's database
// object (a copy of the template database), driven as the user drives them:
// the list's rows and columns, new, edit and delete from the list, the view
// editor from the view list, and a store that fails.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/message_boxes.h"
#include "app/ui/db_grid.h"
#include "displays/ui/display_setting_form.h"
#include "displays/ui/display_settings_form.h"
#include "displays/ui/display_view_form.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/display_setting.h"
#include "support/event_handlers.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"
#include "support/test_env.h"

namespace display_settings_form_test
{

namespace
{
// Runs answer on the modal dialog of type T once it shows.
template <class T> void AnswerModal(std::function<void(T &)> answer, int attempts = 0)
{
  // The zero timer fires once the caller has entered the dialog's modal loop. While no modal
  // dialog of type T is active, it schedules itself again, up to 2000 tries, and then stops. The
  // answer and the try count are captured by value, so each rescheduled call carries its own copy.
  QTimer::singleShot(0, VinterTestScope(),
                     [answer, attempts]
                     {
                       auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
                       if (!dialog)
                       {
                         if (attempts < 2000)
                           AnswerModal<T>(answer, attempts + 1);
                         return;
                       }
                       answer(*dialog);
                     });
}

// The fixture copies the template database and writes a program ini naming it. It frees the global
// database and competition management objects and connects them to the copy. It answers every
// message box with mrYes while collecting its text, and opens a new competition. TearDown frees
// the globals again and removes the ini file.
class DisplaySettingsList : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    FDatabasePath = VinterCopyTemplateDatabase();
    ASSERT_FALSE(WriteEmbeddedProgramIni(FDatabasePath).isEmpty());
    // Both globals are freed before Connect, so the connection is made after the ini for this
    // test's copy has been written.
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          // The answer mrYes lets each question go ahead, as the delete confirmation in
          // NewEditAndDeleteFromTheList needs.
          return mrYes;
        });
    Competition = NewCompetition(QStringLiteral("Clubkampioenschap"));
    // Loading makes this the open competition, whose settings the list shows.
    ASSERT_TRUE(CompetitionManagement().LoadCompetition(Competition));
  }

  void TearDown() override
  {
    SetMessageBoxHandler(FPrevious);
    FreeCompetitionManagement();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  // The test's own queries run on the program's connection, so they see what the forms store.
  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  int NewCompetition(const QString &title)
  {
    TCompetitionBO competition;
    competition.SetTitle(title);
    EXPECT_TRUE(Store(competition));
    return competition.GetCompetitionID();
  }

  // A stored setting with the defaults and commercials of those delays.
  int NewSetting(int competition, const QString &description, std::initializer_list<int> commercials = {})
  {
    TDisplaySetting setting;
    setting.SetCompetitionID(competition);
    setting.SetDefaults();
    setting.SetDescription(description);
    int number = 2;
    for (const int delay : commercials)
    {
      TDisplayViewBO *view = setting.AddView();
      view->SetDisplayViewID(number++);
      view->SetDelay(delay);
    }
    EXPECT_TRUE(Store(setting));
    return setting.GetDisplaySettingID();
  }

  int Count(const QString &fromWhere)
  {
    // fromWhere must begin with "FROM" or "from", as the callers pass it.
    return Value(QStringLiteral("SELECT COUNT(*) ") + fromWhere).toInt();
  }

  // "number:delay" of the stored views of a setting, in number order.
  QString StoredViews(int setting)
  {
    // For example, the background plus commercials of 1000 and 2000 give "1:6000,2:1000,3:2000".
    return Value(QStringLiteral("SELECT LIST(DisplayViewID || ':' || Delay, ',') FROM (SELECT DisplayViewID, "
                                "Delay FROM DisplayViews WHERE DisplaySettingID = %1 ORDER BY DisplayViewID)")
                     .arg(setting))
        .toString();
  }

  // Views with this delay cannot be stored: the database refuses them.
  void RefuseDelay(int delay)
  {
    // The exception's text "Scherm geweigerd" is what the failed store's message must contain. The
    // trigger raises it on any insert or update of a view with that delay.
    Exec(QStringLiteral("CREATE EXCEPTION E_VIEW_REFUSED 'Scherm geweigerd'"));
    Exec(QStringLiteral(
             "CREATE TRIGGER TEST_VIEW_REFUSED FOR DisplayViews BEFORE INSERT OR UPDATE AS BEGIN IF "
             "(NEW.Delay = %1) THEN EXCEPTION E_VIEW_REFUSED; END")
             .arg(delay));
  }

  QStringList Messages;
  int Competition = 0;

private:
  QString FDatabasePath;
  TMessageBoxHandler FPrevious;
};

// Delays returns the third column of each row, the view's delay.
QStringList Delays(const QTreeWidget &list)
{
  QStringList delays;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    delays << list.topLevelItem(i)->text(2);
  return delays;
}

// Presses, releases and double-clicks the middle of the item's row.
void DoubleClick(QTreeWidget &list, QTreeWidgetItem *item)
{
  // The positions are in viewport coordinates because the rows are drawn there, and the global
  // point is mapped from the same place.
  QWidget *viewport = list.viewport();
  const QPointF at = list.visualItemRect(item).center();
  const QPointF global = viewport->mapToGlobal(at);
  // The whole press, release, double click, release sequence is sent, and releases carry no held
  // buttons, so the list sees a complete double click.
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
  {
    QMouseEvent event(type, at, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
}
} // namespace

TEST_F(DisplaySettingsList, ListsTheSettingsOfTheOpenCompetition)
{
  const int hall = NewSetting(Competition, QStringLiteral("Zaal"), {2000, 3000});
  NewSetting(Competition, QStringLiteral("Kantine"));
  NewSetting(NewCompetition(QStringLiteral("Elders")), QStringLiteral("Elders"));

  TfrmDisplaySettings form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Weergave instellingen"));
  form.RefreshList();
  TCvClientDataset &rows = form.cdsData();
  // Only the two settings of the open competition are listed, and "Elders" belongs to another
  // competition.
  EXPECT_EQ(rows.RecordCount(), 2);
  ASSERT_TRUE(rows.Locate(QStringLiteral("DisplaySettingID"), {hall}));
  EXPECT_EQ(rows.FieldByName(QStringLiteral("Description")).AsString(), QStringLiteral("Zaal"));
  // 25 comes from SetDefaults, and Views counts the background too: 1 + 2 commercials = 3.
  EXPECT_EQ(rows.FieldByName(QStringLiteral("MaxShooters")).AsInteger(), 25);
  EXPECT_EQ(rows.FieldByName(QStringLiteral("Views")).AsInteger(), 3);

  TCvDBGrid &grid = *form.grdData();
  const int id = grid.FindColumn(QStringLiteral("DisplaySettingID"));
  ASSERT_GE(id, 0);
  // The id column is in the grid but hidden.
  EXPECT_FALSE(grid.ColumnVisible(id));
  EXPECT_EQ(grid.ColumnTitle(id), QStringLiteral("ID"));
  EXPECT_EQ(grid.ColumnTitle(grid.FindColumn(QStringLiteral("MaxShooters"))), QStringLiteral("Regels"));
  EXPECT_EQ(grid.ColumnTitle(grid.FindColumn(QStringLiteral("Views"))), QStringLiteral("Schermen"));
  EXPECT_TRUE(grid.ColumnVisible(grid.FindColumn(QStringLiteral("Description"))));
  EXPECT_EQ(form.GetDeleteText(),
            QStringLiteral("Weet u zeker dat deze weergave instelling verwijderd mag worden?"));
}

// New, edit and delete from the list, through the setting editor itself.
TEST_F(DisplaySettingsList, NewEditAndDeleteFromTheList)
{
  TfrmDisplaySettings form;
  form.RefreshList();
  // The answer is scheduled before EditCurrent, which does not return until the dialog's modal
  // loop ends on OK.
  AnswerModal<TfrmDisplaySetting>(
      [](TfrmDisplaySetting &editor)
      {
        // A new setting opens with shooter delay 500 and only the background view.
        EXPECT_EQ(editor.edShooterDelay()->text(), QStringLiteral("500"));
        EXPECT_EQ(editor.lvViews()->topLevelItemCount(), 1);
        editor.edDescription()->setText(QStringLiteral("Zaal"));
        ClickAsEvent(*editor.btnOk());
      });
  form.EditCurrent(true);
  const QString where = QStringLiteral(" FROM DisplaySettings WHERE CompetitionID = %1").arg(Competition);
  ASSERT_EQ(Count(where), 1);
  const int id = Value(QStringLiteral("SELECT DisplaySettingID") + where).toInt();
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts WHERE DisplaySettingID = %1").arg(id)), 4);
  // The background is stored as view 1 with delay 6000.
  EXPECT_EQ(StoredViews(id), QStringLiteral("1:6000"));
  // After the store the list's current row is the new setting, so EditCurrent(false) below opens
  // it.
  EXPECT_EQ(form.cdsData().FieldByName(QStringLiteral("DisplaySettingID")).AsInteger(), id);

  // The stored setting edited and saved.
  AnswerModal<TfrmDisplaySetting>(
      [](TfrmDisplaySetting &editor)
      {
        EXPECT_EQ(editor.edDescription()->text(), QStringLiteral("Zaal"));
        editor.edDescription()->setText(QStringLiteral("Grote zaal"));
        editor.edMaxShooters()->setText(QStringLiteral("12"));
        ClickAsEvent(*editor.btnOk());
      });
  form.EditCurrent(false);
  EXPECT_EQ(Value(QStringLiteral("SELECT Description || ',' || MaxShooters") + where).toString(),
            QStringLiteral("Grote zaal,12"));
  EXPECT_EQ(form.cdsData().FieldByName(QStringLiteral("Description")).AsString(),
            QStringLiteral("Grote zaal"));
  // Editing keeps the font rows at four rather than adding another set.
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts WHERE DisplaySettingID = %1").arg(id)), 4);

  // Deleting takes the fonts and views along, after the question.
  form.DeleteCurrent();
  // The only message is the delete question, which the fixture answers yes.
  EXPECT_EQ(Messages, QStringList{form.GetDeleteText()});
  EXPECT_EQ(Count(where), 0);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts WHERE DisplaySettingID = %1").arg(id)), 0);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayViews WHERE DisplaySettingID = %1").arg(id)), 0);
}

// A double click or Enter on a line of the view list opens the view editor
// on it; its OK changes the line, not yet the database.
TEST_F(DisplaySettingsList, DoubleClickAndEnterOpenTheView)
{
  const int id = NewSetting(Competition, QStringLiteral("Zaal"), {2000});
  TDisplaySetting setting;
  setting.SetDisplaySettingID(id);
  ASSERT_TRUE(Load(setting));
  TfrmDisplaySetting editor;
  editor.SetSetting(setting);
  editor.show();
  QTreeWidget &list = *editor.lvViews();
  // The view list is on the second tab. Switching to it and processing events gives visualItemRect
  // a real position to click.
  editor.findChild<QTabWidget *>()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  int opened = 0;
  AnswerModal<TfrmDisplayView>(
      [&opened](TfrmDisplayView &view)
      {
        ++opened;
        EXPECT_EQ(view.edDelay()->text(), QStringLiteral("2000"));
        view.edDelay()->setText(QStringLiteral("4321"));
        ClickAsEvent(*view.btnOk());
      });
  // Row 1 is the commercial with delay 2000.
  DoubleClick(list, list.topLevelItem(1));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Delays(list), (QStringList{"6000", "4321"}));

  list.setCurrentItem(list.topLevelItem(0));
  AnswerModal<TfrmDisplayView>(
      [&opened](TfrmDisplayView &view)
      {
        ++opened;
        view.edDelay()->setText(QStringLiteral("7000"));
        ClickAsEvent(*view.btnOk());
      });
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&list, &enter);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(Delays(list), (QStringList{"7000", "4321"}));
  EXPECT_TRUE(editor.isVisible());
  // Neither view edit reaches the database until the setting editor's OK, so the original delays
  // are still stored.
  EXPECT_EQ(StoredViews(id), QStringLiteral("1:6000,2:2000"));
}

// A store the database refuses keeps the dialog open with its edits and
// leaves the database as it was; the corrected store then writes the
// setting once.
TEST_F(DisplaySettingsList, AFailedStoreKeepsTheEditsAndRollsBack)
{
  // The database refuses any view with delay 13, so the first OK below fails.
  RefuseDelay(13);
  const struct
  {
    const char *Name;
    bool Stored;
  } cases[] = {{"new setting", false}, {"stored setting", true}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Name);
    Messages.clear();
    const int competition = NewCompetition(QLatin1String(c.Name));
    TDisplaySetting setting;
    setting.SetCompetitionID(competition);
    if (c.Stored)
    {
      setting.SetDisplaySettingID(NewSetting(competition, QStringLiteral("Zaal"), {1000, 2000}));
      ASSERT_TRUE(Load(setting));
    }
    else
      setting.SetDefaults();
    TfrmDisplaySetting editor;
    int delay = 13;
    // delay is captured by reference, so setting it to 4000 later changes what the same EditView
    // writes.
    editor.EditView = [&delay](TDisplayViewBO &view)
    {
      view.SetDelay(delay);
      return true;
    };
    editor.SetSetting(setting);
    editor.show();
    editor.edDescription()->setText(QStringLiteral("Nieuw"));
    if (c.Stored)
    {
      // Commercial 1 goes; commercial 2 becomes 1 and is refused.
      editor.lvViews()->setCurrentItem(editor.lvViews()->topLevelItem(1));
      editor.actViewDeleteExecute();
    }
    editor.actViewNewExecute();
    const QString where = QStringLiteral(" FROM DisplaySettings WHERE CompetitionID = %1").arg(competition);

    // The editor is shown modelessly, so the click returns at once and the results can be checked
    // right after.
    ClickAsEvent(*editor.btnOk());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().contains(QStringLiteral("Scherm geweigerd")))
        << Messages.first().toStdString();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_NE(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.edDescription()->text(), QStringLiteral("Nieuw"));
    // The edits survive the failure, and in the stored case the list holds 6000, 2000 and the
    // refused 13.
    EXPECT_EQ(Delays(*editor.lvViews()),
              c.Stored ? (QStringList{"6000", "2000", "13"}) : (QStringList{"6000", "13"}));
    if (c.Stored)
    {
      EXPECT_EQ(Value(QStringLiteral("SELECT Description") + where).toString(), QStringLiteral("Zaal"));
      // The stored setting keeps its old description and all three old views, so nothing of the
      // failed store remains.
      EXPECT_EQ(StoredViews(setting.GetDisplaySettingID()), QStringLiteral("1:6000,2:1000,3:2000"));
    }
    else
    {
      EXPECT_EQ(Count(where), 0);
      // No font rows are left without a setting, which shows the fonts of the refused insert were
      // taken back as well.
      EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts f WHERE NOT EXISTS (SELECT 1 FROM DisplaySettings s "
                                     "WHERE s.DisplaySettingID = f.DisplaySettingID)")),
                0);
    }

    // The refused commercial corrected, OK again.
    editor.lvViews()->setCurrentItem(
        editor.lvViews()->topLevelItem(editor.lvViews()->topLevelItemCount() - 1));
    delay = 4000;
    editor.actViewEditExecute();
    ClickAsEvent(*editor.btnOk());
    // The count stays at one, so the corrected store raised no new message.
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    ASSERT_EQ(Count(where), 1);
    const int id = Value(QStringLiteral("SELECT DisplaySettingID") + where).toInt();
    EXPECT_EQ(Value(QStringLiteral("SELECT Description") + where).toString(), QStringLiteral("Nieuw"));
    EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts WHERE DisplaySettingID = %1").arg(id)), 4);
    // In the stored case the deleted 1000 is gone and the rest are renumbered behind the
    // background: 2000 as 2 and the corrected 4000 as 3.
    EXPECT_EQ(StoredViews(id),
              c.Stored ? QStringLiteral("1:6000,2:2000,3:4000") : QStringLiteral("1:6000,2:4000"));
  }
}

} // namespace display_settings_form_test
