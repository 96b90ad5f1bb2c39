#pragma once

// Enumerations stored as integers in the competition and participant tables.
// The ordinals are the stored values; a column may hold a value outside the
// named ones (the enumerations have a fixed underlying type, so reading it
// back is well defined).

// The kind of a competition (Competitions.CompetitionType).
enum TCompetitionType : int
{
  ctOpenMatch = 0,
  ctPeriodCompetition = 1,
  ctInternationalMatch = 2,
  ctLeagueMatch = 3,
  ctSimpleMatch = 4,
  ctTeamMatch = 5,
};

// The sort-key layout of a competition discipline's rankings
// (CompetitionDisciplines.TieBreakingMethod); the letters are the key's
// components in order.
enum TTieBreakingMethod : int
{
  tbmSeriesCounts = 0,        // T, F, S, C, I
  tbmHitsPartPoints = 1,      // T, H, MP, CM, S, I
  tbmInnerTensSeries = 2,     // T, F, I, S, C
  tbmSeriesBackCount = 3,     // T, F, S, CB, I
  tbmInnerTensBackCount = 4,  // T, F, I, S, CB
  tbmParts = 5,               // T, F, SPL and SPR, CSPL, CSPR, S
  tbmSeriesBackCountOnly = 6, // T, F, S, CB
};

// Who a category admits (Categories.Sex "M", "F", anything else).
enum TCategorySexType : int
{
  cstMale = 0,
  cstWoman = 1,
  cstBoth = 2,
};

// The day a shooter's age is measured on (Categories.AgeMeasuredOnYear): 31
// December of the reference year, or 30 September.
enum TAgeMeasureType : int
{
  amtYear = 0,
  amtKNSA = 1,
};

// The state of a result (Totals.TotalState).
enum TTotalState : int
{
  tstNormal = 0,
  tstDisqualified = 1,
};

// A participant's prize preference (Participants.PersonalPricePreference;
// NULL is none).
enum TPricePreference : int
{
  pprNone = 0,
  pprCup = 1,
  pprGiftCard = 2,
};
