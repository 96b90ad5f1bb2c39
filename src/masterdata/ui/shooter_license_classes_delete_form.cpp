/*
 * Bulk-deletes classification rows. The constructor fills one combo with the visible licence types
 * from the cache and another with the import labels read from the database, each label item
 * carrying its ImportLabelID as item data. Two check boxes choose which criteria apply.
 * UpdateControls enables each label and combo together with its check box, and enables OK only
 * while at least one box is checked. btnOkClick runs the chosen deletes in one transaction and
 * accepts after the commit.
 */
#include "masterdata/ui/shooter_license_classes_delete_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/query.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/license_type_bo.h"
#include "model/license_types.h"
#include "model/vn_cache.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ShooterLicenseClassesDelete"));
} // namespace

bool ExecuteShooterLicenseClassesDelete()
{
  TfrmShooterLicenseClassesDelete form;
  return form.exec() == QDialog::Accepted;
}

TfrmShooterLicenseClassesDelete::TfrmShooterLicenseClassesDelete(QWidget *parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("frmShooterLicenseClassesDelete"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Verwijder klasseringen")));

  auto *lblDeleteAllWhere = new QLabel(KTexts.GetText(QStringLiteral("lblDeleteAllWhere.Caption"),
                                                      QStringLiteral("Verwijder alle klasseringen waar:")),
                                       this);
  lblDeleteAllWhere->setObjectName(QStringLiteral("lblDeleteAllWhere"));
  FCbDeleteLicenseType = new QCheckBox(this);
  FCbDeleteLicenseType->setObjectName(QStringLiteral("cbDeleteLicenseType"));
  FCbDeleteImportLabel = new QCheckBox(this);
  FCbDeleteImportLabel->setObjectName(QStringLiteral("cbDeleteImportLabel"));
  FLblLicenseType = new QLabel(
      KTexts.GetText(QStringLiteral("lblLicenseType.Caption"), QStringLiteral("Licentie soort")), this);
  FLblLicenseType->setObjectName(QStringLiteral("lblLicenseType"));
  FLblImportLabel = new QLabel(
      KTexts.GetText(QStringLiteral("lblImportLabel.Caption"), QStringLiteral("Import label")), this);
  FLblImportLabel->setObjectName(QStringLiteral("lblImportLabel"));
  FCbLicenseType = new QComboBox(this);
  FCbLicenseType->setObjectName(QStringLiteral("cbLicenseType"));
  FCbImportLabel = new QComboBox(this);
  FCbImportLabel->setObjectName(QStringLiteral("cbImportLabel"));
  FCbImportLabel->setMinimumWidth(220);
  FLblLicenseType->setBuddy(FCbLicenseType);
  FLblImportLabel->setBuddy(FCbImportLabel);

  auto *grid = new QGridLayout;
  grid->addWidget(FCbDeleteLicenseType, 0, 0);
  grid->addWidget(FLblLicenseType, 0, 1);
  grid->addWidget(FCbLicenseType, 0, 2);
  grid->addWidget(FCbDeleteImportLabel, 1, 0);
  grid->addWidget(FLblImportLabel, 1, 1);
  grid->addWidget(FCbImportLabel, 1, 2);
  grid->setColumnStretch(2, 1);

  const TOkCancelRow buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); });
  FBtnOk = buttons.Ok;
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lblDeleteAllWhere);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(buttons.Row);

  auto *storage = new TVnFormStorage(this);
  InitFormStorage(*storage, true);

  {
    // The lock is held while the cached list is read, and only visible types are offered, trimmed.
    TVnCacheLocker<TVnCache> lock(VnCache());
    const TLicenseTypesBO &types = VnCache().GetLicenseTypes();
    for (int i = 0; i < types.GetCount(); ++i)
      if (types.GetItem(i)->GetIsVisible())
        FCbLicenseType->addItem(types.GetItem(i)->GetLicenseType().trimmed());
  }
  {
    // Each label is listed by its description with its key as item data; btnOkClick binds that
    // key, so two labels with the same description stay apart.
    TFwTransactionScope scope(VnDatabase().GetConnection());
    const std::unique_ptr<TFwQuery> query =
        scope->CreateQuery(QStringLiteral("SELECT il.ImportLabelID, il.Description FROM ImportLabels il"));
    for (query->Open(); !query->Eof(); query->Next())
      FCbImportLabel->addItem(query->AsVariant(QStringLiteral("Description")).toString(),
                              query->AsVariant(QStringLiteral("ImportLabelID")).toInt());
    query->Close();
    scope.Commit();
  }

  // Either box re-runs UpdateControls. The direct call sets the starting state: both boxes
  // unchecked, both combos and OK disabled.
  connect(FCbDeleteLicenseType, &QCheckBox::toggled, this, [this] { UpdateControls(); });
  connect(FCbDeleteImportLabel, &QCheckBox::toggled, this, [this] { UpdateControls(); });
  UpdateControls();
}

void TfrmShooterLicenseClassesDelete::UpdateControls()
{
  FLblLicenseType->setEnabled(FCbDeleteLicenseType->isChecked());
  FCbLicenseType->setEnabled(FCbDeleteLicenseType->isChecked());
  FLblImportLabel->setEnabled(FCbDeleteImportLabel->isChecked());
  FCbImportLabel->setEnabled(FCbDeleteImportLabel->isChecked());
  FBtnOk->setEnabled(FCbDeleteLicenseType->isChecked() || FCbDeleteImportLabel->isChecked());
}

void TfrmShooterLicenseClassesDelete::btnOkClick()
{
  // Nothing is deleted unless a criterion is checked, even when the handler is reached while OK is
  // disabled.
  if (!FBtnOk->isEnabled())
    return;
  TFwTransactionScope scope(VnDatabase().GetConnection());
  // A checked criterion whose combo is empty is skipped rather than run with an empty value.
  if (FCbDeleteLicenseType->isChecked() && FCbLicenseType->currentIndex() >= 0)
  {
    const std::unique_ptr<TFwQuery> query = scope->CreateQuery(
        QStringLiteral("DELETE FROM ShooterLicenseClasses WHERE LicenseType = :LicenseType"));
    // The type text is bound as a parameter, not written into the statement.
    scope->SetParamAsString(*query, QStringLiteral("LicenseType"), FCbLicenseType->currentText());
    scope->ExecuteQuery(*query);
  }
  if (FCbDeleteImportLabel->isChecked() && FCbImportLabel->currentIndex() >= 0)
  {
    // The label's classification rows go with it (the key cascades).
    const std::unique_ptr<TFwQuery> query =
        scope->CreateQuery(QStringLiteral("DELETE FROM ImportLabels WHERE ImportLabelID = :ImportLabelID"));
    scope->SetParamAsInteger(*query, QStringLiteral("ImportLabelID"), FCbImportLabel->currentData().toInt());
    scope->ExecuteQuery(*query);
  }
  // Both deletes share one scope and are committed together; the dialog accepts only after the
  // commit.
  scope.Commit();
  accept();
}
