/*
 * Edits a single THaeringItemSettingBO detail link in a form of five line edits. SetLink copies
 * the caller's link into the private FLink and fills the edits. OK runs ReadControls, which writes
 * the edits back into FLink, and then accepts. ExecuteOn ties these steps together: it fills the
 * form, runs it modally and assigns FLink back into the caller's link only after acceptance, so
 * Cancel leaves the caller's object as it was. Texts are read from the language section passed in,
 * and the caption serves as fallback.
 */
#include "links/ui/link_detail_link_form.h"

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
#include "links/ui/haering_discipline_links_form.h"

TfrmLinkDetailLink::TfrmLinkDetailLink(const QString &section, const char *caption, QWidget *parent)
    : QDialog(parent), FLink(std::make_unique<THaeringItemSettingBO>())
{
  const TLanguageLazyValueLookup texts(section);
  const auto text = [&texts](const char *key, const char *dutch)
  { return texts.GetText(QLatin1String(key), QString::fromUtf8(dutch)); };
  setWindowTitle(text("Caption", caption));
  // Line-edit factory: name, maximum length, and whether the edit accepts digits only.
  const auto edit = [this](const char *name, int maxLength, bool digits)
  {
    auto *result = new QLineEdit(this);
    result->setObjectName(QLatin1String(name));
    result->setMaxLength(maxLength);
    if (digits)
      SetDigitsOnly(result);
    return result;
  };
  const auto label = [&](const char *name, const char *dutch)
  {
    // The key is the widget name plus ".Caption", so "lblShots" is looked up as
    // "lblShots.Caption".
    auto *result = new QLabel(text((QByteArray(name) + ".Caption").constData(), dutch), this);
    result->setObjectName(QLatin1String(name));
    return result;
  };
  // Uses the same code length as TfrmHaeringDisciplineLinks, so this edit never holds a longer
  // code than that form allows.
  FEdDisciplineCode = edit("edDisciplineCode", TfrmHaeringDisciplineLinks::KDisciplineCodeLength, false);
  // Digits only and at most four characters, so shots never exceed 9999.
  FEdShots = edit("edShots", 4, true);
  FEdHaeringDisciplineCode = edit("edHaeringDisciplineCode", CodeLinkFormParts::KCodeLength, false);
  FEdShootingTime = edit("edShootingTime", 5, true);
  FEdSerieSize = edit("edSerieSize", 2, true);
  auto *form = new QFormLayout;
  form->addRow(label("lblDisciplineCode", ">general.Discipline"), FEdDisciplineCode);
  form->addRow(label("lblShots", ">general.Shots"), FEdShots);
  form->addRow(label("lblHaeringDisciplineCode", "Haering code"), FEdHaeringDisciplineCode);
  form->addRow(label("lblShootingTime", "Schiettijd"), FEdShootingTime);
  form->addRow(label("lblSerieSize", "Serie schoten"), FEdSerieSize);

  FBtnOk = CodeLinkFormParts::Button(this, "btnOk", text("btnOk.Caption", ">general.Ok"), true);
  connect(FBtnOk, &QPushButton::clicked, this, &TfrmLinkDetailLink::btnOkClick);
  FBtnCancel = CodeLinkFormParts::Button(this, "btnCancel", text("btnCancel.Caption", ">general.Cancel"));
  connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(CodeLinkFormParts::ButtonRow({}, FBtnOk, FBtnCancel));
  setMinimumWidth(360);
  FFormStorage = CodeLinkFormParts::HaeringFormStorage(this, false);
}

TfrmLinkDetailLink::~TfrmLinkDetailLink() = default;

void TfrmLinkDetailLink::SetLink(const THaeringItemSettingBO &link)
{
  // FLink starts as a copy of the caller's link. ReadControls overwrites only the five shown
  // fields, so every other field keeps what Assign put there.
  FLink->Assign(link);
  // Codes are shown trimmed. ReadControls stores the text exactly as it is in the edit, so an
  // untouched code comes back without its surrounding spaces.
  FEdDisciplineCode->setText(link.GetDisciplineCode().trimmed());
  FEdShots->setText(QString::number(link.GetShots()));
  FEdHaeringDisciplineCode->setText(link.GetHaeringDisciplineCode().trimmed());
  // A null value shows as a blank edit, and ReadControls turns a blank edit back into null.
  FEdShootingTime->setText(link.IsShootingTimeNull() ? QString() : QString::number(link.GetShootingTime()));
  FEdSerieSize->setText(link.IsSerieSizeNull() ? QString() : QString::number(link.GetSerieSize()));
}

void TfrmLinkDetailLink::ReadControls()
{
  THaeringItemSettingBO &link = *FLink;
  link.SetDisciplineCode(FEdDisciplineCode->text());
  link.SetHaeringDisciplineCode(FEdHaeringDisciplineCode->text());
  bool ok = false;
  // If the text does not parse, for example an emptied edit, the shots keep the value FLink
  // already had.
  const int shots = FEdShots->text().trimmed().toInt(&ok);
  if (ok)
    link.SetShots(shots);
  // Blank means "not set": the import then keeps its own default.
  const QString time = FEdShootingTime->text().trimmed();
  if (time.isEmpty())
    link.SetShootingTimeNull();
  else if (const int value = time.toInt(&ok); ok)
    link.SetShootingTime(value);
  const QString size = FEdSerieSize->text().trimmed();
  if (size.isEmpty())
    link.SetSerieSizeNull();
  else if (const int value = size.toInt(&ok); ok)
    link.SetSerieSize(value);
}

void TfrmLinkDetailLink::btnOkClick()
{
  ReadControls();
  // FLink is read before accept, so ExecuteOn copies back the edited values.
  accept();
}

bool TfrmLinkDetailLink::ExecuteOn(TfrmLinkDetailLink &form, THaeringItemSettingBO &link)
{
  form.SetLink(link);
  if (form.exec() != QDialog::Accepted)
    return false;
  // Reached only after acceptance, once btnOkClick has filled FLink from the edits.
  link.Assign(form.Link());
  return true;
}
