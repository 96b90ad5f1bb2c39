#pragma once

// GIF pictures for the live web site, which browsers show without any
// plug-in. Qt reads GIF but cannot write it, so the encoder is our own: one
// image, a global colour table of the picture's colours (a fixed table of
// 252 colours when it has more than 256) and LZW-compressed pixels.

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <optional>

// The image as a GIF89a file. With a transparent colour, the pixels of
// exactly that colour become the transparent index.
QByteArray EncodeGif(const QImage &image, std::optional<QColor> transparent = std::nullopt);
