-- Switchboards and complete switchgear of the normative base beyond the
-- seed's first boards: floor boards for three and four flats, a flat board
-- for a flat with an electric stove, distribution boards with 6 and 12
-- outgoing feeders, power cabinets for motors, input boards with one input
-- and with two inputs and two sections, and a switchgear of five panels
-- (input, line, sectional, line, input). Runs after devices.sql: feeders
-- name their devices, whose ids are looked up by name. Every board obeys
-- the structure rules of its feeders (one input, or two inputs with a
-- sectional switch between outgoing feeders) and carries the error flags
-- the rules give it. Sources: dist/sql/SOURCES.md.

-- Boards: table, id, name, series, description, rated current (A),
-- short-circuit strength (kA), automatic transfer, degree of protection,
-- climate, height, width, depth (mm).
CREATE TEMP TABLE board (tbl TEXT, id INTEGER, name TEXT, series TEXT, descr TEXT, inom REAL, kz REAL,
                         abp INTEGER, safe INTEGER, climate INTEGER, h TEXT, w TEXT, d TEXT);
INSERT INTO board VALUES
    ('ElCasing', 4, 'ЩЭ-3', 'ЩЭ', 'Щит этажный на три квартиры с электроплитами: ввод рубильником 4P 100 А, квартиры через автоматические выключатели 1P C50 на разных фазах', 100, 6, 0, 2, 1, '1000', '950', '160'),
    ('ElCasing', 5, 'ЩЭ-4', 'ЩЭ', 'Щит этажный на четыре квартиры с электроплитами: ввод рубильником 4P 100 А, квартиры через автоматические выключатели 1P C50', 100, 6, 0, 2, 1, '1000', '1250', '160'),
    ('ElCasing', 6, 'ЩЭ-4-32', 'ЩЭ', 'Щит этажный на четыре квартиры с газовыми плитами: ввод рубильником 4P 100 А, квартиры через автоматические выключатели 1P C32', 100, 6, 0, 2, 1, '1000', '1250', '160'),
    ('ElCasing', 7, 'ЩК-ЭП', 'ЩК', 'Щит квартирный для квартиры с электроплитой: освещение, розетки и плита через устройства защитного отключения', 50, 4.5, 0, 2, 1, '300', '360', '120'),
    ('ElCasing', 8, 'ЩР-6', 'ЩР', 'Щит распределительный, ввод автоматическим выключателем 3P 63 А, шесть однофазных групп', 63, 6, 0, 2, 1, '400', '300', '120'),
    ('ElCasing', 9, 'ЩР-12', 'ЩР', 'Щит распределительный, ввод автоматическим выключателем 3P 100 А, шесть групп освещения, четыре розеточные группы через УЗО, две трёхфазные линии', 100, 6, 0, 2, 1, '600', '450', '120'),
    ('ElStandartDistrBoard', 3, 'ШР-8', 'ШР', 'Шкаф силовой распределительный, ввод рубильником 250 А, восемь линий электродвигателей', 250, 25, 0, 3, 3, '1600', '600', '400'),
    ('ElStandartDistrBoard', 4, 'ШР-8П', 'ШР', 'Шкаф силовой распределительный с предохранителями, ввод рубильником 250 А, восемь линий', 250, 25, 0, 3, 3, '1600', '600', '400'),
    ('ElInputBusBoard', 3, 'ВРУ-1-250', 'ВРУ', 'Вводно-распределительное устройство, один ввод рубильником 250 А, шесть линий', 250, 25, 0, 2, 1, '1700', '800', '450'),
    ('ElInputBusBoard', 4, 'ВРУ-2-250', 'ВРУ', 'Вводно-распределительное устройство, два ввода 250 А, две секции с секционным рубильником', 250, 25, 0, 2, 1, '1800', '1600', '450'),
    ('ElInputBusBoard', 5, 'ВРУ-2-400', 'ВРУ', 'Вводно-распределительное устройство, два ввода 400 А, две секции с секционным рубильником', 400, 35, 0, 2, 1, '1800', '1600', '600'),
    ('ElInputAprBoard', 3, 'ВРУ-АВР-2-250', 'ВРУ', 'Вводно-распределительное устройство с автоматическим включением резерва, два ввода 250 А, секционный выключатель 250 А', 250, 25, 1, 2, 1, '1800', '1600', '600'),
    ('ElDistPanel', 4, 'ЩО70-3-630', 'ЩО70', 'Панель вводная, ввод рубильником 630 А, две линии 400 А и 250 А', 630, 35, 0, 1, 1, '2200', '800', '600'),
    ('ElDistPanel', 5, 'ЩО70-1-06', 'ЩО70', 'Панель линейная, ввод рубильником 630 А, шесть линий 100-250 А', 630, 35, 0, 1, 1, '2200', '800', '600');

INSERT INTO "ElCasing" ("id", "Name", "Series", "Description", "SpecDescription", "Voltage", "Inom", "StrikingKz",
    "HasABP", "isError", "isErrorInFider", "SafeDegree", "Climate", "Height", "Width", "Depth")
SELECT id, name, series, descr, 'Щит ' || name, 380, inom, kz, abp, 0, 0, safe, climate, h, w, d
FROM board WHERE tbl = 'ElCasing' ORDER BY id;
INSERT INTO "ElStandartDistrBoard" ("id", "Name", "Series", "Description", "SpecDescription", "Voltage", "Inom",
    "StrikingKz", "HasABP", "isError", "isErrorInFider", "SafeDegree", "Climate", "Height", "Width", "Depth")
SELECT id, name, series, descr, 'Шкаф ' || name, 380, inom, kz, abp, 0, 0, safe, climate, h, w, d
FROM board WHERE tbl = 'ElStandartDistrBoard' ORDER BY id;
INSERT INTO "ElInputBusBoard" ("id", "Name", "Series", "Description", "SpecDescription", "Voltage", "Inom",
    "StrikingKz", "HasABP", "isError", "isErrorInFider", "SafeDegree", "Climate", "Height", "Width", "Depth")
SELECT id, name, series, descr, 'Устройство ' || name, 380, inom, kz, abp, 0, 0, safe, climate, h, w, d
FROM board WHERE tbl = 'ElInputBusBoard' ORDER BY id;
INSERT INTO "ElInputAprBoard" ("id", "Name", "Series", "Description", "SpecDescription", "Voltage", "Inom",
    "StrikingKz", "HasABP", "isError", "isErrorInFider", "IsRecator1", "IsRecator2", "_isOutput1", "_isOutput2",
    "_isOutput3", "_isOutput4", "SafeDegree", "Climate", "Height", "Width", "Depth")
SELECT id, name, series, descr, 'Устройство ' || name, 380, inom, kz, abp, 0, 0, 0, 0, 0, 0, 0, 0, safe, climate,
       h, w, d
FROM board WHERE tbl = 'ElInputAprBoard' ORDER BY id;
INSERT INTO "ElDistPanel" ("id", "Name", "Series", "Description", "SpecDescription", "Voltage", "Inom",
    "StrikingKz", "HasABP", "isError", "isErrorInFider", "SafeDegree", "Climate", "Height", "Width", "Depth")
SELECT id, name, series, descr, 'Щит ' || name, 380, inom, kz, abp, 0, 0, safe, climate, h, w, d
FROM board WHERE tbl = 'ElDistPanel' ORDER BY id;

-- Feeders: board, position from 0, type (1 input, 2 outgoing, 3 sectional),
-- poles, phase (1, 2, 3, 123) and the names of the devices.
CREATE TEMP TABLE feeder (tbl TEXT, board INTEGER, pos INTEGER, kind INTEGER, poles INTEGER, phase INTEGER,
                          automat TEXT, uzo TEXT, knife TEXT, fuse TEXT);
INSERT INTO feeder VALUES
    -- ЩЭ-3, ЩЭ-4, ЩЭ-4-32: one flat per outgoing feeder, the phases in turn
    ('ElCasing', 4, 0, 1, 3, 123, NULL, NULL, 'Руб. 4P 100А', NULL),
    ('ElCasing', 4, 1, 2, 1, 1, 'ВА 1P C50', NULL, NULL, NULL),
    ('ElCasing', 4, 2, 2, 1, 2, 'ВА 1P C50', NULL, NULL, NULL),
    ('ElCasing', 4, 3, 2, 1, 3, 'ВА 1P C50', NULL, NULL, NULL),
    ('ElCasing', 5, 0, 1, 3, 123, NULL, NULL, 'Руб. 4P 100А', NULL),
    ('ElCasing', 5, 1, 2, 1, 1, 'ВА 1P C50', NULL, NULL, NULL),
    ('ElCasing', 5, 2, 2, 1, 2, 'ВА 1P C50', NULL, NULL, NULL),
    ('ElCasing', 5, 3, 2, 1, 3, 'ВА 1P C50', NULL, NULL, NULL),
    ('ElCasing', 5, 4, 2, 1, 1, 'ВА 1P C50', NULL, NULL, NULL),
    ('ElCasing', 6, 0, 1, 3, 123, NULL, NULL, 'Руб. 4P 100А', NULL),
    ('ElCasing', 6, 1, 2, 1, 1, 'ВА 1P C32', NULL, NULL, NULL),
    ('ElCasing', 6, 2, 2, 1, 2, 'ВА 1P C32', NULL, NULL, NULL),
    ('ElCasing', 6, 3, 2, 1, 3, 'ВА 1P C32', NULL, NULL, NULL),
    ('ElCasing', 6, 4, 2, 1, 1, 'ВА 1P C32', NULL, NULL, NULL),
    -- ЩК-ЭП: single-phase flat board; lighting, sockets, the bathroom, the stove
    ('ElCasing', 7, 0, 1, 1, 1, 'ВА 1P C50', NULL, NULL, NULL),
    ('ElCasing', 7, 1, 2, 1, 1, 'ВА 1P B10', NULL, NULL, NULL),
    ('ElCasing', 7, 2, 2, 1, 1, 'ВА 1P B10', NULL, NULL, NULL),
    ('ElCasing', 7, 3, 2, 1, 1, NULL, 'АВДТ 2P C16/30', NULL, NULL),
    ('ElCasing', 7, 4, 2, 1, 1, NULL, 'АВДТ 2P C16/30', NULL, NULL),
    ('ElCasing', 7, 5, 2, 1, 1, NULL, 'АВДТ 2P C25/30', NULL, NULL),
    ('ElCasing', 7, 6, 2, 1, 1, NULL, 'АВДТ 2P C16/10', NULL, NULL),
    ('ElCasing', 7, 7, 2, 1, 1, NULL, 'АВДТ 2P C40/30', NULL, NULL),
    -- ЩР-6
    ('ElCasing', 8, 0, 1, 3, 123, 'ВА 3P C63', NULL, NULL, NULL),
    ('ElCasing', 8, 1, 2, 1, 1, 'ВА 1P C16', NULL, NULL, NULL),
    ('ElCasing', 8, 2, 2, 1, 2, 'ВА 1P C16', NULL, NULL, NULL),
    ('ElCasing', 8, 3, 2, 1, 3, 'ВА 1P C16', NULL, NULL, NULL),
    ('ElCasing', 8, 4, 2, 1, 1, 'ВА 1P C16', NULL, NULL, NULL),
    ('ElCasing', 8, 5, 2, 1, 2, 'ВА 1P C16', NULL, NULL, NULL),
    ('ElCasing', 8, 6, 2, 1, 3, 'ВА 1P C16', NULL, NULL, NULL),
    -- ЩР-12
    ('ElCasing', 9, 0, 1, 3, 123, 'ВА 3P C100', NULL, NULL, NULL),
    ('ElCasing', 9, 1, 2, 1, 1, 'ВА 1P C16', NULL, NULL, NULL),
    ('ElCasing', 9, 2, 2, 1, 2, 'ВА 1P C16', NULL, NULL, NULL),
    ('ElCasing', 9, 3, 2, 1, 3, 'ВА 1P C16', NULL, NULL, NULL),
    ('ElCasing', 9, 4, 2, 1, 1, 'ВА 1P C16', NULL, NULL, NULL),
    ('ElCasing', 9, 5, 2, 1, 2, 'ВА 1P C16', NULL, NULL, NULL),
    ('ElCasing', 9, 6, 2, 1, 3, 'ВА 1P C16', NULL, NULL, NULL),
    ('ElCasing', 9, 7, 2, 1, 1, NULL, 'АВДТ 2P C25/30', NULL, NULL),
    ('ElCasing', 9, 8, 2, 1, 2, NULL, 'АВДТ 2P C25/30', NULL, NULL),
    ('ElCasing', 9, 9, 2, 1, 3, NULL, 'АВДТ 2P C25/30', NULL, NULL),
    ('ElCasing', 9, 10, 2, 1, 1, NULL, 'АВДТ 2P C25/30', NULL, NULL),
    ('ElCasing', 9, 11, 2, 3, 123, 'ВА 3P C25', NULL, NULL, NULL),
    ('ElCasing', 9, 12, 2, 3, 123, 'ВА 3P C25', NULL, NULL, NULL),
    -- ШР-8: motor lines, characteristic D for the starting currents
    ('ElStandartDistrBoard', 3, 0, 1, 3, 123, NULL, NULL, 'Руб. 3P 250А', NULL),
    ('ElStandartDistrBoard', 3, 1, 2, 3, 123, 'ВА 3P D16', NULL, NULL, NULL),
    ('ElStandartDistrBoard', 3, 2, 2, 3, 123, 'ВА 3P D16', NULL, NULL, NULL),
    ('ElStandartDistrBoard', 3, 3, 2, 3, 123, 'ВА 3P D25', NULL, NULL, NULL),
    ('ElStandartDistrBoard', 3, 4, 2, 3, 123, 'ВА 3P D25', NULL, NULL, NULL),
    ('ElStandartDistrBoard', 3, 5, 2, 3, 123, 'ВА 3P D40', NULL, NULL, NULL),
    ('ElStandartDistrBoard', 3, 6, 2, 3, 123, 'ВА 3P D40', NULL, NULL, NULL),
    ('ElStandartDistrBoard', 3, 7, 2, 3, 123, 'ВА 3P D63', NULL, NULL, NULL),
    ('ElStandartDistrBoard', 3, 8, 2, 3, 123, 'ВА 3P 100А', NULL, NULL, NULL),
    -- ШР-8П: fuse lines
    ('ElStandartDistrBoard', 4, 0, 1, 3, 123, NULL, NULL, 'Руб. 3P 250А', NULL),
    ('ElStandartDistrBoard', 4, 1, 2, 3, 123, NULL, NULL, NULL, 'Пред. gG 32А'),
    ('ElStandartDistrBoard', 4, 2, 2, 3, 123, NULL, NULL, NULL, 'Пред. gG 32А'),
    ('ElStandartDistrBoard', 4, 3, 2, 3, 123, NULL, NULL, NULL, 'Пред. gG 40А'),
    ('ElStandartDistrBoard', 4, 4, 2, 3, 123, NULL, NULL, NULL, 'Пред. gG 40А'),
    ('ElStandartDistrBoard', 4, 5, 2, 3, 123, NULL, NULL, NULL, 'Пред. gG 63А'),
    ('ElStandartDistrBoard', 4, 6, 2, 3, 123, NULL, NULL, NULL, 'Пред. gG 63А'),
    ('ElStandartDistrBoard', 4, 7, 2, 3, 123, NULL, NULL, NULL, 'Пред. gG 100А'),
    ('ElStandartDistrBoard', 4, 8, 2, 3, 123, NULL, NULL, NULL, 'Пред. gG 100А'),
    -- ВРУ-1-250
    ('ElInputBusBoard', 3, 0, 1, 3, 123, NULL, NULL, 'Руб. 3P 250А', NULL),
    ('ElInputBusBoard', 3, 1, 2, 3, 123, 'ВА 3P 100А', NULL, NULL, NULL),
    ('ElInputBusBoard', 3, 2, 2, 3, 123, 'ВА 3P 100А', NULL, NULL, NULL),
    ('ElInputBusBoard', 3, 3, 2, 3, 123, 'ВА 3P C63', NULL, NULL, NULL),
    ('ElInputBusBoard', 3, 4, 2, 3, 123, 'ВА 3P C63', NULL, NULL, NULL),
    ('ElInputBusBoard', 3, 5, 2, 3, 123, 'ВА 3P C40', NULL, NULL, NULL),
    ('ElInputBusBoard', 3, 6, 2, 3, 123, 'ВА 3P C40', NULL, NULL, NULL),
    -- ВРУ-2-250: inputs, section 1, the sectional switch, section 2
    ('ElInputBusBoard', 4, 0, 1, 3, 123, NULL, NULL, 'Руб. 3P 250А', NULL),
    ('ElInputBusBoard', 4, 1, 1, 3, 123, NULL, NULL, 'Руб. 3P 250А', NULL),
    ('ElInputBusBoard', 4, 2, 2, 3, 123, 'ВА 3P 160А', NULL, NULL, NULL),
    ('ElInputBusBoard', 4, 3, 2, 3, 123, 'ВА 3P 100А', NULL, NULL, NULL),
    ('ElInputBusBoard', 4, 4, 2, 3, 123, 'ВА 3P C63', NULL, NULL, NULL),
    ('ElInputBusBoard', 4, 5, 3, 3, 123, NULL, NULL, 'Руб. 3P 250А', NULL),
    ('ElInputBusBoard', 4, 6, 2, 3, 123, 'ВА 3P 160А', NULL, NULL, NULL),
    ('ElInputBusBoard', 4, 7, 2, 3, 123, 'ВА 3P 100А', NULL, NULL, NULL),
    ('ElInputBusBoard', 4, 8, 2, 3, 123, 'ВА 3P C63', NULL, NULL, NULL),
    -- ВРУ-2-400
    ('ElInputBusBoard', 5, 0, 1, 3, 123, NULL, NULL, 'Руб. 3P 400А', NULL),
    ('ElInputBusBoard', 5, 1, 1, 3, 123, NULL, NULL, 'Руб. 3P 400А', NULL),
    ('ElInputBusBoard', 5, 2, 2, 3, 123, 'ВА 3P 250А', NULL, NULL, NULL),
    ('ElInputBusBoard', 5, 3, 2, 3, 123, 'ВА 3P 160А', NULL, NULL, NULL),
    ('ElInputBusBoard', 5, 4, 2, 3, 123, 'ВА 3P 100А', NULL, NULL, NULL),
    ('ElInputBusBoard', 5, 5, 3, 3, 123, NULL, NULL, 'Руб. 3P 400А', NULL),
    ('ElInputBusBoard', 5, 6, 2, 3, 123, 'ВА 3P 250А', NULL, NULL, NULL),
    ('ElInputBusBoard', 5, 7, 2, 3, 123, 'ВА 3P 160А', NULL, NULL, NULL),
    ('ElInputBusBoard', 5, 8, 2, 3, 123, 'ВА 3P 100А', NULL, NULL, NULL),
    -- ВРУ-АВР-2-250: lifts, emergency lighting and fire systems on both sections
    ('ElInputAprBoard', 3, 0, 1, 3, 123, 'ВА 3P 250А', NULL, NULL, NULL),
    ('ElInputAprBoard', 3, 1, 1, 3, 123, 'ВА 3P 250А', NULL, NULL, NULL),
    ('ElInputAprBoard', 3, 2, 2, 3, 123, 'ВА 3P 100А', NULL, NULL, NULL),
    ('ElInputAprBoard', 3, 3, 2, 3, 123, 'ВА 3P C40', NULL, NULL, NULL),
    ('ElInputAprBoard', 3, 4, 3, 3, 123, 'ВА 3P 250А', NULL, NULL, NULL),
    ('ElInputAprBoard', 3, 5, 2, 3, 123, 'ВА 3P 100А', NULL, NULL, NULL),
    ('ElInputAprBoard', 3, 6, 2, 3, 123, 'ВА 3P C40', NULL, NULL, NULL),
    -- ЩО70-3-630: the input panels of the switchgear
    ('ElDistPanel', 4, 0, 1, 3, 123, NULL, NULL, 'Руб. 3P 630А', NULL),
    ('ElDistPanel', 4, 1, 2, 3, 123, 'ВА 3P 400А', NULL, NULL, NULL),
    ('ElDistPanel', 4, 2, 2, 3, 123, 'ВА 3P 250А', NULL, NULL, NULL),
    -- ЩО70-1-06: line panel
    ('ElDistPanel', 5, 0, 1, 3, 123, NULL, NULL, 'Руб. 3P 630А', NULL),
    ('ElDistPanel', 5, 1, 2, 3, 123, 'ВА 3P 250А', NULL, NULL, NULL),
    ('ElDistPanel', 5, 2, 2, 3, 123, 'ВА 3P 250А', NULL, NULL, NULL),
    ('ElDistPanel', 5, 3, 2, 3, 123, 'ВА 3P 160А', NULL, NULL, NULL),
    ('ElDistPanel', 5, 4, 2, 3, 123, 'ВА 3P 160А', NULL, NULL, NULL),
    ('ElDistPanel', 5, 5, 2, 3, 123, 'ВА 3P 100А', NULL, NULL, NULL),
    ('ElDistPanel', 5, 6, 2, 3, 123, 'ВА 3P 100А', NULL, NULL, NULL);

-- A feeder's name: its purpose, then its devices as the structure editor joins them.
CREATE TEMP VIEW feeder_row AS
SELECT f.*,
       CASE kind WHEN 1 THEN 'Вводной: ' WHEN 2 THEN 'Отходящий: ' ELSE 'Секционный: ' END
           || COALESCE(knife || COALESCE(' + ' || automat, '') || COALESCE(' + ' || fuse, ''),
                       automat || COALESCE(' + ' || uzo, ''), uzo, fuse) AS n,
       (SELECT id FROM "ElAutomat" WHERE "Name" = automat) AS a,
       (SELECT id FROM "ElUzo" WHERE "Name" = uzo) AS u,
       (SELECT id FROM "ElKnifeSwitch" WHERE "Name" = knife) AS k,
       (SELECT id FROM "ElFuze" WHERE "Name" = fuse) AS z
FROM feeder f;

INSERT INTO "ElFider" ("Name", "FiderType", "PoleCount", "ConnectionToPhase", "IsSafeAutomat", "SafeAutomat",
    "IsUzo", "Uzo", "IsKnifeSwitch", "KnifeSwitch", "IsSafeFuse", "SafeFuse", "IsStarter", "Starter",
    "IsFrequenceTransformer", "BlockParent", "BlockParent_index", "BoxParent", "BoxParent_index", "PanelParent",
    "PanelParent_index", "StandartBoardParent", "StandartBoardParent_index", "CasingParent", "CasingParent_index",
    "InputAprBoardParent", "InputAprBoardParent_index", "InputBusBoardParent", "InputBusBoardParent_index",
    "KpyParent", "KpyParent_index")
SELECT n, kind, poles, phase, a IS NOT NULL, COALESCE(a, 0), u IS NOT NULL, COALESCE(u, 0), k IS NOT NULL,
       COALESCE(k, 0), z IS NOT NULL, COALESCE(z, 0), 0, 0, 0, 0, NULL, 0, NULL,
       CASE tbl WHEN 'ElDistPanel' THEN board ELSE 0 END, CASE tbl WHEN 'ElDistPanel' THEN pos END,
       CASE tbl WHEN 'ElStandartDistrBoard' THEN board ELSE 0 END, CASE tbl WHEN 'ElStandartDistrBoard' THEN pos END,
       CASE tbl WHEN 'ElCasing' THEN board ELSE 0 END, CASE tbl WHEN 'ElCasing' THEN pos END,
       CASE tbl WHEN 'ElInputAprBoard' THEN board ELSE 0 END, CASE tbl WHEN 'ElInputAprBoard' THEN pos END,
       CASE tbl WHEN 'ElInputBusBoard' THEN board ELSE 0 END, CASE tbl WHEN 'ElInputBusBoard' THEN pos END,
       0, NULL
FROM feeder_row
ORDER BY (SELECT rowid FROM board b WHERE b.tbl = feeder_row.tbl AND b.id = feeder_row.board), pos;

-- A device name above that names no record would leave a feeder without
-- its device: stop the build instead.
CREATE TEMP TABLE missing_device (n TEXT NOT NULL);
INSERT INTO missing_device SELECT CASE WHEN (automat IS NOT NULL AND a IS NULL) OR (uzo IS NOT NULL AND u IS NULL)
                                          OR (knife IS NOT NULL AND k IS NULL) OR (fuse IS NOT NULL AND z IS NULL)
                                       THEN NULL ELSE n END
FROM feeder_row;

-- The switchgear of an office or a public building: two input panels, a
-- sectional panel between two line panels. The sectional panel is the
-- seed's ЩО70-2-01; its board has no input feeders, so both input panels
-- are needed and stand on either side of it.
INSERT INTO "EKpy" ("id", "Name", "Series", "Description", "SpecDescription", "CountShields", "CountInShield",
    "isSection", "isError")
VALUES (2, 'КРУ-0,4 две секции', 'КРУ-0,4',
        'Комплектное распределительное устройство 0,4 кВ: две вводные панели 630 А, две линейные панели и секционная панель',
        'КРУ-0,4 две секции', 5, 2, 1, 0);
CREATE TEMP TABLE panel_base AS SELECT COALESCE(MAX("id"), 0) AS last FROM "EShields";
INSERT INTO "EShields" ("id", "ShieldName", "Parent_Kpy", "IndexShield", "IndexInShield", "idShield",
    "TableNameShield", "PurposeShield", "isSectionShield")
SELECT (SELECT last FROM panel_base) + p.pos + 1, d."Name", 2, p.pos, p.input, p.panel, 'ElDistPanel', p.purpose,
       p.purpose = 2
FROM (SELECT 0 AS pos, 4 AS panel, 1 AS purpose, 0 AS input UNION ALL SELECT 1, 5, 0, -1
      UNION ALL SELECT 2, 3, 2, -1 UNION ALL SELECT 3, 5, 0, -1 UNION ALL SELECT 4, 4, 1, 1) AS p
JOIN "ElDistPanel" d ON d."id" = p.panel
ORDER BY p.pos;

DROP TABLE panel_base;
DROP TABLE missing_device;
DROP VIEW feeder_row;
DROP TABLE feeder;
DROP TABLE board;
