#pragma once

// The building blocks of the schema version steps, which are spread over
// schema_steps_<major version>.cpp so that no single file holds them all (one
// initializer of every step was by far the slowest file of the build). Only
// those files include this header.

#include <QString>
#include <QStringList>

#include <vector>

#include "app/schema_steps.h"

namespace SchemaStepBuilders
{
using Ref = TSchemaRefAction;
using M = TSchemaTriggerMoment;
using E = TSchemaTriggerEvent;

// Appends a version's step: step(tenths, {actions...}), in order of version.
class TStepList
{
public:
  explicit TStepList(std::vector<TSchemaVersionStep> &steps) : FSteps(steps) {}
  void operator()(int tenths, std::vector<TSchemaAction> actions) const
  {
    FSteps.push_back(TSchemaVersionStep{tenths, std::move(actions)});
  }

private:
  std::vector<TSchemaVersionStep> &FSteps;
};

// The steps of one major version (1.1 to 1.9, 2.0 to 2.9, ..., 5.0 to 5.8),
// appended in order.
void AddSteps1(std::vector<TSchemaVersionStep> &steps);
void AddSteps2(std::vector<TSchemaVersionStep> &steps);
void AddSteps3(std::vector<TSchemaVersionStep> &steps);
void AddSteps4(std::vector<TSchemaVersionStep> &steps);
void AddSteps5(std::vector<TSchemaVersionStep> &steps);

// "<name> INTEGER NOT NULL" and "<name> INTEGER", the commonest column clauses.
QString IntegerNotNullColumn(const char *name);
QString IntegerColumn(const char *name);

// Clauses of a CREATE TABLE statement.
QString PrimaryKeyClause(const QString &name, const QStringList &columns);
QString UniqueClause(const QString &name, const QStringList &columns);
QString ForeignKeyClause(const QString &name, const QStringList &columns, const QString &parent,
                         const QStringList &parentColumns, Ref onDelete = Ref::Cascade,
                         Ref onUpdate = Ref::Cascade);
// Shots of the import queue, of finals and of series share one layout.
QStringList ShotColumns(bool innerTenNotNull);

// One action each (see TSchemaActionKind).
TSchemaAction CreateTable(const QString &table, const QStringList &clauses);
// A column without default; nullable unless notNull.
TSchemaAction Column(const QString &table, const QString &column, const QString &type, bool notNull = false);
// A column with a default; every NOT NULL column added to a table that may
// hold rows has one, so existing rows read the default.
TSchemaAction ColumnWithDefault(const QString &table, const QString &column, const QString &type,
                                const QString &defaultText, bool notNull);
TSchemaAction MakeNullable(const QString &table, const QString &column);
TSchemaAction MakeNotNull(const QString &table, const QString &column);
TSchemaAction ForeignKey(const QString &name, const QString &child, const QStringList &columns,
                         const QString &parent, const QStringList &parentColumns, Ref onDelete = Ref::Cascade,
                         Ref onUpdate = Ref::Cascade);
TSchemaAction Unique(const QString &name, const QString &table, const QStringList &columns);
TSchemaAction PrimaryKey(const QString &name, const QString &table, const QStringList &columns);
TSchemaAction DropConstraint(const QString &name, const QString &table);
TSchemaAction Index(const QString &name, const QString &table, const QStringList &columns, bool unique,
                    bool descending);
TSchemaAction Generator(const QString &name);
TSchemaAction RaiseGenerator(const QString &name, qint64 minimum);
TSchemaAction Trigger(const QString &name, const QString &table, const QString &body,
                      TSchemaTriggerMoment moment, TSchemaTriggerEvent event, int position);
TSchemaAction DropTableIfExists(const QString &name);
TSchemaAction DropProcedure(const QString &name);
TSchemaAction CreateProcedure(const QString &name, const QString &text);
TSchemaAction Run(const QString &statement);

// The procedures that give the competition licence of a club or a shooter.
QString ClubLicensesProcedure();
QString ShooterLicensesProcedure();
// The trigger body that marks a participant's total as modified.
QString TotalsModifiedBody(const QString &row);

} // namespace SchemaStepBuilders
