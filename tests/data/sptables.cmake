kelvora_test(test_sptables SOURCES tst_SpTables.cpp MODULES kelvora_platform kelvora_data TIMEOUT 300)
kelvora_test(test_spgroupdialogs SOURCES tst_SpGroupDialogs.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
