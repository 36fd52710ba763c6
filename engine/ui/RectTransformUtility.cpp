// Screen-point tests on user-interface rectangles.
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

namespace engine {

// Answers point queries by forwarding to RectTransform, so each call reflects the current layout.
// The containment overloads narrow to one test: the pointer form checks for null, the
// three-component form drops z, and the last compares against the screen rectangle.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint) {
  return rect.GetScreenRect().Contains(screenPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector3& screenPoint) {
  return RectangleContainsScreenPoint(rect, Vector2(screenPoint.x, screenPoint.y));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector3& screenPoint) {
  // The null check must come first, as the reference is formed only after it.
  return rect != nullptr && RectangleContainsScreenPoint(*rect, screenPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              Vector2& localPoint) {
  return rect.ScreenPointToLocalPoint(screenPoint, localPoint);
}

}  // namespace engine
