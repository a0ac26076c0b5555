kelvora_test(test_boardstructure SOURCES tst_BoardStructure.cpp MODULES ${KELVORA_ALL_MODULES})
kelvora_test(test_badnumber SOURCES tst_BadNumber.cpp MODULES ${KELVORA_ALL_MODULES})
kelvora_test(test_structurerules SOURCES tst_StructureRules.cpp MODULES ${KELVORA_ALL_MODULES})
kelvora_test(test_structureeditor SOURCES tst_StructureEditor.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
