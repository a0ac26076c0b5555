kelvora_test(test_dialogs SOURCES tst_Dialogs.cpp MODULES kelvora_platform)
