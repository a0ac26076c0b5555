kelvora_test(test_equipment_object SOURCES tst_EquipmentObject.cpp
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES ${KELVORA_ALL_MODULES})
