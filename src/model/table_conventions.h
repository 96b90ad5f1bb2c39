#pragma once

// What every table class and business object of the system does the same
// way: the field kinds and their declarations, the generated key and the
// creation and change stamps.

#include <QString>

class TFwCustomObject;
class TFwCustomTransactionObject;
class TFwFieldList;

// Field declarations: text fields have size 0, number fields size 8 with
// precision 2, booleans are stored as the integer 1 or 0, blobs are not
// compressed.
void AddIntegerField(TFwFieldList &fields, const QString &name, bool isKey = false);
void AddInt64Field(TFwFieldList &fields, const QString &name, bool isKey = false);
void AddNumberField(TFwFieldList &fields, const QString &name, bool isKey = false);
void AddBooleanField(TFwFieldList &fields, const QString &name, bool isKey = false);
void AddDateTimeField(TFwFieldList &fields, const QString &name, bool isKey = false);
void AddStringField(TFwFieldList &fields, const QString &name, bool isKey = false);
void AddMemoryStreamField(TFwFieldList &fields, const QString &name);
// The date-time column "Modified": the program (StampCreatedModified) or a
// database trigger sets it on every change of the row, so an UPDATE never
// compares it with its loaded value (see SetTableName).
void AddModifiedStampField(TFwFieldList &fields);

// Gives a table row its table name and WhereMode KeyAndModified: the UPDATE
// of a row loaded from the database also compares every column it changes
// with the value it loaded, so storing a stale copy is refused
// (EFwSQLUpdateConflict) instead of overwriting what another workstation
// committed since; two workstations that change different columns of one
// row both store.
void SetTableName(TFwCustomObject &row, const QString &table);

// The name under which a business object registers its key trigger.
inline const QString &AutoIncrementPKName()
{
  static const QString name = QStringLiteral("AutoIncrementPK");
  return name;
}

// The generator of a generated key column: "GEN_" and the column in capitals.
QString KeyGeneratorName(const QString &keyColumn);

// Registers the "AutoIncrementPK" trigger: a new row whose key is NULL or
// not positive takes the next value of the key's generator when stored.
void AddAutoIncrementPK(TFwCustomTransactionObject &object, const QString &keyColumn);

// Created := now for a new row, then Modified := now when any field of the
// row is modified (so a new row gets both). Runs in BeforeStore.
void StampCreatedModified(TFwCustomObject &row);
