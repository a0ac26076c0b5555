-- Transformers 10(6)/0,4 kV of the normative base, connection Д/Yн-11, and
-- the small oil units also with Y/Yн-0 (below).
-- From the rated power and the standard losses and short-circuit voltage
-- the direct-sequence resistances referred to the 0,4 kV side follow by
-- the formulas of ГОСТ 28249 (milliohms):
--   R1 = Pk * Unn² / S² * 10^6,   X1 = sqrt(uk² - (100 Pk / S)²) * Unn² / S * 10^4;
-- for the Д/Yн connection the zero sequence equals the direct one, and the
-- one-phase loop impedance Z(1)/3 is sqrt((2R1 + R0)² + (2X1 + X0)²) / 3.
-- A record seed.sql already names is not made again. Sources: dist/sql/SOURCES.md.

CREATE TEMP TABLE transformer_data (
    kind TEXT,   -- type designation: ТМГ oil-filled sealed, ТСЗ dry protected
    s REAL,      -- rated power, kV*A
    p0 REAL,     -- no-load losses, kW
    pk REAL,     -- short-circuit losses, kW
    uk REAL,     -- short-circuit voltage, %
    i0 REAL      -- no-load current, %
);
INSERT INTO transformer_data VALUES
    ('ТМГ', 25, 0.13, 0.60, 4.5, 3.2),
    ('ТМГ', 40, 0.175, 0.88, 4.5, 3.0),
    ('ТМГ', 63, 0.24, 1.28, 4.5, 2.8),
    ('ТМГ', 100, 0.33, 1.97, 4.5, 2.6),
    ('ТМГ', 160, 0.51, 2.65, 4.5, 2.4),
    ('ТМГ', 250, 0.74, 3.7, 4.5, 2.3),
    ('ТМГ', 400, 0.95, 5.5, 4.5, 2.1),
    ('ТМГ', 630, 1.31, 7.6, 5.5, 2.0),
    ('ТМГ', 1000, 2.45, 10.8, 5.5, 1.4),
    ('ТМГ', 1600, 3.3, 18.0, 5.5, 1.3),
    ('ТМГ', 2500, 4.6, 25.0, 5.5, 1.0),
    ('ТСЗ', 160, 0.61, 2.7, 6.0, 1.5),
    ('ТСЗ', 250, 0.82, 3.5, 6.0, 1.3),
    ('ТСЗ', 400, 1.15, 4.9, 6.0, 1.1),
    ('ТСЗ', 630, 1.5, 7.3, 6.0, 1.0),
    ('ТСЗ', 1000, 2.0, 10.0, 6.0, 0.9),
    ('ТСЗ', 1250, 2.5, 12.0, 6.0, 0.9),
    ('ТСЗ', 1600, 2.8, 14.0, 6.0, 0.8),
    ('ТСЗ', 2000, 3.6, 18.0, 6.0, 0.8),
    ('ТСЗ', 2500, 4.3, 21.0, 6.0, 0.7);

CREATE TEMP TABLE high_voltage (hv REAL PRIMARY KEY);
INSERT INTO high_voltage VALUES (10), (6);

INSERT INTO "ElTransformer" ("Name", "Series", "Description", "SpecDescription", "Power", "HighVoltage",
    "LowVoltage", "LossCastratedMove", "LossShortCircuit", "KzPower", "CurrentCastratedMove",
    "ActiveResistanceDirect", "ReactiveResistanceDirect", "ActiveResistanceNull", "ReactiveResistanceNull",
    "FullResistanceTransformer", "ConnectingScheme", "SafeDegree", "Climate")
SELECT n, kind, CASE kind WHEN 'ТМГ' THEN 'Трансформатор масляный герметичный ' ELSE 'Трансформатор сухой защищённый ' END
           || printf('%g', s) || ' кВ*А, ' || printf('%g', hv) || '/0,4 кВ, схема Д/Yн-11', 'Трансформатор ' || n,
       s, hv, 0.4, p0, pk, uk, i0, r1, x1, r1, x1, ROUND(SQRT(r1 * r1 + x1 * x1), 2), 0,
       CASE kind WHEN 'ТМГ' THEN NULL ELSE 1 END, CASE kind WHEN 'ТМГ' THEN 5 ELSE 3 END
FROM (SELECT t.*, h.hv,
             ROUND(t.pk * 0.16 / (t.s * t.s) * 1e6, 2) AS r1,
             ROUND(SQRT(t.uk * t.uk - (100 * t.pk / t.s) * (100 * t.pk / t.s)) * 0.16 / t.s * 1e4, 2) AS x1,
             t.kind || '-' || printf('%g', t.s) || '/' || printf('%g', h.hv) || '/0,4 Д/Yн-11' AS n
      FROM transformer_data t, high_voltage h)
WHERE NOT EXISTS (SELECT 1 FROM "ElTransformer" e WHERE e."Name" = n)
ORDER BY kind, hv DESC, s;

-- Oil units ТМГ 25…630 kV·A with the connection Y/Yн-0, the usual one of
-- small units: resistances of ГОСТ 28249, table of the resistances of
-- transformers 6…10/0,4 kV (milliohms referred to 0,4 kV). Their zero
-- sequence is many times the direct one, and a Д/Yн unit in their place
-- would overstate the single-phase current. The losses and uк are those of
-- the Д/Yн rows above.
CREATE TEMP TABLE yyn_data (s REAL PRIMARY KEY, r1 REAL, x1 REAL, r0 REAL, x0 REAL);
INSERT INTO yyn_data VALUES
    (25, 153.9, 243.6, 1650, 1930), (40, 88, 157, 952, 1269), (63, 52, 102, 504, 873),
    (100, 31.5, 64.7, 254, 582), (160, 16.6, 41.7, 151, 367), (250, 9.4, 27.2, 96.5, 235.9),
    (400, 5.5, 17.1, 55.6, 148.7), (630, 3.1, 13.6, 30.2, 95.8);

INSERT INTO "ElTransformer" ("Name", "Series", "Description", "SpecDescription", "Power", "HighVoltage",
    "LowVoltage", "LossCastratedMove", "LossShortCircuit", "KzPower", "CurrentCastratedMove",
    "ActiveResistanceDirect", "ReactiveResistanceDirect", "ActiveResistanceNull", "ReactiveResistanceNull",
    "FullResistanceTransformer", "ConnectingScheme", "SafeDegree", "Climate")
SELECT n, 'ТМГ', 'Трансформатор масляный герметичный ' || printf('%g', s) || ' кВ*А, ' || printf('%g', hv)
           || '/0,4 кВ, схема Y/Yн-0', 'Трансформатор ' || n,
       s, hv, 0.4, p0, pk, uk, i0, r1, x1, r0, x0,
       ROUND(SQRT((2 * r1 + r0) * (2 * r1 + r0) + (2 * x1 + x0) * (2 * x1 + x0)) / 3, 2), 1, NULL, 5
FROM (SELECT y.*, t.p0, t.pk, t.uk, t.i0, h.hv,
             'ТМГ-' || printf('%g', y.s) || '/' || printf('%g', h.hv) || '/0,4 Y/Yн-0' AS n
      FROM yyn_data y
      JOIN transformer_data t ON t.kind = 'ТМГ' AND t.s = y.s, high_voltage h)
WHERE NOT EXISTS (SELECT 1 FROM "ElTransformer" e WHERE e."Name" = n)
ORDER BY hv DESC, s;

DROP TABLE yyn_data;
DROP TABLE high_voltage;
DROP TABLE transformer_data;
