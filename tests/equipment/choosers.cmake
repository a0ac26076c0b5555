kelvora_test(test_choosers SOURCES tst_Choosers.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
kelvora_test(test_choosers_setup SOURCES tst_ChoosersSetup.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
