// The editor's state for the replay report.
#include "tools/EditorReport.h"

#include "game/editor/EditorLevelFile.h"
#include "game/editor/LevelEditorScreen.h"

namespace tools {
namespace {

// An empty cell becomes JSON null, so the key is there either way and a reader can tell "none"
// from a cell at [0, 0].
EditorReport::Json Cell(const std::optional<game::EditorCell>& cell) {
  return cell ? EditorReport::Json::array({cell->x, cell->z}) : EditorReport::Json(nullptr);
}

}  // namespace

EditorReport::Json EditorReport::Build() {
  const game::LevelEditorScreen* screen = game::LevelEditorScreen::Instance;
  if (screen == nullptr) {
    // The null pointer converts to a JSON null, not to an empty object.
    return nullptr;
  }
  Json editor = Json::object();
  editor["open"] = screen->IsOpen();
  editor["tool"] = game::LevelEditorScreen::ToolName(screen->tool());
  editor["view"] = Cell(screen->viewOrigin());
  editor["picked"] = Cell(screen->picked());
  editor["notice"] = screen->notice();
  editor["titleDraft"] = screen->titleDraft() ? Json(*screen->titleDraft()) : Json(nullptr);
  // Without a session there is no level to describe: the keys from "file" onwards are left out
  // instead of being set to null, so readers must test for them.
  const game::EditorSession* session = screen->session();
  if (session == nullptr) {
    return editor;
  }
  editor["file"] = session->file().string();
  editor["revision"] = session->editor().revision();
  editor["canUndo"] = session->editor().CanUndo();
  editor["canRedo"] = session->editor().CanRedo();
  editor["proving"] = session->proving();
  editor["proof"] = session->ProofText();
  editor["errorPlace"] = Cell(session->errorPlace());
  editor["level"] = game::EditorLevelFile::ToJson(session->editor().level());
  return editor;
}

void EditorReport::WaitForProof() {
  // Does nothing when the scene has no editor screen, so callers need no check of their own.
  if (game::LevelEditorScreen* screen = game::LevelEditorScreen::Instance) {
    screen->WaitForProof();
  }
}

}  // namespace tools
