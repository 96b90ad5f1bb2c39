#pragma once

// The open competition's settings as a recalculation takes them: a copy it
// owns and works on, so that nothing it reads changes under it.

class TCustomCompetitionSettings;
class TFwCustomSQLTransaction;
class TOpenMatchCompetitionSettings;

// The competition's settings groups, read through the transaction.
void CopyOpenMatchSettings(TFwCustomSQLTransaction &transaction, int competitionID,
                           TOpenMatchCompetitionSettings &target);
// The competition's "LongCompetition" group (the period settings), read
// through the transaction.
void CopyLongCompetitionSettings(TFwCustomSQLTransaction &transaction, int competitionID,
                                 TCustomCompetitionSettings &target);
