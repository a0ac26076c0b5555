# The normative-base window as an editor: modes, grid edits, store, delete.
kelvora_test(test_baseeditor SOURCES tst_BaseEditor.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
