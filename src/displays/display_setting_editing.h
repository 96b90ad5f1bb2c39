#pragma once

// The edits the display-setting editor makes to a setting's views, and the
// store that writes the commercial pages again under their new numbers.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>

class QString;
class TDisplaySetting;
class TDisplayViewBO;
class TFwCustomSQLConnection;
class TPhotoGraphic;

// The view at index 0 is the background (number 1); the views after it
// that are not marked deleted get 2, 3, ... in their order.
void RenumberDisplayViews(TDisplaySetting &setting);

// False, and nothing changes, for the background. A view never stored is
// taken out and freed; a stored one is marked deleted. The views are
// renumbered.
bool DeleteDisplayView(TDisplaySetting &setting, TDisplayViewBO *view);

// Description cut to what its column holds; numbers that are no numbers
// (empty included) take their fallback.
QString DisplaySettingDescription(const QString &text);
int DisplayNumberOr(const QString &text, int fallback);

// Stores the edited setting in one transaction: the stored commercials are
// deleted first and the remaining ones inserted under their new numbers,
// the background is updated in place. On failure the transaction is rolled
// back and the error raised; the edited setting keeps its values.
void StoreEditedDisplaySetting(TDisplaySetting &setting, TFwCustomSQLConnection &connection);

// ---- The view editor's pieces -----------------------------------------------

// The text colour of a colour sample: black on a light colour (red, green
// or blue above 160), white otherwise.
QColor DisplaySampleTextColor(const QColor &background);

// The position list holds ImagePosition 1 to 6 in that order; any other
// value selects the first (centred).
int DisplayImagePositionIndex(int imagePosition);

// Where the picture of a view goes in a preview of that size: a rectangle
// of half its width and height, centred (1), upper left (2), lower left (3),
// upper right (4), lower right (5), or the whole preview (6). Empty for any
// other position: no picture is drawn.
QRect DisplayPreviewRect(int imagePosition, const QSize &size);

// What a view's preview shows.
struct TDisplayPreview
{
  QColor Background;
  // Null: the placeholder.
  QImage Picture;
  int ImagePosition = 1;
  bool Visible = true;
  bool Transparent = false;
};

// The preview of that size: the background, and the picture (or the
// placeholder) in its place when it is visible.
QImage DrawDisplayPreview(const TDisplayPreview &preview, const QSize &size);

// The picture in the file; false, and a null picture, when the file is no
// picture this system can read.
bool LoadDisplayPicture(const QString &fileName, QImage &picture);

// The picture in the file as a view stores it: the file's own bytes when it
// is a kind a view keeps (bitmap, GIF, icon, JPEG), else the picture
// encoded as a bitmap; nullptr when the file is no picture this system can
// read.
std::unique_ptr<TPhotoGraphic> LoadDisplayGraphic(const QString &fileName);
