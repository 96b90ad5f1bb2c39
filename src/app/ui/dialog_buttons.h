#pragma once

// The OK/Cancel row at the bottom of a dialog, built the same way everywhere
// so that object names, captions and Enter behave alike in every dialog.

#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;
class TLanguageLazyValueLookup;

// How the buttons of the row react to Enter. The defaults give OK as the
// dialog's default button and leave both buttons' auto-default as Qt sets it.
struct TOkCancelOptions
{
  // OK is the dialog's default button (Enter presses it).
  bool OkDefault = true;
  // False: OK never becomes the default button when it has the focus.
  bool OkAutoDefault = true;
  // False: Enter with the focus on Cancel still presses the default button.
  bool CancelAutoDefault = true;
  // The buttons' parent; the dialog when null.
  QWidget *Parent = nullptr;
};

struct TOkCancelRow
{
  QHBoxLayout *Row = nullptr;
  QPushButton *Ok = nullptr;
  QPushButton *Cancel = nullptr;
};

// A row of "btnOk" and "btnCancel" on the right, captions read from
// "btnOk.Caption" and "btnCancel.Caption" (defaults the general OK and
// Cancel). OK calls ok (nothing connected when ok is empty), Cancel rejects
// the dialog. The row has no parent yet: the caller places it.
TOkCancelRow NewOkCancelRow(QDialog &dialog, const TLanguageLazyValueLookup &texts, std::function<void()> ok,
                            const TOkCancelOptions &options = {});

// The row of the settings dialogs: OK default and calling ok, Cancel rejects
// and never takes Enter from OK.
QHBoxLayout *AddOkCancel(QDialog &dialog, const TLanguageLazyValueLookup &texts, std::function<void()> ok);
