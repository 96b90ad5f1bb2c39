/*
  Base schema, part 2: a competition with its disciplines, categories,
  classes, settings and result views.

  Everything that belongs to a competition hangs under it with ON DELETE
  CASCADE, so deleting the Competitions row (all the program itself deletes)
  removes the whole competition.
*/

/* CompetitionType is the competition kind 0..5; a new competition is a
   simple match (4). The dates are days only. */
CREATE TABLE Competitions (
  CompetitionID INTEGER NOT NULL,
  CompetitionType INTEGER DEFAULT 4 NOT NULL,
  Title VARCHAR(100),
  Organisation VARCHAR(100),
  BeginDate DATE,
  EndDate DATE,
  Created TIMESTAMP,
  Modified TIMESTAMP,
  CONSTRAINT PK_COMPETITIONS PRIMARY KEY (CompetitionID)
);
CREATE GENERATOR GEN_COMPETITIONID;

/* A discipline in which a competition is shot. Widths equal those of the
   template disciplines, which are copied into these rows column by column.
   The discipline group may not be deleted while a competition uses it. The
   row class sets no defaults, so only the keys are NOT NULL. */
CREATE TABLE CompetitionDisciplines (
  CompetitionDisciplineID INTEGER NOT NULL,
  CompetitionID INTEGER NOT NULL,
  DisciplineID INTEGER,
  Description VARCHAR(40),
  DisciplineCode VARCHAR(15),
  TargetReaderTargetID INTEGER,
  MultiDiscipline INTEGER,
  LinkDisciplineID1 INTEGER,
  LinkDisciplineID2 INTEGER,
  LinkDisciplineID3 INTEGER,
  CONSTRAINT PK_COMPETITIONDISCIPLINES PRIMARY KEY (CompetitionDisciplineID),
  CONSTRAINT FK_COMPDISC_COMPETITIONS FOREIGN KEY (CompetitionID)
    REFERENCES Competitions (CompetitionID) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_COMPDISC_DISCIPLINES FOREIGN KEY (DisciplineID)
    REFERENCES Disciplines (DisciplineID) ON DELETE NO ACTION ON UPDATE CASCADE
);
CREATE GENERATOR GEN_COMPETITIONDISCIPLINEID;

/* Categories of a competition discipline; the same columns and widths as
   the template categories. Columns the row class always fills carry its
   defaults and are NOT NULL. The four price columns are never filled. */
CREATE TABLE Categories (
  CategoryID INTEGER NOT NULL,
  CompetitionDisciplineID INTEGER NOT NULL,
  CategoryCode CHAR(10),
  Description VARCHAR(30) DEFAULT '' NOT NULL,
  MinimumAge INTEGER,
  AgeMeasuredOnYear INTEGER DEFAULT 1 NOT NULL,
  MaximumAge INTEGER,
  Sex CHAR(1) DEFAULT 'B' NOT NULL,
  PersonalShots INTEGER DEFAULT 40 NOT NULL,
  PersonalTenth INTEGER DEFAULT 0 NOT NULL,
  PersonalPrice NUMERIC(18,2),
  TeamShots INTEGER DEFAULT 40 NOT NULL,
  TeamTenth INTEGER DEFAULT 0 NOT NULL,
  TeamPrice NUMERIC(18,2),
  ShootersInTeam INTEGER DEFAULT 3 NOT NULL,
  MaxShootersInTeam INTEGER DEFAULT 3 NOT NULL,
  UnlimitedSerieTenth INTEGER DEFAULT 0 NOT NULL,
  UnlimitedSeriePrice NUMERIC(18,2),
  ChampionshipTenth INTEGER DEFAULT 0 NOT NULL,
  ChampionshipPrice NUMERIC(18,2),
  SerieSize INTEGER DEFAULT 10 NOT NULL,
  CONSTRAINT PK_CATEGORIES PRIMARY KEY (CategoryID),
  CONSTRAINT FK_CATEGORIES_COMPDISC FOREIGN KEY (CompetitionDisciplineID)
    REFERENCES CompetitionDisciplines (CompetitionDisciplineID) ON DELETE CASCADE ON UPDATE CASCADE
);
CREATE GENERATOR GEN_CATEGORYID;

/* Classes of a category; the same columns and widths as the template
   classes. */
CREATE TABLE Classes (
  ClassID INTEGER NOT NULL,
  CategoryID INTEGER NOT NULL,
  ClassCode CHAR(10),
  Description VARCHAR(30) DEFAULT '' NOT NULL,
  ShotsOnVisual INTEGER DEFAULT 1 NOT NULL,
  PerformanceThreshold INTEGER DEFAULT 999 NOT NULL,
  PersonalWinners INTEGER DEFAULT 3 NOT NULL,
  TeamWinners INTEGER DEFAULT 3 NOT NULL,
  UnlimitedSerieWinners INTEGER DEFAULT 3 NOT NULL,
  ChampionshipWinners INTEGER DEFAULT 3 NOT NULL,
  CONSTRAINT PK_CLASSES PRIMARY KEY (ClassID),
  CONSTRAINT FK_CLASSES_CATEGORIES FOREIGN KEY (CategoryID)
    REFERENCES Categories (CategoryID) ON DELETE CASCADE ON UPDATE CASCADE
);
CREATE GENERATOR GEN_CLASSID;

/* The licence type a competition uses by default; at most one row per
   competition. The code has no foreign key: a competition may name a type
   before the reference data has written it. */
CREATE TABLE CompetitionLicenseType (
  CompetitionID INTEGER NOT NULL,
  LicenseType CHAR(8),
  CONSTRAINT PK_COMPETITIONLICENSETYPE PRIMARY KEY (CompetitionID),
  CONSTRAINT FK_COMPLICTYPE_COMPETITIONS FOREIGN KEY (CompetitionID)
    REFERENCES Competitions (CompetitionID) ON DELETE CASCADE ON UPDATE CASCADE
);

/* Settings of a competition as key/value rows per group. Only the column of
   the setting's type holds a value; ValueFloat is kept for completeness. */
CREATE TABLE CompetitionSettings (
  CompetitionID INTEGER NOT NULL,
  SettingGroup VARCHAR(50) NOT NULL,
  SettingName VARCHAR(50) NOT NULL,
  SettingType INTEGER,
  ValueInt BIGINT,
  ValueFloat DOUBLE PRECISION,
  ValueBool INTEGER,
  ValueChar VARCHAR(250),
  ValueBlob BLOB SUB_TYPE 0 SEGMENT SIZE 80,
  CONSTRAINT PK_COMPETITIONSETTINGS PRIMARY KEY (CompetitionID, SettingGroup, SettingName),
  CONSTRAINT FK_COMPSETTINGS_COMPETITIONS FOREIGN KEY (CompetitionID)
    REFERENCES Competitions (CompetitionID) ON DELETE CASCADE ON UPDATE CASCADE
);

/* The two championship score formulas of a competition. */
CREATE TABLE ChampionshipSettings (
  CompetitionID INTEGER NOT NULL,
  Formula1 VARCHAR(250),
  Formula2 VARCHAR(250),
  CONSTRAINT PK_CHAMPIONSHIPSETTINGS PRIMARY KEY (CompetitionID),
  CONSTRAINT FK_CHAMPSETTINGS_COMPETITIONS FOREIGN KEY (CompetitionID)
    REFERENCES Competitions (CompetitionID) ON DELETE CASCADE ON UPDATE CASCADE
);

/* The names a competition gives to the discipline type kinds 1..6. No
   foreign key to DisciplineTypes: kind 6 is named here before the reference
   data adds its row. */
CREATE TABLE CompetitionDisciplineTypes (
  CompetitionID INTEGER NOT NULL,
  DisciplineTypeID INTEGER NOT NULL,
  Description VARCHAR(50),
  CONSTRAINT PK_COMPETITIONDISCIPLINETYPES PRIMARY KEY (CompetitionID, DisciplineTypeID),
  CONSTRAINT FK_COMPDISCTYPES_COMPETITIONS FOREIGN KEY (CompetitionID)
    REFERENCES Competitions (CompetitionID) ON DELETE CASCADE ON UPDATE CASCADE
);

/* Result views: a named order of discipline type kinds and classes. The
   "show team members" flag comes with a later step. */
CREATE TABLE ResultViews (
  ResultViewID INTEGER NOT NULL,
  CompetitionID INTEGER NOT NULL,
  Description VARCHAR(50),
  CONSTRAINT PK_RESULTVIEWS PRIMARY KEY (ResultViewID),
  CONSTRAINT FK_RESULTVIEWS_COMPETITIONS FOREIGN KEY (CompetitionID)
    REFERENCES Competitions (CompetitionID) ON DELETE CASCADE ON UPDATE CASCADE
);
CREATE GENERATOR GEN_RESULTVIEWID;

CREATE TABLE ResultViewTypes (
  ResultViewID INTEGER NOT NULL,
  ResultViewNumber INTEGER NOT NULL,
  DisciplineTypeID INTEGER,
  CONSTRAINT PK_RESULTVIEWTYPES PRIMARY KEY (ResultViewID, ResultViewNumber),
  CONSTRAINT FK_RESULTVIEWTYPES_RESULTVIEWS FOREIGN KEY (ResultViewID)
    REFERENCES ResultViews (ResultViewID) ON DELETE CASCADE ON UPDATE CASCADE
);

/* A view's class entry loses its class (NULL) when the class is deleted. */
CREATE TABLE ResultViewClasses (
  ResultViewID INTEGER NOT NULL,
  ResultViewNumber INTEGER NOT NULL,
  ClassID INTEGER,
  CONSTRAINT PK_RESULTVIEWCLASSES PRIMARY KEY (ResultViewID, ResultViewNumber),
  CONSTRAINT FK_RESULTVIEWCLASSES_RESULTV FOREIGN KEY (ResultViewID)
    REFERENCES ResultViews (ResultViewID) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_RESULTVIEWCLASSES_CLASSES FOREIGN KEY (ClassID)
    REFERENCES Classes (ClassID) ON DELETE SET NULL ON UPDATE CASCADE
);

COMMIT;
