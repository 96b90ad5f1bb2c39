#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure output for texts that must match byte for byte.
inline void PrintTo(const QString &text, std::ostream *os)
{
  *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
  *os << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}
