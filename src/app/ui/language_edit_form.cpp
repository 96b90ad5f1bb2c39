#include "app/ui/language_edit_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/language_list.h"
#include "app/message_boxes.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.LanguageEdit"));
} // namespace

TfrmLanguageEdit::TfrmLanguageEdit(TLanguageList &language, QWidget *parent)
    : QDialog(parent), FLanguage(language)
{
  setObjectName(QStringLiteral("frmLanguageEdit"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Language")));
  FEdLanguageCode = new QLineEdit(FLanguage.Code(), this);
  FEdLanguageCode->setObjectName(QStringLiteral("edLanguageCode"));
  FEdLanguageDescription = new QLineEdit(FLanguage.Name(), this);
  FEdLanguageDescription->setObjectName(QStringLiteral("edLanguageDescription"));
  auto *btnOk = new QPushButton(KTexts.GetText(QStringLiteral("btnOk.Caption"), QStringLiteral("Ok")), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  auto *btnCancel =
      new QPushButton(KTexts.GetText(QStringLiteral("btnCancel.Caption"), QStringLiteral("Cancel")), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  connect(btnOk, &QPushButton::clicked, this, &TfrmLanguageEdit::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto *fields = new QGridLayout;
  fields->addWidget(
      new QLabel(KTexts.GetText(QStringLiteral("lblCode.Caption"), QStringLiteral("Code")), this), 0, 0);
  fields->addWidget(FEdLanguageCode, 0, 1);
  fields->addWidget(
      new QLabel(KTexts.GetText(QStringLiteral("lblDescription.Caption"), QStringLiteral("Description")),
                 this),
      1, 0);
  fields->addWidget(FEdLanguageDescription, 1, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
}

void TfrmLanguageEdit::btnOkClick()
{
  if (FEdLanguageCode->text().trimmed().isEmpty())
  {
    ShowErrorMessage(QStringLiteral("Code is mandatory!"));
    return;
  }
  FLanguage.SetCode(FEdLanguageCode->text());
  FLanguage.SetName(FEdLanguageDescription->text());
  accept();
}

bool TfrmLanguageEdit::Execute(TLanguageList &language)
{
  TfrmLanguageEdit form(language, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}
