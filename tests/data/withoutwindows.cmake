# The data layer alone: its libraries and no window.
kelvora_test(test_data_without_windows SOURCES tst_DataWithoutWindows.cpp MODULES kelvora_platform kelvora_data)
