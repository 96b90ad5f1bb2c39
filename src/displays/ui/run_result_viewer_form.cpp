/*
 * Sets up the result viewer's launch dialog: the base supplies lists, storage and checks. This
 * subclass sets the text section and sets RunViewer to build a TfrmResultViewer, parented to the
 * dialog, and execute it with the chosen view, setting and mode. The viewer object lives only for
 * that call.
 */
#include "displays/ui/run_result_viewer_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/database.h"
#include "app/language_lazy_value_lookup.h"
#include "app/ui/form_storage.h"
#include "displays/result_viewer.h"
#include "displays/ui/result_viewer_form.h"
#include "displays/ui/run_form_parts.h"
#include "framework/sql_transaction.h"
#include "framework/transaction_scope.h"
#include "model/competition_bo.h"
#include "model/competition_management.h"
#include "model/display_setting.h"
#include "model/result_view.h"
#include "scoring/ui/result_view_form.h"

TfrmRunResultViewer::TfrmRunResultViewer(QWidget *parent)
    : TfrmRunResultViewerBase(parent, QStringLiteral("forms.RunResultViewer"))
{
  RunViewer = [this](TResultView &view, TDisplaySetting &setting, bool fullScreen)
  {
    TfrmResultViewer viewer(this);
    viewer.Execute(view, setting, fullScreen);
  };
}

void RunResultViewer()
{
  // The main window's entry: each call builds a new dialog and runs it.
  TfrmRunResultViewer form;
  form.Run();
}
