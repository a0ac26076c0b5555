-- Hand-written records of the normative base (Base/NormaBase.mdb): the
-- reference tables, the first records of each device table, the
-- switchboards with their feeders, the switchgear and the consumers. The
-- rating series (cables, wires, breakers, residual-current devices, fuses,
-- knife switches, transformers, motors, bars, bus ducts) are expanded from the tables
-- of dist/sql/catalogue/*.sql, run after this file; records named here are
-- not made again there. dist/sql/SOURCES.md says where the numbers come from.

-- Reference tables
INSERT INTO "ClimateTable" ("id", "Climate", "Description") VALUES
    (1, 'УХЛ4', 'Умеренный и холодный климат, помещения с искусственно регулируемым климатом'),
    (2, 'УХЛ3', 'Умеренный и холодный климат, закрытые помещения без регулирования климата'),
    (3, 'У3', 'Умеренный климат, закрытые помещения без регулирования климата'),
    (4, 'У2', 'Умеренный климат, под навесом'),
    (5, 'У1', 'Умеренный климат, на открытом воздухе');

INSERT INTO "SafeDegree" ("id", "Degree", "Description") VALUES
    (1, 'IP20', 'Защита от твёрдых тел размером более 12,5 мм, от воды защиты нет'),
    (2, 'IP31', 'Защита от тел более 2,5 мм и от вертикально падающих капель'),
    (3, 'IP44', 'Защита от тел более 1 мм и от брызг'),
    (4, 'IP54', 'Защита от пыли и от брызг'),
    (5, 'IP65', 'Пыленепроницаемое исполнение, защита от водяных струй');

INSERT INTO "CurrentScale" ("id", "Scale", "Description") VALUES
    (1, '6/10/16/20/25/32/40/50/63', 'Модульные автоматические выключатели до 63 А'),
    (2, '80/100/125/160/200/250', 'Автоматические выключатели в литом корпусе до 250 А'),
    (3, '16/25/40/63', 'Номинальные токи УЗО'),
    (4, '2/4/6/10/16/20/25/32/40/50/63/80/100/125/160', 'Плавкие вставки gG'),
    (5, '100/160/250/400/630/1000', 'Рубильники'),
    (6, '9/12/18/25/32/40', 'Пускатели, категория АС-3'),
    (7, '80/100/125', 'Модульные автоматические выключатели 80-125 А'),
    (8, '250/320/400', 'Автоматические выключатели в литом корпусе до 400 А'),
    (9, '400/500/630', 'Автоматические выключатели в литом корпусе до 630 А'),
    (10, '630/800/1000', 'Автоматические выключатели до 1000 А'),
    (11, '1000/1250/1600', 'Автоматические выключатели до 1600 А'),
    (12, '200/250/315/400/500/630', 'Плавкие вставки gG 200-630 А'),
    (13, '80/100', 'Номинальные токи УЗО 80-100 А');

INSERT INTO "CurrentScaleUzo" ("id", "Scale", "Description") VALUES
    (1, 10.0, 'Защита от прямого прикосновения в ванных комнатах'),
    (2, 30.0, 'Защита людей от поражения электрическим током'),
    (3, 100.0, 'Защита групп электроприёмников'),
    (4, 300.0, 'Противопожарная защита');

INSERT INTO "CurrentKratnostScaleKz" ("id", "Scale", "Description") VALUES
    (1, 3.0, 'Кратность 3'),
    (2, 5.0, 'Кратность 5'),
    (3, 7.0, 'Кратность 7'),
    (4, 10.0, 'Кратность 10'),
    (5, 12.0, 'Кратность 12');

INSERT INTO "CurrentScaleKz" ("id", "Scale", "Description") VALUES
    (1, 250.0, NULL),
    (2, 400.0, NULL),
    (3, 630.0, NULL),
    (4, 1000.0, NULL),
    (5, 1600.0, NULL),
    (6, 2500.0, NULL);

INSERT INTO "CurrentTypeScaleKz" ("id", "ScaleType", "Scale", "Description") VALUES
    (1, 'B', 5.0, 'Характеристика B: мгновенное срабатывание при 3-5 Iн, принята верхняя граница'),
    (2, 'C', 10.0, 'Характеристика C: мгновенное срабатывание при 5-10 Iн, принята верхняя граница'),
    (3, 'D', 20.0, 'Характеристика D: мгновенное срабатывание при 10-20 Iн, принята верхняя граница');

-- Switching devices
INSERT INTO "ElAutomat" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "NominalCurrent", "CurrentChoice", "K_Pic", "DbPoleCountEnum", "ActiveResistance", "InductiveResistance", "UnlinkTime", "ChoiceType", "CurrentReleaseScale", "CurScale", "MaxCommutation", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'ВА 1P C16', 'Модульные', 'Модульный автоматический выключатель, 1 полюс(а), характеристика C, 4,5 кА', 'Выключатель автоматический 1P C16 А', NULL, NULL, 220.0, 16.0, 16.0, 1.4, 1, 7.0, 4.5, NULL, 2, 2, 1, '25', '0,12', NULL, 1, 1, '85', '18', '78'),
    (2, 'ВА 1P C25', 'Модульные', 'Модульный автоматический выключатель, 1 полюс(а), характеристика C, 4,5 кА', 'Выключатель автоматический 1P C25 А', NULL, NULL, 220.0, 25.0, 25.0, 1.4, 1, 7.0, 4.5, NULL, 2, 2, 1, '25', '0,12', NULL, 1, 1, '85', '18', '78'),
    (3, 'ВА 1P C32', 'Модульные', 'Модульный автоматический выключатель, 1 полюс(а), характеристика C, 4,5 кА', 'Выключатель автоматический 1P C32 А', NULL, NULL, 220.0, 32.0, 32.0, 1.4, 1, 7.0, 4.5, NULL, 2, 2, 1, '25', '0,12', NULL, 1, 1, '85', '18', '78'),
    (4, 'ВА 3P C16', 'Модульные', 'Модульный автоматический выключатель, 3 полюс(а), характеристика C, 4,5 кА', 'Выключатель автоматический 3P C16 А', NULL, NULL, 380.0, 16.0, 16.0, 1.4, 3, 7.0, 4.5, NULL, 2, 2, 1, '25', '0,37', NULL, 1, 1, '85', '54', '78'),
    (5, 'ВА 3P C25', 'Модульные', 'Модульный автоматический выключатель, 3 полюс(а), характеристика C, 4,5 кА', 'Выключатель автоматический 3P C25 А', NULL, NULL, 380.0, 25.0, 25.0, 1.4, 3, 7.0, 4.5, NULL, 2, 2, 1, '25', '0,37', NULL, 1, 1, '85', '54', '78'),
    (6, 'ВА 3P C40', 'Модульные', 'Модульный автоматический выключатель, 3 полюс(а), характеристика C, 4,5 кА', 'Выключатель автоматический 3P C40 А', NULL, NULL, 380.0, 40.0, 40.0, 1.4, 3, 7.0, 4.5, NULL, 2, 2, 1, '25', '0,37', NULL, 1, 1, '85', '54', '78'),
    (7, 'ВА 3P C63', 'Модульные', 'Модульный автоматический выключатель, 3 полюс(а), характеристика C, 4,5 кА', 'Выключатель автоматический 3P C63 А', NULL, NULL, 380.0, 63.0, 63.0, 1.4, 3, 3.5, 2.0, NULL, 2, 2, 1, '25', '0,37', NULL, 1, 1, '85', '54', '78'),
    (8, 'ВА 1P B16', 'Модульные', 'Модульный автоматический выключатель, 1 полюс(а), характеристика B, 4,5 кА', 'Выключатель автоматический 1P B16 А', NULL, NULL, 220.0, 16.0, 16.0, 1.4, 1, 7.0, 4.5, NULL, 2, 1, 1, '25', '0,12', NULL, 1, 1, '85', '18', '78'),
    (9, 'ВА 3P D25', 'Модульные', 'Модульный автоматический выключатель, 3 полюс(а), характеристика D, 6 кА', 'Выключатель автоматический 3P D25 А', NULL, NULL, 380.0, 25.0, 25.0, 1.4, 3, 7.0, 4.5, NULL, 2, 3, 1, '25', '0,37', NULL, 1, 1, '85', '54', '78'),
    (10, 'ВА 3P 160А', 'В литом корпусе', 'Автоматический выключатель в литом корпусе, электромагнитный расцепитель 10 Iн, 25 кА', 'Выключатель автоматический 3P 160 А', NULL, NULL, 380.0, 160.0, 160.0, 1.4, 3, 1.1, 0.5, NULL, 0, 4, 2, '95', '1,8', NULL, 1, 1, '130', '105', '70'),
    (11, 'ВА 3P 250А', 'В литом корпусе', 'Автоматический выключатель в литом корпусе, электромагнитный расцепитель 2500 А, 35 кА', 'Выключатель автоматический 3P 250 А', NULL, NULL, 380.0, 250.0, 250.0, 1.4, 3, 0.65, 0.17, NULL, 1, 6, 2, '150', '2,4', NULL, 1, 1, '165', '105', '86');

INSERT INTO "ElUzo" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "NominalCurrent", "CurrentChoice", "K_Pic", "DbPoleCountEnum", "ActiveResistance", "InductiveResistance", "UnlinkTime", "ChoiceType", "CurrentReleaseScale", "CurScale", "MultiplicityScale", "MaxCommutation", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'АВДТ 2P C25/30', 'Модульные', 'Автоматический выключатель дифференциального тока, 2 полюса, характеристика C, 6 кА', 'Автоматический выключатель дифференциального тока 2P C25 30 мА', NULL, NULL, 220.0, 25.0, 25.0, 1.4, 2, 7.0, 4.5, NULL, 2, 2, 3, 2, '25', '0,25', NULL, 1, 1, '85', '36', '78'),
    (2, 'АВДТ 2P C40/30', 'Модульные', 'Автоматический выключатель дифференциального тока, 2 полюса, характеристика C, 6 кА', 'Автоматический выключатель дифференциального тока 2P C40 30 мА', NULL, NULL, 220.0, 40.0, 40.0, 1.4, 2, 7.0, 4.5, NULL, 2, 2, 3, 2, '25', '0,25', NULL, 1, 1, '85', '36', '78'),
    (3, 'АВДТ 4P C40/30', 'Модульные', 'Автоматический выключатель дифференциального тока, 4 полюса, характеристика C, 6 кА', 'Автоматический выключатель дифференциального тока 4P C40 30 мА', NULL, NULL, 380.0, 40.0, 40.0, 1.4, 4, 7.0, 4.5, NULL, 2, 2, 3, 2, '25', '0,45', NULL, 1, 1, '85', '72', '78'),
    (4, 'АВДТ 4P C63/100', 'Модульные', 'Автоматический выключатель дифференциального тока, 4 полюса, характеристика C, 6 кА', 'Автоматический выключатель дифференциального тока 4P C63 100 мА', NULL, NULL, 380.0, 63.0, 63.0, 1.4, 4, 3.5, 2.0, NULL, 2, 2, 3, 3, '25', '0,45', NULL, 1, 1, '85', '72', '78'),
    (5, 'АВДТ 4P C63/300', 'Модульные', 'Автоматический выключатель дифференциального тока, 4 полюса, характеристика C, 6 кА', 'Автоматический выключатель дифференциального тока 4P C63 300 мА', NULL, NULL, 380.0, 63.0, 63.0, 1.4, 4, 3.5, 2.0, NULL, 2, 2, 3, 4, '25', '0,45', NULL, 1, 1, '85', '72', '78'),
    (6, 'АВДТ 2P C16/10', 'Модульные', 'Автоматический выключатель дифференциального тока, 2 полюса, характеристика C, 6 кА', 'Автоматический выключатель дифференциального тока 2P C16 10 мА', NULL, NULL, 220.0, 16.0, 16.0, 1.4, 2, 7.0, 4.5, NULL, 2, 2, 3, 1, '25', '0,25', NULL, 1, 1, '85', '36', '78');

INSERT INTO "ElKnifeSwitch" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "NominalCurrent", "CurrentChoice", "K_Pic", "DbPoleCountEnum", "ActiveResistance", "InductiveResistance", "ChoiceType", "CurrentReleaseScale", "CurScale", "MaxCommutation", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'Руб. 3P 100А', 'Рубильники', 'Рубильник 3P 100 А, 3 полюс(а)', 'Рубильник 3P 100 А', NULL, NULL, 380.0, 100.0, 100.0, NULL, 3, 0.5, NULL, NULL, NULL, 5, NULL, '1,3', NULL, 1, 1, '180', '110', '100'),
    (2, 'Руб. 3P 250А', 'Рубильники', 'Рубильник 3P 250 А, 3 полюс(а)', 'Рубильник 3P 250 А', NULL, NULL, 380.0, 250.0, 250.0, NULL, 3, 0.4, NULL, NULL, NULL, 5, NULL, '2,9', NULL, 1, 1, '250', '150', '150'),
    (3, 'Руб. 3P 400А', 'Рубильники', 'Рубильник 3P 400 А, 3 полюс(а)', 'Рубильник 3P 400 А', NULL, NULL, 380.0, 400.0, 400.0, NULL, 3, 0.2, NULL, NULL, NULL, 5, NULL, '4,8', NULL, 1, 1, '300', '200', '170'),
    (4, 'Руб. 3P 630А', 'Рубильники', 'Рубильник 3P 630 А, 3 полюс(а)', 'Рубильник 3P 630 А', NULL, NULL, 380.0, 630.0, 630.0, NULL, 3, 0.15, NULL, NULL, NULL, 5, NULL, '8,5', NULL, 1, 1, '340', '260', '210'),
    (5, 'ВН 1P 32А', 'Выключатели нагрузки', 'Выключатель нагрузки 1P 32 А, 1 полюс(а)', 'Выключатель нагрузки 1P 32 А', NULL, NULL, 220.0, 32.0, 32.0, NULL, 1, 0.5, NULL, NULL, NULL, 1, NULL, '0,1', NULL, 1, 1, '85', '18', '78'),
    (6, 'ВН 4P 63А', 'Выключатели нагрузки', 'Выключатель нагрузки 4P 63 А, 4 полюс(а)', 'Выключатель нагрузки 4P 63 А', NULL, NULL, 380.0, 63.0, 63.0, NULL, 4, 0.5, NULL, NULL, NULL, 1, NULL, '0,4', NULL, 1, 1, '85', '72', '78');

INSERT INTO "ElFuze" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "NominalCurrent", "CurrentChoice", "K_Pic", "DbPoleCountEnum", "ActiveResistance", "InductiveResistance", "UnlinkTime", "ChoiceType", "CurrentReleaseScale", "CurScale", "MaxCommutation", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'Пред. gG 25А', 'Плавкие', 'Предохранитель с плавкой вставкой gG 25 А, 500 В, 100 кА', 'Предохранитель плавкий gG 25 А', NULL, NULL, 380.0, 25.0, 25.0, 2.5, 1, NULL, NULL, NULL, NULL, NULL, 4, NULL, '0,3', NULL, 1, 1, NULL, NULL, NULL),
    (2, 'Пред. gG 40А', 'Плавкие', 'Предохранитель с плавкой вставкой gG 40 А, 500 В, 100 кА', 'Предохранитель плавкий gG 40 А', NULL, NULL, 380.0, 40.0, 40.0, 2.5, 1, NULL, NULL, NULL, NULL, NULL, 4, NULL, '0,3', NULL, 1, 1, NULL, NULL, NULL),
    (3, 'Пред. gG 63А', 'Плавкие', 'Предохранитель с плавкой вставкой gG 63 А, 500 В, 100 кА', 'Предохранитель плавкий gG 63 А', NULL, NULL, 380.0, 63.0, 63.0, 2.5, 1, NULL, NULL, NULL, NULL, NULL, 4, NULL, '0,3', NULL, 1, 1, NULL, NULL, NULL),
    (4, 'Пред. gG 100А', 'Плавкие', 'Предохранитель с плавкой вставкой gG 100 А, 500 В, 100 кА', 'Предохранитель плавкий gG 100 А', NULL, NULL, 380.0, 100.0, 100.0, 2.5, 1, NULL, NULL, NULL, NULL, NULL, 4, NULL, '0,3', NULL, 1, 1, NULL, NULL, NULL),
    (5, 'Пред. gG 160А', 'Плавкие', 'Предохранитель с плавкой вставкой gG 160 А, 500 В, 120 кА', 'Предохранитель плавкий gG 160 А', NULL, NULL, 380.0, 160.0, 160.0, 2.5, 1, NULL, NULL, NULL, NULL, NULL, 4, NULL, '0,3', NULL, 1, 1, NULL, NULL, NULL);

INSERT INTO "ElStarter" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "NominalCurrent", "ActiveResistance", "InductiveResistance", "CurScale", "MaxCommutation", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'Пускатель электромагнитный 25 А', 'Пускатели', 'Пускатель электромагнитный, категория АС-3, катушка 230 В', 'Пускатель электромагнитный 25 А', NULL, NULL, 380.0, 25.0, NULL, NULL, 6, '10', '0,4', NULL, 1, 1, '82', '45', '95'),
    (2, 'Пускатель электромагнитный 40 А', 'Пускатели', 'Пускатель электромагнитный, категория АС-3, катушка 230 В', 'Пускатель электромагнитный 40 А', NULL, NULL, 380.0, 40.0, NULL, NULL, 6, '16', '0,9', NULL, 1, 1, '122', '56', '113');

-- Conductors
INSERT INTO "ElWireIsolationMaterial" ("id", "Name", "Description") VALUES
    (1, 'Поливинилхлоридный пластикат', NULL),
    (2, 'Сшитый полиэтилен', NULL),
    (3, 'Резина', NULL);

INSERT INTO "ElWireMark" ("id", "markName", "markDescription", "higherPermTemp", "lowerPermTemp", "WireArmor", "isolationMaterialId", "materialId", "Voltage") VALUES
    (1, 'ВВГнг', 'Кабель силовой с медными жилами в изоляции и оболочке из ПВХ пластиката, не распространяющий горение', 70, -50, 0, 1, 1, 1.0),
    (2, 'АВВГ', 'Кабель силовой с алюминиевыми жилами в изоляции и оболочке из ПВХ пластиката', 70, -50, 0, 1, 2, 1.0),
    (3, 'ПВ1', 'Провод с медной жилой в изоляции из ПВХ пластиката', 70, -50, 0, 1, 1, 0.45),
    (4, 'ВБбШв', 'Кабель силовой с медными жилами в изоляции из ПВХ, бронированный', 70, -50, 1, 1, 1, 1.0),
    (5, 'ВВГнг-LS', 'Кабель силовой с медными жилами в изоляции и оболочке из ПВХ пластиката пониженной пожарной опасности с низким дымо- и газовыделением', 70, -50, 0, 1, 1, 1.0),
    (6, 'ВВГ', 'Кабель силовой с медными жилами в изоляции и оболочке из ПВХ пластиката', 70, -50, 0, 1, 1, 1.0),
    (7, 'АВБбШв', 'Кабель силовой с алюминиевыми жилами в изоляции из ПВХ, бронированный', 70, -50, 1, 1, 2, 1.0),
    (8, 'ПВ3', 'Провод с гибкой медной жилой в изоляции из ПВХ пластиката', 70, -50, 0, 1, 1, 0.45),
    (9, 'АПВ', 'Провод с алюминиевой жилой в изоляции из ПВХ пластиката', 70, -50, 0, 1, 2, 0.45);

INSERT INTO "EBus" ("id", "Name", "Description", "SpecDescription", "Note", "Manufacturer", "PossibleLongCurrent", "AmountVeins", "SectionVein", "CountAndSection", "ActiveResistanceMain", "ReactiveResistanceMain", "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ", "Mass", "Code", "Height", "Width", "Depth") VALUES
    (1, 'Шина алюминиевая 40х4', 'Шина алюминиевая прямоугольная 40х4 мм, одна полоса на фазу', 'Шина алюминиевая 40х4', NULL, NULL, 480, 1, 160.0, '40х4', 0.1762, 0.2, 0.1762, 0.2, -1.0, NULL, NULL, NULL, NULL, NULL),
    (2, 'Шина алюминиевая 50х5', 'Шина алюминиевая прямоугольная 50х5 мм, одна полоса на фазу', 'Шина алюминиевая 50х5', NULL, NULL, 665, 1, 250.0, '50х5', 0.1128, 0.2, 0.1128, 0.2, -1.0, NULL, NULL, NULL, NULL, NULL),
    (3, 'Шина алюминиевая 60х6', 'Шина алюминиевая прямоугольная 60х6 мм, одна полоса на фазу', 'Шина алюминиевая 60х6', NULL, NULL, 870, 1, 360.0, '60х6', 0.0783, 0.2, 0.0783, 0.2, -1.0, NULL, NULL, NULL, NULL, NULL);

-- Transformers
INSERT INTO "ElTransformer" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Power", "HighVoltage", "LowVoltage", "LossCastratedMove", "LossShortCircuit", "KzPower", "CurrentCastratedMove", "ActiveResistanceDirect", "ReactiveResistanceDirect", "ActiveResistanceNull", "ReactiveResistanceNull", "FullResistanceTransformer", "ConnectingScheme", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'ТМГ-250/10/0,4 Y/Yн-0', 'ТМГ', 'Трансформатор масляный герметичный 250 кВ*А, 10/0,4 кВ, схема Y/Yн-0', 'Трансформатор ТМГ-250/10/0,4 Y/Yн-0', NULL, NULL, 250.0, 10.0, 0.4, 0.74, 3.7, 4.5, 2.3, 9.4, 27.2, 96.5, 235.9, 104.12, 1, NULL, NULL, NULL, 5, NULL, NULL, NULL),
    (2, 'ТМГ-400/10/0,4 Y/Yн-0', 'ТМГ', 'Трансформатор масляный герметичный 400 кВ*А, 10/0,4 кВ, схема Y/Yн-0', 'Трансформатор ТМГ-400/10/0,4 Y/Yн-0', NULL, NULL, 400.0, 10.0, 0.4, 0.95, 5.5, 4.5, 2.1, 5.5, 17.1, 55.6, 148.7, 64.88, 1, NULL, NULL, NULL, 5, NULL, NULL, NULL),
    (3, 'ТМГ-400/10/0,4 Д/Yн-11', 'ТМГ', 'Трансформатор масляный герметичный 400 кВ*А, 10/0,4 кВ, схема Д/Yн-11', 'Трансформатор ТМГ-400/10/0,4 Д/Yн-11', NULL, NULL, 400.0, 10.0, 0.4, 0.95, 5.5, 4.5, 2.1, 5.5, 17.1, 5.5, 17.1, 17.96, 0, NULL, NULL, NULL, 5, NULL, NULL, NULL),
    (4, 'ТМГ-630/10/0,4 Д/Yн-11', 'ТМГ', 'Трансформатор масляный герметичный 630 кВ*А, 10/0,4 кВ, схема Д/Yн-11', 'Трансформатор ТМГ-630/10/0,4 Д/Yн-11', NULL, NULL, 630.0, 10.0, 0.4, 1.31, 7.6, 5.5, 2.0, 3.1, 13.6, 3.1, 13.6, 13.95, 0, NULL, NULL, NULL, 5, NULL, NULL, NULL),
    (5, 'ТМГ-1000/10/0,4 Д/Yн-11', 'ТМГ', 'Трансформатор масляный герметичный 1000 кВ*А, 10/0,4 кВ, схема Д/Yн-11', 'Трансформатор ТМГ-1000/10/0,4 Д/Yн-11', NULL, NULL, 1000.0, 10.0, 0.4, 2.45, 10.8, 5.5, 1.4, 1.7, 8.6, 1.7, 8.6, 8.77, 0, NULL, NULL, NULL, 5, NULL, NULL, NULL);

-- Switchboards
INSERT INTO "ElBox" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "Inom", "StrikingKz", "HasABP", "isError", "isErrorInFider", "MaxCommutation", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'ЯРП-100', 'ЯРП', 'Ящик с рубильником и предохранителями на 100 А', 'Ящик ЯРП-100', NULL, NULL, 380.0, 100.0, 10.0, 0, 0, 0, NULL, NULL, NULL, 2, 1, '500', '300', '200'),
    (2, 'ЯРП-250', 'ЯРП', 'Ящик с рубильником и предохранителями на 250 А', 'Ящик ЯРП-250', NULL, NULL, 380.0, 250.0, 15.0, 0, 0, 0, NULL, NULL, NULL, 2, 1, '650', '400', '250'),
    (3, 'ЯВЗ-63', 'ЯВЗ', 'Ящик с вводным рубильником и автоматическим выключателем', 'Ящик ЯВЗ-63', NULL, NULL, 380.0, 100.0, 10.0, 0, 0, 0, NULL, NULL, NULL, 2, 1, '500', '300', '200');

INSERT INTO "ElBlockBoard" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "Inom", "StrikingKz", "HasABP", "isError", "isErrorInFider", "MaxCommutation", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'БПВ-100', 'БПВ', 'Блок с рубильником и предохранителями', 'Щит БПВ-100', NULL, NULL, 380.0, 100.0, 10.0, 0, 0, 0, NULL, NULL, NULL, 2, 1, '400', '300', '200'),
    (2, 'БАВ-63', 'БАВ', 'Блок с автоматическими выключателями', 'Щит БАВ-63', NULL, NULL, 380.0, 63.0, 6.0, 0, 0, 0, NULL, NULL, NULL, 2, 1, '400', '300', '200');

INSERT INTO "ElDistPanel" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "Inom", "StrikingKz", "HasABP", "isError", "isErrorInFider", "MaxCommutation", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'ЩО70-1-01', 'ЩО70', 'Панель линейная, ввод рубильником 400 А, четыре линии 160 А', 'Щит ЩО70-1-01', NULL, NULL, 380.0, 400.0, 25.0, 0, 0, 0, NULL, NULL, NULL, 1, 1, '2200', '800', '600'),
    (2, 'ЩО70-1-02', 'ЩО70', 'Панель линейная, ввод рубильником 400 А, две линии 250 А и две 160 А', 'Щит ЩО70-1-02', NULL, NULL, 380.0, 400.0, 25.0, 0, 0, 0, NULL, NULL, NULL, 1, 1, '2200', '800', '600'),
    (3, 'ЩО70-2-01', 'ЩО70', 'Панель секционная: секционный рубильник 400 А, три линии 160 А', 'Щит ЩО70-2-01', NULL, NULL, 380.0, 400.0, 25.0, 0, 0, 1, NULL, NULL, NULL, 1, 1, '2200', '800', '600');

INSERT INTO "ElCasing" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "Inom", "StrikingKz", "HasABP", "isError", "isErrorInFider", "MaxCommutation", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'ЩРн-12', 'ЩРн', 'Щит распределительный навесной, 12 модулей', 'Щит ЩРн-12', NULL, NULL, 380.0, 40.0, 4.5, 0, 0, 0, NULL, NULL, NULL, 2, 1, '300', '220', '120'),
    (2, 'ЩРн-24', 'ЩРн', 'Щит распределительный навесной, 24 модуля, группы розеток через УЗО', 'Щит ЩРн-24', NULL, NULL, 380.0, 63.0, 4.5, 0, 0, 0, NULL, NULL, NULL, 2, 1, '400', '300', '120'),
    (3, 'ЩРв-36', 'ЩРв', 'Щит распределительный встраиваемый, 36 модулей', 'Щит ЩРв-36', NULL, NULL, 380.0, 63.0, 4.5, 0, 0, 0, NULL, NULL, NULL, 2, 1, '500', '320', '120');

INSERT INTO "ElStandartDistrBoard" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "Inom", "StrikingKz", "HasABP", "isError", "isErrorInFider", "MaxCommutation", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'ПР8501-054', 'ПР8501', 'Шкаф распределительный, ввод автоматическим выключателем 160 А', 'Щит ПР8501-054', NULL, NULL, 380.0, 160.0, 25.0, 0, 0, 0, NULL, NULL, NULL, 2, 1, '1200', '600', '350'),
    (2, 'ПР8501-101', 'ПР8501', 'Шкаф распределительный, ввод автоматическим выключателем 250 А', 'Щит ПР8501-101', NULL, NULL, 380.0, 250.0, 35.0, 0, 0, 0, NULL, NULL, NULL, 2, 1, '1700', '600', '400');

INSERT INTO "ElInputAprBoard" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "Inom", "StrikingKz", "HasABP", "isError", "isErrorInFider", "IsRecator1", "IsRecator2", "_isOutput1", "_isOutput2", "_isOutput3", "_isOutput4", "MaxCommutation", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'ШВР-АВР-250', 'ШВР', 'Шкаф вводной с автоматическим включением резерва, два ввода 250 А, секционный выключатель 250 А', 'Щит ШВР-АВР-250', NULL, NULL, 380.0, 250.0, 25.0, 1, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, 2, 1, '1800', '800', '450'),
    (2, 'ШВР-АВР-400', 'ШВР', 'Шкаф вводной с автоматическим включением резерва, два ввода 400 А, секционный рубильник 400 А', 'Щит ШВР-АВР-400', NULL, NULL, 380.0, 400.0, 25.0, 1, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, 2, 1, '2000', '800', '600');

INSERT INTO "ElInputBusBoard" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "Inom", "StrikingKz", "HasABP", "isError", "isErrorInFider", "MaxCommutation", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth") VALUES
    (1, 'ШВШ-630', 'ШВШ', 'Шкаф вводной шинный, рубильник 630 А', 'Щит ШВШ-630', NULL, NULL, 380.0, 630.0, 35.0, 0, 0, 0, NULL, NULL, NULL, 1, 1, '2000', '800', '600'),
    (2, 'ШВШ-400', 'ШВШ', 'Шкаф вводной шинный, рубильник 400 А', 'Щит ШВШ-400', NULL, NULL, 380.0, 400.0, 25.0, 0, 0, 0, NULL, NULL, NULL, 1, 1, '2000', '800', '600');

-- Complete switchgear: an input panel and two line panels
INSERT INTO "EKpy" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "CountShields", "CountInShield", "isSection", "isError", "Mass", "Code") VALUES
    (1, 'КРУ-0,4 ввод и две линии', 'КРУ-0,4', 'Комплектное распределительное устройство: вводная панель и две линейные', 'КРУ-0,4 ввод и две линии', NULL, NULL, 3, 1, 0, 0, NULL, NULL);

INSERT INTO "EShields" ("id", "ShieldName", "Parent_Kpy", "IndexShield", "IndexInShield", "idShield", "TableNameShield", "PurposeShield", "isSectionShield") VALUES
    (1, 'ШВШ-630', 1, 0, 0, 1, 'ElInputBusBoard', 1, 0),
    (2, 'ЩО70-1-01', 1, 1, -1, 1, 'ElDistPanel', 0, 0),
    (3, 'ЩО70-1-02', 1, 2, -1, 2, 'ElDistPanel', 0, 0);

-- Feeders of the switchboards above
INSERT INTO "ElFider" ("id", "Name", "FiderType", "PoleCount", "ConnectionToPhase", "IsSafeAutomat", "SafeAutomat", "IsUzo", "Uzo", "IsKnifeSwitch", "KnifeSwitch", "IsSafeFuse", "SafeFuse", "IsStarter", "Starter", "IsFrequenceTransformer", "BlockParent", "BlockParent_index", "BoxParent", "BoxParent_index", "PanelParent", "PanelParent_index", "StandartBoardParent", "StandartBoardParent_index", "CasingParent", "CasingParent_index", "InputAprBoardParent", "InputAprBoardParent_index", "InputBusBoardParent", "InputBusBoardParent_index", "KpyParent", "KpyParent_index") VALUES
    (1, 'Вводной: Руб. 3P 100А', 1, 3, 123, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, NULL, 1, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (2, 'Отходящий: Пред. gG 63А', 2, 3, 123, 0, 0, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, NULL, 1, 1, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (3, 'Вводной: Руб. 3P 250А', 1, 3, 123, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, NULL, 2, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (4, 'Отходящий: Пред. gG 160А', 2, 3, 123, 0, 0, 0, 0, 0, 0, 1, 5, 0, 0, 0, 0, NULL, 2, 1, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (5, 'Вводной: Руб. 3P 100А', 1, 3, 123, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, NULL, 3, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (6, 'Отходящий: ВА 3P C63', 2, 3, 123, 1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 3, 1, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (7, 'Вводной: Руб. 3P 100А', 1, 3, 123, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (8, 'Отходящий: Пред. gG 63А', 2, 3, 123, 0, 0, 0, 0, 0, 0, 1, 3, 0, 0, 0, 1, 1, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (9, 'Отходящий: Пред. gG 63А', 2, 3, 123, 0, 0, 0, 0, 0, 0, 1, 3, 0, 0, 0, 1, 2, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (10, 'Вводной: ВА 3P C63', 1, 3, 123, 1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (11, 'Отходящий: ВА 3P C25', 2, 3, 123, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (12, 'Отходящий: ВА 3P C25', 2, 3, 123, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (13, 'Вводной: Руб. 3P 400А', 1, 3, 123, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 1, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (14, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 1, 1, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (15, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 1, 2, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (16, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 1, 3, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (17, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 1, 4, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (18, 'Вводной: Руб. 3P 400А', 1, 3, 123, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 2, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (19, 'Отходящий: ВА 3P 250А', 2, 3, 123, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 2, 1, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (20, 'Отходящий: ВА 3P 250А', 2, 3, 123, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 2, 2, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (21, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 2, 3, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (22, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 2, 4, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (23, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 3, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (24, 'Секционный: Руб. 3P 400А', 3, 3, 123, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 3, 1, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (25, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 3, 2, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (26, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 3, 3, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (27, 'Вводной: ВА 3P C40', 1, 3, 123, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 0, 0, NULL, 0, NULL, 0, NULL),
    (28, 'Отходящий: ВА 1P C16', 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 1, 0, NULL, 0, NULL, 0, NULL),
    (29, 'Отходящий: ВА 1P C16', 2, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 2, 0, NULL, 0, NULL, 0, NULL),
    (30, 'Отходящий: ВА 1P C16', 2, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 3, 0, NULL, 0, NULL, 0, NULL),
    (31, 'Отходящий: ВА 1P C25', 2, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 4, 0, NULL, 0, NULL, 0, NULL),
    (32, 'Отходящий: ВА 1P C25', 2, 1, 2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 5, 0, NULL, 0, NULL, 0, NULL),
    (33, 'Отходящий: ВА 1P C25', 2, 1, 3, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 6, 0, NULL, 0, NULL, 0, NULL),
    (34, 'Вводной: ВА 3P C63', 1, 3, 123, 1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 0, 0, NULL, 0, NULL, 0, NULL),
    (35, 'Отходящий: ВА 1P C16', 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 1, 0, NULL, 0, NULL, 0, NULL),
    (36, 'Отходящий: ВА 1P C16', 2, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 2, 0, NULL, 0, NULL, 0, NULL),
    (37, 'Отходящий: ВА 1P C16', 2, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 3, 0, NULL, 0, NULL, 0, NULL),
    (38, 'Отходящий: ВА 1P C25 + АВДТ 2P C25/30', 2, 1, 1, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 4, 0, NULL, 0, NULL, 0, NULL),
    (39, 'Отходящий: ВА 1P C25 + АВДТ 2P C25/30', 2, 1, 2, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 5, 0, NULL, 0, NULL, 0, NULL),
    (40, 'Отходящий: ВА 1P C25 + АВДТ 2P C25/30', 2, 1, 3, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 6, 0, NULL, 0, NULL, 0, NULL),
    (41, 'Отходящий: ВА 3P C16', 2, 3, 123, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 7, 0, NULL, 0, NULL, 0, NULL),
    (42, 'Вводной: ВН 4P 63А', 1, 3, 123, 0, 0, 0, 0, 1, 6, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 3, 0, 0, NULL, 0, NULL, 0, NULL),
    (43, 'Отходящий: ВА 1P C16', 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 3, 1, 0, NULL, 0, NULL, 0, NULL),
    (44, 'Отходящий: ВА 1P C16', 2, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 3, 2, 0, NULL, 0, NULL, 0, NULL),
    (45, 'Отходящий: ВА 1P C16', 2, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 3, 3, 0, NULL, 0, NULL, 0, NULL),
    (46, 'Отходящий: ВА 1P C16', 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 3, 4, 0, NULL, 0, NULL, 0, NULL),
    (47, 'Отходящий: ВА 1P C16', 2, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 3, 5, 0, NULL, 0, NULL, 0, NULL),
    (48, 'Отходящий: ВА 1P C16', 2, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 3, 6, 0, NULL, 0, NULL, 0, NULL),
    (49, 'Отходящий: ВА 1P C32', 2, 1, 1, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 3, 7, 0, NULL, 0, NULL, 0, NULL),
    (50, 'Отходящий: ВА 1P C32', 2, 1, 2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 3, 8, 0, NULL, 0, NULL, 0, NULL),
    (51, 'Отходящий: ВА 1P C32', 2, 1, 3, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 3, 9, 0, NULL, 0, NULL, 0, NULL),
    (52, 'Отходящий: АВДТ 4P C40/30', 2, 3, 123, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 3, 10, 0, NULL, 0, NULL, 0, NULL),
    (53, 'Вводной: ВА 3P 160А', 1, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 1, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (54, 'Отходящий: ВА 3P C25', 2, 3, 123, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 1, 1, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (55, 'Отходящий: ВА 3P C25', 2, 3, 123, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 1, 2, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (56, 'Отходящий: ВА 3P C25', 2, 3, 123, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 1, 3, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (57, 'Отходящий: ВА 3P C25', 2, 3, 123, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 1, 4, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (58, 'Отходящий: ВА 3P C25', 2, 3, 123, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 1, 5, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (59, 'Отходящий: ВА 3P C25', 2, 3, 123, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 1, 6, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (60, 'Вводной: ВА 3P 250А', 1, 3, 123, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (61, 'Отходящий: ВА 3P C40', 2, 3, 123, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 1, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (62, 'Отходящий: ВА 3P C40', 2, 3, 123, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 2, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (63, 'Отходящий: ВА 3P C40', 2, 3, 123, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 3, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (64, 'Отходящий: ВА 3P C40', 2, 3, 123, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 4, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (65, 'Отходящий: ВА 3P C40', 2, 3, 123, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 5, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (66, 'Отходящий: ВА 3P C40', 2, 3, 123, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 6, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (67, 'Отходящий: ВА 1P C16', 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 7, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (68, 'Отходящий: ВА 1P C16', 2, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 8, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (69, 'Отходящий: ВА 1P C16', 2, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 9, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (70, 'Отходящий: ВА 1P C16', 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 10, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (71, 'Отходящий: ВА 1P C16', 2, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 11, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (72, 'Отходящий: ВА 1P C16', 2, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 2, 12, 0, NULL, 0, NULL, 0, NULL, 0, NULL),
    (73, 'Вводной: Руб. 3P 250А', 1, 3, 123, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 0, 0, NULL, 0, NULL),
    (74, 'Вводной: Руб. 3P 250А', 1, 3, 123, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 1, 0, NULL, 0, NULL),
    (75, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 2, 0, NULL, 0, NULL),
    (76, 'Секционный: ВА 3P 250А', 3, 3, 123, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 3, 0, NULL, 0, NULL),
    (77, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 4, 0, NULL, 0, NULL),
    (78, 'Вводной: Руб. 3P 400А', 1, 3, 123, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 0, 0, NULL, 0, NULL),
    (79, 'Вводной: Руб. 3P 400А', 1, 3, 123, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 1, 0, NULL, 0, NULL),
    (80, 'Отходящий: ВА 3P 250А', 2, 3, 123, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 2, 0, NULL, 0, NULL),
    (81, 'Отходящий: ВА 3P 250А', 2, 3, 123, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 3, 0, NULL, 0, NULL),
    (82, 'Секционный: Руб. 3P 400А', 3, 3, 123, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 4, 0, NULL, 0, NULL),
    (83, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 5, 0, NULL, 0, NULL),
    (84, 'Вводной: Руб. 3P 630А', 1, 3, 123, 0, 0, 0, 0, 1, 4, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 0, 0, NULL),
    (85, 'Отходящий: ВА 3P 250А', 2, 3, 123, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 1, 0, NULL),
    (86, 'Отходящий: ВА 3P 250А', 2, 3, 123, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 2, 0, NULL),
    (87, 'Отходящий: ВА 3P 250А', 2, 3, 123, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 3, 0, NULL),
    (88, 'Отходящий: ВА 3P 250А', 2, 3, 123, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 1, 4, 0, NULL),
    (89, 'Вводной: Руб. 3P 400А', 1, 3, 123, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 0, 0, NULL),
    (90, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 1, 0, NULL),
    (91, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 2, 0, NULL),
    (92, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 3, 0, NULL),
    (93, 'Отходящий: ВА 3P 160А', 2, 3, 123, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0, NULL, 2, 4, 0, NULL);

-- Consumers
INSERT INTO "ElDbEngine" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "NominalPower", "PhaseCount", "StarterAndNominalCurrentRatio", "Efficiency", "PowerCoef", "NominalRotationFrequencyStr", "SynchronouslRotationFrequency", "ActivateMomenToNominalMoment", "Mass", "Code", "SafeDegree", "Climate") VALUES
    (1, 'АИР71А4', 'АИР', 'Двигатель асинхронный АИР71А4, 0,55 кВт, 1360 об/мин', 'Электродвигатель АИР71А4', NULL, NULL, 380.0, 0.55, 3, 5.0, 0.705, 0.7, '1360', 1500.0, 2.3, '8,7', NULL, 4, 3),
    (2, 'АИР80А4', 'АИР', 'Двигатель асинхронный АИР80А4, 1,1 кВт, 1395 об/мин', 'Электродвигатель АИР80А4', NULL, NULL, 380.0, 1.1, 3, 5.5, 0.75, 0.81, '1395', 1500.0, 2.2, '11,5', NULL, 4, 3),
    (3, 'АИР90L4', 'АИР', 'Двигатель асинхронный АИР90L4, 2,2 кВт, 1400 об/мин', 'Электродвигатель АИР90L4', NULL, NULL, 380.0, 2.2, 3, 6.5, 0.81, 0.83, '1400', 1500.0, 2.1, '17,5', NULL, 4, 3),
    (4, 'АИР100L4', 'АИР', 'Двигатель асинхронный АИР100L4, 4,0 кВт, 1410 об/мин', 'Электродвигатель АИР100L4', NULL, NULL, 380.0, 4.0, 3, 7.0, 0.84, 0.82, '1410', 1500.0, 2.0, '28', NULL, 4, 3),
    (5, 'АИР112M4', 'АИР', 'Двигатель асинхронный АИР112M4, 5,5 кВт, 1430 об/мин', 'Электродвигатель АИР112M4', NULL, NULL, 380.0, 5.5, 3, 7.0, 0.855, 0.86, '1430', 1500.0, 2.0, '41', NULL, 4, 3),
    (6, 'АИР132M4', 'АИР', 'Двигатель асинхронный АИР132M4, 11,0 кВт, 1450 об/мин', 'Электродвигатель АИР132M4', NULL, NULL, 380.0, 11.0, 3, 7.5, 0.875, 0.87, '1450', 1500.0, 2.2, '72', NULL, 4, 3),
    (7, 'АИР180M4', 'АИР', 'Двигатель асинхронный АИР180M4, 30,0 кВт, 1470 об/мин', 'Электродвигатель АИР180M4', NULL, NULL, 380.0, 30.0, 3, 7.0, 0.915, 0.86, '1470', 1500.0, 1.7, '190', NULL, 4, 3),
    (8, 'АИР80В2', 'АИР', 'Двигатель асинхронный АИР80В2, 2,2 кВт, 2850 об/мин', 'Электродвигатель АИР80В2', NULL, NULL, 380.0, 2.2, 3, 6.5, 0.81, 0.87, '2850', 3000.0, 2.1, '13', NULL, 4, 3),
    (9, 'АИРЕ71В4', 'АИРЕ', 'Двигатель асинхронный АИРЕ71В4, 0,55 кВт, 1380 об/мин', 'Электродвигатель АИРЕ71В4', NULL, NULL, 220.0, 0.55, 1, 4.0, 0.65, 0.92, '1380', 1500.0, 0.5, '9', NULL, 4, 3);

INSERT INTO "MdbLighting" ("id", "Name", "Series", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "NominalPower", "PowerCoef", "LampCount", "Mass", "Code", "SafeDegree", "Climate", "Height", "Width", "Depth", "LightLength") VALUES
    (1, 'ЛПО 2х36', 'Люминесцентные', 'Светильник потолочный с люминесцентными лампами 2х36 Вт', 'Светильник ЛПО 2х36', NULL, NULL, 220.0, 72.0, 0.9, 2, '3,5', NULL, 1, 1, NULL, '230', '90', '1270'),
    (2, 'ЛПО 4х18', 'Люминесцентные', 'Светильник потолочный с люминесцентными лампами 4х18 Вт', 'Светильник ЛПО 4х18', NULL, NULL, 220.0, 72.0, 0.9, 4, '4', NULL, 1, 1, NULL, '595', '90', '595'),
    (3, 'ЛСП 2х58', 'Люминесцентные', 'Светильник промышленный с люминесцентными лампами 2х58 Вт', 'Светильник ЛСП 2х58', NULL, NULL, 220.0, 116.0, 0.9, 2, '5,5', NULL, 4, 1, NULL, '160', '110', '1570'),
    (4, 'НПП 100', 'С лампами накаливания', 'Светильник с лампой накаливания 100 Вт', 'Светильник НПП 100', NULL, NULL, 220.0, 100.0, 1.0, 1, '0,8', NULL, 4, 1, '110', '250', '250', NULL),
    (5, 'Светильник светодиодный 36 Вт', 'Светодиодные', 'Светильник светодиодный потолочный 36 Вт', 'Светильник светодиодный 36 Вт', NULL, NULL, 220.0, 36.0, 0.95, 1, '2,2', NULL, 1, 1, NULL, '595', '40', '595'),
    (6, 'ЖКУ 150', 'Натриевые', 'Светильник уличный с натриевой лампой высокого давления 150 Вт', 'Светильник ЖКУ 150', NULL, NULL, 220.0, 150.0, 0.85, 1, '6', NULL, 4, 5, NULL, '280', '200', '620'),
    (7, 'Светильник светодиодный 18 Вт', 'Светодиодные', 'Светильник светодиодный встраиваемый круглый 18 Вт', 'Светильник светодиодный 18 Вт', NULL, NULL, 220.0, 18.0, 0.9, 1, '0,6', NULL, 1, 1, '60', '220', '220', NULL),
    (8, 'Светильник светодиодный линейный 40 Вт', 'Светодиодные', 'Светильник светодиодный линейный накладной 40 Вт', 'Светильник светодиодный линейный 40 Вт', NULL, NULL, 220.0, 40.0, 0.95, 1, '1,4', NULL, 1, 1, NULL, '75', '60', '1200'),
    (9, 'Светильник светодиодный 36 Вт IP65', 'Светодиодные', 'Светильник светодиодный пылевлагозащищённый 36 Вт', 'Светильник светодиодный 36 Вт IP65', NULL, NULL, 220.0, 36.0, 0.95, 1, '1,8', NULL, 5, 3, NULL, '90', '80', '1270'),
    (10, 'Светильник светодиодный промышленный 100 Вт', 'Светодиодные', 'Светильник светодиодный подвесной для высоких пролётов 100 Вт', 'Светильник светодиодный промышленный 100 Вт', NULL, NULL, 220.0, 100.0, 0.95, 1, '3,5', NULL, 5, 3, '180', '320', '320', NULL),
    (11, 'Светильник светодиодный уличный 60 Вт', 'Светодиодные', 'Светильник светодиодный консольный уличный 60 Вт', 'Светильник светодиодный уличный 60 Вт', NULL, NULL, 220.0, 60.0, 0.95, 1, '3', NULL, 5, 5, NULL, '300', '100', '560'),
    (12, 'ЛПО 1х36', 'Люминесцентные', 'Светильник потолочный с люминесцентной лампой 1х36 Вт', 'Светильник ЛПО 1х36', NULL, NULL, 220.0, 36.0, 0.9, 1, '2', NULL, 1, 1, NULL, '120', '90', '1270'),
    (13, 'ЛСП 2х36', 'Люминесцентные', 'Светильник промышленный с люминесцентными лампами 2х36 Вт', 'Светильник ЛСП 2х36', NULL, NULL, 220.0, 72.0, 0.9, 2, '4', NULL, 4, 3, NULL, '160', '110', '1270');

INSERT INTO "MdbComplex" ("id", "Name", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "NominalPower", "PhaseCount", "PowerCoef", "StarterAndNominalCurrentRatio", "Mass", "Code", "SafeDegree", "Climate") VALUES
    (1, 'Кондиционер сплит-системы 0,9 кВт', 'Кондиционер бытовой, потребляемая мощность 0,9 кВт', 'Кондиционер сплит-системы', NULL, NULL, 220.0, 0.9, 1, 0.85, 3.0, NULL, NULL, 1, 1),
    (2, 'Лифт пассажирский 7,5 кВт', 'Лифтовая установка пассажирского лифта', 'Лифт пассажирский', NULL, NULL, 380.0, 7.5, 3, 0.65, 5.0, NULL, NULL, NULL, 1),
    (3, 'Витрина холодильная 1,2 кВт', 'Витрина холодильная торговая', 'Витрина холодильная', NULL, NULL, 220.0, 1.2, 1, 0.75, 4.0, NULL, NULL, 1, 1),
    (4, 'Установка вентиляционная 5,5 кВт', 'Приточная вентиляционная установка', 'Установка вентиляционная', NULL, NULL, 380.0, 5.5, 3, 0.8, 6.0, NULL, NULL, 4, 3),
    (5, 'Плита электрическая 8,5 кВт', 'Плита электрическая кухонная четырёхконфорочная с духовым шкафом, однофазное подключение', 'Плита электрическая 8,5 кВт', NULL, NULL, 220.0, 8.5, 1, 1.0, 1.0, '45', NULL, 1, 1),
    (6, 'Плита электрическая 10,5 кВт', 'Плита электрическая кухонная с духовым шкафом, трёхфазное подключение', 'Плита электрическая 10,5 кВт', NULL, NULL, 380.0, 10.5, 3, 1.0, 1.0, '50', NULL, 1, 1),
    (7, 'Лифт пассажирский 4,5 кВт', 'Лифтовая установка пассажирского лифта грузоподъёмностью 400 кг', 'Лифт пассажирский', NULL, NULL, 380.0, 4.5, 3, 0.65, 5.0, NULL, NULL, NULL, 1),
    (8, 'Лифт грузопассажирский 11 кВт', 'Лифтовая установка грузопассажирского лифта грузоподъёмностью 1000 кг', 'Лифт грузопассажирский', NULL, NULL, 380.0, 11.0, 3, 0.65, 5.0, NULL, NULL, NULL, 1),
    (9, 'Установка вентиляционная 11 кВт', 'Приточно-вытяжная вентиляционная установка', 'Установка вентиляционная', NULL, NULL, 380.0, 11.0, 3, 0.85, 6.0, NULL, NULL, 4, 3),
    (10, 'Насосная установка повышения давления 4 кВт', 'Насосная установка хозяйственно-питьевого водоснабжения', 'Насосная установка повышения давления', NULL, NULL, 380.0, 4.0, 3, 0.85, 6.0, NULL, NULL, 4, 3);

INSERT INTO "ElHeater" ("id", "Name", "Description", "SpecDescription", "Note", "Manufacturer", "Voltage", "NominalPower", "PhaseCount", "Mass", "Code", "SafeDegree", "Climate") VALUES
    (1, 'Водонагреватель электрический 2 кВт', 'Водонагреватель накопительный', 'Водонагреватель электрический 2 кВт', NULL, NULL, 220.0, 2.0, 1, '20', NULL, 3, 1),
    (2, 'Конвектор электрический 1,5 кВт', 'Конвектор настенный', 'Конвектор электрический 1,5 кВт', NULL, NULL, 220.0, 1.5, 1, '4', NULL, 1, 1),
    (3, 'Электрокалорифер 6 кВт', 'Электрокалорифер трёхфазный', 'Электрокалорифер 6 кВт', NULL, NULL, 380.0, 6.0, 3, '12', NULL, 1, 3),
    (4, 'Электрокалорифер 12 кВт', 'Электрокалорифер трёхфазный', 'Электрокалорифер 12 кВт', NULL, NULL, 380.0, 12.0, 3, '18', NULL, 1, 3),
    (5, 'Водонагреватель электрический 1,5 кВт', 'Водонагреватель накопительный 50 л', 'Водонагреватель электрический 1,5 кВт', NULL, NULL, 220.0, 1.5, 1, '15', NULL, 3, 1),
    (6, 'Водонагреватель проточный 6 кВт', 'Водонагреватель проточный трёхфазный', 'Водонагреватель проточный 6 кВт', NULL, NULL, 380.0, 6.0, 3, '4', NULL, 3, 1),
    (7, 'Конвектор электрический 1 кВт', 'Конвектор настенный', 'Конвектор электрический 1 кВт', NULL, NULL, 220.0, 1.0, 1, '3,5', NULL, 1, 1),
    (8, 'Завеса тепловая 9 кВт', 'Завеса тепловая электрическая над входом', 'Завеса тепловая 9 кВт', NULL, NULL, 380.0, 9.0, 3, '16', NULL, 1, 3);

INSERT INTO "TWallPlug" ("id", "Name", "Series", "Description", "SpecDescription", "DbDocument", "Manufacturer", "Voltage", "DbInom", "SocketPartCount", "HasEarth", "DbInstType", "DbMaxThreadSection", "Mass", "Code", "Height", "Width", "Depth", "PhaseCount", "SafeDegree", "Climate", "OrderNumber", "FullName") VALUES
    (1, 'Розетка 1-местная с заземлением 16 А', 'Скрытой установки', 'Розетка штепсельная с заземляющим контактом', 'Розетка 1-местная с заземлением 16 А', 'ГОСТ 7396.1', NULL, '220', '16', 1, 1, 1, '2,5', '0,08', NULL, '80', '80', '40', 1, 1, 1, NULL, 'Розетка штепсельная 1-местная с заземляющим контактом 16 А 250 В скрытой установки'),
    (2, 'Розетка 2-местная с заземлением 16 А', 'Скрытой установки', 'Розетка штепсельная двухместная с заземляющим контактом', 'Розетка 2-местная с заземлением 16 А', 'ГОСТ 7396.1', NULL, '220', '16', 2, 1, 1, '2,5', '0,15', NULL, '80', '150', '40', 1, 1, 1, NULL, 'Розетка штепсельная 2-местная с заземляющим контактом 16 А 250 В скрытой установки'),
    (3, 'Розетка 1-местная с заземлением 16 А IP44', 'Открытой установки', 'Розетка штепсельная брызгозащищённая', 'Розетка 1-местная с заземлением 16 А IP44', 'ГОСТ 7396.1', NULL, '220', '16', 1, 1, 2, '2,5', '0,12', NULL, '85', '75', '55', 1, 3, 1, NULL, 'Розетка штепсельная 1-местная с заземляющим контактом 16 А 250 В открытой установки IP44'),
    (4, 'Розетка 3P+N+PE 16 А', 'Силовые', 'Розетка силовая трёхфазная', 'Розетка 3P+N+PE 16 А', 'ГОСТ 29146.2', NULL, '380', '16', 1, 1, 2, '4', '0,2', NULL, '110', '85', '75', 3, 3, 1, NULL, 'Розетка силовая трёхфазная 3P+N+PE 16 А 400 В'),
    (5, 'Розетка 3P+N+PE 32 А', 'Силовые', 'Розетка силовая трёхфазная', 'Розетка 3P+N+PE 32 А', 'ГОСТ 29146.2', NULL, '380', '32', 1, 1, 2, '6', '0,35', NULL, '125', '100', '90', 3, 3, 1, NULL, 'Розетка силовая трёхфазная 3P+N+PE 32 А 400 В'),
    (6, 'Розетка 1-местная с заземлением 16 А со шторками', 'Скрытой установки', 'Розетка штепсельная с заземляющим контактом и защитными шторками', 'Розетка 1-местная с заземлением 16 А со шторками', 'ГОСТ 7396.1', NULL, '220', '16', 1, 1, 1, '2,5', '0,08', NULL, '80', '80', '40', 1, 1, 1, NULL, 'Розетка штепсельная 1-местная с заземляющим контактом и защитными шторками 16 А 250 В скрытой установки'),
    (7, 'Розетка 2-местная с заземлением 16 А IP44', 'Открытой установки', 'Розетка штепсельная двухместная брызгозащищённая', 'Розетка 2-местная с заземлением 16 А IP44', 'ГОСТ 7396.1', NULL, '220', '16', 2, 1, 2, '2,5', '0,2', NULL, '85', '150', '55', 1, 3, 1, NULL, 'Розетка штепсельная 2-местная с заземляющим контактом 16 А 250 В открытой установки IP44'),
    (8, 'Розетка для электроплиты 32 А', 'Силовые', 'Розетка силовая однофазная для подключения электроплиты', 'Розетка для электроплиты 32 А', 'ГОСТ 29146.2', NULL, '220', '32', 1, 1, 1, '6', '0,15', NULL, '85', '85', '50', 1, 1, 1, NULL, 'Розетка силовая однофазная 2P+PE 32 А 250 В для электроплиты');
