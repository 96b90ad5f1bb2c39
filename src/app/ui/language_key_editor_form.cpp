#include "app/ui/language_key_editor_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.LanguageKeyEditor"));

QLabel *Label(const QString &name, const QString &dutch, QWidget *buddy, QWidget *parent)
{
  auto *label = new QLabel(KTexts.GetText(name + QStringLiteral(".Caption"), dutch), parent);
  label->setObjectName(name);
  label->setBuddy(buddy);
  return label;
}
} // namespace

TfrmLanguageKeyEditor::TfrmLanguageKeyEditor(const QString &value, const QString &key,
                                             const QString &compareValue, QWidget *parent)
    : QDialog(parent)
{
  setObjectName(QStringLiteral("frmLanguageKeyEditor"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Bewerk waarde")));
  resize(561, 447);
  setMinimumSize(561, 447);
  auto *edKey = new QLineEdit(key, this);
  edKey->setObjectName(QStringLiteral("edKey"));
  edKey->setReadOnly(true);
  auto *memoCompareValue = new QPlainTextEdit(compareValue, this);
  memoCompareValue->setObjectName(QStringLiteral("memoCompareValue"));
  memoCompareValue->setReadOnly(true);
  FMemoValue = new QPlainTextEdit(value, this);
  FMemoValue->setObjectName(QStringLiteral("memoValue"));
  TOkCancelOptions okCancelOptions;
  okCancelOptions.OkDefault = false;
  QHBoxLayout *buttons = NewOkCancelRow(
                             *this, KTexts, [this] { accept(); }, okCancelOptions)
                             .Row;

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(Label(QStringLiteral("lblKey"), QStringLiteral("Sleutel"), edKey, this));
  layout->addWidget(edKey);
  layout->addWidget(Label(QStringLiteral("lblCompareLanguage"), QStringLiteral("Taal ter vergelijking"),
                          memoCompareValue, this));
  layout->addWidget(memoCompareValue, 1);
  layout->addWidget(Label(QStringLiteral("lblValue"), QStringLiteral("Waarde"), FMemoValue, this));
  layout->addWidget(FMemoValue, 1);
  layout->addLayout(buttons);
  FMemoValue->setFocus();
}

QString TfrmLanguageKeyEditor::Value() const
{
  return FMemoValue->toPlainText();
}

bool TfrmLanguageKeyEditor::Execute(QString &value, const QString &key, const QString &compareValue)
{
  TfrmLanguageKeyEditor form(value, key, compareValue, QApplication::activeWindow());
  if (form.exec() != QDialog::Accepted)
    return false;
  value = form.Value();
  return true;
}
