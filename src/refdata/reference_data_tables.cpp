/*
 * Holds the built-in reference data as constant tables and hands them out through keyed lookups
 * and read-only spans. Targets carry their ring tables; KNSA and ISSF templates list disciplines,
 * categories and classes row by row, linked by keys; DSB, FKPA and FROS list disciplines plus
 * per-discipline category rows and slot tables read by position next to small parallel option
 * tables. Keyed lookups scan linearly and throw an Exception naming the key when nothing matches.
 * All tables are namespace-scope arrays with static storage, so returned references and spans stay
 * valid for the whole run, and no function keeps state.
 */
#include "refdata/reference_data_tables.h"

#include "framework/exceptions.h"

#include <QString>

#include <cstring>

namespace
{

// Colour values used by the Targets rows below. PaleYellow has the same number as the literal
// 0xE1FFFF in Face15Rings, but the two are written separately, so changing one leaves the other as
// it is.
constexpr int White = 0xFFFFFF;
constexpr int PaleYellow = 0xE1FFFF;
// Grey appears only in the fourth value of target 15; every other target has 0 there.
constexpr int Grey = 0xC0C0C0;

// ---- target faces -----------------------------------------------------------

const TSeedRing Face1Rings[] = {
    {0, false, false, 50.5, false, 0x000000, 0x000000, 1.25},
    {1, true, true, 45.5, false, 0x000000, 0x000000, 1.25},
    {2, true, true, 40.5, false, 0x000000, 0x000000, 1.25},
    {3, true, true, 35.5, false, 0x000000, 0x000000, 1.25},
    {4, true, true, 30.5, false, 0x000000, 0xFFFFFF, 1.25},
    {5, true, true, 25.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {6, true, true, 20.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {7, true, true, 15.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {8, true, true, 10.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {9, false, true, 5.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {10, false, true, 0.5, true, 0xFFFFFF, 0xFFFFFF, 1.25},
};
// Rows follow the pattern of Face1Rings above: the first value counts up 0, 1 … 10 while the
// fourth value falls by a fixed step, here 16, from 171.5 to 11.5. A second row with first value
// 10 and a smaller fourth value (5) closes the table; Face5, Face6, Face7, Face8, Face9, Face11,
// Face12 and Face13 end the same way. The colours change in two steps: row 7 has 0x000000 then
// 0xFFFFFF, and from row 8 on both are 0xFFFFFF.
const TSeedRing Face3Rings[] = {
    {0, false, false, 171.5, false, 0x000000, 0x000000, 4},
    {1, true, true, 155.5, false, 0x000000, 0x000000, 4},
    {2, true, true, 139.5, false, 0x000000, 0x000000, 4},
    {3, true, true, 123.5, false, 0x000000, 0x000000, 4},
    {4, true, true, 107.5, false, 0x000000, 0x000000, 4},
    {5, true, true, 91.5, false, 0x000000, 0x000000, 4},
    {6, true, true, 75.5, false, 0x000000, 0x000000, 4},
    {7, true, true, 59.5, false, 0x000000, 0xFFFFFF, 4},
    {8, true, true, 43.5, false, 0xFFFFFF, 0xFFFFFF, 4},
    {9, false, true, 27.5, false, 0xFFFFFF, 0xFFFFFF, 4},
    {10, false, true, 11.5, false, 0xFFFFFF, 0xFFFFFF, 4},
    {10, false, true, 5, false, 0xFFFFFF, 0xFFFFFF, 4},
};
const TSeedRing Face4Rings[] = {
    {0, false, false, 45, false, 0x000000, 0x000000, 1.25},
    {1, true, true, 40, false, 0x000000, 0x000000, 1.25},
    {2, true, true, 35, false, 0x000000, 0x000000, 1.25},
    {3, true, true, 30, false, 0x000000, 0x000000, 1.25},
    {4, true, true, 25, false, 0x000000, 0xFFFFFF, 1.25},
    {5, true, true, 20, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {6, true, true, 15, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {7, true, true, 10.9, false, 0xFFFFFF, 0xFFFFFF, 1.03},
    {8, true, true, 6.8, false, 0xFFFFFF, 0xFFFFFF, 1.03},
    {9, false, true, 2.7, false, 0xFFFFFF, 0xFFFFFF, 1.03},
    {10, false, true, 1.4, true, 0xFFFFFF, 0x000000, 1.03},
};
// Starts at first value 6, so there are no rows for 0 to 5; the fourth value falls by 18 from 90
// to 18, and a second row for 10 follows at 9. That last row reverses the colour pair to 0xFFFFFF,
// 0x000000.
const TSeedRing Face5Rings[] = {
    {6, true, true, 90, false, 0x000000, 0x000000, 4.5},
    {7, true, true, 72, false, 0x000000, 0x000000, 4.5},
    {8, true, true, 54, false, 0x000000, 0x000000, 4.5},
    {9, false, true, 36, false, 0x000000, 0x000000, 4.5},
    {10, false, true, 18, false, 0x000000, 0xFFFFFF, 4.5},
    {10, false, true, 9, false, 0xFFFFFF, 0x000000, 4.5},
};
// Same shape as Face3Rings with every fourth value 1.1 lower (170.4 against 171.5, step 16), but
// both colour columns switch to 0xFFFFFF together at row 4.
const TSeedRing Face6Rings[] = {
    {0, false, false, 170.4, false, 0x000000, 0x000000, 4},
    {1, true, true, 154.4, false, 0x000000, 0x000000, 4},
    {2, true, true, 138.4, false, 0x000000, 0x000000, 4},
    {3, true, true, 122.4, false, 0x000000, 0x000000, 4},
    {4, true, true, 106.4, false, 0xFFFFFF, 0xFFFFFF, 4},
    {5, true, true, 90.4, false, 0xFFFFFF, 0xFFFFFF, 4},
    {6, true, true, 74.4, false, 0xFFFFFF, 0xFFFFFF, 4},
    {7, true, true, 58.4, false, 0xFFFFFF, 0xFFFFFF, 4},
    {8, true, true, 42.4, false, 0xFFFFFF, 0xFFFFFF, 4},
    {9, false, true, 26.4, false, 0xFFFFFF, 0xFFFFFF, 4},
    {10, false, true, 10.4, false, 0xFFFFFF, 0xFFFFFF, 4},
    {10, false, true, 5, false, 0xFFFFFF, 0xFFFFFF, 4},
};
// Round numbers: a step of 50 from 550 down to 50, then the closing 10 row at 25; the last value
// is 10 in every row.
const TSeedRing Face7Rings[] = {
    {0, false, false, 550, false, 0x000000, 0x000000, 10},
    {1, true, true, 500, false, 0x000000, 0x000000, 10},
    {2, true, true, 450, false, 0x000000, 0x000000, 10},
    {3, true, true, 400, false, 0x000000, 0x000000, 10},
    {4, true, true, 350, false, 0x000000, 0x000000, 10},
    {5, true, true, 300, false, 0x000000, 0x000000, 10},
    {6, true, true, 250, false, 0x000000, 0x000000, 10},
    {7, true, true, 200, false, 0x000000, 0xFFFFFF, 10},
    {8, true, true, 150, false, 0xFFFFFF, 0xFFFFFF, 10},
    {9, true, true, 100, false, 0xFFFFFF, 0xFFFFFF, 10},
    {10, false, true, 50, false, 0xFFFFFF, 0xFFFFFF, 10},
    {10, false, true, 25, false, 0xFFFFFF, 0xFFFFFF, 10},
};
// Two rows per source line. The fourth values step by 33 or 34 (361, 328, 295, 261 …) rather than
// one fixed amount, and the mixed colour pair sits at row 5 (195).
const TSeedRing Face8Rings[] = {
    {0, false, false, 361, false, 0x000000, 0x000000, 8}, {1, true, true, 328, false, 0x000000, 0x000000, 8},
    {2, true, true, 295, false, 0x000000, 0x000000, 8},   {3, true, true, 261, false, 0x000000, 0x000000, 8},
    {4, true, true, 228, false, 0x000000, 0x000000, 8},   {5, true, true, 195, false, 0x000000, 0xFFFFFF, 8},
    {6, true, true, 161, false, 0xFFFFFF, 0xFFFFFF, 8},   {7, true, true, 128, false, 0xFFFFFF, 0xFFFFFF, 8},
    {8, true, true, 95, false, 0xFFFFFF, 0xFFFFFF, 8},    {9, true, true, 61, false, 0xFFFFFF, 0xFFFFFF, 8},
    {10, false, true, 28, false, 0xFFFFFF, 0xFFFFFF, 8},  {10, false, true, 11, false, 0xFFFFFF, 0xFFFFFF, 8},
};
// Only rows 5 to 10 exist, with a step of 80 from 500 to 100 and a closing 10 row at 50; the very
// first row already has the mixed colour pair 0x000000, 0xFFFFFF.
const TSeedRing Face9Rings[] = {
    {5, true, true, 500, false, 0x000000, 0xFFFFFF, 12},
    {6, true, true, 420, false, 0xFFFFFF, 0xFFFFFF, 12},
    {7, true, true, 340, false, 0xFFFFFF, 0xFFFFFF, 12},
    {8, true, true, 260, false, 0xFFFFFF, 0xFFFFFF, 12},
    {9, true, true, 180, false, 0xFFFFFF, 0xFFFFFF, 12},
    {10, false, true, 100, false, 0xFFFFFF, 0xFFFFFF, 12},
    {10, false, true, 50, false, 0xFFFFFF, 0xFFFFFF, 12},
};
// Step 9 from 94.5 to 4.5, with a single row for 10 and the mixed colour pair at row 6 (40.5).
const TSeedRing Face10Rings[] = {
    {0, false, false, 94.5, false, 0x000000, 0x000000, 1.25},
    {1, true, true, 85.5, false, 0x000000, 0x000000, 1.25},
    {2, true, true, 76.5, false, 0x000000, 0x000000, 1.25},
    {3, true, true, 67.5, false, 0x000000, 0x000000, 1.25},
    {4, true, true, 58.5, false, 0x000000, 0x000000, 1.25},
    {5, true, true, 49.5, false, 0x000000, 0x000000, 1.25},
    {6, true, true, 40.5, false, 0x000000, 0xFFFFFF, 1.25},
    {7, true, true, 31.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {8, true, true, 22.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {9, true, true, 13.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {10, false, true, 4.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
};
// Begins at first value 1 with no 0 row; step 100 from 1000 to 100, then the closing 10 row at 50,
// with 30 as the last value throughout.
const TSeedRing Face11Rings[] = {
    {1, true, true, 1000, false, 0x000000, 0x000000, 30},
    {2, true, true, 900, false, 0x000000, 0x000000, 30},
    {3, true, true, 800, false, 0x000000, 0x000000, 30},
    {4, true, true, 700, false, 0x000000, 0x000000, 30},
    {5, true, true, 600, false, 0x000000, 0xFFFFFF, 30},
    {6, true, true, 500, false, 0xFFFFFF, 0xFFFFFF, 30},
    {7, true, true, 400, false, 0xFFFFFF, 0xFFFFFF, 30},
    {8, true, true, 300, false, 0xFFFFFF, 0xFFFFFF, 30},
    {9, true, true, 200, false, 0xFFFFFF, 0xFFFFFF, 30},
    {10, false, true, 100, false, 0xFFFFFF, 0xFFFFFF, 30},
    {10, false, true, 50, false, 0xFFFFFF, 0xFFFFFF, 30},
};
// Step 5.6 from 60.5 to 4.5; the closing 10 row sits at half of that, 2.25.
const TSeedRing Face12Rings[] = {
    {0, false, false, 60.5, false, 0x000000, 0x000000, 1.25},
    {1, true, true, 54.9, false, 0x000000, 0x000000, 1.25},
    {2, true, true, 49.3, false, 0x000000, 0x000000, 1.25},
    {3, true, true, 43.7, false, 0x000000, 0x000000, 1.25},
    {4, true, true, 38.1, false, 0x000000, 0x000000, 1.25},
    {5, true, true, 32.5, false, 0x000000, 0x000000, 1.25},
    {6, true, true, 26.9, false, 0x000000, 0xFFFFFF, 1.25},
    {7, true, true, 21.3, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {8, true, true, 15.7, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {9, true, true, 10.1, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {10, false, true, 4.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {10, false, true, 2.25, false, 0xFFFFFF, 0xFFFFFF, 1.25},
};
// Step 5 from 55.5 to 5.5, plus a closing 10 row at 0.5 that alone has the flag true; the mixed
// colour pair is at row 5 (30.5).
const TSeedRing Face13Rings[] = {
    {0, false, false, 55.5, false, 0x000000, 0x000000, 1.25},
    {1, true, true, 50.5, false, 0x000000, 0x000000, 1.25},
    {2, true, true, 45.5, false, 0x000000, 0x000000, 1.25},
    {3, true, true, 40.5, false, 0x000000, 0x000000, 1.25},
    {4, true, true, 35.5, false, 0x000000, 0x000000, 1.25},
    {5, true, true, 30.5, false, 0x000000, 0xFFFFFF, 1.25},
    {6, true, true, 25.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {7, true, true, 20.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {8, true, true, 15.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {9, true, true, 10.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {10, false, true, 5.5, false, 0xFFFFFF, 0xFFFFFF, 1.25},
    {10, false, true, 0.5, true, 0xFFFFFF, 0xFFFFFF, 1.25},
};
// Jumps from 0 straight to 6, then steps by 12.5 from 62.5 to 12.5. Its 10 row has both the first
// and the fifth value true and a reversed colour pair, as the 10 row of Face15Rings does.
const TSeedRing Face14Rings[] = {
    {0, false, false, 75, false, 0x000000, 0x000000, 1.5},
    {6, true, true, 62.5, false, 0x000000, 0x000000, 1.5},
    {7, true, true, 50, false, 0x000000, 0xFFFFFF, 1.5},
    {8, true, true, 37.5, false, 0xFFFFFF, 0xFFFFFF, 1.5},
    {9, true, true, 25, false, 0xFFFFFF, 0xFFFFFF, 1.5},
    {10, true, true, 12.5, true, 0xFFFFFF, 0x000000, 1.5},
};
// Rows 5 to 10 step by 10 from 60 to 10 after a 0 row at 70; the 10 row uses 0xE1FFFF, the value
// of PaleYellow, as its first colour instead of 0xFFFFFF.
const TSeedRing Face15Rings[] = {
    {0, false, false, 70, false, 0x000000, 0x000000, 2}, {5, true, true, 60, false, 0x000000, 0x000000, 2},
    {6, true, true, 50, false, 0x000000, 0x000000, 2},   {7, true, true, 40, false, 0x000000, 0x000000, 2},
    {8, true, true, 30, false, 0x000000, 0x000000, 2},   {9, true, true, 20, false, 0x000000, 0x000000, 2},
    {10, true, true, 10, true, 0xE1FFFF, 0x000000, 2},
};
// A single row with first value 1 and the flag true; only target 16 uses it.
const TSeedRing Face16Rings[] = {
    {1, false, false, 110, true, 0x000000, 0x000000, 2},
};

// Each row begins with the ID that SeedTarget matches and ends with the ring table of the same
// number; there is no target 2, so SeedTarget(2) throws. The third value is White or PaleYellow.
// For targets 1, 3, 4 and 7 the fifth value equals the fourth value of the ring row where the
// colour pair first differs, e.g. 30.5 for target 1 from Face1Rings row 4. The two flags near the
// end are set only for targets 11 and 13 (first) and 9 (second).
const TSeedTarget Targets[] = {
    {1, "ISSF 10m Air Rifle", PaleYellow, 0, 30.5, 100, 0.1, 100, false, false, Face1Rings},
    {3, "ISSF 10m Air Pistol", PaleYellow, 0, 59.5, 170, 0.1, 100, false, false, Face3Rings},
    {4, "KNSA 12m Klein Kaliber model 1986", PaleYellow, 0, 25, 100, 0.1, 100, false, false, Face4Rings},
    {5, "Kruisboog traditioneel", White, 0, 18, 104, 0.1, 60, false, false, Face5Rings},
    {6, "ISSF 50m Rifle", PaleYellow, 0, 112.4, 250, 0.3, 100, false, false, Face6Rings},
    {7, "ISSF 25m and 50m Precision Pistol", PaleYellow, 0, 200, 550, 0.5, 100, false, false, Face7Rings},
    {8, "KNSA 100m Geweer \"Woerden\"", PaleYellow, 0, 195, 400, 0.5, 100, false, false, Face8Rings},
    {9, "ISSF 25m Rapid Fire Pistol", PaleYellow, 0, 500, 550, 1, 100, false, true, Face9Rings},
    {10, "DSB 15m Rifle", PaleYellow, 0, 40.5, 120, 0.1, 100, false, false, Face10Rings},
    {11, "ISSF 300m Rifle", PaleYellow, 0, 600, 1020, 1, 100, true, false, Face11Rings},
    {12, "FKPA 10m kogelkarabijn .22", PaleYellow, 0, 26.9, 100, 0.1, 100, false, false, Face12Rings},
    {13, "ISSF 10m Running Target", White, 0, 30.5, 150, 0.1, 100, true, false, Face13Rings},
    {14, "KNSA 12m Klein Kaliber Karabijn", PaleYellow, 0, 50, 100, 0.1, 100, false, false, Face14Rings},
    {15, "KNSA 100m Precisie Geweer \"Breda\"", PaleYellow, Grey, 50, 100, 0.2, 100, false, false,
     Face15Rings},
    {16, "ISSF Clay Target", White, 0, 110, 110, 0.2, 100, false, false, Face16Rings},
};

// ---- licence types ------------------------------------------------------------

const TSeedLicenseType LicenseTypes[] = {
    {"NONE", "Onbekend", "-"},
    {"KNSA", "KNSA", "KNSA"},
    {"NKB", "Nederlandse Kruisboog Bond", "NKB"},
    {"DSB", "Deutscher Schützenbund", "DSB"},
    {"FKPA", "FKPA", "FKPA"},
    {"GEB", "Schietbond GEB", "GEB"},
    {"FROS", "FROS", "FROS"},
    {"DSB / BD", "Badischer Sportschützenverband", "DSB/BD"},
    {"DSB / BY", "Bayerischer Sportschützenbund", "DSB/BY"},
    {"DSB / BL", "Schützenverband Berlin_Brandenburg", "DSB/BL"},
    {"DSB / BR", "Brandenburgischer Schützenbund", "DSB/BR"},
    {"DSB / HH", "Schützenverband Hamburg und Umgegend", "DSB/HH"},
    {"DSB / HS", "Hessischer Schützenverband", "DSB/HS"},
    {"DSB / MV", "Landesschützenverband Mecklenburg_Vorpommern", "DSB/MV"},
    {"DSB / NS", "Niedersächsischer Sportschützenverband", "DSB/NS"},
    {"DSB / ND", "Norddeutscher Schützenbund", "DSB/ND"},
    {"DSB / NW", "Nordwestdeutscher Schützenbund", "DSB/NW"},
    {"DSB / OP", "Oberpfälzer Schützenbund", "DSB/OP"},
    {"DSB / PF", "Pfälzischer Sportschützenbund", "DSB/PF"},
    {"DSB / RH", "Rheinischer Schützenbund", "DSB/RH"},
    {"DSB / SA", "Schützenverband Saar", "DSB/SA"},
    {"DSB / ST", "Landesschützenverband Sachsen_Anhalt", "DSB/ST"},
    {"DSB / SC", "Sächsischer Schützenbund", "DSB/SC"},
    {"DSB / SB", "Südbadischer Sportschützenverband", "DSB/SB"},
    {"DSB / TH", "Thüringer Schützenbund", "DSB/TH"},
    {"DSB / WF", "Westfälischer Schützenbund", "DSB/WF"},
    {"DSB / WT", "Württembergischer Schützenverband", "DSB/WT"},
};

// ---- templates: class codes and the code tables ---------------------------------

const TSeedCategoryCode KnsaCategoryCodes[] = {
    {"AL", "Algemeen", 'B', 1, 199},
    {"DA", "Dames", 'F', 21, 54},
    {"DA-SH1", "Dames SH1", 'F', 21, 54},
    {"HE", "Heren", 'M', 21, 54},
    {"J", "Junioren", 'B', 1, 20},
    {"JA", "Junioren-A", 'B', 18, 20},
    {"JAD", "Junioren-A Dames", 'F', 18, 20},
    {"JAH", "Junioren-A Heren", 'M', 18, 20},
    {"JB", "Junioren-B", 'B', 15, 17},
    {"JBD", "Junioren-B Dames", 'F', 15, 17},
    {"JC", "Junioren-C", 'B', 1, 14},
    {"JD", "Junioren Dames", 'F', 1, 20},
    {"JH", "Junioren Heren", 'M', 1, 20},
    {"SE", "Senioren", 'B', 21, 54},
    {"VE", "Veteranen", 'B', 55, 199},
};

// Same row shape as KnsaCategoryCodes: code, description, one of 'B', 'M' or 'F', and two numbers,
// here 1, 20 for the junior codes and 21, 99 for the rest, where the KNSA table goes up to 199.
// These are the codes IssfCategories refers to, e.g. "MJ" for category 1008.
const TSeedCategoryCode IssfCategoryCodes[] = {
    {"J", "Junior", 'B', 1, 20},
    {"M", "Men", 'M', 21, 99},
    {"MJ", "Men Junior", 'M', 1, 20},
    {"MM", "Mixed Men", 'M', 21, 99},
    {"MMJ", "Mixed Men Junior", 'M', 1, 20},
    {"MW", "Mixed Women", 'F', 21, 99},
    {"MWJ", "Mixed Women Junior", 'F', 1, 20},
    {"S", "Senior", 'B', 21, 99},
    {"W", "Women", 'F', 21, 99},
    {"WJ", "Women Junior", 'F', 1, 20},
};

// Pairs of class code and description, searched by SeedClassDescription with an exact string
// match. "-", the code of every ISSF class, maps to an empty description; "E" is listed but no
// KNSA or ISSF class row uses it.
const char *const ClassCodes[][2] = {
    {"-", ""},         {"H", "Hoofdklasse"}, {"A", "A-klasse"}, {"B", "B-klasse"},
    {"C", "C-klasse"}, {"D", "D-klasse"},    {"E", "E-klasse"}, {"N", "N-klasse"},
};

// ---- templates 1 and 2: KNSA and ISSF ------------------------------------------------
// Key, template, code, description, discipline group, target-reader code,
// force tenth, parts (count - 1, names), links, tie-breaking method.

const TSeedTemplateDiscipline KnsaDisciplines[] = {
    {1, 1, "LG-10-L", "Luchtgeweer liggend", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {2, 1, "LG-10-S", "Luchtgeweer staand", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {3, 1, "LG-10-K", "Luchtgeweer knielend", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {4,
     1,
     "LG-10-3H",
     "Luchtgeweer 3 houdingen",
     2,
     1,
     true,
     2,
     {"Liggend", "Staand", "Knielend"},
     {0, 0, 0},
     3},
    {5, 1, "LG-10-O", "Luchtgeweer opgelegd", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {6, 1, "LP-10", "Luchtpistool", 3, 4, true, 0, {"", "", ""}, {0, 0, 0}, 4},
    {7, 1, "KKP-50-VP", "Vrij pistool", 10, 9, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {8, 1, "KKP-25-OSVP", "Snelvuur pistool", 11, 8, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {9, 1, "KKP-25-SP", "Standaard pistool", 7, 9, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {10, 1, "KKP-25-PL", "Sportpistool licht kaliber", 11, 8, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {11, 1, "GKP-25-PZ", "Sportpistool zwaar kaliber", 11, 8, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {12, 1, "KKP-25-MKL", "Meesterkaart licht kaliber", 7, 9, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {13, 1, "GKP-25-MKZ", "Meesterkaart zwaar kaliber", 18, 9, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {14, 1, "GKP-MP", "Militair pistool", 1, 0, false, 0, {"", "", ""}, {0, 0, 0}, 1},
    {15, 1, "KKP-10", "Meesterkaart KKP 10m", 6, 6, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {16, 1, "KKG-12-VGL", "KK Vrij Geweer liggend 12m", 4, 7, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {17, 1, "KKG-12-VGK", "KK Vrij Geweer knielend 12m", 4, 7, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {18,
     1,
     "KKG-12-VG3H",
     "KK Vrij Geweer 3 houdingen 12m",
     4,
     7,
     false,
     2,
     {"Liggend", "Staand", "Knielend"},
     {0, 0, 0},
     4},
    {19, 1, "KKG-50-VGL", "KK Vrij Geweer liggend 50m", 5, 16, false, 0, {"", "", ""}, {0, 0, 0}, 3},
    {20, 1, "KKG-50-VGK", "KK Vrij Geweer knielend 50m", 5, 16, false, 0, {"", "", ""}, {0, 0, 0}, 3},
    {21,
     1,
     "KKG-50-VG3H",
     "KK Vrij Geweer 3 houdingen 50m",
     5,
     16,
     false,
     2,
     {"Liggend", "Staand", "Knielend"},
     {0, 0, 0},
     3},
    {22, 1, "KKG-12-KL", "KK Karabijn liggend 12m", 17, 0, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {23, 1, "KKG-12-KK", "KK Karabijn knielend 12m", 17, 0, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {24,
     1,
     "KKG-12-K3H",
     "KK Karabijn 3 houdingen 12m",
     17,
     0,
     false,
     2,
     {"Liggend", "Staand", "Knielend"},
     {0, 0, 0},
     4},
    {25, 1, "LP-10-O", "Luchtpistool opgelegd", 3, 4, true, 0, {"", "", ""}, {0, 0, 0}, 4},
    {26, 1, "KKG-100-VGL", "KK Vrij Geweer 100m liggend", 19, 20, false, 0, {"", "", ""}, {0, 0, 0}, 0},
    {27, 1, "KKG-100-VGK", "KK Vrij Geweer 100m knielend", 19, 20, false, 0, {"", "", ""}, {0, 0, 0}, 0},
    {28, 1, "GKG-100-SGL", "GK Standaard Geweer 100m liggend", 8, 20, false, 0, {"", "", ""}, {0, 0, 0}, 0},
    {29, 1, "GKG-100-MGL", "GK Militair Geweer standaard 100m", 8, 20, false, 0, {"", "", ""}, {0, 0, 0}, 0},
    {30,
     1,
     "GKG-100-VETGL",
     "GK Veteranen Geweer standaard 100m",
     8,
     20,
     false,
     0,
     {"", "", ""},
     {0, 0, 0},
     0},
    {31, 1, "LG-10-S-SH1", "Luchtgeweer staand SH1", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {32, 1, "LG-10-S-SH2", "Luchtgeweer staand SH2", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {33, 1, "LG-10-S-SH3", "Luchtgeweer staand SH3", 3, 4, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {34, 1, "LG-10-K-SH1", "Luchtgeweer knielend SH1", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {35, 1, "LG-10-K-SH2", "Luchtgeweer knielend SH2", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {36, 1, "LG-10-L-SH1", "Luchtgeweer liggend SH1", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {37, 1, "LG-10-L-SH2", "Luchtgeweer liggend SH2", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {38, 1, "LG-10-L-SH3", "Luchtgeweer liggend SH3", 3, 4, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {39, 1, "KKP-25-SEPL", "Service Pistol licht kaliber", 1, 0, false, 0, {"", "", ""}, {0, 0, 0}, 5},
    {40, 1, "GKP-25-SEPZ", "Service Pistol zwaar kaliber", 1, 0, false, 0, {"", "", ""}, {0, 0, 0}, 5},
    {41, 1, "LP-10-SH1", "Luchtpistool SH1", 3, 4, true, 0, {"", "", ""}, {0, 0, 0}, 4},
    {42, 1, "KLEI-SK", "Olympisch Skeet", 23, 0, false, 0, {"", "", ""}, {0, 0, 0}, 6},
    {43, 1, "KLEI-TR", "Olympisch Trap", 21, 0, false, 0, {"", "", ""}, {0, 0, 0}, 6},
    {44, 1, "KLEI-DT", "Double Trap", 22, 0, false, 0, {"", "", ""}, {0, 0, 0}, 6},
    {45, 1, "KLEI-AT", "Automatic Trap", 22, 0, false, 0, {"", "", ""}, {0, 0, 0}, 6},
    {46, 1, "KLEI-PARC", "Kleiduivenparcours compact", 23, 0, false, 0, {"", "", ""}, {0, 0, 0}, 6},
    {47, 1, "KLEI-PAR", "Kleiduivenparcours", 23, 0, false, 0, {"", "", ""}, {0, 0, 0}, 6},
    {48, 1, "KLEI-SS", "Sporting Skeet", 23, 0, false, 0, {"", "", ""}, {0, 0, 0}, 6},
    {49, 1, "KLEI-ST", "Sporting Trap", 23, 0, false, 0, {"", "", ""}, {0, 0, 0}, 6},
};

// Rows: category key, the KnsaDisciplines key it belongs to, a KnsaCategoryCodes code, a number
// and a flag. Keys 101, 104, 105, 112 and 118 are absent, and row 72 (discipline 2, "JBD") sits
// out of discipline order. Longer rows add three numbers, then a description, letter and two
// numbers in the shape of a code row: row 31 gives "JD" "Junioren-D", 'B', 1, 12, while
// KnsaCategoryCodes has "Junioren Dames", 'F', 1, 20. The clay-target rows of disciplines 42 to 49
// use 0, -1, -1 there.
const TSeedTemplateCategory KnsaCategories[] = {
    {1, 1, "VE", 40, true},
    {2, 1, "HE", 40, true},
    {3, 1, "DA", 40, true},
    {4, 1, "JAH", 40, true},
    {5, 1, "JAD", 40, true},
    {6, 1, "JB", 40, true},
    {7, 1, "JC", 40, true},
    {8, 2, "VE", 40, true},
    {9, 2, "HE", 60, true},
    {10, 2, "DA", 60, false},
    {11, 2, "JAH", 60, true},
    {12, 2, "JAD", 60, false},
    {13, 2, "JB", 40, true},
    {14, 2, "JC", 40, true},
    {15, 3, "VE", 40, true},
    {16, 3, "HE", 40, true},
    {17, 3, "DA", 40, true},
    {18, 3, "JAH", 40, true},
    {19, 3, "JAD", 40, true},
    {20, 3, "JB", 40, true},
    {21, 3, "JC", 40, true},
    {22, 4, "VE", 20, true},
    {23, 4, "HE", 20, true},
    {24, 4, "DA", 20, true},
    {25, 4, "JAH", 20, true},
    {26, 4, "JAD", 20, true},
    {27, 4, "JB", 20, true},
    {28, 4, "JC", 20, true},
    {29, 5, "VE", 40, true},
    {30, 5, "JC", 40, true, 10, 3, 3, nullptr, 0, 13, 14},
    {31, 5, "JD", 40, true, 10, 3, 3, "Junioren-D", 'B', 1, 12},
    {32, 6, "VE", 40, false},
    {33, 6, "HE", 60, false},
    {34, 6, "DA", 60, false},
    {35, 6, "JAH", 60, false},
    {36, 6, "JAD", 60, false},
    {37, 6, "JB", 40, false},
    {38, 6, "JC", 40, false},
    {39, 7, "SE", 60, false},
    {40, 8, "SE", 60, false},
    {41, 9, "SE", 60, false},
    {42, 10, "SE", 60, false},
    {43, 11, "SE", 60, false},
    {44, 12, "SE", 40, false},
    {45, 13, "SE", 40, false},
    {46, 14, "SE", 24, false, 6, 3, 3},
    {47, 15, "SE", 40, false},
    {48, 16, "VE", 60, false},
    {49, 16, "HE", 60, false},
    {50, 16, "DA", 60, false},
    {51, 16, "J", 60, false},
    {52, 17, "VE", 60, false},
    {53, 17, "HE", 60, false},
    {54, 17, "DA", 60, false},
    {55, 17, "J", 60, false},
    {56, 18, "VE", 20, false},
    {57, 18, "HE", 20, false},
    {58, 18, "DA", 20, false},
    {59, 18, "J", 20, false},
    {60, 19, "VE", 60, true},
    {61, 19, "HE", 60, true},
    {62, 19, "DA", 60, true},
    {63, 19, "J", 60, true},
    {64, 20, "VE", 60, true},
    {65, 20, "HE", 60, true},
    {66, 20, "DA", 60, true},
    {67, 20, "J", 60, true},
    {68, 21, "VE", 20, true},
    {69, 21, "HE", 20, true},
    {70, 21, "DA", 20, true},
    {71, 21, "J", 20, true},
    {72, 2, "JBD", 40, false},
    {73, 22, "VE", 60, false},
    {74, 22, "HE", 60, false},
    {75, 22, "DA", 60, false},
    {76, 22, "J", 60, false},
    {77, 23, "VE", 60, false},
    {78, 23, "HE", 60, false},
    {79, 23, "DA", 60, false},
    {80, 23, "J", 60, false},
    {81, 24, "VE", 20, false},
    {82, 24, "HE", 20, false},
    {83, 24, "DA", 20, false},
    {84, 24, "J", 20, false},
    {85, 25, "VE", 40, false},
    {86, 25, "JC", 40, false, 10, 3, 3, nullptr, 0, 13, 14},
    {87, 25, "JD", 40, false, 10, 3, 3, "Junioren-D", 'B', 1, 12},
    {88, 26, "VE", 60, false},
    {89, 26, "HE", 60, false},
    {90, 26, "DA", 60, false},
    {91, 26, "J", 60, false},
    {92, 27, "VE", 60, false},
    {93, 27, "HE", 60, false},
    {94, 27, "DA", 60, false},
    {95, 27, "J", 60, false},
    {96, 28, "AL", 30, false},
    {97, 29, "AL", 30, false},
    {98, 30, "AL", 30, false},
    {99, 7, "JA", 60, false},
    {100, 7, "VE", 60, false},
    {102, 41, "HE", 60, false, 10, 3, 3, nullptr, 0, 1, 199},
    {103, 6, "DA-SH1", 60, false},
    {106, 8, "JA", 60, false},
    {107, 8, "VE", 60, false},
    {108, 9, "JA", 60, false},
    {109, 9, "VE", 60, false},
    {110, 10, "JA", 60, false},
    {111, 10, "VE", 60, false},
    {113, 11, "VE", 60, false},
    {114, 12, "JA", 40, false},
    {115, 12, "VE", 40, false},
    {116, 13, "JA", 40, false},
    {117, 13, "VE", 40, false},
    {119, 14, "VE", 24, false, 6, 3, 3},
    {120, 15, "JA", 40, false},
    {121, 15, "VE", 40, false},
    {122, 31, "HE", 60, true, 10, 3, 3, nullptr, 0, 1, 199},
    {123, 31, "DA", 40, true, 10, 3, 3, nullptr, 0, 1, 199},
    {124, 32, "AL", 60, true},
    {125, 33, "AL", 60, true},
    {126, 34, "AL", 40, true},
    {127, 35, "AL", 40, true},
    {128, 36, "AL", 60, true},
    {129, 37, "AL", 60, true},
    {130, 38, "AL", 60, true},
    {131, 10, "DA", 60, false},
    {132, 39, "AL", 24, false, 6, 3, 3},
    {133, 40, "AL", 24, false, 6, 3, 3},
    {134, 42, "HE", 125, false, 25, 3, 3, "Senioren Heren", 0, -1, -1},
    {135, 42, "DA", 125, false, 25, 3, 3, "Senioren Dames", 0, -1, -1},
    {136, 42, "VE", 125, false, 25, 3, 3},
    {137, 42, "JH", 125, false, 25, 3, 3},
    {138, 42, "JD", 125, false, 25, 3, 3},
    {139, 43, "HE", 125, false, 25, 3, 3, "Senioren Heren", 0, -1, -1},
    {140, 43, "DA", 125, false, 25, 3, 3, "Senioren Dames", 0, -1, -1},
    {141, 43, "VE", 125, false, 25, 3, 3},
    {142, 43, "JH", 125, false, 25, 3, 3},
    {143, 43, "JD", 125, false, 25, 3, 3},
    {144, 44, "HE", 150, false, 30, 3, 3, "Senioren Heren", 0, -1, -1},
    {145, 44, "DA", 150, false, 30, 3, 3, "Senioren Dames", 0, -1, -1},
    {146, 44, "VE", 150, false, 30, 3, 3},
    {147, 44, "JH", 150, false, 30, 3, 3},
    {148, 44, "JD", 150, false, 30, 3, 3},
    {149, 45, "HE", 125, false, 25, 3, 3, "Senioren Heren", 0, -1, -1},
    {150, 45, "DA", 125, false, 25, 3, 3, "Senioren Dames", 0, -1, -1},
    {151, 45, "VE", 125, false, 25, 3, 3},
    {152, 45, "JH", 125, false, 25, 3, 3},
    {153, 45, "JD", 125, false, 25, 3, 3},
    {154, 46, "HE", 100, false, 25, 3, 3, "Senioren Heren", 0, -1, -1},
    {155, 46, "DA", 100, false, 25, 3, 3, "Senioren Dames", 0, -1, -1},
    {156, 46, "VE", 100, false, 25, 3, 3},
    {157, 46, "JH", 100, false, 25, 3, 3},
    {158, 46, "JD", 100, false, 25, 3, 3},
    {159, 47, "HE", 100, false, 25, 3, 3, "Senioren Heren", 0, -1, -1},
    {160, 47, "DA", 100, false, 25, 3, 3, "Senioren Dames", 0, -1, -1},
    {161, 47, "VE", 100, false, 25, 3, 3},
    {162, 47, "JH", 100, false, 25, 3, 3},
    {163, 47, "JD", 100, false, 25, 3, 3},
    {164, 48, "HE", 100, false, 25, 3, 3, "Senioren Heren", 0, -1, -1},
    {165, 48, "DA", 100, false, 25, 3, 3, "Senioren Dames", 0, -1, -1},
    {166, 48, "VE", 100, false, 25, 3, 3},
    {167, 48, "JH", 100, false, 25, 3, 3},
    {168, 48, "JD", 100, false, 25, 3, 3},
    {169, 49, "HE", 100, false, 25, 3, 3, "Senioren Heren", 0, -1, -1},
    {170, 49, "DA", 100, false, 25, 3, 3, "Senioren Dames", 0, -1, -1},
    {171, 49, "VE", 100, false, 25, 3, 3},
    {172, 49, "JH", 100, false, 25, 3, 3},
    {173, 49, "JD", 100, false, 25, 3, 3},
};

// Rows: class key, the KnsaCategories key, and a code from ClassCodes. Classes of one category are
// not always adjacent: category 29 gets "H" at key 43, "A" and "B" at 173 and 174 and "C" at 228,
// and category 32 gets "A" at 156. Class keys ascend with gaps (3 and 4 are absent).
const TSeedTemplateClass KnsaClasses[] = {
    {1, 1, "-"},     {2, 2, "-"},     {5, 3, "-"},     {6, 4, "-"},     {7, 5, "-"},     {8, 6, "-"},
    {9, 7, "-"},     {10, 8, "H"},    {11, 8, "A"},    {12, 9, "H"},    {13, 9, "A"},    {14, 9, "B"},
    {15, 9, "C"},    {17, 10, "H"},   {18, 10, "A"},   {19, 11, "-"},   {20, 12, "-"},   {21, 13, "-"},
    {22, 14, "-"},   {23, 15, "-"},   {24, 16, "-"},   {28, 17, "-"},   {29, 18, "-"},   {30, 19, "-"},
    {31, 20, "-"},   {32, 21, "-"},   {33, 22, "-"},   {34, 23, "-"},   {38, 24, "-"},   {39, 25, "-"},
    {40, 26, "-"},   {41, 27, "-"},   {42, 28, "-"},   {43, 29, "H"},   {44, 30, "-"},   {45, 31, "-"},
    {46, 32, "H"},   {47, 33, "H"},   {48, 33, "A"},   {49, 33, "B"},   {50, 102, "-"},  {51, 103, "-"},
    {52, 34, "H"},   {53, 34, "A"},   {55, 35, "-"},   {56, 36, "-"},   {57, 37, "-"},   {58, 38, "-"},
    {59, 39, "H"},   {60, 39, "A"},   {61, 100, "H"},  {62, 100, "A"},  {63, 40, "H"},   {64, 40, "A"},
    {65, 106, "-"},  {66, 41, "H"},   {67, 41, "A"},   {68, 108, "-"},  {69, 109, "H"},  {70, 109, "A"},
    {71, 42, "H"},   {72, 42, "A"},   {73, 110, "-"},  {74, 111, "H"},  {75, 111, "A"},  {76, 43, "H"},
    {77, 43, "A"},   {78, 113, "H"},  {79, 113, "A"},  {80, 44, "H"},   {81, 44, "A"},   {82, 44, "B"},
    {83, 114, "-"},  {84, 115, "H"},  {85, 45, "H"},   {86, 45, "A"},   {87, 117, "H"},  {88, 117, "A"},
    {89, 46, "H"},   {90, 46, "A"},   {91, 46, "B"},   {92, 46, "C"},   {93, 119, "H"},  {94, 119, "A"},
    {95, 47, "H"},   {96, 47, "A"},   {97, 47, "B"},   {98, 47, "C"},   {99, 121, "H"},  {100, 121, "A"},
    {101, 48, "-"},  {102, 49, "H"},  {103, 49, "A"},  {104, 49, "B"},  {105, 49, "C"},  {106, 49, "D"},
    {107, 49, "N"},  {108, 50, "-"},  {109, 51, "-"},  {110, 52, "-"},  {111, 53, "H"},  {112, 53, "A"},
    {113, 53, "B"},  {114, 53, "C"},  {115, 53, "D"},  {116, 53, "N"},  {117, 54, "-"},  {118, 55, "-"},
    {119, 56, "-"},  {120, 57, "H"},  {121, 57, "A"},  {122, 57, "B"},  {123, 57, "C"},  {124, 57, "D"},
    {125, 57, "N"},  {126, 58, "-"},  {127, 59, "-"},  {128, 60, "-"},  {129, 61, "H"},  {130, 61, "A"},
    {131, 61, "B"},  {132, 61, "C"},  {133, 61, "D"},  {134, 61, "N"},  {135, 62, "-"},  {136, 63, "-"},
    {137, 64, "-"},  {138, 65, "H"},  {139, 65, "A"},  {140, 65, "B"},  {141, 65, "C"},  {142, 65, "D"},
    {143, 65, "N"},  {144, 66, "-"},  {145, 67, "-"},  {146, 68, "-"},  {147, 69, "H"},  {148, 69, "A"},
    {149, 69, "B"},  {150, 69, "C"},  {151, 69, "D"},  {152, 69, "N"},  {153, 70, "-"},  {154, 71, "-"},
    {155, 72, "-"},  {156, 32, "A"},  {161, 73, "-"},  {162, 74, "-"},  {163, 75, "-"},  {164, 76, "-"},
    {165, 77, "-"},  {166, 78, "-"},  {167, 79, "-"},  {168, 80, "-"},  {169, 81, "-"},  {170, 82, "-"},
    {171, 83, "-"},  {172, 84, "-"},  {173, 29, "A"},  {174, 29, "B"},  {175, 85, "-"},  {176, 86, "-"},
    {177, 87, "-"},  {178, 88, "-"},  {179, 89, "H"},  {180, 89, "A"},  {181, 89, "B"},  {182, 89, "C"},
    {183, 89, "D"},  {184, 89, "N"},  {185, 90, "-"},  {186, 91, "-"},  {187, 92, "-"},  {188, 93, "H"},
    {189, 93, "A"},  {190, 93, "B"},  {191, 93, "C"},  {192, 93, "D"},  {193, 93, "N"},  {194, 94, "-"},
    {195, 95, "-"},  {196, 96, "H"},  {197, 96, "A"},  {198, 96, "B"},  {199, 96, "C"},  {200, 97, "H"},
    {201, 97, "A"},  {202, 97, "B"},  {203, 97, "C"},  {204, 98, "H"},  {205, 98, "A"},  {206, 98, "B"},
    {207, 98, "C"},  {208, 99, "-"},  {211, 107, "H"}, {212, 107, "A"}, {214, 115, "A"}, {215, 115, "B"},
    {216, 116, "-"}, {218, 119, "B"}, {219, 119, "C"}, {220, 120, "-"}, {221, 121, "B"}, {222, 121, "C"},
    {228, 29, "C"},  {229, 122, "-"}, {230, 123, "-"}, {231, 124, "-"}, {232, 125, "-"}, {233, 126, "-"},
    {234, 127, "-"}, {235, 128, "-"}, {236, 129, "-"}, {237, 130, "-"}, {238, 131, "-"}, {239, 132, "-"},
    {240, 133, "-"}, {241, 134, "A"}, {242, 134, "B"}, {243, 134, "C"}, {244, 135, "-"}, {245, 136, "-"},
    {246, 137, "-"}, {247, 138, "-"}, {248, 139, "A"}, {249, 139, "B"}, {250, 139, "C"}, {251, 140, "-"},
    {252, 141, "-"}, {253, 142, "-"}, {254, 143, "-"}, {255, 144, "A"}, {256, 144, "B"}, {257, 144, "C"},
    {258, 145, "-"}, {259, 146, "-"}, {260, 147, "-"}, {261, 148, "-"}, {262, 149, "A"}, {263, 149, "B"},
    {264, 149, "C"}, {265, 150, "-"}, {266, 151, "-"}, {267, 152, "-"}, {268, 153, "-"}, {269, 154, "A"},
    {270, 154, "B"}, {271, 154, "C"}, {272, 155, "-"}, {273, 156, "-"}, {274, 157, "-"}, {275, 158, "-"},
    {276, 159, "A"}, {277, 159, "B"}, {278, 159, "C"}, {279, 160, "-"}, {280, 161, "-"}, {281, 162, "-"},
    {282, 163, "-"}, {283, 164, "A"}, {284, 164, "B"}, {285, 164, "C"}, {286, 165, "-"}, {287, 166, "-"},
    {288, 167, "-"}, {289, 168, "-"}, {290, 169, "A"}, {291, 169, "B"}, {292, 169, "C"}, {293, 170, "-"},
    {294, 171, "-"}, {295, 172, "-"}, {296, 173, "-"},
};

// Keys 1001 to 1020, without 1015, all in template 2. Per the column comment above, the part count
// is the eighth value plus one and the links line up with the part names: "CFP25" (1009) has 1, so
// two parts "Precision" and "Rapid Fire", and its second link 1008 is the key of "RFP25"; "P25"
// (1011) links its "Precision" part to 1007, "P50".
const TSeedTemplateDiscipline IssfDisciplines[] = {
    {1001,
     2,
     "R3P300",
     "300m Rifle 3 Positions",
     12,
     0,
     false,
     2,
     {"Prone", "Standing", "Kneeling"},
     {0, 0, 0},
     4},
    {1002, 2, "RP300", "300m Rifle Prone", 12, 0, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {1003, 2, "SR300", "300m Standard Rifle", 12, 0, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {1004,
     2,
     "R3P50",
     "50m Rifle 3 positions",
     5,
     16,
     false,
     2,
     {"Prone", "Standing", "Kneeling"},
     {0, 0, 0},
     4},
    {1005, 2, "RP50", "50m Rifle Prone", 5, 16, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {1006, 2, "AR10", "10m Air Rifle", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {1007, 2, "P50", "50m Pistol", 10, 9, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {1008, 2, "RFP25", "25m Rapid Fire Pistol", 11, 8, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {1009,
     2,
     "CFP25",
     "25m Center Fire Pistol",
     18,
     8,
     false,
     1,
     {"Precision", "Rapid Fire", ""},
     {0, 1008, 0},
     4},
    {1010, 2, "SP25", "25m Standard Pistol", 10, 9, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {1011, 2, "P25", "25m Pistol", 11, 8, false, 1, {"Rapid Fire", "Precision", ""}, {0, 1007, 0}, 4},
    {1012, 2, "AP10", "10m Air Pistol", 3, 4, true, 0, {"", "", ""}, {0, 0, 0}, 4},
    {1013, 2, "RT10", "10m Running Target", 16, 17, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {1014, 2, "APS10", "10m Air Pistol Standard", 3, 4, false, 0, {"", "", ""}, {0, 0, 0}, 4},
    {1016, 2, "TR", "Trap", 21, 0, false, 0, {"", "", ""}, {0, 0, 0}, 6},
    {1017, 2, "DT", "Double Trap", 22, 0, false, 0, {"", "", ""}, {0, 0, 0}, 6},
    {1018, 2, "SK", "Skeet", 23, 0, false, 0, {"", "", ""}, {0, 0, 0}, 6},
    {1019, 2, "ARMIX", "10m Air Rifle Mixed Team", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 3},
    {1020, 2, "APMIX", "10m Air Pistol Mixed Team", 3, 4, true, 0, {"", "", ""}, {0, 0, 0}, 4},
};

// Rows: category key, IssfDisciplines key, an IssfCategoryCodes code, a number and a flag. Trap
// and skeet rows add 25, 3, 3, double trap 30, 3, 3, and the mixed-team rows 1019 and 1020 add 10,
// 2, 2. Discipline 1015 does not exist and has no rows.
const TSeedTemplateCategory IssfCategories[] = {
    {1001, 1001, "M", 40, false},
    {1002, 1001, "W", 40, false},
    {1003, 1002, "M", 60, false},
    {1004, 1002, "W", 60, false},
    {1005, 1003, "M", 20, false},
    {1006, 1004, "M", 40, false},
    {1007, 1004, "W", 40, false},
    {1008, 1004, "MJ", 40, false},
    {1009, 1004, "WJ", 40, false},
    {1010, 1005, "M", 60, true},
    {1011, 1005, "W", 60, true},
    {1012, 1005, "MJ", 60, true},
    {1013, 1005, "WJ", 60, true},
    {1014, 1006, "M", 60, true},
    {1015, 1006, "W", 60, true},
    {1016, 1006, "MJ", 60, true},
    {1017, 1006, "WJ", 60, true},
    {1018, 1007, "M", 60, false},
    {1019, 1007, "MJ", 60, false},
    {1020, 1008, "M", 60, false},
    {1021, 1008, "MJ", 60, false},
    {1022, 1009, "M", 30, false},
    {1023, 1010, "M", 20, false},
    {1024, 1010, "MJ", 20, false},
    {1025, 1011, "W", 30, false},
    {1026, 1011, "MJ", 30, false},
    {1027, 1011, "WJ", 30, false},
    {1028, 1012, "M", 60, false},
    {1029, 1012, "W", 60, false},
    {1030, 1012, "MJ", 60, false},
    {1031, 1012, "WJ", 60, false},
    {1032, 1013, "M", 60, false},
    {1033, 1013, "MM", 40, false},
    {1034, 1013, "W", 40, false},
    {1035, 1013, "MW", 40, false},
    {1036, 1013, "MJ", 60, false},
    {1037, 1013, "MMJ", 40, false},
    {1038, 1013, "WJ", 40, false},
    {1039, 1013, "MWJ", 40, false},
    {1040, 1014, "M", 40, false},
    {1041, 1014, "W", 30, false},
    {1042, 1014, "MJ", 40, false},
    {1043, 1014, "WJ", 30, false},
    {1044, 1016, "M", 125, false, 25, 3, 3},
    {1045, 1016, "MJ", 125, false, 25, 3, 3},
    {1046, 1016, "W", 125, false, 25, 3, 3},
    {1047, 1016, "WJ", 125, false, 25, 3, 3},
    {1048, 1017, "M", 150, false, 30, 3, 3},
    {1049, 1017, "MJ", 150, false, 30, 3, 3},
    {1050, 1017, "W", 150, false, 30, 3, 3},
    {1051, 1017, "WJ", 150, false, 30, 3, 3},
    {1052, 1018, "M", 125, false, 25, 3, 3},
    {1053, 1018, "MJ", 125, false, 25, 3, 3},
    {1054, 1018, "W", 125, false, 25, 3, 3},
    {1055, 1018, "WJ", 125, false, 25, 3, 3},
    {1056, 1019, "S", 40, true, 10, 2, 2},
    {1057, 1019, "J", 40, true, 10, 2, 2},
    {1058, 1020, "S", 40, false, 10, 2, 2},
    {1059, 1020, "J", 40, false, 10, 2, 2},
};

// One class per ISSF category: keys 1001 to 1059, each equal to its category key, all with code
// "-", whose description in ClassCodes is empty.
const TSeedTemplateClass IssfClasses[] = {
    {1001, 1001, "-"}, {1002, 1002, "-"}, {1003, 1003, "-"}, {1004, 1004, "-"}, {1005, 1005, "-"},
    {1006, 1006, "-"}, {1007, 1007, "-"}, {1008, 1008, "-"}, {1009, 1009, "-"}, {1010, 1010, "-"},
    {1011, 1011, "-"}, {1012, 1012, "-"}, {1013, 1013, "-"}, {1014, 1014, "-"}, {1015, 1015, "-"},
    {1016, 1016, "-"}, {1017, 1017, "-"}, {1018, 1018, "-"}, {1019, 1019, "-"}, {1020, 1020, "-"},
    {1021, 1021, "-"}, {1022, 1022, "-"}, {1023, 1023, "-"}, {1024, 1024, "-"}, {1025, 1025, "-"},
    {1026, 1026, "-"}, {1027, 1027, "-"}, {1028, 1028, "-"}, {1029, 1029, "-"}, {1030, 1030, "-"},
    {1031, 1031, "-"}, {1032, 1032, "-"}, {1033, 1033, "-"}, {1034, 1034, "-"}, {1035, 1035, "-"},
    {1036, 1036, "-"}, {1037, 1037, "-"}, {1038, 1038, "-"}, {1039, 1039, "-"}, {1040, 1040, "-"},
    {1041, 1041, "-"}, {1042, 1042, "-"}, {1043, 1043, "-"}, {1044, 1044, "-"}, {1045, 1045, "-"},
    {1046, 1046, "-"}, {1047, 1047, "-"}, {1048, 1048, "-"}, {1049, 1049, "-"}, {1050, 1050, "-"},
    {1051, 1051, "-"}, {1052, 1052, "-"}, {1053, 1053, "-"}, {1054, 1054, "-"}, {1055, 1055, "-"},
    {1056, 1056, "-"}, {1057, 1057, "-"}, {1058, 1058, "-"}, {1059, 1059, "-"},
};

// ---- template 3: DSB ------------------------------------------------------------

const TSeedTemplateDiscipline DSBDisciplines[] = {
    {1110, 3, "1.10", "Luftgewehr", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 2},
    {1111, 3, "1.11", "Luftgewehr Auflage", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 2},
    {1120, 3, "1.20", "Luftgewehr 3 stellig", 2, 1, true, 2, {"Liegend", "Stehend", "Kniend"}, {0, 0, 0}, 2},
    {1130, 3, "1.30", "Zimmerstutzen", 14, 22, false, 0, {"", "", ""}, {0, 0, 0}, 2},
    {1135, 3, "1.35", "KK 100m", 13, 9, false, 0, {"", "", ""}, {0, 0, 0}, 2},
    {1136, 3, "1.36", "KK 100m Auflage", 13, 9, false, 0, {"", "", ""}, {0, 0, 0}, 2},
    {1140, 3, "1.40", "KK-Sportgewehr", 5, 16, false, 2, {"Liegend", "Stehend", "Kniend"}, {0, 0, 0}, 2},
    {1141, 3, "1.41", "KK-Sportgewehr Auflage", 5, 16, false, 0, {"", "", ""}, {0, 0, 0}, 2},
    {1160, 3, "1.60", "KK-Freigewehr", 5, 16, false, 2, {"Liegend", "Stehend", "Kniend"}, {0, 0, 0}, 2},
    {1210, 3, "2.10", "Luftpistole", 3, 4, true, 0, {"", "", ""}, {0, 0, 0}, 2},
    {1220, 3, "2.20", "Freie Pistole", 10, 9, false, 0, {"", "", ""}, {0, 0, 0}, 0},
    {1230, 3, "2.30", "Olympische schnellfeuerpistole", 11, 8, false, 0, {"", "", ""}, {0, 0, 0}, 2},
    {1240, 3, "2.40", "KK Sportpistole", 11, 8, false, 1, {"Präzision", "Duell", ""}, {1291, 1292, 0}, 0},
    {1260, 3, "2.60", "Standardpistole", 7, 9, false, 0, {"", "", ""}, {0, 0, 0}, 0},
    {1291, 3, "2.40P", "KK Sportpistole Präzision", 10, 9, false, 0, {"", "", ""}, {0, 0, 0}, 0},
    {1292, 3, "2.40D", "KK Sportpistole Duell", 11, 8, false, 0, {"", "", ""}, {0, 0, 0}, 0},
};

// Discipline, first key, men's, women's, youth, pupils' and senior-group
// shots, sex choice.
const TSeedDSBCategories DSBCategories[] = {
    {1110, 1101, 40, 40, 40, 20, 0, 2}, {1111, 1151, 0, 0, 0, 0, 30, 2},    {1120, 1201, 0, 0, 10, 10, 0, 2},
    {1130, 1651, 30, 30, 0, 0, 0, 2},   {1135, 1251, 30, 30, 0, 0, 0, 2},   {1136, 1301, 0, 0, 0, 0, 30, 2},
    {1140, 1351, 20, 20, 0, 0, 0, 2},   {1141, 1451, 0, 0, 0, 0, 30, 2},    {1160, 1401, 40, 0, 0, 0, 0, 2},
    {1210, 1501, 40, 40, 40, 20, 0, 2}, {1220, 1701, 60, 0, 60, 0, -88, 0}, {1230, 1551, 60, 0, 0, 0, 0, 2},
    {1240, 1601, 30, 30, 30, 0, 0, 2},  {1260, 1751, 60, 0, 0, 0, -88, 0},
};

// Twenty slots in the shape of a code row: suffix, name, 'M' or 'F', and two numbers. ".60" and
// ".61" each occur twice, first for plain "Senioren" (56 to 99) and again for "Senioren A" (56 to
// 65); DSBSlotShots tells them apart. A slot is a position shared with DSBSlotShots, so a row
// added or moved here must be added or moved there at the same place.
const TSeedCategorySlot DSBSlots[] = {
    {".10", "Schützen", 'M', 21, 45},      {".11", "Damen", 'F', 21, 45},
    {".20", "Schüler männl.", 'M', 1, 14}, {".21", "Schüler weibl.", 'F', 1, 14},
    {".30", "Jugend männl.", 'M', 15, 16}, {".31", "Jugend weibl.", 'F', 15, 16},
    {".42", "Junioren B", 'M', 17, 18},    {".43", "Juniorinnen B", 'F', 17, 18},
    {".40", "Junioren A", 'M', 19, 20},    {".41", "Juniorinnen A", 'F', 19, 20},
    {".50", "Altersklasse", 'M', 46, 55},  {".51", "Damen Altersklasse", 'F', 46, 55},
    {".60", "Senioren", 'M', 56, 99},      {".61", "Seniorinnen", 'F', 56, 99},
    {".60", "Senioren A", 'M', 56, 65},    {".61", "Seniorinnen A", 'F', 56, 65},
    {".62", "Senioren B", 'M', 66, 71},    {".63", "Seniorinnen B", 'F', 66, 71},
    {".64", "Senioren C", 'M', 72, 99},    {".65", "Seniorinnen C", 'F', 72, 99},
};

// One entry per DSBSlots row, by position: slot 0 ".10" is Men and slot 1 ".11" Women, slots 2 and
// 3 (the Schüler rows) are Pupils, 4 to 9 (Jugend and both Junioren bands) Youth, 10 ".50" Men, 11
// ".51" Women, 12 and 13 (plain ".60", ".61") PlainSenior, and 14 to 19 SeniorGroup.
const TSeedDSBShots DSBSlotShots[] = {
    TSeedDSBShots::Men,         TSeedDSBShots::Women,       TSeedDSBShots::Pupils,
    TSeedDSBShots::Pupils,      TSeedDSBShots::Youth,       TSeedDSBShots::Youth,
    TSeedDSBShots::Youth,       TSeedDSBShots::Youth,       TSeedDSBShots::Youth,
    TSeedDSBShots::Youth,       TSeedDSBShots::Men,         TSeedDSBShots::Women,
    TSeedDSBShots::PlainSenior, TSeedDSBShots::PlainSenior, TSeedDSBShots::SeniorGroup,
    TSeedDSBShots::SeniorGroup, TSeedDSBShots::SeniorGroup, TSeedDSBShots::SeniorGroup,
    TSeedDSBShots::SeniorGroup, TSeedDSBShots::SeniorGroup,
};

// ---- template 4: FKPA -----------------------------------------------------------

const TSeedTemplateDiscipline FKPADisciplines[] = {
    {10008, 4, "8", "Kogelgeweer", 15, 2, true, 0, {"", "", ""}, {0, 0, 0}, 0},
    {10009, 4, "9", "Luchtgeweer", 2, 2, true, 0, {"", "", ""}, {0, 0, 0}, 0},
    {10011, 4, "11", "Luchtpistool", 3, 4, true, 0, {"", "", ""}, {0, 0, 0}, 0},
};

// Pairs of FKPA discipline key and first category key, one for each FKPADisciplines row; the first
// keys lie 50 apart (10001, 10051, 10101), more than the 11 rows of FKPASlots.
const int FKPAFirstCategoryKeys[][2] = {{10008, 10001}, {10009, 10051}, {10011, 10101}};

// Eleven slots: 'B' appears only on "KAD", and the other rows come in 'M' and 'F' pairs sharing
// the same two numbers, e.g. "S1" and "D1" both 21, 49.
const TSeedCategorySlot FKPASlots[] = {
    {"KAD", "Kaddet", 'B', 12, 15}, {"JD", "Junior Dames", 'F', 16, 20}, {"JH", "Junior Heren", 'M', 16, 20},
    {"S1", "Heren 1", 'M', 21, 49}, {"D1", "Dames 1", 'F', 21, 49},      {"S2", "Heren 2", 'M', 50, 59},
    {"D2", "Dames 2", 'F', 50, 59}, {"S3", "Heren 3", 'M', 60, 69},      {"D3", "Dames 3", 'F', 60, 69},
    {"S4", "Heren 4", 'M', 70, 99}, {"D4", "Dames 4", 'F', 70, 99},
};

// ---- template 5: FROS -----------------------------------------------------------

const TSeedTemplateDiscipline FROSDisciplines[] = {
    {20004, 5, "4", "50m Vrijgeweer liggend", 5, 16, true, 0, {"", "", ""}, {0, 0, 0}, 2},
    {20005, 5, "5", "50m Standaard geweer liggend", 5, 16, true, 0, {"", "", ""}, {0, 0, 0}, 2},
    {20006,
     5,
     "6",
     "50m Vrijgeweer 3 houdingen",
     5,
     16,
     true,
     2,
     {"Liggend", "Staand", "Knielend"},
     {0, 0, 0},
     2},
    {20007,
     5,
     "7",
     "50m Standaard geweer 3 houdingen",
     5,
     16,
     true,
     2,
     {"Liggend", "Staand", "Knielend"},
     {0, 0, 0},
     2},
    {20009, 5, "9", "Luchtgeweer", 2, 1, true, 0, {"", "", ""}, {0, 0, 0}, 2},
    {20011, 5, "11", "Luchtpistool", 3, 4, true, 0, {"", "", ""}, {0, 0, 0}, 2},
};

// Discipline, first key, cadets, junior women, junior men, women, men, split,
// men's shots, women's shots, shots on visual.
const TSeedFROSCategories FROSCategories[] = {
    {20004, 20401, false, false, true, false, true, false, 60, 60, 3},
    {20005, 20501, false, true, false, true, false, false, 60, 60, 3},
    {20006, 20601, false, false, true, false, true, false, 40, 40, 5},
    {20007, 20701, false, false, true, false, true, false, 20, 20, 5},
    {20009, 20901, true, true, true, true, true, true, 60, 40, 1},
    {20011, 21101, true, true, true, true, true, true, 60, 40, 2},
};

// Thirteen slots. "S" and "S1" share 'M', 21, 49, and "D" and "D1" share 'F', 21, 49; only
// FROSSlotOptions separates each pair (MenNotSplit against MenSplit). The row position is the slot
// number SeedFROSSlotOption takes.
const TSeedCategorySlot FROSSlots[] = {
    {"KAD", "Kaddet", 'B', 1, 16},       {"JH", "Junior Heren", 'M', 17, 20},
    {"JD", "Junior Dames", 'F', 17, 20}, {"S", "Seniors", 'M', 21, 49},
    {"S1", "Seniors 1", 'M', 21, 49},    {"S2", "Seniors 2", 'M', 50, 59},
    {"S3", "Seniors 3", 'M', 60, 69},    {"S4", "Seniors 4", 'M', 70, 99},
    {"D", "Dames", 'F', 21, 49},         {"D1", "Dames 1", 'F', 21, 49},
    {"D2", "Dames 2", 'F', 50, 59},      {"D3", "Dames 3", 'F', 60, 69},
    {"D4", "Dames 4", 'F', 70, 99},
};

// Same length and order as FROSSlots: slot 0 "KAD" is Cadets, 1 "JH" JuniorMen, 2 "JD"
// JuniorWomen, 3 "S" MenNotSplit, 4 to 7 "S1" to "S4" MenSplit, 8 "D" WomenNotSplit and 9 to 12
// "D1" to "D4" WomenSplit. The option names match the cadets, junior, men, women and split flags
// of FROSCategories.
const TSeedFROSOption FROSSlotOptions[] = {
    TSeedFROSOption::Cadets,      TSeedFROSOption::JuniorMen,  TSeedFROSOption::JuniorWomen,
    TSeedFROSOption::MenNotSplit, TSeedFROSOption::MenSplit,   TSeedFROSOption::MenSplit,
    TSeedFROSOption::MenSplit,    TSeedFROSOption::MenSplit,   TSeedFROSOption::WomenNotSplit,
    TSeedFROSOption::WomenSplit,  TSeedFROSOption::WomenSplit, TSeedFROSOption::WomenSplit,
    TSeedFROSOption::WomenSplit,
};

// Ends every failed keyed lookup here except SeedClassDescription, whose key is a string. Being
// [[noreturn]] lets each lookup end right after its loop with no return statement. Example:
// NoSuchRow("target", 2) throws "No built-in target 2".
[[noreturn]] void NoSuchRow(const char *what, int key)
{
  // The two arg calls fill %1 and %2 in turn; what goes through QLatin1String, so callers pass
  // plain literals such as "template discipline".
  throw Exception(QStringLiteral("No built-in %1 %2").arg(QLatin1String(what)).arg(key));
}

} // namespace

// Scans the 15 Targets rows in order and returns the first with a matching TargetID; the reference
// points into a static array and stays valid. IDs 1 and 3 to 16 exist; any other, such as 0 or 2,
// throws through NoSuchRow.
const TSeedTarget &SeedTarget(int targetID)
{
  for (const TSeedTarget &target : Targets)
    if (target.TargetID == targetID)
      return target;
  NoSuchRow("target", targetID);
}

// A read-only view over all 27 licence type rows in table order, starting with "NONE"; the third
// value differs from the first only by the spaces around the slash in the "DSB / …" rows.
std::span<const TSeedLicenseType> SeedLicenseTypes()
{
  return LicenseTypes;
}

// Looks a discipline up by key across all five templates, searching KNSA, ISSF, DSB, FKPA and FROS
// in that order and returning the first match. Their key ranges (1–49, 1001–1020, 1110–1292,
// 10008–10011, 20004–20011) do not overlap, so the order only matters if a duplicate key is added.
// An unknown key, such as 1015, throws.
const TSeedTemplateDiscipline &SeedTemplateDiscipline(int templateDisciplineID)
{
  // The two arrays are wrapped in spans because a braced list in a range-for becomes a
  // std::initializer_list, whose elements must all have one type; the other three getters already
  // return that span type. The returned reference points into a static array, not into the
  // temporary list.
  for (std::span<const TSeedTemplateDiscipline> table :
       {std::span<const TSeedTemplateDiscipline>(KnsaDisciplines),
        std::span<const TSeedTemplateDiscipline>(IssfDisciplines), SeedDSBDisciplines(),
        SeedFKPADisciplines(), SeedFROSDisciplines()})
    for (const TSeedTemplateDiscipline &discipline : table)
      if (discipline.TemplateDisciplineID == templateDisciplineID)
        return discipline;
  NoSuchRow("template discipline", templateDisciplineID);
}

// The KNSA categories in table order, which is not strictly key or discipline order (row 72
// follows discipline 21's rows).
std::span<const TSeedTemplateCategory> SeedKnsaCategories()
{
  return KnsaCategories;
}

// The 59 ISSF categories, keys 1001 to 1059 in ascending order.
std::span<const TSeedTemplateCategory> SeedIssfCategories()
{
  return IssfCategories;
}

// The KNSA classes in table order; keys ascend with gaps, and one category's classes can be far
// apart.
std::span<const TSeedTemplateClass> SeedKnsaClasses()
{
  return KnsaClasses;
}

// The ISSF classes, each with its category's key and the code "-".
std::span<const TSeedTemplateClass> SeedIssfClasses()
{
  return IssfClasses;
}

// The 15 KNSA category codes, in alphabetical order from "AL" to "VE".
std::span<const TSeedCategoryCode> SeedKnsaCategoryCodes()
{
  return KnsaCategoryCodes;
}

// The 10 ISSF category codes, also in alphabetical order.
std::span<const TSeedCategoryCode> SeedIssfCategoryCodes()
{
  return IssfCategoryCodes;
}

// Finds a class code by exact, case-sensitive std::strcmp, so classCode must point at a terminated
// string. "H" gives "Hoofdklasse", and "-" gives an empty string, which is a found row and not a
// failure. The returned pointer refers to a string literal and stays valid.
const char *SeedClassDescription(const char *classCode)
{
  for (const auto &pair : ClassCodes)
    if (std::strcmp(pair[0], classCode) == 0)
      return pair[1];
  // An unknown code such as "X" or lowercase "h" throws with the code appended: "No built-in class
  // code X". NoSuchRow is not used because it formats an int key.
  throw Exception(QStringLiteral("No built-in class code ") + QLatin1String(classCode));
}

// The 16 DSB disciplines of template 3, also searched by SeedTemplateDiscipline; 1291 and 1292 are
// the two parts that 1240 links to.
std::span<const TSeedTemplateDiscipline> SeedDSBDisciplines()
{
  return DSBDisciplines;
}

// The three FKPA disciplines of template 4.
std::span<const TSeedTemplateDiscipline> SeedFKPADisciplines()
{
  return FKPADisciplines;
}

// The six FROS disciplines of template 5.
std::span<const TSeedTemplateDiscipline> SeedFROSDisciplines()
{
  return FROSDisciplines;
}

// Linear search over the 14 DSBCategories rows. Every DSB discipline has a row except 1291 and
// 1292, the linked parts of 1240, so asking for those throws.
const TSeedDSBCategories &SeedDSBCategoriesOf(int templateDisciplineID)
{
  for (const TSeedDSBCategories &categories : DSBCategories)
    if (categories.TemplateDisciplineID == templateDisciplineID)
      return categories;
  NoSuchRow("DSB category set of discipline", templateDisciplineID);
}

// Same search over the six FROSCategories rows, one per FROS discipline, so each key of
// SeedFROSDisciplines() finds its row; other keys throw.
const TSeedFROSCategories &SeedFROSCategoriesOf(int templateDisciplineID)
{
  for (const TSeedFROSCategories &categories : FROSCategories)
    if (categories.TemplateDisciplineID == templateDisciplineID)
      return categories;
  NoSuchRow("FROS category set of discipline", templateDisciplineID);
}

// Returns the first category key paired with an FKPA discipline, e.g. 10009 gives 10051; the three
// pairs cover every FKPA discipline, and any other key throws.
int SeedFKPAFirstCategoryKey(int templateDisciplineID)
{
  for (const auto &pair : FKPAFirstCategoryKeys)
    if (pair[0] == templateDisciplineID)
      return pair[1];
  NoSuchRow("FKPA category set of discipline", templateDisciplineID);
}

// The 20 DSB slots; a row's position here is the slot number SeedDSBSlotShots takes.
std::span<const TSeedCategorySlot> SeedDSBSlots()
{
  return DSBSlots;
}

// Uses slot directly as the array index, so it must be an index of SeedDSBSlots(), 0 to 19.
// Example: slot 12 gives PlainSenior, while slot 14, carrying the same ".60" suffix, gives
// SeniorGroup.
TSeedDSBShots SeedDSBSlotShots(int slot)
{
  return DSBSlotShots[slot];
}

// The 11 FKPA slots in table order.
std::span<const TSeedCategorySlot> SeedFKPASlots()
{
  return FKPASlots;
}

// The 13 FROS slots; positions are the slot numbers SeedFROSSlotOption takes.
std::span<const TSeedCategorySlot> SeedFROSSlots()
{
  return FROSSlots;
}

// Uses slot directly as the array index, so it must be an index of SeedFROSSlots(), 0 to 12.
// Example: slot 3 "S" gives MenNotSplit, and slot 4 "S1", with the same letter and numbers, gives
// MenSplit.
TSeedFROSOption SeedFROSSlotOption(int slot)
{
  return FROSSlotOptions[slot];
}
