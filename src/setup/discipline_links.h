#pragma once

// The parts of the multi-disciplines of a competition's tree, kept as
// references to disciplines of the tree: a part added in memory has no key
// yet, so the link columns are written from these when the tree is stored.

#include <array>
#include <map>

class TCompetitionDiscipline;
class TCompetitionDisciplinesBO;
class TCompetitionEditor;

class TDisciplineLinks
{
public:
  virtual ~TDisciplineLinks() = default;
  // Part 1 to 3 of a multi-discipline; nullptr when not set.
  virtual TCompetitionDiscipline *GetLinkedPart(const TCompetitionDiscipline &multi, int part) const = 0;
  virtual void SetLinkedPart(TCompetitionDiscipline &multi, int part, TCompetitionDiscipline *discipline) = 0;

  // Every part that is not set yet while its link column holds a key
  // becomes the tree's discipline with that key (none when there is none).
  void ResolveFromKeys(TCompetitionDisciplinesBO &tree);
};

// The parts as the competition editor keeps them for its store.
class TCompetitionEditorLinks : public TDisciplineLinks
{
public:
  explicit TCompetitionEditorLinks(TCompetitionEditor &editor) : FEditor(editor) {}
  TCompetitionDiscipline *GetLinkedPart(const TCompetitionDiscipline &multi, int part) const override;
  void SetLinkedPart(TCompetitionDiscipline &multi, int part, TCompetitionDiscipline *discipline) override;

private:
  TCompetitionEditor &FEditor;
};

// Parts kept on their own: a free-standing row in its dialog, or a tree
// without an editor.
class TDisciplineLinkMap : public TDisciplineLinks
{
public:
  TCompetitionDiscipline *GetLinkedPart(const TCompetitionDiscipline &multi, int part) const override;
  void SetLinkedPart(TCompetitionDiscipline &multi, int part, TCompetitionDiscipline *discipline) override;

private:
  std::map<const TCompetitionDiscipline *, std::array<TCompetitionDiscipline *, 3>> FParts;
};

// The link column n (1 to 3) of a discipline, 0 when NULL.
int LinkColumnOf(const TCompetitionDiscipline &discipline, int part);
