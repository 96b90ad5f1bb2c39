#include "app/ui/info_form.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/sql_metadata_manager.h"
#include "app/vendor_info.h"
#include "app/ui/form_storage.h"
#include "framework/number_format.h"

namespace
{

const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.Info"));

QFrame *Bevel(QWidget *parent)
{
  auto *bevel = new QFrame(parent);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  return bevel;
}
} // namespace

TfrmInfo::TfrmInfo(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmInfo"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Informatie")));
  setMinimumSize(514, 319);

  FStTitle = new QLabel(this);
  FStTitle->setObjectName(QStringLiteral("stTitle"));
  QFont titleFont = FStTitle->font();
  titleFont.setPixelSize(19);
  FStTitle->setFont(titleFont);
  FLblDatabaseVersion = new QLabel(
      KTexts.GetText(QStringLiteral("lblDatabaseVersion.Caption"), QStringLiteral("Database versie")), this);
  FLblDatabaseVersion->setObjectName(QStringLiteral("lblDatabaseVersion"));
  FStDatabaseVersion = new QLabel(this);
  FStDatabaseVersion->setObjectName(QStringLiteral("stDatabaseVersion"));
  FBtnOk =
      new QPushButton(KTexts.GetText(QStringLiteral("btnOk.Caption"), QStringLiteral(">general.Ok")), this);
  FBtnOk->setObjectName(QStringLiteral("btnOk"));
  FBtnOk->setDefault(true);
  connect(FBtnOk, &QPushButton::clicked, this, &QDialog::accept);

  auto *version = new QHBoxLayout;
  version->addWidget(FLblDatabaseVersion);
  version->addWidget(FStDatabaseVersion, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FBtnOk);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FStTitle);
  layout->addWidget(Bevel(this));
  layout->addLayout(version);
  layout->addStretch();
  layout->addWidget(Bevel(this));
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

QString TfrmInfo::ProductTitle()
{
  return VendorInfo().ProductTitle();
}

void TfrmInfo::showEvent(QShowEvent *event)
{
  FStTitle->setText(ProductTitle());
  FStDatabaseVersion->clear();
  TVnDatabase &database = VnDatabase();
  if (database.IsConnected() && database.GetMetaDataManager())
    // The version is a number of the schema, not of the user's locale.
    FStDatabaseVersion->setText(
        FormatFloat(QStringLiteral("##0.0#"), database.GetMetaDataManager()->GetCurrentVersion()));
  QDialog::showEvent(event);
}

void TfrmInfo::Execute()
{
  TfrmInfo form(QApplication::activeWindow());
  form.exec();
}
