kelvora_test(test_network_tree SOURCES tst_NetworkTree.cpp
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES ${KELVORA_ALL_MODULES})
