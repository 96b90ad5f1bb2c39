/*
 * Holds at most one graphic (a raster image, a vector picture, or a decoded image with its class
 * name and stored bytes) in a heap record that exists only while the picture is not empty. Each
 * setter builds a fresh record and swaps it in, then Changed drops any cached bitmap and calls
 * OnChange. GetBitmap makes the 24-bit bitmap on demand and keeps it until the next change.
 */
#include "reportengine/report_picture.h"

#include <QPainter>

void TCvPicture::SetGraphic(const QImage &image)
{
  if (image.isNull())
  {
    SetGraphicEmpty();
    return;
  }
  // Made apart first: the image may be this picture's own.
  auto graphic = std::make_unique<TGraphic>();
  graphic->Image = image;
  FGraphic = std::move(graphic);
  Changed();
}

void TCvPicture::SetDecodedGraphic(const QImage &image, const QString &graphicClass, const QByteArray &data)
{
  auto graphic = std::make_unique<TGraphic>();
  graphic->Image = image;
  graphic->GraphicClass = graphicClass;
  graphic->GraphicData = data;
  FGraphic = std::move(graphic);
  Changed();
}

void TCvPicture::SetGraphic(const QPicture &picture)
{
  auto graphic = std::make_unique<TGraphic>();
  graphic->Vector = picture;
  // Detach, so the caller's later drawing does not reach this copy.
  graphic->Vector->detach();
  FGraphic = std::move(graphic);
  Changed();
}

void TCvPicture::SetGraphicEmpty()
{
  FGraphic.reset();
  Changed();
}

const QByteArray &TCvPicture::GetGraphicData() const
{
  // Static, so the returned reference stays valid when the picture is empty.
  static const QByteArray none;
  return FGraphic ? FGraphic->GraphicData : none;
}

const QImage *TCvPicture::GetBitmap()
{
  if (IsEmpty())
    return nullptr;
  if (!FGraphic->Bitmap)
  {
    if (FGraphic->Image)
    {
      FGraphic->Bitmap = FGraphic->Image->convertToFormat(QImage::Format_RGB888);
    }
    else
    {
      const QRect bounds = FGraphic->Vector->boundingRect();
      // The picture is drawn at the origin, so the bitmap must reach its bounding box's far edges:
      // bounds at (10,10) sized 50x20 give a 60x30 bitmap, and never less than 1x1.
      QImage bitmap(std::max(1, bounds.right() + 1), std::max(1, bounds.bottom() + 1), QImage::Format_RGB888);
      // The RGB888 buffer starts uninitialised and has no alpha, so blank areas are painted white
      // first.
      bitmap.fill(Qt::white);
      QPainter painter(&bitmap);
      painter.drawPicture(0, 0, *FGraphic->Vector);
      painter.end();
      FGraphic->Bitmap = std::move(bitmap);
    }
  }
  return &*FGraphic->Bitmap;
}

void TCvPicture::Clear()
{
  FGraphic.reset();
}

void TCvPicture::Assign(const TCvPicture &source)
{
  const TGraphic *graphic = source.FGraphic.get();
  // An image with a class name keeps its stored bytes in the copy; a plain image or vector does
  // not.
  if (graphic && graphic->Image && !graphic->GraphicClass.isEmpty())
    SetDecodedGraphic(*graphic->Image, graphic->GraphicClass, graphic->GraphicData);
  else if (graphic && graphic->Image)
    SetGraphic(*graphic->Image);
  else if (graphic && graphic->Vector)
    SetGraphic(*graphic->Vector);
  else
    SetGraphicEmpty();
}

void TCvPicture::Changed()
{
  if (FGraphic)
    FGraphic->Bitmap.reset();
  if (OnChange)
    OnChange();
}
