#pragma once

// What the code link dialogs share: their help keyword, the code length,
// the placement under the Häring key, the buttons and the table copies.

#include <QHBoxLayout>
#include <QPushButton>

#include "app/database.h"
#include "app/ui/form_storage.h"
#include "framework/transaction_scope.h"
#include "links/link_registry_storage.h"

namespace CodeLinkFormParts
{
const char *const KHelpKeyword = "haeringcontrol";

constexpr int KCodeLength = 50;

// The row keeps its business object (or its target kind) under this role.
constexpr int KRowDataRole = Qt::UserRole + 1;

// Lists and grids keep their size as well; the single-link editor only its
// position.
inline TVnFormStorage *HaeringFormStorage(QWidget *form, bool withSize)
{
  auto *storage = new TVnFormStorage(form);
  storage->SetAppStorage(&HaeringRegistryStorage());
  storage->SetAppStoragePath(QStringLiteral("Forms\\%FORM_NAME%\\"));
  storage->SetOptions(withSize ? TVnPlacementOptions(fpPosition | fpSize) : fpPosition);
  return storage;
}

inline QPushButton *Button(QWidget *parent, const char *name, const QString &caption, bool isDefault = false)
{
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(isDefault);
  button->setDefault(isDefault);
  return button;
}

inline QHBoxLayout *ButtonRow(std::initializer_list<QPushButton *> left, QPushButton *ok, QPushButton *cancel)
{
  auto *row = new QHBoxLayout;
  for (QPushButton *button : left)
    row->addWidget(button);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

// A store of the dialog's container in one transaction: a failure rolls back
// (the rows get their state from before) and travels on to be shown, so the
// dialog stays open.
inline void StoreContainer(TFwCustomTransactionObject &container)
{
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(container);
  scope.Commit();
}

inline void LoadContainer(TFwCustomTransactionObject &container)
{
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Load(container);
  scope.Commit();
}

inline QString SameCodeKey(const QString &code)
{
  return code.trimmed().toUpper();
}
} // namespace CodeLinkFormParts
