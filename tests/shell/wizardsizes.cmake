# The wizards' opening size on a 1 280 × 800 screen: every caption reads whole.
kelvora_test(test_wizardsizes SOURCES tst_WizardSizes.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES})
