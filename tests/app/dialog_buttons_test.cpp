// The OK/Cancel row the dialogs share.

#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"

namespace dialog_buttons_test
{

namespace
{

// Text lookup for the test's form name; the buttons take their captions from it.
const TLanguageLazyValueLookup KTexts(QStringLiteral("frmDialogButtonsTest"));

} // namespace

TEST(DialogButtons, RowHoldsOkThenCancelOnTheRight)
{
  QDialog dialog;
  int okCalls = 0;
  // The row is not installed on the dialog, so the test owns and deletes the layout; the buttons
  // themselves are children of the dialog.
  const TOkCancelRow row = NewOkCancelRow(dialog, KTexts, [&] { ++okCalls; });
  std::unique_ptr<QHBoxLayout> owner(row.Row);

  ASSERT_NE(row.Ok, nullptr);
  ASSERT_NE(row.Cancel, nullptr);
  EXPECT_EQ(row.Ok->objectName(), QStringLiteral("btnOk"));
  EXPECT_EQ(row.Cancel->objectName(), QStringLiteral("btnCancel"));
  EXPECT_EQ(row.Ok->parent(), &dialog);
  EXPECT_EQ(row.Cancel->parent(), &dialog);
  // The captions are the dialog's own texts, the general ones by default.
  EXPECT_EQ(row.Ok->text(), KTexts.GetText(QStringLiteral("btnOk.Caption"), QStringLiteral(">general.Ok")));
  EXPECT_EQ(row.Cancel->text(),
            KTexts.GetText(QStringLiteral("btnCancel.Caption"), QStringLiteral(">general.Cancel")));

  // A spacer comes first and pushes OK and Cancel to the right.
  ASSERT_EQ(row.Row->count(), 3);
  EXPECT_NE(row.Row->itemAt(0)->spacerItem(), nullptr);
  EXPECT_EQ(row.Row->itemAt(1)->widget(), row.Ok);
  EXPECT_EQ(row.Row->itemAt(2)->widget(), row.Cancel);

  EXPECT_TRUE(row.Ok->isDefault());
  EXPECT_FALSE(row.Cancel->isDefault());
  EXPECT_TRUE(row.Ok->autoDefault());
  EXPECT_TRUE(row.Cancel->autoDefault());

  // Gives the dialog a known result, so the test can see whether a click changes it.
  dialog.setResult(-1);
  row.Ok->click();
  EXPECT_EQ(okCalls, 1);
  // OK only calls its action: closing is the action's decision.
  EXPECT_EQ(dialog.result(), -1);
  // Cancel rejects the dialog and does not run the OK action.
  row.Cancel->click();
  EXPECT_EQ(okCalls, 1);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(DialogButtons, OptionsChangeOnlyWhatTheyName)
{
  struct TCase
  {
    const char *Name;
    TOkCancelOptions Options;
    bool OkDefault;
    bool OkAutoDefault;
    bool CancelAutoDefault;
  };
  // Option fields in order: OK default, OK auto-default, Cancel auto-default, parent.
  const TCase cases[] = {
      {"no default", {false, true, true, nullptr}, false, true, true},
      {"nothing takes Enter", {false, false, false, nullptr}, false, false, false},
      {"cancel keeps Enter off", {true, true, false, nullptr}, true, true, false},
  };
  for (const TCase &c : cases)
  {
    SCOPED_TRACE(c.Name);
    QDialog dialog;
    const TOkCancelRow row = NewOkCancelRow(
        dialog, KTexts, [] {}, c.Options);
    std::unique_ptr<QHBoxLayout> owner(row.Row);
    EXPECT_EQ(row.Ok->isDefault(), c.OkDefault);
    EXPECT_EQ(row.Ok->autoDefault(), c.OkAutoDefault);
    EXPECT_EQ(row.Cancel->autoDefault(), c.CancelAutoDefault);
    EXPECT_EQ(row.Ok->objectName(), QStringLiteral("btnOk"));
    EXPECT_EQ(row.Cancel->objectName(), QStringLiteral("btnCancel"));
  }
}

TEST(DialogButtons, ButtonsOnAPanelStillServeTheDialog)
{
  QDialog dialog;
  auto *panel = new QWidget(&dialog);
  TOkCancelOptions options;
  // Parent places the buttons on the panel, while Cancel still rejects the dialog passed in.
  options.Parent = panel;
  bool accepted = false;
  const TOkCancelRow row = NewOkCancelRow(
      dialog, KTexts, [&] { accepted = true; }, options);
  // The panel takes over the layout, so no owner is needed here.
  panel->setLayout(row.Row);
  EXPECT_EQ(row.Ok->parent(), panel);
  EXPECT_EQ(row.Cancel->parent(), panel);
  EXPECT_TRUE(row.Ok->isDefault());
  row.Ok->click();
  EXPECT_TRUE(accepted);
  dialog.setResult(-1);
  row.Cancel->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(DialogButtons, OkWithoutActionIsLeftToTheCaller)
{
  QDialog dialog;
  // With an empty action, OK leaves the dialog's result unchanged.
  const TOkCancelRow row = NewOkCancelRow(dialog, KTexts, {});
  std::unique_ptr<QHBoxLayout> owner(row.Row);
  dialog.setResult(-1);
  row.Ok->click();
  EXPECT_EQ(dialog.result(), -1);
}

TEST(DialogButtons, SettingsRowKeepsEnterOffCancel)
{
  QDialog dialog;
  int okCalls = 0;
  // AddOkCancel returns the row, and the buttons are found by object name. Unlike the default row,
  // Cancel does not take Enter.
  std::unique_ptr<QHBoxLayout> row(AddOkCancel(dialog, KTexts, [&] { ++okCalls; }));
  auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOk"));
  auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("btnCancel"));
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(ok->isDefault());
  EXPECT_FALSE(cancel->autoDefault());
  ASSERT_EQ(row->count(), 3);
  EXPECT_EQ(row->itemAt(1)->widget(), ok);
  EXPECT_EQ(row->itemAt(2)->widget(), cancel);
  ok->click();
  EXPECT_EQ(okCalls, 1);
}

} // namespace dialog_buttons_test
