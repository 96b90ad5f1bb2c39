// The editor of one display setting against a copied template database:
// defaults, fallbacks, the view list and its edits, and OK storing it all.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "support/competition_test_database.h"
#include "support/user_input.h"

#include "app/message_boxes.h"
#include "displays/ui/display_setting_form.h"
#include "model/colors.h"
#include "model/display_setting.h"

namespace display_setting_form_test
{

namespace
{
// The fixture collects the text of each message box request in Messages and answers 0. TearDown
// puts the previous handler back before the database goes, so later tests get the usual handling.
class DisplaySettingForm : public CompetitionTestDatabase
{
protected:
  void SetUp() override
  {
    CompetitionTestDatabase::SetUp();
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return 0;
        });
  }
  void TearDown() override
  {
    SetMessageBoxHandler(FPrevious);
    CompetitionTestDatabase::TearDown();
  }

  QStringList Messages;

private:
  TMessageBoxHandler FPrevious;
};

// Lines builds one "number|kind|delay" string per row of the view list, taken from its first three
// columns.
QStringList Lines(const QTreeWidget &list)
{
  QStringList lines;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    lines << list.topLevelItem(i)->text(0) + QLatin1Char('|') + list.topLevelItem(i)->text(1) +
                 QLatin1Char('|') + list.topLevelItem(i)->text(2);
  return lines;
}
} // namespace

TEST_F(DisplaySettingForm, ViewListFallbacksAndTheBackgroundWarning)
{
  TDisplaySetting setting;
  setting.SetDefaults();
  TfrmDisplaySetting form;
  // EditView answers each view edit by setting delay 4000 and accepting, so the new commercial
  // appears in the list with 4000.
  form.EditView = [](TDisplayViewBO &view)
  {
    view.SetDelay(4000);
    return true;
  };
  form.SetSetting(setting);
  form.actViewNewExecute();
  // The background row has an empty number column and the default delay 6000, while the first
  // commercial shows number 1.
  EXPECT_EQ(Lines(*form.lvViews()), (QStringList{"|Achtergrond|6000", "1|Reclame|4000"}));
  form.lvViews()->setCurrentItem(form.lvViews()->topLevelItem(0));
  form.actViewDeleteExecute();
  // Deleting the background only raises this warning and leaves the list as it was.
  EXPECT_EQ(Messages, QStringList{QStringLiteral("Achtergrond kan niet verwijderd worden")});
  form.lvViews()->setCurrentItem(form.lvViews()->topLevelItem(1));
  form.actViewDeleteExecute();
  EXPECT_EQ(Lines(*form.lvViews()), QStringList{"|Achtergrond|6000"});
  // The form edits the setting it was given in place, so removing the row also removes the view
  // from setting.
  EXPECT_EQ(setting.ViewCount(), 1);

  // An empty shooter delay falls back to 6000 and a non-numeric max shooters to 20. The editor's
  // max length is lifted so that 41 characters get in and the 40-character cut in FormToSetting
  // can be seen.
  form.edShooterDelay()->setText(QString());
  form.edMaxShooters()->setText(QStringLiteral("x"));
  form.edDescription()->setMaxLength(100);
  form.edDescription()->setText(QString(41, QLatin1Char('d')));
  form.FormToSetting();
  EXPECT_EQ(setting.GetShooterDelay(), 6000);
  EXPECT_EQ(setting.GetMaxShooters(), 20);
  EXPECT_EQ(setting.GetDescription().size(), 40);
}

TEST_F(DisplaySettingForm, OkStoresANewSettingWithItsFontsAndBackground)
{
  const int competition = NewCompetition();
  TDisplaySetting setting;
  setting.SetCompetitionID(competition);
  setting.SetDefaults();
  TfrmDisplaySetting form;
  // OK stores through the connection this returns, the test database's action connection.
  form.Connection = [this]() -> TFwCustomSQLConnection & { return ActionConnection(); };
  form.SetSetting(setting);
  form.edDescription()->setText(QStringLiteral("Zaal"));
  // OK on a new setting stores it with four font rows and the background as view 1, and accepts
  // the dialog.
  form.btnOkClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const int id = setting.GetDisplaySettingID();
  ASSERT_GT(id, 0);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplayFonts WHERE DisplaySettingID = %1").arg(id)), 4);
  EXPECT_EQ(
      Count(QStringLiteral("FROM DisplayViews WHERE DisplaySettingID = %1 AND DisplayViewID = 1").arg(id)),
      1);
}

// A screen for no participants shows nothing: OK names the field, keeps the
// dialog open and stores nothing.
TEST_F(DisplaySettingForm, OkRefusesAScreenForNoParticipants)
{
  const int competition = NewCompetition();
  TDisplaySetting setting;
  setting.SetCompetitionID(competition);
  setting.SetDefaults();
  TfrmDisplaySetting form;
  form.Connection = [this]() -> TFwCustomSQLConnection & { return ActionConnection(); };
  form.SetSetting(setting);
  // The form is shown and events processed, so that UserType and UserClick act on visible widgets
  // as a user would.
  form.show();
  QApplication::processEvents();
  EXPECT_TRUE(UserType(form.edDescription(), QStringLiteral("Zaal")));
  EXPECT_TRUE(UserType(form.edMaxShooters(), QStringLiteral("0")));
  EXPECT_TRUE(UserClick(form, "btnOk"));
  EXPECT_EQ(Messages, QStringList{QStringLiteral("Het aantal deelnemers per scherm moet 1 of meer zijn.")});
  EXPECT_TRUE(form.isVisible());
  // Nothing has been stored for the competition after the refused OK. The corrected OK with 8 then
  // stores exactly one setting.
  EXPECT_EQ(Count(QStringLiteral("FROM DisplaySettings WHERE CompetitionID = %1").arg(competition)), 0);
  EXPECT_TRUE(UserType(form.edMaxShooters(), QStringLiteral("8")));
  EXPECT_TRUE(UserClick(form, "btnOk"));
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(Count(QStringLiteral("FROM DisplaySettings WHERE CompetitionID = %1 AND MaxShooters = 8")
                      .arg(competition)),
            1);
}

// A light font shows on black, as on the displays; a dark one (the shadows)
// on white, so that it can be seen.
TEST_F(DisplaySettingForm, FontSamplesShowOnAContrastingBackground)
{
  TDisplaySetting setting;
  setting.SetDefaults();
  TfrmDisplaySetting form;
  form.SetSetting(setting);
  const auto background = [&form](const char *name)
  { return form.findChild<QLabel *>(QLatin1String(name))->palette().color(QPalette::Window); };
  // Both main fonts default to light colours and get black behind them, while the shadow font gets
  // white.
  EXPECT_EQ(background("stDefaultFont"), QColor(Qt::black));
  EXPECT_EQ(background("stWinnersFont"), QColor(Qt::black));
  EXPECT_EQ(background("stDefaultShadowFont"), QColor(Qt::white));
  // Index 2 is the shadow font's sample. Giving it yellow, a light colour, switches its background
  // to black and its text to yellow.
  TDisplayFont yellow = form.SampleFont(2);
  yellow.Color = QColorToColor(QColor(Qt::yellow));
  form.SetSampleFont(2, yellow);
  EXPECT_EQ(background("stDefaultShadowFont"), QColor(Qt::black));
  EXPECT_EQ(
      form.findChild<QLabel *>(QStringLiteral("stDefaultShadowFont"))->palette().color(QPalette::WindowText),
      QColor(Qt::yellow));
}

} // namespace display_setting_form_test
