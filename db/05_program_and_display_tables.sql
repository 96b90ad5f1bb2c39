/*
  Base schema, part 5: programs (relays) with their lanes, and the display
  settings of the result viewers. Both belong to a competition.
*/

/* ProgramDate is a day and BeginTime/EndTime are times of day, so that
   ProgramDate + BeginTime is a TIMESTAMP. */
CREATE TABLE Programs (
  ProgramID INTEGER NOT NULL,
  CompetitionID INTEGER NOT NULL,
  ProgramNumber INTEGER,
  ProgramCode VARCHAR(10),
  ProgramDate DATE,
  BeginTime TIME,
  EndTime TIME,
  Description VARCHAR(50),
  Created TIMESTAMP,
  Modified TIMESTAMP,
  CONSTRAINT PK_PROGRAMS PRIMARY KEY (ProgramID),
  CONSTRAINT FK_PROGRAMS_COMPETITIONS FOREIGN KEY (CompetitionID)
    REFERENCES Competitions (CompetitionID) ON DELETE CASCADE ON UPDATE CASCADE
);
CREATE GENERATOR GEN_PROGRAMID;

/* Lanes of a program; they go with their program. A lane is free when it
   has no participant, no club and an empty comment: a deleted participant
   or club frees its lanes instead of blocking the deletion. */
CREATE TABLE Lanes (
  ProgramID INTEGER NOT NULL,
  LaneNumber INTEGER NOT NULL,
  ParticipantID INTEGER,
  ClubID INTEGER,
  Comment VARCHAR(50) DEFAULT '',
  CONSTRAINT PK_LANES PRIMARY KEY (ProgramID, LaneNumber),
  CONSTRAINT FK_LANES_PROGRAMS FOREIGN KEY (ProgramID)
    REFERENCES Programs (ProgramID) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_LANES_PARTICIPANTS FOREIGN KEY (ParticipantID)
    REFERENCES Participants (ParticipantID) ON DELETE SET NULL ON UPDATE CASCADE,
  CONSTRAINT FK_LANES_CLUBS FOREIGN KEY (ClubID)
    REFERENCES Clubs (ClubID) ON DELETE SET NULL ON UPDATE CASCADE
);

/* Display settings of the result viewers, with their views (1 is the
   background, then the commercials) and their four fonts. */
CREATE TABLE DisplaySettings (
  DisplaySettingID INTEGER NOT NULL,
  CompetitionID INTEGER NOT NULL,
  Description VARCHAR(40),
  ShooterDelay INTEGER,
  MaxShooters INTEGER,
  Footer VARCHAR(80),
  ShadowTop INTEGER,
  ShadowRightTop INTEGER,
  ShadowRight INTEGER,
  ShadowRightBottom INTEGER,
  ShadowBottom INTEGER,
  ShadowLeftBottom INTEGER,
  ShadowLeft INTEGER,
  ShadowLeftTop INTEGER,
  CONSTRAINT PK_DISPLAYSETTINGS PRIMARY KEY (DisplaySettingID),
  CONSTRAINT FK_DISPLAYSETTINGS_COMPETITION FOREIGN KEY (CompetitionID)
    REFERENCES Competitions (CompetitionID) ON DELETE CASCADE ON UPDATE CASCADE
);
CREATE GENERATOR GEN_DISPLAYSETTINGID;

CREATE TABLE DisplayViews (
  DisplaySettingID INTEGER NOT NULL,
  DisplayViewID INTEGER NOT NULL,
  BackgroundColor INTEGER,
  Image BLOB SUB_TYPE 0 SEGMENT SIZE 80,
  ImageContentType VARCHAR(10),
  ImagePath VARCHAR(250),
  ImageVisible INTEGER,
  ImageTransparent INTEGER,
  ImagePosition INTEGER,
  Delay INTEGER,
  CONSTRAINT PK_DISPLAYVIEWS PRIMARY KEY (DisplaySettingID, DisplayViewID),
  CONSTRAINT FK_DISPLAYVIEWS_DISPLAYSETTING FOREIGN KEY (DisplaySettingID)
    REFERENCES DisplaySettings (DisplaySettingID) ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE TABLE DisplayFonts (
  DisplaySettingID INTEGER NOT NULL,
  DisplayFontID INTEGER NOT NULL,
  FontCharset INTEGER,
  FontColor INTEGER,
  FontHeight INTEGER,
  FontName VARCHAR(64),
  FontPitch INTEGER,
  FontSize INTEGER,
  FontStyleBold INTEGER,
  FontStyleItalic INTEGER,
  FontStyleUnderline INTEGER,
  FontStyleStrikeout INTEGER,
  CONSTRAINT PK_DISPLAYFONTS PRIMARY KEY (DisplaySettingID, DisplayFontID),
  CONSTRAINT FK_DISPLAYFONTS_DISPLAYSETTING FOREIGN KEY (DisplaySettingID)
    REFERENCES DisplaySettings (DisplaySettingID) ON DELETE CASCADE ON UPDATE CASCADE
);

COMMIT;
