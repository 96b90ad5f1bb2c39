/*
 * Moves lists of shots between the program and the system clipboard. TVnClipboardShot is a
 * field-based object that copies a shot from and to an in-memory shot item or a final shot row.
 * TVnClipboardShots owns the shots in order and turns them into a marker comment plus an HTML
 * table, and back. TVnClipboard::SetShots puts that text under text/html with the first shot's
 * value as plain text, and GetShots reads it back and appends the shots only when the marker is
 * found. Numbers are written and read with fixed format settings, so both sides agree whatever the
 * locale.
 */
#include "entry/vn_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/message_texts.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/simple_xml_reader.h"
#include "framework/simple_xml_writer.h"
#include "model/table_conventions.h"
#include "scoring/shot_item.h"

namespace
{
const QString KHtmlMime = QStringLiteral("text/html");

// Uses the fixed format settings, so the writer and the reader use the same decimal separator.
QString Fixed(const char *mask, double value)
{
  return FormatFloat(QString::fromLatin1(mask), value, FixedFormatSettings());
}

// A field of the row of that name (without regard to case), or nullptr.
TFwCustomField *RowField(const TFwCustomObject &row, const QString &name)
{
  return row.GetFieldList().FindField(name);
}
} // namespace

// ---- TVnClipboardShot ------------------------------------------------------------

TVnClipboardShot::TVnClipboardShot()
{
  SetTableName(*this, QStringLiteral("Clipboardshots"));
}

void TVnClipboardShot::DefineFields(TFwFieldList &fields)
{
  AddIntegerField(fields, QStringLiteral("ShotNumber"), true);
  AddNumberField(fields, QStringLiteral("Shot"));
  AddNumberField(fields, QStringLiteral("Xoffset"));
  AddNumberField(fields, QStringLiteral("Yoffset"));
  AddBooleanField(fields, QStringLiteral("InnerTen"));
  AddDateTimeField(fields, QStringLiteral("Duration"));
  // Duration is a fraction of a day held as a date-time; the format shows hours, minutes, seconds
  // and milliseconds.
  fields.FW_FIELD(u"Duration").SetFormat(QStringLiteral("hh:nn:ss.zzz"));
}

void TVnClipboardShot::InitFields(TFwFieldList &fields)
{
  TFwCustomObject::InitFields(fields);
  // A fresh shot has no value, position or duration (all NULL) and is not an inner ten; SaveToHTML
  // leaves NULL fields out and AssignToShotItem clears them.
  fields.FW_FIELD(u"Duration").Clear();
  fields.FW_FIELD(u"Shot").Clear();
  fields.FW_FIELD(u"Xoffset").Clear();
  fields.FW_FIELD(u"Yoffset").Clear();
  fields.FW_FIELD(u"InnerTen").SetAsBoolean(false);
}

void TVnClipboardShot::AssignFromShotItem(const TShotItem &item)
{
  SetShot(item.Value);
  SetInnerTen(item.InnerTen);
  // The item's flags decide NULL: a missing duration or position clears the field instead of
  // storing whatever number the item holds.
  if (item.DurationNull)
    FW_FIELD(u"Duration").Clear();
  else
    SetDuration(item.Duration);
  if (item.NoPosition)
  {
    FW_FIELD(u"Xoffset").Clear();
    FW_FIELD(u"Yoffset").Clear();
  }
  else
  {
    SetXoffset(item.XOffset);
    SetYoffset(item.YOffset);
  }
}

void TVnClipboardShot::AssignToShotItem(TShotItem &item) const
{
  if (IsShotNull())
    item.SetEmpty(true);
  else
    item.SetValue(GetShot());
  item.InnerTen = GetInnerTen();
  if (IsDurationNull())
    item.ClearDuration();
  else
    item.SetDuration(GetDuration());
  // A position needs both offsets; if either is NULL the item gets no position at all.
  if (IsXoffsetNull() || IsYoffsetNull())
    item.ClearPosition();
  else
  {
    item.SetXOffset(GetXoffset());
    item.SetYOffset(GetYoffset());
  }
}

void TVnClipboardShot::AssignFromFinalShot(const TFwCustomObject &row)
{
  const TFwFieldList &fields = GetFieldList();
  // Walks this shot's own fields, so row fields without a match are ignored and shot fields the
  // row lacks keep their values.
  for (int i = 0; i < fields.GetCount(); ++i)
  {
    TFwCustomField &field = fields.GetField(i);
    if (const TFwCustomField *source = RowField(row, field.GetName()))
      field.SetValue(source->IsNull() ? QVariant() : source->GetValue());
  }
}

void TVnClipboardShot::AssignToFinalShot(TFwCustomObject &row) const
{
  // ShotNumber is not written, so the row keeps its own numbering.
  for (const char *name : {"Shot", "XOffset", "YOffset", "Duration", "InnerTen"})
  {
    const QString fieldName = QString::fromLatin1(name);
    const TFwCustomField &source = FieldByName(fieldName);
    row.FieldByName(fieldName).SetValue(source.IsNull() ? QVariant() : source.GetValue());
  }
}

// ---- TVnClipboardShots -----------------------------------------------------------

TVnClipboardShot *TVnClipboardShots::Add()
{
  FItems.push_back(std::make_unique<TVnClipboardShot>());
  return FItems.back().get();
}

QString TVnClipboardShots::SaveToHTML() const
{
  TCvSimpleXMLWriter writer;
  writer.StartElement(QStringLiteral("table"));
  writer.StartElement(QStringLiteral("tr"));
  // One cell per shot in a single table row; the cell text and the Shot attribute carry the same
  // value with at most two decimals.
  for (int i = 0; i < GetCount(); ++i)
  {
    const TVnClipboardShot &shot = *GetItem(i);
    const QString value = Fixed("#0.##", shot.GetShot());
    writer.StartElementValue(QStringLiteral("td"), value);
    // Number is the zero-based position in the list, not ShotNumber, and LoadFromHTML does not
    // read it back.
    writer.AddAttribute(QStringLiteral("Number"), QString::number(i));
    if (!shot.IsXoffsetNull())
      writer.AddAttribute(QStringLiteral("XOffset"), Fixed("#0.#####", shot.GetXoffset()));
    if (!shot.IsYoffsetNull())
      writer.AddAttribute(QStringLiteral("YOffset"), Fixed("#0.#####", shot.GetYoffset()));
    if (!shot.IsInnerTenNull())
      writer.AddAttribute(QStringLiteral("InnerTen"), shot.GetInnerTen() ? QStringLiteral("1") : QStringLiteral("0"));
    writer.AddAttribute(QStringLiteral("Shot"), value);
    if (!shot.IsDurationNull())
      writer.AddAttribute(QStringLiteral("Duration"), Fixed("#0.#########", shot.GetDuration()));
    writer.EndElement();
  }
  writer.EndElement();
  writer.EndElement();
  // The writer's output starts with an XML declaration; it and the blanks after it are cut so the
  // fragment begins with the table element.
  QString xml = QString::fromUtf8(writer.SaveToBytes());
  const qsizetype declarationEnd = xml.indexOf(QStringLiteral("?>"));
  if (declarationEnd >= 0)
    xml.remove(0, declarationEnd + 2);
  while (!xml.isEmpty() && xml.front().isSpace())
    xml.remove(0, 1);
  return QString::fromLatin1(VnClipboardShotsMarker) + xml + QStringLiteral("\r\n");
}

void TVnClipboardShots::LoadFromHTML(const QString &fragment)
{
  // The declaration is put back in front so the reader gets a whole UTF-8 document; the size limit
  // is checked on these bytes.
  const QByteArray data = (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + fragment).toUtf8();
  if (data.size() > VnClipboardMaxFragmentSize)
    throw Exception(GetMessageText(QStringLiteral("ClipboardShotsTooLarge"),
                                   QStringLiteral("De schoten op het klembord zijn te groot om te lezen.")));
  TCvSimpleXMLReader reader;
  reader.LoadFromBytes(data);
  const TCvSimpleXMLElement &root = reader.Root();
  // A root other than table is not an error; the call simply adds nothing.
  if (root.Name().compare(QStringLiteral("table"), Qt::CaseInsensitive) != 0)
    return;
  // Read into a list of our own first: a value that cannot be read adds
  // nothing to the caller's list.
  TVnClipboardShots read;
  for (int r = 0; r < root.Children().GetCount(); ++r)
  {
    const TCvSimpleXMLElement &row = *root.Children().GetItem(r);
    if (row.Name().compare(QStringLiteral("tr"), Qt::CaseInsensitive) != 0)
      continue;
    for (int c = 0; c < row.Children().GetCount(); ++c)
    {
      const TCvSimpleXMLElement &cell = *row.Children().GetItem(c);
      if (cell.Name().compare(QStringLiteral("td"), Qt::CaseInsensitive) != 0)
        continue;
      TVnClipboardShot &shot = *read.Add();
      // Attribute names match without regard to case, and unknown ones, Number included, are
      // skipped. A value StrToFloat cannot read raises while only the local list holds shots.
      for (int a = 0; a < cell.Attributes().GetCount(); ++a)
      {
        const TCvSimpleXMLAttribute &attribute = *cell.Attributes().GetItem(a);
        const QString &name = attribute.Name;
        if (name.compare(QStringLiteral("InnerTen"), Qt::CaseInsensitive) == 0)
          shot.SetInnerTen(attribute.Value == QStringLiteral("1"));
        else if (name.compare(QStringLiteral("Shot"), Qt::CaseInsensitive) == 0)
          shot.SetShot(StrToFloat(attribute.Value, FixedFormatSettings()));
        else if (name.compare(QStringLiteral("XOffset"), Qt::CaseInsensitive) == 0)
          shot.SetXoffset(StrToFloat(attribute.Value, FixedFormatSettings()));
        else if (name.compare(QStringLiteral("YOffset"), Qt::CaseInsensitive) == 0)
          shot.SetYoffset(StrToFloat(attribute.Value, FixedFormatSettings()));
        else if (name.compare(QStringLiteral("Duration"), Qt::CaseInsensitive) == 0)
          shot.SetDuration(StrToFloat(attribute.Value, FixedFormatSettings()));
      }
    }
  }
  // The shots move over only after every cell has been read, and go behind any shots the caller's
  // list already had.
  for (auto &item : read.FItems)
    FItems.push_back(std::move(item));
}

// ---- The "HTML Format" text -------------------------------------------------------

QByteArray VnBuildHtmlFormatText(const QString &fragment)
{
  // The fragment is counted in UTF-8 bytes, since the header's offsets are byte offsets.
  const QByteArray body = fragment.toUtf8() + QByteArrayLiteral("\r\n");
  // Five header lines of fixed length: 81 bytes with their line ends.
  const QByteArray headerStart = QByteArrayLiteral("Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\n"
                                                   "StartFragment:000081\r\nEndFragment:");
  // The header part, six digits and a CR LF make 81 bytes, so a fragment of 3 bytes gives a body
  // of 5 and a total of 86, written as EndFragment:000086; %.6lld pads to six digits to keep the
  // header length fixed.
  const qsizetype total = headerStart.size() + 6 + 2 + body.size();
  return headerStart + QString::asprintf("%.6lld", static_cast<long long>(total)).toLatin1() +
         QByteArrayLiteral("\r\n") + body;
}

QString VnExtractShotsFragment(const QString &text)
{
  const QString marker = QString::fromLatin1(VnClipboardShotsMarker);
  const qsizetype at = text.indexOf(marker);
  // Without the marker the text holds no shots of this program, and the empty fragment makes
  // GetShots read nothing.
  if (text.isEmpty() || at < 0)
    return {};
  QString fragment = text.mid(at + marker.size());
  // Line ends differ between systems: trim what trails the table, not a
  // fixed number of characters.
  while (!fragment.isEmpty() && (fragment.back().isSpace() || fragment.back() == QChar(0)))
    fragment.chop(1);
  return fragment;
}

// ---- TVnClipboard ----------------------------------------------------------------

void TVnClipboard::SetShots(const TVnClipboardShots &shots)
{
  // Returns before touching the clipboard, so copying an empty list leaves the earlier clipboard
  // content in place.
  if (shots.GetCount() == 0)
    return;
  QClipboard *clipboard = QGuiApplication::clipboard();
  if (!clipboard)
    throw Exception(GetMessageText(QStringLiteral("ClipboardNotAvailable"),
                                   QStringLiteral("Het klembord is niet beschikbaar.")));
  const TVnClipboardShot &first = *shots.GetItem(0);
  // Held by unique_ptr until setMimeData takes ownership, so the data is freed if building it
  // throws.
  auto data = std::make_unique<QMimeData>();
  data->setData(KHtmlMime, shots.SaveToHTML().toUtf8());
  // The plain text is the first shot's value with one decimal, or empty when that shot has no
  // value.
  data->setText(first.IsShotNull() ? QString() : Fixed("#0.#", first.GetShot()));
  clipboard->setMimeData(data.release());
}

void TVnClipboard::GetShots(TVnClipboardShots &shots)
{
  QClipboard *clipboard = QGuiApplication::clipboard();
  if (!clipboard)
    return;
  const QMimeData *data = clipboard->mimeData();
  if (!data || !data->hasFormat(KHtmlMime))
    return;
  const QByteArray bytes = data->data(KHtmlMime);
  // Checked on the raw bytes before they are decoded, so an oversized clipboard text is refused
  // early.
  if (bytes.size() > VnClipboardMaxFragmentSize)
    throw Exception(GetMessageText(QStringLiteral("ClipboardShotsTooLarge"),
                                   QStringLiteral("De schoten op het klembord zijn te groot om te lezen.")));
  const QString fragment = VnExtractShotsFragment(QString::fromUtf8(bytes));
  if (fragment.isEmpty())
    return;
  shots.LoadFromHTML(fragment);
}

void TVnClipboard::SetAsText(const QString &text)
{
  if (QClipboard *clipboard = QGuiApplication::clipboard())
    clipboard->setText(text);
}

// A function-local static, so the program has one instance, made on first use.
TVnClipboard &VnClipboard()
{
  static TVnClipboard clipboard;
  return clipboard;
}
