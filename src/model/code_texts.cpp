#include "model/code_texts.h"

namespace
{
bool IsBlankOrControl(QChar c)
{
  return c.unicode() <= u' ';
}
} // namespace

QString TrimRightControls(const QString &text)
{
  qsizetype end = text.size();
  while (end > 0 && IsBlankOrControl(text.at(end - 1)))
    --end;
  return text.left(end);
}

QString TrimRightSpaces(const QString &text)
{
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace())
    --end;
  return text.left(end);
}

QString TrimControls(const QString &text)
{
  const QString right = TrimRightControls(text);
  qsizetype begin = 0;
  while (begin < right.size() && IsBlankOrControl(right.at(begin)))
    ++begin;
  return right.mid(begin);
}

bool CodeMatches(const QString &storedCode, const QString &code)
{
  return TrimRightControls(storedCode).compare(code, Qt::CaseInsensitive) == 0;
}
