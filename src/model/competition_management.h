#pragma once

// The one open competition of the process and the admin-mode flag. Every
// subsystem reads the open competition's key, kind, title and dates here.
// Used from the main thread only, so nothing locks it.

#include <memory>

class TCompetitionBO;
class TVnDatabase;

class TCompetitionManagement
{
public:
  // Holds a new, empty competition (no key, a simple match) and admin mode
  // off. Loads through the process-wide database object.
  TCompetitionManagement();
  // The same, loading through the given database object.
  explicit TCompetitionManagement(TVnDatabase &database);
  ~TCompetitionManagement();
  TCompetitionManagement(const TCompetitionManagement &) = delete;
  TCompetitionManagement &operator=(const TCompetitionManagement &) = delete;

  // The held competition. It is never replaced, only reloaded, so a
  // reference to it stays valid as long as the holder lives.
  TCompetitionBO &GetCompetition() const { return *FCompetition; }
  // The open competition's key; 0 while none is open.
  int GetCompetitionID() const;

  // Switched on by the main window's admin action or the command line; it
  // is never switched off while the program runs.
  bool GetAdmin() const { return FAdmin; }
  void SetAdmin(bool value) { FAdmin = value; }

  // Loads the competition with that key into the held object, in a
  // transaction of its own; true when its row exists. The held object is
  // first put back to a new competition with only that key, so a key
  // without a row leaves no title, kind or dates of the competition held
  // before. A database error rolls back and is raised again.
  bool LoadCompetition(int competitionID);

private:
  TVnDatabase &Database() const;

  TVnDatabase *FDatabase = nullptr;
  std::unique_ptr<TCompetitionBO> FCompetition;
  bool FAdmin = false;
};

// The process-wide holder, created on first use (the program touches it at
// start-up, before the main window exists).
TCompetitionManagement &CompetitionManagement();
// Frees the process-wide holder and its competition at the end of the
// program.
void FreeCompetitionManagement();
