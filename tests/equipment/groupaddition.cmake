kelvora_test(test_group_addition SOURCES tst_GroupAddition.cpp MODULES ${KELVORA_ALL_MODULES})
target_link_libraries(test_group_addition PRIVATE SQLite::SQLite3)
