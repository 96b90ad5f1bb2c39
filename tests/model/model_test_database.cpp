#include "model_test_database.h"

#include "app/schema_statements.h"
#include "framework/fb_attachment.h"
#include "framework/fb_statement.h"
#include "framework/fb_transaction.h"
#include "framework/number_format.h"
#include "support/template_database.h"

namespace
{

bool CheckHolds(TFbAttachment &attachment, TFbTransaction &transaction, const TSchemaCheck &check)
{
  TFbStatement query(attachment);
  query.Prepare(transaction, check.Query);
  for (const auto &[name, value] : check.Params)
    query.SetString(name, value);
  query.Open(transaction);
  bool holds = !query.Eof();
  if (holds && check.ReadsNullFlag)
    holds = !query.IsNull(0) && query.AsInteger(0) == 1;
  query.Close();
  return holds;
}

int CurrentVersionTenths(TFbAttachment &attachment)
{
  TFbTransaction transaction(attachment);
  transaction.Start();
  TFbStatement query(attachment);
  query.Prepare(transaction,
                QStringLiteral("SELECT ConfigValue FROM Configuration WHERE ConfigID = 'MetadataVersion'"));
  query.Open(transaction);
  const QString text = query.Eof() ? QStringLiteral("0") : query.AsString(0).trimmed();
  query.Close();
  transaction.Commit();
  return static_cast<int>(Round(StrToFloat(text) * 10));
}

} // namespace

void ApplySchemaSteps(TFbAttachment &attachment)
{
  const int current = CurrentVersionTenths(attachment);
  for (const TSchemaVersionStep &step : SchemaVersionSteps())
  {
    if (step.VersionTenths <= current)
      continue;
    TFbTransaction transaction(attachment);
    transaction.Start();
    for (const TSchemaAction &action : step.Actions)
    {
      // Generator values do not matter to a fresh test database.
      if (action.Kind == TSchemaActionKind::RaiseGenerator)
        continue;
      const TSchemaCheck check = SchemaActionCheck(action);
      const bool condition = !check.Query.isEmpty() && CheckHolds(attachment, transaction, check);
      const QString statement = SchemaActionStatement(action, condition);
      if (statement.isEmpty())
        continue;
      if (SchemaActionRunsAsScript(action))
        transaction.ExecuteScript(statement);
      else
        attachment.ExecuteImmediate(transaction, statement);
    }
    transaction.ExecSQL(QStringLiteral("UPDATE Configuration SET ConfigValue = '%1' WHERE ConfigID = "
                                       "'MetadataVersion'")
                            .arg(SchemaVersionText(step.Version())));
    transaction.Commit();
  }
}

QString CopyCurrentTemplateDatabase()
{
  const QString path = VinterCopyTemplateDatabase();
  TFbAttachment attachment;
  attachment.Attach(path, {{QStringLiteral("user_name"), QStringLiteral("SYSDBA")}});
  ApplySchemaSteps(attachment);
  attachment.Detach();
  return path;
}
