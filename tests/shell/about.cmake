kelvora_test(test_aboutbox SOURCES tst_AboutBox.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
