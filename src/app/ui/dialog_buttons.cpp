#include "app/ui/dialog_buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "app/language_lazy_value_lookup.h"

TOkCancelRow NewOkCancelRow(QDialog &dialog, const TLanguageLazyValueLookup &texts, std::function<void()> ok,
                            const TOkCancelOptions &options)
{
  QWidget *parent = options.Parent ? options.Parent : &dialog;
  TOkCancelRow result;
  result.Ok =
      new QPushButton(texts.GetText(QStringLiteral("btnOk.Caption"), QStringLiteral(">general.Ok")), parent);
  result.Ok->setObjectName(QStringLiteral("btnOk"));
  // Auto-default is only touched when turned off: an untouched button
  // follows Qt's own rule for buttons in a dialog.
  if (!options.OkAutoDefault)
    result.Ok->setAutoDefault(false);
  if (options.OkDefault)
    result.Ok->setDefault(true);
  result.Cancel = new QPushButton(
      texts.GetText(QStringLiteral("btnCancel.Caption"), QStringLiteral(">general.Cancel")), parent);
  result.Cancel->setObjectName(QStringLiteral("btnCancel"));
  if (!options.CancelAutoDefault)
    result.Cancel->setAutoDefault(false);
  if (ok)
    QObject::connect(result.Ok, &QPushButton::clicked, &dialog, [ok = std::move(ok)] { ok(); });
  QObject::connect(result.Cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  result.Row = new QHBoxLayout;
  result.Row->addStretch();
  result.Row->addWidget(result.Ok);
  result.Row->addWidget(result.Cancel);
  return result;
}

QHBoxLayout *AddOkCancel(QDialog &dialog, const TLanguageLazyValueLookup &texts, std::function<void()> ok)
{
  TOkCancelOptions options;
  options.CancelAutoDefault = false;
  return NewOkCancelRow(dialog, texts, std::move(ok), options).Row;
}
