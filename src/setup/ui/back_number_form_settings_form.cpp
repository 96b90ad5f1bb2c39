/*
 * A modal dialog that edits three text lines of the back-number form settings, which it holds by
 * reference. The constructor builds the three line edits with their captioned labels and two
 * framed picture places, then fills the edits from the settings. Only btnOkClick writes back to
 * the settings, and it is reached through the callback given to AddOkCancel. Closing the dialog
 * any other way leaves the settings as they were loaded. Execute runs the dialog and reports
 * whether it was accepted.
 */
#include "setup/ui/back_number_form_settings_form.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/language_lazy_value_lookup.h"
#include "app/ui/dialog_buttons.h"
#include "app/ui/form_storage.h"
#include "model/back_number_form_settings.h"
#include "setup/ui/settings_dialog_parts.h"

namespace
{
const TLanguageLazyValueLookup KTexts(QStringLiteral("forms.StartNumberSettings"));
} // namespace

TfrmBackNumberFormSettings::TfrmBackNumberFormSettings(TBackNumberFormSettings &settings, QWidget *parent)
    : QDialog(parent), FSettings(settings)
{
  setObjectName(QStringLiteral("frmBackNumberFormSettings"));
  setWindowTitle(KTexts.GetText(QStringLiteral("Caption"), QStringLiteral("Rugnummer instellingen")));

  // Each edit is parented to the dialog, so Qt deletes it along with the dialog. Because the
  // length limit is 100, a stored text longer than that is cut when it is loaded and is saved in
  // its shortened form on OK.
  const auto edit = [this](const char *name)
  {
    auto *result = new QLineEdit(this);
    result->setObjectName(QLatin1String(name));
    result->setMaxLength(100);
    result->setMinimumWidth(360);
    return result;
  };
  FEdTopText1 = edit("edTopText1");
  FEdBottomText1 = edit("edBottomText1");
  FEdBottomText2 = edit("edBottomText2");
  // The caption comes from ReadCaption, using the Dutch text as the default. The buddy lets the
  // label's mnemonic focus the edit. The picture headings pass nullptr because they have no edit.
  const auto label = [this](const char *name, const QString &defaultCaption, QWidget *buddy)
  {
    auto *result = new QLabel(this);
    result->setObjectName(QLatin1String(name));
    ReadCaption(KTexts, result, defaultCaption);
    result->setBuddy(buddy);
    return result;
  };
  auto *fields = new QFormLayout;
  fields->addRow(label("lblTopText1", QStringLiteral("Tekst bovenaan"), FEdTopText1), FEdTopText1);
  fields->addRow(label("lblBottomText1", QStringLiteral("Tekst onderaan 1"), FEdBottomText1), FEdBottomText1);
  // The second bottom line reads the caption key of the label it replaced.
  fields->addRow(label("lblTopText2", QStringLiteral("Tekst onderaan 2"), FEdBottomText2), FEdBottomText2);

  // Where the form's two fixed pictures go.
  auto *pictures = new QGridLayout;
  // This is an empty boxed label with a minimum size of 96 by 64. No image is set here, so it only
  // marks where a picture goes.
  const auto picture = [this](const char *name)
  {
    auto *result = new QLabel(this);
    result->setObjectName(QLatin1String(name));
    result->setFrameShape(QFrame::Box);
    result->setMinimumSize(96, 64);
    return result;
  };
  pictures->addWidget(label("lblPictureLeft", QStringLiteral("Linker afbeelding"), nullptr), 0, 0);
  pictures->addWidget(label("lblPictureRight", QStringLiteral("Rechter afbeelding"), nullptr), 0, 1);
  pictures->addWidget(picture("imgPictureLeft"), 1, 0);
  pictures->addWidget(picture("imgPictureRight"), 1, 1);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(pictures);
  layout->addLayout(AddOkCancel(*this, KTexts, [this] { btnOkClick(); }));
  // The dialog takes the size of its layout's hint and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The texts are loaded only after all three edits exist.
  FEdTopText1->setText(FSettings.GetTopText1());
  FEdBottomText1->setText(FSettings.GetBottomText1());
  FEdBottomText2->setText(FSettings.GetBottomText2());

  FFormStorage = new TVnFormStorage(this);
  InitFormStorage(*FFormStorage, true);
}

void TfrmBackNumberFormSettings::btnOkClick()
{
  // All three texts are written even if they are unchanged. After that, accept makes exec return
  // Accepted.
  FSettings.SetTopText1(FEdTopText1->text());
  FSettings.SetBottomText1(FEdBottomText1->text());
  FSettings.SetBottomText2(FEdBottomText2->text());
  accept();
}

bool TfrmBackNumberFormSettings::Execute(TBackNumberFormSettings &settings)
{
  // The form lives on the stack. If no window is active, the parent is null and the dialog becomes
  // a top-level window.
  TfrmBackNumberFormSettings form(settings, QApplication::activeWindow());
  return form.exec() == QDialog::Accepted;
}
