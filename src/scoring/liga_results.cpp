#include "scoring/liga_results.h"

void TLigaTeam::Clear()
{
  Participants.Clear();
  Average.clear();
  Description.clear();
  Points = 0;
  Score = 0.0;
}
