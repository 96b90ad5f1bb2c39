/*
 * A dialog that edits one history total record: its year, its total and its shot count. The
 * constructor builds the fields and fills them from the record's non-null fields. The event filter
 * limits typing in the total to digits and the user's decimal separator. Confirm parses the total,
 * writes all three values back to the record and stores it in a transaction of its own, keeping
 * the dialog open with a message when anything throws. EditYearResult runs the dialog on a record
 * and reports acceptance, which only happens after a committed store.
 */
#include "entry/ui/year_result_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/client_dataset.h"
#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/db_grid.h"
#include "entry/ui/entry_lists.h"
#include "framework/exceptions.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/history_total_bo.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.YearResult"));

// The shot counts the drop-down offers.
constexpr int KShotCounts[] = {10, 20, 24, 30, 40, 50, 60};
} // namespace

TfrmYearResult::TfrmYearResult(THistoryTotalBO &historyTotal, QWidget *parent)
    : QDialog(parent), FHistoryTotal(historyTotal)
{
  setObjectName(QStringLiteral("frmYearResult"));
  setProperty("HelpKeyword", QStringLiteral("yearresult"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Jaar resultaat")));
  // Read now, so that the language files list it.
  KTexts.GetText(QStringLiteral("InvalidTotal"), QStringLiteral("Het totaal \"%s\" is geen geldig getal."));

  FEdYear = new QLineEdit(this);
  FEdYear->setObjectName(QStringLiteral("edYear"));
  FEdYear->setMaxLength(4);
  // Only digits, at most four of them, can be entered. An empty year passes the validator and
  // Confirm turns it into 0 through StrToIntDef.
  FEdYear->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  FEdTotal = new QLineEdit(this);
  FEdTotal->setObjectName(QStringLiteral("edTotal"));
  FEdTotal->setMaxLength(6);
  // The total has six characters at most, and the event filter below decides which characters may
  // be typed.
  FEdTotal->installEventFilter(this);
  FCbShots = new QComboBox(this);
  FCbShots->setObjectName(QStringLiteral("cbShots"));
  // Each item keeps its count as item data, which Confirm reads back, so the text is only for
  // display.
  for (const int count : KShotCounts)
    FCbShots->addItem(QString::number(count), count);

  // Makes a translated label with the given object name, using name plus .Caption as its text key,
  // and ties it to its field so that the label's shortcut moves focus there.
  auto label = [this](const char *name, const char *dutch, QWidget *buddy)
  {
    auto *result = new QLabel(
        KTexts.GetText(QLatin1String(name) + QStringLiteral(".Caption"), QString::fromUtf8(dutch)), this);
    result->setObjectName(QLatin1String(name));
    result->setBuddy(buddy);
    return result;
  };
  auto *fields = new QGridLayout;
  fields->addWidget(label("lblYear", "Jaar", FEdYear), 0, 0);
  fields->addWidget(FEdYear, 0, 1);
  fields->addWidget(label("lblTotal", ">general.Total", FEdTotal), 1, 0);
  fields->addWidget(FEdTotal, 1, 1);
  fields->addWidget(label("lblShots", ">general.Shots", FCbShots), 2, 0);
  fields->addWidget(FCbShots, 2, 1);
  fields->setColumnStretch(1, 1);

  auto *btnOk =
      new QPushButton(KTexts.GetText(QStringLiteral("btnOk.Caption"), QStringLiteral(">general.Ok")), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  // OK is the default button, so Enter runs Confirm, and Cancel never becomes default when it gets
  // focus.
  btnOk->setDefault(true);
  auto *btnCancel = new QPushButton(
      KTexts.GetText(QStringLiteral("btnCancel.Caption"), QStringLiteral(">general.Cancel")), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoDefault(false);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  setMinimumWidth(260);

  // OK goes through Confirm, which accepts only after storing, while Cancel rejects without
  // touching the record.
  connect(btnOk, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // A null field leaves its edit empty rather than showing 0.
  if (!FHistoryTotal.FieldByName(u"HistoryYear").IsNull())
    FEdYear->setText(QString::number(FHistoryTotal.GetHistoryYear()));
  if (!FHistoryTotal.FieldByName(u"Total").IsNull())
    FEdTotal->setText(FloatToStr(FHistoryTotal.GetTotal(), UserFormatSettings()));
  // A stored count the list does not offer (a computed 25, say) is shown as
  // an entry of its own, so that OK does not change it behind the user's back.
  const int shots = FHistoryTotal.FieldByName(u"Shots").IsNull() ? 0 : FHistoryTotal.GetShots();
  // A null or zero count finds no item and falls to the first entry, 10. A stored count missing
  // from the list is appended and selected.
  int index = FCbShots->findData(shots);
  if (index < 0 && shots > 0)
  {
    FCbShots->addItem(QString::number(shots), shots);
    index = FCbShots->count() - 1;
  }
  FCbShots->setCurrentIndex(index < 0 ? 0 : index);
}

bool TfrmYearResult::eventFilter(QObject *watched, QEvent *event)
{
  // Only printable one-character key presses on the total are filtered. Backspace, Delete and the
  // arrow keys have empty or non-printable text and pass through.
  if (watched == FEdTotal && event->type() == QEvent::KeyPress)
  {
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    if (text.size() == 1 && text[0].isPrint())
    {
      const QChar ch = text[0];
      if (ch == u'.' || ch == u',')
      {
        // Either mark is inserted as the user's decimal separator, so typing 12.5 or 12,5 gives
        // the same text.
        FEdTotal->insert(QString(UserDecimalSeparator()));
        return true;
      }
      // Any other printable character, such as a letter or a minus sign, is swallowed, so a
      // negative total cannot be typed.
      if (!ch.isDigit())
        return true;
    }
  }
  // Every other event goes on to the base handling.
  return QDialog::eventFilter(watched, event);
}

void TfrmYearResult::Confirm()
{
  try
  {
    QString totalText = FEdTotal->text().trimmed();
    // Both marks are taken as the decimal separator, as typing does.
    totalText.replace(u'.', UserDecimalSeparator()).replace(u',', UserDecimalSeparator());
    double total = 0;
    // A failed parse throws before any field is set, and the %s in the message is replaced by the
    // text that was tried.
    if (!TryStrToFloat(totalText, total, UserFormatSettings()))
      throw EConvertError(KTexts
                              .GetText(QStringLiteral("InvalidTotal"),
                                       QStringLiteral("Het totaal \"%s\" is geen geldig getal."))
                              .replace(QStringLiteral("%s"), totalText));
    // The year, total and count are only written after the total has parsed.
    FHistoryTotal.SetHistoryYear(StrToIntDef(FEdYear->text(), 0));
    FHistoryTotal.SetTotal(total);
    // The count is read from the item data, which includes an entry appended for a stored count
    // outside the list.
    FHistoryTotal.SetShots(FCbShots->currentData().toInt());
    // The store runs in a scope of its own and is committed here. An exception from Store skips
    // the commit and is reported below.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    scope->Store(FHistoryTotal);
    scope.Commit();
  }
  catch (const std::exception &error)
  {
    // Every std::exception, the conversion error included, ends up here. The message is shown and
    // the dialog stays open, so the user can correct the input and press OK again.
    ShowExceptionMessage(error);
    return;
  }
  // Reached only after a committed store.
  accept();
}

bool EditYearResult(THistoryTotalBO &historyTotal)
{
  // The dialog works on the caller's record by reference, and true means its changes were stored
  // and committed.
  TfrmYearResult form(historyTotal);
  return form.exec() == QDialog::Accepted;
}
