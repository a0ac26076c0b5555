# Units compiled alone in a unity build: each holds a unit-local name (in an
# anonymous namespace or static) that another unit of its folder also holds.
# A new unit gets a name of its own rather than an entry here.
set(KELVORA_UNITY_SEPARATE
    src/boards/Fider_Grid.cpp
    src/boards/Fider_Save.cpp
    src/boards/Shields_RowEdit.cpp
    src/calc/LoadCalculationRtm.cpp
    src/calc/LoadCalculationRtm_Groups.cpp
    src/calc/LoadCalculationRun.cpp
    src/calc/LoadCalculationSp.cpp
    src/calc/LoadCalculationSp_Groups.cpp
    src/data/MainBaseData.cpp
    src/normbase/dbBase_GridCallbacks.cpp
    src/normbase/dbBase_RecordGrid.cpp
    src/equipment/TechnologicalEquipment.cpp
    src/loads/RedactionSpGroup_Switches.cpp
    src/model/AEquipment_Connection.cpp
    src/model/AEquipment_GroupLoads.cpp
    src/model/AEquipment_Switches.cpp
    src/model/NetworkModel_Build.cpp
    src/normbase/BaseExport.cpp
    src/scheme/ProjectBase_Rename.cpp
    src/setup/dbConsumer_Devices.cpp
    src/shell/MainForm_Recent.cpp
)
