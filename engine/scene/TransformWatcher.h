// Told when a transform's own position may have changed, so that a lookup by position can stay up to date
// without reading every position again.
#pragma once

namespace engine {

class Transform;

class TransformWatcher {
 public:
  // The transform's local position was set or its parent changed. Not called when an ancestor moves or
  // turns: a watcher of a transform with a parent has to read its position itself.
  virtual void OnTransformMoved(Transform& transform) = 0;

 protected:
  ~TransformWatcher() = default;
};

}  // namespace engine
