// Writing and reading the solver worker's messages.
#include "tools/SolverMessage.h"

#include <cmath>

namespace tools {
namespace {

using Json = SolverMessage::Json;
using Outcome = game::HintService::Outcome;
using ProofOutcome = game::LevelProof::Outcome;

// The order is part of the code: entry i is the name of the enumerator whose value is i.
// PutHintAnswer indexes this table by the outcome's value and EnumOf casts a found index back, so
// reordering the enum or the table alone would turn one outcome into another without any error.
constexpr const char* kHintOutcomes[] = {"tap", "noWay", "cancelled", "failed"};
// The same pairing as above, for LevelProof's outcomes: PutProof writes by index and GetProof
// reads by it.
constexpr const char* kProofOutcomes[] = {"solved", "unsolvable", "invalid", "cancelled", "failed"};

// N is deduced from the name table, so the search cannot run past its end. A name that is not in
// the table leaves `out` as it was and gives false, as does a value that is not a string.
template <typename Enum, std::size_t N>
bool EnumOf(const Json& value, const char* const (&names)[N], Enum& out) {
  if (!value.is_string()) {
    return false;
  }
  for (std::size_t i = 0; i < N; ++i) {
    if (value.get_ref<const std::string&>() == names[i]) {
      out = static_cast<Enum>(i);
      return true;
    }
  }
  return false;
}

// Takes whole and fractional numbers alike. `out` is written before the finite test, so a caller
// must not use it after false.
bool Number(const Json& message, const char* key, double& out) {
  const auto found = message.find(key);
  if (found == message.end() || !found->is_number()) {
    return false;
  }
  out = found->get<double>();
  return std::isfinite(out);
}

bool Text(const Json& message, const char* key, std::string& out) {
  const auto found = message.find(key);
  if (found == message.end() || !found->is_string()) {
    return false;
  }
  out = found->get<std::string>();
  return true;
}

// A board point [x, z].
bool Point(const Json& value, double& x, double& z) {
  // The size is tested before the elements are touched; both must be numbers, so [1, null] and [1,
  // 2, 3] are refused.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    return false;
  }
  x = value[0].get<double>();
  z = value[1].get<double>();
  return std::isfinite(x) && std::isfinite(z);
}

}  // namespace

Json SolverMessage::Question(std::uint64_t id, const char* ask) { return Json{{"id", id}, {"ask", ask}}; }

Json SolverMessage::Answer(std::uint64_t id, const char* answer) { return Json{{"id", id}, {"answer", answer}}; }

// The number must be unsigned, so -1 and 1.5 are refused. `id` is filled before the kind is read:
// when only the kind is missing the result is false, yet the caller still has the number to put on
// its error answer.
bool SolverMessage::Header(const Json& message, const char* kindKey, std::uint64_t& id, std::string& kind) {
  if (!message.is_object()) {
    return false;
  }
  const auto found = message.find("id");
  if (found == message.end() || !found->is_number_unsigned()) {
    return false;
  }
  id = found->get<std::uint64_t>();
  return Text(message, kindKey, kind);
}

// Only x and z travel; a tap's y is dropped here and comes back as 0 in GetHintQuestion.
void SolverMessage::PutHintQuestion(Json& message, const game::HintService::Question& question) {
  message["scene"] = question.scene;
  // Set to an array even when there are no taps, because the reader refuses a message whose "taps"
  // is missing.
  Json& taps = message["taps"] = Json::array();
  for (const engine::Vector3& tap : question.taps) {
    taps.push_back({tap.x, tap.z});
  }
  // The fingerprint is raw bytes, which need not be valid UTF-8 as a JSON string must be; hex
  // digits always are.
  message["fingerprint"] = Hex(question.fingerprint);
}

// Fills `question` as it goes, so after false it may hold the new fingerprint, scene and some of
// the taps, and must not be used.
bool SolverMessage::GetHintQuestion(const Json& message, game::HintService::Question& question) {
  double scene = 0.0;
  std::string hex;
  const auto taps = message.find("taps");
  // FromHex stands last in the chain, so the fingerprint is only written once the other fields
  // have been found with the right types.
  if (!Number(message, "scene", scene) || !Text(message, "fingerprint", hex) || taps == message.end() ||
      !taps->is_array() || !FromHex(hex, question.fingerprint)) {
    return false;
  }
  question.scene = static_cast<int>(scene);
  question.taps.clear();
  for (const Json& tap : *taps) {
    double x = 0.0;
    double z = 0.0;
    if (!Point(tap, x, z)) {
      return false;
    }
    // Widening a float to the JSON number's double loses nothing, so this narrowing gives back the
    // coordinate that was sent.
    question.taps.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
  }
  return true;
}

// "tap" is written for the Tap outcome alone, and GetHintAnswer asks for it in that case alone;
// the two conditions must change together.
void SolverMessage::PutHintAnswer(Json& message, const game::HintService::Answer& answer, bool lookedUp) {
  message["outcome"] = kHintOutcomes[static_cast<int>(answer.outcome)];
  if (answer.outcome == Outcome::Tap) {
    message["tap"] = {answer.tap.x, answer.tap.z};
  }
  message["lookedUp"] = lookedUp;
}

// Reads into a local answer and copies it out at the end, so on false both `answer` and `lookedUp`
// keep their earlier values.
bool SolverMessage::GetHintAnswer(const Json& message, game::HintService::Answer& answer, bool& lookedUp) {
  const auto outcome = message.find("outcome");
  const auto looked = message.find("lookedUp");
  game::HintService::Answer read;
  if (outcome == message.end() || !EnumOf(*outcome, kHintOutcomes, read.outcome) || looked == message.end() ||
      !looked->is_boolean()) {
    return false;
  }
  if (read.outcome == Outcome::Tap) {
    const auto tap = message.find("tap");
    double x = 0.0;
    double z = 0.0;
    if (tap == message.end() || !Point(*tap, x, z)) {
      return false;
    }
    read.tap = engine::Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z));
  }
  answer = read;
  lookedUp = looked->get<bool>();
  return true;
}

void SolverMessage::PutProof(Json& message, const game::LevelProof& proof) {
  message["outcome"] = kProofOutcomes[static_cast<int>(proof.outcome)];
  Json& taps = message["taps"] = Json::array();
  for (const game::EditorCell& tap : proof.taps) {
    taps.push_back({tap.x, tap.z});
  }
  message["positions"] = proof.positions;
  message["maxTaps"] = proof.maxTaps;
  message["jsonPath"] = proof.jsonPath;
  message["message"] = proof.message;
}

// Collects everything in `read` and moves it out last, so a message refused halfway, say at its
// third tap, leaves `proof` untouched.
bool SolverMessage::GetProof(const Json& message, game::LevelProof& proof) {
  game::LevelProof read;
  const auto outcome = message.find("outcome");
  const auto taps = message.find("taps");
  const auto positions = message.find("positions");
  const auto maxTaps = message.find("maxTaps");
  if (outcome == message.end() || !EnumOf(*outcome, kProofOutcomes, read.outcome) || taps == message.end() ||
      !taps->is_array() || positions == message.end() || !positions->is_number_integer() ||
      maxTaps == message.end() || !maxTaps->is_number_integer() || !Text(message, "jsonPath", read.jsonPath) ||
      !Text(message, "message", read.message)) {
    return false;
  }
  for (const Json& tap : *taps) {
    // Editor taps are whole cells, so unlike a hint's board point a coordinate written as 2.0 is
    // refused here, while 2 is taken.
    if (!tap.is_array() || tap.size() != 2 || !tap[0].is_number_integer() || !tap[1].is_number_integer()) {
      return false;
    }
    read.taps.push_back({tap[0].get<int>(), tap[1].get<int>()});
  }
  read.positions = positions->get<std::int64_t>();
  read.maxTaps = maxTaps->get<int>();
  proof = std::move(read);
  return true;
}

std::string SolverMessage::Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // A plain char may be signed: without this cast a byte such as 0xAF could be negative, and its
    // shift would index before the digits. As unsigned it gives 10 and 15, hence "af".
    const auto byte = static_cast<unsigned char>(c);
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 15]);
  }
  return hex;
}

// The inverse of Hex: uppercase digits are refused, an empty string gives empty bytes and true,
// and `bytes` changes only on success.
bool SolverMessage::FromHex(const std::string& hex, std::string& bytes) {
  const auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  // An even length also guarantees that hex[i + 1] below exists.
  if (hex.size() % 2 != 0) {
    return false;
  }
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) {
      return false;
    }
    // "af" gives 10 * 16 + 15 = 175, which is cast back to the char with the same bits.
    out.push_back(static_cast<char>(high * 16 + low));
  }
  bytes = std::move(out);
  return true;
}

}  // namespace tools
