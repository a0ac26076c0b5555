kelvora_test(test_load_calculation_sp SOURCES tst_LoadCalculationSp.cpp
             MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_load_calculation_sp PRIVATE SQLite::SQLite3 PkgConfig::LIBZIP)
kelvora_test(test_phase_distribution SOURCES tst_PhaseDistribution.cpp
             MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_phase_distribution PRIVATE SQLite::SQLite3)
kelvora_test(test_phases_across_boards SOURCES tst_PhasesAcrossBoards.cpp
             MODULES kelvora_app ${KELVORA_ALL_MODULES})
target_link_libraries(test_phases_across_boards PRIVATE SQLite::SQLite3)
