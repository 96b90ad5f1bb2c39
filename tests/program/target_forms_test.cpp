// The target, discipline-group and licence-type windows against a real
// database, opened from the main window and driven as the user drives them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/general_texts.h"
#include "app/language_manager.h"
#include "app/start_language.h"
#include "app/ui/db_grid.h"
#include "framework/number_format.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "main_window_fixture.h"
#include "masterdata/ui/auto_target_ring_form.h"
#include "masterdata/ui/discipline_form.h"
#include "masterdata/ui/disciplines_form.h"
#include "masterdata/ui/license_type_form.h"
#include "masterdata/ui/license_types_form.h"
#include "masterdata/ui/target_form.h"
#include "masterdata/ui/target_ring_form.h"
#include "masterdata/ui/targets_form.h"
#include "model/colors.h"
#include "model/target.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"
#include "support/event_handlers.h"
#include "support/program_database.h"

namespace target_forms_test
{
using program_database::Exec;
using program_database::Rows;

namespace
{
// Looks up a named child of the given type. A missing one is recorded as a non-fatal failure
// naming it, and nullptr is returned.
template <class T> T *Child(QWidget &form, const char *name)
{
  T *child = form.findChild<T *>(QLatin1String(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// The button is looked up as any QAbstractButton, so push buttons and tool buttons are pressed the
// same way through ClickAsEvent.
void Click(QWidget &form, const char *name)
{
  ClickAsEvent(*Child<QAbstractButton>(form, name));
}

void SetText(QWidget &form, const char *name, const QString &text)
{
  Child<QLineEdit>(form, name)->setText(text);
}

// A dialog that refused its input stays visible after OK. Rejecting it ends its modal loop, so the
// code that opened it can go on.
void CloseIfOpen(QDialog &form)
{
  if (form.isVisible())
    form.reject();
}

// A number as the user reads and types it.
QString Shown(double value)
{
  return FormatFloat(QStringLiteral("#0.##"), value, UserFormatSettings());
}

// Runs a routine of a window as the event loop would, so that its error
// meets the application object.
void AsEvent(QObject &receiver, const std::function<void()> &routine)
{
  RunAsEvent(receiver, routine);
}

// The user leaves the field.
void Leave(QWidget *widget)
{
  // The event goes straight to the widget, so whatever the window does when a field is left runs
  // without moving real focus.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(widget, &out);
}

// Moves a list to the row whose field holds the value; a text key may come
// back blank-padded.
void Locate(TfrmBaseSearch &list, const char *field, const QVariant &value)
{
  // The value is first tried as given. Only a string gets a second try trimmed, so "EIGEN   " and
  // "EIGEN" find the same key. ASSERT_TRUE here returns only from Locate, and the calling test
  // keeps running.
  const QString name = QLatin1String(field);
  const bool found =
      list.cdsData().Locate(name, {value}) ||
      (value.typeId() == QMetaType::QString && list.cdsData().Locate(name, {value.toString().trimmed()}));
  ASSERT_TRUE(found) << field;
}
} // namespace

// Fixture for the master-data windows. Each test starts on the template database, connected, with
// the Dutch start language, the shared words and the rows below. Boxes, filled by the handler that
// Answer installs, records every message box a test raises.
class TargetFormsTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    UseTemplateDatabase();
    // The connection is opened before any row is written or window built; if it fails, the
    // assertion stops SetUp.
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    RegisterGeneralWords(LanguageManager());
    // Target 900 with two rings, target 901 without; group 9001 shoots on 900.
    Exec(
        {QStringLiteral("INSERT INTO Targets (TargetID, Description, TargetSize, BackgroundColor, BlackSize, "
                        "BlackColor, RingThickness, TextDiagonal, FontName, FontSizePercent) VALUES (900, "
                        "'Proefschijf', 100, 16777215, 40, 0, 0.5, 0, 'Arial', 100)"),
         QStringLiteral(
             "INSERT INTO TargetRings (RingID, TargetID, RingNumber, TextVisible, RingVisible, "
             "RingWidth, Filled, RingColor, TextColor, TextOffset) VALUES (90001, 900, 10, 0, 1, 10, "
             "1, 255, 0, 1)"),
         QStringLiteral(
             "INSERT INTO TargetRings (RingID, TargetID, RingNumber, TextVisible, RingVisible, "
             "RingWidth, Filled, RingColor, TextColor, TextOffset) VALUES (90002, 900, 5, 1, 1, 60, "
             "0, 16711680, 65280, 2)"),
         QStringLiteral(
             "INSERT INTO Targets (TargetID, Description, TargetSize) VALUES (901, 'Losse schijf', "
             "50)"),
         QStringLiteral("INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, "
                        "System, MinScore, MaxScore) "
                        "VALUES (9001, 'PRF', 'Proefgroep', 900, 0, 0, 10)")});
  }

  // Texts of all recorded boxes in the order they were raised, used both as expectations and as
  // failure messages.
  QStringList BoxTexts() const
  {
    QStringList texts;
    for (const TMessageBoxRequest &box : Boxes)
      texts << box.Text;
    return texts;
  }

  // Questions are answered with `answer`; every box is recorded.
  void Answer(int answer)
  {
    SetMessageBoxHandler(
        [this, answer](const TMessageBoxRequest &request)
        {
          Boxes.push_back(request);
          return request.Buttons == TMessageBoxButtons::YesNo ? answer : mrOk;
        });
  }

  // Triggers a main-window action with the program's layers registered.
  void TriggerMainAction(const char *name)
  {
    RegisterProgramServices();
    {
      TfrmVinter window({QStringLiteral("vinter")});
      window.EnableAdminMode();
      QAction *action = window.Action(QLatin1String(name));
      ASSERT_NE(action, nullptr);
      ASSERT_TRUE(action->isVisible());
      TriggerAsEvent(*action);
    }
    UnregisterProgramServices();
  }

  // One "number:width:colour" string per ring, ordered by width, with the width cast to two
  // decimals; ring 10 at 11 mm gives "10:11.00:255".
  static QStringList Rings(int targetID)
  {
    return Rows(
        QStringLiteral("SELECT RingNumber || ':' || CAST(RingWidth AS NUMERIC(8,2)) || ':' || RingColor "
                       "FROM TargetRings WHERE TargetID = %1 ORDER BY RingWidth")
            .arg(targetID));
  }
};

// ---- Targets ------------------------------------------------------------------------------

// A new target from the main window's list: the editor opens with the
// defaults, generated rings are stored with the target on OK.
TEST_F(TargetFormsTest, NewTargetFromTheListHasTheDefaultsAndStoresItsRings)
{
  // Yes answers any question, yet the test still expects no box at all at the end.
  Answer(mrYes);
  QStringList shown;
  QString caption;
  // The generator makes rings 10 down to 1, starting at 0.5 mm and growing 5 mm each. That gives
  // ten rings, the last 0.5 + 9 x 5 = 45.5 mm wide, as the ring checks at the end expect.
  TModalAnswers<TfrmAutoTargetRing> generator({[](TfrmAutoTargetRing &form)
                                               {
                                                 SetText(form, "edFromRingNumber", QStringLiteral("10"));
                                                 SetText(form, "edToRingNumber", QStringLiteral("1"));
                                                 SetText(form, "edFromRingWidth", Shown(0.5));
                                                 SetText(form, "edStepSize", QStringLiteral("5"));
                                                 Click(form, "btnOk");
                                                 CloseIfOpen(form);
                                               }});
  // Records the caption and the default texts of a new target before typing a description.
  // GenerateRings then opens the generator dialog answered above.
  TModalAnswers<TfrmTarget> editor(
      {[&](TfrmTarget &form)
       {
         caption = form.windowTitle();
         for (const char *name : {"edTargetSize", "edBlackSize", "edRingThickness", "edFontSizePercent"})
           shown << Child<QLineEdit>(form, name)->text();
         shown << Child<QComboBox>(form, "cbFontName")->currentText();
         SetText(form, "edDescription", QStringLiteral("Nieuwe schijf"));
         AsEvent(form, [&form] { form.GenerateRings(); });
         // Ten rows after generating show that the generator's values reached the list before OK
         // stores them.
         EXPECT_EQ(form.lvTargetRings()->topLevelItemCount(), 10);
         Click(form, "btnOk");
         CloseIfOpen(form);
       }});
  // The main action opens the target list, whose New action opens the editor, whose GenerateRings
  // opens the generator. The three answers therefore run nested in that order.
  TModalAnswers<TfrmTargets> list({[](TfrmTargets &form)
                                   {
                                     TriggerAsEvent(*form.actNew());
                                     // The list stands on the new target.
                                     EXPECT_EQ(
                                         form.cdsData().FieldByName(QStringLiteral("Description")).AsString(),
                                         QStringLiteral("Nieuwe schijf"));
                                     // Rejecting the list ends the last modal window, so
                                     // TriggerMainAction can return.
                                     form.reject();
                                   }});
  TriggerMainAction("actTargets");
  ASSERT_EQ(list.Answered(), 1);
  ASSERT_EQ(editor.Answered(), 1);
  EXPECT_EQ(generator.Answered(), 1);
  EXPECT_EQ(caption, QStringLiteral("Schijf"));
  // Defaults shown in a new editor: size 170, black 59.5, thickness 0.1, font size 100 and font
  // Arial, with decimals in the user's format.
  EXPECT_EQ(shown, (QStringList{QStringLiteral("170"), Shown(59.5), Shown(0.1), QStringLiteral("100"),
                                QStringLiteral("Arial")}));
  // Numbers are stored with four decimals. The background and black colours keep their default
  // values because the editor did not change them.
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT TargetSize || ':' || BackgroundColor || ':' || BlackSize || ':' || "
                          "BlackColor || ':' || RingThickness || ':' || FontName || ':' || FontSizePercent "
                          "FROM Targets WHERE Description = 'Nieuwe schijf'")),
      QStringList{QStringLiteral("170.0000:16777215:59.5000:0:0.1000:Arial:100")});
  // Exactly one target may carry the new description; its ID selects the rings stored with it.
  const QStringList id =
      Rows(QStringLiteral("SELECT TargetID FROM Targets WHERE Description = 'Nieuwe schijf'"));
  ASSERT_EQ(id.size(), 1);
  const QStringList rings = Rings(id[0].toInt());
  ASSERT_EQ(rings.size(), 10);
  // The narrowest ring is ring 10 at 0.5 mm and the widest is ring 1 at 45.5 mm, each with colour
  // 16777215 as the generator left it.
  EXPECT_EQ(rings.front(), QStringLiteral("10:0.50:16777215"));
  EXPECT_EQ(rings.back(), QStringLiteral("1:45.50:16777215"));
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join(u'|').toStdString();
}

// One OK stores a changed, a deleted and an added ring; a ring added and
// deleted again never reaches the database. The list shows the rings with
// their colours as bars.
TEST_F(TargetFormsTest, EditorStoresChangedDeletedAndAddedRingsTogether)
{
  Answer(mrYes);
  // GEN_ID with step 0 reads the ring key generator without advancing it, so the number of keys
  // drawn by the store can be checked afterwards.
  const QString keysBefore = Rows(QStringLiteral("SELECT GEN_ID(GEN_RINGID, 0) FROM RDB$DATABASE"))[0];
  // Target 900 is loaded with its two rings in a transaction of its own, committed before the
  // editor opens.
  TTarget target;
  target.SetTargetID(900);
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    ASSERT_TRUE(transaction->Load(target));
    transaction->Commit();
  }
  QStringList listed;
  QVariant barColor;
  // Answers the three ring dialogs in the order they open: the edit of ring 10, then the two
  // AddRing calls.
  TModalAnswers<TfrmTargetRing> rings({
      // Ring 10 becomes 11 mm wide.
      [](TfrmTargetRing &form)
      {
        EXPECT_EQ(Child<QLineEdit>(form, "edRingNumber")->text(), QStringLiteral("10"));
        SetText(form, "edRingWidth", QStringLiteral("11"));
        Click(form, "btnOk");
        CloseIfOpen(form);
      },
      // A new ring 7 of 30 mm.
      [](TfrmTargetRing &form)
      {
        SetText(form, "edRingNumber", QStringLiteral("7"));
        SetText(form, "edRingWidth", QStringLiteral("30"));
        Child<QCheckBox>(form, "cbRingVisible")->setChecked(true);
        Click(form, "btnOk");
        CloseIfOpen(form);
      },
      // A new ring 6 that is deleted again.
      [](TfrmTargetRing &form)
      {
        SetText(form, "edRingNumber", QStringLiteral("6"));
        SetText(form, "edRingWidth", QStringLiteral("40"));
        Click(form, "btnOk");
        CloseIfOpen(form);
      },
  });
  // First records the five text columns of each ring row and the bar colour kept in column 5 under
  // Qt::UserRole. It then edits, deletes and adds rings before a single OK.
  TModalAnswers<TfrmTarget> editor({[&](TfrmTarget &form)
                                    {
                                      QTreeWidget *list = form.lvTargetRings();
                                      for (int row = 0; row < list->topLevelItemCount(); ++row)
                                      {
                                        QStringList cells;
                                        for (int column = 0; column < 5; ++column)
                                          cells << list->topLevelItem(row)->text(column);
                                        listed << cells.join(u'|');
                                      }
                                      barColor = list->topLevelItem(0)->data(5, Qt::UserRole);
                                      list->setCurrentItem(list->topLevelItem(0));
                                      AsEvent(form, [&form] { form.EditRing(); });
                                      // Row 1 is ring 5, deleted here. The two adds append rings 7
                                      // and 6, so rings 10, 7 and 6 are listed and row 2 is ring
                                      // 6.
                                      list->setCurrentItem(list->topLevelItem(1));
                                      AsEvent(form, [&form] { form.DeleteRing(); });
                                      AsEvent(form, [&form] { form.AddRing(); });
                                      AsEvent(form, [&form] { form.AddRing(); });
                                      EXPECT_EQ(list->topLevelItemCount(), 3);
                                      list->setCurrentItem(list->topLevelItem(2));
                                      // Ring 6 is deleted before OK, so it never gets a database
                                      // row, and the key check below shows no key is drawn for it.
                                      AsEvent(form, [&form] { form.DeleteRing(); });
                                      EXPECT_EQ(list->topLevelItemCount(), 2);
                                      Click(form, "btnOk");
                                      CloseIfOpen(form);
                                    }});
  // EditTarget returns true once OK has stored the target; if it fails, the recorded box texts
  // explain why.
  ASSERT_TRUE(EditTarget(target)) << BoxTexts().join(u'|').toStdString();
  EXPECT_EQ(rings.Answered(), 3);
  // Columns are ring number, text visible, ring visible, width in "#,##0.00" and filled. Ring 10
  // was stored with TextVisible 0 and with RingVisible and Filled 1, hence "Nee", "Ja" and "Ja".
  EXPECT_EQ(listed, (QStringList{QStringLiteral("10|Nee|Ja|") +
                                     FormatFloat(QStringLiteral("#,##0.00"), 10, UserFormatSettings()) +
                                     QStringLiteral("|Ja"),
                                 QStringLiteral("5|Ja|Ja|") +
                                     FormatFloat(QStringLiteral("#,##0.00"), 60, UserFormatSettings()) +
                                     QStringLiteral("|Nee")}));
  EXPECT_EQ(barColor.value<QColor>(), QColor(255, 0, 0));
  // Ring 5 is gone, ring 10 has its new 11 mm, and ring 7 is stored with colour 0; rows are
  // ordered by width.
  EXPECT_EQ(Rings(900), (QStringList{QStringLiteral("10:11.00:255"), QStringLiteral("7:30.00:0")}));
  // One ring key drawn: the deleted new ring was never inserted.
  EXPECT_EQ(Rows(QStringLiteral("SELECT GEN_ID(GEN_RINGID, 0) FROM RDB$DATABASE"))[0].toLongLong(),
            keysBefore.toLongLong() + 1);
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join(u'|').toStdString();
}

// A failing store keeps the editor open with its input and stores nothing;
// unreadable font size and ring thickness store their defaults.
TEST_F(TargetFormsTest, FailingStoreKeepsTheEditorOpen)
{
  Answer(mrYes);
  TTarget target;
  target.SetTargetID(901);
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    ASSERT_TRUE(transaction->Load(target));
    transaction->Commit();
  }
  // Both are captured inside the handler after the first OK, while the editor is still shown.
  bool openAfterFailure = false;
  QString descriptionAfterFailure;
  TModalAnswers<TfrmTarget> editor(
      {[&](TfrmTarget &form)
       {
         SetText(form, "edDescription", QStringLiteral("Gewijzigd"));
         // Longer than the column holds.
         Child<QComboBox>(form, "cbFontName")->setEditText(QString(80, u'F'));
         // The store fails on the 80-character font name; the box captioned "Fout" is the only one
         // the test expects.
         Click(form, "btnOk");
         openAfterFailure = form.isVisible();
         descriptionAfterFailure = Child<QLineEdit>(form, "edDescription")->text();
         // The second attempt puts a valid font back and makes the font size and ring thickness
         // unreadable. This store succeeds with 100 and 0.1 in their place and raises no box.
         Child<QComboBox>(form, "cbFontName")->setEditText(QStringLiteral("Arial"));
         SetText(form, "edFontSizePercent", QStringLiteral("groot"));
         SetText(form, "edRingThickness", QStringLiteral("dun"));
         Click(form, "btnOk");
         CloseIfOpen(form);
       }});
  // EditTarget still returns true, because the second OK stored the target.
  ASSERT_TRUE(EditTarget(target));
  EXPECT_TRUE(openAfterFailure);
  EXPECT_EQ(descriptionAfterFailure, QStringLiteral("Gewijzigd"));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Caption, QStringLiteral("Fout"));
  // The row shows the description from the second OK, font size 100 and thickness 0.1000; the
  // failed first OK left nothing of its own.
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT Description || ':' || FontSizePercent || ':' || RingThickness FROM Targets "
                          "WHERE TargetID = 901")),
      QStringList{QStringLiteral("Gewijzigd:100:0.1000")});
}

// The preview: the target drawn into a picture of the paint box's size,
// redrawn on each change that matters; zoom -1 shows the whole face.
TEST_F(TargetFormsTest, PreviewDrawsTheTargetAndFollowsTheChanges)
{
  TTarget target;
  target.SetTargetID(900);
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    ASSERT_TRUE(transaction->Load(target));
    transaction->Commit();
  }
  // The form is built straight on the loaded target, without EditTarget. The changes below land in
  // this target object, as the black colour check shows.
  TfrmTarget form(target);
  form.show();
  const QWidget *box = Child<QWidget>(form, "pbPreview");
  // The preview image is kept at the paint box's size, so the pixel positions below map onto the
  // shown box.
  ASSERT_EQ(form.Preview().size(), box->size());
  // At zoom -1 the 100 mm face fills the width. With a 400 px wide picture the scale is 4 px per
  // mm, and pixel(12) reads x = 200 + 48 = 248 on the middle row.
  const auto pixel = [&form](double mmFromCentre)
  {
    // Along the horizontal through the centre; the face of 100 mm fills the
    // picture's width at zoom -1.
    const QImage &picture = form.Preview();
    const double scale = picture.width() / 100.0;
    const int x = static_cast<int>(picture.width() / 2.0 + mmFromCentre * scale);
    return QColor(picture.pixel(x, picture.height() / 2));
  };
  // Ring 10 (10 mm) filled red, the black of 40 mm, white outside it.
  EXPECT_EQ(pixel(0), QColor(255, 0, 0));
  // 12 mm from the centre lies outside the 10 mm ring yet inside the 20 mm radius of the 40 mm
  // black. 45 mm lies outside the black but still on the face.
  EXPECT_EQ(pixel(12), QColor(0, 0, 0));
  EXPECT_EQ(pixel(45), QColor(255, 255, 255));

  // Zoom on ring 5 (60 mm): the black now reaches 40/60 of the half width.
  auto *zoom = Child<QSpinBox>(form, "edZoom");
  // The redraw counter is read before each change, so a rise shows that the change repainted the
  // preview.
  int redraws = form.RedrawCount();
  zoom->setValue(5);
  EXPECT_GT(form.RedrawCount(), redraws);
  {
    const QImage &picture = form.Preview();
    const int centreY = picture.height() / 2;
    // At zoom 5 the width spans ring 5's 60 mm, so width * 15 / 60 is 15 mm from the centre,
    // inside the black's 20 mm radius. At 600 px wide that is 150 px right of centre.
    EXPECT_EQ(QColor(picture.pixel(picture.width() / 2 + picture.width() * 15 / 60, centreY)),
              QColor(0, 0, 0));
  }
  // Back to the whole face, which the pixel checks further down assume.
  zoom->setValue(-1);

  // Each change is applied in turn on the same form and must raise the redraw count exactly when
  // Redraws is true. Only the description leaves the preview alone.
  const struct
  {
    const char *Name;
    std::function<void()> Change;
    bool Redraws;
  } changes[] = {
      {"target size",
       [&] {
         // "100" plus the user's separator and "0" keeps the size at 100 mm, so later pixel checks
         // keep their scale while the text still changes.
         SetText(form, "edTargetSize", QStringLiteral("100") + UserDecimalSeparator() + QStringLiteral("0"));
       },
       true},
      {"black size", [&] { SetText(form, "edBlackSize", QStringLiteral("80")); }, true},
      {"ring thickness", [&] { SetText(form, "edRingThickness", QStringLiteral("1")); }, true},
      {"font size", [&] { SetText(form, "edFontSizePercent", QStringLiteral("90")); }, true},
      {"font name", [&] { Child<QComboBox>(form, "cbFontName")->setEditText(QStringLiteral("Tahoma")); },
       true},
      {"description", [&] { SetText(form, "edDescription", QStringLiteral("Ander")); }, false},
  };
  for (const auto &change : changes)
  {
    SCOPED_TRACE(change.Name);
    redraws = form.RedrawCount();
    change.Change();
    EXPECT_EQ(form.RedrawCount() > redraws, change.Redraws);
  }
  // The new black of 80 mm shows at 38 mm from the centre.
  EXPECT_EQ(pixel(38), QColor(0, 0, 0));

  // A colour chosen in the colour dialog.
  redraws = form.RedrawCount();
  // The colour dialog is answered with blue. The button must store it in the target, redraw, and
  // show blue at 38 mm, inside the new black.
  TModalAnswers<QColorDialog> colour({[](QColorDialog &dialog)
                                      {
                                        dialog.setCurrentColor(QColor(0, 0, 255));
                                        dialog.accept();
                                      }});
  Click(form, "btnBlackColor");
  EXPECT_EQ(colour.Answered(), 1);
  EXPECT_GT(form.RedrawCount(), redraws);
  EXPECT_EQ(target.GetBlackColor(), QColorToColor(QColor(0, 0, 255)));
  EXPECT_EQ(pixel(38), QColor(0, 0, 255));

  // The ring list draws ring 10's red line colour as a bar 4 pixels high,
  // centred, with 2 pixels free at the cell's sides.
  QTreeWidget *list = form.lvTargetRings();
  // The viewport is grabbed as drawn, and the bar's cell is found from the header's position and
  // size for column 5.
  const QImage cells = list->viewport()->grab().toImage();
  const QRect row = list->visualItemRect(list->topLevelItem(0));
  const int left = list->header()->sectionViewportPosition(5);
  const int width = list->header()->sectionSize(5);
  // The 4 px bar is centred in the row. With a 20 px row, middle is top + 8 and the bar covers top
  // + 8 to top + 11, which the checks at middle + 3, + 4 and - 1 test; left + 2 is its first
  // column.
  const int middle = row.top() + (row.height() - 4) / 2;
  const auto at = [&cells](int x, int y) { return QColor(cells.pixel(x, y)); };
  EXPECT_EQ(at(left + width / 2, middle), QColor(255, 0, 0));
  EXPECT_EQ(at(left + width / 2, middle + 3), QColor(255, 0, 0));
  EXPECT_NE(at(left + width / 2, middle + 4), QColor(255, 0, 0));
  EXPECT_NE(at(left + width / 2, middle - 1), QColor(255, 0, 0));
  EXPECT_EQ(at(left + 2, middle), QColor(255, 0, 0));
  EXPECT_NE(at(left + 1, middle), QColor(255, 0, 0));
  // The form was opened with show, not exec, so reject just hides it.
  form.reject();
}

// A field of the ring or generator dialog that is not a number shows the
// conversion error and changes nothing, not even the fields read before it.
TEST_F(TargetFormsTest, UnreadableRingFieldsChangeNothing)
{
  Answer(mrYes);
  TTarget target;
  target.SetTargetID(900);
  {
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    ASSERT_TRUE(transaction->Load(target));
    transaction->Commit();
  }
  TfrmTarget form(target);
  form.show();
  bool ringOpen = false;
  bool generatorOpen = false;
  // Number and width are valid but the text offset is not. The dialog must stay open and leave
  // ring 10 untouched, which the number and width checks confirm.
  TModalAnswers<TfrmTargetRing> ring({[&](TfrmTargetRing &dialog)
                                      {
                                        SetText(dialog, "edRingNumber", QStringLiteral("3"));
                                        SetText(dialog, "edRingWidth", QStringLiteral("12"));
                                        SetText(dialog, "edTextOffset", QStringLiteral("x"));
                                        Click(dialog, "btnOk");
                                        ringOpen = dialog.isVisible();
                                        CloseIfOpen(dialog);
                                      }});
  // EditRing works on the current row, here ring 10.
  form.lvTargetRings()->setCurrentItem(form.lvTargetRings()->topLevelItem(0));
  AsEvent(form, [&form] { form.EditRing(); });
  EXPECT_TRUE(ringOpen);
  EXPECT_EQ(target.GetTargetRing(0)->GetRingNumber(), 10);
  EXPECT_DOUBLE_EQ(target.GetTargetRing(0)->GetRingWidth(), 10);

  // The step size is unreadable while the other fields are valid. The dialog stays open and no
  // ring is generated, so the count stays at the two loaded rings.
  TModalAnswers<TfrmAutoTargetRing> generator({[&](TfrmAutoTargetRing &dialog)
                                               {
                                                 SetText(dialog, "edFromRingNumber", QStringLiteral("10"));
                                                 SetText(dialog, "edFromRingWidth", QStringLiteral("1"));
                                                 SetText(dialog, "edStepSize", QStringLiteral("stap"));
                                                 SetText(dialog, "edToRingNumber", QStringLiteral("1"));
                                                 Click(dialog, "btnOk");
                                                 generatorOpen = dialog.isVisible();
                                                 CloseIfOpen(dialog);
                                               }});
  AsEvent(form, [&form] { form.GenerateRings(); });
  EXPECT_TRUE(generatorOpen);
  EXPECT_EQ(target.GetTargetRingCount(), 2);
  // The two conversion errors are the only boxes, one per dialog, in the order raised.
  EXPECT_EQ(BoxTexts(), (QStringList{QStringLiteral("'x' is not a valid floating point value"),
                                     QStringLiteral("'stap' is not a valid floating point value")}));
  form.reject();
}

// A target that a discipline group shoots on stays, and the list says
// which groups; another is deleted with its rings after the question.
TEST_F(TargetFormsTest, TargetInUseIsNotDeleted)
{
  Answer(mrYes);
  // The list is built directly rather than through the main window; RefreshAndLocate loads its
  // rows before Locate is used.
  TfrmTargets list;
  list.RefreshAndLocate();
  EXPECT_EQ(list.windowTitle(), QStringLiteral("Schijven"));
  Locate(list, "TargetID", 900);
  // Target 900 is used by group 9001, so only an OK box naming the group appears and both rings
  // stay.
  AsEvent(list, [&list] { list.DeleteCurrent(); });
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text,
            QStringLiteral("Deze schijf wordt nog gebruikt door de discipline groepen: Proefgroep"));
  EXPECT_EQ(Boxes[0].Buttons, TMessageBoxButtons::Ok);
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TargetRings WHERE TargetID = 900")),
            QStringList{QStringLiteral("2")});

  Boxes.clear();
  // A ring is added to target 901 so the delete can be seen to take the rings with the target.
  Exec({QStringLiteral(
      "INSERT INTO TargetRings (RingID, TargetID, RingNumber, RingWidth) VALUES (90003, 901, 1, "
      "40)")});
  Locate(list, "TargetID", 901);
  // The question defaults to No, but Answer(mrYes) confirms it, after which the target and its
  // ring are gone.
  AsEvent(list, [&list] { list.DeleteCurrent(); });
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, QStringLiteral("Weet u zeker dat deze schijf verwijderd mag worden?"));
  EXPECT_TRUE(Boxes[0].DefaultNo);
  EXPECT_TRUE(Rows(QStringLiteral("SELECT TargetID FROM Targets WHERE TargetID = 901")).isEmpty());
  EXPECT_TRUE(Rows(QStringLiteral("SELECT RingID FROM TargetRings WHERE TargetID = 901")).isEmpty());
}

// ---- Discipline groups --------------------------------------------------------------------

// The group dialog from the main window's list: inner-ten limits, calibre
// unit, an emptied maximum score, and the target picked from the target
// list or cleared.
TEST_F(TargetFormsTest, DisciplineGroupDialogStoresItsValues)
{
  Answer(mrYes);
  // The stored unit is empty, the maximum 9 and the inner-ten limit 5, so each case shows what the
  // dialog writes over them.
  Exec({QStringLiteral(
      "UPDATE Disciplines SET CaliberUnit = '', MaxScore = 9, InnerTenThresholdDistance = 5 WHERE "
      "DisciplineID = 9001")});
  // An empty limit must be stored as NULL and "0" as 0.0000. The maximum score field is emptied in
  // both cases yet 9 stays, and the unit is stored as mm.
  const struct
  {
    const char *Name;
    const char *InnerTenDistance;
    bool PickTarget;
    const char *Stored;
  } cases[] = {
      {"empty limit, target cleared", "", false, "NULL:mm:9:NULL"},
      {"limit 0, target picked", "0", true, "0.0000:mm:9:901"},
  };
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Name);
    // The TModalAnswers objects live inside the loop body, so each case counts only its own
    // windows.
    QString unitShown;
    QString targetShown;
    // Picking a target opens the target list, whose DefaultAction on 901 selects it for the group.
    // Clearing the target never opens the list, which the count checks.
    TModalAnswers<TfrmTargets> targets({[](TfrmTargets &form)
                                        {
                                          Locate(form, "TargetID", 901);
                                          form.DefaultAction();
                                          CloseIfOpen(form);
                                        }});
    TModalAnswers<TfrmDiscipline> dialog({[&](TfrmDiscipline &form)
                                          {
                                            unitShown = Child<QLabel>(form, "lblCaliberUnit")->text();
                                            SetText(form, "edInnerTenThresholdDistance",
                                                    QLatin1String(c.InnerTenDistance));
                                            SetText(form, "edMaxScore", QString());
                                            if (c.PickTarget)
                                              Click(form, "btnTarget");
                                            else
                                              Click(form, "btnClearTarget");
                                            targetShown = Child<QLineEdit>(form, "edTarget")->text();
                                            Click(form, "btnOk");
                                            CloseIfOpen(form);
                                          }});
    // The main action opens the group list, and its DefaultAction on 9001 opens the group dialog
    // nested inside it.
    TModalAnswers<TfrmDisciplines> list({[](TfrmDisciplines &form)
                                         {
                                           Locate(form, "DisciplineID", 9001);
                                           form.DefaultAction();
                                           form.reject();
                                         }});
    TriggerMainAction("actDisciplines");
    EXPECT_EQ(dialog.Answered(), 1);
    EXPECT_EQ(unitShown, QStringLiteral("mm"));
    EXPECT_EQ(targetShown, c.PickTarget ? QStringLiteral("Losse schijf") : QString());
    EXPECT_EQ(targets.Answered(), c.PickTarget ? 1 : 0);
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT COALESCE(CAST(InnerTenThresholdDistance AS VARCHAR(20)), 'NULL') || ':' || "
                  "CaliberUnit || ':' || MaxScore || ':' || COALESCE(CAST(TargetID AS VARCHAR(10)), "
                  "'NULL') FROM Disciplines WHERE DisciplineID = 9001")),
              QStringList{QLatin1String(c.Stored)});
  }
  EXPECT_TRUE(Boxes.empty()) << BoxTexts().join(u'|').toStdString();
}

// System rows of both lists are kept without a word; other rows go after
// the list's question, whose default is No.
TEST_F(TargetFormsTest, SystemRowsAreNotDeleted)
{
  Answer(mrYes);
  Exec(
      {QStringLiteral("INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, System, MinScore, "
                      "MaxScore) VALUES (9002, "
                      "'SYS', 'Systeemgroep', 1, 0, 10)"),
       QStringLiteral("INSERT INTO LicenseTypes (LicenseType, Description, LicensePrefix, IsVisible, System) "
                      "VALUES ('SYSL', 'Systeemsoort', '', 1, 1)"),
       QStringLiteral("INSERT INTO LicenseTypes (LicenseType, Description, LicensePrefix, IsVisible, System) "
                      "VALUES ('EIGEN', 'Eigen soort', '', 1, 0)")});
  // For either list, deleting the system row raises no box and keeps the row. Deleting the own row
  // asks once with default No, is confirmed, and leaves exactly one of the two rows, counted by
  // remaining.
  const auto check = [this](TfrmBaseSearch &list, const char *field, const QVariant &system,
                            const QVariant &own, const QString &question, const QString &remaining)
  {
    list.RefreshAndLocate();
    Boxes.clear();
    Locate(list, field, system);
    AsEvent(list, [&list] { list.DeleteCurrent(); });
    EXPECT_TRUE(Boxes.empty());
    Locate(list, field, own);
    AsEvent(list, [&list] { list.DeleteCurrent(); });
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, question);
    EXPECT_TRUE(Boxes[0].DefaultNo);
    EXPECT_EQ(Rows(remaining), QStringList{QStringLiteral("1")});
  };
  {
    TfrmDisciplines list;
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Discipline groepen"));
    check(list, "DisciplineID", 9002, 9001,
          QStringLiteral("Weet u zeker dat deze discipline verwijderd mag worden?"),
          QStringLiteral("SELECT COUNT(*) FROM Disciplines WHERE DisciplineID IN (9001, 9002)"));
    // The grid also shows the System column, with a Dutch title.
    const int system = list.grdData()->FindColumn(QStringLiteral("System"));
    ASSERT_GE(system, 0);
    EXPECT_EQ(list.grdData()->ColumnTitle(system), QStringLiteral("Systeem"));
  }
  {
    TfrmLicenseTypes list;
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Licentie soorten"));
    // Licence type keys are looked up padded to eight characters first, and Locate falls back to
    // the trimmed text.
    check(list, "LicenseType", QStringLiteral("SYSL    "), QStringLiteral("EIGEN   "),
          QStringLiteral("Weet u zeker dat deze Licentie soort verwijderd mag worden?"),
          QStringLiteral("SELECT COUNT(*) FROM LicenseTypes WHERE LicenseType IN ('SYSL', 'EIGEN')"));
    const int type = list.grdData()->FindColumn(QStringLiteral("LicenseType"));
    ASSERT_GE(type, 0);
    EXPECT_EQ(list.grdData()->ColumnTitle(type), QStringLiteral("Soort"));
  }
}

// ---- Licence types ------------------------------------------------------------------------

// A code of blanks is refused and nothing stored; the code of a new type
// fills an empty prefix when the field is left.
TEST_F(TargetFormsTest, NewLicenceTypeNeedsACodeAndTakesItAsPrefix)
{
  Answer(mrYes);
  QString prefixAfterExit;
  bool openAfterRefusal = false;
  // A code of three blanks must be refused with the required-code box while the dialog stays open.
  // Then a real code plus leaving the field fills the empty prefix with that code.
  TModalAnswers<TfrmLicenseType> dialog({[&](TfrmLicenseType &form)
                                         {
                                           auto *code = Child<QLineEdit>(form, "edLicenseType");
                                           code->setText(QStringLiteral("   "));
                                           SetText(form, "edDescription", QStringLiteral("Proefbond"));
                                           Click(form, "btnOk");
                                           openAfterRefusal = form.isVisible();
                                           code->setText(QStringLiteral("PRFB"));
                                           Leave(code);
                                           prefixAfterExit =
                                               Child<QLineEdit>(form, "edLicensePrefix")->text();
                                           Click(form, "btnOk");
                                           CloseIfOpen(form);
                                         }});
  // The list's New action opens the dialog above; rejecting the list afterwards lets the main
  // action return.
  TModalAnswers<TfrmLicenseTypes> list({[](TfrmLicenseTypes &form)
                                        {
                                          TriggerAsEvent(*form.actNew());
                                          form.reject();
                                        }});
  TriggerMainAction("actLicenseTypes");
  EXPECT_EQ(dialog.Answered(), 1);
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Licentiesoort code is verplicht.")});
  EXPECT_EQ(prefixAfterExit, QStringLiteral("PRFB"));
  // The stored code is trimmed for the comparison; code and prefix both hold PRFB.
  EXPECT_EQ(Rows(QStringLiteral("SELECT TRIM(LicenseType) || ':' || LicensePrefix FROM LicenseTypes WHERE "
                                "Description = 'Proefbond'")),
            QStringList{QStringLiteral("PRFB:PRFB")});
}

// An existing type never takes its code as prefix; deleting a type deletes
// its classification rows.
TEST_F(TargetFormsTest, ExistingLicenceTypeKeepsItsPrefixAndDeletesItsClasses)
{
  Answer(mrYes);
  // EIGEN starts with an empty prefix and one classification row that the delete must take with
  // it.
  Exec(
      {QStringLiteral("INSERT INTO LicenseTypes (LicenseType, Description, LicensePrefix, IsVisible, System) "
                      "VALUES ('EIGEN', 'Eigen soort', '', 1, 0)"),
       QStringLiteral(
           "INSERT INTO ShooterLicenseClasses (License, LicenseType, DisciplineCode, CategoryCode, "
           "ClassCode, Description) VALUES ('123', 'EIGEN', 'LG', 'S', 'A', 'Klasse A')")});
  TfrmLicenseTypes list;
  list.RefreshAndLocate();
  Locate(list, "LicenseType", QStringLiteral("EIGEN   "));
  QString codeShown;
  QString prefixAfterExit;
  TModalAnswers<TfrmLicenseType> dialog({[&](TfrmLicenseType &form)
                                         {
                                           auto *code = Child<QLineEdit>(form, "edLicenseType");
                                           // The code is shown trimmed, though the list reads it
                                           // back padded. Retyping it and leaving the field must
                                           // leave the empty prefix alone.
                                           codeShown = code->text();
                                           code->setText(QStringLiteral("EIGEN"));
                                           Leave(code);
                                           prefixAfterExit =
                                               Child<QLineEdit>(form, "edLicensePrefix")->text();
                                           Click(form, "btnOk");
                                           CloseIfOpen(form);
                                         }});
  // After the edit the list must still stand on EIGEN.
  AsEvent(list, [&list] { list.EditCurrent(false); });
  EXPECT_EQ(dialog.Answered(), 1);
  EXPECT_EQ(codeShown, QStringLiteral("EIGEN"));
  EXPECT_EQ(prefixAfterExit, QString());
  EXPECT_EQ(list.cdsData().FieldByName(QStringLiteral("LicenseType")).AsString().trimmed(),
            QStringLiteral("EIGEN"));

  // One confirmation question is the only box, and both the type and its ShooterLicenseClasses row
  // are gone.
  AsEvent(list, [&list] { list.DeleteCurrent(); });
  EXPECT_TRUE(
      Rows(QStringLiteral("SELECT LicenseType FROM LicenseTypes WHERE LicenseType = 'EIGEN'")).isEmpty());
  EXPECT_TRUE(Rows(QStringLiteral("SELECT License FROM ShooterLicenseClasses WHERE LicenseType = 'EIGEN'"))
                  .isEmpty());
  EXPECT_EQ(BoxTexts(),
            QStringList{QStringLiteral("Weet u zeker dat deze Licentie soort verwijderd mag worden?")});
}

} // namespace target_forms_test
