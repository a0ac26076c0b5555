kelvora_test(test_shieldchooser SOURCES tst_ShieldChooser.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
kelvora_test(test_shieldsunit SOURCES tst_ShieldsUnit.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
