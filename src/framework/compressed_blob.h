#pragma once

// The stored form of a compressed blob: a marker string (the byte 6, the
// byte 11 and 11 ASCII characters), the uncompressed byte count as a tagged
// little-endian integer in its smallest form (tag 2: 1 byte, 3: 2 bytes,
// 4: 4 bytes, 19: 8 bytes), then the content as one zlib stream (header and
// checksum included) compressed at level 9. Readers skip the marker without
// looking at it and also accept it as a long string (tag 12, 4-byte length).

#include <QByteArray>

class TFwStream;
class TFwMemoryStream;

inline constexpr char CompressedBlobMarker[] = "VnZlibBlob1";
inline constexpr qint64 InflateChunkSize = 1024000;

// Appends the compressed form of `plain` to `target`.
void WriteCompressedBlob(const QByteArray &plain, TFwStream &target);

// Reads the compressed form from the start of `source` and writes the plain
// bytes to `target`, inflating at most `chunkSize` bytes at a time so a large
// blob never needs a second buffer of its full size. Every chunk is checked:
// when the zlib stream is damaged or ends before the stored byte count,
// raises EFwException "Error by decompress StreamField" (what was inflated
// before stays in `target`). A bad header raises EReadError. Returns the
// number of chunks.
int ReadCompressedBlob(TFwMemoryStream &source, TFwStream &target, qint64 chunkSize = InflateChunkSize);
