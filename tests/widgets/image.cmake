kelvora_test(test_image SOURCES tst_Image.cpp MODULES kelvora_platform kelvora_widgets)
