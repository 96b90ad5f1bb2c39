// The inspection layouts of the open competition, opened from the main
// window: a layout with its items stored in one go on OK, nothing on Cancel,
// and the cascades from disciplines to layouts to items.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/general_texts.h"
#include "app/language_manager.h"
#include "app/start_language.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "main_window_fixture.h"
#include "model/vn_competition_cache.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"
#include "setup/ui/equipment_control_item_form.h"
#include "setup/ui/equipment_control_layout_form.h"
#include "setup/ui/equipment_control_layouts_form.h"
#include "support/event_handlers.h"
#include "support/program_database.h"

namespace equipment_control_layouts_test
{
using program_database::Exec;
using program_database::Rows;

namespace
{
// Looks up a descendant widget by object name; findChild gives nullptr when no widget matches, and
// every caller dereferences the result at once, so each name used here must exist on the form.
template <class T> T *Child(QWidget &form, const char *name)
{
  return form.findChild<T *>(QLatin1String(name));
}

// The named widget must be a button of any QAbstractButton kind; the click is delivered through
// ClickAsEvent, not by calling click() directly.
void Click(QWidget &form, const char *name)
{
  ClickAsEvent(*Child<QAbstractButton>(form, name));
}

// Sends only a key press, with no release, inside RunAsEvent; on a combo box each Down press moves
// the current entry one step further.
void KeyDown(QWidget &widget)
{
  RunAsEvent(widget,
             [&widget]
             {
               QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
               QApplication::sendEvent(&widget, &press);
             });
}

// The item dialog's answer: fills both fields, moves down the item-type box
// as often as asked and confirms.
std::function<void(TfrmEquipmentControlItem &)> Item(const QString &description, const QString &value,
                                                     int typeSteps = 0)
{
  // The lambda captures the strings by value, so the answer can be kept in a TModalAnswers list
  // and run long after Item has returned.
  return [=](TfrmEquipmentControlItem &form)
  {
    Child<QLineEdit>(form, "edDescription")->setText(description);
    Child<QLineEdit>(form, "edDefaultValue")->setText(value);
    // Each step moves the type box one entry down from its default: from Tekst, 1 step gives
    // Ja/nee (stored as type 1) and 2 steps give Getal (stored as type 2).
    for (int i = 0; i < typeSteps; ++i)
      KeyDown(*Child<QComboBox>(form, "cbItemType"));
    Click(form, "btnOk");
  };
}

// One string per top-level row, with columns 0 to 2 joined by '/'. The second column holds the
// type id, and an empty default leaves a trailing slash, as in "Jas/0/".
QStringList Shown(const QTreeWidget &list)
{
  QStringList rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
  {
    const QTreeWidgetItem *item = list.topLevelItem(i);
    rows << item->text(0) + QLatin1Char('/') + item->text(1) + QLatin1Char('/') + item->text(2);
  }
  return rows;
}
} // namespace

// Every test starts on the template database in Dutch, with competitions 1 "Open" and 2 "Ander".
// Competition 1 has disciplines 11 (Pistool) and 12 (Geweer) and is the open one, and each message
// box is recorded in Boxes.
class EquipmentControlLayoutsTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    UseTemplateDatabase();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    RegisterGeneralWords(LanguageManager());
    InsertCompetition(1, 4, QStringLiteral("Open"));
    InsertCompetition(2, 4, QStringLiteral("Ander"));
    // The code 'LP  ' has trailing spaces, yet the discipline box shows "Pistool  (LP)" in the
    // same form as "Geweer  (LG)", so the spaces do not reach the display.
    Exec({QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                         "Description, DisciplineCode) VALUES (11, 1, 'Pistool', 'LP  ')"),
          QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                         "Description, DisciplineCode) VALUES (12, 1, 'Geweer', 'LG')")});
    OpenCompetition(1);
    VnCompetitionCache().Refresh();
    // YesNo questions are answered Yes and every other box OK, so no dialog blocks. Tests then
    // assert how many boxes came up.
    SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Boxes.push_back(request);
          return request.Buttons == TMessageBoxButtons::YesNo ? mrYes : mrOk;
        });
  }

  // Builds the main window with the program's services registered, switches it to admin mode and
  // triggers the layouts action. The dialogs that open are answered by the TModalAnswers objects
  // the test set up beforehand.
  void TriggerMainAction()
  {
    RegisterProgramServices();
    {
      // The window lives in its own block, so it is destroyed before the services are
      // unregistered.
      TfrmVinter window({QStringLiteral("vinter")});
      // Opening a competition hides the admin-only layouts; admin mode shows
      // them again.
      window.ApplyCompetition();
      window.EnableAdminMode();
      QAction *action = window.Action(QStringLiteral("actEquipmentControlLayouts"));
      ASSERT_NE(action, nullptr);
      ASSERT_TRUE(action->isVisible());
      TriggerAsEvent(*action);
    }
    UnregisterProgramServices();
  }

  // One "competition:description:discipline" string per stored layout, with '-' for a NULL
  // discipline, sorted by description.
  static QStringList Layouts()
  {
    return Rows(QStringLiteral("SELECT CompetitionID || ':' || Description || ':' || "
                               "COALESCE(CompetitionDisciplineID, '-') FROM EquipmentControlLayouts ORDER BY "
                               "Description"));
  }
  // One "layout:item:type:default" string per stored item, sorted by the whole string. Only a NULL
  // default becomes '-', so an empty-string default ends in a bare colon.
  static QStringList Items()
  {
    return Rows(
        QStringLiteral("SELECT l.Description || ':' || i.Description || ':' || i.ItemTypeID || ':' || "
                       "COALESCE(i.DefaultValue, '-') FROM EquipmentControlItems i JOIN "
                       "EquipmentControlLayouts l ON (l.EquipmentControlLayoutID = "
                       "i.EquipmentControlLayoutID) ORDER BY 1"));
  }
};

// Two layouts: one for all disciplines (NULL, an empty discipline in the
// list) and one for the pistol; items are added, edited and deleted in
// memory and stored with the layout on OK; a cancelled third stores nothing.
TEST_F(EquipmentControlLayoutsTest, LayoutsWithItemsStoreOnOk)
{
  QStringList disciplines, shownBeforeOk, types;
  // Five item answers, used in this order: the three adds of the first layout (Trekkergewicht,
  // Jas, Broek), the edit of Trekkergewicht, and Schoenen, added in the cancelled third layout.
  // The second layout adds no items.
  TModalAnswers<TfrmEquipmentControlItem> items(
      {[&](TfrmEquipmentControlItem &form)
       {
         // Records every entry of the type box, then its current text before any change. That
         // gives Tekst, Ja/nee, Getal followed by the default Tekst.
         const QComboBox &box = *Child<QComboBox>(form, "cbItemType");
         for (int i = 0; i < box.count(); ++i)
           types << box.itemText(i);
         types << box.currentText();
         Item(QStringLiteral("Trekkergewicht"), QStringLiteral("500 g"), 2)(form);
       },
       Item(QStringLiteral("Jas"), QString()), Item(QStringLiteral("Broek"), QStringLiteral("ok"), 1),
       [](TfrmEquipmentControlItem &form)
       {
         // Editing the first item: its type is shown and kept.
         EXPECT_EQ(Child<QLineEdit>(form, "edDescription")->text(), QStringLiteral("Trekkergewicht"));
         // The edit dialog must show the stored type Getal. Only the default value changes, from
         // 500 g to 1000 g.
         EXPECT_EQ(Child<QComboBox>(form, "cbItemType")->currentText(), QStringLiteral("Getal"));
         Child<QLineEdit>(form, "edDefaultValue")->setText(QStringLiteral("1000 g"));
         Click(form, "btnOk");
       },
       Item(QStringLiteral("Schoenen"), QStringLiteral("vlak"))});
  // One answer for each of the three actNew triggers in the list dialog, taken in order.
  TModalAnswers<TfrmEquipmentControlLayout> layouts(
      {[&](TfrmEquipmentControlLayout &form)
       {
         // The list shows "Geen" first, for no discipline, and then Geweer before Pistool, even
         // though Pistool has the lower id.
         for (int i = 0; i < form.cbDiscipline()->count(); ++i)
           disciplines << form.cbDiscipline()->itemText(i);
         Child<QLineEdit>(form, "edDescription")->setText(QStringLiteral("Algemeen"));
         // Three adds put Trekkergewicht, Jas and Broek at rows 0, 1 and 2.
         Click(form, "btnAdd");
         Click(form, "btnAdd");
         Click(form, "btnAdd");
         // Jas goes; Trekkergewicht is edited.
         form.lvItems()->setCurrentItem(form.lvItems()->topLevelItem(1));
         Click(form, "btnDelete");
         form.lvItems()->setCurrentItem(form.lvItems()->topLevelItem(0));
         Click(form, "btnEdit");
         // Captured before OK, this shows the delete and the edit already in the dialog's list.
         // The database checks afterwards show they reach storage only through this OK.
         shownBeforeOk = Shown(*form.lvItems());
         // With "Geen" still chosen, the layout is stored with a NULL discipline, which Layouts()
         // shows as '-'.
         Click(form, "btnOk");
       },
       [&](TfrmEquipmentControlLayout &form)
       {
         Child<QLineEdit>(form, "edDescription")->setText(QStringLiteral("Pistool keuring"));
         // The entry is chosen by its displayed text, so the layout is stored with discipline id
         // 11.
         form.cbDiscipline()->setCurrentIndex(form.cbDiscipline()->findText(QStringLiteral("Pistool  (LP)")));
         Click(form, "btnOk");
       },
       [&](TfrmEquipmentControlLayout &form)
       {
         Child<QLineEdit>(form, "edDescription")->setText(QStringLiteral("Afgebroken"));
         Click(form, "btnAdd");
         // Cancel after an add stores neither the layout "Afgebroken" nor its item Schoenen.
         Click(form, "btnCancel");
       }});
  QStringList listed;
  // Three actNew triggers open the three layout dialogs one after another. The list dataset is
  // then read with the Discipline field, which is empty for the NULL discipline and holds the
  // plain description for id 11.
  TModalAnswers<TfrmEquipmentControlLayouts> list(
      {[&](TfrmEquipmentControlLayouts &form)
       {
         TriggerAsEvent(*form.actNew());
         TriggerAsEvent(*form.actNew());
         TriggerAsEvent(*form.actNew());
         TCvClientDataset &data = form.cdsData();
         for (data.First(); !data.Eof(); data.Next())
           listed << data.FieldByName(QStringLiteral("Description")).AsString() + QLatin1Char('/') +
                         data.FieldByName(QStringLiteral("Discipline")).AsString();
         // Sorted so that the check does not depend on the order of the dataset.
         listed.sort();
         form.reject();
       }});
  TriggerMainAction();
  ASSERT_EQ(list.Answered(), 1);
  ASSERT_EQ(layouts.Answered(), 3);
  // Five item dialogs ran in all, including the one inside the cancelled layout.
  EXPECT_EQ(items.Answered(), 5);
  // No box came up at all during the adds, the delete, the edit or the cancel.
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(disciplines, (QStringList{QStringLiteral("Geen"), QStringLiteral("Geweer  (LG)"),
                                      QStringLiteral("Pistool  (LP)")}));
  EXPECT_EQ(types, (QStringList{QStringLiteral("Tekst"), QStringLiteral("Ja/nee"), QStringLiteral("Getal"),
                                QStringLiteral("Tekst")}));
  // The type column shows the stored id: 2 for Getal and 1 for Ja/nee.
  EXPECT_EQ(shownBeforeOk,
            (QStringList{QStringLiteral("Trekkergewicht/2/1000 g"), QStringLiteral("Broek/1/ok")}));
  EXPECT_EQ(Layouts(), (QStringList{QStringLiteral("1:Algemeen:-"), QStringLiteral("1:Pistool keuring:11")}));
  EXPECT_EQ(Items(), (QStringList{QStringLiteral("Algemeen:Broek:1:ok"),
                                  QStringLiteral("Algemeen:Trekkergewicht:2:1000 g")}));
  EXPECT_EQ(listed, (QStringList{QStringLiteral("Algemeen/"), QStringLiteral("Pistool keuring/Pistool")}));
}

// Editing a stored layout loads its items; deleting an item removes its row
// on OK; deleting the layout from the list removes its items; deleting a
// competition discipline removes its layouts.
TEST_F(EquipmentControlLayoutsTest, EditDeleteAndCascades)
{
  // Competition 1 gets layouts 1 (discipline 12) and 2 (discipline 11), and competition 2 gets
  // layout 3 without a discipline. Layout 1 holds Jas (type 0) and Broek (type 7), and layout 2
  // holds Trekker. The sequences restart at 10, so ids the program draws from them lie above the
  // ones inserted here.
  Exec({QStringLiteral("INSERT INTO EquipmentControlLayouts (EquipmentControlLayoutID, CompetitionID, "
                       "Description, CompetitionDisciplineID) VALUES (1, 1, 'Geweer keuring', 12)"),
        QStringLiteral("INSERT INTO EquipmentControlLayouts (EquipmentControlLayoutID, CompetitionID, "
                       "Description, CompetitionDisciplineID) VALUES (2, 1, 'Pistool keuring', 11)"),
        QStringLiteral("INSERT INTO EquipmentControlLayouts (EquipmentControlLayoutID, CompetitionID, "
                       "Description) VALUES (3, 2, 'Andere wedstrijd')"),
        QStringLiteral("INSERT INTO EquipmentControlItems (EquipmentControlItemID, EquipmentControlLayoutID, "
                       "Description, ItemTypeID) VALUES (1, 1, 'Jas', 0)"),
        QStringLiteral("INSERT INTO EquipmentControlItems (EquipmentControlItemID, EquipmentControlLayoutID, "
                       "Description, ItemTypeID) VALUES (2, 1, 'Broek', 7)"),
        QStringLiteral("INSERT INTO EquipmentControlItems (EquipmentControlItemID, EquipmentControlLayoutID, "
                       "Description, ItemTypeID) VALUES (3, 2, 'Trekker', 0)"),
        QStringLiteral("ALTER SEQUENCE GEN_EQUIPMENTCONTROLLAYOUTID RESTART WITH 10"),
        QStringLiteral("ALTER SEQUENCE GEN_EQUIPMENTCONTROLITEMID RESTART WITH 10")});
  QStringList shown, chosen, listed;
  // A type this version does not offer survives an edit of the item.
  QString unknownType;
  // The single item answer belongs to the edit of Broek, made after Jas was deleted.
  TModalAnswers<TfrmEquipmentControlItem> items({[&](TfrmEquipmentControlItem &form)
                                                 {
                                                   // Type 7 is none of the box's entries, and the box
                                                   // shows the bare id "7". Confirming without a change
                                                   // keeps that type.
                                                   unknownType =
                                                       Child<QComboBox>(form, "cbItemType")->currentText();
                                                   Click(form, "btnOk");
                                                 }});
  TModalAnswers<TfrmEquipmentControlLayout> layouts(
      {[&](TfrmEquipmentControlLayout &form)
       {
         // Items as loaded from storage: NULL defaults show as empty, which gives "Jas/0/" and
         // "Broek/7/".
         shown = Shown(*form.lvItems());
         chosen << form.cbDiscipline()->currentText();
         // Deleting row 0 (Jas) moves Broek to row 0, which the edit then selects.
         form.lvItems()->setCurrentItem(form.lvItems()->topLevelItem(0));
         Click(form, "btnDelete");
         form.lvItems()->setCurrentItem(form.lvItems()->topLevelItem(0));
         Click(form, "btnEdit");
         Click(form, "btnOk");
       }});
  TModalAnswers<TfrmEquipmentControlLayouts> list(
      {[&](TfrmEquipmentControlLayouts &form)
       {
         // Only competition 1's layouts are listed; "Andere wedstrijd" belongs to competition 2.
         TCvClientDataset &data = form.cdsData();
         for (data.First(); !data.Eof(); data.Next())
           listed << data.FieldByName(QStringLiteral("Description")).AsString();
         listed.sort();
         // Locate makes layout 1 the current row, which actEdit then opens.
         ASSERT_TRUE(data.Locate(QStringLiteral("EquipmentControlLayoutID"), {1}));
         TriggerAsEvent(*form.actEdit());
         ASSERT_TRUE(data.Locate(QStringLiteral("EquipmentControlLayoutID"), {2}));
         // Deleting layout 2 also removes its item Trekker. A confirmation, if one comes up, is
         // answered Yes by the fixture's handler.
         form.DeleteCurrent();
         form.reject();
       }});
  TriggerMainAction();
  ASSERT_EQ(layouts.Answered(), 1);
  EXPECT_EQ(listed, (QStringList{QStringLiteral("Geweer keuring"), QStringLiteral("Pistool keuring")}));
  EXPECT_EQ(items.Answered(), 1);
  EXPECT_EQ(unknownType, QStringLiteral("7"));
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Jas/0/"), QStringLiteral("Broek/7/")}));
  EXPECT_EQ(chosen, QStringList{QStringLiteral("Geweer  (LG)")});
  // The edit wrote the (empty) default value back.
  EXPECT_EQ(Items(), QStringList{QStringLiteral("Geweer keuring:Broek:7:")});
  // Layout 3 of the other competition is untouched. Sorting by description puts it first.
  EXPECT_EQ(Layouts(),
            (QStringList{QStringLiteral("2:Andere wedstrijd:-"), QStringLiteral("1:Geweer keuring:12")}));

  // Deleting discipline 12 in the database alone removes layout 1 and its item. Layout 3, which
  // has no discipline, stays.
  Exec({QStringLiteral("DELETE FROM CompetitionDisciplines WHERE CompetitionDisciplineID = 12")});
  EXPECT_EQ(Layouts(), QStringList{QStringLiteral("2:Andere wedstrijd:-")});
  EXPECT_TRUE(Items().isEmpty());
}

// A layout whose store fails (its discipline was deleted meanwhile) keeps
// the dialog open with the input and stores nothing; a second OK stores the
// layout with its items.
TEST_F(EquipmentControlLayoutsTest, FailedStoreKeepsTheDialogOpen)
{
  bool openAfterError = false;
  QStringList storedAfterError, itemsAfterError;
  // One item, Jas with default "dicht", left at the default type Tekst (0).
  TModalAnswers<TfrmEquipmentControlItem> items({Item(QStringLiteral("Jas"), QStringLiteral("dicht"))});
  TModalAnswers<TfrmEquipmentControlLayout> layouts(
      {[&](TfrmEquipmentControlLayout &form)
       {
         Child<QLineEdit>(form, "edDescription")->setText(QStringLiteral("Pistool"));
         form.cbDiscipline()->setCurrentIndex(form.cbDiscipline()->findText(QStringLiteral("Pistool  (LP)")));
         Click(form, "btnAdd");
         // The discipline is deleted while the dialog is open, so storing the layout that refers
         // to it fails.
         Exec({QStringLiteral("DELETE FROM CompetitionDisciplines WHERE CompetitionDisciplineID = 11")});
         Click(form, "btnOk");
         // After the failed OK the dialog is still visible, and its input is still there.
         openAfterError = form.isVisible();
         // Read while the dialog is open: neither the layout nor its item was stored.
         storedAfterError = Layouts();
         itemsAfterError = Items();
         // Entry 0 is "Geen", so the second OK stores the layout without a discipline.
         form.cbDiscipline()->setCurrentIndex(0);
         Click(form, "btnOk");
         // The dialog is rejected only when the second OK left it open.
         if (form.isVisible())
           form.reject();
       }});
  TModalAnswers<TfrmEquipmentControlLayouts> list({[&](TfrmEquipmentControlLayouts &form)
                                                   {
                                                     TriggerAsEvent(*form.actNew());
                                                     form.reject();
                                                   }});
  TriggerMainAction();
  ASSERT_EQ(layouts.Answered(), 1);
  // The single box is the one raised by the failed store.
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_TRUE(openAfterError);
  EXPECT_TRUE(storedAfterError.isEmpty());
  EXPECT_TRUE(itemsAfterError.isEmpty());
  EXPECT_EQ(Layouts(), QStringList{QStringLiteral("1:Pistool:-")});
  // The item added before the failure is stored with the layout on the second OK.
  EXPECT_EQ(Items(), QStringList{QStringLiteral("Pistool:Jas:0:dicht")});
}

} // namespace equipment_control_layouts_test
