/*
 * Edits one extra unlimited series of a participant in the dialog shared by the extra series
 * kinds. Prepare keeps a pointer to the series, loads its shots and hands the participant and the
 * shot list to the shared dialog. StoreSerie writes that kept series through the entry service on
 * the database connection. Execute puts these together for a caller that only needs to know
 * whether the dialog was accepted.
 */
#include "entry/ui/unlimited_serie_result_edit_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/local_settings.h"
#include "app/main_window_services.h"
#include "app/message_boxes.h"
#include "app/ui/form_storage.h"
#include "entry/ui/shot_entry_keys.h"
#include "entry/ui/shot_viewer_form.h"
#include "framework/exceptions.h"
#include "scoring/divisor_serie_result.h"
#include "scoring/shot_item.h"
#include "scoring/shot_list.h"
#include "scoring/unlimited_serie_result.h"

namespace
{
const TLanguageLazyValueLookup KUnlimitedTexts(QStringLiteral("forms.UnlimitedSerieResultEdit"));
} // namespace

TfrmUnlimitedSerieResultEdit::TfrmUnlimitedSerieResultEdit()
    : TfrmExtraSerieResultEdit(TExtraSerieKind::Unlimited, KUnlimitedTexts,
                               QStringLiteral("frmUnlimitedSerieResultEdit"),
                               QStringLiteral("unlimitedseries"))
{
}

// Returns false without showing the dialog when preparing fails, otherwise true only when the user
// accepts.
bool TfrmUnlimitedSerieResultEdit::Execute(TUnlimitedSerieResult &serie)
{
  TfrmUnlimitedSerieResultEdit form;
  if (!form.Prepare(serie))
    return false;
  return form.exec() == QDialog::Accepted;
}

bool TfrmUnlimitedSerieResultEdit::Prepare(TUnlimitedSerieResult &serie)
{
  // The pointer is used again by StoreSerie, so the series must outlive the dialog.
  FSerie = &serie;
  // The shots are loaded first because the shared dialog is given the series' own shot list.
  serie.LoadShots();
  return TfrmExtraSerieResultEdit::Prepare(serie.GetParticipantID(), serie.GetShots());
}

void TfrmUnlimitedSerieResultEdit::StoreSerie()
{
  // Needs Prepare first: FSerie starts as null.
  Entry().StoreUnlimitedSerie(VnDatabase().GetConnection(), *FSerie);
}
