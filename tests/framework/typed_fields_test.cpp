/*
 * Checks the typed fields (integer, 64-bit integer, number, boolean, date-time, string and
 * variant): how null reads through the default, how the modified flag follows the difference from
 * the loaded original, text conversions and their errors, comparison, debug texts, cloning and
 * assignment, and how fields declared alike share a declaration. Load sets a value and accepts it,
 * as a load from the database leaves a field; ErrorText catches an exception's message;
 * LocaleGuard changes the default QLocale for one block. Tests that depend on the locale use the
 * guard so that every later test sees the locale in force before.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/typed_fields.h"
#include "framework/variants.h"

#include <QLocale>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace typed_fields_test
{

namespace
{

// Gives the message of the exception thrown, or a marker text when nothing was thrown.
template <class F> QString ErrorText(F &&f)
{
  try
  {
    f();
  }
  catch (const Exception &e)
  {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}

// A field as a load leaves it: the value, accepted.
template <class F> void Load(F &field, const QVariant &value)
{
  field.SetValue(value);
  // Accepting makes the value set the original, so the field starts unmodified.
  field.AcceptChanges();
}

class LocaleGuard
{
public:
  // FSaved is built from the default locale before this body runs, so it holds the locale to
  // restore.
  explicit LocaleGuard(const QLocale &locale) { QLocale::setDefault(locale); }
  ~LocaleGuard() { QLocale::setDefault(FSaved); }

private:
  QLocale FSaved;
};

} // namespace

TEST(TypedFields, NullIntegerReadsItsDefaultUntilTheDefaultIsCleared)
{
  // The second argument is the key flag, as the IsKey checks below show.
  TFwIntegerField f(QStringLiteral("TotalNumber"), false);
  EXPECT_TRUE(f.IsNull());
  EXPECT_TRUE(VarIsNull(f.GetValue()));
  // A null integer reads its default, 0, both as a number and as text.
  EXPECT_EQ(f.GetAsInteger(), 0);
  EXPECT_EQ(f.GetAsString(), QStringLiteral("0"));
  EXPECT_FALSE(f.GetDefaultIsNull());
  f.ClearDefault();
  EXPECT_TRUE(f.GetDefaultIsNull());
  // With the default cleared, a null field has nothing to convert, and the reads throw.
  EXPECT_EQ(ErrorText([&] { f.GetAsInteger(); }),
            QStringLiteral("Could not convert variant of type (Null) into type (Integer)"));
  EXPECT_THROW(f.GetAsString(), EVariantError);
}

TEST(TypedFields, EveryFreshFieldCountsAsModifiedUntilAccepted)
{
  std::vector<std::unique_ptr<TFwCustomField>> fields;
  fields.push_back(std::make_unique<TFwIntegerField>(QStringLiteral("A"), true));
  fields.push_back(std::make_unique<TFwInt64Field>(QStringLiteral("B"), false));
  fields.push_back(std::make_unique<TFwNumberField>(QStringLiteral("C"), false, 8, 2));
  fields.push_back(std::make_unique<TFwBooleanField>(QStringLiteral("D"), false, quint8(3)));
  fields.push_back(std::make_unique<TFwDateTimeField>(QStringLiteral("E"), false));
  fields.push_back(std::make_unique<TFwStringField>(QStringLiteral("F"), false, 0));
  fields.push_back(std::make_unique<TFwVariantField>(QStringLiteral("G"), false));
  for (auto &f : fields)
  {
    SCOPED_TRACE(f->GetName().toStdString());
    EXPECT_TRUE(f->IsNull());
    // A fresh field's original is unassigned, not null, so it differs from the null current value
    // and counts as modified.
    EXPECT_FALSE(f->GetOriginalIsNull());
    EXPECT_TRUE(VarIsEmpty(f->GetOriginalValue()));
    EXPECT_TRUE(f->IsModified());
    // Accepting makes the null current value the original, which ends the difference.
    f->AcceptChanges();
    EXPECT_FALSE(f->IsModified());
  }
}

TEST(TypedFields, ModifiedFollowsTheDifferenceFromTheLoadedValue)
{
  TFwIntegerField f(QStringLiteral("ShotNumber"), true);
  // Loaded at 5, so setting 5 again is no change, and 6 is.
  Load(f, 5);
  f.SetAsInteger(5);
  EXPECT_FALSE(f.IsModified());
  f.SetAsInteger(6);
  EXPECT_TRUE(f.IsModified());
  f.SetAsInteger(5);
  EXPECT_FALSE(f.IsModified());
  // A 64-bit value equal to the loaded one is the same value.
  f.SetAsInt64(5);
  EXPECT_FALSE(f.IsModified());
  // Clear makes it null against an original of 5; Revert brings 5 back and ends the change.
  f.Clear();
  EXPECT_TRUE(f.IsModified());
  f.Revert();
  EXPECT_FALSE(f.IsNull());
  EXPECT_EQ(f.GetAsInteger(), 5);
  EXPECT_FALSE(f.IsModified());

  TFwStringField s(QStringLiteral("Comment"), false, 0);
  Load(s, QStringLiteral("abc"));
  s.SetAsString(QStringLiteral("ABC"));
  EXPECT_TRUE(s.IsModified()); // texts compare case-sensitively

  TFwIntegerField n(QStringLiteral("Loaded"), false);
  // The original is null here, so 0 counts as a change, and clearing back to null does not.
  n.AcceptChanges(); // loaded as NULL
  n.SetAsInteger(0);
  EXPECT_TRUE(n.IsModified());
  n.Clear();
  EXPECT_FALSE(n.IsModified());
}

TEST(TypedFields, StringFieldKeepsTextsLongerThanItsSize)
{
  // The declared size of 10 does not cut the 40 characters set.
  TFwStringField f(QStringLiteral("Title"), false, 10);
  const QString text(40, u'x');
  f.SetAsString(text);
  EXPECT_EQ(f.GetAsString(), text);
  EXPECT_EQ(f.GetSize(), 10);
}

TEST(TypedFields, BooleanTextAndStorageConversions)
{
  // The third argument is the storage type of the boolean, read back by GetBooleanType.
  TFwBooleanField f(QStringLiteral("InnerTen"), false, 3);
  for (const char *t : {"True", "TRUE", "true", "tRuE"})
  {
    // Each text starts from false, so a true result can only come from parsing it.
    f.SetAsBoolean(false);
    f.SetAsString(QString::fromLatin1(t));
    EXPECT_TRUE(f.GetAsBoolean()) << t;
  }
  // Only the word "true" in any case reads as true; "yes", "1", "T" and the empty text read as
  // false.
  for (const char *t : {"False", "yes", "1", "T", ""})
  {
    // Each text starts from true, so a false result comes from parsing it.
    f.SetAsBoolean(true);
    f.SetAsString(QString::fromLatin1(t));
    EXPECT_FALSE(f.GetAsBoolean()) << t;
  }
  // Lowercase 't' reads as true, another character as false; any nonzero integer reads as true.
  f.SetFromChar(u't');
  EXPECT_TRUE(f.GetAsBoolean());
  f.SetFromChar(u'x');
  EXPECT_FALSE(f.GetAsBoolean());
  f.SetFromInteger(5);
  EXPECT_TRUE(f.GetAsBoolean());
  f.SetFromInteger(0);
  EXPECT_FALSE(f.GetAsBoolean());
  EXPECT_EQ(f.GetAsString(), QStringLiteral("False"));
  EXPECT_EQ(f.BoolToChar(true), QChar(u'T'));
  EXPECT_EQ(f.BoolToInt(true), 1);
  EXPECT_EQ(f.BoolToText(false), QStringLiteral("False"));
  EXPECT_EQ(f.GetBooleanType(), 3);
}

TEST(TypedFields, DateTimeTextWithTheDefaultFormat)
{
  TFwDateTimeField f(QStringLiteral("Created"), false);
  // The default format writes the date, a literal T, then hours, minutes and seconds.
  EXPECT_EQ(f.GetFormat(), QStringLiteral("YYYYMMDDThh:mm:ss"));
  EXPECT_EQ(f.GetAsString(), QStringLiteral("18991230T00:00:00")); // null reads day 0
  f.SetAsString(QStringLiteral("20070315T14:05:09"));
  EXPECT_DOUBLE_EQ(f.GetAsDateTime(), EncodeDateTime(2007, 3, 15, 14, 5, 9, 0));
  EXPECT_EQ(f.GetAsString(), QStringLiteral("20070315T14:05:09"));
  // A text of zeros sets the value 0 rather than null.
  f.SetAsString(QStringLiteral("00000000T00:00:00"));
  EXPECT_FALSE(f.IsNull());
  EXPECT_DOUBLE_EQ(f.GetAsDateTime(), 0);
}

TEST(TypedFields, DurationTextWithMilliseconds)
{
  TFwDateTimeField f(QStringLiteral("Duration"), false);
  // Three z's stand for milliseconds; the cases show that fewer digits after the point are read as
  // a fraction, so ".5" is 500 ms and ".050" is 50 ms, and a text with no fraction is taken too.
  f.SetFormat(QStringLiteral("hh:nn:ss.zzz"));
  struct Case
  {
    const char *Text;
    double Seconds;
  };
  const Case cases[] = {{"00:00:12.5", 12.5},   {"00:00:12.050", 12.05}, {"00:01:02.123", 62.123},
                        {"00:00:12.12", 12.12}, {"00:00:12", 12},        {"01:00:00.000", 3600}};
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.Text);
    f.SetAsString(QString::fromLatin1(c.Text));
    // The value is a fraction of a day, so it is turned into seconds to compare.
    EXPECT_NEAR(f.GetAsDateTime() * SecsPerDay, c.Seconds, 1e-6);
  }
  // Written back, 12.5 seconds has all three millisecond digits: ".500".
  f.SetAsDateTime(12.5 / SecsPerDay);
  EXPECT_EQ(f.GetAsString(), QStringLiteral("00:00:12.500"));

  // One z is tenths; a ".s" run after the seconds reads as fractions.
  f.SetFormat(QStringLiteral("hh:nn:ss.z"));
  f.SetAsString(QStringLiteral("00:00:12.5"));
  EXPECT_NEAR(f.GetAsDateTime() * SecsPerDay, 12.5, 1e-6);
  f.SetFormat(QStringLiteral("hh:nn:ss.ss"));
  f.SetAsString(QStringLiteral("00:00:12.05"));
  EXPECT_NEAR(f.GetAsDateTime() * SecsPerDay, 12.05, 1e-6);
}

TEST(TypedFields, DateTimeFormatTokens)
{
  // 14:05:09.345 on 5 March 2007 is formatted through each case below.
  const TDateTime v = EncodeDateTime(2007, 3, 5, 14, 5, 9, 345);
  struct Case
  {
    const char *Format;
    const char *Text;
  };
  const Case cases[] = {
      {"DD-MM-YYYY hh:mm", "05-03-2007 14:05"},
      {"D/M/YY", "5/3/2007"}, // YY writes all four year digits
      {"hh:nn:ss.zzz", "14:05:09.345"},
      {"ss.z", "09.3"}, // milliseconds cut to the run
      {"ss.s", "09.3"}, // an S run after a point is milliseconds
      {"Mm", "35"},     // M month, m minute: two tokens
      {"HHh", "014"},   // one run of three, whatever the case
      {"T", "T"},
  };
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.Format);
    EXPECT_EQ(TFwDateTimeField::FormatValue(QString::fromLatin1(c.Format), v), QString::fromLatin1(c.Text));
  }
}

TEST(TypedFields, UnparsableTextRaisesAndKeepsTheValue)
{
  TFwDateTimeField d(QStringLiteral("BeginDate"), false);
  // Loaded with day 100; the failed parses below leave that value and the unmodified state
  // untouched.
  Load(d, 100.0);
  EXPECT_EQ(ErrorText([&] { d.SetAsString(QStringLiteral("20070230T00:00:00")); }),
            QStringLiteral("Invalid argument to date encode"));
  d.SetFormat(QStringLiteral("hh:nn:ss.zzz"));
  // Minute 61 fails the time check in the same way that 30 February fails the date check.
  EXPECT_EQ(ErrorText([&] { d.SetAsString(QStringLiteral("00:61:00.000")); }),
            QStringLiteral("Invalid argument to time encode"));
  EXPECT_DOUBLE_EQ(d.GetAsDateTime(), 100.0);
  EXPECT_FALSE(d.IsModified());

  TFwIntegerField i(QStringLiteral("ShotNumber"), true);
  Load(i, 4);
  EXPECT_EQ(ErrorText([&] { i.SetAsString(QStringLiteral("abc")); }),
            QStringLiteral("'abc' is not a valid integer value"));
  EXPECT_EQ(i.GetAsInteger(), 4);

  TFwNumberField n(QStringLiteral("Shot"), false, 8, 2);
  Load(n, 9.5);
  // A decimal comma is refused; the text form of a number uses a point.
  EXPECT_EQ(ErrorText([&] { n.SetAsString(QStringLiteral("2,5")); }),
            QStringLiteral("'2,5' is not a valid floating point value"));
  EXPECT_DOUBLE_EQ(n.GetAsFloat(), 9.5);

  TFwInt64Field l(QStringLiteral("Big"), false);
  // The largest 64-bit value parses, but a text with a fraction is refused even when the fraction
  // is zero.
  l.SetAsString(QStringLiteral("9223372036854775807"));
  EXPECT_EQ(l.GetAsInt64(), std::numeric_limits<qint64>::max());
  EXPECT_THROW(l.SetAsString(QStringLiteral("1.0")), EConvertError);
}

TEST(TypedFields, NumberTextUsesAPointWhateverTheLocale)
{
  // German writes a decimal comma, yet the field still reads and writes a point.
  LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
  TFwNumberField n(QStringLiteral("Shot"), false, 8, 2);
  n.SetAsFloat(10.5);
  EXPECT_EQ(n.GetAsString(), QStringLiteral("10.5"));
  n.SetAsFloat(1e20);
  EXPECT_EQ(n.GetAsString(), QStringLiteral("1E20"));
  n.SetAsString(QStringLiteral("2.5"));
  EXPECT_DOUBLE_EQ(n.GetAsFloat(), 2.5);
  // The declared size and precision come back as given; the value 1e20, well beyond eight digits,
  // was still taken.
  EXPECT_EQ(n.GetSize(), 8);
  EXPECT_EQ(n.GetPrecision(), 2);
}

TEST(TypedFields, CompareGivesTheOrderOfTheOtherValue)
{
  auto integer = [](int v)
  {
    // Each call makes a new field on the heap, so a test compares two separate fields.
    auto f = std::make_unique<TFwIntegerField>(QStringLiteral("I"), false);
    f->SetAsInteger(v);
    return f;
  };
  // Compare is positive when the other field's value is larger: 3 against 7 gives a positive
  // result.
  EXPECT_GT(integer(3)->Compare(*integer(7)), 0);
  EXPECT_LT(integer(7)->Compare(*integer(3)), 0);
  EXPECT_EQ(integer(7)->Compare(*integer(7)), 0);

  TFwNumberField a(QStringLiteral("N"), false, 8, 2), b(QStringLiteral("N"), false, 8, 2);
  a.SetAsFloat(1.5);
  b.SetAsFloat(2.5);
  // For numbers the result is exactly 1 or -1: 1.5 against 2.5 gives 1.
  EXPECT_EQ(a.Compare(b), 1);
  EXPECT_EQ(b.Compare(a), -1);

  TFwBooleanField f(QStringLiteral("B"), false, 3), t(QStringLiteral("B"), false, 3);
  f.SetAsBoolean(false);
  t.SetAsBoolean(true);
  // False against true gives 1, so true counts as the larger value.
  EXPECT_EQ(f.Compare(t), 1);
  EXPECT_EQ(t.Compare(f), -1);

  TFwStringField s1(QStringLiteral("S"), false, 0), s2(QStringLiteral("S"), false, 0);
  s1.SetAsString(QStringLiteral("abc"));
  s2.SetAsString(QStringLiteral("ABD"));
  // "abc" against "ABD" is positive and against "ABC" is 0, so comparison ignores case, unlike the
  // modified check above.
  EXPECT_GT(s1.Compare(s2), 0);
  s2.SetAsString(QStringLiteral("ABC"));
  EXPECT_EQ(s1.Compare(s2), 0);

  TFwDateTimeField d1(QStringLiteral("D"), false), d2(QStringLiteral("D"), false);
  d1.SetAsDateTime(1);
  d2.SetAsDateTime(2);
  EXPECT_EQ(d1.Compare(d2), 1);

  // A null field compares by its default; different kinds compare 0.
  TFwIntegerField nullField(QStringLiteral("I"), false);
  // The null field compares by its default of 0, so against 1 the result is positive.
  EXPECT_GT(nullField.Compare(*integer(1)), 0);
  // An integer and a number field compare as 0 in either order, whatever their values.
  EXPECT_EQ(integer(3)->Compare(a), 0);
  EXPECT_EQ(a.Compare(*integer(3)), 0);
}

TEST(TypedFields, DebugTexts)
{
  TFwIntegerField i(QStringLiteral("TotalNumber"), false);
  // A null field shows [NULL]; texts and booleans are quoted, with a quote inside doubled, as
  // "O''Brien" shows.
  EXPECT_EQ(i.GetDebugText(), QStringLiteral("TotalNumber=[NULL]"));
  i.SetAsInteger(3);
  EXPECT_EQ(i.GetDebugText(), QStringLiteral("TotalNumber=3"));
  TFwStringField s(QStringLiteral("LastName"), false, 0);
  s.SetAsString(QStringLiteral("O'Brien"));
  EXPECT_EQ(s.GetDebugText(), QStringLiteral("LastName='O''Brien'"));
  TFwBooleanField b(QStringLiteral("InnerTen"), false, 3);
  b.SetAsBoolean(true);
  EXPECT_EQ(b.GetDebugText(), QStringLiteral("InnerTen='T'"));
  TFwDateTimeField d(QStringLiteral("Created"), false);
  d.SetAsDateTime(EncodeDateTime(2007, 3, 15, 14, 5, 9, 0));
  EXPECT_EQ(d.GetDebugText(), QStringLiteral("Created='20070315 14050509'"));
  TFwInt64Field l(QStringLiteral("Big"), false);
  l.SetAsInt64(5000000000LL);
  EXPECT_EQ(l.GetDebugText(), QStringLiteral("Big=5000000000"));

  // Numbers in error texts are written for the user, in the user's notation.
  TFwNumberField n(QStringLiteral("Total"), false, 8, 2);
  // 1234.56 is written with one decimal and the grouping of the default locale.
  n.SetAsFloat(1234.56);
  {
    LocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(n.GetDebugText(), QStringLiteral("Total=1,234.6"));
  }
  {
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(n.GetDebugText(), QStringLiteral("Total=1.234,6"));
  }
}

TEST(TypedFields, CloneIsAnIndependentCopyWithTheSameState)
{
  TFwIntegerField source(QStringLiteral("Total"), true);
  Load(source, 5);
  source.SetAsInteger(6);
  source.ClearDefault();
  // The clone copies kind, name, key flag, value, original and modified state, but not the cleared
  // default.
  std::unique_ptr<TFwCustomField> copy = TFwCustomField::Clone(source);
  EXPECT_EQ(copy->GetFieldType(), TFwFieldType::Integer);
  EXPECT_EQ(copy->GetName(), QStringLiteral("Total"));
  EXPECT_TRUE(copy->IsKey());
  EXPECT_EQ(copy->GetAsInteger(), 6);
  EXPECT_EQ(copy->GetOriginalAsInteger(), 5);
  EXPECT_TRUE(copy->IsModified());
  EXPECT_FALSE(copy->GetDefaultIsNull()); // defaults are not copied
  // Changing the clone leaves the source at 6.
  copy->SetAsInteger(9);
  EXPECT_EQ(source.GetAsInteger(), 6);

  source.Revert();
  // Reverted to 5 and then cleared, the source is null against an original of 5, and its clone
  // keeps both.
  source.Clear();
  std::unique_ptr<TFwCustomField> nullCopy = TFwCustomField::Clone(source);
  EXPECT_TRUE(nullCopy->IsNull());
  EXPECT_EQ(nullCopy->GetOriginalAsInteger(), 5);
  EXPECT_TRUE(nullCopy->IsModified());

  // A boolean takes the other's storage type even from a null field.
  TFwBooleanField target(QStringLiteral("B"), false, 0);
  TFwBooleanField other(QStringLiteral("B"), false, 2);
  // A null boolean with storage type 2 still passes its type on, both to AssignValue and to Clone.
  target.AssignValue(other);
  EXPECT_EQ(target.GetBooleanType(), 2);
  EXPECT_TRUE(TFwCustomField::Clone(other)->IsNull());
  EXPECT_EQ(static_cast<TFwBooleanField &>(*TFwCustomField::Clone(other)).GetBooleanType(), 2);

  // A value of another kind is not taken.
  TFwStringField text(QStringLiteral("T"), false, 0);
  text.SetAsString(QStringLiteral("x"));
  TFwIntegerField number(QStringLiteral("I"), false);
  number.SetAsInteger(1);
  // A text field's value is not taken by an integer field, which keeps 1.
  number.AssignValue(text);
  EXPECT_EQ(number.GetAsInteger(), 1);
}

// Fields declared alike share their declaration: changing one field's
// declaration must leave every other field as it was declared, and giving
// it back its old content makes it equal to the others again.
TEST(TypedFields, ChangingOneFieldsDeclarationLeavesTheOthersAlone)
{
  const std::vector<std::pair<const char *, std::function<void(TFwCustomField &)>>> changes{
      {"name", [](TFwCustomField &f) { f.SetName(QStringLiteral("Other")); }},
      {"format", [](TFwCustomField &f) { f.SetFormat(QStringLiteral("hh:nn")); }},
      {"default", [](TFwCustomField &f) { f.SetDefaultValue(QVariant(12.5)); }},
      {"cleared default", [](TFwCustomField &f) { f.ClearDefault(); }},
      {"compare on update", [](TFwCustomField &f) { f.SetCompareOnUpdate(false); }},
  };
  for (const auto &[what, change] : changes)
  {
    SCOPED_TRACE(what);
    TFwDateTimeField changed(QStringLiteral("Start"), false);
    TFwDateTimeField other(QStringLiteral("Start"), false);
    // Only the changed field is touched; the unchanged one below still reads a null date-time as
    // its default 0.
    change(changed);
    EXPECT_EQ(other.GetName(), QStringLiteral("Start"));
    EXPECT_EQ(other.GetFormat(), QStringLiteral("YYYYMMDDThh:mm:ss"));
    EXPECT_FALSE(other.GetDefaultIsNull());
    EXPECT_EQ(other.GetAsFloat(), 0.0);
    EXPECT_TRUE(other.GetCompareOnUpdate());
    // A field made after the change is declared as the unchanged one.
    TFwDateTimeField later(QStringLiteral("Start"), false);
    EXPECT_EQ(later.GetFormat(), other.GetFormat());
    EXPECT_EQ(later.GetDefaultValue(), other.GetDefaultValue());
    EXPECT_TRUE(later.GetCompareOnUpdate());
  }
  // A default of the same value in another type is another default.
  TFwIntegerField integer(QStringLiteral("N"), false);
  // The default keeps the type it was given: 0.0 stays a Double on an integer field, while a new
  // integer field has an Int default.
  integer.SetDefaultValue(QVariant(0.0));
  EXPECT_EQ(integer.GetDefaultValue().typeId(), QMetaType::Double);
  EXPECT_EQ(TFwIntegerField(QStringLiteral("N"), false).GetDefaultValue().typeId(), QMetaType::Int);
  // A copy takes the declaration but keeps its own default.
  TFwDateTimeField source(QStringLiteral("Start"), true);
  source.SetFormat(QStringLiteral("hh:nn"));
  TFwDateTimeField target(QStringLiteral("End"), false);
  target.SetDefaultValue(QVariant(1.5));
  // AssignField takes name, key flag and format from the source, but the target keeps its own
  // default of 1.5 and the source keeps 0.0.
  TFwCustomField::AssignField(target, source);
  EXPECT_EQ(target.GetName(), QStringLiteral("Start"));
  EXPECT_TRUE(target.IsKey());
  EXPECT_EQ(target.GetFormat(), QStringLiteral("hh:nn"));
  EXPECT_EQ(target.GetDefaultValue(), QVariant(1.5));
  EXPECT_EQ(source.GetDefaultValue(), QVariant(0.0));
}

// Fields are made by the hundred thousand and find their declaration by
// the address of their name's text: a text that reuses the address of a
// freed one, or the same text with another size, key flag or default,
// still gets a declaration of its own.
TEST(TypedFields, EveryFieldGetsTheDeclarationOfItsOwnArguments)
{
  for (int i = 0; i < 200; ++i)
  {
    // Thirty names, "Col0" to "Col9" with zero to two x's, each built fresh in the loop; i = 7,
    // for example, gives "Col7x", not a key, size 11, precision 2.
    const QString name = QStringLiteral("Col%1").arg(i % 10) + QString(i % 3, u'x');
    TFwNumberField number(name, i % 2 == 0, 8 + i % 4, i % 5);
    // The same name on an integer field must still give an Int default, not the number field's
    // Double.
    TFwIntegerField integer(name, false);
    ASSERT_EQ(number.GetName(), name);
    EXPECT_EQ(number.GetSize(), 8 + i % 4);
    EXPECT_EQ(number.GetPrecision(), i % 5);
    EXPECT_EQ(number.IsKey(), i % 2 == 0);
    EXPECT_EQ(number.GetDefaultValue().typeId(), QMetaType::Double);
    EXPECT_EQ(integer.GetName(), name);
    EXPECT_EQ(integer.GetDefaultValue().typeId(), QMetaType::Int);
  }
}

// Fields made on threads that have ended, freed on another, and made again
// on new threads keep their own values: no block serves two fields.
TEST(TypedFields, FieldsMadeAndFreedOnThreadsThatEndKeepTheirValues)
{
  using TMade = std::vector<std::pair<int, std::unique_ptr<TFwCustomField>>>;
  // Builds 3000 fields from the given index, alternating integer and string, each set to the text
  // of its index so it can be checked later.
  const auto make = [](int first)
  {
    TMade made;
    for (int i = first; i < first + 3000; ++i)
    {
      std::unique_ptr<TFwCustomField> field;
      if (i % 2 == 0)
        field = std::make_unique<TFwIntegerField>(QStringLiteral("N"), false);
      else
        field = std::make_unique<TFwStringField>(QStringLiteral("S"), false, 20);
      field->SetAsString(QString::number(i));
      made.emplace_back(i, std::move(field));
    }
    return made;
  };
  TMade fields;
  for (int round = 0; round < 4; ++round)
  {
    TMade made;
    // The worker ends before the main thread frees fields and keeps the new ones, so each round's
    // fields outlive the thread that made them.
    std::thread worker([&] { made = make(round * 3000); });
    worker.join();
    // Every other field made so far is freed here, on this thread.
    for (size_t i = 0; i < fields.size(); i += 2)
      fields[i].second.reset();
    for (auto &entry : made)
      fields.push_back(std::move(entry));
  }
  // A last batch, indices 100000 to 102999, is made on the main thread after all workers have
  // ended.
  for (auto &entry : make(100000))
    fields.push_back(std::move(entry));
  for (const auto &[value, field] : fields)
  {
    // Entries freed in the rounds are null and skipped; every other field must still hold the text
    // of its index.
    if (field)
    {
      ASSERT_EQ(field->GetAsString(), QString::number(value));
    }
  }
}

TEST(TypedFields, DefaultsLoadRevertAndOriginals)
{
  TFwIntegerField f(QStringLiteral("Age"), false);
  f.SetDefaultValue(18);
  EXPECT_FALSE(f.GetDefaultIsNull());
  // LoadDefault sets the value to the default, 18; with a null default it makes the field null.
  f.LoadDefault();
  EXPECT_FALSE(f.IsNull());
  EXPECT_EQ(f.GetAsInteger(), 18);
  f.SetDefaultValue(VarNull());
  EXPECT_TRUE(f.GetDefaultIsNull());
  f.LoadDefault();
  EXPECT_TRUE(f.IsNull());

  // A field never loaded has an unassigned original: 0 or empty text.
  TFwStringField s(QStringLiteral("Name"), false, 0);
  TFwIntegerField k(QStringLiteral("ID"), true);
  EXPECT_EQ(s.GetOriginalAsString(), QString());
  EXPECT_EQ(k.GetOriginalAsInteger(), 0);
  EXPECT_FALSE(k.GetOriginalIsNull());
  // Accepting a field never set makes null its original, after which reading the original as an
  // integer throws.
  k.AcceptChanges();
  EXPECT_TRUE(k.GetOriginalIsNull());
  EXPECT_THROW(k.GetOriginalAsInteger(), EVariantError);
}

// A value read from the database, or accepted, is its own original until
// something changes it: every change keeps that value as the original, and
// every reader of the original sees it. So does an original given back by
// a rolled-back store.
TEST(TypedFields, ALoadedValueStaysTheOriginalThroughEveryChange)
{
  struct TCase
  {
    const char *Change;
    std::function<void(TFwCustomField &)> Apply;
  };
  // Three ways for a field to reach 5 as its original and unmodified.
  const std::vector<TCase> starts{
      {"Load", [](TFwCustomField &f) { f.SetLoadedInteger(5); }},
      {"Accept",
       [](TFwCustomField &f)
       {
         f.SetAsInteger(5);
         f.AcceptChanges();
       }},
      {"RestoreAcceptState",
       [](TFwCustomField &f)
       {
         f.SetAsInteger(5);
         // Restoring a state whose original is 5 makes the current 5 an unmodified value.
         f.RestoreAcceptState(TFwCustomField::TAcceptState{QVariant(5), false, false});
       }},
  };
  const std::vector<TCase> changes{
      {"SetValue", [](TFwCustomField &f) { f.SetAsInteger(9); }},
      {"Clear", [](TFwCustomField &f) { f.Clear(); }},
      {"LoadDefault", [](TFwCustomField &f) { f.LoadDefault(); }},
      {"AssignValue",
       [](TFwCustomField &f)
       {
         TFwIntegerField source(QStringLiteral("Source"), false);
         source.SetAsInteger(9);
         f.AssignValue(source);
       }},
  };
  for (const TCase &start : starts)
    for (const TCase &c : changes)
    {
      SCOPED_TRACE(std::string(start.Change) + ", then " + c.Change);
      TFwIntegerField f(QStringLiteral("Total"), false);
      start.Apply(f);
      EXPECT_FALSE(f.IsModified());
      TFwCustomField::TAcceptState loaded;
      // This snapshot of the original is restored after the later accept, as a rolled-back store
      // would do.
      f.SaveAcceptState(loaded);
      EXPECT_EQ(loaded.OriginalValue, QVariant(5));
      EXPECT_FALSE(loaded.OriginalIsNull);

      // Each change makes the field modified while the original stays 5, for every reader of it
      // and for a clone.
      c.Apply(f);
      EXPECT_TRUE(f.IsModified());
      EXPECT_EQ(f.GetOriginalValue(), QVariant(5));
      EXPECT_EQ(f.GetOriginalAsInteger(), 5);
      EXPECT_FALSE(f.GetOriginalIsNull());
      const std::unique_ptr<TFwCustomField> copy = TFwCustomField::Clone(f);
      EXPECT_EQ(copy->GetOriginalValue(), QVariant(5));
      EXPECT_TRUE(copy->IsModified());

      // A rolled-back store gives the modification back against the loaded
      // original; Revert then returns to it.
      f.AcceptChanges();
      EXPECT_FALSE(f.IsModified());
      // The restored original is 5 again, so the changed value counts as modified once more.
      f.RestoreAcceptState(loaded);
      EXPECT_TRUE(f.IsModified());
      f.Revert();
      EXPECT_FALSE(f.IsNull());
      EXPECT_EQ(f.GetAsInteger(), 5);
      EXPECT_FALSE(f.IsModified());
    }

  // A load after a change takes the new value as the original as well.
  TFwNumberField n(QStringLiteral("Shot"), false, 3, 1);
  n.SetLoadedFloat(9.5);
  n.SetAsFloat(10.0);
  // A second load over a change makes 10.2 both the value and the original, so the field is
  // unmodified.
  n.SetLoadedFloat(10.2);
  EXPECT_FALSE(n.IsModified());
  EXPECT_EQ(n.GetOriginalAsFloat(), 10.2);
  // Clearing leaves the original 10.2, and Revert brings it back.
  n.Clear();
  EXPECT_EQ(n.GetOriginalAsFloat(), 10.2);
  n.Revert();
  EXPECT_EQ(n.GetAsFloat(), 10.2);

  TFwBooleanField b(QStringLiteral("InnerTen"), false, quint8(3));
  // Loaded as true, so setting false is a change while the original stays true.
  b.SetLoadedBoolean(true);
  EXPECT_FALSE(b.IsModified());
  b.SetAsBoolean(false);
  EXPECT_TRUE(b.GetOriginalAsBoolean());
  EXPECT_TRUE(b.IsModified());
}

TEST(TypedFields, VariantFieldHoldsAnyValueButHasNoTextForm)
{
  TFwVariantField v(QStringLiteral("Value"), false);
  // The default is null from the start, so reading an integer throws.
  EXPECT_TRUE(v.GetDefaultIsNull());
  EXPECT_THROW(v.GetAsInteger(), EVariantError);
  v.SetValue(QStringLiteral("CompetitionID"));
  EXPECT_EQ(VarToStr(v.GetValue()), QStringLiteral("CompetitionID"));
  // There is no text form, and no empty copy either: both calls throw.
  EXPECT_THROW(v.GetAsString(), EAbstractError);
  EXPECT_THROW(v.CloneEmpty(), EAbstractError);
  TFwVariantField w(QStringLiteral("Other"), false);
  w.AssignValue(v);
  EXPECT_EQ(w.GetValue(), v.GetValue());
  TFwIntegerField i(QStringLiteral("I"), false);
  i.SetAsInteger(3);
  // A value from an integer field is not taken; w keeps the text it got from v.
  w.AssignValue(i);
  EXPECT_EQ(w.GetValue(), v.GetValue());
}

} // namespace typed_fields_test
