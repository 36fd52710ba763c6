// Saving and proving the level being edited.
#include "game/editor/EditorSession.h"

#include <system_error>
#include <utility>

#include "game/editor/EditorLevelFile.h"

namespace game {

// Keeps the edited level, its file and its background proof in step by comparing revision numbers.
// Save writes the file and starts a proof tagged with the current revision. Update later takes the
// result, and records its solution only if the revision is still the same.
EditorSession::EditorSession(std::filesystem::path file, EditorLevel level, LevelProofService* service)
    : editor_(std::move(level)), file_(std::move(file)), proofs_(service) {}

bool EditorSession::Write() {
  saveError_.clear();
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  if (!EditorLevelFile::Save(editor_.level(), file_, &saveError_)) {
    return false;
  }
  // Moved on only after a successful write, so a failed one leaves the edits counted as unsaved.
  savedRevision_ = editor_.revision();
  return true;
}

bool EditorSession::Save() {
  if (!Write()) {
    return false;
  }
  // The proof looks for the shortest solution itself: a recorded one need not be played first.
  proven_ = editor_.level();
  proven_.solution.clear();
  proofs_.Start(EditorLevelFile::ToText(proven_), editor_.revision());
  return true;
}

bool EditorSession::Update() {
  auto finished = proofs_.Take();
  if (!finished) {
    return false;
  }
  proof_ = std::move(finished->proof);
  // A proof started at revision 7 is still shown at revision 8, but its taps are not recorded, as
  // they belong to the earlier board.
  if (proof_->outcome != LevelProof::Outcome::Solved || finished->revision != editor_.revision()) {
    return true;
  }
  editor_.SetSolution(proof_->taps);
  if (EditorLevelFile::Save(editor_.level(), file_, &saveError_)) {
    saveError_.clear();
  }
  return true;
}

std::optional<EditorCell> EditorSession::errorPlace() const {
  if (!proof_ || proof_->outcome != LevelProof::Outcome::Invalid) {
    return std::nullopt;
  }
  return EditorLevelFile::PlaceOf(proven_, proof_->jsonPath);
}

std::string EditorSession::ProofText() const {
  if (proofs_.Running()) {
    return "Proving...";
  }
  return proof_ ? proof_->Text() : std::string();
}

}  // namespace game
