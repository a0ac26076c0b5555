kelvora_test(test_kpygeometry SOURCES tst_KpyGeometry.cpp MODULES ${KELVORA_ALL_MODULES})
