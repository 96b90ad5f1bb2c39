/*
  Base schema, part 6: the configuration table and the rows the installed
  database comes with.

  Configuration holds the schema version ("MetadataVersion"), the display
  name of the database ("DatabaseName") and the version of the built-in
  reference data ("SystemDataVersion", written by the program). It is
  created with the same statement the program uses when it finds the table
  missing, so both roads give the same table.
*/

CREATE TABLE Configuration( ConfigID VARCHAR(50) NOT NULL, ConfigValue VARCHAR(250), CONSTRAINT PK_CONFIGURATION PRIMARY KEY (ConfigID));

COMMIT;

/* The installed database is at schema version 1.0: every step from 1.1 on
   still has to run. Versions are written with "." whatever the locale. */
INSERT INTO Configuration (ConfigID, ConfigValue) VALUES ('MetadataVersion', '1');
INSERT INTO Configuration (ConfigID, ConfigValue) VALUES ('DatabaseName', 'Vinter');

/* The names of the discipline type kinds 1 to 5; kind 6 (divisor) is added
   by the reference data of the program. */
INSERT INTO DisciplineTypes (DisciplineTypeID, Description) VALUES (1, 'Personal');
INSERT INTO DisciplineTypes (DisciplineTypeID, Description) VALUES (2, 'Team');
INSERT INTO DisciplineTypes (DisciplineTypeID, Description) VALUES (3, 'Unlimited serie');
INSERT INTO DisciplineTypes (DisciplineTypeID, Description) VALUES (4, 'Championship');
INSERT INTO DisciplineTypes (DisciplineTypeID, Description) VALUES (5, 'Interval');

COMMIT;
