// Prints the schema version steps as an isql script, for scripts/check-schema.sh.
//
// Every action becomes what the metadata manager does with it: its existence
// check (as an EXECUTE BLOCK over the system tables) and the statement it then
// runs, all in the step's transaction; the step ends with the version update
// and a commit. Run by hand only; the program runs the same data itself.
//
//   schema_script collation          the collation statement when it is needed
//   schema_script steps FROM TO      the steps above version FROM up to TO (tenths: 11 = 1.1)
//   schema_script actions N          the actions of step N once more, without version update
//   schema_script verify             queries that name every object the steps leave behind and is
//                                    missing (or has the wrong NOT NULL flag): no output means complete

#include "app/schema_statements.h"

#include <QMap>
#include <QSet>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace
{

QTextStream out(stdout);

QString Quoted(const QString &text)
{
  QString q = text;
  q.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString WithLiterals(const TSchemaCheck &check)
{
  QString query = check.Query;
  for (const auto &param : check.Params)
    query.replace(QLatin1Char(':') + param.first, Quoted(param.second));
  return query;
}

// A script statement ends with "END;"; run through EXECUTE STATEMENT it is
// one statement without the terminator.
QString WithoutTerminator(const QString &statement)
{
  QString s = statement.trimmed();
  if (s.endsWith(QLatin1Char(';')))
    s.chop(1);
  return s;
}

void PrintAction(const TSchemaAction &action)
{
  if (action.Kind == TSchemaActionKind::RunStatement)
  {
    out << action.Text << "^\n";
    return;
  }
  const TSchemaCheck check = SchemaActionCheck(action);
  if (action.Kind == TSchemaActionKind::RaiseGenerator)
  {
    const QString read = SchemaGeneratorValueQuery(action.Name, 0);
    const QString marker = QStringLiteral("987654321");
    QStringList parts = SchemaGeneratorValueQuery(action.Name, marker.toLongLong()).split(marker);
    out << "EXECUTE BLOCK AS\nDECLARE V BIGINT;\nBEGIN\n"
        << "  IF (EXISTS(" << WithLiterals(check) << ")) THEN\n  BEGIN\n"
        << "    EXECUTE STATEMENT " << Quoted(read) << " INTO :V;\n"
        << "    IF (V < " << action.Minimum << ") THEN\n"
        << "      EXECUTE STATEMENT " << Quoted(parts.value(0)) << " || (" << action.Minimum << " - V) || "
        << Quoted(parts.value(1)) << " INTO :V;\n"
        << "  END\nEND^\n";
    return;
  }
  const QString whenTrue = WithoutTerminator(SchemaActionStatement(action, true));
  const QString whenFalse = WithoutTerminator(SchemaActionStatement(action, false));
  out << "EXECUTE BLOCK AS\nDECLARE C INTEGER = 0;\nDECLARE V INTEGER;\nBEGIN\n"
      << "  FOR " << WithLiterals(check) << " INTO :V DO\n"
      << (check.ReadsNullFlag ? "    IF (COALESCE(V, 0) = 1) THEN C = 1;\n" : "    C = 1;\n");
  if (!whenTrue.isEmpty())
    out << "  IF (C = 1) THEN\n    EXECUTE STATEMENT " << Quoted(whenTrue) << ";\n";
  if (!whenFalse.isEmpty())
    out << "  IF (C = 0) THEN\n    EXECUTE STATEMENT " << Quoted(whenFalse) << ";\n";
  out << "END^\n";
}

void PrintStep(const TSchemaVersionStep &step, bool writeVersion)
{
  out << "/* step " << SchemaVersionText(step.Version()) << " */\n";
  for (const TSchemaAction &action : step.Actions)
    PrintAction(action);
  if (writeVersion)
    out << "UPDATE Configuration SET ConfigValue = " << Quoted(SchemaVersionText(step.Version()))
        << " WHERE ConfigID = 'MetadataVersion'^\n";
  out << "COMMIT^\n";
}

// Walks all steps and keeps what they leave behind, then prints one query per
// object that yields a line only when the object is missing.
void PrintVerification()
{
  QMap<QString, TSchemaAction> objects; // kind:NAME -> the action that made it
  QMap<QString, bool> columns;          // TABLE.COLUMN -> NOT NULL
  for (const TSchemaVersionStep &step : SchemaVersionSteps())
    for (const TSchemaAction &a : step.Actions)
    {
      const QString name = SchemaSystemName(a.Name);
      const QString column =
          SchemaSystemName(a.Table) + QLatin1Char('.') + SchemaSystemName(a.Columns.value(0));
      switch (a.Kind)
      {
      case TSchemaActionKind::CreateTable:
      case TSchemaActionKind::ForeignKey:
      case TSchemaActionKind::UniqueConstraint:
      case TSchemaActionKind::PrimaryKey:
      case TSchemaActionKind::Index:
      case TSchemaActionKind::Generator:
      case TSchemaActionKind::Trigger:
      case TSchemaActionKind::CreateProcedure:
        objects.insert(name, a);
        break;
      case TSchemaActionKind::DropConstraint:
      case TSchemaActionKind::DropProcedure:
        objects.remove(name);
        break;
      case TSchemaActionKind::AddOrAlterColumn:
        columns.insert(column, a.NotNull);
        break;
      case TSchemaActionKind::MakeColumnNotNull:
        columns.insert(column, true);
        break;
      case TSchemaActionKind::MakeColumnNullable:
        columns.insert(column, false);
        break;
      default:
        break;
      }
    }
  for (auto it = objects.cbegin(); it != objects.cend(); ++it)
    out << "SELECT " << Quoted(QStringLiteral("MISSING ") + it.key())
        << " FROM RDB$DATABASE WHERE NOT EXISTS(" << WithLiterals(SchemaActionCheck(it.value())) << ")^\n";
  for (auto it = columns.cbegin(); it != columns.cend(); ++it)
  {
    const QStringList parts = it.key().split(QLatin1Char('.'));
    out << "SELECT " << Quoted(QStringLiteral("MISSING OR WRONG NULLABILITY ") + it.key())
        << " FROM RDB$DATABASE WHERE NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
        << Quoted(parts.value(0)) << " AND RDB$FIELD_NAME = " << Quoted(parts.value(1))
        << " AND COALESCE(RDB$NULL_FLAG, 0) = " << (it.value() ? 1 : 0) << ")^\n";
  }
}

} // namespace

int main(int argc, char **argv)
{
  const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  out << "SET AUTODDL OFF;\nSET TERM ^ ;\n";
  if (command == QLatin1String("collation"))
  {
    QString query = QString::fromLatin1(SchemaCollationQuery);
    query.replace(QStringLiteral(":CHARACTER_SET_NAME"),
                  Quoted(QString::fromLatin1(SchemaCollationCharacterSet)));
    out << "EXECUTE BLOCK AS\nDECLARE N CHAR(31);\nBEGIN\n"
        << "  FOR " << query << " INTO :N DO\n"
        << "    IF (UPPER(TRIM(COALESCE(N, ''))) <> " << Quoted(QString::fromLatin1(SchemaCollationName))
        << ") THEN\n"
        << "      EXECUTE STATEMENT " << Quoted(QString::fromLatin1(SchemaCollationStatement)) << ";\n"
        << "END^\nCOMMIT^\n";
  }
  else if (command == QLatin1String("steps") && argc > 3)
  {
    const int from = std::atoi(argv[2]);
    const int to = std::atoi(argv[3]);
    for (const TSchemaVersionStep &step : SchemaVersionSteps())
      if (step.VersionTenths > from && step.VersionTenths <= to)
        PrintStep(step, true);
  }
  else if (command == QLatin1String("actions") && argc > 2)
  {
    const int version = std::atoi(argv[2]);
    for (const TSchemaVersionStep &step : SchemaVersionSteps())
      if (step.VersionTenths == version)
        PrintStep(step, false);
  }
  else if (command == QLatin1String("verify"))
  {
    out << "SET HEADING OFF^\n";
    PrintVerification();
  }
  else
  {
    std::fprintf(stderr, "usage: schema_script collation | steps FROM TO | actions N | verify\n");
    return 2;
  }
  out << "SET TERM ; ^\n";
  out.flush();
  return 0;
}
