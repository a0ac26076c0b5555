kelvora_test(test_shield_placement SOURCES tst_ShieldPlacement.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES}
             TIMEOUT 400)
target_link_libraries(test_shield_placement PRIVATE SQLite::SQLite3)
kelvora_test(test_chain_propagation SOURCES tst_ChainPropagation.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
