kelvora_test(test_switchchooser SOURCES tst_SwitchChooser.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
kelvora_test(test_switchchooser_wizard SOURCES tst_SwitchChooserWizard.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
