/*
 * Converts a participant filter's tree and special options to and from a line-based text, and
 * saves or loads that text as a Windows-1252 file. TWriter walks the tree depth first and emits
 * tagged lines. TReader takes the lines one at a time and keeps three pieces of state: the current
 * group, the last comparison and a pending negation. ReadText feeds the lines to a reader over a
 * scratch filter and copies the result into the caller's filter at the end; it turns an exception
 * into a line-numbered error, which the public functions raise again as EConvertError. Fields are
 * looked up by name in the field list in both directions, so a file only names fields and never
 * carries SQL.
 */
#include "entry/vn_filter_text.h"

#include "entry/vn_filter.h"
#include "framework/atomic_file.h"
#include "framework/exceptions.h"
#include "framework/file_errors.h"
#include "framework/number_format.h"
#include "framework/variants.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace
{

// SaveFilterFile and LoadFilterFile both use this code page, so a saved file decodes back the same
// way.
const char *const KCodePage = "windows-1252";
// ReadText splits on LF and drops a trailing CR, so files with bare LF line ends read as well.
const QString KLineEnd = QStringLiteral("\r\n");

const QString &OptionUnusedLanes()
{
  static const QString name = QStringLiteral("ShowAlsoUnusedProgramLanes");
  return name;
}

const QString &OptionOnlyFinalists()
{
  static const QString name = QStringLiteral("ShowOnlyFinalists");
  return name;
}

// Tags, operator words and option names all compare without regard to case through this.
bool Same(const QString &a, const QString &b)
{
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// ---- writing ------------------------------------------------------------------------

class TWriter
{
public:
  explicit TWriter(const TVnFilterExpressionList &fields) : FFields(fields) {}

  void Line(const QString &line) { FText += line + KLineEnd; }

  // Writes "(:", then the operator line, then each child in order, then "):". Example: an OR group
  // holding one text comparison gives "(:", "O:OR", "E:" plus the name, "O:" plus the operator
  // word, "S:" plus the value, and "):".
  void Group(const TVnFilterBooleanList &group)
  {
    Line(QStringLiteral("(:"));
    Line(group.GetOperator() == TVnBooleanOperator::Or ? QStringLiteral("O:OR") : QStringLiteral("O:AND"));
    for (int i = 0; i < group.GetCount(); ++i)
      Node(*group.GetItem(i));
    Line(QStringLiteral("):"));
  }

  const QString &Text() const { return FText; }

private:
  // An IS NULL node matches none of these branches and writes nothing, so it does not survive a
  // save and load.
  void Node(const TVnFilterBoolean &node)
  {
    if (const auto *group = dynamic_cast<const TVnFilterBooleanList *>(&node))
    {
      Group(*group);
    }
    else if (const auto *comparison = dynamic_cast<const TVnFilterComparison *>(&node))
    {
      Comparison(*comparison);
    }
    else if (const auto *negation = dynamic_cast<const TVnFilterNot *>(&node))
    {
      // "O:NOT" negates whatever node the reader meets next; written without
      // a node that reads back, it would negate the criterion after it.
      if (ReadsBack(negation->GetNode()))
      {
        Line(QStringLiteral("O:NOT"));
        Node(*negation->GetNode());
      }
    }
    // An IS NULL node has no lines.
  }

  // True only for a comparison on a listed field, or for negations that end in one. The reader
  // attaches "O:NOT" only to the next field line and never to a group, so a negated group or IS
  // NULL node is left out entirely.
  bool ReadsBack(const TVnFilterBoolean *node) const
  {
    if (const auto *comparison = dynamic_cast<const TVnFilterComparison *>(node))
      return FFields.FindByName(comparison->GetExpression().GetName()) != nullptr;
    if (const auto *negation = dynamic_cast<const TVnFilterNot *>(node))
      return ReadsBack(negation->GetNode());
    return false;
  }

  void Comparison(const TVnFilterComparison &comparison)
  {
    // The name is looked up in the list, so the list's spelling is written, and the list field's
    // DataType decides the value line.
    const TVnFilterExpression *field = FFields.FindByName(comparison.GetExpression().GetName());
    if (!field)
    {
      // The reader knows no "ER" tag, so this line is skipped on loading and the criterion is
      // lost.
      Line(QStringLiteral("ERROR"));
      return;
    }
    Line(QStringLiteral("E:") + field->GetName());
    Line(QStringLiteral("O:") + VnComparisonOperatorWord(comparison.GetOperator()));
    if (comparison.GetOperator() == TVnComparisonOperator::IsNull)
      return;
    const QVariant &value = comparison.GetValue();
    switch (field->GetDataType())
    {
    case fdtText:
      Line(QStringLiteral("S:") + VarToStr(value));
      break;
    // Integers and floats share the "F:" line.
    case fdtInteger:
    case fdtFloat:
      Line(QStringLiteral("F:") + FloatToStr(VarToFloat(value)));
      break;
    case fdtDate:
    case fdtTime:
    case fdtDateTime:
      Line(QStringLiteral("D:") + DateText(VarToDateTime(value)));
      break;
    default:
      Line(QStringLiteral("ERROR"));
      break;
    }
  }

  // Midnight gives only the eight date digits. Any other time of day adds a space and nine digits:
  // hours, minutes, seconds and milliseconds. These are exactly the two shapes ReadDateTime
  // accepts.
  static QString DateText(TDateTime value)
  {
    int hour, minute, second, msec;
    DecodeTime(value, hour, minute, second, msec);
    QString text = FormatDateTime(QStringLiteral("yyyymmdd"), value);
    if (hour != 0 || minute != 0 || second != 0 || msec != 0)
      text += u' ' + FormatDateTime(QStringLiteral("hhnnsszzz"), value);
    return text;
  }

  const TVnFilterExpressionList &FFields;
  QString FText;
};

// ---- reading ------------------------------------------------------------------------

// A value that could not be read, and the number of its line (from 1).
struct TLineError
{
  int Line;
  QString Message;
};

TDateTime ReadDateTime(const QString &text)
{
  // Anything else raises EConvertError, including trailing spaces. Whether the numbers form a
  // valid date is left to EncodeDateTime.
  static const QRegularExpression pattern(
      QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(?: (\\d{2})(\\d{2})(\\d{2})(\\d{3}))?$"));
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch())
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
  // Time groups that did not match capture empty text and count as 0.
  const auto part = [&m](int index) { return m.captured(index).isEmpty() ? 0 : m.captured(index).toInt(); };
  return EncodeDateTime(part(1), part(2), part(3), part(4), part(5), part(6), part(7));
}

class TReader
{
public:
  TReader(TVnFilter &filter, const TVnFilterExpressionList &fields) : FFilter(filter), FFields(fields) {}

  // The tag is the first two characters. A blank line, a shorter line or an unknown tag is
  // ignored. When "F:" or "D:" fails to convert, the exception leaves before SetValue, and the
  // comparison keeps its default value.
  void Line(const QString &line)
  {
    const QString tag = line.left(2);
    const QString value = line.mid(2);
    if (tag == QLatin1String("::"))
      Option(value);
    else if (tag == QLatin1String("(:"))
      OpenGroup();
    else if (tag == QLatin1String("):"))
      CloseGroup();
    else if (Same(tag, QStringLiteral("O:")))
      Operator(value.trimmed());
    else if (Same(tag, QStringLiteral("E:")))
      Field(value);
    else if (Same(tag, QStringLiteral("S:")))
      SetValue(value);
    else if (Same(tag, QStringLiteral("F:")))
      SetValue(StrToFloat(value, FixedFormatSettings()));
    else if (Same(tag, QStringLiteral("D:")))
      SetValue(ReadDateTime(value));
  }

  // Takes out the criterion whose value could not be read (with the
  // negations around it), so that only whole criteria stay.
  void DropUnfinished()
  {
    // Climbs the chain of Not parents to the outermost negation and removes that node from its
    // group, so no empty negation stays behind.
    TVnFilterBoolean *node = FComparison;
    FComparison = nullptr;
    while (node && dynamic_cast<TVnFilterNot *>(node->GetParent()))
      node = node->GetParent();
    if (node)
      if (auto *group = dynamic_cast<TVnFilterBooleanList *>(node->GetParent()))
        group->Remove(node);
  }

private:
  void Option(const QString &value)
  {
    const qsizetype at = value.indexOf(u'=');
    // A line without "=", or with an empty name, is ignored. A value that is not an integer counts
    // as 0, which means off.
    if (at <= 0)
      return;
    const QString name = value.left(at);
    const bool on = StrToIntDef(value.mid(at + 1), 0) != 0;
    TVnFilterSpecialOptions &options = FFilter.GetSpecialOptions();
    if (Same(name, OptionUnusedLanes()))
      options.ShowAlsoUnusedProgramLanes = on;
    else if (Same(name, OptionOnlyFinalists()))
      options.ShowOnlyFinalists = on;
  }

  // A "(:" with no open group takes the filter root itself, so the outermost group of the text
  // fills the root instead of a child of it. A nested group starts as And until its "O:" line.
  void OpenGroup() { FGroup = FGroup ? FGroup->AddBooleanList(TVnBooleanOperator::And) : &FFilter.GetRoot(); }

  void CloseGroup()
  {
    if (FGroup)
      FGroup = dynamic_cast<TVnFilterBooleanList *>(FGroup->GetParent());
  }

  // The "O:" tag has three uses. AND and OR set the current group's operator. NOT queues a
  // negation, and repeated NOTs nest. Any other known word sets the operator of the last
  // comparison, so a comparison's "O:" line must follow its "E:" line.
  void Operator(const QString &word)
  {
    TVnComparisonOperator op;
    if (Same(word, QStringLiteral("AND")) || Same(word, QStringLiteral("OR")))
    {
      if (FGroup)
        FGroup->SetOperator(Same(word, QStringLiteral("OR")) ? TVnBooleanOperator::Or
                                                             : TVnBooleanOperator::And);
    }
    else if (Same(word, QStringLiteral("NOT")))
    {
      if (FGroup)
        FPendingNot = FPendingNot ? FPendingNot->AddNot() : FGroup->AddNot();
    }
    else if (VnComparisonOperatorFromWord(word, op))
    {
      if (FComparison)
        FComparison->SetOperator(op);
    }
  }

  void Field(const QString &name)
  {
    // Cleared first, so value lines after an unknown field cannot overwrite the previous
    // criterion.
    FComparison = nullptr;
    const TVnFilterExpression *field = FFields.FindByName(name.trimmed());
    if (!field)
    {
      // The negation was meant for this field: it stays empty rather than
      // negate the next known criterion.
      FPendingNot = nullptr;
      return;
    }
    if (!FGroup)
      return;
    if (FPendingNot)
    {
      FComparison = FPendingNot->AddComparison(TVnComparisonOperator::Equal);
      FPendingNot = nullptr;
    }
    else
    {
      FComparison = FGroup->AddComparison(TVnComparisonOperator::Equal);
    }
    // Name, caption, DataType and SQL come from the list, never from the file.
    FComparison->GetExpression().Assign(*field);
  }

  void SetValue(const QVariant &value)
  {
    if (FComparison)
      FComparison->SetValue(value);
  }

  TVnFilter &FFilter;
  const TVnFilterExpressionList &FFields;
  // Null before the first "(:" and after the outermost group closes.
  TVnFilterBooleanList *FGroup = nullptr;
  // The comparison that "O:", "S:", "F:" and "D:" lines apply to.
  TVnFilterComparison *FComparison = nullptr;
  // The innermost negation that is waiting for its field.
  TVnFilterNot *FPendingNot = nullptr;
};

// Reads the text into a filter of its own and only then takes it over, so a
// broken line leaves the caller's filter as it was; unless keepRead, when
// the nodes read before the broken line are taken over all the same.
void ReadText(TVnFilter &filter, const TVnFilterExpressionList &fields, const QString &text,
              bool keepRead = false)
{
  TVnFilter read;
  TReader reader(read, fields);
  // A trailing CR LF leaves an empty last line, and empty lines are ignored.
  const QStringList lines = text.split(u'\n');
  for (int i = 0; i < lines.size(); ++i)
  {
    QString line = lines[i];
    if (line.endsWith(u'\r'))
      line.chop(1);
    try
    {
      reader.Line(line);
    }
    catch (const Exception &e)
    {
      // The criterion whose line failed is taken out before copying, so only whole criteria reach
      // the caller's filter.
      if (keepRead)
      {
        reader.DropUnfinished();
        filter.GetRoot().Assign(read.GetRoot());
        filter.GetSpecialOptions().Assign(read.GetSpecialOptions());
      }
      throw TLineError{i + 1, e.Message()};
    }
  }
  // Assign clears the caller's tree before copying. Options missing from the text end up off
  // because the scratch filter starts with defaults. Active and mode are not touched.
  filter.GetRoot().Assign(read.GetRoot());
  filter.GetSpecialOptions().Assign(read.GetSpecialOptions());
}

} // namespace

QString WriteFilterText(const TVnFilter &filter, const TVnFilterExpressionList &fields)
{
  TWriter writer(fields);
  const TVnFilterSpecialOptions &options = filter.GetSpecialOptions();
  // Options are written only when they are on, and before the root group.
  if (options.ShowAlsoUnusedProgramLanes)
    writer.Line(QStringLiteral("::") + OptionUnusedLanes() + QStringLiteral("=1"));
  if (options.ShowOnlyFinalists)
    writer.Line(QStringLiteral("::") + OptionOnlyFinalists() + QStringLiteral("=1"));
  writer.Group(filter.GetRoot());
  return writer.Text();
}

void ReadFilterText(TVnFilter &filter, const TVnFilterExpressionList &fields, const QString &text)
{
  try
  {
    ReadText(filter, fields, text);
  }
  catch (const TLineError &e)
  {
    // Without keepRead, the caller's filter is left as it was when this is raised.
    throw EConvertError(QStringLiteral("Line %1 of the filter: %2").arg(QString::number(e.Line), e.Message));
  }
}

void SaveFilterFile(const TVnFilter &filter, const TVnFilterExpressionList &fields, const QString &fileName)
{
  const QString text = WriteFilterText(filter, fields);
  QStringEncoder encoder(KCodePage, QStringConverter::Flag::Stateless);
  if (!encoder.isValid())
    RaiseFileCreateError(fileName, QStringLiteral("The code page Windows-1252 is not available."));
  const QByteArray bytes = encoder(text);
  if (encoder.hasError())
  {
    // Name the first character that has no place in the code page.
    QString character;
    // Encodes one character at a time to name the first one the code page lacks.
    for (const QChar c : text)
    {
      QStringEncoder one(KCodePage, QStringConverter::Flag::Stateless);
      const QByteArray encoded = one(QString(c));
      if (one.hasError())
      {
        character = c;
        break;
      }
    }
    throw EConvertError(
        QStringLiteral("The filter cannot be saved in file \"%1\": the character \"%2\" does not exist in "
                       "code page Windows-1252.")
            .arg(fileName, character));
  }
  // A write failure arrives through the callback and is raised as a file-create error.
  WriteFileAtomically(fileName, bytes,
                      [](const TFwFileWriteFailure &failure)
                      { RaiseFileCreateError(failure.FileName, failure.Reason); });
}

void LoadFilterFile(TVnFilter &filter, const TVnFilterExpressionList &fields, const QString &fileName,
                    bool keepRead)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    RaiseFileOpenError(fileName, file.errorString());
  const QByteArray bytes = file.readAll();
  file.close();
  QStringDecoder decoder(KCodePage, QStringConverter::Flag::Stateless);
  if (!decoder.isValid())
    RaiseFileOpenError(fileName, QStringLiteral("The code page Windows-1252 is not available."));
  // Decoded with the same code page that SaveFilterFile encodes with.
  const QString text = decoder(bytes);
  try
  {
    ReadText(filter, fields, text, keepRead);
  }
  catch (const TLineError &e)
  {
    throw EConvertError(
        QStringLiteral("Filter file \"%1\", line %2: %3").arg(fileName, QString::number(e.Line), e.Message));
  }
}
