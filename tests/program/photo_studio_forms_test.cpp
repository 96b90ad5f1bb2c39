// The photo studio and its chooser against a real database: the watched
// folder's polling, the crop frame driven with the mouse, the turns, storing
// the pass photo with the file action after it, and the accreditation print
// of the chosen person.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/dataset_field.h"
#include "app/general_texts.h"
#include "app/language_manager.h"
#include "app/main_window_services.h"
#include "app/start_language.h"
#include "framework/memory_stream.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "main_window_fixture.h"
#include "masterdata/ui/choose_contact_or_participant_form.h"
#include "masterdata/ui/photo_studio_form.h"
#include "model/contact_bo.h"
#include "model/participant_bo.h"
#include "program/program_services.h"
#include "program/vinter_main_form.h"
#include "support/event_handlers.h"
#include "support/program_database.h"

namespace photo_studio_forms_test
{
using program_database::Exec;
using program_database::Rows;

namespace
{
// The stored pass photo of a shooter: its content type and the picture.
struct TStoredPhoto
{
  // Rows counts the matching rows, so a test can tell no photo (0) from a doubled row (2);
  // ContentType and Bytes hold the last row read.
  int Rows = 0;
  QString ContentType;
  QByteArray Bytes;
};

// Reads the pass photo rows (ShooterPhotoType 1) of one shooter in a transaction of its own. A
// shooter without a photo gives Rows 0 with an empty type and empty bytes.
TStoredPhoto StoredPhoto(int shooterID)
{
  TStoredPhoto result;
  auto transaction = VnDatabase().GetConnection().CreateTransaction();
  transaction->Start();
  auto query = transaction->CreateQuery(
      QStringLiteral("SELECT PhotoContentType, Photo FROM ShooterPhotos WHERE ShooterPhotoType = 1 AND "
                     "ShooterID = %1")
          .arg(shooterID));
  // Every row is counted, and each one overwrites the fields, so with several rows the result
  // describes the last one.
  for (query->Open(); !query->Eof(); query->Next())
  {
    ++result.Rows;
    result.ContentType = query->AsVariant(QStringLiteral("PhotoContentType")).toString();
    result.Bytes = query->AsVariant(QStringLiteral("Photo")).toByteArray();
  }
  query->Close();
  // The transaction only read, so committing just ends it.
  transaction->Commit();
  return result;
}

// Pumps the event loop until the condition holds, so the form's timer and its polls run while the
// test waits. On timeout it returns false instead of failing, which leaves the assertion to the
// caller. The default wait is 10000 ms.
bool WaitUntil(const std::function<bool()> &condition, int milliseconds = 10000)
{
  const QDeadlineTimer deadline(milliseconds);
  while (!condition())
  {
    if (deadline.hasExpired())
      return false;
    // WaitForMoreEvents with a 50 ms cap sleeps until an event arrives or 50 ms pass, then the
    // condition is checked again, so the loop neither spins nor misses a timer tick.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

// Writes a plain-coloured JPEG of the given size. ASSERT_TRUE in a void helper returns only from
// the helper: a failed save is reported and the test goes on.
void WriteJpeg(const QString &path, int width, int height)
{
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(200, 100, 50));
  ASSERT_TRUE(image.save(path, "JPG")) << path.toStdString();
}

// Sends one mouse event straight to the widget and handles it before returning. The held buttons
// are none on a release and the given button otherwise. The changed button is none on a move, so a
// move after a press reports the button as still held, as a drag needs.
void Mouse(QWidget *widget, QEvent::Type type, const QPoint &point, Qt::MouseButton button = Qt::LeftButton)
{
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  // The global position is mapped from the local point, so a handler reading either coordinate
  // sees the same spot.
  QMouseEvent event(type, QPointF(point), widget->mapToGlobal(QPointF(point)),
                    type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A drag in one step: press at the start, a single move to the end, release there, with no moves
// in between.
void Drag(QWidget *widget, const QPoint &from, const QPoint &to)
{
  Mouse(widget, QEvent::MouseButtonPress, from);
  Mouse(widget, QEvent::MouseMove, to);
  Mouse(widget, QEvent::MouseButtonRelease, to);
}

// Finds a child widget by object name; it is null when no child has that name and type, and
// callers dereference it at once.
template <class T> T *Child(QWidget &form, const char *name)
{
  return form.findChild<T *>(QLatin1String(name));
}
} // namespace

// Each test starts from the template database with competition 1, participant 7 (shooter 1),
// contact 9 (shooter 2, group 5) and a handler that records every message box, so tests check
// Boxes instead of blocking on a dialog.
class PhotoStudioFormsTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    UseTemplateDatabase();
    ASSERT_TRUE(VnDatabase().Connect(false));
    // Dutch is the start language because the tests compare Dutch texts: "(Man)", "Ja"/"Nee" and
    // the too-small-frame message.
    SelectStartLanguage(LanguageManager(), QStringLiteral("nl-NL"));
    RegisterGeneralWords(LanguageManager());
    InsertCompetition(1, 4, QStringLiteral("Open"));
    // Shooter 1 has a postal code and address, which lblCity shows as "7500 AA  Enschede". Shooter
    // 2 has only a city. Participant 7 carries RegisterID 12, and contact 9 belongs to group 5.
    Exec({QStringLiteral("INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, "
                         "Description, DisciplineCode) VALUES (11, 1, 'Pistool', 'LP')"),
          QStringLiteral("INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (1, 'SV Oost', 'Enschede')"),
          QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName, Address, PostalCode, City, "
                         "MainClubID, Sex) VALUES (1, 'Jansen', 'Piet', 'Dorpsstraat 1', '7500 AA', "
                         "'Enschede', 1, 'M')"),
          QStringLiteral("INSERT INTO Shooters (ShooterID, LastName, FirstName, City, MainClubID) VALUES (2, "
                         "'Smit', 'Els', 'Hengelo', 1)"),
          QStringLiteral("INSERT INTO Participants (ParticipantID, CompetitionID, ShooterID, "
                         "CompetitionDisciplineID, ClubID, RegisterID) VALUES (7, 1, 1, 11, 1, 12)"),
          QStringLiteral("INSERT INTO ContactGroups (ContactGroupID, CompetitionID, Description, "
                         "ParticipantsGroup, Created, Modified) VALUES (5, 1, 'Jury', 0, CURRENT_TIMESTAMP, "
                         "CURRENT_TIMESTAMP)"),
          QStringLiteral("INSERT INTO Contacts (ContactID, CompetitionID, ShooterID, ContactGroupID, "
                         "ContactFunction, Created, Modified) VALUES (9, 1, 2, 5, 'Voorzitter', "
                         "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)")});
    OpenCompetition(1);
    // Every box is stored and answered mrOk. The lambda captures this, so it is valid only while
    // the fixture lives.
    SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Boxes.push_back(request);
          return mrOk;
        });
    // Folder is built with the fixture; an invalid one means no temporary directory could be made.
    ASSERT_TRUE(Folder.isValid());
  }

  void TearDown() override
  {
    // The print hooks are set by the chooser test and capture that test's locals; clearing them
    // keeps them from reaching later tests, where the print button is then hidden again.
    ResultPrintServices().PrintAccreditationCardForParticipant = nullptr;
    ResultPrintServices().PrintAccreditationCardForContact = nullptr;
    MainWindowTest::TearDown();
  }

  // Chooses the row of the participant (or contact) in the chooser.
  void Choose(TfrmPhotoStudio &form, const QString &field, int id)
  {
    // The next modal chooser is answered by locating the row whose field equals id and confirming
    // it. An ASSERT inside the lambda ends only the lambda, so Answered() == 1 is what proves the
    // chooser really opened.
    TModalAnswers<TfrmChooseContactOrParticipant> chooser({[&](TfrmChooseContactOrParticipant &dialog)
                                                           {
                                                             ASSERT_TRUE(
                                                                 dialog.cdsData().Locate(field, {id}));
                                                             dialog.Confirm();
                                                           }});
    ClickAsEvent(*Child<QPushButton>(form, "btnChooseContactOrParticipant"));
    ASSERT_EQ(chooser.Answered(), 1);
  }

  // A studio on the test's folder with its first file loaded.
  void Load(TfrmPhotoStudio &form, int files)
  {
    // The folder is set before show, and the wait lets the monitor's polls fill lvFiles up to the
    // expected count; after that the first file's picture must be decoded. The resize gives the
    // paint box a fixed size, so DisplayRect is stable.
    form.SetWatchedFolder(Folder.path());
    form.resize(900, 600);
    form.show();
    ASSERT_TRUE(WaitUntil([&] { return form.lvFiles()->count() == files; }));
    ASSERT_FALSE(form.Picture().isNull());
  }

  // Each test gets its own temporary directory, which is removed with the fixture.
  QTemporaryDir Folder;
};

// New files appear with the next poll; a file replaced by another keeps the
// count and is not noticed; an empty folder setting polls nothing; a close
// asked during a poll waits for the poll to end.
TEST_F(PhotoStudioFormsTest, PollingTheWatchedFolder)
{
  TfrmPhotoStudio form;
  // A poll every 500 ms, so waiting for two or three polls fits well inside WaitUntil's 10
  // seconds.
  EXPECT_EQ(form.tmrFileMonitor()->interval(), 500);
  // With an empty folder the hook still counts polls but nothing is listed: two polls with count 0
  // show it, although A.JPG already lies in the test folder.
  form.SetWatchedFolder(QString());
  form.show();
  WriteJpeg(Folder.filePath(QStringLiteral("A.JPG")), 40, 30);
  int polls = 0;
  form.SetPollHook([&] { ++polls; });
  ASSERT_TRUE(WaitUntil([&] { return polls >= 2; }));
  EXPECT_EQ(form.lvFiles()->count(), 0);

  form.SetWatchedFolder(Folder.path());
  ASSERT_TRUE(WaitUntil([&] { return form.lvFiles()->count() == 1; }));
  EXPECT_EQ(form.lvFiles()->item(0)->text(), QStringLiteral("A.JPG"));
  EXPECT_EQ(form.CurrentFile(), Folder.filePath(QStringLiteral("A.JPG")));
  // The size label has the form "(width * height)" of the loaded picture; CurrentFile holds the
  // full path.
  EXPECT_EQ(Child<QLabel>(form, "lblPhotoSize")->text(), QStringLiteral("(40 * 30)"));

  // Replaced by another of the same count: the list stays.
  ASSERT_TRUE(QFile::remove(Folder.filePath(QStringLiteral("A.JPG"))));
  // Removing A and adding B keeps the count at 1, and two polls later the list still names A.JPG.
  // The list is therefore only rebuilt when the number of files changes.
  WriteJpeg(Folder.filePath(QStringLiteral("B.JPG")), 40, 30);
  const int before = polls;
  ASSERT_TRUE(WaitUntil([&] { return polls >= before + 2; }));
  EXPECT_EQ(form.lvFiles()->item(0)->text(), QStringLiteral("A.JPG"));

  // C.JPG raises the count to 2, and the rebuilt list shows B and C. The names are sorted first
  // because the listing order is not asserted.
  WriteJpeg(Folder.filePath(QStringLiteral("C.JPG")), 40, 30);
  ASSERT_TRUE(WaitUntil([&] { return form.lvFiles()->count() == 2; }));
  QStringList names;
  for (int i = 0; i < form.lvFiles()->count(); ++i)
    names << form.lvFiles()->item(i)->text();
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("B.JPG"), QStringLiteral("C.JPG")}));

  // Closing from inside a poll: the window stays until the poll is over.
  bool visibleInPoll = false, busyInPoll = false;
  // The hook closes the form from inside a poll. At that moment Busy() is true and the window is
  // still visible. It disappears only once the poll has ended, with the timer stopped and no box
  // shown.
  form.SetPollHook(
      [&]
      {
        busyInPoll = form.Busy();
        form.close();
        visibleInPoll = form.isVisible();
      });
  ASSERT_TRUE(WaitUntil([&] { return !form.isVisible(); }));
  EXPECT_TRUE(busyInPoll);
  EXPECT_TRUE(visibleInPoll);
  EXPECT_FALSE(form.tmrFileMonitor()->isActive());
  EXPECT_TRUE(Boxes.empty());
}

// A file that cannot be decoded (a metafile, a broken JPEG) shows nothing.
TEST_F(PhotoStudioFormsTest, UndecodableFilesShowNoPicture)
{
  // Both files are listed (count 2), but neither holds a picture that decodes: plain text under
  // .jpg and three bytes under .emf.
  QFile broken(Folder.filePath(QStringLiteral("broken.jpg")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("no picture");
  broken.close();
  QFile metafile(Folder.filePath(QStringLiteral("logo.emf")));
  ASSERT_TRUE(metafile.open(QIODevice::WriteOnly));
  metafile.write("EMF");
  metafile.close();
  TfrmPhotoStudio form;
  form.SetWatchedFolder(Folder.path());
  form.show();
  ASSERT_TRUE(WaitUntil([&] { return form.lvFiles()->count() == 2; }));
  for (int row = 0; row < 2; ++row)
  {
    // Selecting each row in turn must leave no picture, an empty size label and an empty
    // CurrentFile.
    form.lvFiles()->setCurrentRow(row);
    EXPECT_TRUE(form.Picture().isNull()) << row;
    EXPECT_TRUE(Child<QLabel>(form, "lblPhotoSize")->text().isEmpty());
    EXPECT_TRUE(form.CurrentFile().isEmpty());
  }
}

// The crop frame with the mouse on the paint box, the turns, and storing:
// with a frame the photo is 768 x 1024; the file goes into "History".
TEST_F(PhotoStudioFormsTest, FrameTurnsAndStoreWithFrame)
{
  WriteJpeg(Folder.filePath(QStringLiteral("A.JPG")), 400, 300);
  TfrmPhotoStudio form;
  Load(form, 1);
  QWidget *box = form.pbNewPhoto();
  // The frame ends at y 220 instead of 300: 90 across by 120 down keeps the 3:4 shape of the 768 x
  // 1024 pass photo. The handles become active once it is drawn.
  Drag(box, {100, 100}, {190, 300});
  EXPECT_EQ(form.Frame().Rect(), QRect(QPoint(100, 100), QPoint(190, 220)));
  EXPECT_TRUE(form.Frame().HandlesActive());
  // The bottom-right handle resizes from the top-left corner.
  Drag(box, {192, 218}, {130, 300});
  EXPECT_EQ(form.Frame().Rect(), QRect(QPoint(100, 100), QPoint(130, 140)));
  // A right-button press removes the frame.
  Mouse(box, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
  EXPECT_FALSE(form.Frame().Exists());

  // Left turns the 400 x 300 picture to 300 x 400. Right undoes it, and right again gives 300 x
  // 400. Only the loaded picture turns; the file on disk stays 400 x 300.
  ClickAsEvent(*Child<QToolButton>(form, "sbRotateLeft"));
  EXPECT_EQ(form.Picture().size(), QSize(300, 400));
  ClickAsEvent(*Child<QToolButton>(form, "sbRotateRight"));
  ClickAsEvent(*Child<QToolButton>(form, "sbRotateRight"));
  EXPECT_EQ(form.Picture().size(), QSize(300, 400));
  EXPECT_EQ(QImage(Folder.filePath(QStringLiteral("A.JPG"))).size(), QSize(400, 300));

  // Choosing participant 7 fills the labels from shooter 1 and the participant row. CurrentPhoto
  // stays null because shooter 1 has no stored photo yet.
  Choose(form, QStringLiteral("ParticipantID"), 7);
  EXPECT_EQ(Child<QLabel>(form, "lblName")->text(), QStringLiteral("Jansen, Piet (Man)"));
  EXPECT_EQ(Child<QLabel>(form, "lblRegisterID")->text(), QStringLiteral("12"));
  EXPECT_EQ(Child<QLabel>(form, "lblCity")->text(), QStringLiteral("7500 AA  Enschede"));
  EXPECT_EQ(Child<QLabel>(form, "lblClub")->text(), QStringLiteral("SV Oost - Enschede"));
  EXPECT_TRUE(form.CurrentPhoto().isNull());

  const QRect display = form.DisplayRect();
  ASSERT_FALSE(display.isEmpty());
  // The drag starts 10 px inside DisplayRect, so the frame lies on the shown picture rather than
  // on the empty part of the box.
  Drag(box, display.topLeft() + QPoint(10, 10), display.topLeft() + QPoint(70, 90));
  ASSERT_TRUE(form.Frame().Exists());
  // Storing with a frame writes one JPG row of 768 x 1024, clears the frame and moves A.JPG into
  // the History subfolder. The next poll then empties the list.
  ClickAsEvent(*Child<QPushButton>(form, "btnAssignNewPhoto"));
  EXPECT_TRUE(Boxes.empty());
  const TStoredPhoto stored = StoredPhoto(1);
  EXPECT_EQ(stored.Rows, 1);
  EXPECT_EQ(stored.ContentType, QStringLiteral("JPG"));
  const QImage photo = QImage::fromData(stored.Bytes, "JPG");
  EXPECT_EQ(photo.size(), QSize(768, 1024));
  EXPECT_EQ(form.CurrentPhoto().size(), QSize(768, 1024));
  EXPECT_FALSE(form.Frame().Exists());
  EXPECT_FALSE(QFile::exists(Folder.filePath(QStringLiteral("A.JPG"))));
  EXPECT_TRUE(QFile::exists(Folder.filePath(QStringLiteral("History/A.JPG"))));
  ASSERT_TRUE(WaitUntil([&] { return form.lvFiles()->count() == 0; }));
}

// Without a frame: landscape 1024 x 768, portrait 768 x 1024, and the size
// kept without auto-resize; the row is updated, not doubled. All files are
// deleted with rbDeleteAllFiles.
TEST_F(PhotoStudioFormsTest, StoreWithoutFrameResizesTheLongerSide)
{
  // With auto-resize the longer side becomes 1024 and the other keeps the ratio: 4000 x 3000 gives
  // 1024 x 768, and 3000 x 4000 gives 768 x 1024. Without it, 4000 x 3000 is kept.
  const struct
  {
    int Width, Height;
    bool AutoResize;
    QSize Expected;
  } cases[] = {
      {4000, 3000, true, {1024, 768}}, {3000, 4000, true, {768, 1024}}, {4000, 3000, false, {4000, 3000}}};
  for (const auto &c : cases)
  {
    WriteJpeg(Folder.filePath(QStringLiteral("P.JPG")), c.Width, c.Height);
    // Q.JPG is never stored; its removal shows that rbDeleteAllFiles deletes every file in the
    // folder, not just the stored one.
    WriteJpeg(Folder.filePath(QStringLiteral("Q.JPG")), 10, 10);
    TfrmPhotoStudio form;
    Child<QRadioButton>(form, "rbDeleteAllFiles")->setChecked(true);
    Child<QCheckBox>(form, "cbAutoResize")->setChecked(c.AutoResize);
    Load(form, 2);
    // The row is picked by P's index in FileList, since the order of the listing is not fixed.
    form.lvFiles()->setCurrentRow(form.FileList().indexOf(Folder.filePath(QStringLiteral("P.JPG"))));
    Choose(form, QStringLiteral("ContactID"), 9);
    EXPECT_EQ(Child<QLabel>(form, "lblName")->text(), QStringLiteral("Smit, Els"));
    ClickAsEvent(*Child<QPushButton>(form, "btnAssignNewPhoto"));
    const TStoredPhoto stored = StoredPhoto(2);
    // All cases use the same database, so Rows staying 1 shows that the second and third stores
    // update shooter 2's row instead of adding one.
    EXPECT_EQ(stored.Rows, 1);
    EXPECT_EQ(QImage::fromData(stored.Bytes, "JPG").size(), c.Expected);
    EXPECT_TRUE(QDir(Folder.path()).entryList(QDir::Files).isEmpty());
    // Closed before the next case writes P and Q again for a fresh form.
    form.close();
  }
  EXPECT_TRUE(Boxes.empty());
}

// A frame too small to hold a pixel stores nothing, says so and leaves the
// files alone; so does a store that fails in the database.
TEST_F(PhotoStudioFormsTest, FailedStoreMovesNothing)
{
  WriteJpeg(Folder.filePath(QStringLiteral("A.JPG")), 400, 300);
  TfrmPhotoStudio form;
  Load(form, 1);
  Choose(form, QStringLiteral("ParticipantID"), 7);
  const QRect display = form.DisplayRect();
  // A 1-pixel drag still makes a frame, but one too small to store. The result is a single box, no
  // row, and A.JPG left in place.
  Drag(form.pbNewPhoto(), display.topLeft() + QPoint(10, 10), display.topLeft() + QPoint(11, 11));
  ASSERT_TRUE(form.Frame().Exists());
  ClickAsEvent(*Child<QPushButton>(form, "btnAssignNewPhoto"));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, QStringLiteral("Het kader is te klein; er is geen foto opgeslagen."));
  EXPECT_EQ(StoredPhoto(1).Rows, 0);
  EXPECT_TRUE(QFile::exists(Folder.filePath(QStringLiteral("A.JPG"))));

  // The shooter went away meanwhile: the foreign key refuses the row.
  Mouse(form.pbNewPhoto(), QEvent::MouseButtonPress, {1, 1}, Qt::RightButton);
  Exec({QStringLiteral("DELETE FROM Participants"), QStringLiteral("DELETE FROM Contacts"),
        QStringLiteral("DELETE FROM Shooters WHERE ShooterID = 1")});
  ClickAsEvent(*Child<QPushButton>(form, "btnAssignNewPhoto"));
  // The failed store shows a second box, moves no file, creates no History folder and leaves
  // ShooterPhotos empty.
  EXPECT_EQ(Boxes.size(), 2u);
  EXPECT_TRUE(QFile::exists(Folder.filePath(QStringLiteral("A.JPG"))));
  EXPECT_FALSE(QDir(Folder.path()).exists(QStringLiteral("History")));
  EXPECT_TRUE(Rows(QStringLiteral("SELECT ShooterID FROM ShooterPhotos")).isEmpty());
}

// The chooser lists participants and contacts with whether they have a pass
// photo; the print button passes the participant's ParticipantID, else the
// contact's ContactID, and is hidden while nobody prints.
TEST_F(PhotoStudioFormsTest, ChooserAndAccreditationPrint)
{
  // Shooter 2, behind contact 9, gets a photo row, so its HasPassPhoto column reads "Ja" and
  // shooter 1's reads "Nee".
  Exec(
      {QStringLiteral("INSERT INTO ShooterPhotos (ShooterID, ShooterPhotoType, Photo, PhotoContentType, "
                      "Created, Modified) VALUES (2, 1, 'x', 'JPG', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)")});
  {
    // With neither print service set the print button is hidden. This form is destroyed before the
    // hooks are set.
    TfrmPhotoStudio form;
    EXPECT_TRUE(Child<QPushButton>(form, "btnPrintAccreditationCard")->isHidden());
  }
  QStringList printed;
  ResultPrintServices().PrintAccreditationCardForParticipant = [&](int id)
  { printed << QStringLiteral("P%1").arg(id); };
  ResultPrintServices().PrintAccreditationCardForContact = [&](int id, int group)
  { printed << QStringLiteral("C%1/%2").arg(id).arg(group); };
  TfrmPhotoStudio form;
  EXPECT_FALSE(Child<QPushButton>(form, "btnPrintAccreditationCard")->isHidden());
  // Storing is disabled until someone has been chosen.
  EXPECT_FALSE(Child<QPushButton>(form, "btnAssignNewPhoto")->isEnabled());

  QStringList rows;
  // The two answers are used in order, one for each click on the chooser button.
  TModalAnswers<TfrmChooseContactOrParticipant> chooser(
      {[&](TfrmChooseContactOrParticipant &dialog)
       {
         TCvClientDataset &data = dialog.cdsData();
         // Every row gives name/club/photo; they are sorted because the dataset's order is not
         // asserted.
         for (data.First(); !data.Eof(); data.Next())
           rows << data.FieldByName(QStringLiteral("FullName")).AsString() + QLatin1Char('/') +
                       data.FieldByName(QStringLiteral("ClubName")).AsString() + QLatin1Char('/') +
                       data.FieldByName(QStringLiteral("HasPassPhoto")).DisplayText();
         rows.sort();
         // A name narrows the list; emptying both fields closes it.
         dialog.edParticipantName()->setText(QStringLiteral("smit"));
         rows << QString::number(data.RecordCount());
         dialog.edParticipantName()->clear();
         rows << QString::number(data.Active());
         dialog.Search();
         ASSERT_TRUE(data.Locate(QStringLiteral("ContactID"), {9}));
         dialog.Confirm();
       },
       [&](TfrmChooseContactOrParticipant &dialog)
       {
         ASSERT_TRUE(dialog.cdsData().Locate(QStringLiteral("ParticipantID"), {7}));
         dialog.Confirm();
       }});
  ClickAsEvent(*Child<QPushButton>(form, "btnChooseContactOrParticipant"));
  EXPECT_TRUE(Child<QPushButton>(form, "btnAssignNewPhoto")->isEnabled());
  // The first print follows choosing contact 9 and gives "C9/0"; the second follows participant 7
  // and gives "P7".
  ClickAsEvent(*Child<QPushButton>(form, "btnPrintAccreditationCard"));
  ClickAsEvent(*Child<QPushButton>(form, "btnChooseContactOrParticipant"));
  ClickAsEvent(*Child<QPushButton>(form, "btnPrintAccreditationCard"));
  ASSERT_EQ(chooser.Answered(), 2);
  EXPECT_EQ(rows, (QStringList{QStringLiteral("Jansen, Piet/SV Oost - Enschede/Nee"),
                               QStringLiteral("Smit, Els/SV Oost - Enschede/Ja"), QStringLiteral("1"),
                               QStringLiteral("0")}));
  EXPECT_EQ(printed, (QStringList{QStringLiteral("C9/0"), QStringLiteral("P7")}));
  EXPECT_TRUE(Boxes.empty());
}

// The main window opens the studio through its menu.
TEST_F(PhotoStudioFormsTest, OpenedFromTheMainWindow)
{
  // The menu opens the studio modally. The answer closes it at once, and Answered() counts that
  // single opening.
  TModalAnswers<TfrmPhotoStudio> studio({[&](TfrmPhotoStudio &form) { form.close(); }});
  // Program services stay registered while the window lives; the inner scope destroys the window
  // before they are unregistered.
  RegisterProgramServices();
  {
    TfrmVinter window({QStringLiteral("vinter")});
    window.EnableAdminMode();
    window.ApplyCompetition();
    // The action is looked up after admin mode and the competition are applied, and it must then
    // be visible.
    QAction *action = window.Action(QStringLiteral("actPhotoStudio"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible());
    TriggerAsEvent(*action);
  }
  UnregisterProgramServices();
  EXPECT_EQ(studio.Answered(), 1);
}

} // namespace photo_studio_forms_test
