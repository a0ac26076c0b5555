-- Rectangular busbars and complete bus ducts of the normative base.
-- Busbars, one strip per phase, copper and aluminium: permissible current
-- after ПУЭ 1.3.31 (strip laid on edge), resistance from the resistivity of
-- the metal at 20 °C, ohms per kilometre; reactance 0,2 ohm/km as for the
-- bars of a 0,4 kV switchgear. A bar seed.sql already names is not made again. Sources: dist/sql/SOURCES.md.

CREATE TEMP TABLE bar_data (w REAL, t REAL, cu INTEGER, al INTEGER);
INSERT INTO bar_data VALUES
    (15, 3, 210, 165), (20, 3, 275, 215), (25, 3, 340, 265), (30, 4, 475, 365), (40, 4, 625, 480),
    (40, 5, 700, 540), (50, 5, 860, 665), (50, 6, 955, 740), (60, 6, 1125, 870), (80, 6, 1480, 1150),
    (100, 6, 1810, 1425), (60, 8, 1320, 1025), (80, 8, 1690, 1320), (100, 8, 2080, 1625),
    (120, 8, 2400, 1900), (60, 10, 1475, 1155), (80, 10, 1900, 1480), (100, 10, 2310, 1820),
    (120, 10, 2650, 2070);
CREATE TEMP TABLE bar_metal (word TEXT, rho REAL, al INTEGER);
INSERT INTO bar_metal VALUES ('медная', 0.0184, 0), ('алюминиевая', 0.0294, 1);

INSERT INTO "EBus" ("Name", "Description", "SpecDescription", "PossibleLongCurrent", "AmountVeins", "SectionVein",
    "CountAndSection", "ActiveResistanceMain", "ReactiveResistanceMain", "ActiveResistancePEN",
    "ReactiveResistancePEN", "ContactResistanceKZ")
SELECT n, 'Шина ' || word || ' прямоугольная ' || cs || ' мм, одна полоса на фазу', n,
       CASE al WHEN 1 THEN a ELSE c END, 1, w * t, cs, r, 0.2, r, 0.2, -1
FROM (SELECT bar_metal.*, bar_data.w, bar_data.t, bar_data.cu AS c, bar_data.al AS a,
             printf('%g', bar_data.w) || 'x' || printf('%g', bar_data.t) AS cs,
             ROUND(bar_metal.rho * 1000 / (bar_data.w * bar_data.t), 4) AS r,
             'Шина ' || bar_metal.word || ' ' || printf('%g', bar_data.w) || 'x' || printf('%g', bar_data.t) AS n
      FROM bar_metal, bar_data)
WHERE NOT EXISTS (SELECT 1 FROM "EBus" e WHERE REPLACE(e."Name", 'х', 'x') = n)
ORDER BY al, w * t, w;

DROP TABLE bar_metal;
DROP TABLE bar_data;

-- Complete bus ducts, five conductors (three phases, N, PE): ГОСТ 28249,
-- table of the parameters of complete bus ducts, per metre: r1 and x1 of a
-- phase and r and x of the phase-zero loop (mOhm/m, the same as ohm/km). The
-- PEN fields hold the loop less the phase, so that phase + PEN is the loop as
-- for cables; FullResistance is the loop impedance. Main ducts (ШМА) and
-- distribution ducts (ШРА); the short-circuit strength (kA) is the usual
-- value of the class, which the table does not give.
CREATE TEMP TABLE duct_data (id INTEGER PRIMARY KEY, main INTEGER, i REAL, kz REAL,
                             r1 REAL, x1 REAL, rloop REAL, xloop REAL);
INSERT INTO duct_data VALUES
    (1, 1, 1250, 70, 0.034, 0.016, 0.068, 0.053), (2, 1, 1600, 70, 0.030, 0.014, 0.060, 0.060),
    (3, 0, 250, 15, 0.21, 0.21, 0.42, 0.42), (4, 0, 400, 25, 0.15, 0.17, 0.30, 0.24),
    (5, 1, 2500, 100, 0.017, 0.008, 0.034, 0.075), (6, 1, 3200, 100, 0.015, 0.007, 0.030, 0.044),
    (7, 0, 630, 35, 0.10, 0.13, 0.20, 0.26);

INSERT INTO "EBusWire" ("id", "Name", "Series", "Description", "SpecDescription", "Voltage", "Inom", "StrikingKz",
    "PossibleLongCurrent", "AmountVeins", "ActiveResistanceMain", "ReactiveResistanceMain", "ActiveResistancePEN",
    "ReactiveResistancePEN", "FullResistance", "ContactResistanceKZ")
SELECT id, n, CASE main WHEN 1 THEN 'Магистральные' ELSE 'Распределительные' END, n || ', пять проводников', n,
       380, i, kz, i, 4, r1, x1, ROUND(rloop - r1, 4), ROUND(xloop - x1, 4),
       ROUND(SQRT(rloop * rloop + xloop * xloop), 4), -1
FROM (SELECT duct_data.*, CASE main WHEN 1 THEN 'Шинопровод магистральный ' ELSE 'Шинопровод распределительный ' END
                          || printf('%g', i) || ' А' AS n
      FROM duct_data)
ORDER BY id;

DROP TABLE duct_data;
