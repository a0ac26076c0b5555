kelvora_test(test_cable_catalogue SOURCES tst_CableCatalogue.cpp
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_cable_catalogue PRIVATE SQLite::SQLite3)
kelvora_test(test_normative_catalogue SOURCES tst_NormativeCatalogue.cpp
             MODULES kelvora_calc kelvora_model kelvora_data kelvora_platform)
target_link_libraries(test_normative_catalogue PRIVATE SQLite::SQLite3)
