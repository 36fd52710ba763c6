// The names under which the game's procedural models (meshes) and sprites are registered. Scene content
// (MeshRenderer::mesh, SpriteRenderer::sprite, Image::sprite) uses exactly these.
#pragma once

#include <array>

namespace game {

class ModelNames {
 public:
  // Board: waypoint models (unbreakable tile, then a breakable column at 2, 1 and 0 hit points; their tops
  // at y = 0), the connector half-line (a mesh one unit long along z, centred, standing on y = 0: the level
  // places it halfway along its half of the link and scales it to that length), the centre marker and the
  // arrow of a moving waypoint (sprites, the arrow pointing along +z), the goal's marker (a sprite).
  static constexpr const char* kTile = "tile";
  static constexpr const char* kColumnIntact = "column.intact";
  static constexpr const char* kColumnCracked = "column.cracked";
  static constexpr const char* kColumnBroken = "column.broken";
  static constexpr const char* kConnector = "connector.half";
  static constexpr const char* kCenter = "marker.center";
  static constexpr const char* kMoverArrow = "arrow";
  static constexpr const char* kGoalMarker = "marker.goal";

  // Mechanics: the floor switch's plate (its top 0.034 above the waypoint) and its coloured marker, the
  // lever (whole, or its base and its handle turning about the base's top), the rotating platform (top
  // 0.034 above the waypoint), the collectible gem, the goal.
  static constexpr const char* kSwitchPlate = "switch.plate";
  static constexpr const char* kSwitchMarker = "switch.marker";
  // Symbols that tell switches apart without colour: the switch given palette slot i, and every target it
  // drives, shows symbol i (a ring around a shape), so a player who cannot tell two colours apart still
  // pairs a switch with what it moves.
  static constexpr const char* kSwitchSymbol0 = "switch.symbol.diamond";
  static constexpr const char* kSwitchSymbol1 = "switch.symbol.disc";
  static constexpr const char* kSwitchSymbol2 = "switch.symbol.triangle";
  static constexpr const char* kSwitchSymbol3 = "switch.symbol.square";
  static constexpr const char* kSwitchSymbol4 = "switch.symbol.cross";
  static constexpr const char* kSwitchSymbol5 = "switch.symbol.bars";
  static constexpr const char* kSwitchSymbol6 = "switch.symbol.saltire";
  static constexpr const char* kSwitchSymbol7 = "switch.symbol.star";
  static constexpr std::array kSwitchSymbols = {kSwitchSymbol0, kSwitchSymbol1, kSwitchSymbol2, kSwitchSymbol3,
                                                kSwitchSymbol4, kSwitchSymbol5, kSwitchSymbol6, kSwitchSymbol7};
  static constexpr const char* kLever = "lever";
  static constexpr const char* kLeverBase = "lever.base";
  static constexpr const char* kLeverHandle = "lever.handle";
  static constexpr const char* kTurntable = "turntable";
  static constexpr const char* kGem = "gem";
  static constexpr const char* kGoal = "goal";

  // Markers: the ring under a highlighted character, the marker of the hero's destination, the marker of
  // the solution's next step.
  static constexpr const char* kHighlight = "marker.highlight";
  static constexpr const char* kDestination = "destination";
  static constexpr const char* kSolutionMarker = "solution.marker";
  // An enemy's next step, when the player asks to see intentions: chevrons lying flat, pointing along +z.
  static constexpr const char* kIntentionArrow = "intention.arrow";
  // A tap that does nothing: a "no" sign lying flat on the tapped tile.
  static constexpr const char* kRefusedTap = "marker.refused";
  // A tile a thief's dagger or a wizard's bolt can reach: a target of corner ticks around a dot.
  static constexpr const char* kReach = "marker.reach";

  // Characters, facing +z, standing on y = 0. Heroes stand on a round base, enemies on a spiked one and wear
  // horns, so the two sides differ in shape as well as in tint.
  static constexpr const char* kHeroKnight = "hero.knight";
  static constexpr const char* kHeroThief = "hero.thief";
  static constexpr const char* kHeroWizard = "hero.wizard";
  static constexpr const char* kEnemyKnight = "enemy.knight";
  static constexpr const char* kEnemyThief = "enemy.thief";
  static constexpr const char* kEnemyWizard = "enemy.wizard";

  // Behaviour display above an enemy: "behavior." and the behaviour's name in lower case, one shape per
  // behaviour (sprites for billboards, and meshes of the same names standing in the x-y plane), the chaser's
  // "seen" mark, and the neutral icon shown before a behaviour is chosen.
  static constexpr const char* kIconDontMove = "behavior.dontmove";
  static constexpr const char* kIconTurnRight = "behavior.turnright";
  static constexpr const char* kIconTurnLeft = "behavior.turnleft";
  static constexpr const char* kIconStraightLine = "behavior.straightline";
  static constexpr const char* kIconFollowPlayer = "behavior.followplayer";
  static constexpr const char* kIconFollowPlayerSeen = "behavior.followplayerseen";
  static constexpr const char* kIconBehavior = "behavior.icon";

  // Class icons (sprites) for the off-screen hero indicator and information panels, and the indicator's
  // disc and ring.
  static constexpr const char* kIconKnight = "icon.knight";
  static constexpr const char* kIconThief = "icon.thief";
  static constexpr const char* kIconWizard = "icon.wizard";
  static constexpr const char* kLocatorDisc = "locator.disc";
  static constexpr const char* kLocatorRing = "locator.ring";

  // Projectiles (flying along +z) and effects.
  static constexpr const char* kDagger = "dagger";
  static constexpr const char* kBolt = "bolt";
  static constexpr const char* kImpact = "effect.impact";
  static constexpr const char* kBreak = "effect.break";
  // Particle sprites: sparks of an impact, dust and stone chips of a breaking column.
  static constexpr const char* kSpark = "spark";
  static constexpr const char* kDust = "dust";
  static constexpr const char* kChip = "chip";

  // Interface sprites.
  static constexpr const char* kUiPanel = "ui.panel";
  static constexpr const char* kUiButton = "ui.button";
  static constexpr const char* kUiCircle = "ui.circle";
  static constexpr const char* kUiRing = "ui.ring";
  static constexpr const char* kUiCheck = "ui.check";
  static constexpr const char* kUiArrow = "ui.arrow";
  static constexpr const char* kUiSliderTrack = "ui.slider.track";
  static constexpr const char* kUiSliderHandle = "ui.slider.handle";
  static constexpr const char* kUiLock = "ui.lock";
  static constexpr const char* kUiStar = "ui.star";

  // Every name registered as a mesh, and every name registered as a sprite (some are both).
  static constexpr std::array kMeshes = {kTile,
                                         kColumnIntact,
                                         kColumnCracked,
                                         kColumnBroken,
                                         kConnector,
                                         kCenter,
                                         kMoverArrow,
                                         kSwitchPlate,
                                         kLever,
                                         kLeverBase,
                                         kLeverHandle,
                                         kTurntable,
                                         kGem,
                                         kGoal,
                                         kHighlight,
                                         kDestination,
                                         kSolutionMarker,
                                         kHeroKnight,
                                         kHeroThief,
                                         kHeroWizard,
                                         kEnemyKnight,
                                         kEnemyThief,
                                         kEnemyWizard,
                                         kIconDontMove,
                                         kIconTurnRight,
                                         kIconTurnLeft,
                                         kIconStraightLine,
                                         kIconFollowPlayer,
                                         kIconFollowPlayerSeen,
                                         kDagger,
                                         kBolt,
                                         kImpact,
                                         kBreak};
  static constexpr std::array kSprites = {
      kCenter,       kMoverArrow,    kGoalMarker,   kSwitchMarker,     kHighlight,        kDestination,
      kIconDontMove, kIconTurnRight, kIconTurnLeft, kIconStraightLine, kIconFollowPlayer, kIconFollowPlayerSeen,
      kIconBehavior, kIconKnight,    kIconThief,    kIconWizard,       kLocatorDisc,      kLocatorRing,
      kSpark,        kDust,          kChip,         kUiPanel,          kUiButton,         kUiCircle,
      kUiRing,       kUiCheck,       kUiArrow,      kUiSliderTrack,    kUiSliderHandle,   kUiLock,
      kUiStar,       kSwitchSymbol0, kSwitchSymbol1, kSwitchSymbol2,    kSwitchSymbol3,    kSwitchSymbol4,
      kSwitchSymbol5, kSwitchSymbol6, kSwitchSymbol7, kIntentionArrow, kRefusedTap, kReach};
};

}  // namespace game
