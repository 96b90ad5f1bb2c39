#include "app/schema_step_builders.h"

namespace SchemaStepBuilders
{

// Table definitions are written as column and constraint clauses and joined
// into one CREATE TABLE statement.
QString CreateTableText(const QString &table, const QStringList &clauses)
{
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, clauses.join(QStringLiteral(", ")));
}

QString RefActionText(Ref action)
{
  switch (action)
  {
  case Ref::NoAction:
    return QStringLiteral("NO ACTION");
  case Ref::Cascade:
    return QStringLiteral("CASCADE");
  case Ref::SetNull:
    return QStringLiteral("SET NULL");
  case Ref::SetDefault:
    return QStringLiteral("SET DEFAULT");
  }
  return QString();
}

QString PrimaryKeyClause(const QString &name, const QStringList &columns)
{
  return QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(name, columns.join(QStringLiteral(", ")));
}

QString UniqueClause(const QString &name, const QStringList &columns)
{
  return QStringLiteral("CONSTRAINT %1 UNIQUE (%2)").arg(name, columns.join(QStringLiteral(", ")));
}

QString ForeignKeyClause(const QString &name, const QStringList &columns, const QString &parent,
                         const QStringList &parentColumns, Ref onDelete, Ref onUpdate)
{
  return QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4) ON DELETE %5 ON UPDATE %6")
      .arg(name, columns.join(QStringLiteral(", ")), parent, parentColumns.join(QStringLiteral(", ")),
           RefActionText(onDelete), RefActionText(onUpdate));
}

TSchemaAction CreateTable(const QString &table, const QStringList &clauses)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::CreateTable;
  a.Name = table;
  a.Text = CreateTableText(table, clauses);
  return a;
}

// A column without default; nullable unless notNull.
TSchemaAction Column(const QString &table, const QString &column, const QString &type, bool notNull)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::AddOrAlterColumn;
  a.Table = table;
  a.Columns = QStringList{column};
  a.Text = type;
  a.NotNull = notNull;
  return a;
}

// A column with a default; every NOT NULL column added to a table that may
// hold rows has one, so existing rows read the default.
TSchemaAction ColumnWithDefault(const QString &table, const QString &column, const QString &type,
                                const QString &defaultText, bool notNull)
{
  TSchemaAction a = Column(table, column, type, notNull);
  a.HasDefault = true;
  a.DefaultText = defaultText;
  return a;
}

TSchemaAction MakeNullable(const QString &table, const QString &column)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::MakeColumnNullable;
  a.Table = table;
  a.Columns = QStringList{column};
  return a;
}

TSchemaAction MakeNotNull(const QString &table, const QString &column)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::MakeColumnNotNull;
  a.Table = table;
  a.Columns = QStringList{column};
  return a;
}

TSchemaAction ForeignKey(const QString &name, const QString &child, const QStringList &columns,
                         const QString &parent, const QStringList &parentColumns, Ref onDelete, Ref onUpdate)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::ForeignKey;
  a.Name = name;
  a.Table = child;
  a.Columns = columns;
  a.ParentTable = parent;
  a.ParentColumns = parentColumns;
  a.OnDelete = onDelete;
  a.OnUpdate = onUpdate;
  return a;
}

TSchemaAction Unique(const QString &name, const QString &table, const QStringList &columns)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::UniqueConstraint;
  a.Name = name;
  a.Table = table;
  a.Columns = columns;
  return a;
}

TSchemaAction PrimaryKey(const QString &name, const QString &table, const QStringList &columns)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::PrimaryKey;
  a.Name = name;
  a.Table = table;
  a.Columns = columns;
  return a;
}

TSchemaAction DropConstraint(const QString &name, const QString &table)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::DropConstraint;
  a.Name = name;
  a.Table = table;
  return a;
}

TSchemaAction Index(const QString &name, const QString &table, const QStringList &columns, bool unique,
                    bool descending)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::Index;
  a.Name = name;
  a.Table = table;
  a.Columns = columns;
  a.Unique = unique;
  a.Descending = descending;
  return a;
}

TSchemaAction Generator(const QString &name)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::Generator;
  a.Name = name;
  return a;
}

TSchemaAction RaiseGenerator(const QString &name, qint64 minimum)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::RaiseGenerator;
  a.Name = name;
  a.Minimum = minimum;
  return a;
}

TSchemaAction Trigger(const QString &name, const QString &table, const QString &body,
                      TSchemaTriggerMoment moment, TSchemaTriggerEvent event, int position)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::Trigger;
  a.Name = name;
  a.Table = table;
  a.Text = body;
  a.Moment = moment;
  a.Event = event;
  a.Position = position;
  return a;
}

TSchemaAction DropTableIfExists(const QString &name)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::DropTableIfExists;
  a.Name = name;
  return a;
}

TSchemaAction DropProcedure(const QString &name)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::DropProcedure;
  a.Name = name;
  return a;
}

TSchemaAction CreateProcedure(const QString &name, const QString &text)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::CreateProcedure;
  a.Name = name;
  a.Text = text;
  return a;
}

TSchemaAction Run(const QString &statement)
{
  TSchemaAction a;
  a.Kind = TSchemaActionKind::RunStatement;
  a.Text = statement;
  return a;
}

// The competition licence of a club or shooter: the licence of the type the
// competition uses, or else the prefix and number of a licence of a visible
// type. Both selections take the first row in licence-type order, so the
// procedure returns one row whatever the data: a holder with two licences of
// listed types gets the first of them instead of a "multiple rows" error,
// and the fallback is the same row on every call. A licence type without
// prefix counts as an empty prefix.
QString LicenseProcedureText(const QString &procedure, const QString &holderParam, const QString &table,
                             const QString &alias, const QString &licenseColumn, const QString &holderColumn)
{
  QString text =
      QStringLiteral("CREATE PROCEDURE %PROC% (\r\n"
                     "  COMPETITIONID INTEGER,\r\n"
                     "  %HOLDER% INTEGER)\r\n"
                     "RETURNS (\r\n"
                     "  COMPETITIONLICENSE VARCHAR(35),\r\n"
                     "  FIRSTLICENSE VARCHAR(25),\r\n"
                     "  FIRSTLICENSEPREFIX VARCHAR(10))\r\n"
                     "AS\r\n"
                     "DECLARE VARIABLE COMPETITIONLICENSEPREFIX VARCHAR(10);\r\n"
                     "BEGIN\r\n"
                     "  COMPETITIONLICENSE = NULL;\r\n"
                     "  COMPETITIONLICENSEPREFIX = NULL;\r\n"
                     "  SELECT FIRST 1 %A%.%LIC%, LT.LICENSEPREFIX\r\n"
                     "  FROM %TABLE% %A%\r\n"
                     "  JOIN LICENSETYPES LT ON (LT.LICENSETYPE = %A%.LICENSETYPE)\r\n"
                     "  JOIN COMPETITIONLICENSETYPE CLT ON (CLT.LICENSETYPE = %A%.LICENSETYPE)\r\n"
                     "  WHERE %A%.%HOLDERCOL% = :%HOLDER%\r\n"
                     "    AND CLT.COMPETITIONID = :COMPETITIONID\r\n"
                     "  ORDER BY %A%.LICENSETYPE, %A%.%LIC%\r\n"
                     "  INTO :COMPETITIONLICENSE, :COMPETITIONLICENSEPREFIX;\r\n"
                     "  FIRSTLICENSE = COMPETITIONLICENSE;\r\n"
                     "  FIRSTLICENSEPREFIX = COMPETITIONLICENSEPREFIX;\r\n"
                     "  IF (FIRSTLICENSE IS NULL AND FIRSTLICENSEPREFIX IS NULL) THEN\r\n"
                     "    SELECT FIRST 1 %A%.%LIC%, LT.LICENSEPREFIX\r\n"
                     "    FROM %TABLE% %A%\r\n"
                     "    JOIN LICENSETYPES LT ON (LT.LICENSETYPE = %A%.LICENSETYPE)\r\n"
                     "    WHERE %A%.%HOLDERCOL% = :%HOLDER%\r\n"
                     "      AND LT.ISVISIBLE = 1\r\n"
                     "    ORDER BY %A%.LICENSETYPE, %A%.%LIC%\r\n"
                     "    INTO :FIRSTLICENSE, :FIRSTLICENSEPREFIX;\r\n"
                     "  IF (COMPETITIONLICENSE IS NULL) THEN\r\n"
                     "    COMPETITIONLICENSE = COALESCE(FIRSTLICENSEPREFIX, '') || FIRSTLICENSE;\r\n"
                     "  SUSPEND;\r\n"
                     "END;");
  text.replace(QStringLiteral("%PROC%"), procedure);
  text.replace(QStringLiteral("%HOLDERCOL%"), holderColumn);
  text.replace(QStringLiteral("%HOLDER%"), holderParam);
  text.replace(QStringLiteral("%TABLE%"), table);
  text.replace(QStringLiteral("%A%"), alias);
  text.replace(QStringLiteral("%LIC%"), licenseColumn);
  return text;
}

QString ClubLicensesProcedure()
{
  return LicenseProcedureText(QStringLiteral("SP_COMPETITIONCLUBLICENSES"), QStringLiteral("CLUBID"),
                              QStringLiteral("CLUBLICENSES"), QStringLiteral("CL"),
                              QStringLiteral("CLUBLICENSE"), QStringLiteral("CLUBID"));
}

QString ShooterLicensesProcedure()
{
  return LicenseProcedureText(QStringLiteral("SP_COMPETITIONSHOOTERLICENSES"), QStringLiteral("SHOOTERID"),
                              QStringLiteral("SHOOTERLICENSES"), QStringLiteral("SL"),
                              QStringLiteral("LICENSE"), QStringLiteral("SHOOTERID"));
}

// Shots of the import queue, of finals and of series share one layout.
QStringList ShotColumns(bool innerTenNotNull)
{
  return QStringList{QStringLiteral("Shot NUMERIC(3, 1) NOT NULL"), QStringLiteral("XOffset NUMERIC(8, 4)"),
                     QStringLiteral("YOffset NUMERIC(8, 4)"),
                     innerTenNotNull ? QStringLiteral("InnerTen INTEGER NOT NULL")
                                     : QStringLiteral("InnerTen INTEGER"),
                     QStringLiteral("Duration TIME")};
}

QString TotalsModifiedBody(const QString &row)
{
  return QStringLiteral(
             "  UPDATE Totals SET Modified = CURRENT_TIMESTAMP WHERE ParticipantID = %1.ParticipantID "
             "AND TotalNumber = %1.TotalNumber;")
      .arg(row);
}

QString IntegerNotNullColumn(const char *name)
{
  return QString::fromLatin1(name) + QStringLiteral(" INTEGER NOT NULL");
}

QString IntegerColumn(const char *name)
{
  return QString::fromLatin1(name) + QStringLiteral(" INTEGER");
}

} // namespace SchemaStepBuilders
