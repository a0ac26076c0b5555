-- Induction motors of the normative base: the four-pole three-phase series
-- 0,25-315 kW at 380 V and a few single-phase motors at 220 V, with the
-- typical values of their class (efficiency, power factor, starting-current
-- and starting-torque ratios, speed). Frames after the standard
-- power-to-frame series. The rated current is no field of the table: the
-- program works it out from power, voltage, efficiency and power factor.
-- A record seed.sql already names is not made again. Sources: dist/sql/SOURCES.md.

CREATE TEMP TABLE motor_data (
    name TEXT, p REAL, phases INTEGER, eff REAL, cos REAL, ki REAL, mk REAL, rpm TEXT, sync REAL, mass TEXT
);
INSERT INTO motor_data VALUES
    ('АИР63А4', 0.25, 3, 0.68, 0.67, 4.0, 2.0, '1350', 1500, '4,7'),
    ('АИР63В4', 0.37, 3, 0.70, 0.70, 4.5, 2.0, '1350', 1500, '5,6'),
    ('АИР71А4', 0.55, 3, 0.705, 0.70, 5.0, 2.3, '1360', 1500, '8,7'),
    ('АИР71В4', 0.75, 3, 0.73, 0.73, 5.0, 2.2, '1350', 1500, '9,5'),
    ('АИР80А4', 1.1, 3, 0.75, 0.81, 5.5, 2.2, '1395', 1500, '11,5'),
    ('АИР80В4', 1.5, 3, 0.78, 0.83, 5.5, 2.2, '1395', 1500, '13'),
    ('АИР90L4', 2.2, 3, 0.81, 0.83, 6.5, 2.1, '1400', 1500, '17,5'),
    ('АИР100S4', 3.0, 3, 0.82, 0.83, 7.0, 2.0, '1410', 1500, '21'),
    ('АИР100L4', 4.0, 3, 0.84, 0.82, 7.0, 2.0, '1410', 1500, '28'),
    ('АИР112M4', 5.5, 3, 0.855, 0.86, 7.0, 2.0, '1430', 1500, '41'),
    ('АИР132S4', 7.5, 3, 0.875, 0.86, 7.5, 2.2, '1440', 1500, '58'),
    ('АИР132M4', 11.0, 3, 0.875, 0.87, 7.5, 2.2, '1450', 1500, '72'),
    ('АИР160S4', 15.0, 3, 0.885, 0.87, 7.0, 1.9, '1460', 1500, '120'),
    ('АИР160M4', 18.5, 3, 0.895, 0.88, 7.0, 1.9, '1460', 1500, '142'),
    ('АИР180S4', 22.0, 3, 0.90, 0.87, 6.5, 1.7, '1470', 1500, '170'),
    ('АИР180M4', 30.0, 3, 0.915, 0.86, 7.0, 1.7, '1470', 1500, '190'),
    ('АИР200M4', 37.0, 3, 0.92, 0.87, 7.0, 1.7, '1475', 1500, '240'),
    ('АИР200L4', 45.0, 3, 0.925, 0.87, 7.0, 1.7, '1475', 1500, '270'),
    ('АИР225M4', 55.0, 3, 0.93, 0.87, 7.0, 1.7, '1480', 1500, '340'),
    ('АИР250S4', 75.0, 3, 0.94, 0.88, 7.0, 1.7, '1480', 1500, '450'),
    ('АИР250M4', 90.0, 3, 0.94, 0.89, 7.0, 1.7, '1480', 1500, '495'),
    ('АИР280S4', 110.0, 3, 0.945, 0.89, 7.0, 1.7, '1480', 1500, '650'),
    ('АИР280M4', 132.0, 3, 0.945, 0.89, 7.0, 1.7, '1485', 1500, '700'),
    ('АИР315S4', 160.0, 3, 0.945, 0.89, 7.0, 1.9, '1485', 1500, '900'),
    ('АИР315M4', 200.0, 3, 0.945, 0.89, 7.0, 1.9, '1485', 1500, '1000'),
    ('АИР355S4', 250.0, 3, 0.955, 0.90, 7.0, 1.9, '1485', 1500, '1600'),
    ('АИР355M4', 315.0, 3, 0.955, 0.90, 7.0, 1.9, '1485', 1500, '1750'),
    ('АИРЕ56В4', 0.18, 1, 0.55, 0.90, 3.5, 0.5, '1350', 1500, '4'),
    ('АИРЕ71А4', 0.37, 1, 0.62, 0.92, 4.0, 0.5, '1380', 1500, '8'),
    ('АИРЕ80А4', 0.75, 1, 0.68, 0.92, 4.0, 0.5, '1390', 1500, '12'),
    ('АИРЕ80В4', 1.1, 1, 0.70, 0.93, 4.0, 0.5, '1390', 1500, '14'),
    ('АИРЕ90L4', 1.5, 1, 0.72, 0.94, 4.0, 0.5, '1400', 1500, '19');

INSERT INTO "ElDbEngine" ("Name", "Series", "Description", "SpecDescription", "Voltage", "NominalPower",
    "PhaseCount", "StarterAndNominalCurrentRatio", "Efficiency", "PowerCoef", "NominalRotationFrequencyStr",
    "SynchronouslRotationFrequency", "ActivateMomenToNominalMoment", "Mass", "SafeDegree", "Climate")
SELECT name, CASE phases WHEN 3 THEN 'АИР' ELSE 'АИРЕ' END,
       'Двигатель асинхронный ' || name || ', ' || REPLACE(printf('%.2f', p), '.', ',') || ' кВт, ' || rpm || ' об/мин',
       'Электродвигатель ' || name, CASE phases WHEN 3 THEN 380 ELSE 220 END, p, phases, ki, eff, cos, rpm, sync, mk,
       mass, 4, 3
FROM motor_data
WHERE NOT EXISTS (SELECT 1 FROM "ElDbEngine" e WHERE e."Name" = motor_data.name)
ORDER BY phases DESC, p;

DROP TABLE motor_data;
