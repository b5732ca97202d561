#pragma once

// Putting the model's replaceable system calls back whatever a test does.

#include "model/file_system.h"

namespace testsupport {

class SwappedSystemCalls {
  public:
    SwappedSystemCalls() : saved_(model::SystemCalls()) {}
    ~SwappedSystemCalls() { model::SystemCalls() = saved_; }
    SwappedSystemCalls(const SwappedSystemCalls&) = delete;
    SwappedSystemCalls& operator=(const SwappedSystemCalls&) = delete;

  private:
    model::FileSystemCalls saved_;
};

}  // namespace testsupport
