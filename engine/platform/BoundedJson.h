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
      JsonType document;
      DepthLimitedBuilder builder(document, maxDepth);
      JsonType::sax_parse(text, &builder);
      return document;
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

  // Builds the document in place as the parser reads it (no callback per value, no copies), counting the
  // containers that are open and refusing one that opens too deep.
  class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<JsonType> {
   public:
    using Base = nlohmann::detail::json_sax_dom_parser<JsonType>;
    DepthLimitedBuilder(JsonType& document, int maxDepth) : Base(document, true), maxDepth_(maxDepth) {}
    bool start_object(std::size_t length) {
      Open();
      return Base::start_object(length);
    }
    bool end_object() {
      --depth_;
      return Base::end_object();
    }
    bool start_array(std::size_t length) {
      Open();
      return Base::start_array(length);
    }
    bool end_array() {
      --depth_;
      return Base::end_array();
    }

   private:
    void Open() {
      if (++depth_ > maxDepth_) {
        throw TooDeep{};
      }
    }
    int maxDepth_;
    int depth_ = 0;
  };

  static std::optional<JsonType> Fail(Failure* failure, std::string message, std::size_t byte) {
    if (failure != nullptr) {
      failure->message = std::move(message);
      failure->byte = byte;
    }
    return std::nullopt;
  }
};

}  // namespace engine
