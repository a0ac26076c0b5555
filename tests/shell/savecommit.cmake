# The fault loops fork a process a counted call of a save (and of a
# recovery after each), so the program is split among entries that ctest
# runs side by side; each fault loop (its parts) stays in one entry, which
# sums what its parts met.
kelvora_test(test_savecommit SOURCES tst_SaveCommit.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 900
  RUNS "failing=everyFailingCallLeavesOneWholeSave"
       "crash_hard_links=crashAtEveryCallOpensOneWholeSave:hard links"
       "crash_no_hard_links=crashAtEveryCallOpensOneWholeSave:no hard links"
       "second_failing=secondSaveAfterAFailedOneKeepsAWholeSave:fails"
       "second_cut_short_hard_links=secondSaveAfterAFailedOneKeepsAWholeSave:cut short, hard links"
       "second_cut_short_no_hard_links=secondSaveAfterAFailedOneKeepsAWholeSave:cut short, no hard links"
       "recovery_cut_short_hard_links=recoveryCutShortOrFailedIsToldTruly:hard links, recovery cut short"
       "recovery_cut_short_no_hard_links=recoveryCutShortOrFailedIsToldTruly:no hard links, recovery cut short"
       "recovery_failing=recoveryCutShortOrFailedIsToldTruly:hard links, recovery failing|recoveryCutShortOrFailedIsToldTruly:no hard links, recovery failing")
