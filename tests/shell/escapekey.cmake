# Esc in every window of the program: a dialog is left as its Cancel leaves it.
kelvora_test(test_escapekey SOURCES tst_EscapeKey.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
