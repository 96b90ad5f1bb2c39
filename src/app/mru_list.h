#pragma once

#include <QString>
#include <QStringList>

// A most-recently-used list: the latest entry first, at most ten entries.
class TVinterMRUList
{
public:
  static constexpr int KMaxCount = 10;

  // Moves (found without regard to case) or inserts the entry at the front and
  // drops the oldest entries beyond the maximum.
  void Add(const QString &entry);
  int GetCount() const { return static_cast<int>(FItems.size()); }
  const QString &GetItem(int index) const { return FItems.at(index); }
  // The entries one per line, each followed by a carriage return and line feed.
  QString GetText() const;
  // Replaces the entries by the lines of the text.
  void SetText(const QString &text);
  int MaxCount() const { return KMaxCount; }

private:
  QStringList FItems;
};
