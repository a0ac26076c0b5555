#pragma once
// What the model was last read from (NetworkModel_Build.cpp): a reread
// reads only the rows edited since, and nothing when none was. A model
// freed or changed other than by its rows' readers is read whole next time.
class TEShields;

namespace ModelReadSeal {
// The seal of that model goes, if it has one.
void Forget(const TEShields* root);
}  // namespace ModelReadSeal
