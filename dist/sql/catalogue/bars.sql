-- Rectangular busbars of the normative base, one strip per phase, copper
-- and aluminium: permissible current after ПУЭ 1.3.31 (strip laid on edge),
-- resistance from the resistivity of the metal at 20 °C, ohms per
-- kilometre; reactance 0,2 ohm/km as for the bars of a 0,4 kV switchgear.
-- A record seed.sql already names is not made again. Sources: dist/sql/SOURCES.md.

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
