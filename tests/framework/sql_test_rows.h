#pragma once

// Table classes of the SQL transaction and Firebird layer tests: the real
// Shots and Totals tables of the installed schema, and tables the tests add
// to their copy of the template database (UibDatabaseTest::CreateTestTables).

#include "framework/container.h"
#include "framework/stream_fields.h"
#include "framework/triggers.h"

// A match shot of the installed Shots table.
class TSqlShot : public TFwCustomObject
{
  FW_CLASS(TSqlShot)

public:
  TSqlShot() { SetName(QStringLiteral("Shots")); }

  void SetKey(int participant, int total, int shot)
  {
    FieldByName(u"ParticipantID").SetAsInteger(participant);
    FieldByName(u"TotalNumber").SetAsInteger(total);
    FieldByName(u"ShotNumber").SetAsInteger(shot);
  }
  void SetValues(double shot, bool innerTen, double x, double y, TDateTime duration)
  {
    FieldByName(u"Shot").SetAsFloat(shot);
    FieldByName(u"InnerTen").SetAsBoolean(innerTen);
    FieldByName(u"Xoffset").SetAsFloat(x);
    FieldByName(u"Yoffset").SetAsFloat(y);
    FieldByName(u"Duration").SetAsDateTime(duration);
  }
  int GetShotNumber() const { return FieldByName(u"ShotNumber").GetAsInteger(); }
  double GetShot() const { return FieldByName(u"Shot").GetAsFloat(); }

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("ParticipantID"), true);
    f.Add<TFwIntegerField>(QStringLiteral("TotalNumber"), true);
    f.Add<TFwIntegerField>(QStringLiteral("ShotNumber"), true);
    f.Add<TFwNumberField>(QStringLiteral("Shot"), false, 3, 1);
    f.Add<TFwBooleanField>(QStringLiteral("InnerTen"), false, quint8(3));
    f.Add<TFwNumberField>(QStringLiteral("Xoffset"), false, 8, 4);
    f.Add<TFwNumberField>(QStringLiteral("Yoffset"), false, 8, 4);
    f.Add<TFwDateTimeField>(QStringLiteral("Duration"), false);
  }
};

// A total of the installed Totals table, with its shots as a relation.
class TSqlTotal : public TFwCustomObject
{
  FW_CLASS(TSqlTotal)

public:
  TSqlTotal()
  {
    SetName(QStringLiteral("Totals"));
    GetRelations().AddRelation(QStringLiteral("Shots"), FwClassOf<TSqlShot>(),
                               {QStringLiteral("ParticipantID"), QStringLiteral("TotalNumber")},
                               {QStringLiteral("ParticipantID"), QStringLiteral("TotalNumber")},
                               QStringLiteral("ShotNumber ASC"));
  }

  TFwCustomContainer &Shots() { return *GetRelations().RelationByName(u"Shots")->GetContainer(); }
  void SetKey(int participant, int total)
  {
    FieldByName(u"ParticipantID").SetAsInteger(participant);
    FieldByName(u"TotalNumber").SetAsInteger(total);
  }
  TSqlShot *AddShot(int shotNumber, double value)
  {
    auto *shot = Shots().AddAs<TSqlShot>();
    shot->SetKey(FieldByName(u"ParticipantID").GetAsInteger(), FieldByName(u"TotalNumber").GetAsInteger(),
                 shotNumber);
    shot->SetValues(value, false, 0, 0, 0);
    return shot;
  }

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("ParticipantID"), true);
    f.Add<TFwIntegerField>(QStringLiteral("TotalNumber"), true);
    f.Add<TFwBooleanField>(QStringLiteral("Completed"), false, quint8(3));
    f.Add<TFwDateTimeField>(QStringLiteral("BeginDatetime"), false);
  }
};

// One row of every column type the system stores (table FwRoundTrip).
class TRoundTripRow : public TFwCustomObject
{
  FW_CLASS(TRoundTripRow)

public:
  TRoundTripRow() { SetName(QStringLiteral("FwRoundTrip")); }

  TFwMemoryStreamField &Photo() { return static_cast<TFwMemoryStreamField &>(FieldByName(u"Photo")); }
  TFwMemoryStreamField &Packed() { return static_cast<TFwMemoryStreamField &>(FieldByName(u"Packed")); }

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwInt64Field>(QStringLiteral("ID"), true);
    f.Add<TFwBooleanField>(QStringLiteral("Flag"), false, quint8(3));
    f.Add<TFwBooleanField>(QStringLiteral("Native"), false, quint8(0));
    f.Add<TFwBooleanField>(QStringLiteral("CharFlag"), false, quint8(1));
    f.Add<TFwBooleanField>(QStringLiteral("TextFlag"), false, quint8(2));
    f.Add<TFwDateTimeField>(QStringLiteral("Stamp"), false);
    f.Add<TFwDateTimeField>(QStringLiteral("BirthDate"), false);
    f.Add<TFwDateTimeField>(QStringLiteral("Duration"), false);
    f.Add<TFwNumberField>(QStringLiteral("Shot"), false, 3, 1);
    f.Add<TFwNumberField>(QStringLiteral("Distance"), false, 8, 4);
    f.Add<TFwInt64Field>(QStringLiteral("Big"), false);
    f.Add<TFwIntegerField>(QStringLiteral("Amount"), false);
    f.Add<TFwStringField>(QStringLiteral("Name"), false, 60);
    f.Add<TFwMemoryStreamField>(QStringLiteral("Photo"), false);
    f.Add<TFwMemoryStreamField>(QStringLiteral("Packed"), true);
  }
};

// A tree node (table FwNodes): its children are nodes of the same class, so
// loading a node's children runs the very same SELECT text at every level
// while the level above still reads its rows.
class TNodeRow : public TFwCustomObject
{
  FW_CLASS(TNodeRow)

public:
  TNodeRow()
  {
    SetName(QStringLiteral("FwNodes"));
    GetRelations().AddRelation(QStringLiteral("Children"), FwClassOf<TNodeRow>(), {QStringLiteral("NodeID")},
                               {QStringLiteral("ParentID")}, QStringLiteral("NodeID ASC"));
  }

  TFwCustomContainer &Children() { return *GetRelations().RelationByName(u"Children")->GetContainer(); }
  int GetNodeID() const { return FieldByName(u"NodeID").GetAsInteger(); }

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("NodeID"), true);
    f.Add<TFwIntegerField>(QStringLiteral("ParentID"), false);
    f.Add<TFwStringField>(QStringLiteral("Name"), false, 40);
  }
};

// A node whose key comes from the generator GEN_NODEID when it is stored
// new, as the business objects' "AutoIncrementPK" trigger does it.
class TGeneratedNodeRow : public TNodeRow
{
  FW_CLASS(TGeneratedNodeRow)

public:
  TGeneratedNodeRow()
  {
    GetTriggers().AddTrigger(
        QStringLiteral("AutoIncrementPK"),
        std::make_unique<TFwSequenceTrigger>(QStringLiteral("NodeID"), QStringLiteral("GEN_NODEID"), 1));
  }
};

// A row without fields.
class TFieldlessRow : public TFwCustomObject
{
  FW_CLASS(TFieldlessRow)

public:
  TFieldlessRow() { SetName(QStringLiteral("FwNodes")); }

protected:
  void DefineFields(TFwFieldList &) override {}
};
