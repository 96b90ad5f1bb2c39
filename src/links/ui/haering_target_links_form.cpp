/*
 * Edits, in a grid, the code each target kind is linked to: one row per entry of TargetKinds, with
 * the kind's translated name in the first column and its code in the second. LoadLinks fills the
 * codes from the stored container and offers ProposedCode where a kind has none. btnOkClick writes
 * every row back and stores the container. Execute builds the form, loads it and reports whether
 * it was accepted, while F2 and the editor's move steps keep editing in the code column.
 */
#include "links/ui/haering_target_links_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>
#include <utility>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "app/ui/key_filters.h"
#include "framework/number_format.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "links/haering_link_tables.h"
#include "links/link_registry_storage.h"
#include "links/ui/code_link_form_parts.h"

const std::vector<TfrmHaeringTargetLinks::TTargetKind> &TfrmHaeringTargetLinks::TargetKinds()
{
  // Built once on first call. The grid rows follow this order, and Text is only the fallback used
  // when the "general" section has no text for Key.
  static const std::vector<TTargetKind> kinds = {
      {0, "trdNB", ">general.None"},
      {1, "trdAR10M", "ISSF luchtgeweer 10m"},
      {2, "trdAR10M5B", "Luchtgeweer 10m 5-er band"},
      {3, "trdAR10M10B", "Luchtgeweer 10m 10-er band"},
      {4, "trdAP10M", "ISSF luchtpistool 10m"},
      {5, "trdAPR10M", "Luchtpistool 10m snelvuur"},
      {6, "trdSBP10M", "KNSA kleinkaliber pistool 10m"},
      {7, "trdSBR12M", "KNSA kleinkaliber geweer 12m"},
      {8, "trdRFP25M", "ISSF snelvuur pistool 25m"},
      {9, "trdSBP25M50M", "ISSF precisie pistool 25m en 50m"},
      {16, "trdSBR50M", "ISSF kleinkaliber geweer 50m"},
      {17, "trdRT10M", "ISSF lopende schijf 10m"},
      {18, "trdRT50M", "ISSF lopende schijf 50m"},
      {19, "trdSBG100M", "Klein- en grootkaliber 100m"},
      {20, "trdLBK100M", "KNSA grootkaliber geweer 100m schijf \"Woerden\""},
      {21, "trdSP_5V", "Sportpistool 5 visuelen"},
      {22, "trdRS", "Kamergeweer 15m"},
      {23, "trdKKK12M", "KNSA KK karabijn 12m"},
  };
  return kinds;
}

QString TfrmHaeringTargetLinks::ProposedCode(int kind)
{
  // Several kinds can share one code: kinds 1, 2 and 3 all get "AR_10m". Any kind not listed, such
  // as 9, gets an empty string, so its cell stays empty.
  switch (kind)
  {
  case 1:
  case 2:
  case 3:
    return QStringLiteral("AR_10m");
  case 4:
    return QStringLiteral("AP_10m");
  case 16:
    return QStringLiteral("SBR_50m");
  case 17:
    return QStringLiteral("RT_10m");
  default:
    return QString();
  }
}

TfrmHaeringTargetLinks::TfrmHaeringTargetLinks(QWidget *parent)
    : TfrmCodeLinkGrid(QStringLiteral("forms.HaeringTargetLinks"), "sgHaeringTRTLinks", nullptr, parent),
      FLinks(std::make_unique<THaeringTRTLinks>())
{
  setObjectName(QStringLiteral("frmHaeringTargetLinks"));
  setWindowTitle(FTexts.GetText("Caption", "Haering schijf koppelingen"));
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->setHorizontalHeaderLabels({FTexts.GetText("sgHaeringLink.ColumnTarget", ">general.Target"),
                                    FTexts.GetText("sgHaeringLink.ColumnCode", "Haering code")});
  const std::vector<TTargetKind> &kinds = TargetKinds();
  FGrid->setRowCount(static_cast<int>(kinds.size()));
  const TLanguageLazyValueLookup general(QStringLiteral("general"));
  for (int row = 0; row < static_cast<int>(kinds.size()); ++row)
  {
    SetCell(row, 0, general.GetText(QLatin1String(kinds[row].Key), QString::fromUtf8(kinds[row].Text)),
            false);
    // The kind travels with the row's first cell, so RowKind never depends on the position of the
    // row in TargetKinds.
    FGrid->item(row, 0)->setData(CodeLinkFormParts::KRowDataRole, kinds[row].Kind);
    SetCell(row, 1, QString(), true);
  }
  FGrid->setColumnWidth(0, 300);
  FGrid->installEventFilter(this);
  // Called by the cell editor with a step such as +1 or -1. It moves the current cell to the code
  // column of the row that many rows away.
  FDelegate->OnMove = [this](int step)
  {
    const int row = FGrid->currentRow() + step;
    FGrid->setFocus();
    // No rows beyond the data: the editor just closes there.
    if (row >= 0 && row < FGrid->rowCount())
      FGrid->setCurrentCell(row, 1);
  };

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(FGrid, 1);
  layout->addLayout(CodeLinkFormParts::ButtonRow({}, FBtnOk, FBtnCancel));
}

TfrmHaeringTargetLinks::~TfrmHaeringTargetLinks() = default;

int TfrmHaeringTargetLinks::RowKind(int row) const
{
  return FGrid->item(row, 0)->data(CodeLinkFormParts::KRowDataRole).toInt();
}

// The container is cleared before loading, so codes from an earlier load cannot linger.
void TfrmHaeringTargetLinks::LoadLinks()
{
  FLinks->Clear();
  CodeLinkFormParts::LoadContainer(*FLinks);
  for (int row = 0; row < FGrid->rowCount(); ++row)
  {
    const int kind = RowKind(row);
    // Whitespace-only codes count as none. A proposal only appears in the grid and is stored only
    // if OK is pressed.
    QString code = FLinks->FindOrAdd(kind).GetHaeringDisciplineCode();
    if (code.trimmed().isEmpty())
      code = ProposedCode(kind);
    FGrid->item(row, 1)->setText(code);
  }
}

void TfrmHaeringTargetLinks::btnOkClick()
{
  // Commits the cell still being edited first; otherwise its typed text would not be in the grid
  // when the rows are read.
  FDelegate->CommitOpenEditor();
  // Every row is written, including empty codes, so after OK the container holds an entry for each
  // kind in TargetKinds.
  for (int row = 0; row < FGrid->rowCount(); ++row)
    FLinks->FindOrAdd(RowKind(row)).SetHaeringDisciplineCode(CellText(row, 1));
  CodeLinkFormParts::StoreContainer(*FLinks);
  accept();
}

bool TfrmHaeringTargetLinks::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FGrid && event->type() == QEvent::KeyPress)
  {
    const auto *key = static_cast<QKeyEvent *>(event);
    // F2 without modifiers in column 0 only moves to the code column of the same row, so a second
    // F2 opens the editor. Returning true keeps the key from the grid's own handling.
    if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier && FGrid->currentRow() >= 0)
    {
      if (FGrid->currentColumn() == 1)
        FGrid->editItem(FGrid->currentItem());
      else
        FGrid->setCurrentCell(FGrid->currentRow(), 1);
      return true;
    }
  }
  return TfrmCodeLinkGrid::eventFilter(watched, event);
}

bool TfrmHaeringTargetLinks::Execute()
{
  // LoadLinks must run before exec, or the grid shows only empty codes. The stored links change
  // only when OK is pressed.
  TfrmHaeringTargetLinks form;
  form.LoadLinks();
  return form.exec() == QDialog::Accepted;
}
