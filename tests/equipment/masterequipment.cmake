# Split among entries that ctest runs side by side (19 s of processor time,
# over an eighth of the limit): the typed values' table, the group rows'
# and inputs' tables with the mixed building, and the rest.
kelvora_test(test_masterequipment SOURCES tst_MasterEquipment.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES}
  RUNS "typed_values=typedDropDownValues"
       "group_rows=groupRowsByPhaseCode|socketPowerAndLengthInputs|mixedBuildingThroughTheWizard")
kelvora_test(test_techno_editor SOURCES tst_TechnoEditor.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_techno_editor PRIVATE SQLite::SQLite3)
kelvora_test(test_kibase SOURCES tst_KiBase.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
kelvora_test(test_kibase_rtm SOURCES tst_KiBase_Rtm.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_kibase_rtm PRIVATE SQLite::SQLite3)
kelvora_test(test_techno_choosers SOURCES tst_TechnoEditor_Choosers.cpp MODULES ${KELVORA_ALL_MODULES})
target_link_libraries(test_techno_choosers PRIVATE SQLite::SQLite3)
