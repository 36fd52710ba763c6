// One level open in the editor: its edits, the file it is saved to, and the proof of every save, made in
// the background and shown when it is done. A shortest solution found for the board as saved is recorded
// in the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/editor/BackgroundProof.h"
#include "game/editor/LevelEditor.h"

namespace game {

class EditorSession {
 public:
  EditorSession(std::filesystem::path file, EditorLevel level, LevelProofService* service);

  LevelEditor& editor() { return editor_; }
  const LevelEditor& editor() const { return editor_; }
  const std::filesystem::path& file() const { return file_; }

  // Writes the level to its file and starts its proof (cancelling the one before); false, with the reason
  // in saveError(), when the file could not be written.
  bool Save();
  // Writes the level to its file without proving it (the editor going away keeps its edits so); false,
  // with the reason in saveError(), when the file could not be written.
  bool Write();
  // Whether the level was edited since it was opened or last saved.
  bool HasUnsavedEdits() const { return editor_.revision() != savedRevision_; }
  // Once a frame: takes the proof when it has ended (true when it took one). When it found a shortest
  // solution and the board is still the one saved, the solution goes into the level and the file.
  bool Update();

  bool proving() const { return proofs_.Running(); }
  // Headless runs only: blocks until the proof under way has ended (Update then takes it).
  void WaitForProof() { proofs_.Wait(); }
  // The latest proof that has ended, if any.
  const std::optional<LevelProof>& proof() const { return proof_; }
  // The square the proof's error points at, if it points at one.
  std::optional<EditorCell> errorPlace() const;
  // The proof's line: "Proving..." while it runs, then what it found; empty before the first save.
  std::string ProofText() const;
  const std::string& saveError() const { return saveError_; }

 private:
  LevelEditor editor_;
  std::filesystem::path file_;
  BackgroundProof proofs_;
  // The level as the proof read it, for the places its errors point at.
  EditorLevel proven_;
  std::optional<LevelProof> proof_;
  std::string saveError_;
  std::uint64_t savedRevision_ = 0;
};

}  // namespace game
