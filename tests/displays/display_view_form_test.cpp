// The editor of one display view: it shows the view, changes it only on
// OK, and refuses a file that is no picture.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/message_boxes.h"
#include "displays/ui/display_view_form.h"
#include "model/colors.h"
#include "model/display_setting.h"
#include "model/photo_graphic.h"

namespace display_view_form_test
{

namespace
{
// Fixture that catches every message box. SetUp installs a handler that records the box text and
// answers 0, so a refusal never blocks the test. TearDown puts back the handler that was there
// before.
class DisplayViewForm : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The handler returned here is the one in force before the test. TearDown restores it, so
    // later tests see the same boxes they would have seen without this fixture.
    FPrevious = SetMessageBoxHandler(
        [this](const TMessageBoxRequest &request)
        {
          Messages << request.Text;
          return 0;
        });
  }
  void TearDown() override { SetMessageBoxHandler(FPrevious); }

  // Texts of all message boxes raised during one test, in the order they came. A test counts them
  // to see that a refusal was reported exactly once.
  QStringList Messages;

private:
  TMessageBoxHandler FPrevious;
};
} // namespace

// SetView shows the view's values and StoreView writes the form's edits back. Nothing reaches the
// view between those two calls.
TEST_F(DisplayViewForm, ShowsTheViewAndStoresTheEdits)
{
  TDisplaySetting setting;
  setting.SetDefaults();
  TDisplayViewBO &view = *setting.Views(0);
  // Position 9 and a dark red background set here must show up in the form once SetView runs.
  view.SetImagePosition(9);
  view.SetBackgroundColor(QColorToColor(QColor(161, 0, 0)));
  TfrmDisplayView form;
  form.SetView(view);
  EXPECT_EQ(form.cbImagePosition()->currentText(), QStringLiteral("Centraal"));
  // The background label's text colour follows the chosen colour: black on (161, 0, 0), white
  // after switching to (160, 160, 160).
  EXPECT_EQ(form.stBackgroundColor()->palette().color(QPalette::WindowText), QColor(Qt::black));
  form.SetBackgroundColor(QColor(160, 160, 160));
  EXPECT_EQ(form.stBackgroundColor()->palette().color(QPalette::WindowText), QColor(Qt::white));
  // No file path has been typed yet and the view has no picture, so there is nothing to load or
  // delete.
  EXPECT_FALSE(form.btnImageLoadInternal()->isEnabled());
  EXPECT_FALSE(form.btnImageDeleteInternal()->isEnabled());

  // These edits live only in the form. The view still reports position 9 until StoreView copies
  // them over.
  form.edDelay()->setText(QString());
  form.cbImagePosition()->setCurrentIndex(4);
  EXPECT_EQ(view.GetImagePosition(), 9);
  form.StoreView();
  // An empty delay is stored as 1, and combo index 4 is stored as position 5.
  EXPECT_EQ(view.GetDelay(), 1);
  EXPECT_EQ(view.GetImagePosition(), 5);
  EXPECT_EQ(ColorToQColor(view.GetBackgroundColor()), QColor(160, 160, 160));
}

// A file named .bmp that holds plain text. Loading it must give one message and leave the view
// without a picture.
TEST_F(DisplayViewForm, AFileThatIsNoPictureIsRefusedWithAMessage)
{
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("logo.bmp"));
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("no picture");
  file.close();
  TDisplaySetting setting;
  setting.SetDefaults();
  TDisplayViewBO &view = *setting.Views(0);
  TfrmDisplayView form;
  form.SetView(view);
  form.feImagePath()->setText(name);
  // Typing a path is what enables the load button, even though the file is not yet known to be a
  // picture.
  ASSERT_TRUE(form.btnImageLoadInternal()->isEnabled());
  form.btnImageLoadInternal()->click();
  // The refusal gives exactly one box. The delete button stays off because no picture was taken.
  EXPECT_EQ(Messages.size(), 1);
  EXPECT_FALSE(form.btnImageDeleteInternal()->isEnabled());
  form.StoreView();
  EXPECT_TRUE(view.IsImageNull());

  // A real picture is stored in the view.
  QImage(8, 8, QImage::Format_RGB32).save(name, "BMP");
  // The same path now holds a real 8 x 8 bitmap, so a second click loads it and enables delete.
  form.btnImageLoadInternal()->click();
  EXPECT_TRUE(form.btnImageDeleteInternal()->isEnabled());
  form.StoreView();
  EXPECT_FALSE(view.IsImageNull());
}

// A JPEG is stored as the file's own bytes, not blown up into a bitmap.
TEST_F(DisplayViewForm, ALoadedPictureKeepsItsOwnFormat)
{
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("logo.jpg"));
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(name, "JPG"));
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file's bytes are read back from disk after saving, so the stored picture can be compared
  // byte for byte with what is on disk.
  const QByteArray bytes = file.readAll();
  TDisplaySetting setting;
  setting.SetDefaults();
  TDisplayViewBO &view = *setting.Views(0);
  TfrmDisplayView form;
  form.SetView(view);
  form.feImagePath()->setText(name);
  form.btnImageLoadInternal()->click();
  EXPECT_TRUE(Messages.isEmpty());
  form.StoreView();
  // The content type comes from the loaded file's format, here JPG, and not from a conversion.
  EXPECT_EQ(view.GetImageContentType(), QStringLiteral("JPG"));
  const std::unique_ptr<TPhotoGraphic> stored = view.GetGraphic();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GetData(), bytes);

  // Deleting it leaves no picture and no type.
  form.btnImageDeleteInternal()->click();
  // Deleting and storing clears both the picture and its content type.
  form.StoreView();
  EXPECT_TRUE(view.IsImageNull());
  EXPECT_TRUE(view.GetImageContentType().isEmpty());
}

} // namespace display_view_form_test
