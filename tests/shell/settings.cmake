kelvora_test(test_settings SOURCES tst_ProjectSettings.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
