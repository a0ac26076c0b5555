kelvora_test(test_table SOURCES tst_Table.cpp MODULES kelvora_platform)
