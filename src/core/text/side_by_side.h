#pragma once
// Independent pieces of work run at the same time.
#include <functional>
#include <vector>

namespace morivo {

// Runs each task on a thread of its own (the first on the calling thread)
// and returns when all have ended. A task that throws does not stop the
// others; the first task's exception, in task order, is thrown again here.
// Tasks must not touch what another task changes.
void RunSideBySide(const std::vector<std::function<void()>>& tasks);

}  // namespace morivo
