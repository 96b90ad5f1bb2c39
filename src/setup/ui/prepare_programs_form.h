#pragma once

#include <QDialog>

#include "setup/prepare_programs.h"

class QLineEdit;

// Asks for the range of programs and the range of lanes of a bulk
// preparation (digits only; a field that holds no number reads as 1).
class TfrmPreparePrograms : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmPreparePrograms(QWidget *parent = nullptr);

  static bool Execute(TPrepareProgramsSettings &settings);

  void SetSettings(const TPrepareProgramsSettings &settings);
  TPrepareProgramsSettings Settings() const;

  QLineEdit *edProgramFrom() const { return FEdits[0]; }
  QLineEdit *edProgramTo() const { return FEdits[1]; }
  QLineEdit *edLaneFrom() const { return FEdits[2]; }
  QLineEdit *edLaneTo() const { return FEdits[3]; }

private:
  QLineEdit *FEdits[4];
};
