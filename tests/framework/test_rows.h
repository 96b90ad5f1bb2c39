#pragma once

// Table classes used by the framework tests, declared the way the system's
// table classes are.

#include "framework/container.h"
#include "framework/stream_fields.h"
#include "framework/triggers.h"

#include <QStringList>

// One shot of a total: a composite key, declared out of alphabetical order.
class TTestShot : public TFwCustomObject
{
  FW_CLASS(TTestShot)

public:
  TTestShot() { SetName(QStringLiteral("Shots")); }

  int GetShotNumber() const { return FieldByName(u"ShotNumber").GetAsInteger(); }
  void SetShotNumber(int v) { FieldByName(u"ShotNumber").SetAsInteger(v); }
  double GetShot() const { return FieldByName(u"Shot").GetAsFloat(); }
  void SetShot(double v) { FieldByName(u"Shot").SetAsFloat(v); }
  void SetKey(int participant, int total, int shot)
  {
    FieldByName(u"ParticipantID").SetAsInteger(participant);
    FieldByName(u"TotalNumber").SetAsInteger(total);
    FieldByName(u"ShotNumber").SetAsInteger(shot);
  }

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("ParticipantID"), true);
    f.Add<TFwIntegerField>(QStringLiteral("TotalNumber"), true);
    f.Add<TFwIntegerField>(QStringLiteral("ShotNumber"), true);
    f.Add<TFwNumberField>(QStringLiteral("Shot"), false, 8, 2);
    f.Add<TFwBooleanField>(QStringLiteral("InnerTen"), false, quint8(3));
    f.Add<TFwNumberField>(QStringLiteral("Xoffset"), false, 8, 2);
    f.Add<TFwNumberField>(QStringLiteral("Yoffset"), false, 8, 2);
    f.Add<TFwDateTimeField>(QStringLiteral("Duration"), false)->SetFormat(QStringLiteral("hh:nn:ss.zzz"));
  }
};

// A total with a generated key and its shots as a relation, as a business
// object with child rows declares them.
class TTestTotal : public TFwCustomObject
{
  FW_CLASS(TTestTotal)

public:
  TTestTotal()
  {
    SetName(QStringLiteral("Totals"));
    GetTriggers().AddTrigger(
        QStringLiteral("AutoIncrementPK"),
        std::make_unique<TFwSequenceTrigger>(QStringLiteral("TotalID"), QStringLiteral("GEN_TOTALID"), 1));
    GetRelations().AddRelation(QStringLiteral("Shots"), FwClassOf<TTestShot>(),
                               {QStringLiteral("ParticipantID"), QStringLiteral("TotalNumber")},
                               {QStringLiteral("ParticipantID"), QStringLiteral("TotalNumber")},
                               QStringLiteral("ShotNumber ASC"));
  }

  TFwCustomContainer &Shots() { return *GetRelations().RelationByName(u"Shots")->GetContainer(); }
  void SetKeys(int total, int participant, int number)
  {
    FieldByName(u"TotalID").SetAsInteger(total);
    FieldByName(u"ParticipantID").SetAsInteger(participant);
    FieldByName(u"TotalNumber").SetAsInteger(number);
  }
  TTestShot *AddShot(int shotNumber, double value)
  {
    auto *shot = Shots().AddAs<TTestShot>();
    shot->SetKey(FieldByName(u"ParticipantID").GetAsInteger(), FieldByName(u"TotalNumber").GetAsInteger(),
                 shotNumber);
    shot->SetShot(value);
    return shot;
  }

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("TotalID"), true);
    f.Add<TFwIntegerField>(QStringLiteral("ParticipantID"), false);
    f.Add<TFwIntegerField>(QStringLiteral("TotalNumber"), false);
    f.Add<TFwNumberField>(QStringLiteral("Total"), false, 8, 2);
    f.Add<TFwStringField>(QStringLiteral("Comment"), false, 0);
  }
};
