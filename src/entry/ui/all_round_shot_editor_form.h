#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TParticipantResult;
class TParticipantResultCollection;
class TShotList;
class TVnFormStorage;

// Writes the non-empty shots of a list as a CSV file with ";" between the
// cells and no header row: shot number, value, X offset and Y offset with
// its sign turned (the file counts Y upwards). A shot without a position
// leaves both offsets empty.
void ExportShotList(const TShotList &shots, const QString &fileName);

// The raw shots of one participant, round by round: sighters and match
// shots are added, edited, emptied, moved, copied, pasted and exported, and
// stored all at once on OK together with the participant's recalculated
// totals.
class TfrmAllRoundShotEditor : public QDialog
{
  Q_OBJECT

public:
  explicit TfrmAllRoundShotEditor(int participantID, QWidget *parent = nullptr);
  ~TfrmAllRoundShotEditor() override;

  // True when the user stored with OK.
  static bool Execute(int participantID);

  // Which of the two lists an action works on.
  enum TListKind
  {
    lkSighters,
    lkQualification
  };

  void Add(TListKind kind);
  void Edit(TListKind kind);
  void Delete(TListKind kind);
  void MoveUp(TListKind kind);
  void MoveDown(TListKind kind);
  void Copy(TListKind kind);
  void Paste(TListKind kind);
  void Export(TListKind kind);
  // Stores every round and recalculates the participant in one transaction;
  // a failure keeps the dialog open and travels on.
  void btnOkClick();

  QComboBox *cbRounds() const { return FCbRounds; }
  QTreeWidget *lvSighters() const { return FLists[lkSighters].View; }
  QTreeWidget *lvQualification() const { return FLists[lkQualification].View; }
  QTabWidget *pcShots() const { return FPcShots; }
  // The result of the chosen round, or nullptr.
  TParticipantResult *CurrentResult() const;
  TParticipantResultCollection &Results() const { return *FResults; }

private:
  struct TListPart
  {
    QTreeWidget *View = nullptr;
    QMenu *Menu = nullptr;
    // Add, Edit, Delete, Export, MoveUp, MoveDown, Copy, Paste.
    std::vector<QAction *> Actions;
  };

  void LoadResults();
  void BuildList(TListKind kind, QWidget *page, const QString &prefix);
  TShotList *ListOf(TListKind kind) const;
  void FillLists();
  void FillList(TListKind kind);
  std::vector<int> SelectedRows(TListKind kind) const;
  void Reselect(TListKind kind, const std::vector<int> &rows, int current);
  void SwapShots(TShotList &shots, int first, int second);

  int FParticipantID;
  std::unique_ptr<TParticipantResultCollection> FResults;
  QComboBox *FCbRounds;
  QTabWidget *FPcShots;
  TListPart FLists[2];
  TVnFormStorage *FFormStorage;
};
