kelvora_test(test_model_classes SOURCES tst_ModelClasses.cpp MODULES kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_model_build SOURCES tst_ModelBuild.cpp ModelFixture.cpp ModelFixture.h
             MODULES kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_model_projectbase SOURCES tst_ModelProjectBase.cpp ModelFixture.cpp ModelFixture.h
             MODULES kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_model_projectbase PRIVATE SQLite::SQLite3)
kelvora_test(test_switching_devices SOURCES tst_SwitchingDevices.cpp ModelFixture.cpp ModelFixture.h
             MODULES kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_switching_devices PRIVATE SQLite::SQLite3)
kelvora_test(test_load_formulas SOURCES tst_LoadFormulas.cpp MODULES kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_fider_records SOURCES tst_FiderRecords.cpp ModelFixture.cpp ModelFixture.h
             MODULES kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_group_loads SOURCES tst_GroupLoads.cpp ModelFixture.cpp ModelFixture.h
             MODULES kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_fider_lookups SOURCES tst_FiderLookups.cpp ModelFixture.cpp ModelFixture.h
             MODULES kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_fider_lookups PRIVATE SQLite::SQLite3)
kelvora_test(test_group_connection SOURCES tst_GroupConnection.cpp ModelFixture.cpp ModelFixture.h
             MODULES kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_building_loads SOURCES tst_BuildingLoads.cpp ModelFixture.cpp ModelFixture.h
             MODULES kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_model_host SOURCES tst_ModelHost.cpp ModelFixture.cpp ModelFixture.h
             MODULES kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_group_addition_host SOURCES tst_GroupAdditionHost.cpp ModelFixture.cpp ModelFixture.h
             MODULES kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_group_addition_host PRIVATE SQLite::SQLite3)
kelvora_test(test_line_edits SOURCES tst_LineEdits.cpp ModelFixture.cpp ModelFixture.h
             MODULES kelvora_model kelvora_data kelvora_platform)
kelvora_test(test_model_follows_rows SOURCES tst_ModelFollowsRows.cpp ModelFixture.cpp ModelFixture.h
             MODULES kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_model_follows_rows PRIVATE SQLite::SQLite3)
kelvora_test(test_element_rows SOURCES tst_ElementRows.cpp MODULES kelvora_model kelvora_data kelvora_platform)
