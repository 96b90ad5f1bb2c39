#include "scoring/competition_cache_copies.h"

#include "model/competition_disciplines_bo.h"
#include "model/long_competition_settings.h"
#include "model/open_match_competition_settings.h"
#include "model/vn_cache.h"
#include "model/vn_competition_cache.h"

namespace
{
TVnCompetitionCache &Cache(TVnCompetitionCache *cache)
{
  return cache ? *cache : VnCompetitionCache();
}
} // namespace

void CopyCachedSettings(TVnCompetitionCache *cache, TOpenMatchCompetitionSettings &target)
{
  TVnCompetitionCache &source = Cache(cache);
  const TVnCacheLocker<TVnCompetitionCache> lock(source);
  target.Assign(source.GetSettings());
}

void CopyCachedLongCompetitionSettings(TVnCompetitionCache *cache, TLongCompetitionSettings &target)
{
  TVnCompetitionCache &source = Cache(cache);
  const TVnCacheLocker<TVnCompetitionCache> lock(source);
  target.Assign(source.GetLongCompetitionSettings());
}

void CopyCachedDisciplines(TVnCompetitionCache *cache, TCompetitionDisciplinesBO &target)
{
  TVnCompetitionCache &source = Cache(cache);
  const TVnCacheLocker<TVnCompetitionCache> lock(source);
  target.Assign(source.GetCompetitionDisciplines());
}
