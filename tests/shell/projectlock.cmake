# Split among entries that ctest runs side by side (47 s of processor time
# with its children, over an eighth of the limit): the take-over race, the
# judgement of a lock found, the base's journals, and the rest.
kelvora_test(test_projectlock SOURCES tst_ProjectLock.cpp MODULES kelvora_app ${KELVORA_ALL_MODULES} TIMEOUT 300
  RUNS "race=takeOverRaceHasOneWinner"
       "lock_found=lockJudgement|unconfirmedLockAtOpen|unreadLockIsTakenWhenChosen|failedOpenPutsBackTheLockTakenOver|secondOpenOfALockedProject|newProjectAtALockedNameIsRefused"
       "journals=coldJournalIsRemoved|journalOfAHeldBaseStaysAndTheSaveIsRefused|baseUnderAnotherCommitIsNamedBusy|journalBesideTheBaseIsSettledBeforeTheSave|hotJournalOfAKilledWriterIsRolledBack")
