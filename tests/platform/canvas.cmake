kelvora_test(test_canvas SOURCES tst_Canvas.cpp MODULES kelvora_platform)
