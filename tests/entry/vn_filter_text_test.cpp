// The filter text and the ".vnf" files: what is written for a tree and its
// options, reading it back, the lines a reader skips, and the errors that
// leave a filter or a file as it was.

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include "entry/filter_helpers.h"
#include "entry/vn_filter.h"
#include "entry/vn_filter_text.h"
#include "framework/exceptions.h"
#include "framework/file_errors.h"
#include "framework/number_format.h"

namespace vn_filter_text_test
{

namespace
{

QString Lines(const QStringList &lines)
{
  // Joins the lines with CR LF and ends the last one with CR LF too, the form in which the writer
  // emits text.
  return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The participant fields and one of each date kind.
const TVnFilterExpressionList &DateFields()
{
  // A function-local static filled on the first call: the participant fields plus a date field and
  // a date-time field, shared by every test in this file.
  static TVnFilterExpressionList fields;
  if (fields.GetCount() == 0)
  {
    AddParticipantFilterFields(fields);
    fields.Add(QStringLiteral("BirthDate"), QStringLiteral("Geboortedatum"), fdtDate,
               QStringLiteral("s.BirthDate"));
    fields.Add(QStringLiteral("Moment"), QStringLiteral("Moment"), fdtDateTime, QStringLiteral("x.Moment"));
  }
  return fields;
}

TVnFilterComparison *CompareDate(TVnFilterBooleanList &group, const QString &field, const QVariant &value)
{
  // Date comparisons always use >= and look their field up in DateFields rather than Fields.
  TVnFilterComparison *comparison = group.AddComparison(TVnComparisonOperator::GreaterOrEqual);
  comparison->GetExpression().Assign(*DateFields().FindByName(field));
  comparison->SetValue(value);
  return comparison;
}

// Operators, operator words, values and structure of a tree, one line per
// node, for comparing two trees.
void Describe(const TVnFilterBoolean *node, int depth, QStringList &out)
{
  // Two spaces of indent per depth level. Groups print their operator and then their children one
  // level deeper, comparisons print one line of expression data, operator word and value text, and
  // negations print NOT and then their node.
  const QString indent(depth * 2, u' ');
  if (const auto *group = dynamic_cast<const TVnFilterBooleanList *>(node))
  {
    out << indent + (group->GetOperator() == TVnBooleanOperator::Or ? QStringLiteral("OR")
                                                                    : QStringLiteral("AND"));
    for (int i = 0; i < group->GetCount(); ++i)
      Describe(group->GetItem(i), depth + 1, out);
  }
  else if (const auto *comparison = dynamic_cast<const TVnFilterComparison *>(node))
  {
    const TVnFilterExpression &e = comparison->GetExpression();
    out << indent + QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(e.GetName(), e.GetCaption(), e.GetSQLText())
                        .arg(e.GetDataType())
                        .arg(VnComparisonOperatorWord(comparison->GetOperator()),
                             comparison->GetValue().toString());
  }
  else if (const auto *negation = dynamic_cast<const TVnFilterNot *>(node))
  {
    out << indent + QStringLiteral("NOT");
    Describe(negation->GetNode(), depth + 1, out);
  }
}

QStringList Describe(const TVnFilter &filter)
{
  QStringList out;
  // The two special options head the description, so the comparison also covers them, not only the
  // tree.
  out << QStringLiteral("lanes=%1 finalists=%2")
             .arg(filter.GetSpecialOptions().ShowAlsoUnusedProgramLanes)
             .arg(filter.GetSpecialOptions().ShowOnlyFinalists);
  Describe(&filter.GetRoot(), 0, out);
  return out;
}

TEST(VnFilterText, AnEmptyFilterAndTheOptions)
{
  TVnFilter filter;
  // An empty filter with both options off writes no option lines, only the root's open line,
  // operator line and close line.
  EXPECT_EQ(WriteFilterText(filter, Fields()), QStringLiteral("(:\r\nO:AND\r\n):\r\n"));
  filter.GetSpecialOptions().ShowAlsoUnusedProgramLanes = true;
  filter.GetSpecialOptions().ShowOnlyFinalists = true;
  filter.GetRoot().SetOperator(TVnBooleanOperator::Or);
  const QString text = WriteFilterText(filter, Fields());
  EXPECT_EQ(text,
            Lines({QStringLiteral("::ShowAlsoUnusedProgramLanes=1"), QStringLiteral("::ShowOnlyFinalists=1"),
                   QStringLiteral("(:"), QStringLiteral("O:OR"), QStringLiteral("):")}));

  TVnFilter read;
  ReadFilterText(read, Fields(), text);
  EXPECT_TRUE(read.GetSpecialOptions().ShowAlsoUnusedProgramLanes);
  EXPECT_TRUE(read.GetSpecialOptions().ShowOnlyFinalists);
  EXPECT_EQ(read.GetRoot().GetOperator(), TVnBooleanOperator::Or);
  // Reading replaces both options.
  ReadFilterText(read, Fields(), QStringLiteral("::showonlyfinalists=7\r\n::Other=1\r\n::=1\r\n"));
  EXPECT_FALSE(read.GetSpecialOptions().ShowAlsoUnusedProgramLanes);
  EXPECT_TRUE(read.GetSpecialOptions().ShowOnlyFinalists);
  // "x" is read as false for the option.
  ReadFilterText(read, Fields(), QStringLiteral("::ShowOnlyFinalists=x\r\n"));
  EXPECT_FALSE(read.GetSpecialOptions().ShowOnlyFinalists);
}

TEST(VnFilterText, WrittenLinesOfComparisonsValuesAndNegations)
{
  TVnFilter filter;
  TVnFilterBooleanList &root = filter.GetRoot();
  // The integer field's value "12" is written with the F prefix as a number, not as the string it
  // was set with.
  Compare(root, QStringLiteral("RegisterID"), TVnComparisonOperator::Equal, QStringLiteral("12"));
  Compare(root, QStringLiteral("PersonalTotal"), TVnComparisonOperator::Greater, 12.5);
  // IS NULL writes no value line, even though this comparison was given a value.
  Compare(root, QStringLiteral("ClubCity"), TVnComparisonOperator::IsNull, QStringLiteral("ignored"));
  Compare(*root.AddNot(), QStringLiteral("ParticipantLastName"), TVnComparisonOperator::StartingWith,
          QStringLiteral("van "));
  // A date field's value is written as D followed by its date digits. The date-time field adds a
  // space, then hours, minutes, seconds and milliseconds as digits.
  CompareDate(root, QStringLiteral("BirthDate"), EncodeDate(2026, 12, 3));
  CompareDate(root, QStringLiteral("Moment"), EncodeDateTime(2026, 1, 2, 14, 30, 5, 7));
  // An IS NULL node with only SQL text and no field name writes nothing at all.
  root.AddIsNull()->GetExpression().SetSQLText(QStringLiteral("cl.ClubCity"));
  EXPECT_EQ(WriteFilterText(filter, DateFields()), Lines({QStringLiteral("(:"),
                                                          QStringLiteral("O:AND"),
                                                          QStringLiteral("E:RegisterID"),
                                                          QStringLiteral("O:="),
                                                          QStringLiteral("F:12"),
                                                          QStringLiteral("E:PersonalTotal"),
                                                          QStringLiteral("O:>"),
                                                          QStringLiteral("F:12.5"),
                                                          QStringLiteral("E:ClubCity"),
                                                          QStringLiteral("O:IS NULL"),
                                                          QStringLiteral("O:NOT"),
                                                          QStringLiteral("E:ParticipantLastName"),
                                                          QStringLiteral("O:STARTS WITH"),
                                                          QStringLiteral("S:van "),
                                                          QStringLiteral("E:BirthDate"),
                                                          QStringLiteral("O:>="),
                                                          QStringLiteral("D:20261203"),
                                                          QStringLiteral("E:Moment"),
                                                          QStringLiteral("O:>="),
                                                          QStringLiteral("D:20260102 143005007"),
                                                          QStringLiteral("):")}));

  // A field the list does not hold is written as an error line; a negation
  // of a node that would not read back writes nothing, so it cannot negate
  // the next criterion once read.
  TVnFilter unknown;
  // The negated comparison on an unknown field and the negated empty group produce no lines. The
  // unknown field outside a negation produces the single ERROR line.
  TVnFilterComparison *lost = unknown.GetRoot().AddNot()->AddComparison(TVnComparisonOperator::Equal);
  lost->GetExpression().SetName(QStringLiteral("Shoesize"));
  unknown.GetRoot()
      .AddComparison(TVnComparisonOperator::Equal)
      ->GetExpression()
      .SetName(QStringLiteral("Age"));
  unknown.GetRoot().AddNot()->AddBooleanList(TVnBooleanOperator::Or);
  Compare(unknown.GetRoot(), QStringLiteral("ClubName"), TVnComparisonOperator::Equal, QStringLiteral("SV"));
  EXPECT_EQ(WriteFilterText(unknown, Fields()),
            Lines({QStringLiteral("(:"), QStringLiteral("O:AND"), QStringLiteral("ERROR"),
                   QStringLiteral("E:ClubName"), QStringLiteral("O:="), QStringLiteral("S:SV"),
                   QStringLiteral("):")}));
}

TEST(VnFilterText, WritingAndReadingBackGivesTheSameTree)
{
  TVnFilter filter;
  filter.GetSpecialOptions().ShowOnlyFinalists = true;
  TVnFilterBooleanList &root = filter.GetRoot();
  Compare(root, QStringLiteral("ParticipantLastName"), TVnComparisonOperator::Containing,
          QStringLiteral("Ëlsa: 'x' = y"));
  TVnFilterBooleanList *cities = root.AddBooleanList(TVnBooleanOperator::Or);
  Compare(*cities, QStringLiteral("ClubCity"), TVnComparisonOperator::Equal, QStringLiteral("Delft"));
  Compare(*cities, QStringLiteral("ClubCity"), TVnComparisonOperator::Like, QStringLiteral("U%"));
  TVnFilterBooleanList *inner = cities->AddBooleanList(TVnBooleanOperator::And);
  Compare(*inner, QStringLiteral("LaneNumber"), TVnComparisonOperator::LessOrEqual, 8);
  Compare(*inner, QStringLiteral("ProgramNumber"), TVnComparisonOperator::NotEqual, 3);
  // A double negation must come back as two nested NOT nodes.
  Compare(*inner->AddNot()->AddNot(), QStringLiteral("RegisterCode"), TVnComparisonOperator::Less,
          QStringLiteral("B"));
  Compare(root, QStringLiteral("ClassCode"), TVnComparisonOperator::IsNull);
  CompareDate(root, QStringLiteral("Moment"), EncodeDateTime(1999, 12, 31, 23, 59, 59, 999));
  CompareDate(root, QStringLiteral("BirthDate"), EncodeDate(1960, 2, 29));

  const QString text = WriteFilterText(filter, DateFields());
  TVnFilter read;
  ReadFilterText(read, DateFields(), text);
  // Reading back reproduces the options and the tree, writing the read filter gives the same text,
  // and both filters render the same SQL.
  EXPECT_EQ(Describe(read), Describe(filter));
  EXPECT_EQ(WriteFilterText(read, DateFields()), text);
  filter.Render();
  read.Render();
  EXPECT_EQ(read.GetSQL(), filter.GetSQL());
  // Numbers and dates come back as numbers.
  auto *lane = dynamic_cast<TVnFilterComparison *>(
      dynamic_cast<TVnFilterBooleanList *>(
          dynamic_cast<TVnFilterBooleanList *>(read.GetRoot().GetItem(1))->GetItem(2))
          ->GetItem(0));
  ASSERT_NE(lane, nullptr);
  // The integer 8 was written as an F line and reads back as a double.
  EXPECT_EQ(lane->GetValue().typeId(), QMetaType::Double);
  EXPECT_EQ(lane->GetValue().toDouble(), 8.0);
  auto *moment = dynamic_cast<TVnFilterComparison *>(read.GetRoot().GetItem(3));
  ASSERT_NE(moment, nullptr);
  // The date-time value comes back as a double, with milliseconds intact.
  EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), moment->GetValue().toDouble()),
            QStringLiteral("1999-12-31 23:59:59.999"));
}

TEST(VnFilterText, ReadingNegationsUnknownFieldsAndStrayLines)
{
  // The text has a stray line and an E line before "(:", lowercase keys and operator words, an
  // unknown field with its operator and value, an unknown field whose operator is missing, an
  // ERROR line and an unknown operator word.
  const QString text = Lines({
      QStringLiteral("stray line before the tree"),
      QStringLiteral("E:ClubCity"),
      QStringLiteral("(:"),
      QStringLiteral("o:or"),
      QStringLiteral("e:clubcity"),
      QStringLiteral("O:LIKE"),
      QStringLiteral("S:D%"),
      QStringLiteral("E:Shoesize"),
      QStringLiteral("O:LIKE"),
      QStringLiteral("S:44"),
      QStringLiteral("O:NOT"),
      QStringLiteral("E:ClubName"),
      QStringLiteral("O:<>"),
      QStringLiteral("S:SV Delft"),
      QStringLiteral("O:NOT"),
      QStringLiteral("E:Shoesize"),
      QStringLiteral("S:44"),
      QStringLiteral("ERROR"),
      QStringLiteral("O:UNKNOWN"),
      QStringLiteral("E:RegisterID"),
      QStringLiteral("O:>="),
      QStringLiteral("F:7"),
      QStringLiteral("):"),
  });
  TVnFilter filter;
  // This comparison does not survive: reading replaces the whole tree.
  Compare(filter.GetRoot(), QStringLiteral("ClassCode"), TVnComparisonOperator::Equal);
  ReadFilterText(filter, Fields(), text);
  filter.Render();
  // The unknown field's lines are skipped, its LIKE does not reach the
  // comparison before it, and the negation meant for it negates nothing.
  EXPECT_EQ(filter.GetSQL(), QStringLiteral("cl.ClubCity LIKE :ClubCity or not (cl.ClubName <> :ClubName) or "
                                            "p.RegisterID >= :RegisterID"));
  // Four root items: the ClubCity comparison, the negated ClubName comparison, an empty negation
  // and the RegisterID comparison.
  ASSERT_EQ(filter.GetRoot().GetCount(), 4);
  auto *negation = dynamic_cast<TVnFilterNot *>(filter.GetRoot().GetItem(1));
  ASSERT_NE(negation, nullptr);
  auto *negated = dynamic_cast<TVnFilterComparison *>(negation->GetNode());
  ASSERT_NE(negated, nullptr);
  EXPECT_EQ(negated->GetValue().toString(), QStringLiteral("SV Delft"));
  // Captions and SQL come from the field list, the name in its spelling.
  EXPECT_EQ(dynamic_cast<TVnFilterComparison *>(filter.GetRoot().GetItem(0))->GetExpression().GetName(),
            QStringLiteral("ClubCity"));
  EXPECT_EQ(negated->GetExpression().GetCaption(), QStringLiteral("Verenigingsnaam"));
  // The second NOT has no node, which is why it adds nothing to the SQL.
  EXPECT_EQ(dynamic_cast<TVnFilterNot *>(filter.GetRoot().GetItem(2))->GetNode(), nullptr);

  // Lines ended by a line feed alone read the same.
  TVnFilter lf;
  // Removing every CR from the text must give the same filter.
  ReadFilterText(lf, Fields(), QString(text).remove(u'\r'));
  lf.Render();
  EXPECT_EQ(lf.GetSQL(), filter.GetSQL());
}

TEST(VnFilterText, ABrokenValueLeavesTheFilterAsItWas)
{
  TVnFilter filter;
  filter.GetSpecialOptions().ShowOnlyFinalists = true;
  Compare(filter.GetRoot(), QStringLiteral("ClubName"), TVnComparisonOperator::Equal, QStringLiteral("SV"));
  const QStringList before = Describe(filter);
  const std::pair<QString, QString> broken[] = {
      {QStringLiteral("F:12,5"),
       QStringLiteral("Line 6 of the filter: '12,5' is not a valid floating point value")},
      {QStringLiteral("D:2026-01-01"),
       QStringLiteral("Line 6 of the filter: '2026-01-01' is not a valid date and time")},
      {QStringLiteral("D:20261301"), QStringLiteral("Line 6 of the filter: Invalid argument to date encode")},
  };
  for (const auto &[line, message] : broken)
  {
    SCOPED_TRACE(line.toStdString());
    const QString text =
        Lines({QStringLiteral("::ShowAlsoUnusedProgramLanes=1"), QStringLiteral("(:"), QStringLiteral("O:OR"),
               QStringLiteral("E:RegisterID"), QStringLiteral("O:="), line, QStringLiteral("):")});
    // Rendering first lets the test check that a failed read leaves the rendered flag as well as
    // the tree and options.
    filter.Render();
    try
    {
      ReadFilterText(filter, DateFields(), text);
      FAIL() << "no error";
    }
    catch (const EConvertError &e)
    {
      EXPECT_EQ(e.Message(), message);
    }
    EXPECT_EQ(Describe(filter), before);
    EXPECT_TRUE(filter.GetRendered());
  }
}

TEST(VnFilterText, AValueThatIsNoNumberIsNotWritten)
{
  TVnFilter filter;
  Compare(filter.GetRoot(), QStringLiteral("RegisterID"), TVnComparisonOperator::Equal,
          QStringLiteral("twelve"));
  // "twelve" cannot be converted to a number for the integer field, so writing the text throws.
  EXPECT_THROW(WriteFilterText(filter, Fields()), EVariantError);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("default.vnf"));
  EXPECT_THROW(SaveFilterFile(filter, Fields(), path), EVariantError);
  // Because the text fails before anything is written, a failed save leaves no file behind.
  EXPECT_FALSE(QFile::exists(path));
}

TEST(VnFilterFile, FilesAreWindows1252TextAndReadBack)
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("default.vnf"));
  TVnFilter filter;
  filter.GetSpecialOptions().ShowAlsoUnusedProgramLanes = true;
  Compare(filter.GetRoot(), QStringLiteral("ClubCity"), TVnComparisonOperator::Equal,
          QStringLiteral("Liège €"));
  // The saved bytes are Windows-1252 with CR LF line ends, so each non-ASCII character in the
  // value takes one byte.
  SaveFilterFile(filter, Fields(), path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  file.close();
  EXPECT_EQ(bytes, QByteArray("::ShowAlsoUnusedProgramLanes=1\r\n(:\r\nO:AND\r\nE:ClubCity\r\nO:=\r\n"
                              "S:Li\xE8ge \x80\r\n):\r\n"));

  TVnFilter read;
  LoadFilterFile(read, Fields(), path);
  EXPECT_EQ(Describe(read), Describe(filter));

  // A character the code page cannot hold: an error, and the file that is
  // there stays as it was.
  Compare(filter.GetRoot(), QStringLiteral("ClubName"), TVnComparisonOperator::Equal, QStringLiteral("Łódź"));
  try
  {
    SaveFilterFile(filter, Fields(), path);
    FAIL() << "no error";
  }
  catch (const EConvertError &e)
  {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("\"Ł\""))) << e.Message().toStdString();
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), bytes);
  file.close();

  // A broken file names itself and its line, and changes nothing.
  const QStringList loaded = Describe(read);
  // Overwrites the file with a tree whose number line is invalid.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("(:\r\nE:RegisterID\r\nF:x\r\n");
  file.close();
  try
  {
    LoadFilterFile(read, Fields(), path);
    FAIL() << "no error";
  }
  catch (const EConvertError &e)
  {
    EXPECT_EQ(
        e.Message(),
        QStringLiteral("Filter file \"%1\", line 3: 'x' is not a valid floating point value").arg(path));
  }
  EXPECT_EQ(Describe(read), loaded);

  // A missing file raises EFOpenError on load. Saving into a folder that does not exist raises
  // EFCreateError.
  EXPECT_THROW(LoadFilterFile(read, Fields(), dir.filePath(QStringLiteral("missing.vnf"))), EFOpenError);
  EXPECT_THROW(SaveFilterFile(read, Fields(), dir.filePath(QStringLiteral("no/such/folder.vnf"))),
               EFCreateError);
}

} // namespace

} // namespace vn_filter_text_test
