kelvora_test(test_magistral_chains SOURCES tst_MagistralChains.cpp
             ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.cpp ${CMAKE_SOURCE_DIR}/tests/model/ModelFixture.h
             MODULES ${KELVORA_ALL_MODULES})
