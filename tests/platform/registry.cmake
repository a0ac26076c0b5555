kelvora_test(test_registry SOURCES tst_Registry.cpp MODULES kelvora_platform)
