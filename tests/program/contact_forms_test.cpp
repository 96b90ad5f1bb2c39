// The contact-group and contact windows against a real database, opened
// from the main window and driven as the user drives them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/general_texts.h"
#include "app/language_key_register.h"
#include "app/language_list.h"
#include "app/language_manager.h"
#include "app/main_window_services.h"
#include "app/start_language.h"
#include "app/ui/db_grid.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "main_window_fixture.h"
#include "masterdata/ui/contact_form.h"
#include "masterdata/ui/contact_group_form.h"
#include "masterdata/ui/contact_groups_form.h"
#include "masterdata/ui/contacts_form.h"
#include "masterdata/ui/shooter_form.h"
#include "masterdata/ui/shooters_form.h"
#include "model/colors.h"
#include "model/contact_group_bo.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"
#include "support/event_handlers.h"
#include "support/program_database.h"
#include "support/qt_printers.h"

namespace contact_forms_test
{
using program_database::Exec;
using program_database::Rows;

namespace
{
// Finds the first child of type T with that object name anywhere below the form, or null if there
// is none.
template <class T> T *Child(QWidget &form, const char *name)
{
  return form.findChild<T *>(QLatin1String(name));
}

void Click(QWidget &form, const char *name)
{
  ClickAsEvent(*Child<QAbstractButton>(form, name));
}

// A dialog can stay open after its answer, for instance when OK was refused. Rejecting it ends its
// modal run so the test can go on.
void CloseIfOpen(QDialog &form)
{
  if (form.isVisible())
    form.reject();
}

// Sends a single key press to the widget, with no text by default, as the Return presses below use
// it.
void PressKey(QWidget *widget, int key, const QString &text = QString())
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
}

// Returns the texts of all entries in list order, so tests can check the order in which a form
// fills the list.
QStringList Items(const QComboBox &list)
{
  QStringList items;
  for (int i = 0; i < list.count(); ++i)
    items << list.itemText(i);
  return items;
}

// Picks the entry with exactly this text. A missing text fails the test with the text in the
// message and leaves the selection unchanged.
void Select(QComboBox &list, const QString &text)
{
  const int index = list.findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  list.setCurrentIndex(index);
}

// The colour at the middle of a cell and just inside its corner.
std::pair<QColor, QColor> CellColors(TCvDBGrid &grid, int row, int column)
{
  // visualRect is in viewport coordinates, the same as the grabbed viewport image, so its points
  // index the picture directly.
  const QRect cell = grid.visualRect(grid.model()->index(row, column));
  const QImage image = grid.viewport()->grab().toImage();
  // The centre shows the cell's fill, while the point one pixel inside the top-left corner falls
  // in the rim drawn around a selected cell.
  return {image.pixelColor(cell.center()), image.pixelColor(cell.topLeft() + QPoint(1, 1))};
}
} // namespace

// Fixture with a fresh database holding two competitions, competition 1 open with its disciplines,
// categories and classes, one club and two shooters, plus a message box handler that records every
// box.
class ContactFormsTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    UseTemplateDatabase();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    RegisterGeneralWords(LanguageManager());
    // Competition 2 lets the tests check that lists and deletes stay within the open competition.
    InsertCompetition(1, 4, QStringLiteral("Open"));
    InsertCompetition(2, 4, QStringLiteral("Ander"));
    // Pistol with the classes S1 and S2 of Heren, rifle with Dames and D1.
    Exec({QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                         "Description, DisciplineCode) VALUES (11, 1, 'Pistool', 'LP  ')"),
          QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                         "Description, DisciplineCode) VALUES (12, 1, 'Geweer', 'LG')"),
          QStringLiteral("INSERT INTO Categories (CategoryID, CompetitionDisciplineID, Description) VALUES "
                         "(21, 11, 'Heren')"),
          QStringLiteral("INSERT INTO Categories (CategoryID, CompetitionDisciplineID, Description) VALUES "
                         "(22, 12, 'Dames')"),
          QStringLiteral("INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (101, 21, 'S2')"),
          QStringLiteral("INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (102, 21, 'S1')"),
          QStringLiteral("INSERT INTO Classes (ClassID, CategoryID, Description) VALUES (103, 22, 'D1')"),
          QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (1, 'SV Oost', 'Enschede')"),
          QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName, Address, PostalCode, City, "
                         "MainClubID, Sex) VALUES (1, 'Jansen', 'Piet', 'Dorpsstraat 1', '7500 AA', "
                         "'Enschede', 1, 'M')"),
          QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName, City, MainClubID) VALUES (2, "
                         "'Smit', 'Els', 'Hengelo', 1)"),
          QStringLiteral("ALTER SEQUENCE GEN_SHOOTERID RESTART WITH 2")});
    // The caches are refreshed after the inserts, competition 1 is opened and its cache refreshed,
    // so the forms see the new rows. The padded code 'LP  ' appears trimmed in "Pistool  (LP)",
    // and class S1 is listed before S2 although it was inserted later.
    VnCache().Refresh();
    OpenCompetition(1);
    VnCompetitionCache().Refresh();
    // Each box is recorded in Boxes. It is answered Yes when it asks Yes/No, so delete questions
    // are confirmed, and OK otherwise.
    SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Boxes.push_back(request);
          return request.Buttons == TMessageBoxButtons::YesNo ? mrYes : mrOk;
        });
  }

  // The print hook is cleared before the base teardown, so a lambda holding a test's locals is not
  // left behind in the services.
  void TearDown() override
  {
    ResultPrintServices().PrintAccreditationCardForContact = nullptr;
    MainWindowTest::TearDown();
  }

  // The accreditation card print the contacts list sees; none: no print
  // layer.
  std::function<void(int contactID, int contactGroupID)> CardPrint;

  // Returns the texts of all recorded boxes in order, for comparisons and failure messages.
  QStringList BoxTexts() const
  {
    QStringList texts;
    for (const TMessageBoxRequest &box : Boxes)
      texts << box.Text;
    return texts;
  }

  // Triggers a main-window action with the program's layers registered.
  void TriggerMainAction(const char *name)
  {
    // Registration comes first, and unregistering waits until the inner block has destroyed the
    // window.
    RegisterProgramServices();
    // The card print of the test in place of the program's printer.
    ResultPrintServices().PrintAccreditationCardForContact = CardPrint;
    {
      TfrmVinter window({QStringLiteral("vinter")});
      // The window is put in admin mode and given the open competition before the action is looked
      // up; the action must exist and be visible.
      window.EnableAdminMode();
      window.ApplyCompetition();
      QAction *action = window.Action(QLatin1String(name));
      ASSERT_NE(action, nullptr);
      ASSERT_TRUE(action->isVisible());
      // The modal forms the action opens are answered by the TModalAnswers objects the test
      // created beforehand.
      TriggerAsEvent(*action);
    }
    UnregisterProgramServices();
  }

  // Returns each group as competition, description, participants flag, discipline, category, class
  // and colour joined by ":", with "-" for NULL and sorted by description, for example
  // "1:Jury:0:-:-:-:16777215".
  static QStringList Groups()
  {
    return Rows(QStringLiteral(
        "SELECT CompetitionID || ':' || Description || ':' || ParticipantsGroup || ':' || "
        "COALESCE(CompetitionDisciplineID, '-') || ':' || COALESCE(CategoryID, '-') || ':' || "
        "COALESCE(ClassID, '-') || ':' || COALESCE(AccreditationColor, '-') FROM ContactGroups ORDER BY "
        "Description"));
  }
};

// ---- Contact groups ---------------------------------------------------------------------

// Two new groups from the main window's list: the lists cascade from
// discipline to category to class, a group of officials keeps no narrowing
// and a group saved without the colour dialog is white; the list paints
// the colour as a block.
TEST_F(ContactFormsTest, NewGroupsStoreWithTheOpenCompetition)
{
  QStringList disciplines, categories, classes, afterChange;
  // The start values are the opposite of the expected ones, so the checks prove that the answer
  // set them.
  bool enabledBefore = true, enabledAfter = false;
  TModalAnswers<TfrmContactGroup> editors(
      {[&](TfrmContactGroup &form)
       {
         // The discipline list is disabled until the participants box is checked.
         enabledBefore = form.cbDiscipline()->isEnabled();
         Child<QLineEdit>(form, "edDescription")->setText(QStringLiteral("Schutters S1"));
         Child<QCheckBox>(form, "cbParticipantsGroup")->setChecked(true);
         enabledAfter = form.cbClass()->isEnabled();
         // Each list starts with "Geen", and the disciplines follow by description, Geweer before
         // Pistool.
         disciplines = Items(*form.cbDiscipline());
         // Before a discipline is chosen, the category list holds only "Geen"; after Pistool it
         // adds Heren, giving Geen, Geen, Heren in total.
         categories = Items(*form.cbCategory());
         Select(*form.cbDiscipline(), QStringLiteral("Pistool  (LP)"));
         categories << Items(*form.cbCategory());
         Select(*form.cbCategory(), QStringLiteral("Heren"));
         // The classes of Heren come sorted by name, S1 before S2, although S2 has the lower ID.
         classes = Items(*form.cbClass());
         Select(*form.cbClass(), QStringLiteral("S1"));
         // Another discipline empties the lists below it.
         Select(*form.cbDiscipline(), QStringLiteral("Geweer  (LG)"));
         // Geweer lists Dames as its category, and the class list falls back to just "Geen".
         afterChange = Items(*form.cbCategory()) + Items(*form.cbClass());
         Select(*form.cbDiscipline(), QStringLiteral("Pistool  (LP)"));
         Select(*form.cbCategory(), QStringLiteral("Heren"));
         Select(*form.cbClass(), QStringLiteral("S1"));
         Click(form, "btnOk");
         CloseIfOpen(form);
       },
       [&](TfrmContactGroup &form)
       {
         // Narrowed first, then switched to a group of officials.
         Child<QLineEdit>(form, "edDescription")->setText(QStringLiteral("Jury"));
         Child<QCheckBox>(form, "cbParticipantsGroup")->setChecked(true);
         Select(*form.cbDiscipline(), QStringLiteral("Geweer  (LG)"));
         // Clearing the box disables the discipline list and, as the stored row shows, drops the
         // chosen discipline.
         Child<QCheckBox>(form, "cbParticipantsGroup")->setChecked(false);
         EXPECT_FALSE(form.cbDiscipline()->isEnabled());
         Click(form, "btnOk");
         CloseIfOpen(form);
       }});
  QStringList shown, stored;
  std::pair<QColor, QColor> plain, selected;
  TModalAnswers<TfrmContactGroups> list(
      {[&](TfrmContactGroups &form)
       {
         // Each New opens one editor, and the two editor answers serve them in turn.
         TriggerAsEvent(*form.actNew());
         TriggerAsEvent(*form.actNew());
         TCvClientDataset &data = form.cdsData();
         for (data.First(); !data.Eof(); data.Next())
           shown << data.FieldByName(QStringLiteral("Description")).AsString() + QLatin1Char('/') +
                        data.FieldByName(QStringLiteral("Class")).AsString();
         shown.sort();
         stored = Groups();
         // S1 red on an unselected row fills its cell; Jury, white and
         // selected, leaves the selection's 2-pixel rim.
         Exec({QStringLiteral("UPDATE ContactGroups SET AccreditationColor = 255 WHERE Description = "
                              "'Schutters S1'")});
         // The list is reloaded after the colour update so the grid paints Schutters S1 red.
         form.RefreshList();
         TCvDBGrid &grid = *form.grdData();
         grid.resize(600, 200);
         const int column = grid.FindColumn(QStringLiteral("AccreditationColor"));
         // Locate makes Jury the current, selected row.
         data.Locate(QStringLiteral("Description"), {QStringLiteral("Jury")});
         // RecNo counts from 1 and grid rows from 0; with two rows, the other row is whichever
         // index is left.
         const int current = data.RecNo() - 1;
         const int other = current == 0 ? 1 : 0;
         plain = CellColors(grid, other, column);
         selected = CellColors(grid, current, column);
         form.reject();
       }});
  TriggerMainAction("actContactGroups");
  ASSERT_EQ(list.Answered(), 1);
  ASSERT_EQ(editors.Answered(), 2);
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join(u'|').toStdString();
  EXPECT_FALSE(enabledBefore);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(disciplines, (QStringList{QStringLiteral("Geen"), QStringLiteral("Geweer  (LG)"),
                                      QStringLiteral("Pistool  (LP)")}));
  EXPECT_EQ(categories,
            (QStringList{QStringLiteral("Geen"), QStringLiteral("Geen"), QStringLiteral("Heren")}));
  EXPECT_EQ(classes, (QStringList{QStringLiteral("Geen"), QStringLiteral("S1"), QStringLiteral("S2")}));
  EXPECT_EQ(afterChange,
            (QStringList{QStringLiteral("Geen"), QStringLiteral("Dames"), QStringLiteral("Geen")}));
  // 16777215 is 0xFFFFFF, white, which is stored when the colour dialog is never used. Schutters
  // S1 keeps discipline 11, category 21 and class 102, the ID of S1.
  EXPECT_EQ(stored, (QStringList{QStringLiteral("1:Jury:0:-:-:-:16777215"),
                                 QStringLiteral("1:Schutters S1:1:11:21:102:16777215")}));
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Jury/"), QStringLiteral("Schutters S1/S1")}));
  // The unselected red cell is red at both centre and corner. The selected white cell is white in
  // the centre but not at the corner, where the selection rim shows.
  EXPECT_EQ(plain.first, QColor(Qt::red));
  EXPECT_EQ(plain.second, QColor(Qt::red));
  EXPECT_EQ(selected.first, QColor(Qt::white));
  EXPECT_NE(selected.second, QColor(Qt::white));
}

// The colour dialog starts on the group's colour and offers it as a custom
// colour; the chosen one is stored with blue in the high byte.
TEST_F(ContactFormsTest, ColourDialogOffersTheStoredColour)
{
  // A colour of 255 is 0x0000FF, red in the low byte; group 5 narrows only to discipline 12.
  Exec({QStringLiteral(
      "INSERT INTO ContactGroups (ContactGroupID, CompetitionID, Description, "
      "ParticipantsGroup, CompetitionDisciplineID, AccreditationColor, Created, Modified) VALUES "
      "(5, 1, 'Pers', 1, 12, 255, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)")});
  QColor custom, start;
  QStringList kept;
  TModalAnswers<QColorDialog> dialog({[&](QColorDialog &form)
                                      {
                                        // Read while the dialog is open: slot 0 of the custom
                                        // colours already holds the stored red.
                                        custom = QColorDialog::customColor(0);
                                        start = form.currentColor();
                                        // The chosen blue (0, 0, 255) packs to 0xFF0000, which is
                                        // 16711680 in the stored form.
                                        form.setCurrentColor(QColor(0, 0, 255));
                                        form.accept();
                                      }});
  TModalAnswers<TfrmContactGroup> editor(
      {[&](TfrmContactGroup &form)
       {
         // Discipline 12 shows as "Geweer  (LG)", and the missing category as "Geen".
         kept << form.cbDiscipline()->currentText() << form.cbCategory()->currentText();
         QFrame *panel = form.pnlAccreditationColor();
         // A double click on the colour panel opens the colour dialog answered above.
         QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(panel, &click);
         kept << QString::number(form.PanelColor());
         Click(form, "btnOk");
         CloseIfOpen(form);
       }});
  TModalAnswers<TfrmContactGroups> list({[&](TfrmContactGroups &form)
                                         {
                                           // Competition 1 has only this group, so Edit opens it.
                                           TriggerAsEvent(*form.actEdit());
                                           form.reject();
                                         }});
  TriggerMainAction("actContactGroups");
  ASSERT_EQ(editor.Answered(), 1);
  ASSERT_EQ(dialog.Answered(), 1);
  EXPECT_EQ(custom, QColor(Qt::red));
  EXPECT_EQ(start, QColor(Qt::red));
  EXPECT_EQ(kept, (QStringList{QStringLiteral("Geweer  (LG)"), QStringLiteral("Geen"),
                               QStringLiteral("16711680")}));
  // The new colour is stored, and the narrowing to discipline 12 is kept.
  EXPECT_EQ(Groups(), QStringList{QStringLiteral("1:Pers:1:12:-:-:16711680")});
}

// A group with contacts asks the longer question and takes its contacts
// along; a group without asks the plain one.
TEST_F(ContactFormsTest, DeletingAGroupAsksAccordingToItsContacts)
{
  // Group 5 has two contacts and group 6 none; group 7 belongs to competition 2 and stays out of
  // the list.
  Exec({QStringLiteral("INSERT INTO ContactGroups (ContactGroupID, CompetitionID, Description, "
                       "ParticipantsGroup, Created, Modified) VALUES (5, 1, 'A Jury', 0, CURRENT_TIMESTAMP, "
                       "CURRENT_TIMESTAMP)"),
        QStringLiteral("INSERT INTO ContactGroups (ContactGroupID, CompetitionID, Description, "
                       "ParticipantsGroup, Created, Modified) VALUES (6, 1, 'B Pers', 0, CURRENT_TIMESTAMP, "
                       "CURRENT_TIMESTAMP)"),
        QStringLiteral("INSERT INTO ContactGroups (ContactGroupID, CompetitionID, Description, "
                       "ParticipantsGroup, Created, Modified) VALUES (7, 2, 'Elders', 0, CURRENT_TIMESTAMP, "
                       "CURRENT_TIMESTAMP)"),
        QStringLiteral(
            "INSERT INTO Contacts (ContactID, CompetitionID, ShooterID, ContactGroupID, "
            "ContactFunction, Created, Modified) VALUES (1, 1, 1, 5, 'Voorzitter', CURRENT_TIMESTAMP, "
            "CURRENT_TIMESTAMP)"),
        QStringLiteral("INSERT INTO Contacts (ContactID, CompetitionID, ShooterID, ContactGroupID, "
                       "ContactFunction, Created, Modified) VALUES (2, 1, 2, 5, 'Lid', CURRENT_TIMESTAMP, "
                       "CURRENT_TIMESTAMP)")});
  QStringList counts;
  TModalAnswers<TfrmContactGroups> list(
      {[&](TfrmContactGroups &form)
       {
         TCvClientDataset &data = form.cdsData();
         for (data.First(); !data.Eof(); data.Next())
           counts << data.FieldByName(QStringLiteral("Description")).AsString() + QLatin1Char(':') +
                         data.FieldByName(QStringLiteral("ContactCount")).AsString();
         // Locate makes the group current so that Delete acts on it; the handler's Yes confirms
         // each question.
         data.Locate(QStringLiteral("ContactGroupID"), {5});
         TriggerAsEvent(*form.actDelete());
         data.Locate(QStringLiteral("ContactGroupID"), {6});
         TriggerAsEvent(*form.actDelete());
         form.reject();
       }});
  TriggerMainAction("actContactGroups");
  ASSERT_EQ(list.Answered(), 1);
  // Gives the contact count per group; Elders, of competition 2, is absent.
  EXPECT_EQ(counts, (QStringList{QStringLiteral("A Jury:2"), QStringLiteral("B Pers:0")}));
  EXPECT_EQ(BoxTexts(),
            (QStringList{QStringLiteral("Deze contactgroep wordt gebruikt door contacten en deze "
                                        "zullen hiermee ook worden verwijderd.\r\nWeet u zeker dat "
                                        "deze contactgroep en contacten verwijderd mogen worden?"),
                         QStringLiteral("Weet u zeker dat deze contact groep verwijderd mag worden?")}));
  // Both groups of competition 1 are gone, together with group 5's contacts, and group 7 remains.
  EXPECT_EQ(Rows(QStringLiteral("SELECT ContactGroupID FROM ContactGroups")),
            QStringList{QStringLiteral("7")});
  EXPECT_TRUE(Rows(QStringLiteral("SELECT ContactID FROM Contacts")).isEmpty());
}

// A store that the database refuses keeps the group editor open with its
// input; the next OK, once the database takes it, stores the group once.
TEST_F(ContactFormsTest, FailingStoreKeepsTheGroupEditorOpen)
{
  Exec({QStringLiteral("CREATE EXCEPTION E_REFUSED 'Refused'")});
  // Every insert into ContactGroups raises the exception until the trigger is dropped.
  Exec({QStringLiteral("CREATE TRIGGER T_REFUSE_GROUP FOR ContactGroups BEFORE INSERT AS BEGIN EXCEPTION "
                       "E_REFUSED; END")});
  bool openAfterFailure = false;
  QString description;
  TContactGroupBO group;
  group.SetCompetitionID(1);
  TModalAnswers<TfrmContactGroup> editor(
      {[&](TfrmContactGroup &form)
       {
         Child<QLineEdit>(form, "edDescription")->setText(QStringLiteral("Pers"));
         // The refused store shows the exception text in a box, and the editor stays open with its
         // input.
         Click(form, "btnOk");
         openAfterFailure = form.isVisible();
         description = Child<QLineEdit>(form, "edDescription")->text();
         // Dropping the trigger inside the answer lets the second OK store the group.
         Exec({QStringLiteral("DROP TRIGGER T_REFUSE_GROUP")});
         Click(form, "btnOk");
         CloseIfOpen(form);
       }});
  // EditContactGroup reports true after the second attempt is stored, and Groups then holds
  // exactly one row, so the failed attempt left nothing.
  EXPECT_TRUE(EditContactGroup(group));
  EXPECT_TRUE(openAfterFailure);
  EXPECT_EQ(description, QStringLiteral("Pers"));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("Refused"))) << Boxes[0].Text.toStdString();
  EXPECT_EQ(Groups(), QStringList{QStringLiteral("1:Pers:0:-:-:-:16777215")});
}

// ---- Contacts -------------------------------------------------------------------------------

// Without groups the editor refuses: shooter and group together, then the
// group alone once a shooter is chosen; nothing is stored.
TEST_F(ContactFormsTest, ContactEditorRefusesAMissingShooterAndGroup)
{
  QStringList groups;
  bool openAfterFirst = false, openAfterSecond = false, editEnabled = true;
  QString name;
  TModalAnswers<TfrmShooters> chooser({[](TfrmShooters &form)
                                       {
                                         // The chooser searches on "Smit" with Return and takes
                                         // the current shooter with DefaultAction.
                                         form.edLastName()->setText(QStringLiteral("Smit"));
                                         PressKey(form.edLastName(), Qt::Key_Return);
                                         form.DefaultAction();
                                         CloseIfOpen(form);
                                       }});
  TModalAnswers<TfrmContact> editor({[&](TfrmContact &form)
                                     {
                                       // No group exists in competition 1, so the group list is
                                       // empty.
                                       groups = Items(*form.cbContactGroup());
                                       // Editing a shooter is disabled while none is chosen.
                                       editEnabled = form.btnEditShooter()->isEnabled();
                                       // The first OK finds both shooter and group missing and
                                       // stays open; after choosing Smit, the second OK still
                                       // lacks a group.
                                       Click(form, "btnOk");
                                       openAfterFirst = form.isVisible();
                                       Click(form, "btnChangeShooter");
                                       name = form.lblShooterName()->text();
                                       Click(form, "btnOk");
                                       openAfterSecond = form.isVisible();
                                       CloseIfOpen(form);
                                     }});
  TModalAnswers<TfrmContacts> list({[](TfrmContacts &form)
                                    {
                                      TriggerAsEvent(*form.actNew());
                                      form.reject();
                                    }});
  TriggerMainAction("actContacts");
  ASSERT_EQ(editor.Answered(), 1);
  EXPECT_EQ(chooser.Answered(), 1);
  EXPECT_TRUE(groups.isEmpty());
  EXPECT_FALSE(editEnabled);
  EXPECT_TRUE(openAfterFirst);
  EXPECT_TRUE(openAfterSecond);
  EXPECT_EQ(name, QStringLiteral("Smit, Els"));
  // The missing fields share one box, joined by "\r\n", under the caption "Fout".
  EXPECT_EQ(BoxTexts(), (QStringList{QStringLiteral("Schutter is verplicht.\r\nContactgroep is verplicht."),
                                     QStringLiteral("Contactgroep is verplicht.")}));
  EXPECT_EQ(Boxes.front().Caption, QStringLiteral("Fout"));
  EXPECT_TRUE(Rows(QStringLiteral("SELECT ContactID FROM Contacts")).isEmpty());
}

// A new contact: the shooter chosen and edited from the editor, the group
// picked from the competition's groups in name order; the list shows it and
// its print passes the row's contact.
TEST_F(ContactFormsTest, NewContactWithAnEditedShooterIsListedAndPrinted)
{
  // Pers and Jury belong to competition 1 and Elders to competition 2; the editor lists only the
  // first two, by name.
  Exec({QStringLiteral("INSERT INTO ContactGroups (ContactGroupID, CompetitionID, Description, "
                       "ParticipantsGroup, Created, Modified) VALUES (5, 1, 'Pers', 0, CURRENT_TIMESTAMP, "
                       "CURRENT_TIMESTAMP)"),
        QStringLiteral("INSERT INTO ContactGroups (ContactGroupID, CompetitionID, Description, "
                       "ParticipantsGroup, Created, Modified) VALUES (6, 1, 'Jury', 0, CURRENT_TIMESTAMP, "
                       "CURRENT_TIMESTAMP)"),
        QStringLiteral("INSERT INTO ContactGroups (ContactGroupID, CompetitionID, Description, "
                       "ParticipantsGroup, Created, Modified) VALUES (7, 2, 'Elders', 0, CURRENT_TIMESTAMP, "
                       "CURRENT_TIMESTAMP)")});
  QList<std::pair<int, int>> printed;
  // The hook records the contact and group IDs of each card print.
  CardPrint = [&](int contactID, int groupID) {
    printed.push_back({contactID, groupID});
  };

  QStringList groups, display;
  TModalAnswers<TfrmShooters> chooser({[](TfrmShooters &form)
                                       {
                                         form.edLastName()->setText(QStringLiteral("Jansen"));
                                         PressKey(form.edLastName(), Qt::Key_Return);
                                         form.DefaultAction();
                                         CloseIfOpen(form);
                                       }});
  TModalAnswers<TfrmShooter> shooterEditor(
      {[](TfrmShooter &form)
       {
         Child<QLineEdit>(form, "edFirstName")->setText(QStringLiteral("Pieter"));
         Click(form, "btnOk");
         CloseIfOpen(form);
       }});
  TModalAnswers<TfrmContact> editor(
      {[&](TfrmContact &form)
       {
         groups = Items(*form.cbContactGroup());
         Click(form, "btnChangeShooter");
         // btnEditShooter opens the shooter editor on the chosen Jansen. Its first-name change is
         // saved, and the labels then show it.
         Click(form, "btnEditShooter");
         display << form.lblShooterName()->text() << form.lblShooterAddress()->text()
                 << form.lblShooterCity()->text();
         Select(*form.cbContactGroup(), QStringLiteral("Pers"));
         Child<QLineEdit>(form, "edContactFunction")->setText(QStringLiteral("Fotograaf"));
         Click(form, "btnOk");
         CloseIfOpen(form);
       }});
  QStringList row;
  bool printVisible = false;
  TModalAnswers<TfrmContacts> list(
      {[&](TfrmContacts &form)
       {
         // After New, the stored contact is the list's current row, which is read field by field.
         TriggerAsEvent(*form.actNew());
         TCvClientDataset &data = form.cdsData();
         for (const char *field : {"FullName", "ClubName", "ContactGroup", "ContactFunction"})
           row << data.FieldByName(QLatin1String(field)).AsString();
         // The print action and its submenu are visible because a card print is registered.
         printVisible = form.actPrintAccreditationCard()->isVisible() &&
                        form.miPrintSubMenu()->menuAction()->isVisible();
         // Printing the row passes its contact ID and group 5 to the hook.
         TriggerAsEvent(*form.actPrintAccreditationCard());
         form.reject();
       }});
  TriggerMainAction("actContacts");
  ASSERT_EQ(editor.Answered(), 1);
  EXPECT_EQ(shooterEditor.Answered(), 1);
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join(u'|').toStdString();
  EXPECT_EQ(groups, (QStringList{QStringLiteral("Jury"), QStringLiteral("Pers")}));
  // Sex 'M' is shown as "(Man)", and postal code and city are joined by two spaces.
  EXPECT_EQ(display, (QStringList{QStringLiteral("Jansen, Pieter (Man)"), QStringLiteral("Dorpsstraat 1"),
                                  QStringLiteral("7500 AA  Enschede")}));
  const QStringList stored = Rows(
      QStringLiteral("SELECT ContactID || ':' || CompetitionID || ':' || ShooterID || ':' || ContactGroupID "
                     "|| ':' || ContactFunction FROM Contacts"));
  ASSERT_EQ(stored.size(), 1);
  // The contact ID is generated, so only the rest of the row is compared; the print received that
  // same ID.
  EXPECT_TRUE(stored[0].endsWith(QStringLiteral(":1:1:5:Fotograaf"))) << stored[0].toStdString();
  EXPECT_EQ(Rows(QStringLiteral("SELECT FirstName FROM Shooters WHERE ShooterID = 1")),
            QStringList{QStringLiteral("Pieter")});
  EXPECT_EQ(row, (QStringList{QStringLiteral("Jansen, Pieter"), QStringLiteral("SV Oost - Enschede"),
                              QStringLiteral("Pers"), QStringLiteral("Fotograaf")}));
  EXPECT_TRUE(printVisible);
  ASSERT_EQ(printed.size(), 1);
  EXPECT_EQ(printed[0].first, stored[0].section(u':', 0, 0).toInt());
  EXPECT_EQ(printed[0].second, 5);
}

// Without a print layer the print stays hidden; a store that the database
// refuses keeps the editor open and stores nothing.
TEST_F(ContactFormsTest, FailingStoreKeepsTheContactEditorOpen)
{
  // Group 5 exists, so only the refused insert stops the store.
  Exec({QStringLiteral("INSERT INTO ContactGroups (ContactGroupID, CompetitionID, Description, "
                       "ParticipantsGroup, Created, Modified) VALUES (5, 1, 'Pers', 0, CURRENT_TIMESTAMP, "
                       "CURRENT_TIMESTAMP)"),
        QStringLiteral("CREATE EXCEPTION E_REFUSED 'Refused'")});
  // Every insert into Contacts is refused.
  Exec({QStringLiteral("CREATE TRIGGER T_REFUSE_CONTACT FOR Contacts BEFORE INSERT AS BEGIN EXCEPTION "
                       "E_REFUSED; END")});
  bool openAfterFailure = false;
  QString function;
  TModalAnswers<TfrmShooters> chooser({[](TfrmShooters &form)
                                       {
                                         form.edLastName()->setText(QStringLiteral("Smit"));
                                         PressKey(form.edLastName(), Qt::Key_Return);
                                         form.DefaultAction();
                                         CloseIfOpen(form);
                                       }});
  TModalAnswers<TfrmContact> editor(
      {[&](TfrmContact &form)
       {
         Click(form, "btnChangeShooter");
         Child<QLineEdit>(form, "edContactFunction")->setText(QStringLiteral("Pers"));
         Click(form, "btnOk");
         openAfterFailure = form.isVisible();
         function = Child<QLineEdit>(form, "edContactFunction")->text();
         CloseIfOpen(form);
       }});
  // It starts as true so the check shows that the list hid the print; CardPrint is unset, so there
  // is no print layer.
  bool printVisible = true;
  TModalAnswers<TfrmContacts> list({[&](TfrmContacts &form)
                                    {
                                      printVisible = form.actPrintAccreditationCard()->isVisible();
                                      TriggerAsEvent(*form.actNew());
                                      form.reject();
                                    }});
  TriggerMainAction("actContacts");
  ASSERT_EQ(editor.Answered(), 1);
  EXPECT_FALSE(printVisible);
  EXPECT_TRUE(openAfterFailure);
  EXPECT_EQ(function, QStringLiteral("Pers"));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("Refused"))) << Boxes[0].Text.toStdString();
  EXPECT_TRUE(Rows(QStringLiteral("SELECT ContactID FROM Contacts")).isEmpty());
}

// ---- Texts ------------------------------------------------------------------------------------

// The four windows are in the language-key register with their defaults,
// and a text from the language file replaces the default.
TEST_F(ContactFormsTest, WindowsReadTheirTextsFromTheLanguage)
{
  // The services are registered while the keys are registered so the forms' keys are included, and
  // are unregistered afterwards.
  RegisterProgramServices();
  RegisterAllLanguageKeys(LanguageManager());
  UnregisterProgramServices();
  TLanguageList *language = LanguageManager().GetLanguageList();
  ASSERT_NE(language, nullptr);
  // A default that begins with ">" names another key; the editor title checked below,
  // "Contactgroep", comes from ">general.ContactGroup".
  const std::pair<const char *, const char *> keys[] = {
      {"forms.ContactGroup.Caption", ">general.ContactGroup"},
      {"forms.ContactGroup.cbParticipantsGroup.Caption", "Deelnemers groep"},
      {"forms.ContactGroup.lblAccreditationColor.Caption", "Accreditatie kleur"},
      {"forms.ContactGroup.TextNone", ">general.None"},
      {"forms.ContactGroups.Caption", "Contact groepen"},
      {"forms.ContactGroups.DeleteText", "Weet u zeker dat deze contact groep verwijderd mag worden?"},
      {"forms.ContactGroups.grdData.Columns.AccreditationColor", ">general.Color"},
      {"forms.ContactGroups.grdData.Columns.ContactCount", "Contacten"},
      {"forms.Contact.lblContactFunction.Caption", "Functie"},
      {"forms.Contact.ShooterIsRequired", "Schutter is verplicht."},
      {"forms.Contact.ContactGroupIsRequired", "Contactgroep is verplicht."},
      {"forms.Contact.Woman", ">general.Woman"},
      {"forms.Contacts.Caption", "Contacten"},
      {"forms.Contacts.miPrintSubMenu.Caption", "Afdrukken Contact"},
      {"forms.Contacts.actPrintAccreditationCard.Caption", "Accreditatie"},
      {"forms.Contacts.DeleteText", "Weet u zeker dat deze contact verwijderd mag worden?"},
      {"forms.Contacts.grdData.Columns.Association", ">general.Association"},
      {"forms.Contacts.grdData.Columns.Function", "Functie"},
  };
  for (const auto &[key, text] : keys)
  {
    const TLanguageItem *item = language->FindItem(QLatin1String(key));
    ASSERT_NE(item, nullptr) << key;
    EXPECT_EQ(item->Text(), QString::fromUtf8(text)) << key;
  }
  // The longer delete text is checked only by its start.
  EXPECT_TRUE(language->FindItem(QStringLiteral("forms.ContactGroups.DeleteTextHasContacts"))
                  ->Text()
                  .startsWith(QStringLiteral("Deze contactgroep wordt gebruikt")));

  // Forms read their texts when they are built, so the changed caption shows in a newly built list
  // window.
  language->FindItem(QStringLiteral("forms.Contacts.Caption"))->SetText(QStringLiteral("Contactpersonen"));
  TfrmContacts contacts;
  EXPECT_EQ(contacts.windowTitle(), QStringLiteral("Contactpersonen"));
  TContactGroupBO group;
  TfrmContactGroup editor(group);
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("Contactgroep"));
  // The default caption is put back so later forms read the original text.
  language->FindItem(QStringLiteral("forms.Contacts.Caption"))->SetText(QStringLiteral("Contacten"));
}

} // namespace contact_forms_test
