// The master-data dialogs as a new user meets them: required fields and
// clashing codes are named in the dialog before anything is stored, empty
// licence-type lists say where to make types visible, and the shooter merge
// says when it is done.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "app/database.h"
#include "app/language_manager.h"
#include "app/message_boxes.h"
#include "app/start_language.h"
#include "masterdata/ui/discipline_form.h"
#include "masterdata/ui/import_shooter_license_classes_form.h"
#include "masterdata/ui/license_type_form.h"
#include "masterdata/ui/shooter_license_class_form.h"
#include "masterdata/ui/shooter_merge_form.h"
#include "masterdata/ui/shooters_form.h"
#include "masterdata/ui/target_ring_form.h"
#include "model/competition_management.h"
#include "model/discipline_bo.h"
#include "model/license_type_bo.h"
#include "model/shooter_license_class_bo.h"
#include "model/target_ring_bo.h"
#include "model/vn_cache.h"
#include "support/program_ini.h"
#include "support/template_database.h"
#include "support/test_database.h"
#include "support/user_input.h"

namespace master_data_forms_test
{

namespace
{
// Runs answer on the modal dialog of type T once it shows.
template <class T> void AnswerModal(std::function<void(T &)> answer, int attempts = 0)
{
  QTimer::singleShot(0,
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

class MasterDataForms : public ::testing::Test, public TTestActions
{
protected:
  void SetUp() override
  {
    ASSERT_FALSE(WriteEmbeddedProgramIni(VinterCopyTemplateDatabase()).isEmpty());
    FreeVnDatabase();
    FreeCompetitionManagement();
    ASSERT_TRUE(VnDatabase().Connect(false));
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    VnCache().Refresh();
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Boxes << request.Caption + QStringLiteral(": ") + request.Text;
          return Answer;
        });
  }

  void TearDown() override
  {
    SetMessageBoxHandler(FPrevious);
    FreeCompetitionManagement();
    FreeVnDatabase();
    QFile::remove(ProgramIniFileName());
  }

  TFwCustomSQLConnection &ActionConnection() override { return VnDatabase().GetConnection(); }

  int Count(const QString &fromWhere)
  {
    return Value(QStringLiteral("SELECT COUNT(*) ") + fromWhere).toInt();
  }

  template <class T> static void Show(T &form)
  {
    form.show();
    QApplication::processEvents();
  }

  static QLineEdit *Edit(QWidget &form, const char *name)
  {
    return form.findChild<QLineEdit *>(QLatin1String(name));
  }

  QStringList Boxes;
  int Answer = mrYes;

private:
  TMessageBoxHandler FPrevious;
};

// Each dialog names what is wrong, stays open and stores nothing; with the
// input mended, OK goes through.
TEST_F(MasterDataForms, RequiredFieldsAndTakenCodesAreNamedBeforeTheStore)
{
  // A licence type code that exists already.
  {
    const int before = Count(QStringLiteral("FROM LicenseTypes"));
    TLicenseTypeBO type;
    TfrmLicenseType form(type);
    Show(form);
    EXPECT_TRUE(UserType(Edit(form, "edLicenseType"), QStringLiteral("KNSA")));
    EXPECT_TRUE(UserClick(form, "btnOk"));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes.last().contains(QStringLiteral("al een licentie soort met de code \"KNSA\"")))
        << Boxes.last().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Count(QStringLiteral("FROM LicenseTypes")), before);
    EXPECT_TRUE(UserType(Edit(form, "edLicenseType"), QStringLiteral("NIEUW")));
    EXPECT_TRUE(UserClick(form, "btnOk"));
    EXPECT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Count(QStringLiteral("FROM LicenseTypes WHERE TRIM(LicenseType) = 'NIEUW'")), 1);
  }
  Boxes.clear();

  // An empty discipline group.
  {
    const int before = Count(QStringLiteral("FROM Disciplines"));
    TDisciplineBO group;
    TfrmDiscipline form(group);
    Show(form);
    EXPECT_TRUE(UserClick(form, "btnOk"));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes.last().contains(QStringLiteral("code van de discipline groep")))
        << Boxes.last().toStdString();
    EXPECT_TRUE(UserType(Edit(form, "edDisciplineCode"), QStringLiteral("XG")));
    EXPECT_TRUE(UserClick(form, "btnOk"));
    ASSERT_EQ(Boxes.size(), 2);
    EXPECT_TRUE(Boxes.last().contains(QStringLiteral("omschrijving"))) << Boxes.last().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Count(QStringLiteral("FROM Disciplines")), before);
    EXPECT_TRUE(UserType(Edit(form, "edDescription"), QStringLiteral("Extra geweer")));
    EXPECT_TRUE(UserClick(form, "btnOk"));
    EXPECT_EQ(Boxes.size(), 2);
    EXPECT_EQ(Count(QStringLiteral("FROM Disciplines")), before + 1);
  }
  Boxes.clear();

  // An empty classification record: every missing key field is named.
  {
    const int before = Count(QStringLiteral("FROM ShooterLicenseClasses"));
    TShooterLicenseClassBO row;
    TfrmShooterLicenseClass form(row);
    Show(form);
    EXPECT_TRUE(UserClick(form, "btnOk"));
    ASSERT_EQ(Boxes.size(), 1);
    for (const char *field : {"Licentie", "Discipline code", "Category code"})
      EXPECT_TRUE(Boxes.last().contains(QLatin1String(field))) << field << ": " << Boxes.last().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Count(QStringLiteral("FROM ShooterLicenseClasses")), before);
  }
  Boxes.clear();

  // A ring of no width.
  {
    TTargetRingBO ring;
    ring.SetRingNumber(2);
    ring.SetRingWidth(10);
    TfrmTargetRing form(ring);
    Show(form);
    EXPECT_TRUE(UserType(Edit(form, "edRingWidth"), QStringLiteral("0")));
    EXPECT_TRUE(UserClick(form, "btnOk"));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes.last().contains(QStringLiteral("ringbreedte"))) << Boxes.last().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(ring.GetRingWidth(), 10);
  }
}

// The import's mandatory licence type lists only visible types, and the
// built-in ones start hidden: the window says where to change that, and
// Import names the mandatory fields left empty instead of doing nothing.
TEST_F(MasterDataForms, ClassificationImportNamesWhatIsMissing)
{
  Exec(QStringLiteral("UPDATE LicenseTypes SET IsVisible = 0"));
  VnCache().Refresh();
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("klassen.csv"));
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("licentie;discipline;categorie;klasse\r\n123;LG;SEN;A\r\n");
  }
  {
    TfrmImportShooterLicenseClasses form;
    Show(form);
    EXPECT_TRUE(form.lblNoLicenseTypes()->isVisible());
    EXPECT_TRUE(form.lblNoLicenseTypes()->text().contains(QStringLiteral("Stamgegevens, Licentie soorten")));
    EXPECT_TRUE(UserType(form.edFileName(), file));
    EXPECT_TRUE(UserClick(form.btnImport()));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes.last().contains(QStringLiteral("Licentie soort")) &&
                Boxes.last().contains(QStringLiteral("Stamgegevens")))
        << Boxes.last().toStdString();
    EXPECT_EQ(Count(QStringLiteral("FROM ShooterLicenseClasses")), 0);
  }
  Boxes.clear();

  Exec(QStringLiteral("UPDATE LicenseTypes SET IsVisible = 1 WHERE LicenseType = 'KNSA'"));
  VnCache().Refresh();
  TfrmImportShooterLicenseClasses form;
  Show(form);
  EXPECT_FALSE(form.lblNoLicenseTypes()->isVisible());
  EXPECT_TRUE(UserType(form.edFileName(), file));
  form.cbLicenseType()->setCurrentIndex(form.cbLicenseType()->findText(QStringLiteral("KNSA")));
  form.cbFieldLicense()->setCurrentIndex(0);
  EXPECT_TRUE(UserClick(form.btnImport()));
  ASSERT_EQ(Boxes.size(), 1);
  for (const char *field : {"Discipline code", "Category code", "Klasse code"})
    EXPECT_TRUE(Boxes.last().contains(QLatin1String(field))) << field << ": " << Boxes.last().toStdString();
  EXPECT_FALSE(Boxes.last().contains(QStringLiteral("Licentie soort")));
  EXPECT_EQ(Count(QStringLiteral("FROM ShooterLicenseClasses")), 0);

  // Columns for all three: the row is imported.
  form.cbFieldDisciplineCode()->setCurrentIndex(2);
  form.cbFieldCategoryCode()->setCurrentIndex(3);
  form.cbFieldClassCode()->setCurrentIndex(4);
  EXPECT_TRUE(UserClick(form.btnImport()));
  EXPECT_EQ(Boxes.size(), 1);
  EXPECT_EQ(
      Count(QStringLiteral("FROM ShooterLicenseClasses WHERE License = '123' AND DisciplineCode = 'LG'")), 1);
}

// OK with only the base asks the merge question all the same, and No keeps
// the dialog open; after a shooter is added through the shooter list's own
// Choose button, OK asks, merges and says it is done.
TEST_F(MasterDataForms, ShooterMergeAsksAndSaysWhenItIsDone)
{
  Exec(QStringLiteral(
      "INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (900001, 'Basisman', 'Piet')"));
  Exec(QStringLiteral(
      "INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (900002, 'Dubbelganger', 'Piet')"));
  TfrmShooterMerge form(900001);
  Show(form);
  Answer = mrNo;
  EXPECT_TRUE(UserClick(form, "btnOk"));
  EXPECT_EQ(Boxes, QStringList{QStringLiteral(
                       "Vraag: Weet u zeker dat deze schutters samengevoegd kunnen worden tot 1 schutter?")});
  EXPECT_TRUE(form.isVisible());
  Answer = mrYes;

  QToolButton *add = nullptr;
  for (QToolButton *button : form.findChildren<QToolButton *>())
    if (button->defaultAction() &&
        button->defaultAction()->objectName() == QLatin1String("actShooterMergeAdd"))
      add = button;
  ASSERT_NE(add, nullptr);
  AnswerModal<TfrmShooters>(
      [](TfrmShooters &list)
      {
        EXPECT_TRUE(UserType(list.edLastName(), QStringLiteral("Dubbelganger")));
        QTest::keyClick(list.edLastName(), Qt::Key_Return);
        EXPECT_TRUE(UserClick(list.btnSelect()));
      });
  EXPECT_TRUE(UserClick(add));
  EXPECT_EQ(form.MergedIDs(), QStringLiteral("900002"));

  EXPECT_TRUE(UserClick(form, "btnOk"));
  ASSERT_EQ(Boxes.size(), 3) << Boxes.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(Boxes.at(1).startsWith(QStringLiteral("Vraag: "))) << Boxes.at(1).toStdString();
  EXPECT_TRUE(Boxes.at(2).startsWith(QStringLiteral("Informatie: 1 schutter"))) << Boxes.at(2).toStdString();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(Count(QStringLiteral("FROM Shooters WHERE ShooterID = 900002")), 0);
}
} // namespace

} // namespace master_data_forms_test
