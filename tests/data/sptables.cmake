kelvora_test(test_sptables SOURCES tst_SpTables.cpp MODULES kelvora_platform kelvora_data TIMEOUT 300)
