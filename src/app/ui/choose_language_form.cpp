#include "app/ui/choose_language_form.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/language_collection.h"
#include "app/language_lazy_value_lookup.h"
#include "app/language_list.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"

namespace
{

const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ChooseLanguage"));
} // namespace

TfrmChooseLanguage::TfrmChooseLanguage(TLanguageCollection &collection, const QString &languageCode,
                                       QWidget *parent)
    : QDialog(parent), FCollection(collection)
{
  setObjectName(QStringLiteral("frmChooseLanguage"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Kies taal")));

  FCbLanguage = new QComboBox(this);
  FCbLanguage->setObjectName(QStringLiteral("cbLanguage"));
  FCbLanguage->setMinimumWidth(260);
  FLblLanguage =
      new QLabel(KTexts.GetText(QStringLiteral("lblLanguage.Caption"), QStringLiteral("Taal")), this);
  FLblLanguage->setObjectName(QStringLiteral("lblLanguage"));
  FLblLanguage->setBuddy(FCbLanguage);
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { accept(); }).Row;

  auto *language = new QHBoxLayout;
  language->addWidget(FLblLanguage);
  language->addWidget(FCbLanguage, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(language);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  int selected = -1;
  for (int i = 0; i < FCollection.GetCount(); ++i)
  {
    const TLanguageList *list = FCollection.GetList(i);
    FCbLanguage->addItem(list->GetDisplayName(), list->Code());
    if (selected < 0 && list->Code().compare(languageCode, Qt::CaseInsensitive) == 0)
      selected = i;
  }
  FCbLanguage->setCurrentIndex(selected);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

QString TfrmChooseLanguage::SelectedCode() const
{
  return FCbLanguage->currentIndex() < 0 ? QString() : FCbLanguage->currentData().toString();
}

bool TfrmChooseLanguage::Execute(QString &languageCode)
{
  TfrmChooseLanguage form(LanguageCollection(), languageCode, QApplication::activeWindow());
  if (form.exec() != QDialog::Accepted)
    return false;
  if (!form.SelectedCode().isEmpty())
    languageCode = form.SelectedCode();
  return true;
}
