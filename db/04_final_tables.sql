/*
  Base schema, part 4: finals. A final belongs to a competition, its
  finalist positions to the final, their shots to the position. The final
  results entry deletes and re-inserts finalist rows and relies on the shots
  going with them.
*/

/* A final keeps its rows when its class is deleted (the class becomes
   NULL). */
CREATE TABLE Finals (
  FinalID INTEGER NOT NULL,
  FinalType INTEGER,
  CompetitionID INTEGER NOT NULL,
  Description VARCHAR(50),
  ClassID INTEGER,
  Participants INTEGER,
  Shots INTEGER,
  Completed INTEGER,
  Printed INTEGER,
  Created TIMESTAMP,
  Modified TIMESTAMP,
  CONSTRAINT PK_FINALS PRIMARY KEY (FinalID),
  CONSTRAINT FK_FINALS_COMPETITIONS FOREIGN KEY (CompetitionID)
    REFERENCES Competitions (CompetitionID) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_FINALS_CLASSES FOREIGN KEY (ClassID)
    REFERENCES Classes (ClassID) ON DELETE SET NULL ON UPDATE CASCADE
);
CREATE GENERATOR GEN_FINALID;

/* A finalist position; ParticipantID NULL means the position is not taken,
   which is also what a deleted participant leaves behind. */
CREATE TABLE FinalTotals (
  FinalID INTEGER NOT NULL,
  FinalNumber INTEGER NOT NULL,
  ParticipantID INTEGER,
  TotalNumber INTEGER,
  Total NUMERIC(5,1),
  BeginDatetime TIMESTAMP,
  EndDatetime TIMESTAMP,
  Created TIMESTAMP,
  Modified TIMESTAMP,
  CONSTRAINT PK_FINALTOTALS PRIMARY KEY (FinalID, FinalNumber),
  CONSTRAINT FK_FINALTOTALS_FINALS FOREIGN KEY (FinalID)
    REFERENCES Finals (FinalID) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_FINALTOTALS_PARTICIPANTS FOREIGN KEY (ParticipantID)
    REFERENCES Participants (ParticipantID) ON DELETE SET NULL ON UPDATE CASCADE
);

/* Final shots. Unlike match shots a final shot may be stored empty (a shot
   not yet fired between fired ones), so Shot is nullable. The penalty
   column comes with a later step. */
CREATE TABLE FinalShots (
  FinalID INTEGER NOT NULL,
  FinalNumber INTEGER NOT NULL,
  ShotNumber INTEGER NOT NULL,
  Shot NUMERIC(3,1),
  XOffset NUMERIC(8,4),
  YOffset NUMERIC(8,4),
  InnerTen INTEGER DEFAULT 0 NOT NULL,
  Duration TIME,
  CONSTRAINT PK_FINALSHOTS PRIMARY KEY (FinalID, FinalNumber, ShotNumber),
  CONSTRAINT FK_FINALSHOTS_FINALTOTALS FOREIGN KEY (FinalID, FinalNumber)
    REFERENCES FinalTotals (FinalID, FinalNumber) ON DELETE CASCADE ON UPDATE CASCADE
);

COMMIT;
