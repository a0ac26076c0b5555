kelvora_test(test_recentprojects SOURCES tst_RecentProjects.cpp MODULES ${KELVORA_ALL_MODULES})
