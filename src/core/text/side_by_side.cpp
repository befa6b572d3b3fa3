/*
 * Runs tasks on parallel threads, catching each one's exception in a slot of its own, since one
 * that left a thread would end the program.
 */
#include "core/text/side_by_side.h"

#include <exception>
#include <thread>

namespace morivo {

void RunSideBySide(const std::vector<std::function<void()>>& tasks) {
  std::vector<std::exception_ptr> failures(tasks.size());
  auto run = [&](std::size_t k) {
    try {
      tasks[k]();
    } catch (...) {
      failures[k] = std::current_exception();
    }
  };
  {
    std::vector<std::thread> helpers;
    helpers.reserve(tasks.size());
    for (std::size_t k = 1; k < tasks.size(); ++k) helpers.emplace_back(run, k);
    if (!tasks.empty()) run(0);
    // Joined before failures is read, so each slot is fully written by then.
    for (std::thread& t : helpers) t.join();
  }
  for (const std::exception_ptr& f : failures)
    if (f) std::rethrow_exception(f);
}

}  // namespace morivo
