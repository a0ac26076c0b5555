# Seeded sequences of edits through the program's windows, each saved and
# compared with a fresh open of the save. The sequences put projects
# together with the example generator's steps (dist/generators).
# KELVORA_EDIT_SEQUENCES=300 (`make edit-sequences`) is the long form.
# The seeded sequences run in an entry of their own (92 s of processor
# time in one, over an eighth of the limit), beside the known cases.
kelvora_test(test_editsagainstfreshopen
  SOURCES tst_EditsAgainstFreshOpen.cpp ${CMAKE_SOURCE_DIR}/dist/generators/ExampleSteps.cpp
  MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 600
  RUNS "sequences=seededSequences")
target_include_directories(test_editsagainstfreshopen PRIVATE ${CMAKE_SOURCE_DIR}/dist/generators)
