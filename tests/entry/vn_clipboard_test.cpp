// The shot clipboard: its fragment, the "HTML Format" text, reading back and
// the copies between clipboard shots and the program's shot objects.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>

#include "entry/vn_clipboard.h"
#include "framework/exceptions.h"
#include "model/final_shoot_off_shot_bo.h"
#include "model/final_shot_bo.h"
#include "scoring/shot_item.h"

namespace vn_clipboard_test
{

namespace
{
// The first shot sets every field. The second sets only its value, so its offsets stay null and
// leave no attributes in the fragment.
void TwoShots(TVnClipboardShots &shots)
{
  TVnClipboardShot *first = shots.Add();
  first->SetShot(10.4);
  first->SetXoffset(-0.5);
  first->SetYoffset(1.25);
  first->SetInnerTen(true);
  TVnClipboardShot *second = shots.Add();
  second->SetShot(9);
}

// The attributes follow the order Number, XOffset, YOffset, InnerTen, Shot. Number counts from 0,
// the value is repeated as cell text and the fragment ends in CR LF.
const QString KTwoShotFragment = QStringLiteral(
    "<!-- Vinter shots --><table><tr><td Number=\"0\" XOffset=\"-0.5\" YOffset=\"1.25\" InnerTen=\"1\" "
    "Shot=\"10.4\">10.4</td><td Number=\"1\" InnerTen=\"0\" Shot=\"9\">9</td></tr></table>\r\n");

// Switches the process locale to one with a decimal comma for one test.
class CommaLocale
{
public:
  // The previous default locale is restored in the destructor, so it comes back even when an
  // ASSERT leaves the test early.
  CommaLocale() : FPrevious(QLocale()) { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }
  ~CommaLocale() { QLocale::setDefault(FPrevious); }

private:
  QLocale FPrevious;
};
} // namespace

TEST(VnClipboardTest, FragmentOfTwoShotsHasTheAttributesInOrder)
{
  TVnClipboardShots shots;
  TwoShots(shots);
  EXPECT_EQ(shots.SaveToHTML(), KTwoShotFragment);
  CommaLocale comma;
  // The fragment is the same under a decimal comma, so numbers are written with a point whatever
  // the locale.
  EXPECT_EQ(shots.SaveToHTML(), KTwoShotFragment);
}

TEST(VnClipboardTest, HtmlFormatTextCountsItsBytes)
{
  // A fragment that makes a text of 236 bytes: 81 header bytes, 153 bytes
  // of fragment and the final CR LF.
  const QString fragment = QStringLiteral("<!-- Vinter shots -->") + QString(153 - 21, u'x');
  const QByteArray text = VnBuildHtmlFormatText(fragment);
  EXPECT_EQ(text.size(), 236);
  // The offsets are zero-padded to six digits and StartHTML and EndHTML are -1. EndFragment equals
  // the whole length, 236, the final CR LF included.
  EXPECT_EQ(text.left(81), QByteArray("Version:0.9\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:000081\r\n"
                                      "EndFragment:000236\r\n"));
  EXPECT_EQ(text.mid(81, 21), QByteArray("<!-- Vinter shots -->"));
  EXPECT_TRUE(text.endsWith("x\r\n"));
  // Reading finds the marker with and without the header lines.
  EXPECT_EQ(VnExtractShotsFragment(QString::fromUtf8(text)), QString(132, u'x'));
  EXPECT_EQ(VnExtractShotsFragment(fragment + QStringLiteral("\n \r\n")), QString(132, u'x'));
  EXPECT_EQ(VnExtractShotsFragment(QStringLiteral("<table><tr><td>9</td></tr></table>")), QString());
}

TEST(VnClipboardTest, FragmentReadsBackIncludingAMissingAttribute)
{
  // Reading is checked under a decimal comma: "10.4" and "-0.5" must still be read with a point.
  CommaLocale comma;
  TVnClipboardShots shots;
  shots.LoadFromHTML(VnExtractShotsFragment(KTwoShotFragment) +
                     QStringLiteral("")); // as taken from the clipboard
  ASSERT_EQ(shots.GetCount(), 2);
  EXPECT_DOUBLE_EQ(shots.GetItem(0)->GetShot(), 10.4);
  EXPECT_DOUBLE_EQ(shots.GetItem(0)->GetXoffset(), -0.5);
  EXPECT_DOUBLE_EQ(shots.GetItem(0)->GetYoffset(), 1.25);
  EXPECT_TRUE(shots.GetItem(0)->GetInnerTen());
  // Attributes that are missing read as null offsets and InnerTen as false.
  EXPECT_TRUE(shots.GetItem(1)->IsXoffsetNull());
  EXPECT_TRUE(shots.GetItem(1)->IsYoffsetNull());
  EXPECT_FALSE(shots.GetItem(1)->GetInnerTen());

  TVnClipboardShots bare;
  bare.LoadFromHTML(QStringLiteral("<table><tr><td/></tr></table>"));
  ASSERT_EQ(bare.GetCount(), 1);
  EXPECT_TRUE(bare.GetItem(0)->IsShotNull());
  EXPECT_TRUE(bare.GetItem(0)->IsXoffsetNull());
  EXPECT_TRUE(bare.GetItem(0)->IsDurationNull());
  TShotItem item;
  // A shot without offsets gives the item NoPosition, and one without a value makes it Empty.
  bare.GetItem(0)->AssignToShotItem(item);
  EXPECT_TRUE(item.NoPosition);
  EXPECT_TRUE(item.Empty);

  // Another root adds nothing.
  TVnClipboardShots other;
  // A root other than table adds no shots and throws nothing, unlike the broken cases below.
  other.LoadFromHTML(QStringLiteral("<div><tr><td Shot=\"9\"/></tr></div>"));
  EXPECT_EQ(other.GetCount(), 0);
}

TEST(VnClipboardTest, ABrokenFragmentAddsNothingAndSaysSo)
{
  const struct
  {
    const char *Name;
    QString Fragment;
  } cases[] = {
      {"not well-formed", QStringLiteral("<table><tr><td Shot=\"9\"></tr>")},
      {"value no number", QStringLiteral("<table><tr><td Shot=\"9\"/><td Shot=\"tien\"/></tr></table>")},
      {"entity declared", QStringLiteral("<!DOCTYPE table [<!ENTITY a \"aaaa\">]><table>&a;</table>")},
      {"oversized", QStringLiteral("<table><tr>") + QString(VnClipboardMaxFragmentSize, u' ') +
                        QStringLiteral("</tr></table>")},
  };
  for (const auto &c : cases)
  {
    TVnClipboardShots shots;
    shots.Add()->SetShot(7);
    EXPECT_THROW(shots.LoadFromHTML(c.Fragment), Exception) << c.Name;
    // The list still holds its one earlier shot, so a failed load leaves the list as it was.
    EXPECT_EQ(shots.GetCount(), 1) << c.Name;
  }
}

TEST(VnClipboardTest, CopyAndPasteThroughTheClipboardKeepsEverything)
{
  // The test uses the real system clipboard of the running application.
  QClipboard *clipboard = QGuiApplication::clipboard();
  ASSERT_NE(clipboard, nullptr);
  clipboard->setText(QStringLiteral("untouched"));

  // An empty list leaves the clipboard as it was.
  TVnClipboardShots none;
  VnClipboard().SetShots(none);
  EXPECT_EQ(clipboard->text(), QStringLiteral("untouched"));

  TShotItem source;
  source.SetValue(10.4);
  source.SetXOffset(-0.5);
  source.SetYOffset(1.25);
  source.InnerTen = true;
  // The tiny duration checks that precision survives the round trip, to within 1e-9.
  source.SetDuration(0.000123456);
  TShotItem plain;
  plain.SetValue(9);
  TVnClipboardShots shots;
  shots.Add()->AssignFromShotItem(source);
  shots.Add()->AssignFromShotItem(plain);
  {
    // Shots are written under a decimal comma and read back under the default locale.
    CommaLocale comma;
    VnClipboard().SetShots(shots);
  }
  // The plain-text flavour holds only the first shot's value.
  EXPECT_EQ(clipboard->text(), QStringLiteral("10.4"));

  TVnClipboardShots pasted;
  VnClipboard().GetShots(pasted);
  ASSERT_EQ(pasted.GetCount(), 2);
  TShotItem first;
  TShotItem second;
  // The second item is filled beforehand so the test can show that a shot without position or
  // duration clears them, rather than leaving the old 1, 1 and 0.5.
  second.SetValue(3);
  second.SetXOffset(1);
  second.SetYOffset(1);
  second.SetDuration(0.5);
  pasted.GetItem(0)->AssignToShotItem(first);
  pasted.GetItem(1)->AssignToShotItem(second);
  EXPECT_DOUBLE_EQ(first.Value, 10.4);
  EXPECT_FALSE(first.NoPosition);
  EXPECT_DOUBLE_EQ(first.XOffset, -0.5);
  EXPECT_DOUBLE_EQ(first.YOffset, 1.25);
  EXPECT_TRUE(first.InnerTen);
  EXPECT_FALSE(first.DurationNull);
  EXPECT_NEAR(first.Duration, 0.000123456, 1e-9);
  EXPECT_DOUBLE_EQ(second.Value, 9);
  EXPECT_TRUE(second.NoPosition);
  EXPECT_TRUE(second.DurationNull);
  EXPECT_FALSE(second.InnerTen);

  // HTML of another program adds nothing.
  auto *foreign = new QMimeData;
  foreign->setHtml(QStringLiteral("<table><tr><td>9</td></tr></table>"));
  // The clipboard takes ownership of the QMimeData, so it is not deleted here. HTML without the
  // shot marker reads as zero shots.
  clipboard->setMimeData(foreign);
  TVnClipboardShots fromOther;
  VnClipboard().GetShots(fromOther);
  EXPECT_EQ(fromOther.GetCount(), 0);
}

TEST(VnClipboardTest, FinalShotRowsCopyBothWays)
{
  TFinalShotBO finalShot;
  finalShot.SetShotNumber(4);
  finalShot.SetShot(10.2);
  finalShot.SetXOffset(0.75);
  finalShot.SetYOffset(-1.5);
  finalShot.SetInnerTen(true);
  // A cleared duration on the final shot becomes a null duration on the clipboard shot.
  finalShot.ClearDuration();
  TVnClipboardShot shot;
  shot.AssignFromFinalShot(finalShot);
  EXPECT_EQ(shot.GetShotNumber(), 4);
  EXPECT_DOUBLE_EQ(shot.GetShot(), 10.2);
  EXPECT_DOUBLE_EQ(shot.GetXoffset(), 0.75);
  EXPECT_DOUBLE_EQ(shot.GetYoffset(), -1.5);
  EXPECT_TRUE(shot.GetInnerTen());
  EXPECT_TRUE(shot.IsDurationNull());

  TFinalShootOffShotBO shootOff;
  shootOff.SetShot(1);
  shootOff.SetXOffset(5);
  shootOff.SetYOffset(5);
  shootOff.SetDuration(0.25);
  TVnClipboardShot noPosition;
  noPosition.SetShot(8.7);
  // The shoot-off row had offsets and a duration. A clipboard shot with only a value sets them to
  // null and InnerTen to false.
  noPosition.AssignToFinalShot(shootOff);
  EXPECT_DOUBLE_EQ(shootOff.GetShot(), 8.7);
  EXPECT_TRUE(shootOff.IsXOffsetNull());
  EXPECT_TRUE(shootOff.IsYOffsetNull());
  EXPECT_TRUE(shootOff.FieldByName(u"Duration").IsNull());
  EXPECT_FALSE(shootOff.GetInnerTen());

  // Assigning the full shot back overwrites the value, the offsets and InnerTen on the same row.
  shot.AssignToFinalShot(shootOff);
  EXPECT_DOUBLE_EQ(shootOff.GetShot(), 10.2);
  EXPECT_DOUBLE_EQ(shootOff.GetXOffset(), 0.75);
  EXPECT_TRUE(shootOff.GetInnerTen());
}

} // namespace vn_clipboard_test
