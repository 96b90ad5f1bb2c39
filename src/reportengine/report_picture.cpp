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
  FGraphicClass.clear();
  FGraphicData.clear();
  Changed();
}

void TCvPicture::SetDecodedGraphic(const QImage &image, const QString &graphicClass, const QByteArray &data)
{
  FVector.reset();
  FImage = image;
  FGraphicClass = graphicClass;
  FGraphicData = data;
  Changed();
}

void TCvPicture::SetGraphic(const QPicture &picture)
{
  FImage.reset();
  FGraphicClass.clear();
  FGraphicData.clear();
  FVector = picture;
  // Detach, so the caller's later drawing does not reach this copy.
  FVector->detach();
  Changed();
}

void TCvPicture::SetGraphicEmpty()
{
  FImage.reset();
  FVector.reset();
  FGraphicClass.clear();
  FGraphicData.clear();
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
  FGraphicClass.clear();
  FGraphicData.clear();
  FBitmap.reset();
}

void TCvPicture::Assign(const TCvPicture &source)
{
  if (source.FImage && !source.FGraphicClass.isEmpty())
    SetDecodedGraphic(*source.FImage, source.FGraphicClass, source.FGraphicData);
  else if (source.FImage)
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
