-- Cables (ElWire) and wires (PWire) of the normative base, expanded from one
-- row per cross-section: every mark below gets every core form it is made
-- in, for every section the permissible-current tables give a value for.
-- Units: sections mm²; currents A; resistances ohms per kilometre;
-- contact resistances milliohms (-1: the table gives none).
-- Sources: dist/sql/SOURCES.md.

CREATE TEMP TABLE section_data (
    s REAL PRIMARY KEY,
    cu1 INTEGER, cu2 INTEGER, cu3 INTEGER,  -- ПУЭ 1.3.6, in air: single-, two-, three-core
    al1 INTEGER, al2 INTEGER, al3 INTEGER,  -- ПУЭ 1.3.7, the same columns
    wcu INTEGER, wal INTEGER,               -- ПУЭ 1.3.4 / 1.3.5, wires laid openly
    x REAL,                                 -- reactance of a core, ГОСТ 28249
    contact REAL,                           -- contact resistance of a termination, ГОСТ 28249
    pen REAL,                               -- thin core of the 3+1 and 4+1 forms
    rcu REAL, ral REAL                      -- ГОСТ 22483 maximum resistance at 20 °C, ohm/km
);
-- Resistances: the maximum d.c. resistances at 20 °C of ГОСТ 22483 (МЭК 60228)
-- for conductors of classes 1 and 2, plain copper and aluminium, the values
-- the tables of ГОСТ 28249 rest on. Aluminium below 10 mm² is not in the
-- table at hand: 2,5…6 mm² take the resistivity of its 10 mm² row,
-- 3,08·10 = 30,8 ohm·mm²/km (12,32, 7,70, 5,133 ohm/km).
-- ПУЭ 1.3.6 and 1.3.7 give 240 mm² for single-core cables only. The three-core
-- 240 mm² values (403 A copper, 305 A aluminium) are those of ГОСТ Р 50571.5.52
-- (МЭК 60364-5-52), table B.52.4, cables fixed on a wall (method C), whose
-- values for 16-185 mm² lie within 3 % (copper) and 4 % (aluminium) of the
-- ПУЭ three-core column; with them a single four- or five-core cable carries
-- up to 370 A.
INSERT INTO section_data VALUES
    (1.5,  23,  19,  19,  NULL, NULL, NULL, 23,  NULL, 0.092, -1,    NULL, 12.1, NULL),
    (2.5,  30,  27,  25,  23,   21,   19,   30,  24,   0.092, -1,    NULL, 7.41, 12.32),
    (4,    41,  38,  35,  31,   29,   27,   41,  32,   0.092, -1,    NULL, 4.61, 7.70),
    (6,    50,  50,  42,  38,   38,   32,   50,  39,   0.087, -1,    NULL, 3.08, 5.133),
    (10,   80,  70,  55,  60,   55,   42,   80,  60,   0.082, -1,    NULL, 1.83, 3.08),
    (16,   100, 90,  75,  75,   70,   60,   100, 75,   0.078, 0.085, 10, 1.15, 1.91),
    (25,   140, 115, 95,  105,  90,   75,   140, 105,  0.062, 0.064, 16, 0.727, 1.20),
    (35,   170, 140, 120, 130,  105,  90,   170, 130,  0.061, 0.056, 16, 0.524, 0.868),
    (50,   215, 175, 145, 165,  135,  110,  215, 165,  0.060, 0.043, 25, 0.387, 0.641),
    (70,   270, 215, 180, 210,  165,  140,  270, 210,  0.059, 0.029, 35, 0.268, 0.443),
    (95,   325, 260, 220, 250,  200,  170,  330, 255,  0.057, 0.027, 50, 0.193, 0.320),
    (120,  385, 300, 260, 295,  230,  200,  385, 295,  0.057, 0.024, 70, 0.153, 0.253),
    (150,  440, 350, 305, 340,  270,  235,  440, 340,  0.056, 0.021, 70, 0.124, 0.206),
    (185,  510, 405, 350, 390,  310,  270,  510, 390,  0.056, 0.021, 95, 0.0991, 0.164),
    (240,  605, NULL, 403, 465,  NULL, 305,  605, 465,  0.055, 0.012, 120, 0.0754, 0.125);

-- Core forms: cores carrying the current, thin cores, the table column the
-- current is read from (1, 2 or 3 cores) and its factor (ПУЭ 1.3.6 and
-- 1.3.7, note: four-core cables 0,92 of the three-core value; a five-core
-- cable, whose N and PE cores carry no current of their own, is taken the
-- same way).
CREATE TEMP TABLE core_form (ord INTEGER PRIMARY KEY, main INTEGER, thin INTEGER, col INTEGER, factor REAL);
INSERT INTO core_form VALUES
    (1, 1, 0, 1, 1.0), (2, 2, 0, 2, 1.0), (3, 3, 0, 3, 1.0), (4, 4, 0, 3, 0.92),
    (5, 5, 0, 3, 0.92), (6, 3, 1, 3, 0.92), (7, 4, 1, 3, 0.92);

-- Cable marks of ElWireMark and whether they are made single-core.
CREATE TEMP TABLE cable_mark (mark INTEGER PRIMARY KEY, single INTEGER);
INSERT INTO cable_mark VALUES (1, 1), (5, 1), (6, 1), (2, 1), (4, 0), (7, 0);

CREATE TEMP VIEW cable_row AS
SELECT m.mark, w.markName, f.ord, f.main, f.thin, d.s, d.pen, d.contact, d.x,
       (SELECT x FROM section_data p WHERE p.s = CASE WHEN f.thin = 1 THEN d.pen ELSE d.s END) AS xpen,
       CASE w.materialId WHEN 1 THEN d.rcu ELSE d.ral END AS r,
       (SELECT CASE w.materialId WHEN 1 THEN p.rcu ELSE p.ral END FROM section_data p
        WHERE p.s = CASE WHEN f.thin = 1 THEN d.pen ELSE d.s END) AS rpen,
       CAST(f.factor * CASE WHEN w.materialId = 1
                            THEN CASE f.col WHEN 1 THEN d.cu1 WHEN 2 THEN d.cu2 ELSE d.cu3 END
                            ELSE CASE f.col WHEN 1 THEN d.al1 WHEN 2 THEN d.al2 ELSE d.al3 END END
            AS INTEGER) AS current,
       f.main || 'x' || REPLACE(printf('%g', d.s), '.', ',')
           || CASE WHEN f.thin = 1 THEN '+1x' || REPLACE(printf('%g', d.pen), '.', ',') ELSE '' END AS cs
FROM cable_mark m
JOIN ElWireMark w ON w.id = m.mark
JOIN core_form f ON (f.main > 1 OR m.single = 1)
JOIN section_data d ON (f.thin = 0 OR d.pen IS NOT NULL);

INSERT INTO "ElWire" ("Name", "SpecDescription", "PossibleLongCurrent", "AmountVeins", "SectionVein",
    "AmountVeinsPEN", "SectionVeinPEN", "CountAndSection", "ActiveResistanceMain", "ReactiveResistanceMain",
    "ActiveResistancePEN", "ReactiveResistancePEN", "FullResistance", "wireMark", "ContactResistanceKZ")
SELECT markName || ' ' || cs, 'Кабель ' || markName || ' ' || cs, current, main, s,
       thin, CASE WHEN thin = 1 THEN pen END, cs, r, x,
       rpen, xpen, ROUND(SQRT((r + rpen) * (r + rpen) + (x + xpen) * (x + xpen)), 4), mark, contact
FROM cable_row
WHERE current IS NOT NULL
ORDER BY (SELECT rowid FROM cable_mark c WHERE c.mark = cable_row.mark), ord, s;

-- Installation wires: single-core, laid openly.
CREATE TEMP TABLE wire_mark (mark INTEGER PRIMARY KEY);
INSERT INTO wire_mark VALUES (3), (8), (9);

INSERT INTO "PWire" ("Name", "SpecDescription", "PossibleLongCurrent", "AmountVeins", "SectionVein",
    "CountAndSection", "ActiveResistanceMain", "ReactiveResistanceMain", "ActiveResistancePEN",
    "ReactiveResistancePEN", "FullResistance", "wireMark", "ContactResistanceKZ")
SELECT w.markName || ' ' || cs, 'Провод ' || w.markName || ' ' || cs, current, 1, d.s, cs, r, d.x, r, d.x,
       ROUND(SQRT(4 * r * r + 4 * d.x * d.x), 4), w.id, d.contact
FROM (SELECT wm.mark, d.s, '1x' || REPLACE(printf('%g', d.s), '.', ',') AS cs,
             CASE ew.materialId WHEN 1 THEN d.wcu ELSE d.wal END AS current,
             CASE ew.materialId WHEN 1 THEN d.rcu ELSE d.ral END AS r
      FROM wire_mark wm
      JOIN ElWireMark ew ON ew.id = wm.mark
      JOIN section_data d) AS q
JOIN ElWireMark w ON w.id = q.mark
JOIN section_data d ON d.s = q.s
WHERE current IS NOT NULL
ORDER BY (SELECT rowid FROM wire_mark c WHERE c.mark = q.mark), d.s;

DROP VIEW cable_row;
DROP TABLE wire_mark;
DROP TABLE cable_mark;
DROP TABLE core_form;
DROP TABLE section_data;
