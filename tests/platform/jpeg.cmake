kelvora_test(test_jpeg SOURCES tst_Jpeg.cpp MODULES kelvora_platform)
