#pragma once

// One settings group of one competition: a container of CompetitionSettings
// rows selected by competition and group name, with typed reads and writes
// by key. A group class derives from it, names its group in its constructor,
// declares its keys with the macros below and then writes the values a new
// group starts with through its own setters:
//
//   class TIntervalSettings : public TCustomCompetitionSettings
//   {
//     FW_CLASS(TIntervalSettings)
//   public:
//     TIntervalSettings(); // SetSettingGroup("Interval"); SetIntervalNumber(5); ...
//     VINTER_INT_SETTING(IntervalNumber, 5)
//     VINTER_BOOL_SETTING(MarkAlwaysFirst, true)
//   };
//
// A key without getter (written once when the group is created) is written
// with SetBoolValue, SetIntValue, SetStringValue or SetPictureValue directly.
// A load replaces the rows with the stored ones, so a key without a stored
// row reads its getter default; a group that must show its created values
// when a load finds no row at all overrides AfterLoad and writes them there.

#include "framework/container.h"
#include "model/competition_setting_bo.h"

class TSettingPicture;

class TCustomCompetitionSettings : public TFwCustomContainer
{
  FW_CLASS(TCustomCompetitionSettings)

public:
  // Rows of TCompetitionSettingBO, competition 0, no group name.
  TCustomCompetitionSettings();

  // The container's assign of the rows, then the competition and group name
  // of a source that is a settings group (through their setters).
  void Assign(const TFwCustomContainer &source) override;

  int GetCompetitionID() const { return FCompetitionID; }
  // Nothing when unchanged; otherwise also writes it into every row held and
  // rebuilds the filter.
  void SetCompetitionID(int value);
  const QString &GetSettingGroup() const { return FSettingGroup; }
  // Nothing when unchanged; otherwise rebuilds the filter (the rows keep
  // their own SettingGroup).
  void SetSettingGroup(const QString &value);

  // The row's value, or the default when the group has no row for the key.
  // An integer reads the low 32 bits of ValueInt.
  bool GetBoolValue(QStringView key, bool defaultValue) const;
  int GetIntValue(QStringView key, int defaultValue) const;
  void GetStringValue(QStringView key, const QString &defaultValue, QString &value) const;
  QString GetStringValue(QStringView key, const QString &defaultValue) const;
  // The picture of the key's row (no picture when there is no row).
  TSettingPicture GetPictureValue(QStringView key) const;

  // Find the key's row or add one of the setter's type (a row found keeps
  // its type), then write the value into the column of the setter's type.
  void SetBoolValue(QStringView key, bool value);
  void SetIntValue(QStringView key, int value);
  void SetStringValue(QStringView key, const QString &value);
  // Stores "BMP", "GIF", "ICO", "JPG" or "EMF" with the picture's bytes;
  // no picture or a kind of any other sort stores "NONE" and a NULL blob.
  void SetPictureValue(QStringView key, const TSettingPicture *graphic);

  // The first row whose SettingName equals the key without regard to case.
  TCompetitionSettingBO *FindSetting(QStringView key) const;
  TCompetitionSettingBO *GetSetting(int index) const { return ItemAs<TCompetitionSettingBO>(index); }

  // The load filter: CompetitionID when above 0, SettingGroup when not
  // empty. With neither the group loads every row of the table.
  void UpdateFilter();
  // Every row new, so the next store inserts them all (a copied competition).
  void MarkAllNew();
  // True when any row is modified.
  bool IsModified() const;

protected:
  // The name under which a key is stored; groups that add a suffix to their
  // keys hide it with their own.
  static QStringView KeyOf(QStringView key) { return key; }

private:
  TCompetitionSettingBO &FindOrAdd(QStringView key, TSettingType type);

  int FCompetitionID = 0;
  QString FSettingGroup;
};

// Getter Get<Key> reading the default when the group has no row for the key,
// and setter Set<Key>, of a boolean, integer or text key.
#define VINTER_BOOL_SETTING(Key, GetterDefault)                                                              \
  bool Get##Key() const                                                                                      \
  {                                                                                                          \
    return GetBoolValue(KeyOf(u"" #Key), GetterDefault);                                                     \
  }                                                                                                          \
  void Set##Key(bool value)                                                                                  \
  {                                                                                                          \
    SetBoolValue(KeyOf(u"" #Key), value);                                                                    \
  }

#define VINTER_INT_SETTING(Key, GetterDefault)                                                               \
  int Get##Key() const                                                                                       \
  {                                                                                                          \
    return GetIntValue(KeyOf(u"" #Key), GetterDefault);                                                      \
  }                                                                                                          \
  void Set##Key(int value)                                                                                   \
  {                                                                                                          \
    SetIntValue(KeyOf(u"" #Key), value);                                                                     \
  }

#define VINTER_TEXT_SETTING(Key, GetterDefault)                                                              \
  QString Get##Key() const                                                                                   \
  {                                                                                                          \
    return GetStringValue(KeyOf(u"" #Key), QStringLiteral(GetterDefault));                                   \
  }                                                                                                          \
  void Set##Key(const QString &value)                                                                        \
  {                                                                                                          \
    SetStringValue(KeyOf(u"" #Key), value);                                                                  \
  }
