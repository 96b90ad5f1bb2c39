// The licence grid that the club and shooter editors share: rows of the
// visible licence types, typed numbers written back through the in-place
// editor, the owner's list brought in line on OK, and numbers another owner
// holds named before anything is stored.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_manager.h"
#include "app/start_language.h"
#include "framework/query.h"
#include "masterdata/ui/license_grid_editor.h"
#include "model/competition_management.h"
#include "model/vn_cache.h"
#include "support/input_events.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"

namespace license_grid_editor_test
{

namespace
{
// A licence as the grid handles it: what a club's or shooter's licence
// offers, kept in memory.
struct TLicence
{
  QString Type;
  QString Number;
  bool New = true;
  bool Deleted = false;
  QString GetLicenseType() const { return Type; }
  void SetLicenseType(const QString &type) { Type = type; }
  bool IsNew() const { return New; }
  bool IsDeleted() const { return Deleted; }
  void MarkDeleted() { Deleted = true; }
  void UndoDelete() { Deleted = false; }
};

struct TLicences
{
  std::vector<std::unique_ptr<TLicence>> Items;
  int Count() const { return static_cast<int>(Items.size()); }
  TLicence *Item(int i) const { return Items[static_cast<size_t>(i)].get(); }
  TLicence *Add()
  {
    Items.push_back(std::make_unique<TLicence>());
    return Items.back().get();
  }
  void Remove(TLicence *licence)
  {
    std::erase_if(Items, [licence](const auto &item) { return item.get() == licence; });
  }
  static QString Number(const TLicence &licence) { return licence.Number; }
  static void SetNumber(TLicence &licence, const QString &number) { licence.Number = number; }
  void AddStored(const QString &type, const QString &number, bool deleted = false)
  {
    TLicence *licence = Add();
    *licence = TLicence{type, number, false, deleted};
  }
  QStringList Texts() const
  {
    QStringList texts;
    for (const auto &item : Items)
      texts << item->Type + QLatin1Char(':') + item->Number +
                   (item->New ? QStringLiteral(":new") : QString()) +
                   (item->Deleted ? QStringLiteral(":deleted") : QString());
    return texts;
  }
};

// A dialog that holds nothing but the grid, as the club and shooter editors
// hold it beside their fields.
struct TGridHost
{
  TLanguageLazyValueLookup Texts{QStringLiteral("forms.Association")};
  QDialog Dialog;
  TLicenseGridEditor *Editor;
  QTableWidget *Grid;

  TGridHost()
  {
    Editor = new TLicenseGridEditor(&Dialog, Texts, 100, 6);
    Grid = Editor->Grid();
    auto *layout = new QVBoxLayout(&Dialog);
    layout->addWidget(new QLineEdit(&Dialog));
    layout->addWidget(Grid);
    Dialog.resize(300, 260);
  }
  void Show(const TLicences &licences)
  {
    Editor->Fill(TLicenseGridEditor::Texts(licences, true));
    Dialog.show();
    ActivateWindowOf(&Dialog);
  }
  QStringList Column(int column) const
  {
    QStringList texts;
    for (int row = 0; row < Grid->rowCount(); ++row)
      texts << Grid->item(row, column)->text();
    return texts;
  }
};

class LicenseGridEditor : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    Exec(QStringLiteral("UPDATE LicenseTypes SET IsVisible = 0"));
    Exec(
        QStringLiteral("UPDATE LicenseTypes SET IsVisible = 1 WHERE LicenseType IN ('KNSA', 'NKB', 'FKPA')"));
    VnCache().Refresh();
  }

  void TearDown() override
  {
    FreeCompetitionManagement();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }
};
} // namespace

// Rows follow the visible types; numbers typed through the in-place editor
// reach the list as the owner's OK reads them: set, revived, dropped when
// new, marked deleted when stored, and a hidden type left alone.
TEST_F(LicenseGridEditor, TypedNumbersBringTheListInLine)
{
  TLicences licences;
  licences.AddStored(QStringLiteral("knsa"), QStringLiteral("11"));
  licences.AddStored(QStringLiteral("NKB"), QStringLiteral("22"), true);
  licences.AddStored(QStringLiteral("DSB"), QStringLiteral("33"));
  TGridHost host;
  host.Show(licences);
  EXPECT_EQ(host.Column(0),
            (QStringList{QStringLiteral("KNSA"), QStringLiteral("NKB"), QStringLiteral("FKPA")}));
  EXPECT_EQ(host.Column(1), (QStringList{QStringLiteral("11"), QStringLiteral("22"), QString()}));

  // First row: cleared. Second: a new number (reviving the deleted one).
  // Third: a number longer than the editor takes.
  ClickCell(host.Grid, 0, 1);
  QLineEdit *editor = host.Editor->Editor();
  ASSERT_TRUE(editor->isVisible());
  SendKey(editor, Qt::Key_Delete);
  Key(editor, Qt::Key_Down);
  EXPECT_EQ(host.Grid->currentRow(), 1);
  EXPECT_EQ(host.Column(1)[0], QString());
  Type(editor, QStringLiteral("7"));
  Key(editor, Qt::Key_Down);
  Type(editor, QStringLiteral("12345678"));
  Key(editor, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(host.Column(1), (QStringList{QString(), QStringLiteral("7"), QStringLiteral("123456")}));

  host.Editor->ReadInto(licences);
  EXPECT_EQ(licences.Texts(), (QStringList{QStringLiteral("knsa:11:deleted"), QStringLiteral("NKB:7"),
                                           QStringLiteral("DSB:33"), QStringLiteral("FKPA:123456:new")}));

  // A new licence cleared again goes; Escape drops what was typed. The
  // closed editor reopens on its cell with F2.
  Key(host.Grid, Qt::Key_F2);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->text(), QStringLiteral("123456"));
  SendKey(editor, Qt::Key_Delete);
  Key(editor, Qt::Key_Up);
  Type(editor, QStringLiteral("9"));
  Key(editor, Qt::Key_Escape);
  host.Editor->ReadInto(licences);
  EXPECT_EQ(licences.Texts(), (QStringList{QStringLiteral("knsa:11:deleted"), QStringLiteral("NKB:7"),
                                           QStringLiteral("DSB:33")}));
}

// F2 on the grid opens the number of the current row, even from the type
// column.
TEST_F(LicenseGridEditor, F2GoesToTheNumberColumn)
{
  TLicences licences;
  TGridHost host;
  host.Show(licences);
  ClickCell(host.Grid, 1, 0);
  EXPECT_FALSE(host.Editor->Editor()->isVisible());
  Key(host.Grid, Qt::Key_F2);
  EXPECT_EQ(host.Grid->currentColumn(), 1);
  EXPECT_EQ(host.Grid->currentRow(), 1);
  EXPECT_TRUE(HasKeyFocus(host.Editor->Editor()));
}

// Only another owner's licence counts, deleted licences are not asked for,
// and each clash names type-number and the holder.
TEST_F(LicenseGridEditor, NumbersHeldElsewhereAreNamed)
{
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName) VALUES (901, 'SV Oost')"));
  Exec(QStringLiteral("INSERT INTO Clubs (ClubID, ClubName) VALUES (902, 'SV West')"));
  Exec(QStringLiteral(
      "INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('5', 'KNSA', 901)"));
  Exec(
      QStringLiteral("INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('6', 'NKB', 902)"));
  Exec(QStringLiteral(
      "INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('7', 'FKPA', 901)"));
  const QString sql =
      QStringLiteral("SELECT c.ClubName FROM Clubs c JOIN ClubLicenses cl ON (cl.ClubID = c.ClubID) WHERE "
                     "cl.LicenseType = :LicenseType and cl.ClubLicense = :License and c.ClubID <> :ClubID");
  TLicences licences;
  licences.AddStored(QStringLiteral("KNSA"), QStringLiteral("5 "));
  licences.AddStored(QStringLiteral("NKB"), QStringLiteral("6"));
  licences.AddStored(QStringLiteral("FKPA"), QStringLiteral("7"), true);
  const QStringList errors = TLicenseGridEditor::LicensesHeldElsewhere(
      TLicenseGridEditor::Texts(licences, false), sql, QStringLiteral("ClubID"), 902,
      QStringLiteral("%s by %s"), [](TFwQuery &query) { return query.AsString(QStringLiteral("ClubName")); });
  EXPECT_EQ(errors, QStringList{QStringLiteral("KNSA-5 by SV Oost")});
}

} // namespace license_grid_editor_test
