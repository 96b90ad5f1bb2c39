/*
  Base schema, part 1: master data shared by all competitions.

  These files create the database as it is installed, before the program's
  own schema steps (1.1 and up) run on the first connect. They run in
  file-name order on a database created with dialect 3, page size 8192 and
  default character set ISO8859_1. Columns that a schema step adds later are
  deliberately absent here, so that a fresh database walks through exactly
  the same steps as a shipped one.

  Conventions of the whole base schema:
  - Booleans are INTEGER holding 1 or 0 (the row classes store them so).
  - Keys are INTEGER; a table with a generated key has a generator named
    GEN_ followed by its key column in capitals, which the row classes draw
    from when a new row has no key.
  - Text widths are at least what the program's dialogs accept, and equal to
    the width of the same column in the tables that the schema steps create
    (template tables, classification rows), so values can be copied by column
    name between them.
  - Millimetre geometry (sizes, offsets, ring diameters) is NUMERIC(8,4);
    shot values NUMERIC(3,1).
  - Foreign keys to master data that a user may delete are NO ACTION where a
    deletion must be refused while the row is in use, and are left out where
    rows may name a code that does not exist yet (country codes, licence
    type codes of imported start lists).
  - Text sorts the Dutch way: the default collation of ISO8859_1 is DU_NL
    before the first table is created, as the program makes it on every
    connect, so the columns created here and those the steps add compare
    alike (a foreign key between columns of different collations is refused).
    DU_NL tells every different text apart ("KNSA" <> "knsa"), so it also
    serves keys. Only sort keys are compared byte by byte (see part 3).
*/

ALTER CHARACTER SET ISO8859_1 SET DEFAULT COLLATION DU_NL;

COMMIT;

/* Countries: keyed by the ISO 3166 two-letter code the user enters. */
CREATE TABLE Countries (
  CountryID VARCHAR(2) NOT NULL,
  CountryName VARCHAR(50),
  Alpha3 VARCHAR(3),
  CountryNumber INTEGER,
  PhonePrefix VARCHAR(6),
  CountryFlag BLOB SUB_TYPE 0 SEGMENT SIZE 80,
  CONSTRAINT PK_COUNTRIES PRIMARY KEY (CountryID)
);

/* Clubs. ClubCountryID names a country by code; no foreign key, since clubs
   arrive from start-list imports with codes the country list may lack. */
CREATE TABLE Clubs (
  ClubID INTEGER NOT NULL,
  ClubName VARCHAR(80) DEFAULT '' NOT NULL,
  ClubAddress VARCHAR(80),
  ClubPostalCode VARCHAR(15),
  ClubCity VARCHAR(50),
  ClubCountryID VARCHAR(2),
  ClubPhone VARCHAR(20),
  SecretariatName VARCHAR(80),
  SecretariatAddress VARCHAR(80),
  SecretariatPostalCode VARCHAR(15),
  SecretariatCity VARCHAR(50),
  SecretariatPhone VARCHAR(20),
  Email VARCHAR(80),
  Homepage VARCHAR(100),
  Comment VARCHAR(250),
  Created TIMESTAMP,
  Modified TIMESTAMP,
  CONSTRAINT PK_CLUBS PRIMARY KEY (ClubID)
);
CREATE GENERATOR GEN_CLUBID;

/* Licence types (KNSA, DSB, ...). The code is CHAR(8): the classification
   rows refer to it with a CHAR(8) foreign key. LicensePrefix is put before a
   licence number of this type when a competition licence falls back to it. */
CREATE TABLE LicenseTypes (
  LicenseType CHAR(8) NOT NULL,
  Description VARCHAR(50),
  LicensePrefix VARCHAR(10),
  System INTEGER DEFAULT 0,
  CONSTRAINT PK_LICENSETYPES PRIMARY KEY (LicenseType)
);

/* Club licences: one number of one licence type belongs to one club. The
   number is narrower than the 25 characters a later step widens it to. */
CREATE TABLE ClubLicenses (
  ClubLicense VARCHAR(20) NOT NULL,
  LicenseType CHAR(8) NOT NULL,
  ClubID INTEGER NOT NULL,
  CONSTRAINT PK_CLUBLICENSES PRIMARY KEY (ClubLicense, LicenseType),
  CONSTRAINT FK_CLUBLICENSES_CLUBS FOREIGN KEY (ClubID)
    REFERENCES Clubs (ClubID) ON DELETE CASCADE ON UPDATE CASCADE
);

/* Shooters. MainClubID is cleared when the club goes; CountryID is a code
   without foreign key, as for clubs. */
CREATE TABLE Shooters (
  ShooterID INTEGER NOT NULL,
  FirstInitials VARCHAR(20) DEFAULT '',
  FirstName VARCHAR(50) DEFAULT '',
  LastName VARCHAR(50) DEFAULT '',
  MiddleName VARCHAR(20) DEFAULT '',
  Address VARCHAR(80),
  PostalCode VARCHAR(15),
  City VARCHAR(50),
  CountryID VARCHAR(2),
  Phone VARCHAR(20),
  MobilePhone VARCHAR(20),
  Birthdate DATE,
  Email VARCHAR(80),
  Homepage VARCHAR(100),
  Sex VARCHAR(1),
  Comment VARCHAR(250),
  MainClubID INTEGER,
  Created TIMESTAMP,
  Modified TIMESTAMP,
  CONSTRAINT PK_SHOOTERS PRIMARY KEY (ShooterID),
  CONSTRAINT FK_SHOOTERS_CLUBS FOREIGN KEY (MainClubID)
    REFERENCES Clubs (ClubID) ON DELETE SET NULL ON UPDATE CASCADE
);
CREATE GENERATOR GEN_SHOOTERID;

/* Shooter licences: one number of one licence type belongs to one shooter;
   they go with their shooter. */
CREATE TABLE ShooterLicenses (
  License VARCHAR(20) NOT NULL,
  LicenseType CHAR(8) NOT NULL,
  ShooterID INTEGER NOT NULL,
  CONSTRAINT PK_SHOOTERLICENSES PRIMARY KEY (License, LicenseType),
  CONSTRAINT FK_SHOOTERLICENSES_SHOOTERS FOREIGN KEY (ShooterID)
    REFERENCES Shooters (ShooterID) ON DELETE CASCADE ON UPDATE CASCADE
);

/* Target faces. All lengths are millimetres on the real face. */
CREATE TABLE Targets (
  TargetID INTEGER NOT NULL,
  Description VARCHAR(50),
  BackgroundColor INTEGER,
  BlackColor INTEGER,
  BlackSize NUMERIC(8,4),
  TargetSize NUMERIC(8,4),
  RingThickness NUMERIC(8,4),
  TextDiagonal INTEGER,
  FontName VARCHAR(64),
  FontSizePercent INTEGER,
  Created TIMESTAMP,
  Modified TIMESTAMP,
  CONSTRAINT PK_TARGETS PRIMARY KEY (TargetID)
);
CREATE GENERATOR GEN_TARGETID;

/* Rings of a target face; RingWidth is the diameter of the ring's outer
   edge. The rings go with their target. */
CREATE TABLE TargetRings (
  RingID INTEGER NOT NULL,
  TargetID INTEGER NOT NULL,
  RingNumber INTEGER,
  TextVisible INTEGER,
  RingVisible INTEGER,
  RingWidth NUMERIC(8,4),
  Filled INTEGER,
  RingColor INTEGER,
  TextColor INTEGER,
  TextOffset NUMERIC(8,4),
  CONSTRAINT PK_TARGETRINGS PRIMARY KEY (RingID),
  CONSTRAINT FK_TARGETRINGS_TARGETS FOREIGN KEY (TargetID)
    REFERENCES Targets (TargetID) ON DELETE CASCADE ON UPDATE CASCADE
);
CREATE GENERATOR GEN_RINGID;

/* Discipline groups. The inner-ten limit is still the single points
   threshold InnerTenThreshold, a shot value like the shots themselves; the
   score range, the distance limit and the visibility flag come with later
   steps. TargetID has no foreign key: the reference data writes disciplines
   and target faces in its own order. Caliber carries four decimals for
   inch calibres (0.177). */
CREATE TABLE Disciplines (
  DisciplineID INTEGER NOT NULL,
  DisciplineCode VARCHAR(15) DEFAULT '',
  TargetID INTEGER,
  Description VARCHAR(40) DEFAULT '',
  Distance NUMERIC(8,2),
  Caliber NUMERIC(8,4),
  CaliberUnit VARCHAR(10),
  InnerTenThreshold NUMERIC(3,1),
  System INTEGER DEFAULT 0 NOT NULL,
  Created TIMESTAMP,
  Modified TIMESTAMP,
  CONSTRAINT PK_DISCIPLINES PRIMARY KEY (DisciplineID)
);
CREATE GENERATOR GEN_DISCIPLINEID;

/* Names of the discipline type kinds; the key is the kind itself. */
CREATE TABLE DisciplineTypes (
  DisciplineTypeID INTEGER NOT NULL,
  Description VARCHAR(50),
  CONSTRAINT PK_DISCIPLINETYPES PRIMARY KEY (DisciplineTypeID)
);

COMMIT;
