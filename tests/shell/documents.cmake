kelvora_test(test_documents SOURCES tst_Documents.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
