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
// FIFOs: the test fails, and each FIFO gets a reader, kept open until `body` returns, so that a blocked
// writer goes on (its few bytes fit the FIFO), and a writer that closes at once, so that a blocked reader
// goes on and reads the end of the file. The data directory, the preference store and the save manager
// belong to the thread that uses them, so `body` sets up and does all its work there.
inline void RunsWithoutBlockingOn(const std::vector<std::filesystem::path>& fifos, const std::function<void()>& body) {
  auto run = std::async(std::launch::async, body);
  std::vector<int> readers;
  if (run.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the step blocked on a FIFO";
    for (const auto& fifo : fifos) {
      if (const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
        readers.push_back(fd);
      }
      if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
        ::close(fd);
      }
    }
  }
  run.get();
  for (const int fd : readers) {
    ::close(fd);
  }
}

}  // namespace engine::testing
