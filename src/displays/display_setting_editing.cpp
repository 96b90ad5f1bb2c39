#include "displays/display_setting_editing.h"

#include <QString>

#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/display_setting.h"

namespace
{
constexpr int KDescriptionLength = 40;
} // namespace

void RenumberDisplayViews(TDisplaySetting &setting)
{
  int number = 1;
  for (int i = 0; i < setting.ViewCount(); ++i)
  {
    TDisplayViewBO *view = setting.Views(i);
    if (i > 0 && view->IsDeleted())
      continue;
    view->SetDisplayViewID(number++);
  }
}

bool DeleteDisplayView(TDisplaySetting &setting, TDisplayViewBO *view)
{
  if (!view || view->GetDisplayViewID() == 1)
    return false;
  if (view->IsNew())
    setting.RemoveView(view);
  else
    view->MarkDeleted();
  RenumberDisplayViews(setting);
  return true;
}

QString DisplaySettingDescription(const QString &text)
{
  return text.left(KDescriptionLength);
}

int DisplayNumberOr(const QString &text, int fallback)
{
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

void StoreEditedDisplaySetting(TDisplaySetting &setting, TFwCustomSQLConnection &connection)
{
  TFwTransactionScope scope(connection);
  if (!setting.IsNew() && setting.GetDisplaySettingID() > 0)
  {
    // The commercials are keyed by their number: the stored ones go first
    // so that the renumbered ones can be inserted without clashing.
    TDisplaySetting stored;
    stored.SetDisplaySettingID(setting.GetDisplaySettingID());
    if (scope->Load(stored))
    {
      for (int i = 1; i < stored.ViewCount(); ++i)
        stored.Views(i)->MarkDeleted();
      scope->Store(stored);
    }
  }
  for (int i = 1; i < setting.ViewCount(); ++i)
  {
    TDisplayViewBO *view = setting.Views(i);
    if (!view->IsDeleted())
      view->MarkNew();
  }
  scope->Store(setting);
  scope.Commit();
}
