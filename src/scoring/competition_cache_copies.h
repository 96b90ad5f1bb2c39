#pragma once

// Copies of the open competition's cached data for a recalculation, each
// taken under the competition cache's lock: the recalculation works on its
// own copy, so nothing it reads changes under it, and the lock is held only
// for the copy.

class TCompetitionDisciplinesBO;
class TLongCompetitionSettings;
class TOpenMatchCompetitionSettings;
class TVnCompetitionCache;

// cache: nullptr is the process-wide competition cache.
void CopyCachedSettings(TVnCompetitionCache *cache, TOpenMatchCompetitionSettings &target);
void CopyCachedLongCompetitionSettings(TVnCompetitionCache *cache, TLongCompetitionSettings &target);
void CopyCachedDisciplines(TVnCompetitionCache *cache, TCompetitionDisciplinesBO &target);
