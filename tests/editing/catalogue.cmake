kelvora_test(test_normative_catalogue_rules SOURCES tst_NormativeCatalogueRules.cpp MODULES ${KELVORA_ALL_MODULES})
kelvora_test(test_cable_walk SOURCES tst_CableWalk.cpp MODULES ${KELVORA_ALL_MODULES})
