#pragma once
// Normative boards the switchboard chooser offers in the wizard tests
// (ElBox): 21 only isErrorInFider, 22 one input, 23 two inputs, 24 isError,
// 25 alone in series "Серия-А" and a panel of switchgear 6, 26 with a
// sectional feeder; switchgear 5 is sectioned (22, 26, 22). Every feeder is
// three-phase.
namespace WizardBoards {

inline const char* kNormative = R"SQL(
DELETE FROM "EShields";
DELETE FROM "EKpy";
DELETE FROM "ElFider";
INSERT INTO "ElBox" ("id", "Name", "Series", "isError", "isErrorInFider") VALUES
    (21, 'ЩР-фидеры', 'Т', 0, 1), (22, 'ЩР-1', 'Т', 0, 0), (23, 'ЩР-2в', 'Т', 0, 0), (24, 'ЩР-ошибка', 'Т', 1, 0),
    (25, 'ЩР-серия', 'Серия-А', 0, 0), (26, 'Секция', 'Т', 0, 0);
INSERT INTO "ElFider" ("id", "Name", "FiderType", "PoleCount", "ConnectionToPhase", "IsSafeAutomat", "SafeAutomat",
    "BoxParent", "BoxParent_index") VALUES
    (211, 'В', 1, 3, 123, 1, 7, 21, 0), (212, 'Л', 2, 3, 123, 1, 7, 21, 1),
    (221, 'В', 1, 3, 123, 1, 7, 22, 0), (222, 'Л1', 2, 3, 123, 1, 7, 22, 1), (223, 'Л2', 2, 3, 123, 1, 7, 22, 2),
    (231, 'В1', 1, 3, 123, 1, 7, 23, 0), (232, 'В2', 1, 3, 123, 1, 7, 23, 1), (233, 'Л', 2, 3, 123, 1, 7, 23, 2),
    (234, 'Л', 2, 3, 123, 1, 7, 23, 3),
    (241, 'В', 1, 3, 123, 1, 7, 24, 0), (242, 'Л', 2, 3, 123, 1, 7, 24, 1),
    (251, 'В', 1, 3, 123, 1, 7, 25, 0), (252, 'Л', 2, 3, 123, 1, 7, 25, 1),
    (261, 'Л', 2, 3, 123, 1, 7, 26, 0), (262, 'СВ', 3, 3, 123, 1, 7, 26, 1), (263, 'Л', 2, 3, 123, 1, 7, 26, 2);
INSERT INTO "EKpy" ("id", "Name", "Series", "CountShields", "CountInShield", "isSection", "isError") VALUES
    (5, 'КРУ-С', 'К', 3, 2, 1, 0), (6, 'КРУ-Р', 'К', 1, 1, 0, 0);
INSERT INTO "EShields" ("id", "ShieldName", "Parent_Kpy", "IndexShield", "IndexInShield", "idShield",
    "TableNameShield", "PurposeShield", "isSectionShield") VALUES
    (1, 'ЩР-1', 5, 0, 0, 22, 'ElBox', 1, 0), (2, 'Секция', 5, 1, -1, 26, 'ElBox', 2, 1),
    (3, 'ЩР-1', 5, 2, 1, 22, 'ElBox', 1, 0), (4, 'ЩР-серия', 6, 0, 0, 25, 'ElBox', 1, 0);
)SQL";

}  // namespace WizardBoards
