# The normative base's data part without its window: connecting, record access.
kelvora_test(test_bases SOURCES tst_MainBaseData.cpp MODULES kelvora_platform kelvora_data)
# Another program's SQLite holding a base, in a child process.
target_link_libraries(test_bases PRIVATE SQLite::SQLite3)
kelvora_test(test_recordaccess SOURCES tst_RecordAccess.cpp MODULES kelvora_platform kelvora_data)
