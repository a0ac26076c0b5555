# The normative-base window at start-up and when a base is attached.
kelvora_test(test_basestartup SOURCES tst_BaseStartup.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
kelvora_test(test_addbase SOURCES tst_AddBase.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
kelvora_test(test_formbasedata SOURCES tst_FormBaseData.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
