/*
  Base schema, part 3: teams, participants, their results and every ranking
  row derived from them.

  Derived rows are never edited: after each change of shots the program
  deletes a participant's (or team's) total rows and inserts them again. The
  series and member rows under a total therefore hang under it with ON DELETE
  CASCADE, so deleting the total is enough to clear them before the rebuild.
  Totals and shots hang under their participant, participants under their
  competition and competition discipline.

  Sort keys. Every ranked row stores a text key that settles all ties and is
  ordered as text. Two decisions follow:
  - The key columns are COLLATE ISO8859_1, compared byte by byte. The
    program makes the Dutch dictionary collation the character set's
    default; that collation ignores the '-' of the filler written for an
    absent series ("S-100"), which would rank such rows above complete ones.
  - Width 4096. The longest key is a team key with the back-count tie-break
    (methods 3, 4 and 6): it holds every counted shot of every counted member,
    3 characters per shot in tenths (2 in whole points), plus 5 per series
    and 31 fixed characters (prefix, T, F, I, the CB header and the
    MT/MN, OSHL, || suffix). The largest built-in discipline, 150 shots in
    series of 30, gives for five counted members in tenths
    31 + 5 * 5 + 3 * 750 + 1 (a four-digit shot count) = 2307 characters; a
    three-position match of 3 x 40 shots gives 31 + 5 * 12 + 3 * 600 = 1891.
    4096 covers these with room for teams of up to eight such members. All
    ranking tables use the same width so a member's key always fits where a
    team key is built from it.
  - Totals are NUMERIC(5,1), series NUMERIC(5,1): the key's total field has
    five digits in tenths, so 9999.9 is the largest total that ranks.
*/

/* Teams of a competition. TeamName comes with a later step, which composes
   it from the club for existing rows. A team keeps its members when its
   class is deleted (the class becomes NULL). ClubID has no foreign key:
   the club is informative and teams of a finished competition outlive it. */
CREATE TABLE Teams (
  TeamID INTEGER NOT NULL,
  CompetitionID INTEGER NOT NULL,
  ClubID INTEGER,
  ClassID INTEGER,
  TeamNumber INTEGER,
  Created TIMESTAMP,
  Modified TIMESTAMP,
  CONSTRAINT PK_TEAMS PRIMARY KEY (TeamID),
  CONSTRAINT FK_TEAMS_COMPETITIONS FOREIGN KEY (CompetitionID)
    REFERENCES Competitions (CompetitionID) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_TEAMS_CLASSES FOREIGN KEY (ClassID)
    REFERENCES Classes (ClassID) ON DELETE SET NULL ON UPDATE CASCADE
);
CREATE GENERATOR GEN_TEAMID;

/* One shooter entered in one competition discipline. A shooter who took part
   cannot be deleted (NO ACTION); the shooter merge moves participations
   first. ClubID has no foreign key, as for teams. U_PARTICIPANTS allows a
   shooter once per competition discipline; a later step replaces it by a
   plain index. Start number texts, divisor counts, the prize preference and
   weapons come with later steps. */
CREATE TABLE Participants (
  ParticipantID INTEGER NOT NULL,
  CompetitionID INTEGER NOT NULL,
  RegisterID INTEGER,
  ShooterID INTEGER NOT NULL,
  CompetitionDisciplineID INTEGER NOT NULL,
  ClubID INTEGER,
  ClassID INTEGER,
  TeamID INTEGER,
  Comment VARCHAR(250),
  FirstCardNumber INTEGER,
  UsePersonal INTEGER,
  UseChampionship INTEGER,
  UsePerformance INTEGER,
  UseInterval INTEGER,
  UseRecMed INTEGER,
  PersonalUnlimitedSeries INTEGER,
  ExtraUnlimitedSeries INTEGER,
  LinkParticipantID1 INTEGER,
  LinkParticipantID2 INTEGER,
  LinkParticipantID3 INTEGER,
  Created TIMESTAMP,
  Modified TIMESTAMP,
  CONSTRAINT PK_PARTICIPANTS PRIMARY KEY (ParticipantID),
  CONSTRAINT U_PARTICIPANTS UNIQUE (ShooterID, CompetitionDisciplineID, CompetitionID),
  CONSTRAINT FK_PARTICIPANTS_COMPETITIONS FOREIGN KEY (CompetitionID)
    REFERENCES Competitions (CompetitionID) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_PARTICIPANTS_COMPDISC FOREIGN KEY (CompetitionDisciplineID)
    REFERENCES CompetitionDisciplines (CompetitionDisciplineID) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_PARTICIPANTS_SHOOTERS FOREIGN KEY (ShooterID)
    REFERENCES Shooters (ShooterID) ON DELETE NO ACTION ON UPDATE CASCADE,
  CONSTRAINT FK_PARTICIPANTS_CLASSES FOREIGN KEY (ClassID)
    REFERENCES Classes (ClassID) ON DELETE SET NULL ON UPDATE CASCADE,
  CONSTRAINT FK_PARTICIPANTS_TEAMS FOREIGN KEY (TeamID)
    REFERENCES Teams (TeamID) ON DELETE SET NULL ON UPDATE CASCADE
);
CREATE GENERATOR GEN_PARTICIPANTID;

/* One result of a participant per total number (0 in an open match, the
   round in a period competition). Remarks, state and shoot-off come with
   later steps. */
CREATE TABLE Totals (
  ParticipantID INTEGER NOT NULL,
  TotalNumber INTEGER NOT NULL,
  Completed INTEGER,
  Printed INTEGER,
  BeginDatetime TIMESTAMP,
  EndDatetime TIMESTAMP,
  Created TIMESTAMP,
  Modified TIMESTAMP,
  CONSTRAINT PK_TOTALS PRIMARY KEY (ParticipantID, TotalNumber),
  CONSTRAINT FK_TOTALS_PARTICIPANTS FOREIGN KEY (ParticipantID)
    REFERENCES Participants (ParticipantID) ON DELETE CASCADE ON UPDATE CASCADE
);

/* Match shots of a total. An emptied shot is deleted, never stored empty, so
   the value and the inner-ten flag are NOT NULL (as for sighter shots). */
CREATE TABLE Shots (
  ParticipantID INTEGER NOT NULL,
  TotalNumber INTEGER NOT NULL,
  ShotNumber INTEGER NOT NULL,
  Shot NUMERIC(3,1) NOT NULL,
  XOffset NUMERIC(8,4),
  YOffset NUMERIC(8,4),
  InnerTen INTEGER DEFAULT 0 NOT NULL,
  Duration TIME,
  CONSTRAINT PK_SHOTS PRIMARY KEY (ParticipantID, TotalNumber, ShotNumber),
  CONSTRAINT FK_SHOTS_TOTALS FOREIGN KEY (ParticipantID, TotalNumber)
    REFERENCES Totals (ParticipantID, TotalNumber) ON DELETE CASCADE ON UPDATE CASCADE
);

/* Personal total with its series. */
CREATE TABLE PersonalTotals (
  ParticipantID INTEGER NOT NULL,
  TotalNumber INTEGER NOT NULL,
  Total NUMERIC(5,1) NOT NULL,
  SortKey VARCHAR(4096) NOT NULL COLLATE ISO8859_1,
  CONSTRAINT PK_PERSONALTOTALS PRIMARY KEY (ParticipantID),
  CONSTRAINT FK_PERSONALTOTALS_PARTICIPANTS FOREIGN KEY (ParticipantID)
    REFERENCES Participants (ParticipantID) ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE PersonalSeries (
  ParticipantID INTEGER NOT NULL,
  SerieNumber INTEGER NOT NULL,
  Serie NUMERIC(5,1) NOT NULL,
  CONSTRAINT PK_PERSONALSERIES PRIMARY KEY (ParticipantID, SerieNumber),
  CONSTRAINT FK_PERSONALSERIES_PERSONALTOT FOREIGN KEY (ParticipantID)
    REFERENCES PersonalTotals (ParticipantID) ON DELETE CASCADE ON UPDATE CASCADE
);

/* A member's contribution to a team, with its series. Deleted with the
   member and with the team. */
CREATE TABLE TeamParticipantTotals (
  TeamID INTEGER NOT NULL,
  ParticipantID INTEGER NOT NULL,
  Total NUMERIC(5,1) NOT NULL,
  SortKey VARCHAR(4096) NOT NULL COLLATE ISO8859_1,
  CONSTRAINT PK_TEAMPARTICIPANTTOTALS PRIMARY KEY (TeamID, ParticipantID),
  CONSTRAINT FK_TEAMPARTTOTALS_TEAMS FOREIGN KEY (TeamID)
    REFERENCES Teams (TeamID) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_TEAMPARTTOTALS_PARTICIPANTS FOREIGN KEY (ParticipantID)
    REFERENCES Participants (ParticipantID) ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE TeamParticipantSeries (
  TeamID INTEGER NOT NULL,
  ParticipantID INTEGER NOT NULL,
  SerieNumber INTEGER NOT NULL,
  Serie NUMERIC(5,1) NOT NULL,
  CONSTRAINT PK_TEAMPARTICIPANTSERIES PRIMARY KEY (TeamID, ParticipantID, SerieNumber),
  CONSTRAINT FK_TEAMPARTSERIES_TEAMPARTTOT FOREIGN KEY (TeamID, ParticipantID)
    REFERENCES TeamParticipantTotals (TeamID, ParticipantID) ON DELETE CASCADE ON UPDATE CASCADE
);

/* Team total with its series and the members it counted. Remarks comes with
   a later step. */
CREATE TABLE TeamTotals (
  TeamID INTEGER NOT NULL,
  Total NUMERIC(5,1) NOT NULL,
  SortKey VARCHAR(4096) NOT NULL COLLATE ISO8859_1,
  CONSTRAINT PK_TEAMTOTALS PRIMARY KEY (TeamID),
  CONSTRAINT FK_TEAMTOTALS_TEAMS FOREIGN KEY (TeamID)
    REFERENCES Teams (TeamID) ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE TeamSeries (
  TeamID INTEGER NOT NULL,
  SerieNumber INTEGER NOT NULL,
  Serie NUMERIC(5,1) NOT NULL,
  CONSTRAINT PK_TEAMSERIES PRIMARY KEY (TeamID, SerieNumber),
  CONSTRAINT FK_TEAMSERIES_TEAMTOTALS FOREIGN KEY (TeamID)
    REFERENCES TeamTotals (TeamID) ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE TeamTotalParticipants (
  TeamID INTEGER NOT NULL,
  ParticipantID INTEGER NOT NULL,
  CONSTRAINT PK_TEAMTOTALPARTICIPANTS PRIMARY KEY (TeamID, ParticipantID),
  CONSTRAINT FK_TEAMTOTPART_TEAMTOTALS FOREIGN KEY (TeamID)
    REFERENCES TeamTotals (TeamID) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_TEAMTOTPART_PARTICIPANTS FOREIGN KEY (ParticipantID)
    REFERENCES Participants (ParticipantID) ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE ChampionshipTotals (
  ParticipantID INTEGER NOT NULL,
  Total NUMERIC(5,1) NOT NULL,
  SortKey VARCHAR(4096) NOT NULL COLLATE ISO8859_1,
  CONSTRAINT PK_CHAMPIONSHIPTOTALS PRIMARY KEY (ParticipantID),
  CONSTRAINT FK_CHAMPTOTALS_PARTICIPANTS FOREIGN KEY (ParticipantID)
    REFERENCES Participants (ParticipantID) ON DELETE CASCADE ON UPDATE CASCADE
);

/* Yearly totals of the record medal; one row per participant and year. */
CREATE TABLE HistoryTotals (
  HistoryTotalID INTEGER NOT NULL,
  ParticipantID INTEGER NOT NULL,
  HistoryYear INTEGER NOT NULL,
  HistoryDatetime TIMESTAMP,
  Total NUMERIC(5,1) NOT NULL,
  Shots INTEGER NOT NULL,
  CONSTRAINT PK_HISTORYTOTALS PRIMARY KEY (HistoryTotalID),
  CONSTRAINT FK_HISTORYTOTALS_PARTICIPANTS FOREIGN KEY (ParticipantID)
    REFERENCES Participants (ParticipantID) ON DELETE CASCADE ON UPDATE CASCADE
);
CREATE GENERATOR GEN_HISTORYTOTALID;

/* Unlimited series: derived ones numbered from 1, bought ones from 100,
   the latter with their own shots. */
CREATE TABLE UnlimitedSeries (
  ParticipantID INTEGER NOT NULL,
  SerieNumber INTEGER NOT NULL,
  Serie NUMERIC(5,1) NOT NULL,
  DerivedSerie INTEGER DEFAULT 0 NOT NULL,
  CONSTRAINT PK_UNLIMITEDSERIES PRIMARY KEY (ParticipantID, SerieNumber),
  CONSTRAINT FK_UNLIMITEDSERIES_PARTICIPANT FOREIGN KEY (ParticipantID)
    REFERENCES Participants (ParticipantID) ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE UnlimitedSerieShots (
  ParticipantID INTEGER NOT NULL,
  SerieNumber INTEGER NOT NULL,
  ShotNumber INTEGER NOT NULL,
  Shot NUMERIC(3,1) NOT NULL,
  XOffset NUMERIC(8,4),
  YOffset NUMERIC(8,4),
  InnerTen INTEGER DEFAULT 0 NOT NULL,
  Duration TIME,
  CONSTRAINT PK_UNLIMITEDSERIESHOTS PRIMARY KEY (ParticipantID, SerieNumber, ShotNumber),
  CONSTRAINT FK_USSHOTS_UNLIMITEDSERIES FOREIGN KEY (ParticipantID, SerieNumber)
    REFERENCES UnlimitedSeries (ParticipantID, SerieNumber) ON DELETE CASCADE ON UPDATE CASCADE
);

/* Best unlimited series per participant. Its foreign key to Participants is
   added by a later step, after that step has removed rows left behind by
   deleted participants. */
CREATE TABLE UnlimitedSerieTotals (
  ParticipantID INTEGER NOT NULL,
  Total NUMERIC(5,1) NOT NULL,
  SortKey VARCHAR(4096) NOT NULL COLLATE ISO8859_1,
  CONSTRAINT PK_UNLIMITEDSERIETOTALS PRIMARY KEY (ParticipantID)
);

COMMIT;
