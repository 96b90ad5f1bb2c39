#include "app/schema_statements.h"

#include "framework/number_format.h"

const char *const SchemaCollationQuery = "SELECT RDB$DEFAULT_COLLATE_NAME FROM RDB$CHARACTER_SETS WHERE "
                                         "RDB$CHARACTER_SET_NAME = :CHARACTER_SET_NAME";
const char *const SchemaCollationCharacterSet = "ISO8859_1";
const char *const SchemaCollationName = "DU_NL";
const char *const SchemaCollationStatement = "ALTER CHARACTER SET ISO8859_1 SET DEFAULT COLLATION DU_NL";

namespace
{

const QString CrLf = QStringLiteral("\r\n");

const char *const TableExistsQuery =
    "SELECT 1 AS F1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :RELATION_NAME";
const char *const ColumnExistsQuery = "SELECT 1 AS F1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                      ":RELATION_NAME and RDB$FIELD_NAME = :FIELD_NAME";
const char *const NullFlagQuery = "SELECT RDB$NULL_FLAG AS NULL_FLAG FROM RDB$RELATION_FIELDS WHERE "
                                  "RDB$RELATION_NAME = :RELATION_NAME and RDB$FIELD_NAME = :FIELD_NAME";
const char *const ConstraintExistsQuery =
    "SELECT 1 AS F1 FROM RDB$RELATION_CONSTRAINTS rc WHERE rc.RDB$CONSTRAINT_NAME = :CONSTRAINT_NAME";
const char *const IndexExistsQuery = "SELECT 1 AS F1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = :INDEX_NAME";
const char *const GeneratorExistsQuery =
    "SELECT 1 AS F1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :GENERATOR_NAME";
const char *const TriggerExistsQuery =
    "SELECT 1 AS F1 FROM RDB$TRIGGERS t WHERE t.RDB$TRIGGER_NAME = :TRIGGER_NAME";
const char *const ProcedureExistsQuery =
    "SELECT 1 AS F1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :PROCEDURE_NAME";

TSchemaCheck Check(const char *query, const QString &param, const QString &name)
{
  TSchemaCheck check;
  check.Query = QString::fromLatin1(query);
  check.Params.append({param, SchemaSystemName(name)});
  return check;
}

TSchemaCheck ColumnCheck(const char *query, const TSchemaAction &action)
{
  TSchemaCheck check;
  check.Query = QString::fromLatin1(query);
  check.Params.append({QStringLiteral("RELATION_NAME"), SchemaSystemName(action.Table)});
  check.Params.append({QStringLiteral("FIELD_NAME"), SchemaSystemName(action.Columns.value(0))});
  return check;
}

QString Joined(const QStringList &columns)
{
  return columns.join(QStringLiteral(", "));
}

QString RefActionText(TSchemaRefAction action)
{
  switch (action)
  {
  case TSchemaRefAction::NoAction:
    return QStringLiteral("NO ACTION");
  case TSchemaRefAction::Cascade:
    return QStringLiteral("CASCADE");
  case TSchemaRefAction::SetNull:
    return QStringLiteral("SET NULL");
  case TSchemaRefAction::SetDefault:
    return QStringLiteral("SET DEFAULT");
  }
  return QString();
}

QString AddColumnStatement(const TSchemaAction &a)
{
  QString s = QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(a.Table, a.Columns.value(0), a.Text);
  if (a.HasDefault)
    s += QStringLiteral(" DEFAULT ") + a.DefaultText;
  if (a.NotNull)
    s += QStringLiteral(" NOT NULL");
  if (a.Unique)
    s += QStringLiteral(" UNIQUE");
  return s;
}

QString TriggerScript(const TSchemaAction &a)
{
  const QString moment =
      a.Moment == TSchemaTriggerMoment::Before ? QStringLiteral("BEFORE") : QStringLiteral("AFTER");
  QString event;
  switch (a.Event)
  {
  case TSchemaTriggerEvent::Delete:
    event = QStringLiteral("DELETE");
    break;
  case TSchemaTriggerEvent::Insert:
    event = QStringLiteral("INSERT");
    break;
  case TSchemaTriggerEvent::Update:
    event = QStringLiteral("UPDATE");
    break;
  }
  return QStringLiteral("CREATE TRIGGER %1 FOR %2 ACTIVE %3 %4 POSITION %5 AS")
             .arg(a.Name, a.Table, moment, event, QString::number(a.Position)) +
         CrLf + QStringLiteral("BEGIN") + CrLf + a.Text + CrLf + QStringLiteral("END;");
}

} // namespace

QString SchemaSystemName(const QString &name)
{
  return name.toUpper();
}

TSchemaCheck SchemaActionCheck(const TSchemaAction &action)
{
  switch (action.Kind)
  {
  case TSchemaActionKind::CreateTable:
  case TSchemaActionKind::DropTableIfExists:
    return Check(TableExistsQuery, QStringLiteral("RELATION_NAME"), action.Name);
  case TSchemaActionKind::AddOrAlterColumn:
    return ColumnCheck(ColumnExistsQuery, action);
  case TSchemaActionKind::MakeColumnNullable:
  case TSchemaActionKind::MakeColumnNotNull:
  {
    TSchemaCheck check = ColumnCheck(NullFlagQuery, action);
    check.ReadsNullFlag = true;
    return check;
  }
  case TSchemaActionKind::ForeignKey:
  case TSchemaActionKind::UniqueConstraint:
  case TSchemaActionKind::PrimaryKey:
  case TSchemaActionKind::DropConstraint:
    return Check(ConstraintExistsQuery, QStringLiteral("CONSTRAINT_NAME"), action.Name);
  case TSchemaActionKind::Index:
    return Check(IndexExistsQuery, QStringLiteral("INDEX_NAME"), action.Name);
  case TSchemaActionKind::Generator:
  case TSchemaActionKind::RaiseGenerator:
    return Check(GeneratorExistsQuery, QStringLiteral("GENERATOR_NAME"), action.Name);
  case TSchemaActionKind::Trigger:
    return Check(TriggerExistsQuery, QStringLiteral("TRIGGER_NAME"), action.Name);
  case TSchemaActionKind::DropProcedure:
  case TSchemaActionKind::CreateProcedure:
    return Check(ProcedureExistsQuery, QStringLiteral("PROCEDURE_NAME"), action.Name);
  case TSchemaActionKind::RunStatement:
    break;
  }
  return TSchemaCheck();
}

QString SchemaActionStatement(const TSchemaAction &a, bool condition)
{
  switch (a.Kind)
  {
  case TSchemaActionKind::CreateTable:
    return condition ? QString() : a.Text;
  case TSchemaActionKind::AddOrAlterColumn:
    return condition
               ? QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(a.Table, a.Columns.value(0), a.Text)
               : AddColumnStatement(a);
  case TSchemaActionKind::MakeColumnNullable:
    return condition
               ? QStringLiteral("ALTER TABLE %1 ALTER %2 DROP NOT NULL").arg(a.Table, a.Columns.value(0))
               : QString();
  case TSchemaActionKind::MakeColumnNotNull:
    return condition
               ? QString()
               : QStringLiteral("ALTER TABLE %1 ALTER %2 SET NOT NULL").arg(a.Table, a.Columns.value(0));
  case TSchemaActionKind::ForeignKey:
    return condition ? QString()
                     : QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5) "
                                      "ON DELETE %6 ON UPDATE %7")
                           .arg(a.Table, a.Name, Joined(a.Columns), a.ParentTable, Joined(a.ParentColumns),
                                RefActionText(a.OnDelete), RefActionText(a.OnUpdate));
  case TSchemaActionKind::UniqueConstraint:
    return condition ? QString()
                     : QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 UNIQUE (%3)")
                           .arg(a.Table, a.Name, Joined(a.Columns));
  case TSchemaActionKind::PrimaryKey:
    return condition ? QString()
                     : QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)")
                           .arg(a.Table, a.Name, Joined(a.Columns));
  case TSchemaActionKind::DropConstraint:
    return condition ? QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(a.Table, a.Name) : QString();
  case TSchemaActionKind::Index:
    return condition ? QString()
                     : QStringLiteral("CREATE%1%2 INDEX %3 ON %4 (%5)")
                           .arg(a.Unique ? QStringLiteral(" UNIQUE") : QString(),
                                a.Descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"), a.Name,
                                a.Table, Joined(a.Columns));
  case TSchemaActionKind::Generator:
    return condition ? QString() : QStringLiteral("CREATE GENERATOR ") + a.Name;
  case TSchemaActionKind::Trigger:
    return condition ? QString() : TriggerScript(a);
  case TSchemaActionKind::DropTableIfExists:
    return condition ? QStringLiteral("DROP TABLE ") + a.Name : QString();
  case TSchemaActionKind::DropProcedure:
    return condition ? QStringLiteral("DROP PROCEDURE ") + a.Name : QString();
  case TSchemaActionKind::CreateProcedure:
    return condition ? QString() : a.Text;
  case TSchemaActionKind::RunStatement:
    return a.Text;
  case TSchemaActionKind::RaiseGenerator:
    break;
  }
  return QString();
}

bool SchemaActionRunsAsScript(const TSchemaAction &action)
{
  return action.Kind == TSchemaActionKind::Trigger || action.Kind == TSchemaActionKind::CreateProcedure;
}

QString SchemaGeneratorValueQuery(const QString &generator, qint64 increment)
{
  return QStringLiteral("SELECT GEN_ID(\"%1\", %2) AS F1 FROM RDB$DATABASE")
      .arg(SchemaSystemName(generator), QString::number(increment));
}

QString SchemaFailureText(TSchemaActionKind kind)
{
  switch (kind)
  {
  case TSchemaActionKind::CreateTable:
    return QStringLiteral("Fout tijdens aanmaken tabel met statement:");
  case TSchemaActionKind::AddOrAlterColumn:
  case TSchemaActionKind::MakeColumnNullable:
  case TSchemaActionKind::MakeColumnNotNull:
    return QStringLiteral("Fout tijdens aanmaken veld met statement:");
  case TSchemaActionKind::ForeignKey:
    return QStringLiteral("Fout tijdens aanmaken foreign key met statement:");
  case TSchemaActionKind::UniqueConstraint:
  case TSchemaActionKind::PrimaryKey:
    return QStringLiteral("Fout tijdens aanmaken constraint met statement:");
  case TSchemaActionKind::DropConstraint:
    return QStringLiteral("Fout tijdens verwijderen constraint met statement:");
  case TSchemaActionKind::Index:
    return QStringLiteral("Fout tijdens aanmaken index met statement:");
  case TSchemaActionKind::Generator:
    return QStringLiteral("Fout tijdens aanmaken generator met statement:");
  case TSchemaActionKind::Trigger:
    return QStringLiteral("Fout tijdens aanmaken trigger met statement:");
  case TSchemaActionKind::DropTableIfExists:
    return QStringLiteral("Fout tijdens verwijderen table met statement:");
  case TSchemaActionKind::DropProcedure:
    return QStringLiteral("Fout tijdens verwijderen procedure met statement:");
  case TSchemaActionKind::CreateProcedure:
  case TSchemaActionKind::RaiseGenerator:
  case TSchemaActionKind::RunStatement:
    break;
  }
  return QString();
}

QString SchemaFailureMessage(const QString &failureText, const QString &statement,
                             const QString &serverMessage)
{
  return failureText + CrLf + CrLf + statement + CrLf + CrLf + QStringLiteral("met foutmelding:") + CrLf +
         CrLf + serverMessage;
}

QString SchemaVersionText(double version)
{
  return FloatToStr(version, FixedFormatSettings());
}
