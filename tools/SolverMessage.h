// The messages between the game and the solver's worker (in the browser, a Web Worker running the same
// program in its solver mode): a question and its answer are each one JSON object, carrying the
// question's number. The fields are read strictly: a message that is not exactly as written here is
// refused, so a damaged answer is never shown as an answer.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "game/editor/LevelProof.h"
#include "game/hints/HintService.h"

namespace tools {

class SolverMessage {
 public:
  using Json = nlohmann::json;

  // What a question asks: `prepare` the level's graph, a `hint` from a position, or `prove` a level text.
  static constexpr const char* kPrepare = "prepare";
  static constexpr const char* kHint = "hint";
  static constexpr const char* kProve = "prove";
  // What an answer is: `prepared`, `hint` and `proof` answer the questions above; `error` says why a
  // question could not be answered at all.
  static constexpr const char* kPrepared = "prepared";
  static constexpr const char* kProof = "proof";
  static constexpr const char* kError = "error";

  // A question: {"id", "ask", "scene", "taps", "fingerprint" (hex), "level" (a level file's text, for a scene
  // played from outside the campaign), "text" (the level to prove)}; only the fields `ask` needs.
  static Json Question(std::uint64_t id, const char* ask);
  static void PutHintQuestion(Json& message, const game::HintService::Question& question);
  static bool GetHintQuestion(const Json& message, game::HintService::Question& question);

  // An answer: {"id", "answer", ...}.
  static Json Answer(std::uint64_t id, const char* answer);
  static void PutHintAnswer(Json& message, const game::HintService::Answer& answer, bool lookedUp);
  static bool GetHintAnswer(const Json& message, game::HintService::Answer& answer, bool& lookedUp);
  static void PutProof(Json& message, const game::LevelProof& proof);
  static bool GetProof(const Json& message, game::LevelProof& proof);

  // The message's number and kind ("ask" or "answer"); false when it has none.
  static bool Header(const Json& message, const char* kindKey, std::uint64_t& id, std::string& kind);

  // Bytes (a board fingerprint) as lowercase hex, and back; false for anything but pairs of hex digits.
  static std::string Hex(const std::string& bytes);
  static bool FromHex(const std::string& hex, std::string& bytes);
};

}  // namespace tools
