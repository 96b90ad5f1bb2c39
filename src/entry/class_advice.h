#pragma once

// The class list of the participant editor with its advice: which classes of
// a discipline a shooter may be entered in, which the shooter's age and
// classification records advise, and which one to select. Free of the
// database and of windows.

#include <QString>

#include <functional>
#include <vector>

struct TAdviceClass
{
  int ClassID = 0;
  QString ClassCode;
  QString Description;
};

struct TAdviceCategory
{
  QString CategoryCode;
  QString Description;
  // "M", "F" or anything else (both).
  QString Sex;
  // 0 or less: no limit.
  int MinimumAge = 0;
  int MaximumAge = 0;
  bool AgeMeasuredOnYear = false;
  std::vector<TAdviceClass> Classes;
};

struct TAdviceRecord
{
  QString DisciplineCode;
  QString CategoryCode;
  QString ClassCode;
};

struct TAdviceInput
{
  // The competition discipline's code and its categories in order.
  QString DisciplineCode;
  std::vector<TAdviceCategory> Categories;
  bool HasShooter = false;
  QString ShooterSex;
  bool HasBirthDate = false;
  double BirthDate = 0.0;
  // The competition's age rule: mode 0 age on 31 December, 1 on 30 September.
  std::function<int(int mode, double birthDate)> ShooterAge;
  // The participant's class (0 for none) and whether it is new.
  int CurrentClassID = 0;
  bool IsNewParticipant = false;
  // The shooter's classification records, in the order of DisciplineCode,
  // CategoryCode and ClassCode.
  std::vector<TAdviceRecord> Records;
};

struct TAdviceEntry
{
  int ClassID = 0;
  QString Text;
};

struct TAdviceResult
{
  // The listed classes sorted by text (the none entry is not among them).
  std::vector<TAdviceEntry> Entries;
  // The class to select, 0 for the none entry.
  int SelectedClassID = 0;
  // The class the classification records advise, 0 for none.
  int AdvisedClassID = 0;
  QString AdviceText;
  QString AgeText;
  // The label's text: the advice, else the age text; "..." when too long.
  QString LabelText;
  // The label shows the records' advice (drawn in fuchsia).
  bool RecordAdvice = false;
};

// A record code of "*" or empty matches every code.
bool AdviceCodeMatches(const QString &recordCode, const QString &code);

TAdviceResult BuildClassAdvice(const TAdviceInput &input);
