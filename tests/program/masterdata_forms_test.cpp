// The club, country and pass-photo windows against a real database, driven
// as the user drives them; and the program's registration of them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/general_texts.h"
#include "app/language_key_register.h"
#include "app/language_list.h"
#include "app/language_manager.h"
#include "app/main_window_services.h"
#include "app/start_language.h"
#include "app/ui/nullable_date_edit.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/stream_fields.h"
#include "framework/variants.h"
#include "main_window_fixture.h"
#include "masterdata/club_edit_bo.h"
#include "masterdata/shooter_edit_bo.h"
#include "masterdata/ui/club_form.h"
#include "masterdata/ui/clubs_form.h"
#include "masterdata/ui/countries_form.h"
#include "masterdata/ui/country_form.h"
#include "masterdata/ui/shooter_form.h"
#include "masterdata/ui/shooter_merge_form.h"
#include "masterdata/ui/shooter_photo_cut_form.h"
#include "masterdata/ui/shooter_photo_form.h"
#include "masterdata/ui/shooter_photo_resize_form.h"
#include "masterdata/ui/shooters_form.h"
#include "model/club_license_bo.h"
#include "model/country_bo.h"
#include "model/photo_graphic.h"
#include "model/shooter_license_bo.h"
#include "model/shooter_photo_bo.h"
#include "model/vn_cache.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"
#include "support/event_handlers.h"

namespace masterdata_forms_test
{

namespace
{
// Runs all statements in one transaction and commits only after the last one, so a fixture's rows
// are written together before any window reads them.
void Exec(std::initializer_list<QString> statements)
{
  auto transaction = VnDatabase().GetConnection().CreateTransaction();
  transaction->Start();
  for (const QString &sql : statements)
    transaction->ExecSQL(sql);
  transaction->Commit();
}

// Returns the first column of each result row as text, in the order the query gives. Callers join
// several columns with '||' into one value, so each string stands for a whole row, e.g.
// "type:number:club id".
QStringList Rows(const QString &sql)
{
  QStringList rows;
  auto transaction = VnDatabase().GetConnection().CreateTransaction();
  transaction->Start();
  auto query = transaction->CreateQuery(sql);
  for (query->Open(); !query->Eof(); query->Next())
  {
    // Only column 0 is read, which is why every query passed here concatenates its fields into a
    // single expression.
    QString row = query->AsVariant(query->GetFieldName(0)).toString();
    rows << row;
  }
  // The query is closed before the commit that ends its transaction.
  query->Close();
  transaction->Commit();
  return rows;
}

// Finds a descendant by object name. Qt's findChild returns nullptr when no child has that name,
// and callers such as Click dereference the result at once, so the name must exist on the form.
template <class T> T *Child(QWidget &form, const char *name)
{
  return form.findChild<T *>(QLatin1String(name));
}

void Click(QWidget &form, const char *name)
{
  // The click goes through ClickAsEvent rather than a direct call on the button.
  ClickAsEvent(*Child<QAbstractButton>(form, name));
}

// An answer ends with the window closed, so that a failure shows instead
// of waiting for ever.
void CloseIfOpen(QDialog &form)
{
  // Rejects only a window that is still visible. An answer whose OK already closed the window
  // leaves it alone; an answer whose OK was refused closes it here, so the modal call returns.
  if (form.isVisible())
    form.reject();
}

void PressKey(QWidget *widget, int key, const QString &text = QString())
{
  // Sends a key press with no modifiers and no matching release. QApplication::sendEvent delivers
  // it synchronously, so the widget has handled the key by the time this returns.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
}

QByteArray Encoded(const QImage &image, const char *format, int size = 0)
{
  // Encodes the image into memory in the given format. The default size of 0, or any size the
  // encoding already reaches, adds no padding; e.g. a size of 1024 with a 300-byte JPEG appends
  // 724 zero bytes.
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  // Bytes after the end of a JPEG picture are not read: they make a file of
  // the size a test needs.
  if (size > data.size())
    data.append(QByteArray(size - data.size(), '\0'));
  return data;
}

QImage Plain(int width, int height)
{
  // One flat colour, for tests that only look at sizes and bytes.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(40, 120, 200));
  return image;
}

// A picture whose rows are told apart by their colour.
QImage RowsImage(int width, int height)
{
  // Each pixel's red channel holds the low 8 bits of its row number and its green channel the high
  // bits, so the row reads back as red + (green << 8). For example, row 699 is stored as green 2
  // and red 187, since 2 * 256 + 187 = 699.
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgb(y & 0xFF, y >> 8, 0));
  return image;
}

void SetPhoto(TShooterPhotoBO &photo, const QString &contentType, const QByteArray &bytes)
{
  // The content-type text is stored next to the bytes.
  photo.SetPhotoContentType(contentType);
  TFwMemoryStream &stream = photo.GetPhoto().GetStream();
  // The stream is cleared and rewound before the write, so no bytes of an earlier, longer photo
  // stay behind the new ones.
  stream.Clear();
  stream.SetPosition(0);
  stream.WriteBuffer(bytes.constData(), bytes.size());
}

// Runs the event loop until the condition holds; false when it did not
// within the bound.
bool WaitUntil(const std::function<bool()> &condition, int milliseconds = 10000)
{
  // Each pass waits up to 50 ms for events instead of spinning, so timers such as a list's
  // auto-refresh get the chance to fire. The condition is checked before the deadline, so a
  // condition that already holds returns true at once.
  const QDeadlineTimer deadline(milliseconds);
  while (!condition())
  {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

void Type(QLineEdit *edit, const QString &text)
{
  // A letter is sent with the matching key code, e.g. 'n' becomes Qt::Key_A + 13, which is
  // Qt::Key_N. Any other character is sent as a space key. The event text always carries the real
  // character.
  for (const QChar ch : text)
    PressKey(edit, ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A') : Qt::Key_Space, QString(ch));
}

// Sets Netherlands Dutch as the default locale for as long as the object lives and restores the
// earlier default when it is destroyed. Tests that check number formats depend on it.
class TDutchLocale
{
public:
  // QLocale() here is still the default in force before the constructor changes it.
  TDutchLocale() : FPrevious(QLocale())
  {
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
  }
  ~TDutchLocale() { QLocale::setDefault(FPrevious); }

private:
  QLocale FPrevious;
};
} // namespace

// Each test connects to a copy of the template database, selects nl-NL as the language and inserts
// three clubs with one licence each. Every expected text below is therefore in Dutch.
class MasterDataFormsTest : public MainWindowTest
{
protected:
  // The order matters. The database must be in place and connected before the language is chosen
  // and the rows are written, and the cache is refreshed only after the rows are committed.
  void SetUp() override
  {
    MainWindowTest::SetUp();
    UseTemplateDatabase();
    ASSERT_TRUE(VnDatabase().Connect(false));
    // The expected message texts and captions in every test rely on this language being selected.
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    RegisterGeneralWords(LanguageManager());
    // Two visible licence types and one hidden one.
    Exec({QStringLiteral("UPDATE LicenseTypes SET IsVisible = 0"),
          QStringLiteral("UPDATE LicenseTypes SET IsVisible = 1 WHERE LicenseType IN ('KNSA', 'NKB')"),
          QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (1, 'SV Oost', 'Enschede')"),
          QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (2, 'SV Noord', '  ')"),
          QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (3, 'SV Zuid', NULL)"),
          QStringLiteral(
              "INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('123', 'KNSA', 1)"),
          QStringLiteral(
              "INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('77', 'NKB', 2)"),
          QStringLiteral(
              "INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('D1', 'DSB', 3)"),
          QStringLiteral("ALTER SEQUENCE GEN_CLUBID RESTART WITH 3")});
    // Refreshed only after the commit above, so the cache is read from the rows just written.
    VnCache().Refresh();
  }

  // Texts of every message box recorded so far, in the order the boxes appeared.
  QStringList BoxTexts() const
  {
    QStringList texts;
    for (const TMessageBoxRequest &box : Boxes)
      texts << box.Text;
    return texts;
  }

  static QStringList ClubLicenses()
  {
    // TRIM makes the type compare exactly as text. ORDER BY 1 sorts by the built string, so
    // expected lists are written in that sorted order.
    return Rows(
        QStringLiteral("SELECT TRIM(LicenseType) || ':' || ClubLicense || ':' || ClubID FROM ClubLicenses "
                       "ORDER BY 1"));
  }

  // Jansen of SV Oost, Jansma of SV Noord without a city, Janssen without a
  // club; Jansen and Jansma each in one discipline of competition 1.
  void InsertShooters()
  {
    // Competition 1 must exist before its disciplines and participants are inserted.
    InsertCompetition(1, 0, QStringLiteral("Open"));
    // The sequence restart means shooters created in a test get IDs above the three fixed ones, as
    // the tests assert. Shooter 1 also has a licence of the hidden type whose number is a single
    // blank.
    Exec(
        {QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName, City, MainClubID, Sex) VALUES "
                        "(1, 'Jansen', 'Piet', 'Enschede', 1, 'M')"),
         QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName, MainClubID, Sex) VALUES (2, "
                        "'Jansma', 'Klaas', 2, 'F')"),
         QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName) VALUES (3, 'Janssen', 'Els')"),
         QStringLiteral("ALTER SEQUENCE GEN_SHOOTERID RESTART WITH 3"),
         QStringLiteral(
             "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('123', 'KNSA', 1)"),
         QStringLiteral(
             "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES (' ', 'DSB', 1)"),
         QStringLiteral(
             "INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('77', 'NKB', 2)"),
         QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                        "Description) VALUES (11, 1, 'Luchtgeweer')"),
         QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                        "Description) VALUES (12, 1, 'Luchtpistool')"),
         QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                        "CompetitionDisciplineID) VALUES (1, 1, 1, 11)"),
         QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                        "CompetitionDisciplineID) VALUES (2, 1, 2, 12)")});
  }

  // Loads the shooter with the given ID in a transaction of its own. The caller owns the returned
  // object.
  static std::unique_ptr<TShooterEditBO> LoadShooter(int id)
  {
    auto shooter = std::make_unique<TShooterEditBO>();
    shooter->SetShooterID(id);
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    transaction->Load(*shooter);
    transaction->Commit();
    return shooter;
  }

  // Every row a merge may touch, one text per table.
  static QStringList MergeState()
  {
    // Each table's rows are sorted and joined with commas, so a merge's whole effect can be
    // compared with one list of three strings.
    return {Rows(QStringLiteral("SELECT ShooterID || ':' || LastName FROM Shooters ORDER BY 1")).join(u','),
            Rows(QStringLiteral("SELECT TRIM(LicenseType) || ':' || License || ':' || ShooterID FROM "
                                "ShooterLicenses ORDER BY 1"))
                .join(u','),
            Rows(QStringLiteral("SELECT ParticipantID || ':' || ShooterID FROM Participants ORDER BY 1"))
                .join(u',')};
  }

  // Questions are answered Yes; every box is recorded.
  void AnswerYes()
  {
    // Every box is recorded in Boxes. A Yes/No question is answered Yes, and any other box OK.
    SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Boxes.push_back(request);
          return request.Buttons == TMessageBoxButtons::YesNo ? mrYes : mrOk;
        });
  }
};

// ---- Club editor --------------------------------------------------------------------------

// All input errors in one box, name first; nothing stored until clean.
TEST_F(MasterDataFormsTest, ClubEditorCollectsErrorsAndStoresOnlyWhenClean)
{
  // A new club starts without an ID, so the store must create it.
  TClubEditBO club;
  QStringList grid;
  bool openAfterRefusal = false;
  // One answer drives the editor through two OKs. The first has no name and two licence numbers
  // already held by clubs 1 and 2. The second has a name, a city, a free number and an emptied
  // row.
  TModalAnswers<TfrmClub> answers({[&](TfrmClub &form)
                                   {
                                     QTableWidget *licenses = form.sgLicenses();
                                     // Column 0 holds the licence type of each row. Only the two
                                     // visible types are expected, so the hidden type gets no row.
                                     for (int row = 0; row < licenses->rowCount(); ++row)
                                       grid << licenses->item(row, 0)->text();
                                     licenses->item(0, 1)->setText(QStringLiteral("123"));
                                     licenses->item(1, 1)->setText(QStringLiteral("77"));
                                     Click(form, "btnOk");
                                     // Read right after the refused OK: the editor has to still be
                                     // open.
                                     openAfterRefusal = form.isVisible();
                                     // Another club holds neither of these.
                                     licenses->item(0, 1)->setText(QStringLiteral("124"));
                                     // An empty number means this type gets no licence row at all.
                                     licenses->item(1, 1)->setText(QString());
                                     Child<QLineEdit>(form, "edClubName")->setText(QStringLiteral("SV West"));
                                     Child<QLineEdit>(form, "edClubCity")->setText(QStringLiteral("Almelo"));
                                     Click(form, "btnOk");
                                     CloseIfOpen(form);
                                   }});
  // If the edit fails, the texts of all recorded boxes appear in the failure message.
  ASSERT_TRUE(EditClub(club)) << BoxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(grid, (QStringList{QStringLiteral("KNSA"), QStringLiteral("NKB")}));
  EXPECT_TRUE(openAfterRefusal);
  ASSERT_EQ(BoxTexts().size(), 1);
  // Errors are joined with CRLF, the name first. Each duplicate licence names the club that holds
  // it: club 1 as "name - city", club 2 by name alone because its city is only blanks.
  EXPECT_EQ(BoxTexts()[0], QStringLiteral("Naam vereniging is verplicht.\r\n"
                                          "Licentie \"KNSA-123\" al bekend bij \"SV Oost - Enschede\"\r\n"
                                          "Licentie \"NKB-77\" al bekend bij \"SV Noord\""));
  EXPECT_EQ(Boxes[0].Caption, QStringLiteral("Fout"));
  // Above 3, because the sequence was restarted past the fixture's clubs.
  ASSERT_GT(club.GetClubID(), 3);
  EXPECT_EQ(Rows(QStringLiteral("SELECT ClubName || '/' || ClubCity FROM Clubs WHERE ClubID = %1")
                     .arg(club.GetClubID())),
            QStringList{QStringLiteral("SV West/Almelo")});
  // The fixture's three licences are untouched. The new club gains only the filled-in number; the
  // emptied row stored nothing.
  EXPECT_EQ(ClubLicenses(),
            (QStringList{QStringLiteral("DSB:D1:3"), QStringLiteral("KNSA:123:1"),
                         QStringLiteral("KNSA:124:%1").arg(club.GetClubID()), QStringLiteral("NKB:77:2")}));
}

// An existing club: a changed number moves the key column, a cleared one
// deletes its row, a hidden type's licence is neither shown nor touched; a
// licence cleared at a refused OK and filled in again is kept.
TEST_F(MasterDataFormsTest, ClubEditorUpdatesAndDeletesLicences)
{
  // Club 1 gets a second licence of the hidden type and one of the second visible type, so the
  // grid has two filled rows.
  Exec(
      {QStringLiteral("INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('D2', 'DSB', 1)"),
       QStringLiteral("INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('5', 'NKB', 1)")});
  // Reloads club 1 from the database, so each round below starts from what the previous round
  // stored.
  const auto load = []
  {
    auto club = std::make_unique<TClubEditBO>();
    club->SetClubID(1);
    auto transaction = VnDatabase().GetConnection().CreateTransaction();
    transaction->Start();
    transaction->Load(*club);
    transaction->Commit();
    return club;
  };

  auto club = load();
  QStringList shown;
  // Row 0 is the first visible type and row 1 the second. Changing row 0 and emptying row 1 tests
  // both an update of the key column and a delete.
  TModalAnswers<TfrmClub> change({[&](TfrmClub &form)
                                  {
                                    for (int row = 0; row < form.sgLicenses()->rowCount(); ++row)
                                      shown << form.sgLicenses()->item(row, 1)->text();
                                    form.sgLicenses()->item(0, 1)->setText(QStringLiteral("456"));
                                    form.sgLicenses()->item(1, 1)->setText(QString());
                                    Click(form, "btnOk");
                                    CloseIfOpen(form);
                                  }});
  ASSERT_TRUE(EditClub(*club)) << BoxTexts().join(QLatin1Char('|')).toStdString();
  // The two visible licences are shown in type order; the hidden type's number is not.
  EXPECT_EQ(shown, (QStringList{QStringLiteral("123"), QStringLiteral("5")}));
  // The first type's number moved from 123 to 456, the second type's row is gone, and both
  // hidden-type rows remain.
  EXPECT_EQ(ClubLicenses(), (QStringList{QStringLiteral("DSB:D1:3"), QStringLiteral("DSB:D2:1"),
                                         QStringLiteral("KNSA:456:1"), QStringLiteral("NKB:77:2")}));

  club = load();
  // The first OK is refused for the empty name while row 0 is emptied. The number is then filled
  // in again, and the second OK must keep the licence instead of deleting it.
  TModalAnswers<TfrmClub> refuseThenKeep({[&](TfrmClub &form)
                                          {
                                            auto *name = Child<QLineEdit>(form, "edClubName");
                                            name->clear();
                                            form.sgLicenses()->item(0, 1)->setText(QString());
                                            Click(form, "btnOk");
                                            name->setText(QStringLiteral("SV Oost"));
                                            form.sgLicenses()->item(0, 1)->setText(QStringLiteral("456"));
                                            Click(form, "btnOk");
                                            CloseIfOpen(form);
                                          }});
  ASSERT_TRUE(EditClub(*club)) << BoxTexts().join(QLatin1Char('|')).toStdString();
  // Only the name error appears. The emptied licence raised no message of its own.
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Naam vereniging is verplicht.")});
  // Unchanged from the previous round, because the same number 456 was written back.
  EXPECT_EQ(ClubLicenses(), (QStringList{QStringLiteral("DSB:D1:3"), QStringLiteral("DSB:D2:1"),
                                         QStringLiteral("KNSA:456:1"), QStringLiteral("NKB:77:2")}));

  club = load();
  // An OK that succeeds with row 0 emptied deletes that licence row.
  TModalAnswers<TfrmClub> clear({[&](TfrmClub &form)
                                 {
                                   form.sgLicenses()->item(0, 1)->setText(QString());
                                   Click(form, "btnOk");
                                   CloseIfOpen(form);
                                 }});
  ASSERT_TRUE(EditClub(*club)) << BoxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(ClubLicenses(), (QStringList{QStringLiteral("DSB:D1:3"), QStringLiteral("DSB:D2:1"),
                                         QStringLiteral("NKB:77:2")}));
}

// The in-place editor: selecting a number cell opens it, arrows move a row
// and write the text back, F2 goes to the number column.
TEST_F(MasterDataFormsTest, LicenceGridEditsInPlace)
{
  TClubEditBO club;
  // Built directly and shown without a modal loop, so the test can reach the grid and its
  // line-edit editor between key presses.
  TfrmClub form(club);
  form.show();
  QTableWidget *grid = form.sgLicenses();
  QLineEdit *editor = form.edLicense();
  grid->setFocus();
  // The editor stays hidden while the type column is selected.
  grid->setCurrentCell(0, 0);
  EXPECT_FALSE(editor->isVisible());
  // F2 moves the selection to the number column and opens the editor there.
  PressKey(grid, Qt::Key_F2);
  EXPECT_EQ(grid->currentColumn(), 1);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->maxLength(), 10);
  editor->setText(QStringLiteral("A1"));
  // Down stores "A1" in row 0, moves to row 1 and keeps the editor open.
  PressKey(editor, Qt::Key_Down);
  EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("A1"));
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_TRUE(editor->isVisible());
  editor->setText(QStringLiteral("B2"));
  // Up stores "B2" in row 1 and loads row 0's text back into the editor, so the editor shows "A1"
  // again.
  PressKey(editor, Qt::Key_Up);
  EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("B2"));
  EXPECT_EQ(grid->currentRow(), 0);
  EXPECT_EQ(editor->text(), QStringLiteral("A1"));
  form.reject();
}

// ---- Club list ----------------------------------------------------------------------------

TEST_F(MasterDataFormsTest, ClubListSearchesFromTheThirdCharacter)
{
  // The box starts unchecked in this test. With it unchecked, showing the form runs no query.
  TfrmClubs form;
  EXPECT_FALSE(form.cbShowListOnOpen()->isChecked());
  form.show();
  EXPECT_FALSE(form.cdsData().Active());
  // Two characters in both fields are not enough to search.
  form.edClubName()->setText(QStringLiteral("SV"));
  form.edCity()->setText(QStringLiteral("En"));
  EXPECT_FALSE(form.cdsData().Active());
  // The third character starts a search. With "En" still in the city field, only club 1 matches.
  form.edClubName()->setText(QStringLiteral("SV "));
  ASSERT_TRUE(form.cdsData().Active());
  EXPECT_EQ(form.cdsData().RecordCount(), 1);
  // A club without a city is found while the city field is empty.
  form.edCity()->clear();
  // An empty city field no longer filters, so all three "SV " clubs match, including the one with
  // a blank city and the one with a NULL city.
  EXPECT_EQ(form.cdsData().RecordCount(), 3);
  // Going back to two characters closes the dataset again.
  form.edClubName()->setText(QStringLiteral("Zu"));
  EXPECT_FALSE(form.cdsData().Active());
  // Return searches even with only two characters, here finding only club 3.
  PressKey(form.edClubName(), Qt::Key_Return);
  ASSERT_TRUE(form.cdsData().Active());
  EXPECT_EQ(form.cdsData().FieldByName(QStringLiteral("ClubName")).AsString(), QStringLiteral("SV Zuid"));
  form.cbShowListOnOpen()->setChecked(true);
  form.reject();
}

TEST_F(MasterDataFormsTest, ClubListRemembersShowListOnOpen)
{
  {
    // The form is destroyed without being shown, so the checked state is stored by the time this
    // scope ends.
    TfrmClubs form;
    form.cbShowListOnOpen()->setChecked(true);
  }
  TfrmClubs form;
  ASSERT_TRUE(form.cbShowListOnOpen()->isChecked());
  form.show();
  // Showing with the box checked queries at once, without any text typed, and lists all three
  // clubs.
  ASSERT_TRUE(form.cdsData().Active());
  EXPECT_EQ(form.cdsData().RecordCount(), 3);
  form.reject();
}

// One matching club is shown all the same; the chosen one is loaded with its
// licences into the caller's object.
TEST_F(MasterDataFormsTest, ChooseClubLoadsTheChosenClub)
{
  TClubEditBO club;
  TModalAnswers<TfrmClubs> answers({[](TfrmClubs &form)
                                    {
                                      // "Oost" matches only club 1. DefaultAction takes the
                                      // current row.
                                      form.edClubName()->setText(QStringLiteral("Oost"));
                                      form.DefaultAction();
                                      CloseIfOpen(form);
                                    }});
  ASSERT_TRUE(ChooseClub(club));
  // The list was still shown once, although only one club matched.
  EXPECT_EQ(answers.Answered(), 1);
  EXPECT_EQ(club.GetClubID(), 1);
  EXPECT_EQ(club.GetClubName(), QStringLiteral("SV Oost"));
  // The chosen club is loaded into the caller's object together with its licences.
  ASSERT_EQ(club.GetClubLicenseCount(), 1);
  EXPECT_EQ(club.GetClubLicense(0)->GetClubLicense(), QStringLiteral("123"));

  // A plain TClubBO can be chosen into as well. Rejecting the list makes ChooseClub return false.
  TClubBO plain;
  TModalAnswers<TfrmClubs> cancel({[](TfrmClubs &form) { form.reject(); }});
  EXPECT_FALSE(ChooseClub(plain));
  EXPECT_EQ(cancel.Answered(), 1);
}

// ---- Country editor -----------------------------------------------------------------------

TEST_F(MasterDataFormsTest, CountryNumberIsDigitsOnlyAndEmptyIsNull)
{
  // The table is emptied so each case inserts a new row under its own ID.
  Exec({QStringLiteral("DELETE FROM Countries")});
  const struct
  {
    const char *ID;
    const char *Typed;
    const char *Stored;
  } cases[] = {{"NL", "", ""}, {"BE", "0", "0"}, {"DE", "2x7y6", "276"}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.ID);
    TCountryBO country;
    TModalAnswers<TfrmCountry> answers(
        {[&](TfrmCountry &form)
         {
           Child<QLineEdit>(form, "edCountryID")->setText(QLatin1String(c.ID));
           auto *number = Child<QLineEdit>(form, "edCountryNumber");
           number->setFocus();
           for (const QChar ch : QString::fromLatin1(c.Typed))
             PressKey(number, ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_X, QString(ch));
           Click(form, "btnOk");
           CloseIfOpen(form);
         }});
    ASSERT_TRUE(EditCountry(country)) << BoxTexts().join(QLatin1Char('|')).toStdString();
    // COALESCE turns NULL into an empty text, so the empty case compares with "" while the "0"
    // case stays apart from it.
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT COALESCE(CAST(CountryNumber AS VARCHAR(10)), '') FROM Countries WHERE "
                            "CountryID = '%1'")
                 .arg(QLatin1String(c.ID))),
        QStringList{QLatin1String(c.Stored)});
  }
  // Nothing but the key was typed, and nothing else was asked for.
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(MasterDataFormsTest, FailingCountryStoreKeepsTheEditorOpen)
{
  // NL already exists, so storing a new country under the same ID fails.
  Exec({QStringLiteral("DELETE FROM Countries"),
        QStringLiteral("INSERT INTO Countries (CountryID, CountryName) VALUES ('NL', 'Nederland')")});
  TCountryBO country;
  bool open = false;
  QString kept;
  TModalAnswers<TfrmCountry> answers(
      {[&](TfrmCountry &form)
       {
         Child<QLineEdit>(form, "edCountryID")->setText(QStringLiteral("NL"));
         Child<QLineEdit>(form, "edCountryName")->setText(QStringLiteral("Holland"));
         Click(form, "btnOk");
         // Read after the failed OK: the editor stays open and keeps the typed name.
         open = form.isVisible();
         kept = Child<QLineEdit>(form, "edCountryName")->text();
         form.reject();
       }});
  // False, because the answer closed the editor with reject after the failure.
  EXPECT_FALSE(EditCountry(country));
  EXPECT_TRUE(open);
  EXPECT_EQ(kept, QStringLiteral("Holland"));
  // One box, for the failed store. The existing row keeps its old name.
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Rows(QStringLiteral("SELECT CountryName FROM Countries")),
            QStringList{QStringLiteral("Nederland")});
}

TEST_F(MasterDataFormsTest, ChooseCountryLoadsTheChosenRow)
{
  Exec({QStringLiteral("DELETE FROM Countries"),
        QStringLiteral(
            "INSERT INTO Countries (CountryID, CountryName, CountryNumber) VALUES ('NL', 'Nederland', 528)"),
        QStringLiteral("INSERT INTO Countries (CountryID, CountryName) VALUES ('BE', 'Belgie')")});
  TCountryBO country;
  TModalAnswers<TfrmCountries> answers({[&](TfrmCountries &form)
                                        {
                                          // Locate moves the list's cursor to NL, and
                                          // DefaultAction then chooses that row.
                                          form.cdsData().Locate(QStringLiteral("CountryID"),
                                                                {QStringLiteral("NL")});
                                          form.DefaultAction();
                                          CloseIfOpen(form);
                                        }});
  ASSERT_TRUE(ChooseCountry(country));
  EXPECT_EQ(country.GetCountryName(), QStringLiteral("Nederland"));
  // The number comes from the chosen row; BE, which has no number, was not chosen.
  EXPECT_EQ(country.GetCountryNumber(), 528);
}

// ---- Pass photo ---------------------------------------------------------------------------

TEST_F(MasterDataFormsTest, PhotoSizeLineCountsBytesAndWarnsOfLargePhotos)
{
  // Dutch formats thousands with a dot, which gives the expected "1.024".
  TDutchLocale dutch;
  const QImage image = Plain(8, 6);
  const struct
  {
    int Size;
    const char *Text;
    bool Red;
  } cases[] = {{1024, "1.024 bytes, 8 x 6 pixels", false},
               {1025, "1 kB, 8 x 6 pixels", false},
               {300 * 1024, "300 kB, 8 x 6 pixels", true}};
  for (const auto &c : cases)
  {
    SCOPED_TRACE(c.Size);
    TShooterPhotoBO photo;
    // The JPEG is padded to an exact byte count while it still decodes as 8 by 6 pixels.
    SetPhoto(photo, QStringLiteral("JPG"), Encoded(image, "jpeg", c.Size));
    TfrmShooterPhoto form(photo);
    EXPECT_EQ(Child<QLabel>(form, "lblPhotoSize")->text(), QLatin1String(c.Text));
    for (const char *label : {"lblPhotoSize", "lblPhotoSizeText"})
      EXPECT_EQ(Child<QLabel>(form, label)->palette().color(QPalette::WindowText) == QColor(Qt::red), c.Red)
          << label;
  }
  // A photo with no bytes shows "-" and cannot be resized.
  TShooterPhotoBO none;
  TfrmShooterPhoto form(none);
  EXPECT_EQ(Child<QLabel>(form, "lblPhotoSize")->text(), QStringLiteral("-"));
  EXPECT_FALSE(Child<QAction>(form, "actResize")->isEnabled());
}

// Resizing keeps the aspect ratio and always scales from the first source;
// a side of 0 changes nothing.
TEST_F(MasterDataFormsTest, PhotoResizeScalesFromTheFirstSource)
{
  TShooterPhotoBO photo;
  // A 600 by 800 bitmap, aspect ratio 3:4.
  SetPhoto(photo, QStringLiteral("BMP"), Encoded(Plain(600, 800), "bmp"));
  TfrmShooterPhoto form(photo);
  QStringList seen;
  // Three answers, one for each ResizeClick below, in order.
  TModalAnswers<TfrmShooterPhotoResize> answers(
      {[&](TfrmShooterPhotoResize &dialog)
       {
         // Typing width 300 keeps the aspect ratio: 300 * 800 / 600 gives height 400.
         Child<QLineEdit>(dialog, "edNewWidth")->setText(QStringLiteral("300"));
         seen << Child<QLineEdit>(dialog, "edNewHeight")->text();
         dialog.accept();
       },
       [&](TfrmShooterPhotoResize &dialog)
       {
         // The original size shown is still 600x800, although the picture is now 300 by 400: the
         // dialog starts from the first source.
         seen << Child<QLineEdit>(dialog, "edOriginalWidth")->text() + QLatin1Char('x') +
                     Child<QLineEdit>(dialog, "edOriginalHeight")->text();
         // Height 800 gives width 600 at the same ratio.
         Child<QLineEdit>(dialog, "edNewHeight")->setText(QStringLiteral("800"));
         seen << Child<QLineEdit>(dialog, "edNewWidth")->text();
         dialog.accept();
       },
       [&](TfrmShooterPhotoResize &dialog)
       {
         // Width 0 leaves the height at 800 and, once accepted, the picture's bytes unchanged.
         Child<QLineEdit>(dialog, "edNewWidth")->setText(QStringLiteral("0"));
         seen << Child<QLineEdit>(dialog, "edNewHeight")->text();
         dialog.accept();
       }});
  form.ResizeClick();
  // A resized picture is stored as JPEG whatever the source format was.
  ASSERT_EQ(form.Picture()->GetFormat(), TPhotoGraphicFormat::Jpeg);
  EXPECT_EQ(form.Picture()->ToImage().size(), QSize(300, 400));
  form.ResizeClick();
  // Scaled from the kept 600 by 800 source, not enlarged from the 300 by 400 copy.
  EXPECT_EQ(form.Picture()->ToImage().size(), QSize(600, 800));
  EXPECT_EQ(form.ResizeSource().size(), QSize(600, 800));
  const QByteArray before = form.Picture()->GetData();
  form.ResizeClick();
  EXPECT_EQ(form.Picture()->GetData(), before);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("400"), QStringLiteral("600x800"), QStringLiteral("600"),
                               QStringLiteral("800")}));
  EXPECT_EQ(answers.Answered(), 3);
}

// Cropping shows the anchored rectangle; OK makes it the JPEG picture and
// empties the resize source.
TEST_F(MasterDataFormsTest, PhotoCropFollowsTheAnchor)
{
  TShooterPhotoBO photo;
  // The row-coded image lets the test read back which source row each preview row came from.
  SetPhoto(photo, QStringLiteral("BMP"), Encoded(RowsImage(600, 800), "bmp"));
  TfrmShooterPhoto form(photo);
  QList<int> firstRows;
  TModalAnswers<TfrmShooterPhotoCut> answers(
      {[&](TfrmShooterPhotoCut &dialog)
       {
         // With height 600, the default anchor centres the crop: (800 - 600) / 2 = 100, so the
         // preview shows rows 100 to 699.
         Child<QLineEdit>(dialog, "edNewHeight")->setText(QStringLiteral("600"));
         firstRows << qRed(dialog.Preview().pixel(0, 0)) + (qGreen(dialog.Preview().pixel(0, 0)) << 8);
         firstRows << qRed(dialog.Preview().pixel(0, 599)) + (qGreen(dialog.Preview().pixel(0, 599)) << 8);
         // The upper-middle anchor moves the crop to the top, so the first preview row becomes row
         // 0.
         Child<QToolButton>(dialog, "sbUpperMiddle")->click();
         firstRows << qRed(dialog.Preview().pixel(0, 0)) + (qGreen(dialog.Preview().pixel(0, 0)) << 8);
         dialog.accept();
       }});
  form.CutClick();
  EXPECT_EQ(firstRows, (QList<int>{100, 699, 0}));
  ASSERT_EQ(form.Picture()->GetFormat(), TPhotoGraphicFormat::Jpeg);
  // The result takes the whole 600 width and the chosen 600 height, stored as JPEG.
  EXPECT_EQ(form.Picture()->ToImage().size(), QSize(600, 600));
  // The resize source is emptied, so a later resize starts from the cropped picture.
  EXPECT_TRUE(form.ResizeSource().isNull());
}

// Turns, OK and clear: what the photo row receives.
TEST_F(MasterDataFormsTest, PhotoTurnsAndOkWriteJpegAndClearWritesNull)
{
  TShooterPhotoBO photo;
  SetPhoto(photo, QStringLiteral("BMP"), Encoded(Plain(3, 2), "bmp"));
  {
    TfrmShooterPhoto form(photo);
    // 90 degrees turns 3 by 2 into 2 by 3 and re-encodes the picture as JPEG.
    form.Rotate(90);
    ASSERT_EQ(form.Picture()->GetFormat(), TPhotoGraphicFormat::Jpeg);
    EXPECT_EQ(form.Picture()->ToImage().size(), QSize(2, 3));
    // 180 degrees keeps the sides; turning right once more goes back to 3 by 2.
    form.Rotate(180);
    EXPECT_EQ(form.Picture()->ToImage().size(), QSize(2, 3));
    Child<QAction>(form, "actRotateRight")->trigger();
    EXPECT_EQ(form.Picture()->ToImage().size(), QSize(3, 2));
    const QByteArray shown = form.Picture()->GetData();
    // OK writes the content type "JPG" and exactly the bytes that were shown.
    form.btnOkClick();
    EXPECT_EQ(photo.GetPhotoContentType(), QStringLiteral("JPG"));
    EXPECT_EQ(photo.GetPhoto().GetStream().Bytes(), shown);
  }
  {
    TfrmShooterPhoto form(photo);
    // Clear shows "-". The OK after it empties the photo and sets the type "NONE".
    Click(form, "btnClear");
    EXPECT_EQ(Child<QLabel>(form, "lblPhotoSize")->text(), QStringLiteral("-"));
    form.btnOkClick();
    EXPECT_TRUE(photo.IsPhotoNull());
    EXPECT_EQ(photo.GetPhotoContentType(), QStringLiteral("NONE"));
  }
}

// A file that cannot be read leaves the shown picture as it was, with a
// message; a stored metafile shows nothing and keeps its bytes.
TEST_F(MasterDataFormsTest, PhotoFilesThatCannotBeShown)
{
  // Both files hold plain text. The .jpg cannot be decoded, and the .emf is treated as a metafile.
  QTemporaryDir folder;
  const QString broken = folder.filePath(QStringLiteral("pas.jpg"));
  const QString metafile = folder.filePath(QStringLiteral("pas.emf"));
  for (const QString &name : {broken, metafile})
  {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
  }
  const QByteArray bitmap = Encoded(Plain(3, 2), "bmp");
  TShooterPhotoBO photo;
  SetPhoto(photo, QStringLiteral("BMP"), bitmap);
  TfrmShooterPhoto form(photo);
  for (const QString &name : {broken, metafile})
    RunAsEvent(form, [&] { form.LoadFromFile(name); });
  // The second box is the metafile message. The shown bitmap is kept byte for byte after both
  // failures.
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_TRUE(
      Boxes[1].Text.contains(QStringLiteral("Metafiles (.emf) kunnen op dit systeem niet worden getoond")))
      << Boxes[1].Text.toStdString();
  ASSERT_TRUE(form.Picture());
  EXPECT_EQ(form.Picture()->GetData(), bitmap);

  // A good file replaces the picture as it is, byte for byte.
  const QString good = folder.filePath(QStringLiteral("nieuw.jpg"));
  const QByteArray jpeg = Encoded(Plain(4, 4), "jpeg");
  {
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
  }
  // The open dialog offers only what can be shown: no metafiles.
  QStringList filters;
  // Answers the open dialog with the good file and records its name filters first.
  TModalAnswers<QFileDialog> open({[&](QFileDialog &dialog)
                                   {
                                     filters = dialog.nameFilters();
                                     dialog.selectFile(good);
                                     static_cast<QDialog &>(dialog).accept();
                                   }});
  Click(form, "btnLoad");
  ASSERT_EQ(open.Answered(), 1);
  // The first filter lists every format the window offers to load; no filter mentions emf or wmf.
  EXPECT_EQ(filters.first(),
            QStringLiteral("All (*.gif;*.jpg;*.jpeg;*.bmp;*.ico) (*.gif *.jpg *.jpeg *.bmp *.ico)"));
  for (const QString &entry : filters)
  {
    EXPECT_FALSE(entry.contains(QStringLiteral("emf"), Qt::CaseInsensitive)) << entry.toStdString();
    EXPECT_FALSE(entry.contains(QStringLiteral("wmf"), Qt::CaseInsensitive)) << entry.toStdString();
  }
  // The good file brings no new box, and its bytes become the picture without re-encoding.
  EXPECT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(form.Picture()->GetData(), jpeg);
  // Saving writes the format the file name asks for.
  const QString saved = folder.filePath(QStringLiteral("kopie.png"));
  // The .png extension decides the saved format, and the file reads back as PNG at 4 by 4.
  form.SaveToFile(saved);
  QImage reread;
  EXPECT_TRUE(reread.load(saved, "png"));
  EXPECT_EQ(reread.size(), QSize(4, 4));

  TShooterPhotoBO stored;
  // A stored metafile shows no pixmap. OK keeps both its type and its bytes as they were.
  SetPhoto(stored, QStringLiteral("EMF"), QByteArrayLiteral("metafile bytes"));
  TfrmShooterPhoto metafileForm(stored);
  EXPECT_TRUE(Child<QLabel>(metafileForm, "imgShooterPhoto")->pixmap().isNull());
  metafileForm.btnOkClick();
  EXPECT_EQ(stored.GetPhotoContentType(), QStringLiteral("EMF"));
  EXPECT_EQ(stored.GetPhoto().GetStream().Bytes(), QByteArrayLiteral("metafile bytes"));
}

// ---- Shooter editor -----------------------------------------------------------------------

// All input errors in one box, in their order; nothing stored and the form
// keeps what was typed. Then a clean OK stores the shooter with its licence,
// a blank for "Unknown" and no birth date, and no photo row.
TEST_F(MasterDataFormsTest, ShooterEditorCollectsErrorsThenStoresCleanInput)
{
  InsertShooters();
  TShooterEditBO shooter;
  bool openAfterRefusal = false;
  QString ibanAfterRefusal;
  QStringList shownAgain;
  // The answer for the club chooser that ChooseClubClick opens below.
  TModalAnswers<TfrmClubs> club({[](TfrmClubs &form)
                                 {
                                   form.edClubName()->setText(QStringLiteral("Oost"));
                                   form.DefaultAction();
                                   CloseIfOpen(form);
                                 }});
  TModalAnswers<TfrmShooter> answers(
      {[&](TfrmShooter &form)
       {
         // The free bank-account field stays hidden while it holds no text.
         EXPECT_FALSE(Child<QLineEdit>(form, "edBankAccount")->isVisible());
         // 123 of the first visible type already belongs to shooter 1, which gives a duplicate
         // error. The IBAN is one the editor refuses.
         form.sgLicenses()->item(0, 1)->setText(QStringLiteral("123"));
         Child<QLineEdit>(form, "edIBAN")->setText(QStringLiteral("NL96 INGB 0123 4567 88"));
         Child<QComboBox>(form, "cbSex")->setCurrentIndex(1);
         Click(form, "btnOk");
         // Read after the refused OK: the editor is open and keeps the IBAN as typed.
         openAfterRefusal = form.isVisible();
         ibanAfterRefusal = Child<QLineEdit>(form, "edIBAN")->text();
         Child<QLineEdit>(form, "edLastName")->setText(QStringLiteral("Smit"));
         form.ChooseClubClick();
         form.sgLicenses()->item(0, 1)->setText(QStringLiteral("124"));
         // Lower case with spaces is accepted. It is stored in upper case without spaces.
         Child<QLineEdit>(form, "edIBAN")->setText(QStringLiteral("nl69 ingb 0123 4567 89"));
         // Index 0 of the sex combo is stored as a single blank.
         Child<QComboBox>(form, "cbSex")->setCurrentIndex(0);
         // A cleared date edit stores a NULL birth date.
         Child<TVnNullableDateEdit>(form, "deBirthDate")->Clear();
         Click(form, "btnOk");
         CloseIfOpen(form);
       },
       [&](TfrmShooter &form)
       {
         // Answers the second opening, at the reload below, and records what the editor shows.
         shownAgain << Child<QLineEdit>(form, "edIBAN")->text()
                    << Child<QLineEdit>(form, "edMainClub")->text() << form.sgLicenses()->item(0, 1)->text();
         form.reject();
       }});
  ASSERT_TRUE(EditShooter(shooter)) << BoxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(ibanAfterRefusal, QStringLiteral("NL96 INGB 0123 4567 88"));
  ASSERT_EQ(BoxTexts().size(), 1);
  // Errors come in a fixed order, joined with CRLF: last name, club, duplicate licence naming its
  // holder as "last name, first name", then IBAN.
  EXPECT_EQ(BoxTexts()[0], QStringLiteral("Achternaam is verplicht.\r\n"
                                          "Vereniging is verplicht.\r\n"
                                          "Licentie \"KNSA-123\" al bekend bij \"Jansen, Piet\"\r\n"
                                          "IBAN niet geldig."));
  const int id = shooter.GetShooterID();
  ASSERT_GT(id, 3);
  // Sex is wrapped in brackets so the blank shows. COALESCE turns a NULL birth date into 'null'.
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT LastName || '/' || MainClubID || '/' || '[' || Sex || ']/' || "
                          "COALESCE(CAST(Birthdate AS VARCHAR(20)), 'null') || '/' || IBAN FROM Shooters "
                          "WHERE ShooterID = %1")
               .arg(id)),
      QStringList{QStringLiteral("Smit/1/[ ]/null/NL69INGB0123456789")});
  EXPECT_EQ(Rows(QStringLiteral("SELECT TRIM(LicenseType) || ':' || License FROM ShooterLicenses WHERE "
                                "ShooterID = %1")
                     .arg(id)),
            QStringList{QStringLiteral("KNSA:124")});
  // No photo was set, so no photo row is stored.
  EXPECT_TRUE(Rows(QStringLiteral("SELECT ShooterID FROM ShooterPhotos")).isEmpty());

  // Opened again on the stored shooter: the IBAN in groups, the club, the
  // licence.
  auto stored = LoadShooter(id);
  // False because the second answer rejects. The IBAN is shown in groups of four and the club as
  // "name - city".
  EXPECT_FALSE(EditShooter(*stored));
  EXPECT_EQ(shownAgain, (QStringList{QStringLiteral("NL69 INGB 0123 4567 89"),
                                     QStringLiteral("SV Oost - Enschede"), QStringLiteral("124")}));
}

// A licence cleared at a refused OK and filled in again is kept; the free
// bank-account field shows only when it holds text.
TEST_F(MasterDataFormsTest, ShooterEditorKeepsALicenceFilledInAgain)
{
  InsertShooters();
  // A stored bank-account text makes the free field visible.
  Exec({QStringLiteral("UPDATE Shooters SET BankAccount = '12345' WHERE ShooterID = 1")});
  auto shooter = LoadShooter(1);
  bool bankAccountShown = false;
  TModalAnswers<TfrmShooter> answers({[&](TfrmShooter &form)
                                      {
                                        bankAccountShown =
                                            Child<QLineEdit>(form, "edBankAccount")->isVisible();
                                        auto *name = Child<QLineEdit>(form, "edLastName");
                                        name->clear();
                                        // Row 0 holds shooter 1's licence of the first visible
                                        // type. It is emptied at the refused OK and filled with
                                        // 125 before the second OK.
                                        form.sgLicenses()->item(0, 1)->setText(QString());
                                        Click(form, "btnOk");
                                        name->setText(QStringLiteral("Jansen"));
                                        form.sgLicenses()->item(0, 1)->setText(QStringLiteral("125"));
                                        Click(form, "btnOk");
                                        CloseIfOpen(form);
                                      }});
  ASSERT_TRUE(EditShooter(*shooter)) << BoxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(bankAccountShown);
  EXPECT_EQ(BoxTexts(), QStringList{QStringLiteral("Achternaam is verplicht.")});
  // The hidden type's blank licence stays untouched, and the refilled licence is stored with its
  // new number.
  EXPECT_EQ(Rows(QStringLiteral("SELECT TRIM(LicenseType) || ':' || License FROM ShooterLicenses WHERE "
                                "ShooterID = 1 ORDER BY 1")),
            (QStringList{QStringLiteral("DSB: "), QStringLiteral("KNSA:125")}));
}

// A new shooter's photo is stored under the key the store draws; an
// existing shooter whose photo is cleared loses the row.
TEST_F(MasterDataFormsTest, ShooterEditorStoresAndClearsThePhoto)
{
  InsertShooters();
  TShooterEditBO shooter;
  const QByteArray bitmap = Encoded(Plain(3, 4), "bmp");
  QString panelText;
  TModalAnswers<TfrmShooter> create({[&](TfrmShooter &form)
                                     {
                                       panelText = Child<QLabel>(form, "pnlPhoto")->text();
                                       Child<QLineEdit>(form, "edLastName")->setText(QStringLiteral("Smit"));
                                       // The club is set on the object behind the form instead of
                                       // through the chooser.
                                       shooter.SetMainClubID(2);
                                       // The photo is put straight into the form's own photo
                                       // object.
                                       SetPhoto(form.Photo(), QStringLiteral("BMP"), bitmap);
                                       Click(form, "btnOk");
                                       CloseIfOpen(form);
                                     }});
  ASSERT_TRUE(EditShooter(shooter)) << BoxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(panelText, QStringLiteral("Foto"));
  const int id = shooter.GetShooterID();
  // One row under the new shooter's ID, with photo type 1 and the BMP type it was given.
  EXPECT_EQ(Rows(QStringLiteral("SELECT ShooterID || ':' || ShooterPhotoType || ':' || PhotoContentType FROM "
                                "ShooterPhotos")),
            QStringList{QStringLiteral("%1:1:BMP").arg(id)});

  auto stored = LoadShooter(id);
  QSize shown;
  // Answers the photo window that btnChangePassportPhoto opens: it clears the photo and accepts.
  TModalAnswers<TfrmShooterPhoto> clear({[](TfrmShooterPhoto &form)
                                         {
                                           Click(form, "btnClear");
                                           form.btnOkClick();
                                           form.accept();
                                         }});
  TModalAnswers<TfrmShooter> change({[&](TfrmShooter &form)
                                     {
                                       // Size of the photo label before the change. The stored
                                       // bitmap is 3 by 4.
                                       shown = Child<QLabel>(form, "imgShooterPhoto")->size();
                                       Click(form, "btnChangePassportPhoto");
                                       panelText = Child<QLabel>(form, "pnlPhoto")->text();
                                       Click(form, "btnOk");
                                       CloseIfOpen(form);
                                     }});
  ASSERT_TRUE(EditShooter(*stored)) << BoxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(clear.Answered(), 1);
  // The picture fills the panel's height at its aspect ratio.
  EXPECT_EQ(shown.width() * 4, shown.height() * 3);
  EXPECT_EQ(panelText, QStringLiteral("Foto"));
  // Clearing an existing shooter's photo deletes its row.
  EXPECT_TRUE(Rows(QStringLiteral("SELECT ShooterID FROM ShooterPhotos")).isEmpty());

  // A new shooter without a photo gets no row.
  TShooterEditBO plain;
  // A new shooter that never got a photo stores no row.
  plain.SetMainClubID(1);
  TModalAnswers<TfrmShooter> none({[&](TfrmShooter &form)
                                   {
                                     Child<QLineEdit>(form, "edLastName")->setText(QStringLiteral("Bos"));
                                     Click(form, "btnOk");
                                     CloseIfOpen(form);
                                   }});
  ASSERT_TRUE(EditShooter(plain));
  EXPECT_TRUE(Rows(QStringLiteral("SELECT ShooterID FROM ShooterPhotos")).isEmpty());
}

// ---- Shooter list -------------------------------------------------------------------------

// Two letters empty the list without a query; a third queries after the
// pause. A shooter without club or city is found while the fields match.
TEST_F(MasterDataFormsTest, ShooterListQueriesAfterThePause)
{
  InsertShooters();
  // Built and shown directly, so the test can watch its dataset and its refresh timer between
  // keys.
  TfrmShooters form;
  EXPECT_FALSE(form.cbShowListOnOpen()->isChecked());
  form.show();
  EXPECT_FALSE(form.cdsData().Active());
  // Two letters start neither a query nor the timer.
  Type(form.edLastName(), QStringLiteral("Ja"));
  EXPECT_FALSE(form.cdsData().Active());
  EXPECT_FALSE(form.tmrAutoRefresh()->isActive());
  // The third letter starts the 600 ms timer. The query waits until it fires.
  Type(form.edLastName(), QStringLiteral("n"));
  EXPECT_FALSE(form.cdsData().Active());
  EXPECT_TRUE(form.tmrAutoRefresh()->isActive());
  EXPECT_EQ(form.tmrAutoRefresh()->interval(), 600);
  // The event loop runs until the timer fires and the dataset opens. All three shooters start with
  // "Jan".
  ASSERT_TRUE(WaitUntil([&] { return form.cdsData().Active(); }));
  EXPECT_EQ(form.cdsData().RecordCount(), 3);
  EXPECT_FALSE(form.tmrAutoRefresh()->isActive());
  // Back to two letters: emptied, and the pending query is dropped.
  Type(form.edLastName(), QStringLiteral("s"));
  PressKey(form.edLastName(), Qt::Key_Backspace);
  PressKey(form.edLastName(), Qt::Key_Backspace);
  EXPECT_FALSE(form.cdsData().Active());
  EXPECT_FALSE(form.tmrAutoRefresh()->isActive());

  // The club field searches the club's name and city.
  form.edLastName()->clear();
  // The club field matches the club's name, and Return queries at once.
  form.edClubName()->setText(QStringLiteral("Noord"));
  PressKey(form.edClubName(), Qt::Key_Return);
  ASSERT_TRUE(form.cdsData().Active());
  ASSERT_EQ(form.cdsData().RecordCount(), 1);
  EXPECT_EQ(form.cdsData().FieldByName(QStringLiteral("LastName")).AsString(), QStringLiteral("Jansma"));
  EXPECT_EQ(form.cdsData().FieldByName(QStringLiteral("ClubName")).AsString(), QStringLiteral("SV Noord"));
  // Sex 'F' is displayed as the Dutch word for woman.
  EXPECT_EQ(form.cdsData().FieldByName(QStringLiteral("Sex")).DisplayText(), QStringLiteral("Vrouw"));
  form.reject();
}

// Chosen for a club: restricted to it, with the club shown; typing in the
// club field lifts the restriction.
TEST_F(MasterDataFormsTest, ChooseShooterStartsWithTheClub)
{
  InsertShooters();
  TShooterEditBO shooter;
  int restricted = -1;
  int lifted = -1;
  QString clubText;
  int countForClub = -1;
  int countForAll = -1;
  TModalAnswers<TfrmShooters> answers({[&](TfrmShooters &form)
                                       {
                                         // Chosen for club 1, the list starts restricted to it and
                                         // shows it as "name - city".
                                         restricted = form.ClubID();
                                         clubText = form.edClubName()->text();
                                         // If no query opens within the bound, the list is
                                         // rejected so that the test fails instead of hanging.
                                         if (!WaitUntil([&] { return form.cdsData().Active(); }))
                                           return form.reject();
                                         countForClub = form.cdsData().RecordCount();
                                         // Selecting all and pressing backspace empties the club
                                         // field, which sets the restriction to 0.
                                         form.edClubName()->selectAll();
                                         PressKey(form.edClubName(), Qt::Key_Backspace);
                                         lifted = form.ClubID();
                                         form.edLastName()->setText(QStringLiteral("Jans"));
                                         PressKey(form.edLastName(), Qt::Key_Return);
                                         // Without the club restriction, "Jans" finds all three
                                         // shooters.
                                         countForAll = form.cdsData().RecordCount();
                                         // Shooter 2 is chosen and loaded with its one licence.
                                         form.cdsData().Locate(QStringLiteral("ShooterID"), {2});
                                         form.DefaultAction();
                                         CloseIfOpen(form);
                                       }});
  ASSERT_TRUE(ChooseShooter(shooter, 1));
  EXPECT_EQ(restricted, 1);
  EXPECT_EQ(clubText, QStringLiteral("SV Oost - Enschede"));
  EXPECT_EQ(countForClub, 1);
  EXPECT_EQ(lifted, 0);
  EXPECT_EQ(countForAll, 3);
  EXPECT_EQ(shooter.GetLastName(), QStringLiteral("Jansma"));
  ASSERT_EQ(shooter.GetShooterLicenseCount(), 1);
  EXPECT_EQ(shooter.GetShooterLicense(0)->GetLicense(), QStringLiteral("77"));
}

// ---- Shooter merge ------------------------------------------------------------------------

TEST_F(MasterDataFormsTest, MergeWithOnlyTheBaseStoresItUnchanged)
{
  InsertShooters();
  AnswerYes();
  const QStringList before = MergeState();
  // Shooter 1 is the base. With nothing added, the ID list reads "0" and the grid is empty.
  TfrmShooterMerge form(1);
  form.show();
  EXPECT_EQ(form.MergedIDs(), QStringLiteral("0"));
  EXPECT_EQ(form.cdsShooters().RecordCount(), 0);
  EXPECT_EQ(Child<QLabel>(form, "txtLastName")->text(), QStringLiteral("Jansen"));
  // The base's club is shown as "name - city".
  EXPECT_EQ(Child<QLabel>(form, "txtAssociation")->text(), QStringLiteral("SV Oost - Enschede"));
  Click(form, "btnOk");
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // OK asks one question, answered Yes. Nothing else is merged in, so every row stays the same.
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text,
            QStringLiteral("Weet u zeker dat deze schutters samengevoegd kunnen worden tot 1 schutter?"));
  EXPECT_EQ(MergeState(), before);
}

// A shooter added twice is one entry; after "Zet als basis" on it, OK moves
// the former base's participation and its licence of a type the new base
// lacks, drops its blank licence and deletes it.
TEST_F(MasterDataFormsTest, MergeIntoANewBase)
{
  InsertShooters();
  AnswerYes();
  TfrmShooterMerge form(1);
  form.show();
  // Used for both additions, so the same shooter is chosen twice.
  const auto choose = [](TfrmShooters &chooser)
  {
    chooser.edLastName()->setText(QStringLiteral("Jansma"));
    PressKey(chooser.edLastName(), Qt::Key_Return);
    chooser.DefaultAction();
    CloseIfOpen(chooser);
  };
  TModalAnswers<TfrmShooters> answers({choose, choose});
  TriggerAsEvent(*Child<QAction>(form, "actShooterMergeAdd"));
  TriggerAsEvent(*Child<QAction>(form, "actShooterMergeAdd"));
  EXPECT_EQ(answers.Answered(), 2);
  // The list holds both additions, but the ID text and the grid show shooter 2 once.
  EXPECT_EQ(form.MergeList().GetCount(), 2);
  EXPECT_EQ(form.MergedIDs(), QStringLiteral("2"));
  ASSERT_EQ(form.cdsShooters().RecordCount(), 1);
  // Shooter 2 becomes the base, and the former base, shooter 1, moves into the grid.
  TriggerAsEvent(*Child<QAction>(form, "actShooterMergeSetAsBase"));
  EXPECT_EQ(form.BaseShooterID(), 2);
  EXPECT_EQ(Child<QLabel>(form, "txtLastName")->text(), QStringLiteral("Jansma"));
  EXPECT_EQ(Child<QLabel>(form, "txtSex")->text(), QStringLiteral("Vrouw"));
  ASSERT_EQ(form.cdsShooters().RecordCount(), 1);
  EXPECT_EQ(form.cdsShooters().FieldByName(QStringLiteral("ShooterID")).AsInteger(), 1);
  Click(form, "btnOk");
  EXPECT_EQ(form.result(), QDialog::Accepted) << BoxTexts().join(QLatin1Char('|')).toStdString();
  // Shooter 1 is deleted and its participation moved to shooter 2. Its licence 123, of a type
  // shooter 2 lacked, moves too; its blank licence is dropped.
  EXPECT_EQ(MergeState(), (QStringList{QStringLiteral("2:Jansma,3:Janssen"),
                                       QStringLiteral("KNSA:123:2,NKB:77:2"), QStringLiteral("1:2,2:2")}));
}

// A refusal of the database in the middle rolls the whole merge back and
// keeps the dialog open.
TEST_F(MasterDataFormsTest, FailingMergeLeavesEveryRow)
{
  InsertShooters();
  // The exception and the trigger make the database refuse to delete shooter 3.
  Exec({QStringLiteral("CREATE EXCEPTION E_REFUSED 'Refused'")});
  Exec({QStringLiteral("CREATE TRIGGER T_REFUSE_DELETE FOR Shooters BEFORE DELETE AS BEGIN IF "
                       "(OLD.ShooterID = 3) THEN EXCEPTION E_REFUSED; END")});
  AnswerYes();
  const QStringList before = MergeState();
  TfrmShooterMerge form(1);
  form.show();
  // Builds an answer that searches the given last name and takes the found shooter.
  const auto choose = [](const char *name)
  {
    return [name](TfrmShooters &chooser)
    {
      chooser.edLastName()->setText(QLatin1String(name));
      PressKey(chooser.edLastName(), Qt::Key_Return);
      chooser.DefaultAction();
      CloseIfOpen(chooser);
    };
  };
  TModalAnswers<TfrmShooters> answers({choose("Jansma"), choose("Janssen")});
  TriggerAsEvent(*Child<QAction>(form, "actShooterMergeAdd"));
  TriggerAsEvent(*Child<QAction>(form, "actShooterMergeAdd"));
  // Two added shooters are listed by ID, separated by a comma and a space.
  EXPECT_EQ(form.MergedIDs(), QStringLiteral("2, 3"));
  Click(form, "btnOk");
  EXPECT_TRUE(form.isVisible());
  EXPECT_NE(form.result(), QDialog::Accepted);
  // Two boxes: the confirmation, then the error holding the exception's text.
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_TRUE(Boxes[1].Text.contains(QStringLiteral("Refused"))) << Boxes[1].Text.toStdString();
  // Every row is as it was before the merge, and the dialog stays open and not accepted.
  EXPECT_EQ(MergeState(), before);
  form.reject();
}

// ---- Registration -------------------------------------------------------------------------

TEST_F(MasterDataFormsTest, ProgramOffersShootersClubsAndCountries)
{
  // The services are cleared first so only the program's own registration is tested.
  ClearServices();
  RegisterProgramServices();
  {
    TfrmVinter window({QStringLiteral("vinter")});
    // All three menu actions are visible and each opens its list once; each list is answered by
    // rejecting it.
    for (const char *name : {"actMasterDataShooters", "actMasterDataClubs", "actCountries"})
      EXPECT_TRUE(window.Action(QLatin1String(name))->isVisible()) << name;
    TModalAnswers<TfrmShooters> shooters({[](TfrmShooters &form) { form.reject(); }});
    TModalAnswers<TfrmClubs> clubs({[](TfrmClubs &form) { form.reject(); }});
    TModalAnswers<TfrmCountries> countries({[](TfrmCountries &form) { form.reject(); }});
    window.Action(QStringLiteral("actMasterDataShooters"))->trigger();
    window.Action(QStringLiteral("actMasterDataClubs"))->trigger();
    window.Action(QStringLiteral("actCountries"))->trigger();
    EXPECT_EQ(shooters.Answered(), 1);
    EXPECT_EQ(clubs.Answered(), 1);
    EXPECT_EQ(countries.Answered(), 1);
  }
  // The keys are registered after the window is gone, then looked up in the language list.
  RegisterAllLanguageKeys(LanguageManager());
  UnregisterProgramServices();
  // Unregistering empties the club and shooter services again.
  EXPECT_FALSE(MasterDataServices().ExecuteClubs);
  EXPECT_FALSE(MasterDataServices().ExecuteShooters);
  TLanguageList *language = LanguageManager().GetLanguageList();
  for (const char *key :
       {"forms.Association.LicenseAlreadyExists", "forms.Clubs.grdData.Columns.City",
        "forms.Clubs.cbShowListOnOpen.Caption", "forms.Country.lblCountryNumber.Caption",
        "forms.Countries.grdData.Columns.Number", "forms.ShooterPhoto.actRotate180.Caption",
        "forms.ShooterPhotoResize.lblNewSize.Caption", "forms.ShooterPhotoCut.lblAnchor.Caption",
        "forms.Shooter.IBANIsInvalid", "forms.Shooter.sgLicenses.ColumnUnion", "forms.Shooters.DeleteText",
        "forms.Shooters.grdData.Columns.Association", "forms.ShooterMerge.AreYouSureToMerge",
        "forms.ShooterMerge.grdData.Columns.License"})
    EXPECT_NE(language->FindItem(QLatin1String(key)), nullptr) << key;
}

} // namespace masterdata_forms_test
