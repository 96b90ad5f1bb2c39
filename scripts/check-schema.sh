#!/usr/bin/env bash
# Checks the installed base schema (db/*.sql) and the schema version steps
# against the real Firebird 3 engine, embedded, without the program:
#   1. an empty database from db/ is upgraded to 5.8 and every object the
#      steps create is checked in the system tables;
#   2. the steps run a second time do nothing harmful (existence checks);
#   3. a database that holds rows before, between and after the steps upgrades
#      without error and its data fixes give the expected values;
#   4. the competition licence procedures, the cascades and the sort-key order.
# Run by hand (not by ctest): scripts/check-schema.sh [work folder]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WORK="${1:-$(mktemp -d /tmp/vinter-schema.XXXXXX)}"
mkdir -p "$WORK/lock"
export FIREBIRD_LOCK="$WORK/lock"
ISQL=isql-fb

echo "work folder: $WORK"

# The script generator prints the steps' data as isql text.
g++ -std=c++20 -O0 -I"$ROOT/src" $(pkg-config --cflags Qt6Core) -fPIC \
  "$ROOT/scripts/schema_script.cpp" "$ROOT/src/app/schema_steps.cpp" "$ROOT/src/app/schema_statements.cpp" \
  "$ROOT/src/framework/number_format.cpp" "$ROOT/src/framework/exceptions.cpp" \
  -o "$WORK/schema_script" $(pkg-config --libs Qt6Core)
GEN="$WORK/schema_script"

fail() { echo "FAILED: $*" >&2; exit 1; }

# sql DB: runs stdin on the database, stopping at the first error.
sql() {
  local db="$1"
  { echo "SET BAIL ON;"; echo "CONNECT '$db';"; cat; } | "$ISQL" -q -b -sql_dialect 3 ||
    fail "isql on $db"
}

# value DB QUERY: the single value the query returns, trimmed.
value() {
  local db="$1" query="$2"
  { echo "SET BAIL ON;"; echo "CONNECT '$db';"; echo "SET HEADING OFF;"; echo "SET LIST OFF;";
    echo "$query;"; } | "$ISQL" -q -b -sql_dialect 3 | sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' -e '/^$/d' | sed -n 1p
}

expect() {
  local db="$1" query="$2" want="$3" got
  got="$(value "$db" "$query")"
  [[ "$got" == "$want" ]] || fail "$query: expected [$want], got [$got]"
}

# new_db DB: creates the database as the program does and runs db/*.sql.
new_db() {
  local db="$1"
  rm -f "$db"
  echo "CREATE DATABASE '$db' PAGE_SIZE 8192 DEFAULT CHARACTER SET ISO8859_1;" |
    "$ISQL" -q -b -sql_dialect 3 || fail "create $db"
  for f in "$ROOT"/db/*.sql; do
    sql "$db" < "$f"
  done
}

collation() { "$GEN" collation | sql "$1"; }
steps() { "$GEN" steps "$2" "$3" | sql "$1"; }

verify_complete() {
  local db="$1" missing
  missing="$("$GEN" verify | { echo "CONNECT '$db';"; cat; } | "$ISQL" -q -b -sql_dialect 3 | sed '/^[[:space:]]*$/d')" ||
    fail "verify queries"
  [[ -z "$missing" ]] || fail "objects missing after the upgrade:"$'\n'"$missing"
}

check_final_schema() {
  local db="$1"
  expect "$db" "SELECT ConfigValue FROM Configuration WHERE ConfigID = 'MetadataVersion'" "5.8"
  expect "$db" "SELECT ConfigValue FROM Configuration WHERE ConfigID = 'DatabaseName'" "Vinter"
  expect "$db" "SELECT TRIM(RDB\$DEFAULT_COLLATE_NAME) FROM RDB\$CHARACTER_SETS WHERE RDB\$CHARACTER_SET_NAME = 'ISO8859_1'" "DU_NL"
  verify_complete "$db"
  # The rename of 2.7 and the widening of 5.3.
  expect "$db" "SELECT COUNT(*) FROM RDB\$RELATION_FIELDS WHERE RDB\$RELATION_NAME = 'DISCIPLINES' AND RDB\$FIELD_NAME IN ('INNERTENTHRESHOLD', 'INNERTENTHRESHOLDPOINTS')" "1"
  expect "$db" "SELECT COUNT(*) FROM RDB\$RELATION_FIELDS WHERE RDB\$RELATION_NAME = 'DISCIPLINES' AND RDB\$FIELD_NAME = 'INNERTENTHRESHOLDPOINTS'" "1"
  expect "$db" "SELECT f.RDB\$FIELD_PRECISION || ',' || -f.RDB\$FIELD_SCALE FROM RDB\$RELATION_FIELDS rf JOIN RDB\$FIELDS f ON f.RDB\$FIELD_NAME = rf.RDB\$FIELD_SOURCE WHERE rf.RDB\$RELATION_NAME = 'DISCIPLINES' AND rf.RDB\$FIELD_NAME = 'INNERTENTHRESHOLDDISTANCE'" "10,4"
  # The licence numbers of 3.7.
  expect "$db" "SELECT f.RDB\$CHARACTER_LENGTH FROM RDB\$RELATION_FIELDS rf JOIN RDB\$FIELDS f ON f.RDB\$FIELD_NAME = rf.RDB\$FIELD_SOURCE WHERE rf.RDB\$RELATION_NAME = 'CLUBLICENSES' AND rf.RDB\$FIELD_NAME = 'CLUBLICENSE'" "25"
  expect "$db" "SELECT f.RDB\$CHARACTER_LENGTH FROM RDB\$RELATION_FIELDS rf JOIN RDB\$FIELDS f ON f.RDB\$FIELD_NAME = rf.RDB\$FIELD_SOURCE WHERE rf.RDB\$RELATION_NAME = 'SHOOTERLICENSES' AND rf.RDB\$FIELD_NAME = 'LICENSE'" "25"
  # Constraints replaced or dropped by the steps.
  expect "$db" "SELECT COUNT(*) FROM RDB\$RELATION_CONSTRAINTS WHERE RDB\$CONSTRAINT_NAME IN ('U_PARTICIPANTS', 'U_FINALTOTALS')" "0"
  # Generators raised by 2.0 (nothing drew from them on an empty database).
  expect "$db" "SELECT GEN_ID(GEN_TARGETID, 0) FROM RDB\$DATABASE" "10000"
  expect "$db" "SELECT GEN_ID(GEN_TEMPLATECLASSID, 0) FROM RDB\$DATABASE" "10000"
}

# ---------------------------------------------------------------------------
echo "== 1. empty database"
A="$WORK/empty.fdb"
new_db "$A"
collation "$A"
steps "$A" 10 58
check_final_schema "$A"

echo "== 2. every step once more (existence checks)"
for v in $("$GEN" steps 10 58 | sed -n 's#^/\* step \([0-9.]*\) \*/$#\1#p'); do
  t=$(awk -v v="$v" 'BEGIN { printf "%d", v * 10 + 0.5 }')
  # The rename of 2.7 has no existence check by design.
  [[ "$t" == 27 ]] && continue
  "$GEN" actions "$t" | sql "$A"
done
collation "$A"
check_final_schema "$A"

# ---------------------------------------------------------------------------
echo "== 3. database with rows"
B="$WORK/filled.fdb"
new_db "$B"
sql "$B" <<'EOF'
INSERT INTO Countries (CountryID, CountryName, Alpha3) VALUES ('NL', 'Nederland', 'NLD');
INSERT INTO Clubs (ClubID, ClubName, ClubCity, ClubCountryID) VALUES (1, 'Koninklijke Schutterij Sint Sebastianus en Sint Barbara', 'Oosterhout', 'NL');
INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (2, 'SV De Roos', '');
INSERT INTO Clubs (ClubID, ClubName, ClubCity) VALUES (3, 'SV Amicitia', 'Utrecht');
INSERT INTO LicenseTypes (LicenseType, Description, LicensePrefix, System) VALUES ('KNSA', 'KNSA', 'KNSA', 1);
INSERT INTO LicenseTypes (LicenseType, Description, LicensePrefix, System) VALUES ('DSB', 'DSB', 'DSB', 1);
INSERT INTO LicenseTypes (LicenseType, Description, LicensePrefix, System) VALUES ('NOPFX', 'Without prefix', NULL, 0);
INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('C100', 'KNSA', 1);
INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('C050', 'KNSA', 1);
INSERT INTO ClubLicenses (ClubLicense, LicenseType, ClubID) VALUES ('D200', 'DSB', 2);
INSERT INTO Shooters (ShooterID, FirstName, LastName, MainClubID) VALUES (1, 'Jan', 'Jansen', 1);
INSERT INTO Shooters (ShooterID, FirstName, LastName, MainClubID) VALUES (2, 'Piet', 'Pietersen', 2);
INSERT INTO Shooters (ShooterID, FirstName, LastName) VALUES (3, 'Klaas', 'Klaassen');
INSERT INTO Shooters (ShooterID, FirstName, LastName) VALUES (4, 'Kees', 'Keesen');
INSERT INTO Shooters (ShooterID, FirstName, LastName) VALUES (5, 'Joop', 'Joosten');
INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('222', 'KNSA', 1);
INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('111', 'KNSA', 1);
INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('333', 'DSB', 2);
INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('999', 'NOPFX', 2);
INSERT INTO ShooterLicenses (License, LicenseType, ShooterID) VALUES ('444', 'NOPFX', 3);
INSERT INTO Targets (TargetID, Description, BlackSize, TargetSize, RingThickness) VALUES (1, 'ISSF 10m Air Rifle', 30.5, 100, 0.1);
INSERT INTO TargetRings (RingID, TargetID, RingNumber, RingWidth) VALUES (1, 1, 10, 0.5);
INSERT INTO TargetRings (RingID, TargetID, RingNumber, RingWidth) VALUES (2, 1, 9, 5.5);
INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, TargetID, Caliber, CaliberUnit, Distance, InnerTenThreshold) VALUES (2, 'LG', 'Luchtgeweer', 1, 4.5, 'mm', 10, 10.2);
INSERT INTO Disciplines (DisciplineID, DisciplineCode, Description, Caliber, CaliberUnit) VALUES (3, 'LP', 'Luchtpistool', 0.177, 'inch');
INSERT INTO Competitions (CompetitionID, CompetitionType, Title, BeginDate) VALUES (1, 0, 'Clubkampioenschap', '2008-05-10');
INSERT INTO CompetitionLicenseType (CompetitionID, LicenseType) VALUES (1, 'KNSA');
INSERT INTO CompetitionSettings (CompetitionID, SettingGroup, SettingName, SettingType, ValueBool) VALUES (1, 'Input', 'UseDivisor', 2, 0);
INSERT INTO ChampionshipSettings (CompetitionID, Formula1) VALUES (1, 'S1 + S2');
INSERT INTO CompetitionDisciplineTypes (CompetitionID, DisciplineTypeID, Description) VALUES (1, 1, 'Personal');
INSERT INTO CompetitionDisciplines (CompetitionDisciplineID, CompetitionID, DisciplineID, Description, DisciplineCode, MultiDiscipline) VALUES (1, 1, 2, 'Luchtgeweer staand', 'LGS', 0);
INSERT INTO Categories (CategoryID, CompetitionDisciplineID, CategoryCode, Description) VALUES (1, 1, 'HE', 'Heren');
INSERT INTO Classes (ClassID, CategoryID, ClassCode, Description) VALUES (1, 1, 'H', 'Hoofdklasse');
INSERT INTO Teams (TeamID, CompetitionID, ClubID, ClassID, TeamNumber) VALUES (1, 1, 1, 1, 1);
INSERT INTO Teams (TeamID, CompetitionID, ClubID, ClassID, TeamNumber) VALUES (2, 1, 2, 1, 2);
INSERT INTO Teams (TeamID, CompetitionID, ClubID, ClassID, TeamNumber) VALUES (3, 1, NULL, 1, 3);
INSERT INTO Teams (TeamID, CompetitionID, ClubID, ClassID, TeamNumber) VALUES (4, 1, 3, 1, 12);
INSERT INTO Participants (ParticipantID, CompetitionID, RegisterID, ShooterID, CompetitionDisciplineID, ClubID, ClassID, TeamID) VALUES (1, 1, 17, 1, 1, 1, 1, 1);
INSERT INTO Participants (ParticipantID, CompetitionID, RegisterID, ShooterID, CompetitionDisciplineID, ClubID, ClassID, TeamID) VALUES (2, 1, 123456789, 2, 1, 2, 1, 2);
INSERT INTO Participants (ParticipantID, CompetitionID, RegisterID, ShooterID, CompetitionDisciplineID, ClubID, ClassID) VALUES (3, 1, NULL, 3, 1, 3, 1);
INSERT INTO Totals (ParticipantID, TotalNumber, Completed) VALUES (1, 0, 1);
INSERT INTO Totals (ParticipantID, TotalNumber, Completed) VALUES (2, 0, 0);
INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot, InnerTen) VALUES (1, 0, 1, 10.4, 1);
INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot, XOffset, YOffset, InnerTen, Duration) VALUES (1, 0, 2, 9.8, 1.25, -0.5, 0, '00:00:41.250');
INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (1, 0, 20.2, 'QT00202F0000MTOSHL||');
INSERT INTO PersonalSeries (ParticipantID, SerieNumber, Serie) VALUES (1, 1, 20.2);
INSERT INTO TeamParticipantTotals (TeamID, ParticipantID, Total, SortKey) VALUES (1, 1, 20.2, 'QT00202MTOSHL||');
INSERT INTO TeamParticipantSeries (TeamID, ParticipantID, SerieNumber, Serie) VALUES (1, 1, 1, 20.2);
INSERT INTO TeamTotals (TeamID, Total, SortKey) VALUES (1, 20.2, 'QT00202MTOSHL||');
INSERT INTO TeamSeries (TeamID, SerieNumber, Serie) VALUES (1, 1, 20.2);
INSERT INTO TeamTotalParticipants (TeamID, ParticipantID) VALUES (1, 1);
INSERT INTO ChampionshipTotals (ParticipantID, Total, SortKey) VALUES (1, 20.2, 'QT00202MTOSLH||');
INSERT INTO HistoryTotals (HistoryTotalID, ParticipantID, HistoryYear, Total, Shots) VALUES (1, 1, 2008, 20.2, 2);
INSERT INTO UnlimitedSeries (ParticipantID, SerieNumber, Serie, DerivedSerie) VALUES (1, 100, 98.5, 0);
INSERT INTO UnlimitedSerieShots (ParticipantID, SerieNumber, ShotNumber, Shot, InnerTen) VALUES (1, 100, 1, 9.9, 0);
INSERT INTO UnlimitedSerieTotals (ParticipantID, Total, SortKey) VALUES (1, 98.5, 'QT00985MTOSLH||');
INSERT INTO UnlimitedSerieTotals (ParticipantID, Total, SortKey) VALUES (77, 50.0, 'QT00500MTOSLH||');
INSERT INTO Finals (FinalID, FinalType, CompetitionID, Description, ClassID, Participants, Shots) VALUES (1, 0, 1, 'Finale', 1, 8, 10);
INSERT INTO Finals (FinalID, FinalType, CompetitionID, Description, ClassID, Participants, Shots) VALUES (2, 5, 1, 'Eliminatie', 1, 8, 10);
INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber, Total) VALUES (1, 1, 1, 0, 101.0);
INSERT INTO FinalTotals (FinalID, FinalNumber, ParticipantID, TotalNumber, Total) VALUES (2, 1, 2, 0, 50.0);
INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) VALUES (1, 1, 10, 10.1, 0);
INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) VALUES (1, 1, 11, 10.5, 1);
INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) VALUES (1, 1, 12, NULL, 0);
INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) VALUES (1, 1, 13, 9.7, 0);
INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) VALUES (1, 1, 17, 9.9, 0);
INSERT INTO FinalShots (FinalID, FinalNumber, ShotNumber, Shot, InnerTen) VALUES (2, 1, 12, 9.0, 0);
INSERT INTO ResultViews (ResultViewID, CompetitionID, Description) VALUES (1, 1, 'Alles');
INSERT INTO ResultViewTypes (ResultViewID, ResultViewNumber, DisciplineTypeID) VALUES (1, 1, 1);
INSERT INTO ResultViewClasses (ResultViewID, ResultViewNumber, ClassID) VALUES (1, 1, 1);
INSERT INTO Programs (ProgramID, CompetitionID, ProgramNumber, ProgramCode, ProgramDate, BeginTime, EndTime) VALUES (1, 1, 1, '1', '2008-05-10', '09:00', '10:30');
INSERT INTO Lanes (ProgramID, LaneNumber, ParticipantID, ClubID) VALUES (1, 1, 1, 1);
INSERT INTO Lanes (ProgramID, LaneNumber) VALUES (1, 2);
INSERT INTO DisplaySettings (DisplaySettingID, CompetitionID, Description, MaxShooters) VALUES (1, 1, 'Scherm', 25);
INSERT INTO DisplayViews (DisplaySettingID, DisplayViewID, Delay) VALUES (1, 1, 6000);
INSERT INTO DisplayFonts (DisplaySettingID, DisplayFontID, FontName) VALUES (1, 1, 'Arial');
COMMIT;
EOF
collation "$B"
steps "$B" 10 21
sql "$B" <<'EOF'
INSERT INTO FinalDisplays (FinalDisplayID, CompetitionID, FinalID, Description, DisplayType, ZoomType, ZoomNumber, ShotColorMax, ShotColorBeforeMax, ShotColorNormal, ShotNumber, ShowCounter, CountdownDuration, CounterStartTime) VALUES (1, 1, 1, 'Monitor 1', 0, 0, 0, 65280, 16744448, 33023, 1, 0, 50, '2008-05-10 10:00');
INSERT INTO Templates (TemplateID, Description) VALUES (1, 'KNSA');
INSERT INTO TemplateDisciplines (TemplateDisciplineID, TemplateID, DisciplineID, Description, DisciplineCode, MultiDiscipline, ForceTenth) VALUES (1, 1, 2, 'Luchtgeweer staand', 'LG-10-S', 0, 1);
INSERT INTO TemplateCategories (TemplateCategoryID, TemplateDisciplineID, Description, CategoryCode, AgeMeasuredOnYear, Sex, PersonalShots, PersonalTenth, TeamShots, TeamTenth, ShootersInTeam, MaxShootersInTeam, UnlimitedSerieTenth, ChampionshipTenth, SerieSize) VALUES (1, 1, 'Heren', 'HE', 0, 'M', 60, 1, 60, 1, 3, 3, 0, 0, 10);
COMMIT;
EOF
steps "$B" 21 34
sql "$B" <<'EOF'
INSERT INTO LaneOccupation (DepartmentNumber, LaneNumber, ParticipantID, TotalNumber, FinalID) VALUES (0, 1, 1, 0, 1);
INSERT INTO SighterShots (ParticipantID, TotalNumber, ShotNumber, Shot, InnerTen) VALUES (1, 0, 1, 8.7, 0);
INSERT INTO LigaParticipants (LigaParticipantID, CompetitionID, TeamNumber, TeamPosition, ParticipantID) VALUES (1, 1, 1, 1, 1);
COMMIT;
EOF
steps "$B" 34 41
sql "$B" <<'EOF'
INSERT INTO DivisorSeries (DivisorSerieID, ParticipantID, DerivedSerie, Total, BestDivisorScore) VALUES (1, 1, 1, 20.2, 98.7);
INSERT INTO DivisorSerieShots (DivisorSerieID, ShotNumber, DivisorScore, Shot, InnerTen) VALUES (1, 1, 98.7, 10.4, 1);
INSERT INTO DivisorTotals (ParticipantID, DivisorScore, DivisorScore2, SortKey) VALUES (1, 98.7, 512.3, 'AQ1T000987MTOSLH||L6');
COMMIT;
EOF
steps "$B" 41 58
check_final_schema "$B"

# Data fixes.
expect "$B" "SELECT MinScore || '/' || MaxScore FROM Disciplines WHERE DisciplineID = 2" "0/10"
expect "$B" "SELECT InnerTenThresholdPoints FROM Disciplines WHERE DisciplineID = 2" "10.2"
expect "$B" "SELECT IsVisible FROM Disciplines WHERE DisciplineID = 2" "1"
expect "$B" "SELECT TeamName FROM Teams WHERE TeamID = 1" "Koninklijke Schutterij Sint Sebastianus en Sint  -"
expect "$B" "SELECT CHAR_LENGTH(TeamName) FROM Teams WHERE TeamID = 1" "50"
expect "$B" "SELECT TeamName FROM Teams WHERE TeamID = 2" "SV De Roos 2"
expect "$B" "SELECT '[' || TeamName || ']' FROM Teams WHERE TeamID = 3" "[ 3]"
expect "$B" "SELECT TeamName FROM Teams WHERE TeamID = 4" "SV Amicitia - Utrecht 12"
expect "$B" "SELECT COUNT(*) FROM UnlimitedSerieTotals" "1"
expect "$B" "SELECT '[' || Remarks || ']' || TotalState || COALESCE(ShootOff, -1) FROM Totals WHERE ParticipantID = 1" "[]0-1.0"
expect "$B" "SELECT ForceTenth || DescriptionDiscipline1 || '|' || TieBreakingMethod || COALESCE(DivisorFactor, -1) FROM CompetitionDisciplines" "1|0-1.0000"
expect "$B" "SELECT ExcludeWorstShots FROM Categories" "0"
expect "$B" "SELECT DivisorWinners FROM Classes" "3"
expect "$B" "SELECT ExcludeWorstShots FROM TemplateCategories" "0"
expect "$B" "SELECT PersonalDivisorSeries || ExtraDivisorSeries FROM Participants WHERE ParticipantID = 1" "00"
expect "$B" "SELECT RegisterCode FROM Participants WHERE ParticipantID = 1" "17"
expect "$B" "SELECT COALESCE(RegisterCode, 'none') FROM Participants WHERE ParticipantID = 2" "none"
expect "$B" "SELECT FinalNumber || '/' || CountdownDurationShot || '/' || CountdownDurationSeries || '/' || ShootOffNumber FROM FinalDisplays" "0/75/150/1"
expect "$B" "SELECT DisplayTeamParticipants FROM ResultViews" "1"
expect "$B" "SELECT COUNT(*) FROM LaneOccupation" "0"
expect "$B" "SELECT '[' || BankAccount || IBAN || BIC || ']' || IsVisible FROM Shooters WHERE ShooterID = 1" "[]1"
expect "$B" "SELECT '[' || Remarks || ']' FROM TeamTotals" "[]"
expect "$B" "SELECT COUNT(*) FROM DivisorTotals WHERE DivisorScore3 IS NULL" "1"
# 4.9: shots 11 and 13 of the normal final become shoot-off shots 1 and 3 of
# shot 10; the empty shot 12 and shot 17 (beyond Shots + 6) are dropped; the
# elimination final keeps its shot 12.
expect "$B" "SELECT CAST(LIST(ShotNumber || ':' || ShootOffNumber || '=' || Shot || '/' || InnerTen, ' ') AS VARCHAR(200)) FROM (SELECT * FROM FinalShootOffShots ORDER BY ShootOffNumber)" "10:1=10.5/1 10:3=9.7/0"
expect "$B" "SELECT CAST(LIST(FinalID || '.' || ShotNumber, ' ') AS VARCHAR(200)) FROM (SELECT * FROM FinalShots ORDER BY FinalID, ShotNumber)" "1.10 2.12"
expect "$B" "SELECT COALESCE(Penalty, -1) FROM FinalShots WHERE FinalID = 1" "-1.0"

echo "== 4. procedures, cascades and sort keys"
sql "$B" <<'EOF'
UPDATE LicenseTypes SET IsVisible = 0 WHERE LicenseType = 'KNSA';
INSERT INTO Competitions (CompetitionID, Title) VALUES (2, 'Zonder licentiesoort');
COMMIT;
EOF
# Two licences of the listed type: the first in licence order, no error.
expect "$B" "SELECT CompetitionLicense || '|' || FirstLicense || '|' || FirstLicensePrefix FROM SP_CompetitionShooterLicenses(1, 1)" "111|111|KNSA"
expect "$B" "SELECT CompetitionLicense FROM SP_CompetitionClubLicenses(1, 1)" "C050"
# Fallback to a visible type, first by licence type; a type without prefix
# counts as an empty prefix.
expect "$B" "SELECT CompetitionLicense || '|' || FirstLicensePrefix FROM SP_CompetitionShooterLicenses(1, 2)" "DSB333|DSB"
expect "$B" "SELECT CompetitionLicense FROM SP_CompetitionShooterLicenses(1, 3)" "444"
expect "$B" "SELECT COUNT(*) || COALESCE(MAX(CompetitionLicense), 'null') FROM SP_CompetitionShooterLicenses(1, 4)" "1null"
expect "$B" "SELECT CompetitionLicense FROM SP_CompetitionClubLicenses(1, 2)" "DSBD200"
# A competition without licence type, and hidden KNSA: no licence of shooter 1 qualifies.
expect "$B" "SELECT COUNT(*) || COALESCE(MAX(CompetitionLicense), 'null') FROM SP_CompetitionShooterLicenses(2, 1)" "1null"
# One row per input inside a join, as the lists use it.
expect "$B" "SELECT COUNT(*) FROM Participants p LEFT JOIN SP_CompetitionShooterLicenses(p.CompetitionID, p.ShooterID) csl ON (1 = 1)" "3"

# Shot triggers stamp the total.
sql "$B" <<'EOF'
UPDATE Totals SET Modified = NULL WHERE ParticipantID = 1;
INSERT INTO Shots (ParticipantID, TotalNumber, ShotNumber, Shot, InnerTen) VALUES (1, 0, 3, 10.0, 0);
COMMIT;
EOF
expect "$B" "SELECT COUNT(*) FROM Totals WHERE ParticipantID = 1 AND Modified IS NOT NULL" "1"

# Byte order of sort keys: an absent series ("S-100") ranks below a present one.
sql "$B" <<'EOF'
INSERT INTO RoundTotals (ParticipantID, TotalNumber, Total, SortKey, ForCalculation) VALUES (1, 0, 95.0, 'QT00950F0000S-100S0950MNOSHL||', 1);
INSERT INTO RoundTotals (ParticipantID, TotalNumber, Total, SortKey, ForCalculation) VALUES (2, 0, 95.0, 'QT00950F0000S0000S0950MNOSHL||', 1);
INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (2, 0, 20.2, 'QT00202F0000S-100MTOSHL||');
INSERT INTO PersonalTotals (ParticipantID, TotalNumber, Total, SortKey) VALUES (3, 0, 20.2, 'QT00202F0000S0000MTOSHL||');
COMMIT;
EOF
expect "$B" "SELECT CAST(LIST(ParticipantID, ' ') AS VARCHAR(200)) FROM (SELECT ParticipantID FROM RoundTotals ORDER BY SortKey DESC)" "2 1"
expect "$B" "SELECT CAST(LIST(ParticipantID, ' ') AS VARCHAR(200)) FROM (SELECT ParticipantID FROM PersonalTotals WHERE ParticipantID > 1 ORDER BY SortKey DESC)" "3 2"

# Deleting a total's row removes its series (the recalculation relies on it).
sql "$B" <<'EOF'
DELETE FROM PersonalTotals WHERE ParticipantID = 1;
DELETE FROM TeamParticipantTotals WHERE ParticipantID = 1;
DELETE FROM TeamTotals WHERE TeamID = 1;
DELETE FROM UnlimitedSeries WHERE ParticipantID = 1;
DELETE FROM DivisorSeries WHERE ParticipantID = 1;
COMMIT;
EOF
expect "$B" "SELECT (SELECT COUNT(*) FROM PersonalSeries) + (SELECT COUNT(*) FROM TeamParticipantSeries) + (SELECT COUNT(*) FROM TeamSeries) + (SELECT COUNT(*) FROM TeamTotalParticipants) + (SELECT COUNT(*) FROM UnlimitedSerieShots) + (SELECT COUNT(*) FROM DivisorSerieShots) FROM RDB\$DATABASE" "0"

# A shooter who took part cannot be deleted; a club can, freeing its lanes.
if echo "DELETE FROM Shooters WHERE ShooterID = 1; COMMIT;" | { echo "CONNECT '$B';"; cat; } | "$ISQL" -q -b -sql_dialect 3 2>/dev/null; then
  fail "a shooter with participations was deleted"
fi
sql "$B" <<'EOF'
INSERT INTO ContactGroups (ContactGroupID, CompetitionID, Description, ParticipantsGroup, Created, Modified) VALUES (1, 1, 'Jury', 0, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP);
INSERT INTO Contacts (ContactID, CompetitionID, ShooterID, ContactGroupID, ContactFunction, Created, Modified) VALUES (1, 1, 5, 1, 'Voorzitter', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP);
INSERT INTO ShooterWeapons (ShooterWeaponID, ShooterID, DisciplineID, Manufacturer, Model, SerieNumber) VALUES (1, 5, 2, 'Walther', 'LG400', 'X1');
DELETE FROM Shooters WHERE ShooterID = 5;
DELETE FROM Clubs WHERE ClubID = 1;
COMMIT;
EOF
expect "$B" "SELECT COALESCE(ClubID, -1) FROM Lanes WHERE LaneNumber = 1" "-1"
expect "$B" "SELECT (SELECT COUNT(*) FROM Contacts) + (SELECT COUNT(*) FROM ShooterWeapons) FROM RDB\$DATABASE" "0"

# Deleting a participant takes its totals, shots (through the shot triggers)
# and derived rows; deleting the competition takes everything else.
sql "$B" <<'EOF'
DELETE FROM Participants WHERE ParticipantID = 1;
COMMIT;
DELETE FROM Competitions WHERE CompetitionID = 1;
COMMIT;
EOF
for t in CompetitionDisciplines Categories Classes Participants Totals Shots SighterShots Teams TeamParticipantTotals \
         TeamTotals ChampionshipTotals HistoryTotals UnlimitedSeries UnlimitedSerieTotals PersonalTotals RoundTotals \
         Finals FinalTotals FinalShots FinalShootOffShots FinalDisplays ResultViews ResultViewTypes ResultViewClasses \
         Programs Lanes DisplaySettings DisplayViews DisplayFonts CompetitionSettings ChampionshipSettings \
         CompetitionDisciplineTypes CompetitionLicenseType LigaParticipants DivisorTotals ContactGroups Contacts; do
  expect "$B" "SELECT COUNT(*) FROM $t" "0"
done

echo "all schema checks passed"
