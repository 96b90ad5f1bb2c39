// The photo studio without its window: the 3:4 crop frame, where the picture
// lies in the paint box and which pixels a frame takes, the size of the pass
// photo, the watched folder's listing and the moves into "History".

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "masterdata/photo_studio.h"

namespace photo_studio_test
{

namespace
{
using TButton = TPhotoCropFrame::TButton;

void Touch(const QString &path, const QByteArray &content = QByteArrayLiteral("x"))
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(content);
}

QStringList Names(const QStringList &paths)
{
  QStringList names;
  for (const QString &path : paths)
    names << QFileInfo(path).fileName();
  names.sort();
  return names;
}
} // namespace

// Dragging from (100, 100) towards (190, 300): dx 30 < dy 50, so the height
// follows the width; either way round the drag keeps 3:4.
TEST(PhotoCropFrameTest, DragKeepsThreeToFour)
{
  const struct
  {
    QPoint Anchor, Mouse, Expected;
  } cases[] = {
      {{100, 100}, {190, 300}, {190, 220}}, // height from width
      {{100, 100}, {400, 140}, {130, 140}}, // width from height
      {{100, 100}, {10, 300}, {10, 220}},   // to the left
      {{100, 100}, {400, 60}, {130, 60}},   // upwards
  };
  for (const auto &c : cases)
    EXPECT_EQ(TPhotoCropFrame::KeepRatio(c.Anchor, c.Mouse), c.Expected) << c.Mouse.x() << "," << c.Mouse.y();

  TPhotoCropFrame frame;
  frame.MouseDown(TButton::Left, {100, 100});
  EXPECT_FALSE(frame.HandlesActive());
  frame.MouseMove({190, 300});
  EXPECT_EQ(frame.Corner(), QPoint(190, 220));
  frame.MouseUp();
  EXPECT_TRUE(frame.Exists());
  EXPECT_TRUE(frame.HandlesActive());
  EXPECT_EQ(frame.Rect(), QRect(QPoint(100, 100), QPoint(190, 220)));
  EXPECT_EQ(frame.Handles().first(), QRect(QPoint(185, 215), QPoint(195, 225)));
}

// A drag that ends where it started leaves no frame; another button removes
// a frame; a drag inside the frame moves it; the top-left handle resizes from
// the bottom-right corner.
TEST(PhotoCropFrameTest, ClickMoveAndHandles)
{
  TPhotoCropFrame frame;
  frame.MouseDown(TButton::Left, {50, 50});
  frame.MouseUp();
  EXPECT_FALSE(frame.Exists());

  frame.MouseDown(TButton::Left, {100, 100});
  frame.MouseMove({130, 140});
  frame.MouseUp();
  ASSERT_TRUE(frame.Exists());
  frame.MouseDown(TButton::Left, {115, 120});
  frame.MouseMove({125, 125});
  frame.MouseUp();
  EXPECT_EQ(frame.Rect(), QRect(QPoint(110, 105), QPoint(140, 145)));

  // Top-left handle: the anchor becomes the bottom-right corner.
  frame.MouseDown(TButton::Left, {112, 103});
  EXPECT_EQ(frame.Anchor(), QPoint(140, 145));
  frame.MouseMove({80, 0});
  frame.MouseUp();
  EXPECT_EQ(frame.Rect(), QRect(QPoint(80, 65), QPoint(140, 145)));

  frame.MouseDown(TButton::Other, {0, 0});
  EXPECT_FALSE(frame.Exists());
  EXPECT_FALSE(frame.HandlesActive());
}

// Small pictures are not enlarged; large ones fit inside the 2-pixel margin,
// centred.
TEST(PhotoStudioGeometryTest, DisplayRectangle)
{
  EXPECT_EQ(PhotoDisplayRect({404, 404}, {100, 50}), QRect(152, 177, 100, 50));
  EXPECT_EQ(PhotoDisplayRect({404, 804}, {4000, 3000}), QRect(2, 252, 400, 300));
  EXPECT_EQ(PhotoDisplayRect({804, 404}, {3000, 4000}), QRect(252, 2, 300, 400));
  EXPECT_TRUE(PhotoDisplayRect({404, 404}, {}).isEmpty());
}

// The frame's own line is left out and the rest is scaled by picture height
// over display height; a frame under three pixels leaves nothing.
TEST(PhotoStudioGeometryTest, SourceRectangleAndTinyFrame)
{
  const QRect display(2, 252, 400, 300); // 4000 x 3000 shown at a tenth
  const QRect source = PhotoSourceRect(QRect(QPoint(12, 262), QPoint(42, 302)), display, 3000);
  EXPECT_EQ(source, QRect(110, 110, 280, 380));

  const QImage picture(4000, 3000, QImage::Format_RGB32);
  EXPECT_FALSE(PassPhotoImage(picture, source, false).isNull());
  EXPECT_EQ(PassPhotoImage(picture, source, false).size(), QSize(280, 380));

  const QRect tiny = PhotoSourceRect(QRect(QPoint(12, 262), QPoint(13, 263)), display, 3000);
  EXPECT_LE(tiny.width(), 0);
  EXPECT_TRUE(PassPhotoImage(picture, tiny, true).isNull());
}

// With auto-resize the longer side becomes 1024 (a frame always gives
// 768 x 1024); without it the picture keeps its size.
TEST(PhotoStudioGeometryTest, PassPhotoSizes)
{
  QImage landscape(4000, 3000, QImage::Format_RGB32);
  landscape.fill(Qt::gray);
  QImage portrait(3000, 4000, QImage::Format_RGB32);
  portrait.fill(Qt::gray);
  EXPECT_EQ(PassPhotoImage(landscape, std::nullopt, true).size(), QSize(1024, 768));
  EXPECT_EQ(PassPhotoImage(portrait, std::nullopt, true).size(), QSize(768, 1024));
  EXPECT_EQ(PassPhotoImage(landscape, std::nullopt, false).size(), QSize(4000, 3000));
  EXPECT_EQ(PassPhotoImage(landscape, QRect(10, 10, 300, 200), true).size(), QSize(768, 1024));
  EXPECT_EQ(PassPhotoImage(QImage(100, 100, QImage::Format_RGB32), std::nullopt, true).size(),
            QSize(1024, 1024));
}

// Ordinary files only: no folders, no hidden files.
TEST(PhotoStudioFilesTest, ListingTakesOrdinaryFiles)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Touch(dir.filePath(QStringLiteral("A.JPG")));
  Touch(dir.filePath(QStringLiteral("b.bmp")));
  Touch(dir.filePath(QStringLiteral(".hidden.jpg")));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("History")));
  const QStringList files = WatchedFolderFiles(dir.path());
  EXPECT_EQ(Names(files), (QStringList{QStringLiteral("A.JPG"), QStringLiteral("b.bmp")}));
  for (const QString &file : files)
    EXPECT_TRUE(QFileInfo(file).isAbsolute());
  EXPECT_TRUE(WatchedFolderFiles(QString()).isEmpty());
}

// "History" is made when missing; a name taken there gets "-" and the time
// stamp; a file that cannot be moved is reported and the others still go.
TEST(PhotoStudioFilesTest, MovesIntoHistory)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
  Touch(dir.filePath(QStringLiteral("A.JPG")), QByteArrayLiteral("first"));
  const QString missing = dir.filePath(QStringLiteral("gone.jpg"));
  const QString second = dir.filePath(QStringLiteral("B.jpg"));
  Touch(second);
  EXPECT_TRUE(MoveFilesToHistory(dir.path(), {dir.filePath(QStringLiteral("A.JPG"))}, now).isEmpty());
  const QDir history(dir.filePath(QStringLiteral("History")));
  EXPECT_TRUE(history.exists(QStringLiteral("A.JPG")));

  Touch(dir.filePath(QStringLiteral("A.JPG")), QByteArrayLiteral("second"));
  const QStringList failed =
      MoveFilesToHistory(dir.path(), {missing, dir.filePath(QStringLiteral("A.JPG")), second}, now);
  EXPECT_EQ(failed, QStringList{missing});
  EXPECT_EQ(Names(history.entryList(QDir::Files)),
            (QStringList{QStringLiteral("A-260304050607089.JPG"), QStringLiteral("A.JPG"),
                         QStringLiteral("B.jpg")}));
  QFile moved(history.filePath(QStringLiteral("A-260304050607089.JPG")));
  ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
  EXPECT_EQ(moved.readAll(), QByteArrayLiteral("second"));

  EXPECT_EQ(HistoryFileName(history.path(), QStringLiteral("/x/NoExtension"), now),
            history.filePath(QStringLiteral("NoExtension")));

  Touch(dir.filePath(QStringLiteral("C.jpg")));
  EXPECT_EQ(DeletePhotoFiles({missing, dir.filePath(QStringLiteral("C.jpg"))}), QStringList{missing});
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("C.jpg"))));
}

} // namespace photo_studio_test
