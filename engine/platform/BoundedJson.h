// Parses JSON text from outside the program with a nesting limit and without letting any parser error escape.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/PlainJsonReader.h"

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
    {
      // Most files are plain JSON, read by the fast reader; it gives up on anything else (and on nesting
      // too deep), which the full parser then reads from the start and judges.
      JsonType document;
      DepthLimitedBuilder builder(document, maxDepth);
      try {
        if (PlainJsonReader<DepthLimitedBuilder>::Read(text, builder)) {
          return document;
        }
      } catch (const TooDeep&) {
      }
    }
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

  // Builds the document as the parser reads it, counting the containers that are open and refusing one
  // that opens too deep. The values of an open object or array wait on a stack until it closes; it is then
  // made at its full size and its values are moved in once. (Growing a container of a key-ordered object
  // copies its members, since their keys are const: a big list early in a file would be copied again
  // with every later key.) Keys go in one after another through the object's own operator[], as the
  // library's own builder does, so a repeated key keeps its first place and its last value.
  class DepthLimitedBuilder {
   public:
    using number_integer_t = typename JsonType::number_integer_t;
    using number_unsigned_t = typename JsonType::number_unsigned_t;
    using number_float_t = typename JsonType::number_float_t;
    using string_t = typename JsonType::string_t;
    using binary_t = typename JsonType::binary_t;

    DepthLimitedBuilder(JsonType& document, int maxDepth) : document_(document), maxDepth_(maxDepth) {}

    bool null() { return Add(JsonType(nullptr)); }
    bool boolean(bool value) { return Add(JsonType(value)); }
    bool number_integer(number_integer_t value) { return Add(JsonType(value)); }
    bool number_unsigned(number_unsigned_t value) { return Add(JsonType(value)); }
    bool number_float(number_float_t value, const string_t& /*text*/) { return Add(JsonType(value)); }
    bool string(string_t& value) { return Add(JsonType(value)); }
    bool binary(binary_t& value) { return Add(JsonType(std::move(value))); }
    bool start_object(std::size_t /*length*/) {
      Open();
      return true;
    }
    bool key(string_t& key) {
      keys_.push_back(key);
      return true;
    }
    bool end_object() {
      const Container open = Close();
      JsonType object(nlohmann::detail::value_t::object);
      auto& members = object.template get_ref<typename JsonType::object_t&>();
      const std::size_t count = values_.size() - open.firstValue;
      if constexpr (requires { members.reserve(count); }) {
        members.reserve(count);
      }
      for (std::size_t i = 0; i < count; ++i) {
        members[keys_[open.firstKey + i]] = std::move(values_[open.firstValue + i]);
      }
      keys_.resize(open.firstKey);
      values_.resize(open.firstValue);
      return Add(std::move(object));
    }
    bool start_array(std::size_t /*length*/) {
      Open();
      return true;
    }
    bool end_array() {
      const Container open = Close();
      JsonType array(nlohmann::detail::value_t::array);
      auto& elements = array.template get_ref<typename JsonType::array_t&>();
      elements.reserve(values_.size() - open.firstValue);
      for (std::size_t i = open.firstValue; i < values_.size(); ++i) {
        elements.push_back(std::move(values_[i]));
      }
      values_.resize(open.firstValue);
      return Add(std::move(array));
    }
    template <class Exception>
    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/, const Exception& error) {
      throw error;
    }

   private:
    struct Container {
      std::size_t firstValue;
      std::size_t firstKey;
    };
    void Open() {
      if (static_cast<int>(open_.size()) >= maxDepth_) {
        throw TooDeep{};
      }
      open_.push_back(Container{values_.size(), keys_.size()});
    }
    Container Close() {
      const Container open = open_.back();
      open_.pop_back();
      return open;
    }
    // A finished value belongs to the innermost open container, or is the document.
    bool Add(JsonType&& value) {
      if (open_.empty()) {
        document_ = std::move(value);
      } else {
        values_.push_back(std::move(value));
      }
      return true;
    }

    JsonType& document_;
    int maxDepth_;
    std::vector<Container> open_;
    std::vector<JsonType> values_;
    std::vector<string_t> keys_;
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
