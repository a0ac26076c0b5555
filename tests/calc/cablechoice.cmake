kelvora_test(test_cable_catalogue SOURCES tst_CableCatalogue.cpp MODULES ${KELVORA_ALL_MODULES})
kelvora_test(test_normative_catalogue SOURCES tst_NormativeCatalogue.cpp MODULES ${KELVORA_ALL_MODULES})
kelvora_test(test_cable_walk SOURCES tst_CableWalk.cpp MODULES ${KELVORA_ALL_MODULES})
