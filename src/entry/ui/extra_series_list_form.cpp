/*
 * Lists one participant's extra series and offers new, edit, delete and graphic or text score-card
 * printing. FPrint is a pointer to one member of the shared ExtraSeriesPrints() table. The
 * constructor reads that member once to decide whether the print actions are visible. PrintSeries
 * reads it again on each call. Deleting runs the subclass's DeleteSerie and the participant's
 * totals recalculation in one transaction scope, then reloads the list.
 */
#include "entry/ui/extra_series_list_form.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/db_grid.h"
#include "entry/ui/entry_lists.h"
#include "entry/ui/extra_serie_result_edit_form.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/divisor_serie_bo.h"
#include "model/unlimited_serie_bo.h"
#include "scoring/divisor_serie_result.h"
#include "scoring/participant_calculate_totals.h"
#include "scoring/unlimited_serie_result.h"

TExtraSeriesPrints &ExtraSeriesPrints()
{
  // A function-local static, built on first use and shared by every list form. Each form picks its
  // own routine out of it through FPrint.
  static TExtraSeriesPrints prints;
  return prints;
}

TfrmExtraSeriesList::TfrmExtraSeriesList(const QString &formName, const TLanguageLazyValueLookup &texts,
                                         int participantID, const char *serieHint, const char *graphicCaption,
                                         const char *textCaption,
                                         std::function<void(int, bool)> TExtraSeriesPrints::*print)
    : TfrmBaseSearch(formName), FTexts(texts), FPrint(print), FParticipantID(participantID)
{
  // Looks the key up in FTexts, with the Dutch text as the fallback.
  const auto text = [this](const QString &key, const char *dutch)
  { return FTexts.GetText(key, QString::fromUtf8(dutch)); };
  const struct
  {
    QAction *Action;
    const char *Name;
    const char *Caption;
    const char *Hint;
  } actions[] = {{actNew(), "actNew", ">general.New", "Nieuwe "},
                 {actEdit(), "actEdit", ">general.Edit", "Bewerk "},
                 {actDelete(), "actDelete", ">general.Delete", "Verwijder "}};
  for (const auto &a : actions)
  {
    a.Action->setText(text(QLatin1String(a.Name) + QStringLiteral(".Caption"), a.Caption));
    // The table's hints end in a space so the series hint can be appended directly. With serieHint
    // "X", the fallback for actNew becomes "Nieuwe X".
    a.Action->setToolTip(
        text(QLatin1String(a.Name) + QStringLiteral(".Hint"), (QByteArray(a.Hint) + serieHint).constData()));
  }
  actEdit()->setShortcut(QKeySequence(Qt::Key_F5));
  actDelete()->setShortcut(QKeySequence(Qt::Key_Delete));
  actRefresh()->setVisible(false);

  FActPrintGraphic =
      new QAction(text(QStringLiteral("actPrintParticipantResultGraphic.Caption"), graphicCaption), this);
  FActPrintGraphic->setObjectName(QStringLiteral("actPrintParticipantResultGraphic"));
  FActPrintText =
      new QAction(text(QStringLiteral("actPrintParticipantResultText.Caption"), textCaption), this);
  FActPrintText->setObjectName(QStringLiteral("actPrintParticipantResultText"));
  connect(FActPrintGraphic, &QAction::triggered, this, [this] { PrintSeries(false); });
  connect(FActPrintText, &QAction::triggered, this, [this] { PrintSeries(true); });
  auto *printMenu = new QMenu(this);
  printMenu->setObjectName(QStringLiteral("pmPrint"));
  printMenu->addAction(FActPrintGraphic);
  printMenu->addAction(FActPrintText);
  // The graphic card is the default, the same one PrintList prints.
  printMenu->setDefaultAction(FActPrintGraphic);
  actPrint()->setMenu(printMenu);
  QMenu *subMenu = pmData()->addMenu(text(QStringLiteral("miPrintSubMenu.Caption"), ">general.Print"));
  subMenu->setObjectName(QStringLiteral("miPrintSubMenu"));
  subMenu->addAction(FActPrintGraphic);
  subMenu->addAction(FActPrintText);
  // The cards show once they are there.
  const bool cards = static_cast<bool>(ExtraSeriesPrints().*FPrint);
  actPrint()->setVisible(cards);
  FActPrintGraphic->setVisible(cards);
  FActPrintText->setVisible(cards);
  subMenu->menuAction()->setVisible(cards);
}

void TfrmExtraSeriesList::SetQueryParams(TFwCustomSQLTransaction &transaction, TFwQuery &query)
{
  transaction.SetParamAsInteger(query, QStringLiteral("ParticipantID"), FParticipantID);
  transaction.SetParamAsInteger(query, QStringLiteral("DerivedSerie"), 0);
}

void TfrmExtraSeriesList::DeleteCurrent()
{
  // With nothing to delete, no question is asked.
  if (!cdsData().Active() || cdsData().IsEmpty())
    return;
  if (AskQuestion(DeleteQuestion(), true) != mrYes)
    return;
  {
    // DeleteSerie and the recalculation share one transaction. Commit is reached only when both
    // return, so the delete and the new totals are committed together.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    DeleteSerie(*scope);
    TParticipantCalculateTotals calculation;
    calculation.Execute(*scope, FParticipantID, -1);
    scope.Commit();
  }
  // The reload finds the row that followed, or the one before the last.
  cdsData().Next();
  // When the deleted row was the last, Next lands on Eof and Prior steps back to the row before
  // it.
  if (cdsData().Eof())
    cdsData().Prior();
  RefreshList();
}

void TfrmExtraSeriesList::PrintList()
{
  PrintSeries(false);
}

void TfrmExtraSeriesList::PrintSeries(bool textOnly)
{
  // The routine is copied from the table at call time. An empty routine, or an empty or inactive
  // list, prints nothing.
  const std::function<void(int, bool)> print = ExtraSeriesPrints().*FPrint;
  if (!print || !cdsData().Active() || cdsData().IsEmpty())
    return;
  print(FParticipantID, textOnly);
}
