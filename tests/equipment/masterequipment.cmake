kelvora_test(test_masterequipment SOURCES tst_MasterEquipment.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
