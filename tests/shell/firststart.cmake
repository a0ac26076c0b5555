# The two fault loops (a start at each failing write, at each failing read
# of the settings) are each as long as the rest: entries of their own.
kelvora_test(test_firststart SOURCES tst_FirstStart.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 120
  RUNS "failed_write=firstStartWithAFailedWriteIsAFirstStartAgain"
       "failed_read=failedSettingsReadAtEachReadOfAStart")
