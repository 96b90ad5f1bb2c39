#pragma once

// The installation's discipline codes: by target type (HaeringTRTLink), by
// the competition discipline's code (HaeringCDLink), and by code together
// with the number of shots (HaeringItemSettings), which also gives a
// shooting time and a series size. The Häring and the Intarso link both read
// them. The keys are natural: no generator.

#include "framework/container.h"
#include "framework/custom_object.h"

class THaeringTRTLinkWrapper : public TFwCustomObject
{
  FW_CLASS(THaeringTRTLinkWrapper)

public:
  THaeringTRTLinkWrapper();

  int GetTargetReaderTargetID() const { return FW_FIELD(u"TargetReaderTargetID").GetAsInteger(); }
  void SetTargetReaderTargetID(int value) { FW_FIELD(u"TargetReaderTargetID").SetAsInteger(value); }
  QString GetHaeringDisciplineCode() const { return FW_FIELD(u"HaeringDisciplineCode").GetAsString(); }
  void SetHaeringDisciplineCode(const QString &value)
  {
    FW_FIELD(u"HaeringDisciplineCode").SetAsString(value);
  }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class THaeringTRTLinkBO : public THaeringTRTLinkWrapper
{
  FW_CLASS(THaeringTRTLinkBO)
};

class THaeringTRTLinks : public TFwCustomContainer
{
  FW_CLASS(THaeringTRTLinks)

public:
  THaeringTRTLinks();

  THaeringTRTLinkBO *GetItem(int index) const { return ItemAs<THaeringTRTLinkBO>(index); }
  // The row of that target type; when there is none a new row with an empty
  // code is appended (not stored) and returned.
  THaeringTRTLinkBO &FindOrAdd(int targetType);
};

class THaeringCDLinkWrapper : public TFwCustomObject
{
  FW_CLASS(THaeringCDLinkWrapper)

public:
  THaeringCDLinkWrapper();

  QString GetDisciplineCode() const { return FW_FIELD(u"DisciplineCode").GetAsString(); }
  void SetDisciplineCode(const QString &value) { FW_FIELD(u"DisciplineCode").SetAsString(value); }
  QString GetHaeringDisciplineCode() const { return FW_FIELD(u"HaeringDisciplineCode").GetAsString(); }
  void SetHaeringDisciplineCode(const QString &value)
  {
    FW_FIELD(u"HaeringDisciplineCode").SetAsString(value);
  }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class THaeringCDLinkBO : public THaeringCDLinkWrapper
{
  FW_CLASS(THaeringCDLinkBO)
};

class THaeringCDLinks : public TFwCustomContainer
{
  FW_CLASS(THaeringCDLinks)

public:
  THaeringCDLinks();

  THaeringCDLinkBO *GetItem(int index) const { return ItemAs<THaeringCDLinkBO>(index); }
  // Codes are typed by hand and CHAR-padded by some imports: compared
  // without surrounding blanks and without regard to case.
  THaeringCDLinkBO *Find(const QString &code) const;
  THaeringCDLinkBO *Add() { return AddAs<THaeringCDLinkBO>(); }
};

class THaeringItemSettingWrapper : public TFwCustomObject
{
  FW_CLASS(THaeringItemSettingWrapper)

public:
  THaeringItemSettingWrapper();

  QString GetDisciplineCode() const { return FW_FIELD(u"DisciplineCode").GetAsString(); }
  void SetDisciplineCode(const QString &value) { FW_FIELD(u"DisciplineCode").SetAsString(value); }
  int GetShots() const { return FW_FIELD(u"Shots").GetAsInteger(); }
  void SetShots(int value) { FW_FIELD(u"Shots").SetAsInteger(value); }
  QString GetHaeringDisciplineCode() const { return FW_FIELD(u"HaeringDisciplineCode").GetAsString(); }
  void SetHaeringDisciplineCode(const QString &value)
  {
    FW_FIELD(u"HaeringDisciplineCode").SetAsString(value);
  }
  int GetShootingTime() const { return FW_FIELD(u"ShootingTime").GetAsInteger(); }
  void SetShootingTime(int value) { FW_FIELD(u"ShootingTime").SetAsInteger(value); }
  int GetSerieSize() const { return FW_FIELD(u"SerieSize").GetAsInteger(); }
  void SetSerieSize(int value) { FW_FIELD(u"SerieSize").SetAsInteger(value); }

protected:
  void DefineFields(TFwFieldList &fields) override;
};

class THaeringItemSettingBO : public THaeringItemSettingWrapper
{
  FW_CLASS(THaeringItemSettingBO)

public:
  // A NULL time or size means: the installation's own.
  bool IsShootingTimeNull() const { return FW_FIELD(u"ShootingTime").IsNull(); }
  void SetShootingTimeNull() { FW_FIELD(u"ShootingTime").Clear(); }
  bool IsSerieSizeNull() const { return FW_FIELD(u"SerieSize").IsNull(); }
  void SetSerieSizeNull() { FW_FIELD(u"SerieSize").Clear(); }
};

class THaeringItemSettings : public TFwCustomContainer
{
  FW_CLASS(THaeringItemSettings)

public:
  THaeringItemSettings();

  THaeringItemSettingBO *GetItem(int index) const { return ItemAs<THaeringItemSettingBO>(index); }
  // The setting of that code (compared as THaeringCDLinks::Find does) and
  // exactly that number of shots.
  THaeringItemSettingBO *Find(const QString &code, int shots) const;
};
