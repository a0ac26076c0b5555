kelvora_test(test_printedscheme SOURCES tst_PrintedScheme.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 300)
