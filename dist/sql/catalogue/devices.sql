-- Switching devices of the normative base over the standard rating series:
-- breakers (ElAutomat), residual-current devices (ElUzo), fuses (ElFuze)
-- and knife switches (ElKnifeSwitch). A record seed.sql already names is
-- not made again. Resistances in milliohms; sources: dist/sql/SOURCES.md.
--
-- A device's Name is what the scheme writes under its symbol, and the
-- scheme keeps 15 characters of a device's label within its cell: so a Name
-- is the short generic designation, type, poles and rating ("ВА 1P C16",
-- "ВА 3P 630А", "АВДТ 2P C25/30" for a residual-current circuit breaker of
-- 25 A, characteristic C, 30 mA, "Пред. gG 63А", "Руб. 3P 100А"), and
-- the full text goes to SpecDescription, which the specification shows.
-- Feeders (boards.sql) find their devices by these names.

-- Resistances of release coils by rated current (ГОСТ 28249): a device
-- takes the row of the smallest listed current not below its own.
CREATE TEMP TABLE release_resistance (upto REAL PRIMARY KEY, r REAL, x REAL);
INSERT INTO release_resistance VALUES
    (50, 7.0, 4.5), (70, 3.5, 2.0), (100, 2.15, 1.2), (140, 1.3, 0.7), (200, 1.1, 0.5),
    (400, 0.65, 0.17), (600, 0.41, 0.13), (1000, 0.25, 0.1), (1600, 0.14, 0.08);

-- Poles: DbPoleCountEnum, voltage, mass (kg) and width (mm) of a modular device.
CREATE TEMP TABLE pole (p INTEGER PRIMARY KEY, voltage REAL, mass TEXT, width TEXT);
INSERT INTO pole VALUES (1, 220, '0,12', '18'), (2, 220, '0,25', '36'), (3, 380, '0,37', '54'), (4, 380, '0,5', '72');

-- Standard rated currents and the thermal setting scale (CurrentScale) of each.
CREATE TEMP TABLE rating (i REAL PRIMARY KEY, modular INTEGER, moulded INTEGER);
INSERT INTO rating VALUES
    (6, 1, NULL), (10, 1, NULL), (16, 1, NULL), (20, 1, NULL), (25, 1, NULL), (32, 1, NULL),
    (40, 1, NULL), (50, 1, NULL), (63, 1, NULL), (80, 7, NULL), (100, 7, 2), (125, 7, 2),
    (160, NULL, 2), (200, NULL, 2), (250, NULL, 2), (320, NULL, 8), (400, NULL, 8), (500, NULL, 9),
    (630, NULL, 9), (800, NULL, 10), (1000, NULL, 10), (1250, NULL, 11), (1600, NULL, 11);

CREATE TEMP VIEW rated AS
SELECT i, (SELECT r FROM release_resistance WHERE upto >= i ORDER BY upto LIMIT 1) AS r,
          (SELECT x FROM release_resistance WHERE upto >= i ORDER BY upto LIMIT 1) AS x,
          printf('%g', i) AS a, modular, moulded
FROM rating;

-- Modular breakers: every pole count, characteristics B, C, D (CurrentTypeScaleKz).
INSERT INTO "ElAutomat" ("Name", "Series", "Description", "SpecDescription", "Voltage", "NominalCurrent",
    "CurrentChoice", "K_Pic", "DbPoleCountEnum", "ActiveResistance", "InductiveResistance", "ChoiceType",
    "CurrentReleaseScale", "CurScale", "MaxCommutation", "Mass", "SafeDegree", "Climate", "Height", "Width", "Depth")
SELECT n, 'Модульные', 'Модульный автоматический выключатель, ' || p.p || ' полюс(а), характеристика '
           || c.ScaleType || ', 6 кА', full || ' А', p.voltage, i, i, 1.4, p.p, r, x, 2, c.id, modular, '6', p.mass,
       1, 1, '85', p.width, '78'
FROM (SELECT rated.*, pole.p AS pp, CurrentTypeScaleKz.id AS cid,
             'ВА ' || pole.p || 'P ' || CurrentTypeScaleKz.ScaleType || a AS n,
             'Выключатель автоматический ' || pole.p || 'P ' || CurrentTypeScaleKz.ScaleType || a AS full
      FROM rated, pole, CurrentTypeScaleKz WHERE modular IS NOT NULL) AS q
JOIN pole p ON p.p = q.pp
JOIN CurrentTypeScaleKz c ON c.id = q.cid
WHERE NOT EXISTS (SELECT 1 FROM "ElAutomat" e WHERE e."Name" = n)
ORDER BY c.id, p.p, i;

-- Moulded-case and air breakers, three and four poles, electromagnetic
-- release 10 In (CurrentKratnostScaleKz 4); the description states the
-- ultimate breaking capacity Icu (ГОСТ Р 50030.2 / МЭК 60947-2) of the
-- rating's class: 25 kA up to 250 A, 35 kA up to 630 A, 50 kA above.
INSERT INTO "ElAutomat" ("Name", "Series", "Description", "SpecDescription", "Voltage", "NominalCurrent",
    "CurrentChoice", "K_Pic", "DbPoleCountEnum", "ActiveResistance", "InductiveResistance", "ChoiceType",
    "CurrentReleaseScale", "CurScale", "MaxCommutation", "SafeDegree", "Climate")
SELECT n, 'В литом корпусе', 'Автоматический выключатель в литом корпусе, ' || pp
           || ' полюс(а), электромагнитный расцепитель 10 Iн, ' || icu || ' кА', full, 380, i, i, 1.4, pp, r, x, 0, 4,
       moulded, icu, 1, 1
FROM (SELECT rated.*, pole.p AS pp, 'ВА ' || pole.p || 'P ' || a || 'А' AS n,
             'Выключатель автоматический ' || pole.p || 'P ' || a || ' А' AS full,
             CASE WHEN i <= 250 THEN '25' WHEN i <= 630 THEN '35' ELSE '50' END AS icu
      FROM rated, pole WHERE moulded IS NOT NULL AND pole.p >= 3)
WHERE NOT EXISTS (SELECT 1 FROM "ElAutomat" e WHERE e."Name" = n)
ORDER BY pp, i;

-- Residual-current circuit breakers (residual-current devices with
-- overcurrent protection, ГОСТ IEC 61009-1; named for their overcurrent
-- release, which the cable and disconnection checks rely on), characteristic
-- C, 2P and 4P, 16-100 A, every differential current of CurrentScaleUzo
-- (10 mA for two-pole devices only); rated short-circuit capacity Icn 6 kA
-- (the standard's value), in the description. Where rating and differential
-- current take more than five digits the spaces go ("АВДТ4PC100/300"), so
-- the name stays within the scheme's cell.
INSERT INTO "ElUzo" ("Name", "Series", "Description", "SpecDescription", "Voltage", "NominalCurrent",
    "CurrentChoice", "K_Pic", "DbPoleCountEnum", "ActiveResistance", "InductiveResistance", "ChoiceType",
    "CurrentReleaseScale", "CurScale", "MultiplicityScale", "MaxCommutation", "Mass", "SafeDegree", "Climate",
    "Height", "Width", "Depth")
SELECT n, 'Модульные', 'Автоматический выключатель дифференциального тока, ' || pp
           || ' полюса, характеристика C, 6 кА', 'Автоматический выключатель дифференциального тока ' || pp || 'P C'
           || a || ' ' || ma || ' мА', CASE pp WHEN 2 THEN 220 ELSE 380 END, i, i, 1.4, pp, r, x, 2, 2,
       CASE WHEN i <= 63 THEN 3 ELSE 13 END, uid, '6', CASE pp WHEN 2 THEN '0,25' ELSE '0,45' END, 1, 1, '85',
       CASE pp WHEN 2 THEN '36' ELSE '72' END, '78'
FROM (SELECT rated.*, pole.p AS pp, u.id AS uid, printf('%g', u.Scale) AS ma,
             'АВДТ' || CASE WHEN length(a || printf('%g', u.Scale)) > 5 THEN '' ELSE ' ' END || pole.p || 'P'
                 || CASE WHEN length(a || printf('%g', u.Scale)) > 5 THEN '' ELSE ' ' END || 'C' || a || '/'
                 || printf('%g', u.Scale) AS n
      FROM rated, pole, CurrentScaleUzo u
      WHERE i IN (16, 25, 40, 63, 80, 100) AND pole.p IN (2, 4) AND (u.Scale > 10 OR pole.p = 2))
WHERE NOT EXISTS (SELECT 1 FROM "ElUzo" e WHERE e."Name" = n)
ORDER BY pp, uid, i;

-- Below 50 A, where the table of ГОСТ 28249 ends, a breaker or a
-- residual-current device with overcurrent protection takes the resistance
-- of one pole terminal to terminal (coil and contacts) from the largest
-- power loss per pole that ГОСТ IEC 60898-1 (table 15) allows its rating:
-- R = P / In² in milliohms, but never less than the table's 50 A coil
-- (7 mOhm): 6 A 83,33; 10 A 30; 16 A 13,67; 20 A 11,25; 25 A 7,2; 32 and
-- 40 A 7. The reactance stays that of the 50 A row. Every device, the
-- seed's included.
CREATE TEMP TABLE pole_loss (upto REAL PRIMARY KEY, watts REAL);
INSERT INTO pole_loss VALUES (10, 3.0), (16, 3.5), (25, 4.5), (32, 6.0), (40, 7.5), (50, 9.0);
UPDATE "ElAutomat" SET "ActiveResistance" =
    ROUND(MAX(7.0, (SELECT watts FROM pole_loss WHERE upto >= "NominalCurrent" ORDER BY upto LIMIT 1) * 1000.0
                   / ("NominalCurrent" * "NominalCurrent")), 2)
WHERE "NominalCurrent" > 0 AND "NominalCurrent" < 50;
UPDATE "ElUzo" SET "ActiveResistance" =
    ROUND(MAX(7.0, (SELECT watts FROM pole_loss WHERE upto >= "NominalCurrent" ORDER BY upto LIMIT 1) * 1000.0
                   / ("NominalCurrent" * "NominalCurrent")), 2)
WHERE "NominalCurrent" > 0 AND "NominalCurrent" < 50;
DROP TABLE pole_loss;

-- Fuses gG 2-630 A; the description states the rated breaking capacity at
-- 500 V of the link's fuse system (ГОСТ IEC 60269-2): cylindrical links up
-- to 100 A 100 kA, blade links above 120 kA.
CREATE TEMP TABLE fuse_rating (i REAL PRIMARY KEY, scale INTEGER);
INSERT INTO fuse_rating VALUES
    (2, 4), (4, 4), (6, 4), (10, 4), (16, 4), (20, 4), (25, 4), (32, 4), (40, 4), (50, 4), (63, 4), (80, 4),
    (100, 4), (125, 4), (160, 4), (200, 12), (250, 12), (315, 12), (400, 12), (500, 12), (630, 12);
INSERT INTO "ElFuze" ("Name", "Series", "Description", "SpecDescription", "Voltage", "NominalCurrent",
    "CurrentChoice", "K_Pic", "DbPoleCountEnum", "CurScale", "Mass", "SafeDegree", "Climate")
SELECT n, 'Плавкие', 'Предохранитель с плавкой вставкой gG ' || a || ' А, 500 В, '
           || CASE WHEN i <= 100 THEN '100' ELSE '120' END || ' кА', 'Предохранитель плавкий gG ' || a || ' А', 380, i, i, 2.5, 1, scale, CASE WHEN i <= 125 THEN '0,3' ELSE '0,9' END, 1, 1
FROM (SELECT i, scale, printf('%g', i) AS a, 'Пред. gG ' || printf('%g', i) || 'А' AS n FROM fuse_rating)
WHERE NOT EXISTS (SELECT 1 FROM "ElFuze" e WHERE e."Name" = n)
ORDER BY i;

-- Resistance of a fuse link, which the short-circuit calculation adds to the
-- loop: ГОСТ 28249 gives none, so it is worked out from the largest rated
-- power dissipation of the link's size (ГОСТ IEC 60269-2 / МЭК 60269-2:
-- cylindrical 10x38 3 W up to 32 A, 14x51 5 W up to 50 A, 22x58 9,5 W up to
-- 100 A; blade sizes 00 12 W up to 160 A, 1 23 W up to 250 A, 2 34 W up to
-- 400 A, 3 48 W up to 630 A) as R = P / In² in milliohms. A fuse link's
-- reactance is negligible and is not given. Every fuse, the seed's included.
CREATE TEMP TABLE fuse_dissipation (upto REAL PRIMARY KEY, watts REAL);
INSERT INTO fuse_dissipation VALUES (32, 3), (50, 5), (100, 9.5), (160, 12), (250, 23), (400, 34), (630, 48);
UPDATE "ElFuze" SET "ActiveResistance" =
    ROUND((SELECT watts FROM fuse_dissipation WHERE upto >= "NominalCurrent" ORDER BY upto LIMIT 1) * 1000.0
          / ("NominalCurrent" * "NominalCurrent"), 4)
WHERE "NominalCurrent" > 0 AND "NominalCurrent" <= 630;

-- Knife switches 100-1000 A, three and four poles; contact resistances
-- after ГОСТ 28249, the row of the smallest listed current not below the
-- switch's own.
CREATE TEMP TABLE knife_resistance (upto REAL PRIMARY KEY, r REAL);
INSERT INTO knife_resistance VALUES (100, 0.5), (250, 0.4), (400, 0.2), (630, 0.15), (1000, 0.08);
CREATE TEMP TABLE knife_rating (i REAL PRIMARY KEY);
INSERT INTO knife_rating VALUES (100), (160), (250), (400), (630), (1000);
INSERT INTO "ElKnifeSwitch" ("Name", "Series", "Description", "SpecDescription", "Voltage", "NominalCurrent",
    "CurrentChoice", "DbPoleCountEnum", "ActiveResistance", "CurScale", "SafeDegree", "Climate")
SELECT n, 'Рубильники', full || ', ' || pp || ' полюс(а)', full, 380, i, i, pp,
       (SELECT r FROM knife_resistance WHERE upto >= i ORDER BY upto LIMIT 1), 5, 1, 1
FROM (SELECT i, pole.p AS pp, 'Руб. ' || pole.p || 'P ' || printf('%g', i) || 'А' AS n,
             'Рубильник ' || pole.p || 'P ' || printf('%g', i) || ' А' AS full
      FROM knife_rating, pole WHERE pole.p >= 3)
WHERE NOT EXISTS (SELECT 1 FROM "ElKnifeSwitch" e WHERE e."Name" = n)
ORDER BY pp, i;

DROP VIEW rated;
DROP TABLE knife_rating;
DROP TABLE knife_resistance;
DROP TABLE fuse_rating;
DROP TABLE fuse_dissipation;
DROP TABLE rating;
DROP TABLE pole;
DROP TABLE release_resistance;
