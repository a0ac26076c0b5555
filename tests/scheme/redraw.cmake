kelvora_test(test_schemeredraw SOURCES tst_SchemeRedraw.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES}
             TIMEOUT 400)
