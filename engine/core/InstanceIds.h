// The process-wide sequence of object identity numbers, shared by scene objects and templates.
#pragma once

namespace engine {

class InstanceIds {
 public:
  // A new identity number, unique for the process.
  static int Next();
};

}  // namespace engine
