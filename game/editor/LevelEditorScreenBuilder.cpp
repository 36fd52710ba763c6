// The level editor's screen, built in code.
#include "game/editor/LevelEditorScreenBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileExchange.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/UiKit.h"
#include "game/editor/LevelEditorScreen.h"
#include "game/models/ModelNames.h"

namespace game {
namespace {

using Place = UiKit::Place;
using Tool = LevelEditorScreen::Tool;
constexpr int kEditorCanvasOrder = 40;  // above the main menu's
const engine::Color kScreenColor{0.08f, 0.10f, 0.13f, 1.0f};
constexpr engine::Vector2 kToolSize{206.0f, 84.0f};
// A pitch is a button's size plus the gap after it: 206 + 12 across and 84 + 10 down.
constexpr float kToolPitchX = 218.0f;
constexpr float kToolPitchY = 94.0f;
constexpr int kToolColumns = 4;
// The tools, then the actions, fill the palette's rows from the top.
constexpr int kActionCount = 14;
// Rounds up so that a part-filled last row still counts: 17 tools and 14 actions make (31 + 3) / 4
// = 8 rows.
constexpr int kPaletteRows = (LevelEditorScreen::kToolCount + kActionCount + kToolColumns - 1) / kToolColumns;

// A line of text across the screen's width, `offset` from its top (positive) or bottom (negative) edge.
Place Line(float offset, float height) {
  // The sign of the offset chooses the edge, and zero counts as the top.
  const float edge = offset >= 0.0f ? 1.0f : 0.0f;
  // Anchors and pivot share the edge, and y grows upwards, so negating the offset moves the line
  // inwards from either side: 14 becomes 14 below the top, -12 becomes 12 above the bottom. With
  // the anchors stretched across the width, -60 leaves 30 units free at each end.
  return Place{{0.0f, edge}, {1.0f, edge}, {0.5f, edge}, {0.0f, offset >= 0.0f ? -offset : -offset}, {-60.0f, height}};
}

}  // namespace

// Makes the component first, then fills in its scene pointers; the three helpers at the end add
// the grid's slots, the tool buttons and the keyboard.
LevelEditorScreen& LevelEditorScreenBuilder::Build(engine::Scene& scene) {
  engine::GameObject& canvas = UiKit::Canvas(scene, "LevelEditor", kEditorCanvasOrder);
  // The screen component sits on the canvas itself, which stays active while the screen is closed.
  LevelEditorScreen& editor = canvas.AddComponent<LevelEditorScreen>();
  // Open finds the scene's editor through this pointer, which is what keeps it from building a
  // second one.
  LevelEditorScreen::Instance = &editor;
  editor.canvasRect = canvas.GetComponent<engine::RectTransform>();
  engine::Image& screenImage = UiKit::ScreenPanel(canvas, "EditorScreen", false);
  screenImage.color = kScreenColor;
  engine::GameObject& screen = screenImage.gameObject();
  editor.screen = &screen;
  editor.titleText = &UiKit::Label(screen, "EditorTitle", Line(14.0f, 64.0f), "", 44);
  // 84 units hold two lines of this text size. The line ends at 80 + 84 = 164, inside the 170
  // units kTextTop keeps free; the proof's ends at 12 + 84 = 96, inside kTextBottom's 110.
  editor.statusText = &UiKit::Label(screen, "EditorTool", Line(80.0f, 84.0f), "", LevelEditorScreen::kTextSize);
  editor.proofText = &UiKit::Label(screen, "EditorProof", Line(-12.0f, 84.0f), "", LevelEditorScreen::kTextSize);
  // Titles, file names and the checker's messages are shown as they are, markup and all.
  for (engine::Text* text : {editor.titleText, editor.statusText, editor.proofText}) {
    text->supportRichText = false;
  }
  BuildGrid(screen, editor);
  BuildPalette(screen, editor);
  BuildKeyboard(canvas, editor);
  return editor;
}

void LevelEditorScreenBuilder::BuildKeyboard(engine::GameObject& canvas, LevelEditorScreen& editor) {
  constexpr int columns = 7;
  constexpr engine::Vector2 key{110.0f, 84.0f};
  constexpr float pitchX = 120.0f;
  constexpr float pitchY = 94.0f;
  // Rounded up, 26 letters in 7 columns take 4 rows, the last holding only V to Z.
  constexpr int letterRows = (26 + columns - 1) / columns;
  // The extra row is for Cancel, Erase and Done. The board comes to 880 by 620, of which the top
  // 120 units are kept for the title being typed.
  const engine::Vector2 size{pitchX * columns + 40.0f, pitchY * (letterRows + 1) + 150.0f};
  // The keyboard is modal: a shade over the whole editor takes every press outside the keys (they do
  // nothing, so a stray tap loses no letter typed), and as a branch of the canvas of its own after the
  // screen it holds the interface's focus among its keys alone.
  engine::Image& shade =
      UiKit::Picture(canvas, "EditorKeyboardShade", Place::Fill(), "", UiKit::kBackdropColor, true, false);
  editor.keyboard = &shade.gameObject();
  engine::Image& panel =
      UiKit::Panel(shade.gameObject(), "EditorKeyboard", Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, size));
  engine::GameObject& board = panel.gameObject();
  editor.keyboardText = &UiKit::Label(board, "EditorKeyboardTitle", Line(20.0f, 80.0f), "", 44);
  editor.keyboardText->supportRichText = false;
  // A key `width` wide whose left edge is at column `column` (halves allowed) of row `row`.
  const auto at = [&](float column, int row, float width) {
    // Measured from the board's top left corner, so rows go down with negative y: the key at
    // column 2 of row 1 starts at x 260, y -214.
    return Place::At({0.0f, 1.0f}, {20.0f + pitchX * column, -120.0f - pitchY * static_cast<float>(row)},
                     {width, key.y});
  };
  // A wide key spans two columns and the gap between them: 110 + 120 = 230.
  const float wide = key.x + pitchX;
  for (int i = 0; i < 26; ++i) {
    const char letter = static_cast<char>('A' + i);
    // The letter is captured by value because it ends with this pass of the loop. The editor is
    // captured by reference, which refers to the component itself and so outlasts this call.
    UiKit::Button(board, std::string("EditorKey ") + letter,
                  at(static_cast<float>(i % columns), i / columns, key.x), std::string(1, letter), 40)
        .onClick.AddListener([&editor, letter] { editor.TypeTitle(letter); });
  }
  // The last row of letters has room to spare for the space; the row under it takes a letter back or ends.
  UiKit::Button(board, "EditorKey Space", at(static_cast<float>(26 % columns), letterRows - 1, wide), "Space", 36)
      .onClick.AddListener([&editor] { editor.TypeTitle(' '); });
  // Cancel and Done both end in FinishTitle; only the flag tells whether the draft is kept.
  // Starting at columns 0, 2.5 and 5, the three wide keys of this row are evenly spaced.
  UiKit::Button(board, "EditorKeyCancel", at(0.0f, letterRows, wide), "Cancel", 36)
      .onClick.AddListener([&editor] { editor.FinishTitle(false); });
  UiKit::Button(board, "EditorKey Erase", at(2.5f, letterRows, wide), "Erase", 36)
      .onClick.AddListener([&editor] { editor.EraseTitleLetter(); });
  UiKit::Button(board, "EditorKeyDone", at(static_cast<float>(columns - 2), letterRows, wide), "Done", 36)
      .onClick.AddListener([&editor] { editor.FinishTitle(true); });
}

void LevelEditorScreenBuilder::BuildGrid(engine::GameObject& screen, LevelEditorScreen& editor) {
  constexpr float cell = LevelEditorScreen::kCellSize;
  constexpr int side = LevelEditorScreen::kViewSide;
  engine::Image& area =
      UiKit::Picture(screen, "EditorGrid", Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, {cell * side, cell * side}), "",
                     {0.05f, 0.06f, 0.08f, 1.0f}, true);
  editor.gridArea = area.gameObject().GetComponent<engine::RectTransform>();
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      const std::string name = "EditorCell " + std::to_string(column) + "," + std::to_string(row);
      // Squares count from the bottom left corner, so row 0 is the lowest. Each tile is inset by 2
      // units on every side, which leaves 4 units of the dark area showing between neighbours.
      const Place place =
          Place::At({0.0f, 0.0f}, {column * cell + 2.0f, row * cell + 2.0f}, {cell - 4.0f, cell - 4.0f});
      engine::Image& tile = UiKit::Picture(area.gameObject(), name, place, "", {1.0f, 1.0f, 1.0f, 1.0f}, true);
      engine::GameObject& object = tile.gameObject();
      // The button is bound to its place in the view, not to a square of the level, so panning
      // needs no new listeners.
      object.AddComponent<engine::Button>().onClick.AddListener(
          [&editor, column, row] { editor.TapSlot(column, row); });
      // Slots are stored row by row: column 3 of row 2 is slot 23. Code that reads the array has
      // to use the same order.
      LevelEditorScreen::Slot& slot = editor.slots[static_cast<std::size_t>(row * side + column)];
      slot.tile = &tile;
      // The pictures on a tile take no presses, so a tap on them still reaches the tile's button,
      // and they start hidden.
      slot.figure = &UiKit::Picture(object, "Figure", Place::At({0.5f, 0.5f}, {0.0f, 8.0f}, {48.0f, 48.0f}),
                                    ModelNames::kIconKnight, UiKit::kTextColor, false, false);
      slot.figure->preserveAspect = true;
      slot.facing = &UiKit::Picture(object, "Facing", Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, {14.0f, 14.0f}), "",
                                    UiKit::kTextColor, false, false);
      slot.behavior = &UiKit::Picture(object, "Behaviour", Place::At({1.0f, 1.0f}, {-2.0f, -2.0f}, {28.0f, 28.0f}),
                                      ModelNames::kIconStraightLine, UiKit::kTextColor, false, false);
      slot.mark = &UiKit::Label(object, "Mark", Place::At({0.0f, 0.0f}, {4.0f, 2.0f}, {cell - 8.0f, 30.0f}), "", 24,
                                engine::TextAnchor::LowerLeft);
      slot.mark->gameObject().SetActive(false);
      // The bar lies half over the tile's edge, from 80 to 88 within the cell, and so stops where
      // the next tile begins. A slot has bars only for its right and upper sides; a cut on its
      // left or lower side belongs to the neighbour there.
      slot.cutRight = &UiKit::Picture(object, "CutRight", Place::At({1.0f, 0.5f}, {4.0f, 0.0f}, {8.0f, cell - 16.0f}),
                                      "", UiKit::kTextColor, false, false);
      slot.cutUp = &UiKit::Picture(object, "CutUp", Place::At({0.5f, 1.0f}, {0.0f, 4.0f}, {cell - 16.0f, 8.0f}), "",
                                   UiKit::kTextColor, false, false);
    }
  }
}

void LevelEditorScreenBuilder::BuildPalette(engine::GameObject& screen, LevelEditorScreen& editor) {
  // The last column and row need no gap after them, so one gap is taken off each way: 872 - 12 =
  // 860 wide and 752 - 10 = 742 high.
  const engine::Vector2 size{kToolPitchX * kToolColumns - (kToolPitchX - kToolSize.x),
                             kToolPitchY * kPaletteRows - (kToolPitchY - kToolSize.y)};
  // Grid and palette are both built at the screen's centre, so they overlap until the screen is
  // laid out for its canvas.
  engine::GameObject& palette = UiKit::Node(screen, "EditorPalette", Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, size));
  editor.palette = palette.GetComponent<engine::RectTransform>();
  const auto at = [](int column, int row) {
    return Place::At({0.0f, 1.0f}, {kToolPitchX * static_cast<float>(column), -kToolPitchY * static_cast<float>(row)},
                     kToolSize);
  };
  // A button's index is its tool's enum value, so the order of the enum is the order in the
  // palette, and toolButtons can be indexed by tool.
  for (int i = 0; i < LevelEditorScreen::kToolCount; ++i) {
    const Tool tool = static_cast<Tool>(i);
    const std::string name = LevelEditorScreen::ToolName(tool);
    engine::Button& button =
        UiKit::Button(palette, "EditorTool " + name, at(i % kToolColumns, i / kToolColumns), name, 34);
    button.onClick.AddListener([&editor, tool] { editor.SelectTool(tool); });
    editor.toolButtons[static_cast<std::size_t>(i)] = button.gameObject().GetComponent<engine::Image>();
  }
  struct Action {
    const char* name;
    const char* label;
    // The lambdas below capture nothing, so they convert to plain function pointers and the table
    // can be constexpr; the editor is passed in at the press.
    void (*run)(LevelEditorScreen&);
    bool exchangesFiles = false;  // only where the platform hands files in and out (the browser)
  };
  // Keep kActionCount equal to the number of entries: too many do not compile, while too few leave
  // entries with null names and functions that the loop below would still use.
  static constexpr Action kActions[kActionCount] = {
      {"EditorUndo", "Undo", [](LevelEditorScreen& e) { e.Undo(); }},
      {"EditorRedo", "Redo", [](LevelEditorScreen& e) { e.Redo(); }},
      {"EditorSave", "Save", [](LevelEditorScreen& e) { e.Save(); }},
      {"EditorPlay", "Play", [](LevelEditorScreen& e) { e.Play(); }},
      {"EditorTitleButton", "Title", [](LevelEditorScreen& e) { e.EditTitle(); }},
      {"EditorNew", "New", [](LevelEditorScreen& e) { e.NewLevel(); }},
      {"EditorOpen", "Open", [](LevelEditorScreen& e) { e.OpenNext(); }},
      {"EditorUpload", "Upload", [](LevelEditorScreen& e) { e.Upload(); }, true},
      {"EditorDownload", "Download", [](LevelEditorScreen& e) { e.Download(); }, true},
      {"EditorClose", "Close", [](LevelEditorScreen& e) { e.Close(); }},
      {"EditorPanLeft", "Left", [](LevelEditorScreen& e) { e.Pan(-2, 0); }},
      {"EditorPanUp", "Up", [](LevelEditorScreen& e) { e.Pan(0, 2); }},
      {"EditorPanDown", "Down", [](LevelEditorScreen& e) { e.Pan(0, -2); }},
      {"EditorPanRight", "Right", [](LevelEditorScreen& e) { e.Pan(2, 0); }},
  };
  // Actions go on right after the tools, so Undo takes slot 17, which is column 1 of row 4.
  int slot = LevelEditorScreen::kToolCount;
  for (const Action& action : kActions) {
    if (action.exchangesFiles && !engine::FileExchange::Available()) {
      // The slot is not advanced here, so later buttons close up: Close moves from slot 26 to slot
      // 24. The 29 buttons left still need all 8 rows, so the palette's size holds either way.
      continue;
    }
    const int column = slot % kToolColumns;
    const int row = slot / kToolColumns;
    UiKit::Button(palette, action.name, at(column, row), action.label, 36)
        .onClick.AddListener([&editor, run = action.run] { run(editor); });
    ++slot;
  }
}

LevelEditorScreen& LevelEditorScreenBuilder::Open(engine::Scene& scene) {
  LevelEditorScreen* editor = LevelEditorScreen::Instance;
  // The pointer is shared by the whole thread, so an editor found there may belong to another
  // scene and must not be opened for this one.
  if (editor == nullptr || &editor->gameObject().scene() != &scene) {
    editor = &Build(scene);
  }
  editor->Open();
  return *editor;
}

}  // namespace game
