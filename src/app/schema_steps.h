#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The schema versions 1.1 to 5.8 that the metadata manager walks through on
// every connect, as plain data: per version the ordered list of actions that
// bring a database of the previous version to this one. Nothing here touches
// a database; schema_statements.h turns an action into its existence check
// and the statement to run.

// What an action does. Every kind but RunStatement comes with an existence
// check against the system tables, so that a step that was half applied by
// hand, or is run again after a failure, does no harm.
//
// All actions of a step run in the step's one transaction. Firebird refuses
// DML on a table or column created by DDL earlier in the same uncommitted
// transaction, so no step changes data in an object that it creates itself:
// a column that must be filled is added by one step and filled by the next.
enum class TSchemaActionKind
{
  CreateTable,        // Name; Text = the CREATE TABLE statement. Skipped when the table exists.
  AddOrAlterColumn,   // Table, Columns[0]; Text = the type; NotNull, Unique, HasDefault and DefaultText
                      // are the add-time options. ALTER ... TYPE when the column exists.
  MakeColumnNullable, // Table, Columns[0]. Only when the column is NOT NULL.
  MakeColumnNotNull,  // Table, Columns[0]. Only when the column is nullable; its rows must be filled.
  ForeignKey,         // Name, Table (child), Columns, ParentTable, ParentColumns, OnDelete, OnUpdate.
  UniqueConstraint,   // Name, Table, Columns.
  PrimaryKey,         // Name, Table, Columns.
  DropConstraint,     // Name, Table. Only when the constraint exists.
  Index,              // Name, Table, Columns, Unique, Descending.
  Generator,          // Name.
  RaiseGenerator,     // Name, Minimum. Only when the generator exists; never lowers it.
  Trigger,            // Name, Table, Text = the body, Moment, Event, Position. Runs as a script.
  DropTableIfExists,  // Name. Only when the table exists.
  DropProcedure,      // Name. Only when the procedure exists.
  CreateProcedure,    // Name; Text = the whole CREATE PROCEDURE text. Only when missing; runs as a script.
  RunStatement,       // Text, run as it is (data fixes and the column rename).
};

// Referential action of a foreign key; the numbers are those the upgrade
// writes in its failure texts' statements (0 NO ACTION ... 3 SET DEFAULT).
enum class TSchemaRefAction
{
  NoAction = 0,
  Cascade = 1,
  SetNull = 2,
  SetDefault = 3,
};

enum class TSchemaTriggerMoment
{
  After = 0,
  Before = 1,
};

enum class TSchemaTriggerEvent
{
  Delete = 0,
  Insert = 1,
  Update = 2,
};

struct TSchemaAction
{
  TSchemaActionKind Kind = TSchemaActionKind::RunStatement;
  QString Name;              // table, constraint, index, generator, trigger or procedure name
  QString Table;             // the table the action works on
  QStringList Columns;       // column(s) of the table
  QString ParentTable;       // foreign key: the referenced table
  QStringList ParentColumns; // foreign key: the referenced columns
  QString Text;              // statement, column type, trigger body or procedure text
  bool NotNull = false;
  bool Unique = false;
  bool Descending = false;
  bool HasDefault = false;
  QString DefaultText; // the default as SQL text ("''", "0", "NULL")
  TSchemaRefAction OnDelete = TSchemaRefAction::Cascade;
  TSchemaRefAction OnUpdate = TSchemaRefAction::Cascade;
  qint64 Minimum = 0;
  TSchemaTriggerMoment Moment = TSchemaTriggerMoment::After;
  TSchemaTriggerEvent Event = TSchemaTriggerEvent::Insert;
  int Position = 0;
};

struct TSchemaVersionStep
{
  int VersionTenths = 0; // 11 for version 1.1, 20 for 2.0, 58 for 5.8
  std::vector<TSchemaAction> Actions;

  double Version() const { return VersionTenths / 10.0; }
};

// Every version step in ascending order of version.
const std::vector<TSchemaVersionStep> &SchemaVersionSteps();

// The highest schema version the program knows (5.8).
double LatestSchemaVersion();
