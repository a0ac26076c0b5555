#pragma once
#include "platform/Exceptions.h"

#include <QString>

#include <functional>

// A value a load calculation refuses to work with (a cos outside (0, 1],
// an efficiency of 0 ...); the message names the switchboard or group.
class ELoadRefusal : public Exception {
public:
    using Exception::Exception;
};

// The frame of a whole-project load calculation: all or nothing. The body
// runs against the element table the model reads; when it throws, every
// change it made to that table is undone (a save point of the client
// dataset), one message shows the failure under the title, and the answer
// is false. The caller keeps its previous results unless the answer is true.
namespace LoadRun {

bool AllOrNothing(const QString& title, const std::function<void()>& body);

// The failure text with the place it happened in front ("Щит «…»: …"),
// unless the text already names its place (a refusal).
QString InPlace(const QString& place, const Exception& failure);

}  // namespace LoadRun
