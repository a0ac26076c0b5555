kelvora_test(test_cp1251 SOURCES tst_Cp1251.cpp MODULES kelvora_platform)
