#pragma once

#include <QByteArray>
#include <QString>

// Firebird character sets by their numeric id (RDB$CHARACTER_SET_ID) and the
// conversion of text between QString and the bytes of such a character set.
// Encoding never substitutes: a character the character set cannot hold
// raises an error, so text is never damaged silently.
class TFbCharset
{
public:
  enum : int
  {
    None = 0,
    Octets = 1,
    Ascii = 2,
    UnicodeFss = 3,
    Utf8 = 4,
    Iso8859_1 = 21,
  };

  // The id of a character set name (case-insensitive); -1 when unknown.
  static int IdByName(const QString &name);
  // The canonical name of an id; empty when unknown.
  static QString NameById(int id);
  // The most bytes one character of this character set takes.
  static int BytesPerChar(int id);
  // Whether text of this character set can be converted on this system.
  static bool Supported(int id);

  // The bytes of text in character set id. Text of character set NONE is
  // sent as the connection's character set connectionId. Raises
  // EFirebirdError "Cannot transliterate character between character sets"
  // when a character cannot be represented.
  static QByteArray Encode(int id, const QString &text, int connectionId);
  // The characters of text that character set id cannot hold, each once, in
  // the order they first occur (a character outside the basic plane counts
  // as one); empty when the text fits.
  static QString UnrepresentableCharacters(int id, const QString &text);
  // The text of bytes in character set id (NONE: the connection's character
  // set when the bytes are valid in it, else one character per byte).
  // OCTETS maps one byte to one character.
  static QString Decode(int id, const char *data, qsizetype size, int connectionId);
};
