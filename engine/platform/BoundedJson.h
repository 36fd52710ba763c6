// Parses JSON text from outside the program with a nesting limit and without letting any parser error escape.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Every file the game reads has a fixed shape a few levels deep, so anything nested deeper is refused while
// it is being parsed: a hostile file can then never build (or copy, or destroy) a deeply nested value.
template <typename JsonType>
class BoundedJson {
 public:
  struct Failure {
    std::string message;
    // Byte offset of a syntax error as the parser counts it (1 = the first byte); 0 for other failures.
    std::size_t byte = 0;
  };

  // The document, or nothing with *failure (when given) saying why: a syntax error, a number out of range,
  // text that is not UTF-8, or containers nested deeper than maxDepth (an object or array at the top level
  // is depth 1; a scalar document has depth 0).
  static std::optional<JsonType> Parse(std::string_view text, int maxDepth, Failure* failure = nullptr) {
    try {
      return JsonType::parse(text, [maxDepth](int depth, nlohmann::json::parse_event_t event, JsonType&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        // `depth` counts the containers around the one that opens here.
        if (opens && depth + 1 > maxDepth) {
          throw TooDeep{};
        }
        return true;
      });
    } catch (const TooDeep&) {
      return Fail(failure, "nested deeper than " + std::to_string(maxDepth) + " levels", 0);
    } catch (const nlohmann::json::parse_error& e) {
      return Fail(failure, e.what(), e.byte);
    } catch (const nlohmann::json::exception& e) {
      return Fail(failure, e.what(), 0);
    }
  }

 private:
  struct TooDeep {};

  static std::optional<JsonType> Fail(Failure* failure, std::string message, std::size_t byte) {
    if (failure != nullptr) {
      failure->message = std::move(message);
      failure->byte = byte;
    }
    return std::nullopt;
  }
};

}  // namespace engine
