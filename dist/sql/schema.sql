-- Tables of the equipment bases. The normative base (Base/NormaBase.mdb) and
-- the template of new bases (Data/NewMDBFile.mdb) are built from this file.
-- Every table has the integer key `id` first and the record's display name
-- second; link fields hold the `id` of the record they point to. Rows are
-- copied between bases by field position, so the order of the fields is part
-- of the format.
-- Declared types: INTEGER, DOUBLE, BOOLEAN (0/1), VARCHAR(n), TEXT (memo).

-- Reference tables ----------------------------------------------------------

CREATE TABLE "ClimateTable" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Climate" VARCHAR(255),
    "Description" TEXT
);

CREATE TABLE "SafeDegree" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Degree" VARCHAR(255),
    "Description" TEXT
);

-- Setting scales of the thermal release: currents separated by "/".
CREATE TABLE "CurrentScale" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Scale" VARCHAR(255),
    "Description" TEXT
);

-- Differential currents of residual-current devices, mA.
CREATE TABLE "CurrentScaleUzo" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Scale" DOUBLE,
    "Description" TEXT
);

-- Electromagnetic release given as a multiple of the setting current.
CREATE TABLE "CurrentKratnostScaleKz" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Scale" DOUBLE,
    "Description" TEXT
);

-- Electromagnetic release given as a current, A.
CREATE TABLE "CurrentScaleKz" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Scale" DOUBLE,
    "Description" TEXT
);

-- Electromagnetic release given by its type (B, C, D ...) and multiple.
CREATE TABLE "CurrentTypeScaleKz" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "ScaleType" VARCHAR(255),
    "Scale" DOUBLE,
    "Description" TEXT
);

-- Switching devices ---------------------------------------------------------
-- ChoiceType tells the table CurrentReleaseScale points into:
-- 0 CurrentKratnostScaleKz, 1 CurrentScaleKz, 2 CurrentTypeScaleKz.
-- Resistances of contacts and releases in milliohms.

CREATE TABLE "ElAutomat" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "NominalCurrent" DOUBLE,
    "CurrentChoice" DOUBLE,
    "K_Pic" DOUBLE,
    "DbPoleCountEnum" INTEGER,
    "ActiveResistance" DOUBLE,
    "InductiveResistance" DOUBLE,
    "UnlinkTime" DOUBLE,
    "ChoiceType" INTEGER,
    "CurrentReleaseScale" INTEGER,
    "CurScale" INTEGER,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

CREATE TABLE "ElUzo" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "NominalCurrent" DOUBLE,
    "CurrentChoice" DOUBLE,
    "K_Pic" DOUBLE,
    "DbPoleCountEnum" INTEGER,
    "ActiveResistance" DOUBLE,
    "InductiveResistance" DOUBLE,
    "UnlinkTime" DOUBLE,
    "ChoiceType" INTEGER,
    "CurrentReleaseScale" INTEGER,
    "CurScale" INTEGER,
    "MultiplicityScale" INTEGER,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

CREATE TABLE "ElKnifeSwitch" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "NominalCurrent" DOUBLE,
    "CurrentChoice" DOUBLE,
    "K_Pic" DOUBLE,
    "DbPoleCountEnum" INTEGER,
    "ActiveResistance" DOUBLE,
    "InductiveResistance" DOUBLE,
    "ChoiceType" INTEGER,
    "CurrentReleaseScale" INTEGER,
    "CurScale" INTEGER,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

CREATE TABLE "ElFuze" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "NominalCurrent" DOUBLE,
    "CurrentChoice" DOUBLE,
    "K_Pic" DOUBLE,
    "DbPoleCountEnum" INTEGER,
    "ActiveResistance" DOUBLE,
    "InductiveResistance" DOUBLE,
    "UnlinkTime" DOUBLE,
    "ChoiceType" INTEGER,
    "CurrentReleaseScale" INTEGER,
    "CurScale" INTEGER,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

CREATE TABLE "ElStarter" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "NominalCurrent" DOUBLE,
    "ActiveResistance" DOUBLE,
    "InductiveResistance" DOUBLE,
    "CurScale" INTEGER,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255),
    "ChoiceType" INTEGER,
    "CurrentReleaseScale" INTEGER
);

-- Conductors ----------------------------------------------------------------
-- Resistances per length in ohms per kilometre (milliohms per metre);
-- -1 marks a value not given. ContactResistanceKZ in milliohms, -1 none.

CREATE TABLE "ElWireIsolationMaterial" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Description" TEXT
);

-- WireArmor 0 no, 1 yes; materialId 1 copper, 2 aluminium; Voltage in V.
CREATE TABLE "ElWireMark" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "markName" VARCHAR(255),
    "markDescription" TEXT,
    "higherPermTemp" INTEGER,
    "lowerPermTemp" INTEGER,
    "WireArmor" INTEGER,
    "isolationMaterialId" INTEGER,
    "materialId" INTEGER,
    "Voltage" DOUBLE
);

-- Cables. The core count is AmountVeins + AmountVeinsPEN (the thin cores).
CREATE TABLE "ElWire" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "PossibleLongCurrent" INTEGER,
    "AmountVeins" INTEGER,
    "SectionVein" DOUBLE,
    "AmountVeinsPEN" INTEGER,
    "SectionVeinPEN" DOUBLE,
    "CountAndSection" VARCHAR(255),
    "Diameter" DOUBLE,
    "Mass" VARCHAR(255),
    "IsolationThickness" DOUBLE,
    "ActiveResistanceMain" DOUBLE,
    "ReactiveResistanceMain" DOUBLE,
    "ActiveResistancePEN" DOUBLE,
    "ReactiveResistancePEN" DOUBLE,
    "FullResistance" DOUBLE,
    "Manufacturer" VARCHAR(255),
    "wireMark" INTEGER,
    "ContactResistanceKZ" DOUBLE
);

-- Wires. The core count is AmountVeins.
CREATE TABLE "PWire" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "PossibleLongCurrent" INTEGER,
    "AmountVeins" INTEGER,
    "SectionVein" DOUBLE,
    "CountAndSection" VARCHAR(255),
    "Diameter" DOUBLE,
    "Mass" VARCHAR(255),
    "IsolationThickness" DOUBLE,
    "ActiveResistanceMain" DOUBLE,
    "ReactiveResistanceMain" DOUBLE,
    "ActiveResistancePEN" DOUBLE,
    "ReactiveResistancePEN" DOUBLE,
    "FullResistance" DOUBLE,
    "Manufacturer" VARCHAR(255),
    "wireMark" INTEGER,
    "ContactResistanceKZ" DOUBLE
);

-- Bus ducts, grouped by series. Inom in A, StrikingKz in kA.
CREATE TABLE "EBusWire" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "Inom" DOUBLE,
    "StrikingKz" DOUBLE,
    "PossibleLongCurrent" INTEGER,
    "AmountVeins" INTEGER,
    "ActiveResistanceMain" DOUBLE,
    "ReactiveResistanceMain" DOUBLE,
    "ActiveResistancePEN" DOUBLE,
    "ReactiveResistancePEN" DOUBLE,
    "FullResistance" DOUBLE,
    "ContactResistanceKZ" DOUBLE,
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255)
);

-- Busbars.
CREATE TABLE "EBus" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "PossibleLongCurrent" INTEGER,
    "AmountVeins" INTEGER,
    "SectionVein" DOUBLE,
    "CountAndSection" VARCHAR(255),
    "ActiveResistanceMain" DOUBLE,
    "ReactiveResistanceMain" DOUBLE,
    "ActiveResistancePEN" DOUBLE,
    "ReactiveResistancePEN" DOUBLE,
    "ContactResistanceKZ" DOUBLE,
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

-- Sources -------------------------------------------------------------------
-- Power kV*A; HighVoltage and LowVoltage kV; losses kW; KzPower and
-- CurrentCastratedMove %; sequence resistances milliohms referred to the
-- low-voltage side; ConnectingScheme 1 "Y/Y-o", 0 "Треугольник/Y-o".

CREATE TABLE "ElTransformer" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Power" DOUBLE,
    "HighVoltage" DOUBLE,
    "LowVoltage" DOUBLE,
    "LossCastratedMove" DOUBLE,
    "LossShortCircuit" DOUBLE,
    "KzPower" DOUBLE,
    "CurrentCastratedMove" DOUBLE,
    "ActiveResistanceDirect" DOUBLE,
    "ReactiveResistanceDirect" DOUBLE,
    "ActiveResistanceNull" DOUBLE,
    "ReactiveResistanceNull" DOUBLE,
    "FullResistanceTransformer" DOUBLE,
    "ConnectingScheme" INTEGER,
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

-- Switchboards --------------------------------------------------------------
-- The series is the third field. isError / isErrorInFider mark a record, or
-- one of its feeders, as failing the structure rules.

CREATE TABLE "ElBox" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "Inom" DOUBLE,
    "StrikingKz" DOUBLE,
    "HasABP" BOOLEAN,
    "isError" BOOLEAN,
    "isErrorInFider" BOOLEAN,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

CREATE TABLE "ElBlockBoard" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "Inom" DOUBLE,
    "StrikingKz" DOUBLE,
    "HasABP" BOOLEAN,
    "isError" BOOLEAN,
    "isErrorInFider" BOOLEAN,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

-- Blocks of the project base.
CREATE TABLE "ElBlock" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "Inom" DOUBLE,
    "StrikingKz" DOUBLE,
    "HasABP" BOOLEAN,
    "isError" BOOLEAN,
    "isErrorInFider" BOOLEAN,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

CREATE TABLE "ElDistPanel" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "Inom" DOUBLE,
    "StrikingKz" DOUBLE,
    "HasABP" BOOLEAN,
    "isError" BOOLEAN,
    "isErrorInFider" BOOLEAN,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

CREATE TABLE "ElCasing" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "Inom" DOUBLE,
    "StrikingKz" DOUBLE,
    "HasABP" BOOLEAN,
    "isError" BOOLEAN,
    "isErrorInFider" BOOLEAN,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

CREATE TABLE "ElStandartDistrBoard" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "Inom" DOUBLE,
    "StrikingKz" DOUBLE,
    "HasABP" BOOLEAN,
    "isError" BOOLEAN,
    "isErrorInFider" BOOLEAN,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

-- Input cabinets with automatic transfer; the flags describe the equipment
-- of their sections and outputs.
CREATE TABLE "ElInputAprBoard" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "Inom" DOUBLE,
    "StrikingKz" DOUBLE,
    "HasABP" BOOLEAN,
    "isError" BOOLEAN,
    "isErrorInFider" BOOLEAN,
    "IsRecator1" BOOLEAN,
    "IsRecator2" BOOLEAN,
    "_isOutput1" BOOLEAN,
    "_isOutput2" BOOLEAN,
    "_isOutput3" BOOLEAN,
    "_isOutput4" BOOLEAN,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

CREATE TABLE "ElInputBusBoard" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "Inom" DOUBLE,
    "StrikingKz" DOUBLE,
    "HasABP" BOOLEAN,
    "isError" BOOLEAN,
    "isErrorInFider" BOOLEAN,
    "MaxCommutation" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255)
);

-- Feeders of the catalogue switchboards. A feeder belongs to one board: the
-- owner column of the board's table holds the board's id (0 or null: none),
-- the position column its place in the board from 0. FiderType 1 input,
-- 2 outgoing, 3 sectional; ConnectionToPhase 1, 2, 3, 12, 13, 23, 123.
CREATE TABLE "ElFider" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "FiderType" INTEGER,
    "PoleCount" INTEGER,
    "ConnectionToPhase" INTEGER,
    "IsSafeAutomat" BOOLEAN,
    "SafeAutomat" INTEGER,
    "IsUzo" BOOLEAN,
    "Uzo" INTEGER,
    "IsKnifeSwitch" BOOLEAN,
    "KnifeSwitch" INTEGER,
    "IsSafeFuse" BOOLEAN,
    "SafeFuse" INTEGER,
    "IsStarter" BOOLEAN,
    "Starter" INTEGER,
    "IsFrequenceTransformer" BOOLEAN,
    "BlockParent" INTEGER,
    "BlockParent_index" INTEGER,
    "BoxParent" INTEGER,
    "BoxParent_index" INTEGER,
    "PanelParent" INTEGER,
    "PanelParent_index" INTEGER,
    "StandartBoardParent" INTEGER,
    "StandartBoardParent_index" INTEGER,
    "CasingParent" INTEGER,
    "CasingParent_index" INTEGER,
    "InputAprBoardParent" INTEGER,
    "InputAprBoardParent_index" INTEGER,
    "InputBusBoardParent" INTEGER,
    "InputBusBoardParent_index" INTEGER,
    "KpyParent" INTEGER,
    "KpyParent_index" INTEGER
);

-- Complete switchgear assemblies and their panels. A panel is a switchboard
-- record (idShield in the table TableNameShield); PurposeShield 0 line
-- panel, 1 input panel, 2 section panel.
CREATE TABLE "EKpy" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "CountShields" INTEGER,
    "CountInShield" INTEGER,
    "isSection" BOOLEAN,
    "isError" BOOLEAN,
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255)
);

CREATE TABLE "EShields" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "ShieldName" VARCHAR(255),
    "Parent_Kpy" INTEGER,
    "IndexShield" INTEGER,
    "IndexInShield" INTEGER,
    "idShield" INTEGER,
    "TableNameShield" VARCHAR(255),
    "PurposeShield" INTEGER,
    "isSectionShield" BOOLEAN
);

-- Consumers -----------------------------------------------------------------
-- NominalPower in kW (luminaires: W); Voltage in V; PowerCoef is cos(phi);
-- Efficiency a fraction; PhaseCount 1 or 3.

CREATE TABLE "ElDbEngine" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "NominalPower" DOUBLE,
    "PhaseCount" INTEGER,
    "StarterAndNominalCurrentRatio" DOUBLE,
    "Efficiency" DOUBLE,
    "PowerCoef" DOUBLE,
    "NominalRotationFrequencyStr" VARCHAR(255),
    "SynchronouslRotationFrequency" DOUBLE,
    "ActivateMomenToNominalMoment" DOUBLE,
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER
);

CREATE TABLE "MdbLighting" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "NominalPower" DOUBLE,
    "PowerCoef" DOUBLE,
    "LampCount" INTEGER,
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255),
    "LightLength" VARCHAR(255)
);

CREATE TABLE "MdbComplex" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "NominalPower" DOUBLE,
    "PhaseCount" INTEGER,
    "PowerCoef" DOUBLE,
    "StarterAndNominalCurrentRatio" DOUBLE,
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER
);

CREATE TABLE "ElHeater" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" DOUBLE,
    "NominalPower" DOUBLE,
    "PhaseCount" INTEGER,
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "SafeDegree" INTEGER,
    "Climate" INTEGER
);

-- Sockets; the program creates this table the same way in a base that lacks it.
CREATE TABLE "TWallPlug" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(255),
    "Series" VARCHAR(255),
    "Description" TEXT,
    "SpecDescription" VARCHAR(255),
    "DbDocument" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "Voltage" VARCHAR(255),
    "DbInom" VARCHAR(255),
    "SocketPartCount" INTEGER,
    "HasEarth" BOOLEAN,
    "DbInstType" INTEGER,
    "DbMaxThreadSection" VARCHAR(255),
    "Mass" VARCHAR(255),
    "Code" VARCHAR(255),
    "Height" VARCHAR(255),
    "Width" VARCHAR(255),
    "Depth" VARCHAR(255),
    "PhaseCount" INTEGER,
    "SafeDegree" INTEGER,
    "Climate" INTEGER,
    "OrderNumber" INTEGER,
    "FullName" VARCHAR(255)
);

-- Technological equipment of a project: copies of the items of the project's
-- technological list, field by field in the list's order. TypeEquipment
-- 1 motor, 2 heater, 3 complex load; StateWorkingEngine 1 continuous,
-- 2 intermittent duty; ConditionStarting 1 light, 2 heavy start.
CREATE TABLE "TechnoEquipment" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "idConsumerTable" INTEGER,
    "idText" VARCHAR(20),
    "Name" VARCHAR(20),
    "Description" VARCHAR(255),
    "SpecDescription" VARCHAR(255),
    "Note" VARCHAR(255),
    "Manufacturer" VARCHAR(255),
    "TypeEquipment" INTEGER,
    "MarkEquipment" VARCHAR(20),
    "Power" DOUBLE,
    "Voltage" DOUBLE,
    "CountPhase" INTEGER,
    "Cos" DOUBLE,
    "CosConsumer" DOUBLE,
    "Ku" DOUBLE,
    "Kpd" DOUBLE,
    "KIpyckEngine" DOUBLE,
    "PVEngine" DOUBLE,
    "StateWorkingEngine" INTEGER,
    "NominalRotationEngine" DOUBLE,
    "SynchronousRotationEngine" DOUBLE,
    "ActivateMomenToNominalMoment" DOUBLE,
    "KEngineMechanism" DOUBLE,
    "ConditionStarting" DOUBLE
);
