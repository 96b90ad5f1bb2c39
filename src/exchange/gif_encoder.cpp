/*
 * Encodes one image as a single-frame GIF89a. Each pixel is first reduced to 24-bit RGB and the
 * distinct colours are collected as a palette; if the palette would grow past 256 entries, a fixed
 * 6×7×6 cube replaces it. Every pixel then becomes a palette index, and the header, global colour
 * table, optional graphic control extension and image descriptor are written. Compress then
 * appends the LZW data through TGifBitWriter. When a transparent colour is given, index 0 is
 * reserved for it.
 */
#include "exchange/gif_encoder.h"

#include <QHash>

#include <vector>

namespace
{

// Appends codes of varying width, least significant bit first, in the
// sub-blocks of at most 255 bytes that GIF wants.
class TGifBitWriter
{
public:
  explicit TGifBitWriter(QByteArray &out) : FOut(out) {}

  // Puts the code above the bits still pending and sends out each full byte, lowest bits first.
  // For example, code 4 at width 3 followed by code 1 at width 3 leaves 0b001100 pending with
  // FCount 6 until more bits arrive.
  void Write(int code, int width)
  {
    FBits |= static_cast<quint32>(code) << FCount;
    FCount += width;
    while (FCount >= 8)
    {
      Byte(static_cast<char>(FBits & 0xFF));
      FBits >>= 8;
      FCount -= 8;
    }
  }

  // Pads the last partial byte with zero bits, writes the pending sub-block, then writes the
  // zero-length block that ends the image data.
  void Finish()
  {
    if (FCount > 0)
      Byte(static_cast<char>(FBits & 0xFF));
    FBits = 0;
    FCount = 0;
    Flush();
    FOut.append('\0');
  }

private:
  // A sub-block holds at most 255 bytes because its length is stored in a single byte, so a full
  // block is written out at once.
  void Byte(char value)
  {
    FBlock.append(value);
    if (FBlock.size() == 255)
      Flush();
  }

  void Flush()
  {
    if (FBlock.isEmpty())
      return;
    // The length byte goes before the block's data.
    FOut.append(static_cast<char>(FBlock.size()));
    FOut.append(FBlock);
    FBlock.clear();
  }

  // The caller owns FOut, and it must outlive the writer.
  QByteArray &FOut;
  QByteArray FBlock;
  // FBits holds the FCount bits not yet written, lowest first.
  quint32 FBits = 0;
  int FCount = 0;
};

// Writes a 16-bit value low byte first, the order GIF uses for sizes and positions.
void Word(QByteArray &out, int value)
{
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Writes the minimum code size byte, then LZW codes from a dictionary keyed by (prefix code << 8 |
// pixel). With minCodeSize 2, clear is 4 and end is 5, and the first new string gets 6. Codes
// start 3 bits wide and widen to 4 once code 8 is assigned.
void Compress(QByteArray &out, const std::vector<quint8> &pixels, int minCodeSize)
{
  out.append(static_cast<char>(minCodeSize));
  TGifBitWriter writer(out);
  const int clearCode = 1 << minCodeSize;
  const int endCode = clearCode + 1;
  // (prefix code << 8 | next index) -> code
  QHash<int, int> dictionary;
  int codeSize = minCodeSize + 1;
  int lastCode = endCode;
  writer.Write(clearCode, codeSize);
  int current = -1;
  // current is the code of the longest string seen so far that is already in the table; a single
  // pixel is its own code.
  for (const quint8 pixel : pixels)
  {
    if (current < 0)
    {
      current = pixel;
      continue;
    }
    const int key = (current << 8) | pixel;
    const auto found = dictionary.constFind(key);
    if (found != dictionary.constEnd())
    {
      current = found.value();
      continue;
    }
    // The string plus this pixel is new, so the prefix's code is sent and the longer string gets
    // the next code. Matching then starts again from this pixel alone.
    writer.Write(current, codeSize);
    dictionary.insert(key, ++lastCode);
    if (lastCode >= (1 << codeSize))
      ++codeSize;
    if (lastCode == 4095)
    {
      // The table is full: both sides start over.
      writer.Write(clearCode, codeSize);
      dictionary.clear();
      codeSize = minCodeSize + 1;
      lastCode = endCode;
    }
    current = pixel;
  }
  // Sends the last pending string; an image without pixels sends none.
  if (current >= 0)
    writer.Write(current, codeSize);
  writer.Write(clearCode, codeSize);
  writer.Write(endCode, minCodeSize + 1);
  writer.Finish();
}

// The fixed table for pictures with too many colours: 6 levels of red and
// blue, 7 of green.
int FixedIndex(QRgb rgb, int offset)
{
  const int r = (qRed(rgb) * 5 + 127) / 255;
  const int g = (qGreen(rgb) * 6 + 127) / 255;
  const int b = (qBlue(rgb) * 5 + 127) / 255;
  return offset + (r * 7 + g) * 6 + b;
}

} // namespace

QByteArray EncodeGif(const QImage &image, std::optional<QColor> transparent)
{
  const QImage source = image.convertToFormat(QImage::Format_RGB32);
  const int width = source.width();
  const int height = source.height();
  // Colours are compared without alpha, so the transparent colour is masked the same way as the
  // pixels.
  const QRgb transparentRgb = transparent ? (transparent->rgb() & 0xFFFFFF) : 0;

  std::vector<QRgb> palette;
  if (transparent)
    palette.push_back(transparentRgb);
  QHash<QRgb, int> indexOf;
  if (transparent)
    indexOf.insert(transparentRgb, 0);
  bool tooMany = false;
  // The first pass collects distinct colours in order of appearance. With a transparent colour,
  // that colour holds index 0 even if no pixel has it.
  for (int y = 0; y < height && !tooMany; ++y)
  {
    const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
    for (int x = 0; x < width; ++x)
    {
      const QRgb rgb = line[x] & 0xFFFFFF;
      if (indexOf.contains(rgb))
        continue;
      if (palette.size() == 256)
      {
        tooMany = true;
        break;
      }
      indexOf.insert(rgb, static_cast<int>(palette.size()));
      palette.push_back(rgb);
    }
  }
  const int offset = transparent ? 1 : 0;
  // The fixed cube has 6 red × 7 green × 6 blue = 252 entries after the optional transparent slot,
  // in the same order that FixedIndex computes.
  if (tooMany)
  {
    palette.resize(static_cast<size_t>(offset));
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 7; ++g)
        for (int b = 0; b < 6; ++b)
          palette.push_back(qRgb(r * 255 / 5, g * 255 / 6, b * 255 / 5) & 0xFFFFFF);
  }

  std::vector<quint8> pixels;
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
  {
    const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
    for (int x = 0; x < width; ++x)
    {
      const QRgb rgb = line[x] & 0xFFFFFF;
      int index = 0;
      if (transparent && rgb == transparentRgb)
        index = 0;
      else if (tooMany)
        index = FixedIndex(rgb, offset);
      else
        index = indexOf.value(rgb);
      pixels.push_back(static_cast<quint8>(index));
    }
  }

  // Finds the smallest power of two that holds the palette: 3 colours give bits 2 and a table of
  // 4, and 253 colours give bits 8.
  int bits = 1;
  while ((1 << bits) < static_cast<int>(palette.size()))
    ++bits;
  const int tableSize = 1 << bits;

  QByteArray out("GIF89a");
  Word(out, width);
  Word(out, height);
  // Packed field: the global table is present, and colour resolution and table size are both bits
  // - 1; for bits 2 that is 0x91.
  out.append(static_cast<char>(0x80 | ((bits - 1) << 4) | (bits - 1)));
  out.append('\0'); // background colour index
  out.append('\0'); // no aspect ratio
  // Table entries beyond the palette are padded with black.
  for (int i = 0; i < tableSize; ++i)
  {
    const QRgb rgb = i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : 0;
    out.append(static_cast<char>(qRed(rgb)));
    out.append(static_cast<char>(qGreen(rgb)));
    out.append(static_cast<char>(qBlue(rgb)));
  }
  if (transparent)
  {
    // Graphic control extension: no delay, index 0 transparent.
    out.append(QByteArray::fromHex("21f9040100000000"));
  }
  // The image descriptor places the single image at 0,0 with the full width and height.
  out.append(',');
  Word(out, 0);
  Word(out, 0);
  Word(out, width);
  Word(out, height);
  out.append('\0'); // no local table, not interlaced
  // A one-bit table still uses a minimum code size of 2.
  Compress(out, pixels, bits < 2 ? 2 : bits);
  out.append(';');
  return out;
}
