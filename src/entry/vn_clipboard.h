#pragma once

// Shots on the clipboard, so that they can be copied from one shot list and
// pasted into another, also between two running copies of the program. The
// shots travel as a small HTML table marked by a comment, so the program
// recognises its own data; a plain text (the first shot's value) goes beside
// it for text editors.

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include "framework/custom_object.h"

class TShotItem;

// The comment in front of the table of shots.
inline constexpr const char *VnClipboardShotsMarker = "<!-- Vinter shots -->";
// A fragment larger than this comes from no copy of shots; it is refused.
inline constexpr int VnClipboardMaxFragmentSize = 4 * 1024 * 1024;

// One shot in transit; never stored in the database.
class TVnClipboardShot : public TFwCustomObject
{
  FW_CLASS(TVnClipboardShot)

public:
  TVnClipboardShot();

  int GetShotNumber() const { return FW_FIELD(u"ShotNumber").GetAsInteger(); }
  void SetShotNumber(int value) { FW_FIELD(u"ShotNumber").SetAsInteger(value); }
  double GetShot() const { return FW_FIELD(u"Shot").GetAsFloat(); }
  void SetShot(double value) { FW_FIELD(u"Shot").SetAsFloat(value); }
  double GetXoffset() const { return FW_FIELD(u"Xoffset").GetAsFloat(); }
  void SetXoffset(double value) { FW_FIELD(u"Xoffset").SetAsFloat(value); }
  double GetYoffset() const { return FW_FIELD(u"Yoffset").GetAsFloat(); }
  void SetYoffset(double value) { FW_FIELD(u"Yoffset").SetAsFloat(value); }
  bool GetInnerTen() const { return FW_FIELD(u"InnerTen").GetAsBoolean(); }
  void SetInnerTen(bool value) { FW_FIELD(u"InnerTen").SetAsBoolean(value); }
  // Fraction of a day.
  double GetDuration() const { return FW_FIELD(u"Duration").GetAsDateTime(); }
  void SetDuration(double value) { FW_FIELD(u"Duration").SetAsDateTime(value); }

  bool IsShotNull() const { return FW_FIELD(u"Shot").IsNull(); }
  bool IsXoffsetNull() const { return FW_FIELD(u"Xoffset").IsNull(); }
  bool IsYoffsetNull() const { return FW_FIELD(u"Yoffset").IsNull(); }
  bool IsInnerTenNull() const { return FW_FIELD(u"InnerTen").IsNull(); }
  bool IsDurationNull() const { return FW_FIELD(u"Duration").IsNull(); }

  // Value, inner ten, duration and position of an in-memory shot; an item
  // without position or duration leaves those NULL (and gives none back).
  void AssignFromShotItem(const TShotItem &item);
  void AssignToShotItem(TShotItem &item) const;
  // From a final shot or final shoot-off shot row: every field of this shot
  // takes the row's field of the same name (without regard to case).
  void AssignFromFinalShot(const TFwCustomObject &row);
  // To such a row: Shot, XOffset, YOffset, Duration and InnerTen, NULL
  // included.
  void AssignToFinalShot(TFwCustomObject &row) const;

protected:
  void DefineFields(TFwFieldList &fields) override;
  void InitFields(TFwFieldList &fields) override;
};

// Shots in shot order.
class TVnClipboardShots
{
public:
  TVnClipboardShot *Add();
  int GetCount() const { return static_cast<int>(FItems.size()); }
  TVnClipboardShot *GetItem(int index) const { return FItems.at(static_cast<size_t>(index)).get(); }
  void Clear() { FItems.clear(); }

  // The marker followed by the table of the shots, ended by a line break.
  // Numbers use "." whatever the user's locale.
  QString SaveToHTML() const;
  // Appends the shots of a fragment (the text after the marker). A fragment
  // that does not parse, or with a value that is no number, raises and adds
  // nothing; a root that is not a table adds nothing.
  void LoadFromHTML(const QString &fragment);

private:
  std::vector<std::unique_ptr<TVnClipboardShot>> FItems;
};

// The text of the registered clipboard format "HTML Format" (version 0.9)
// around a fragment: five header lines (81 bytes with their line ends), then
// the fragment and a final CR LF; EndFragment is the byte length of it all.
QByteArray VnBuildHtmlFormatText(const QString &fragment);
// The text after the marker, with trailing line breaks and blanks removed;
// an empty text when there is no marker. The format's header lines may or may
// not be in front.
QString VnExtractShotsFragment(const QString &text);

// The clipboard of the program. It holds no state.
class TVnClipboard
{
public:
  // Puts the shots on the clipboard (the table as HTML, the first shot's
  // value as plain text); an empty list leaves the clipboard untouched.
  void SetShots(const TVnClipboardShots &shots);
  // Appends the shots of the clipboard; nothing when it holds no shots of
  // this program. Data with the marker that cannot be read raises, and adds
  // nothing.
  void GetShots(TVnClipboardShots &shots);
  void SetAsText(const QString &text);
};

TVnClipboard &VnClipboard();
