/*
 * Builds the participant editor's class list and advice from plain input. A first pass over the
 * categories lists the classes the shooter's sex allows, plus the current class, selects the
 * current one and gathers the age-based texts. A second pass walks the classification records of
 * the discipline, and the first record that names a class replaces the age advice. Selection then
 * falls back to the only age-fitting class, and for a new participant to the only listed class.
 * TClassTextList only joins texts, and no state outlives a call.
 */
#include "entry/class_advice.h"

#include <algorithm>

namespace
{
// The category's sex type: 0 men, 1 women, 2 both.
int SexType(const QString &sex)
{
  if (sex.compare(QStringLiteral("M"), Qt::CaseInsensitive) == 0)
    return 0;
  if (sex.compare(QStringLiteral("F"), Qt::CaseInsensitive) == 0)
    return 1;
  return 2;
}

bool ShooterFits(const QString &shooterSex, int sexType)
{
  // The comparison is exact, so any shooter sex other than "M" or "F", lowercase included, fits
  // every category.
  if (shooterSex == QStringLiteral("M"))
    return sexType == 0 || sexType == 2;
  if (shooterSex == QStringLiteral("F"))
    return sexType == 1 || sexType == 2;
  return true;
}

QString ClassText(const TAdviceClass &cls)
{
  // A class described as "-" adds no class text, so the advice reads "Youth " for it, while the
  // list entries built in BuildClassAdvice use the raw description and read "Youth -".
  return cls.Description == QStringLiteral("-") ? QString() : cls.Description;
}

bool IsWildcard(const QString &code)
{
  const QString trimmed = code.trimmed();
  return trimmed.isEmpty() || trimmed == QStringLiteral("*");
}

// Collects "Category A, B; Other C": categories apart by "; ", classes of
// one category by ", ".
class TClassTextList
{
public:
  void Add(const TAdviceCategory *category, const TAdviceClass &cls)
  {
    // Classes are grouped by category pointer, so only consecutive adds of one category join with
    // ", ": Add(A, x), Add(A, y), Add(B, z) gives "A x, y; B z".
    if (category != FLast)
    {
      if (!FText.isEmpty())
        FText += QStringLiteral("; ");
      FText += category->Description + QLatin1Char(' ') + ClassText(cls);
      FLast = category;
    }
    else
      FText += QStringLiteral(", ") + ClassText(cls);
  }
  const QString &Text() const { return FText; }

private:
  QString FText;
  const TAdviceCategory *FLast = nullptr;
};
} // namespace

bool AdviceCodeMatches(const QString &recordCode, const QString &code)
{
  return IsWildcard(recordCode) || recordCode.trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0;
}

TAdviceResult BuildClassAdvice(const TAdviceInput &input)
{
  TAdviceResult result;
  TClassTextList ageText;
  TClassTextList adviceText;
  const TAdviceCategory *advisedCategory = nullptr;
  int advisedByAge = 0;
  int ageFitCount = 0;
  int lastAgeFit = 0;
  bool selected = false;

  for (const TAdviceCategory &category : input.Categories)
  {
    // Without a shooter, every category fits.
    const bool fits = !input.HasShooter || ShooterFits(input.ShooterSex, SexType(category.Sex));
    const bool hasMinimum = category.MinimumAge > 0;
    const bool hasMaximum = category.MaximumAge > 0;
    int age = 0;
    // The age is asked for only when the category has a limit: mode 0 when it is measured on the
    // year, otherwise mode 1.
    if (input.HasShooter && input.HasBirthDate && input.ShooterAge && (hasMinimum || hasMaximum))
      age = input.ShooterAge(category.AgeMeasuredOnYear ? 0 : 1, input.BirthDate);
    for (const TAdviceClass &cls : category.Classes)
    {
      // The participant's own class is listed and selected even when its category does not fit the
      // shooter's sex; a CurrentClassID of 0 matches nothing.
      const bool current = cls.ClassID == input.CurrentClassID && input.CurrentClassID > 0;
      if (!fits && !current)
        continue;
      QString text = category.Description;
      if (!cls.Description.isEmpty())
        text += QLatin1Char(' ') + cls.Description;
      result.Entries.push_back({cls.ClassID, text});
      if (current)
      {
        result.SelectedClassID = cls.ClassID;
        selected = true;
      }
      // Only a known shooter whose sex fits the category goes on to the age checks.
      if (!input.HasShooter || !fits)
        continue;
      // Without a birth date every class passes, and a limit of 0 or less is never checked. For
      // example, age 17 in a category of 12 to 16 fails on the maximum.
      const bool ageFit = !(input.HasBirthDate && ((hasMinimum && age < category.MinimumAge) ||
                                                   (hasMaximum && age > category.MaximumAge)));
      if (!ageFit)
        continue;
      ++ageFitCount;
      lastAgeFit = cls.ClassID;
      // The age text gathers only categories with both limits. The advice text gathers any limited
      // category once the birth date is known, and the first of these becomes advisedCategory for
      // wildcard records.
      if (hasMinimum && hasMaximum)
        ageText.Add(&category, cls);
      if (input.HasBirthDate && (hasMinimum || hasMaximum))
      {
        adviceText.Add(&category, cls);
        ++advisedByAge;
        if (!advisedCategory)
          advisedCategory = &category;
      }
    }
  }
  result.AdviceText = adviceText.Text();
  result.AgeText = ageText.Text();
  // single holds when exactly one class was advised by age, which also means advisedCategory is
  // set.
  const bool single = advisedByAge == 1;

  for (const TAdviceRecord &record : input.Records)
  {
    if (record.DisciplineCode.trimmed().compare(input.DisciplineCode.trimmed(), Qt::CaseInsensitive) != 0)
      continue;
    const TAdviceCategory *foundCategory = nullptr;
    const TAdviceClass *found = nullptr;
    // A record with a wildcard category points into the age-advised category: to its only class,
    // or else to the first class whose code the record's class code matches.
    if (IsWildcard(record.CategoryCode) && advisedCategory)
    {
      if (advisedCategory->Classes.size() == 1)
        found = &advisedCategory->Classes.front();
      else
        for (const TAdviceClass &cls : advisedCategory->Classes)
          if (AdviceCodeMatches(record.ClassCode, cls.ClassCode))
          {
            found = &cls;
            break;
          }
      if (found)
        foundCategory = advisedCategory;
    }
    if (!found)
      for (const TAdviceCategory &category : input.Categories)
      {
        if (!AdviceCodeMatches(record.CategoryCode, category.CategoryCode))
          continue;
        const auto cls = std::find_if(category.Classes.begin(), category.Classes.end(),
                                      [&](const TAdviceClass &c)
                                      { return AdviceCodeMatches(record.ClassCode, c.ClassCode); });
        if (cls == category.Classes.end())
          continue;
        // The age advises one class of another category: the record's class
        // is only noted beside it.
        if (single && !IsWildcard(record.CategoryCode) &&
            advisedCategory->CategoryCode.trimmed().compare(record.CategoryCode.trimmed(),
                                                            Qt::CaseInsensitive) != 0)
        {
          result.AdviceText += QStringLiteral(" (! ") + category.Description + QLatin1Char(' ') +
                               ClassText(*cls) + QStringLiteral(" !)");
          // The search goes on through later matching categories, so more notes can follow.
          continue;
        }
        found = &*cls;
        foundCategory = &category;
        break;
      }
    if (found)
    {
      result.AdvisedClassID = found->ClassID;
      // The record's class replaces the whole advice text, including notes added by earlier
      // records. The first record that yields a class ends the search, so record order decides.
      result.AdviceText = foundCategory->Description + QLatin1Char(' ') + ClassText(*found);
      result.RecordAdvice = true;
      // A selection already made from the current class is kept, and the advice is still reported
      // through AdvisedClassID.
      if (!selected)
      {
        result.SelectedClassID = found->ClassID;
        selected = true;
      }
      break;
    }
  }
  // With no current or advised class, a single age-fitting class is chosen; with two or more, none
  // is.
  if (!selected && ageFitCount == 1)
  {
    result.SelectedClassID = lastAgeFit;
    selected = true;
  }

  result.LabelText = result.AdviceText.isEmpty() ? result.AgeText : result.AdviceText;
  // A text of 90 characters or more shows only as "...".
  if (result.LabelText.size() >= 90)
    result.LabelText = QStringLiteral("...");

  // stable_sort keeps category order among entries with equal text.
  std::stable_sort(result.Entries.begin(), result.Entries.end(),
                   [](const TAdviceEntry &a, const TAdviceEntry &b)
                   { return QString::localeAwareCompare(a.Text, b.Text) < 0; });
  // As the last fallback, a new participant with exactly one listed class gets that class.
  if (!selected && input.IsNewParticipant && result.Entries.size() == 1)
    result.SelectedClassID = result.Entries.front().ClassID;
  return result;
}
