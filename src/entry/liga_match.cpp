/*
 * Decides a league duel from two sides' totals and shoot-offs. It also turns keys typed into a
 * shoot-off cell into text, which LigaShootOffValue reads as a number with one tenth.
 */
#include "entry/liga_match.h"

TLigaDuelPoints LigaDuelPoints(const TLigaDuelSide &a, const TLigaDuelSide &b, int pointsByWin,
                               int pointsByEqual, int pointsByLose)
{
  TLigaDuelPoints points;
  // An absent side counts as -1, so any present total of 0 or more beats it: 95 against an absent
  // side gives A the win.
  const int totalA = a.Present ? a.Total : -1;
  const int totalB = b.Present ? b.Total : -1;
  const auto aWins = [&](bool wins)
  {
    points.PointsA = wins ? pointsByWin : pointsByLose;
    points.PointsB = wins ? pointsByLose : pointsByWin;
  };
  if (totalA != totalB)
  {
    aWins(totalA > totalB);
    return points;
  }
  // Two absent sides, or equal totals below 0, leave both points at 0.
  if (totalA < 0 || !a.Present || !b.Present)
    return points;
  // With equal totals a missing shoot-off counts 0: 9.8 against none gives A the win. Two equal or
  // two missing shoot-offs give a draw.
  const double shootOffA = a.HasShootOff ? a.ShootOff : 0;
  const double shootOffB = b.HasShootOff ? b.ShootOff : 0;
  if ((a.HasShootOff || b.HasShootOff) && shootOffA != shootOffB)
    aWins(shootOffA > shootOffB);
  else
  {
    points.PointsA = pointsByEqual;
    points.PointsB = pointsByEqual;
  }
  return points;
}

TLigaShootOffKeyResult LigaShootOffKey(const QString &current, QChar key, QChar decimalSeparator,
                                       QString &text)
{
  const bool backspace = key == u'\b';
  const bool separator = key == u',' || key == u'.';
  if (!backspace && !separator && !key.isDigit() && key != u'-')
    return TLigaShootOffKeyResult::Ignored;
  text = current;
  // A complete value (one digit after the separator): the next key starts a
  // new one.
  const int at = text.indexOf(decimalSeparator);
  // Example: "9,8" followed by '7' is cleared first and becomes "7". Backspace on "9,8" leaves an
  // empty text, which clears the shoot-off.
  if (at >= 0 && at == text.size() - 2 && text.back().isDigit())
    text.clear();
  if (separator)
  {
    if (text.contains(decimalSeparator))
      return TLigaShootOffKeyResult::Ignored;
    text += decimalSeparator;
  }
  else if (key.isDigit())
  {
    // A digit after a first one gets the separator in front: "9" then '8' gives "9,8". So typing
    // '1' then '0' gives "1,0", and '-' appends "10" instead.
    if (!text.isEmpty() && !text.contains(decimalSeparator))
      text += decimalSeparator;
    text += key;
  }
  else if (key == u'-')
    text += QStringLiteral("10");
  else if (!text.isEmpty())
    text.chop(1);
  return TLigaShootOffKeyResult::NewText;
}

bool LigaShootOffValue(const QString &text, QChar decimalSeparator, double &value)
{
  const int at = text.indexOf(decimalSeparator);
  const QString whole = at >= 0 ? text.left(at) : text;
  const QString tenth = at >= 0 ? text.mid(at + 1, 1) : QString();
  bool ok = true;
  const int integer = whole.isEmpty() ? 0 : whole.toInt(&ok);
  if (!ok || (whole.isEmpty() && tenth.isEmpty()))
    return false;
  int tenths = 0;
  if (!tenth.isEmpty())
  {
    if (!tenth.at(0).isDigit())
      return false;
    tenths = tenth.at(0).digitValue();
  }
  // Examples: "9,8" gives 9.8, ",5" gives 0.5 and "9," gives 9.0; only the first digit after the
  // separator is read.
  value = integer + tenths / 10.0;
  return true;
}
