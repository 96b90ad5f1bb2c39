#include "reportengine/report_picture.h"

#include <QPainter>

void TCvPicture::SetGraphic(const QImage &image)
{
  if (image.isNull())
  {
    SetGraphicEmpty();
    return;
  }
  FVector.reset();
  FImage = image;
  Changed();
}

void TCvPicture::SetGraphic(const QPicture &picture)
{
  FImage.reset();
  FVector = picture;
  // Detach, so the caller's later drawing does not reach this copy.
  FVector->detach();
  Changed();
}

void TCvPicture::SetGraphicEmpty()
{
  FImage.reset();
  FVector.reset();
  Changed();
}

const QImage *TCvPicture::GetBitmap()
{
  if (IsEmpty())
    return nullptr;
  if (!FBitmap)
  {
    if (FImage)
    {
      FBitmap = FImage->convertToFormat(QImage::Format_RGB888);
    }
    else
    {
      const QRect bounds = FVector->boundingRect();
      QImage bitmap(std::max(1, bounds.right() + 1), std::max(1, bounds.bottom() + 1), QImage::Format_RGB888);
      bitmap.fill(Qt::white);
      QPainter painter(&bitmap);
      painter.drawPicture(0, 0, *FVector);
      painter.end();
      FBitmap = std::move(bitmap);
    }
  }
  return &*FBitmap;
}

void TCvPicture::Clear()
{
  FImage.reset();
  FVector.reset();
  FBitmap.reset();
}

void TCvPicture::Assign(const TCvPicture &source)
{
  if (source.FImage)
    SetGraphic(*source.FImage);
  else if (source.FVector)
    SetGraphic(*source.FVector);
  else
    SetGraphicEmpty();
}

void TCvPicture::Changed()
{
  FBitmap.reset();
  if (OnChange)
    OnChange();
}
