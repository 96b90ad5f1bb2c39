#pragma once

#include <QIcon>
#include <QList>

// The toolbar images that every list window shares, in two kinds: normal and
// highlighted (shown while the mouse is over a button). The list windows use
// refresh 0, new 1, edit 2, delete 3, print 4 and copy 5.
class TfrmGlobalResources
{
public:
  static constexpr int ImageSize = 32;

  TfrmGlobalResources();

  const QList<QPixmap> &ilNormal() const { return FNormal; }
  const QList<QPixmap> &ilHotImages() const { return FHot; }
  // The image of that index with its highlighted kind as the active mode;
  // an empty icon for an index outside the list.
  QIcon Icon(int index) const;

private:
  QList<QPixmap> FNormal;
  QList<QPixmap> FHot;
};

// The one instance, created on first use (after the application exists).
TfrmGlobalResources &GlobalResources();
