kelvora_test(test_passes SOURCES tst_Passes.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
