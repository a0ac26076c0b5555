kelvora_test(test_electric_formulas SOURCES tst_ElectricFormulas.cpp MODULES ${KELVORA_ALL_MODULES})
