#include "app/mru_list.h"

#include <QRegularExpression>

void TVinterMRUList::Add(const QString &entry)
{
  qsizetype index = -1;
  for (qsizetype i = 0; i < FItems.size() && index < 0; ++i)
    if (FItems[i].compare(entry, Qt::CaseInsensitive) == 0)
      index = i;
  if (index == 0)
    return;
  if (index > 0)
    FItems.removeAt(index);
  FItems.prepend(entry);
  while (FItems.size() > KMaxCount)
    FItems.removeLast();
}

QString TVinterMRUList::GetText() const
{
  QString text;
  for (const QString &item : FItems)
    text += item + QLatin1String("\r\n");
  return text;
}

void TVinterMRUList::SetText(const QString &text)
{
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  FItems = text.split(lineBreak);
  // A final line break ends the last line; it does not start an empty one.
  if (!FItems.isEmpty() && FItems.back().isEmpty())
    FItems.removeLast();
}
