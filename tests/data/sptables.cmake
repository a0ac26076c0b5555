kelvora_test(test_sptables SOURCES tst_SpTables.cpp MODULES ${KELVORA_ALL_MODULES} TIMEOUT 300)
