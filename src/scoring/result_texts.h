#pragma once

// Name and club texts shared by the builders of result lists.

#include <QString>

// Last name, ", ", first name.
inline QString ResultNameText(const QString &lastName, const QString &firstName)
{
  const QString last = lastName.trimmed();
  const QString first = firstName.trimmed();
  if (first.isEmpty())
    return last;
  return last.isEmpty() ? first : last + QStringLiteral(", ") + first;
}

// Club name, " - ", city.
inline QString ResultClubText(const QString &clubName, const QString &city)
{
  const QString name = clubName.trimmed();
  const QString place = city.trimmed();
  if (place.isEmpty())
    return name;
  return name.isEmpty() ? place : name + QStringLiteral(" - ") + place;
}
