kelvora_test(test_freefiders SOURCES tst_FreeFiders.cpp MODULES ${KELVORA_ALL_MODULES})
