// Runs a step that must never wait on a FIFO, failing the test instead of hanging it when the step blocks.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <vector>

namespace engine::testing {

// Runs `body` on a thread of its own. When it has not returned after ten seconds it is blocked on one of the
// FIFOs: the test fails, and each FIFO gets a reader and a writer (opened without waiting) so that the
// blocked open returns and the test can end. The data directory, the preference store and the save manager
// belong to the thread that uses them, so `body` sets up and does all its work there.
inline void RunsWithoutBlockingOn(const std::vector<std::filesystem::path>& fifos, const std::function<void()>& body) {
  auto run = std::async(std::launch::async, body);
  std::vector<int> released;
  if (run.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the step blocked on a FIFO";
    for (const auto& fifo : fifos) {
      for (const int mode : {O_RDONLY, O_WRONLY}) {
        if (const int fd = ::open(fifo.c_str(), mode | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
          released.push_back(fd);
        }
      }
    }
  }
  run.get();
  for (const int fd : released) {
    ::close(fd);
  }
}

}  // namespace engine::testing
