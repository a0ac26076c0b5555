#pragma once
// The rollback journal beside a base file (implemented with TDatabase).
#include <QString>

namespace DatabaseJournal {

// Before a base file is replaced at `path` (renamed over): a journal at
// its name is rolled back into the file it was written for, or removed
// when no file stands there, so that it is never applied to the base that
// takes the name. A journal that stays (another connection's transaction
// under way) throws EDatabaseError naming the base busy.
void SettleBeforeReplacing(const QString& path);

}  // namespace DatabaseJournal
