/*
 * Edits one classification row: licence type, licence, discipline, category and class codes,
 * description and handicap score. The constructor takes the type list from the cached licence
 * types, lays out captioned fields and fills them from the row. An event filter passes each key
 * press on the handicap field through HandicapKey. btnOkClick checks the four key fields, writes
 * every input back into the row and stores it in one transaction before it accepts.
 * EditShooterLicenseClass runs the dialog modally on a row the caller owns.
 */
#include "masterdata/ui/shooter_license_class_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/message_boxes.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "framework/number_format.h"
#include "framework/sql_connection.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/code_texts.h"
#include "model/license_type_bo.h"
#include "model/license_types.h"
#include "model/shooter_license_class_bo.h"
#include "model/vn_cache.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.ShooterLicenseClass"));

} // namespace

bool EditShooterLicenseClass(TShooterLicenseClassBO &row)
{
  TfrmShooterLicenseClass form(row);
  return form.exec() == QDialog::Accepted;
}

TfrmShooterLicenseClass::TfrmShooterLicenseClass(TShooterLicenseClassBO &row, QWidget *parent)
    : QDialog(parent), FRow(row)
{
  setObjectName(QStringLiteral("frmShooterLicenseClass"));
  setProperty("HelpKeyword", QStringLiteral("clubedit"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Klassering")));

  // Trailing blanks are dropped so the case-insensitive comparisons below match a cache entry
  // whatever the padding of either side.
  const QString ownType = TrimRightSpaces(FRow.GetLicenseType());
  {
    // A copy under the cache's lock: a refresh while the dialog is open
    // changes nothing here. A stored row keeps its own type even when that
    // type is hidden now.
    TVnCacheLocker<TVnCache> lock(VnCache());
    const TLicenseTypesBO &types = VnCache().GetLicenseTypes();
    for (int i = 0; i < types.GetCount(); ++i)
    {
      const QString code = TrimRightSpaces(types.GetItem(i)->GetLicenseType());
      // A new row is offered only visible types. An existing row also gets its own type, even a
      // hidden one, at that type's place in the cache order, so its selection can be shown.
      if (types.GetItem(i)->GetIsVisible() ||
          (FRow.IsExisting() && code.compare(ownType, Qt::CaseInsensitive) == 0))
        FLicenseTypes << code;
    }
  }

  FCbLicenseType = new QComboBox(this);
  FCbLicenseType->setObjectName(QStringLiteral("cbLicenseType"));
  FCbLicenseType->addItems(FLicenseTypes);
  // Each field gets a length cap, so for example no more than 25 characters can be typed for the
  // licence.
  const auto edit = [this](const char *name, int maxLength)
  {
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
  };
  FEdLicense = edit("edLicense", 25);
  FEdDisciplineCode = edit("edDisciplineCode", 15);
  FEdCategoryCode = edit("edCategoryCode", 10);
  FEdClassCode = edit("edClassCode", 10);
  FEdDescription = edit("edDescription", 150);
  FEdDescription->setMinimumWidth(280);
  FEdHandicapScore = edit("edHandicapScore", 4);
  // Key presses reach eventFilter before the edit sees them, which is where the handicap key rule
  // is applied.
  FEdHandicapScore->installEventFilter(this);

  auto *fields = new QFormLayout;
  // Each entry pairs a label's object name with its default caption and the editor the label is a
  // buddy of. The shown caption is looked up under "<name>.Caption".
  const struct
  {
    const char *Label;
    const char *Dutch;
    QWidget *Edit;
  } rows[] = {{"lblLicenseType", "Licentie soort", FCbLicenseType},
              {"lblLicense", ">general.License", FEdLicense},
              {"lblDisciplineCode", "Discipline code", FEdDisciplineCode},
              {"lblCategoryCode", "Category code", FEdCategoryCode},
              {"lblClassCode", "Klasse code", FEdClassCode},
              {"lblDescription", ">general.Description", FEdDescription},
              {"lblHandicapScore", "Handicap score", FEdHandicapScore}};
  for (const auto &line : rows)
  {
    auto *label = new QLabel(
        KTexts.GetText(QLatin1String(line.Label) + QStringLiteral(".Caption"), QString::fromUtf8(line.Dutch)),
        this);
    label->setObjectName(QLatin1String(line.Label));
    label->setBuddy(line.Edit);
    fields->addRow(label, line.Edit);
  }
  QHBoxLayout *buttons = NewOkCancelRow(*this, KTexts, [this] { btnOkClick(); }).Row;
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch();
  layout->addLayout(buttons);

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);

  // When the row's type is not in the list, for example a new row with an empty type, the first
  // type is selected. With no type listed the index is -1, which btnOkClick reports as a missing
  // type.
  int selected = FLicenseTypes.isEmpty() ? -1 : 0;
  for (int i = 0; i < FLicenseTypes.size(); ++i)
    if (FLicenseTypes.at(i).compare(ownType, Qt::CaseInsensitive) == 0)
    {
      selected = i;
      break;
    }
  FCbLicenseType->setCurrentIndex(selected);
  FEdLicense->setText(FRow.GetLicense());
  FEdDisciplineCode->setText(TrimRightSpaces(FRow.GetDisciplineCode()));
  FEdCategoryCode->setText(TrimRightSpaces(FRow.GetCategoryCode()));
  FEdClassCode->setText(TrimRightSpaces(FRow.GetClassCode()));
  FEdDescription->setText(FRow.GetDescription());
  // A null score shows an empty field. Otherwise it is formatted with no decimals, so 12.0 shows
  // as "12".
  FEdHandicapScore->setText(
      FRow.IsHandicapScoreNull() ? QString() : FormatFloat(QStringLiteral("#0"), FRow.GetHandicapScore()));
}

bool TfrmShooterLicenseClass::HandicapKey(QLineEdit &edit, const QString &text)
{
  // Keys without text, such as arrows or a bare Shift, return false so the edit handles them. Only
  // the first character of the key text decides.
  if (text.isEmpty())
    return false;
  const QChar key = text.at(0);
  if (key.isDigit() || key.category() == QChar::Other_Control)
    return false;
  // The minus toggles the sign of the whole text and is consumed, never typed at the cursor: "12"
  // becomes "-12" and "-12" becomes "12".
  if (key == u'-')
  {
    const QString current = edit.text();
    edit.setText(current.startsWith(u'-') ? current.mid(1) : QStringLiteral("-") + current);
  }
  return true;
}

bool TfrmShooterLicenseClass::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == FEdHandicapScore && event->type() == QEvent::KeyPress)
  {
    auto *key = static_cast<QKeyEvent *>(event);
    // Shortcuts (copy, paste, select all) and editing keys pass.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
      return QDialog::eventFilter(watched, event);
    if (HandicapKey(*FEdHandicapScore, key->text()))
      return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmShooterLicenseClass::btnOkClick()
{
  // The licence type, licence, discipline and category codes are the row's
  // key, and the type must be a known one: say which is missing before the
  // database refuses the row in its own words.
  const auto caption = [this](const char *name)
  {
    const auto *label = findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QString::fromLatin1(name);
  };
  QStringList missing;
  // An index of -1 occurs when no type could be listed.
  if (FCbLicenseType->currentIndex() < 0 || FCbLicenseType->currentText().trimmed().isEmpty())
    missing << caption("lblLicenseType");
  if (FEdLicense->text().trimmed().isEmpty())
    missing << caption("lblLicense");
  if (FEdDisciplineCode->text().trimmed().isEmpty())
    missing << caption("lblDisciplineCode");
  if (FEdCategoryCode->text().trimmed().isEmpty())
    missing << caption("lblCategoryCode");
  if (!missing.isEmpty())
  {
    // "%s" is replaced by the missing captions joined by ", ", so two missing fields give one
    // message that names both.
    QString text =
        KTexts.GetText(QStringLiteral("RequiredFieldsMissing"), QStringLiteral("Vul eerst in: %s."))
            .replace(QStringLiteral("%s"), missing.join(QStringLiteral(", ")));
    // With an empty type list the user cannot pick any type, so the message adds where a type can
    // be made visible.
    if (FCbLicenseType->count() == 0)
      text +=
          u'\n' + KTexts.GetText(QStringLiteral("NoVisibleLicenseTypes"),
                                 QStringLiteral("Er zijn geen zichtbare licentie soorten. Maak een licentie "
                                                "soort zichtbaar onder Stamgegevens, Licentie soorten."));
    ShowWarningMessage(text);
    return;
  }
  FRow.SetLicenseType(FCbLicenseType->currentIndex() >= 0 ? FCbLicenseType->currentText() : QString());
  FRow.SetLicense(FEdLicense->text());
  FRow.SetDisciplineCode(FEdDisciplineCode->text());
  FRow.SetCategoryCode(FEdCategoryCode->text());
  FRow.SetClassCode(FEdClassCode->text());
  FRow.SetDescription(FEdDescription->text());
  // An empty field (after trimming) stores a null score; otherwise the text is read as an integer,
  // so "-12" stores -12.
  const QString handicap = FEdHandicapScore->text().trimmed();
  if (handicap.isEmpty())
    FRow.ClearHandicapScore();
  else
  {
    bool ok = false;
    const int value = handicap.toInt(&ok);
    // An unreadable text (a lone "-") keeps the value the row had.
    FRow.SetHandicapScore(ok ? value : std::round(FRow.GetHandicapScore()));
  }
  // accept() runs only after Commit, so the dialog closes only when the row was stored.
  TFwTransactionScope scope(VnDatabase().GetConnection());
  scope->Store(FRow);
  scope.Commit();
  accept();
}
