#pragma once

#include <QList>
#include <QString>

#include <functional>

class TFbTransaction;

// One statement of a script, without its terminator, and the line (from 1)
// it starts on.
struct TFbScriptStatement
{
  QString Text;
  int Line = 0;
};

// A script of several SQL statements as isql reads it. Statements end with
// the terminator, ";" until "SET TERM <new> <old>" changes it. With ";" as
// terminator, a PSQL statement (CREATE TRIGGER/PROCEDURE/FUNCTION/PACKAGE,
// EXECUTE BLOCK, ...) runs to the END that closes its body, so the ";"
// inside the body do not split it. Terminators inside quotes and comments
// do not count. Parameters are never rewritten: PSQL uses ":variable".
class TFbScript
{
public:
  // The statements of script, in order. "SET TERM" is consumed by the
  // splitting; every other statement (including COMMIT, ROLLBACK and SET
  // AUTODDL) is returned.
  static QList<TFbScriptStatement> Split(const QString &script);

  using TStatementHook = std::function<void(const TFbScriptStatement &)>;
  // Runs every statement of script in transaction, which must be active.
  // "COMMIT [WORK]" and "ROLLBACK [WORK]" end the transaction and start it
  // again with the same options; "SET AUTODDL ON" commits after each DDL
  // statement until "SET AUTODDL OFF". beforeStatement (when set) is told of
  // each statement before it runs. The first failing statement raises the
  // server's error; the statements before it stay done in the transaction.
  static void Execute(TFbTransaction &transaction, const QString &script,
                      const TStatementHook &beforeStatement = {});
};
