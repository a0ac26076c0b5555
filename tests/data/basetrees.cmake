kelvora_test(test_basetrees SOURCES tst_BaseTrees.cpp MODULES ${KELVORA_ALL_MODULES})
