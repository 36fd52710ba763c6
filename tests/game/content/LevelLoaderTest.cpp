// Reading level files: a complete level, every kind of mistake a level designer can make (each named by
// its JSON path), and that a broken file yields nothing at all.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/board/DirectionUtils.h"
#include "game/content/LevelLoader.h"

namespace {

using game::Direction;
using game::LevelData;
using game::LevelLoader;
using Json = LevelLoader::Json;
using Class = game::Character::CharacterClass;

// Feeds levels to the loader as files, as text and as parsed JSON, and checks the LevelData or the
// errors that come back. The two tables of mistakes start from BaseLevel, which has a test of its
// own, and change a fresh copy in each row, so whatever is reported comes from that row's change.
// One ContentErrors collects across several loads, so a test that counts errors for a single load
// needs a new one. Fixture files are used where reading from disk matters; the other levels are
// written out in the tests.
const std::string kFixtures = BM_FIXTURES_DIR;

TEST(LevelLoaderTest, ReadsEveryPartOfALevelInFileOrder) {
  game::ContentErrors errors;
  auto level = LevelLoader::Load(kFixtures + "/levels/board.json", errors);
  // Stops here if the load failed, because everything below reads through the optional.
  ASSERT_TRUE(level.has_value()) << errors.ToString();
  EXPECT_EQ(level->title, "Fixture Board");
  ASSERT_EQ(level->waypoints.size(), 7u);
  EXPECT_EQ(level->waypoints[2].id, "c");
  EXPECT_TRUE(level->waypoints[2].goal);
  EXPECT_EQ(level->waypoints[4].hitPoints, 2);
  EXPECT_EQ(level->waypoints[0].hitPoints, game::Waypoint::kUnbreakable);
  EXPECT_FALSE(level->waypoints[5].active);

  // Adjacent pairs at the same height, minus the unlinked b-e; the inactive f is linked like any other.
  auto id = [&](std::size_t i) { return level->waypoints[i].id; };
  // Each link is written as from, direction and to, so a link from a to its right neighbour b
  // reads "aRightb" and a failed comparison shows at once which link differs.
  std::vector<std::string> links;
  for (const LevelData::LinkData& link : level->links) {
    links.push_back(id(link.from) + std::string(game::DirectionUtils::Name(link.direction)) + id(link.to));
  }
  // a, b, c form a row, d, e, f the row above it, and g stands above d. Each pair appears once,
  // from the waypoint earlier in the file to the later one, sorted by the first and then by the
  // second.
  EXPECT_EQ(links, (std::vector<std::string>{"aRightb", "aUpd", "bRightc", "cUpf", "dRighte", "dUpg", "eRightf"}));

  ASSERT_EQ(level->heroes.size(), 2u);
  EXPECT_EQ(level->heroes[0].characterClass, Class::Wizard);
  // Characters refer to their waypoint by its index in the waypoint list, not by its id, so the
  // order of that list must not change after loading.
  EXPECT_EQ(id(level->heroes[0].at), "d");
  EXPECT_EQ(level->heroes[0].facing, Direction::Right);
  // The loader fills this in for heroes: a hero that carries a "behavior" key is refused as having
  // an unknown key, as the table of mistakes shows.
  EXPECT_EQ(level->heroes[0].behavior, game::Behavior::PlayedByHuman);
  EXPECT_FALSE(level->heroes[0].startHero);
  // The mark decides and not the place in the list: here the second hero starts.
  EXPECT_TRUE(level->heroes[1].startHero);
  ASSERT_EQ(level->enemies.size(), 3u);
  EXPECT_EQ(level->enemies[0].behavior, game::Behavior::DontMove);
  EXPECT_EQ(level->enemies[1].behavior, game::Behavior::StraightLine);  // the default
  EXPECT_EQ(level->enemies[1].facing, Direction::Up);
  EXPECT_EQ(level->enemies[2].behavior, game::Behavior::FollowPlayer);

  ASSERT_EQ(level->switches.size(), 2u);
  EXPECT_EQ(level->switches[0].kind, LevelData::SwitchKind::Floor);
  ASSERT_EQ(level->switches[0].targets.size(), 1u);
  // Movers and turntables share one set of ids, so a target needs this flag to say which of the
  // two lists it belongs to.
  EXPECT_TRUE(level->switches[0].targets[0].isMover);
  EXPECT_FALSE(level->switches[1].targets[0].isMover);
  ASSERT_EQ(level->movers.size(), 1u);
  EXPECT_EQ(id(level->movers[0].waypoint), "e");
  EXPECT_EQ(level->movers[0].to, engine::Vector3(1, 0, 3));
  ASSERT_EQ(level->turntables.size(), 1u);
  EXPECT_EQ(id(level->turntables[0].at), "b");
  ASSERT_EQ(level->collectibles.size(), 1u);
  EXPECT_EQ(id(level->collectibles[0]), "d");
  EXPECT_EQ(level->solution, (std::vector<engine::Vector3>{{1, 0, 0}, {2, 0, 0}}));
  EXPECT_EQ(level->tutorial.size(), 1u);
  ASSERT_TRUE(level->newCharacter.has_value());
  EXPECT_EQ(level->newCharacter->characterClass, Class::Thief);
  EXPECT_FLOAT_EQ(level->camera.tilt, 60.0f);
  EXPECT_FLOAT_EQ(level->camera.fieldOfView, 25.0f);
  // A height that is not set stays an empty optional, which keeps it apart from a height of zero.
  EXPECT_FALSE(level->camera.height.has_value());
}

TEST(LevelLoaderTest, AnExplicitLinkListReplacesAdjacency) {
  game::ContentErrors errors;
  auto level = LevelLoader::LoadFromText(R"({
    "waypoints": [{"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0], "goal": true}, {"id": "c", "at": [0, 0, 1]}],
    "links": [["c", "a"]],
    "heroes": [{"class": "Knight", "at": "a"}]})",
                                         "explicit.json", errors);
  ASSERT_TRUE(level.has_value()) << errors.ToString();
  // a and b are one unit apart as well, but with an explicit list only the listed pair is linked.
  ASSERT_EQ(level->links.size(), 1u);
  // The order within the pair is kept, even from a later waypoint to an earlier one. From c at (0,
  // 0, 1) to a at (0, 0, 0) the step is (0, 0, -1), which is Down.
  EXPECT_EQ(level->links[0].from, 2u);
  EXPECT_EQ(level->links[0].to, 0u);
  EXPECT_EQ(level->links[0].direction, Direction::Down);
}

TEST(LevelLoaderTest, APaletteIsReadInOrderAndAnEmptyOneMeansTheDefault) {
  game::ContentErrors errors;
  // Not valid JSON until PALETTE is replaced by a list.
  const char* text = R"({
    "waypoints": [{"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0], "goal": true}],
    "heroes": [{"class": "Knight", "at": "a"}],
    "palette": PALETTE})";
  const auto load = [&](const std::string& palette) {
    std::string level = text;
    // The search is case-sensitive, so it skips the "palette" key and finds the placeholder; 7 is
    // the placeholder's length.
    level.replace(level.find("PALETTE"), 7, palette);
    return LevelLoader::LoadFromText(level, "palette.json", errors);
  };
  auto level = load(R"(["#ff8000", "#0080FF80"])");
  ASSERT_TRUE(level.has_value()) << errors.ToString();
  ASSERT_EQ(level->palette.size(), 2u);
  // "#ff8000" splits into ff, 80 and 00, that is 255, 128 and 0, each divided by 255. Without a
  // fourth pair the colour is opaque, so alpha is 1.
  EXPECT_EQ(level->palette[0], (engine::Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
  // The fourth pair is alpha: 80 gives 128 / 255. Upper and lower case digits are both accepted.
  EXPECT_EQ(level->palette[1], (engine::Color{0.0f, 128.0f / 255.0f, 1.0f, 128.0f / 255.0f}));
  level = load("[]");
  ASSERT_TRUE(level.has_value()) << errors.ToString();
  // The loader leaves the list empty instead of filling in colours, so whoever uses the data has
  // to supply the default.
  EXPECT_TRUE(level->palette.empty());
}

// The smallest good level, which every case below breaks in one way.
Json BaseLevel() {
  // a is a neighbour of both b and c, while b and c lie diagonally and serve as the bad pair in
  // the link rows. Nothing stands on c, so rows can put a second character, a mover or a turntable
  // there. Each call parses a new value, which the caller may change freely.
  return Json::parse(R"({
    "waypoints": [{"id": "a", "at": [0, 0, 0]}, {"id": "b", "at": [1, 0, 0], "goal": true},
                  {"id": "c", "at": [0, 0, 1]}],
    "heroes": [{"class": "Knight", "at": "a"}]})");
}

// If this test fails, the rows of the tables below prove nothing, since their errors could come
// from the base level.
TEST(LevelLoaderTest, TheBaseLevelOfTheMistakeTableIsGood) {
  game::ContentErrors errors;
  EXPECT_TRUE(LevelLoader::FromJson(BaseLevel(), "base.json", errors).has_value()) << errors.ToString();
}

TEST(LevelLoaderTest, EachMistakeIsNamedByItsPathAndNothingIsLoaded) {
  const struct {
    const char* name;
    // Edits the level in place; it may also replace the whole value, as the first row does.
    std::function<void(Json&)> breakIt;
    // Only the beginning has to match, so a row can leave out the tail of a long message.
    const char* expected;  // "path: message" start
  } cases[] = {
      {"not an object", [](Json& l) { l = Json::array(); }, "$: must be an object"},
      {"unknown key", [](Json& l) { l["colour"] = 1; }, "$.colour: unknown key"},
      {"unknown waypoint key", [](Json& l) { l["waypoints"][0]["height"] = 1; }, "$.waypoints[0].height: unknown key"},
      {"waypoints not a list", [](Json& l) { l["waypoints"] = "a"; }, "$.waypoints: must be a list"},
      {"no waypoints", [](Json& l) { l.erase("waypoints"); }, "$.waypoints: is required"},
      {"off the grid",
       [](Json& l) {
         // The JSON library turns a braced list of plain numbers into an array, so this is the
         // position [1.5, 0, 0].
         l["waypoints"][1]["at"] = {1.5, 0, 0};
       },
       "$.waypoints[1].at: is off the whole-unit grid: x and z must be whole numbers, not (1.5, 0, 0)"},
      {"position of two numbers",
       [](Json& l) {
         l["waypoints"][1]["at"] = {1, 0};
       },
       "$.waypoints[1].at: must be a position [x, y, z]"},
      {"position as text", [](Json& l) { l["waypoints"][1]["at"] = "1,0,0"; }, "$.waypoints[1].at: must be a position"},
      {"huge coordinate",
       [](Json& l) {
         // 1e9 is a whole number and passes the grid rule, so only the range rule can refuse it.
         l["waypoints"][1]["at"] = {1e9, 0, 0};
       },
       "$.waypoints[1].at: coordinates must lie within"},
      {"missing position", [](Json& l) { l["waypoints"][2].erase("at"); }, "$.waypoints[2].at: is required"},
      {"two at one position",
       [](Json& l) {
         // This is b's position. The later waypoint gets the error, and the message points back to
         // the earlier one.
         l["waypoints"][2]["at"] = {1, 0, 0};
       },
       "$.waypoints[2].at: two waypoints at one position: $.waypoints[1] already stands at (1, 0, 0)"},
      {"duplicate id", [](Json& l) { l["waypoints"][2]["id"] = "a"; },
       "$.waypoints[2].id: \"a\" is already the id of $.waypoints[0]"},
      {"empty id", [](Json& l) { l["waypoints"][2]["id"] = ""; }, "$.waypoints[2].id: must not be empty"},
      {"id of the wrong type", [](Json& l) { l["waypoints"][2]["id"] = 3; }, "$.waypoints[2].id: must be a string"},
      {"three hit points", [](Json& l) { l["waypoints"][0]["hitPoints"] = 3; },
       "$.waypoints[0].hitPoints: must be 1 or 2"},
      {"goal of the wrong type", [](Json& l) { l["waypoints"][1]["goal"] = "yes"; },
       "$.waypoints[1].goal: must be true or false"},
      {"no goal", [](Json& l) { l["waypoints"][1].erase("goal"); }, "$.waypoints: no waypoint is the goal"},
      {"links of the wrong kind", [](Json& l) { l["links"] = "all"; }, "$.links: must be \"adjacent\" or a list"},
      {"link not one unit apart", [](Json& l) { l["links"] = Json::parse(R"([["a", "b"], ["b", "c"]])"); },
       "$.links[1]: a link must join waypoints one unit apart along x or z at the same height; \"b\" (1, 0, 0) and "
       "\"c\" (0, 0, 1) are not"},
      {"raised waypoint, linked or not",
       [](Json& l) {
         // At (0, 1, 1) c is no longer level with a, so the listed link is broken too. Only the
         // height is reported, because the bad link merely follows from it.
         l["waypoints"][2]["at"] = {0, 1, 1};
         l["links"] = Json::parse(R"([["a", "c"]])");
       },
       "$.waypoints[2].at: must stand at height y = 0, not (0, 1, 1): taps reach the ground plane only"},
      {"sunken waypoint", [](Json& l) { l["waypoints"][0]["at"] = {0, -2, 0}; },
       "$.waypoints[0].at: must stand at height y = 0, not (0, -2, 0)"},
      {"link to itself", [](Json& l) { l["links"] = Json::parse(R"([["a", "a"]])"); }, "$.links[0]: a link must join"},
      {"link to an unknown id", [](Json& l) { l["links"] = Json::parse(R"([["a", "zz"]])"); },
       "$.links[0][1]: refers to unknown waypoint \"zz\""},
      {"link that is not a pair", [](Json& l) { l["links"] = Json::parse(R"([["a"]])"); },
       "$.links[0]: must be a pair of waypoint ids"},
      {"link listed twice", [](Json& l) { l["links"] = Json::parse(R"([["a", "b"], ["b", "a"]])"); },
       "$.links[1]: the link between \"b\" and \"a\" is listed twice"},
      {"unlinking a pair that is not adjacent", [](Json& l) { l["unlinked"] = Json::parse(R"([["b", "c"]])"); },
       "$.unlinked[0]: \"b\" (1, 0, 0) and \"c\" (0, 0, 1) are not one unit apart at the same height"},
      {"unlinking with an explicit list",
       [](Json& l) {
         // Both lists are sound by themselves, as a is a neighbour of b and of c; the mistake is
         // using them together.
         l["links"] = Json::parse(R"([["a", "b"]])");
         l["unlinked"] = Json::parse(R"([["a", "c"]])");
       },
       "$.unlinked: only goes with \"links\": \"adjacent\""},
      {"no heroes key", [](Json& l) { l.erase("heroes"); }, "$.heroes: a level needs at least one hero"},
      {"no hero", [](Json& l) { l["heroes"] = Json::array(); }, "$.heroes: a level needs at least one hero"},
      {"unknown class", [](Json& l) { l["heroes"][0]["class"] = "Paladin"; },
       "$.heroes[0].class: \"Paladin\" is not a class; use \"Knight\", \"Thief\" or \"Wizard\""},
      {"class of the wrong type", [](Json& l) { l["heroes"][0]["class"] = 1; }, "$.heroes[0].class: must be a string"},
      {"missing class", [](Json& l) { l["heroes"][0].erase("class"); }, "$.heroes[0].class: is required"},
      {"unknown facing", [](Json& l) { l["heroes"][0]["facing"] = "North"; },
       "$.heroes[0].facing: \"North\" is not a facing; use \"Up\", \"Right\", \"Down\" or \"Left\""},
      {"hero with a behaviour", [](Json& l) { l["heroes"][0]["behavior"] = "DontMove"; },
       "$.heroes[0].behavior: unknown key"},
      {"hero on an unknown waypoint", [](Json& l) { l["heroes"][0]["at"] = "zz"; },
       "$.heroes[0].at: refers to unknown waypoint \"zz\""},
      {"hero on an inactive waypoint",
       [](Json& l) {
         // An inactive waypoint is allowed, as f in the fixture board shows; the mistake is to
         // start a character on it.
         l["waypoints"][2]["active"] = false;
         l["heroes"][0]["at"] = "c";
       },
       "$.heroes[0].at: \"c\" is inactive"},
      {"several heroes, none marked",
       [](Json& l) { l["heroes"].push_back(Json::parse(R"({"class": "Thief", "at": "c"})")); },
       "$.heroes: with several heroes, one must be marked \"startHero\": true"},
      {"two characters on one waypoint",
       [](Json& l) { l["enemies"] = Json::parse(R"([{"class": "Thief", "at": "a"}])"); },
       "$.enemies[0].at: two characters on one waypoint: \"a\" already holds $.heroes[0]"},
      {"unknown behaviour",
       [](Json& l) { l["enemies"] = Json::parse(R"([{"class": "Thief", "at": "c", "behavior": "Dance"}])"); },
       "$.enemies[0].behavior: \"Dance\" is not an enemy behaviour; use \"DontMove\""},
      {"enemy played by a human",
       [](Json& l) { l["enemies"] = Json::parse(R"([{"class": "Thief", "at": "c", "behavior": "PlayedByHuman"}])"); },
       "$.enemies[0].behavior: \"PlayedByHuman\" is not an enemy behaviour"},
      {"enemies not a list", [](Json& l) { l["enemies"] = Json::object(); }, "$.enemies: must be a list"},
      {"switch of an unknown kind",
       [](Json& l) {
         // The turntable gives the switch a target that exists, which leaves its kind as the only
         // mistake.
         l["turntables"] = Json::parse(R"([{"id": "t", "at": "c"}])");
         l["switches"] = Json::parse(R"([{"kind": "button", "at": "a", "targets": ["t"]}])");
       },
       "$.switches[0].kind: \"button\" is not a kind of switch"},
      {"switch without targets",
       [](Json& l) { l["switches"] = Json::parse(R"([{"kind": "lever", "at": "a", "targets": []}])"); },
       "$.switches[0].targets: must name at least one mover or turntable"},
      {"switch with an unknown target",
       [](Json& l) { l["switches"] = Json::parse(R"([{"kind": "floor", "at": "a", "targets": ["ghost"]}])"); },
       "$.switches[0].targets[0]: refers to unknown mover or turntable \"ghost\""},
      {"two levers on one waypoint",
       [](Json& l) {
         // One turntable may be the target of several switches, so the second lever is wrong only
         // for its place.
         l["turntables"] = Json::parse(R"([{"id": "t", "at": "c"}])");
         l["switches"] = Json::parse(R"([{"kind": "lever", "at": "a", "targets": ["t"]},
                                        {"kind": "lever", "at": "a", "targets": ["t"]}])");
       },
       "$.switches[1].at: \"a\" already has a lever"},
      {"mover onto a waypoint",
       [](Json& l) { l["movers"] = Json::parse(R"([{"id": "m", "waypoint": "c", "to": [1, 0, 0]}])"); },
       "$.movers[0].to: would slide onto waypoint \"b\""},
      {"mover changing height",
       [](Json& l) { l["movers"] = Json::parse(R"([{"id": "m", "waypoint": "c", "to": [0, 1, 2]}])"); },
       "$.movers[0].to: must keep the waypoint's height y = 0"},
      {"mover going nowhere",
       [](Json& l) { l["movers"] = Json::parse(R"([{"id": "m", "waypoint": "c", "to": [0, 0, 1]}])"); },
       "$.movers[0].to: is where \"c\" already stands"},
      {"target ids shared by movers and turntables",
       [](Json& l) {
         // m slides from (0, 0, 1) to the free place (0, 0, 2) and is correct; the turntable on b
         // fails only by taking the same id.
         l["movers"] = Json::parse(R"([{"id": "m", "waypoint": "c", "to": [0, 0, 2]}])");
         l["turntables"] = Json::parse(R"([{"id": "m", "at": "b"}])");
       },
       "$.turntables[0].id: \"m\" is already the id of $.movers[0]"},
      {"two turntables on one waypoint",
       [](Json& l) { l["turntables"] = Json::parse(R"([{"id": "t", "at": "b"}, {"id": "u", "at": "b"}])"); },
       "$.turntables[1].at: \"b\" already has a turntable"},
      {"collectible on an unknown waypoint", [](Json& l) { l["collectibles"] = Json::parse(R"(["zz"])"); },
       "$.collectibles[0]: refers to unknown waypoint \"zz\""},
      {"two collectibles on one waypoint", [](Json& l) { l["collectibles"] = Json::parse(R"(["b", "b"])"); },
       "$.collectibles[1]: \"b\" already has a collectible"},
      {"solution step off the grid", [](Json& l) { l["solution"] = Json::parse(R"([[0.5, 0, 0]])"); },
       "$.solution[0]: is off the whole-unit grid"},
      {"tutorial text of the wrong type", [](Json& l) { l["tutorial"] = Json::parse(R"([7])"); },
       "$.tutorial[0]: must be a string"},
      {"new character without isPlayer", [](Json& l) { l["newCharacter"] = Json::parse(R"({"class": "Thief"})"); },
       "$.newCharacter.isPlayer: is required"},
      {"camera tilted too far", [](Json& l) { l["camera"] = Json::parse(R"({"tilt": 100})"); },
       "$.camera: \"tilt\" must be between"},
      {"camera value of the wrong type", [](Json& l) { l["camera"] = Json::parse(R"({"height": "high"})"); },
       "$.camera.height: must be a number"},
      {"palette not a list", [](Json& l) { l["palette"] = "#ff0000"; }, "$.palette: must be a list"},
      {"palette colour without its hash", [](Json& l) { l["palette"] = Json::parse(R"(["ff0000"])"); },
       "$.palette[0]: must be a colour \"#RRGGBB\""},
      {"palette colour with a non-hex digit", [](Json& l) { l["palette"] = Json::parse(R"(["#ff00g0"])"); },
       "$.palette[0]: must be a colour"},
      {"palette colour of the wrong length", [](Json& l) { l["palette"] = Json::parse(R"(["#ff000"])"); },
       "$.palette[0]: must be a colour"},
      {"palette colour as a number", [](Json& l) { l["palette"] = Json::parse(R"([16711680])"); },
       "$.palette[0]: must be a colour"},
      {"white in the palette", [](Json& l) { l["palette"] = Json::parse(R"(["#FFFFFF"])"); },
       "$.palette[0]: white is the colour of an unpainted target"},
      {"a colour twice", [](Json& l) { l["palette"] = Json::parse(R"(["#ff0000", "#00ff00", "#FF0000"])"); },
       "$.palette[2]: repeats the colour of entry 0"},
      {"fewer colours than switches",
       [](Json& l) {
         // Colours are counted against switches and not against targets: both switches drive the
         // one mover m, and a single colour is still too few.
         l["movers"] = Json::parse(R"([{"id": "m", "waypoint": "c", "to": [0, 0, 2]}])");
         l["switches"] = Json::parse(R"([{"kind": "floor", "at": "a", "targets": ["m"]},
                                          {"kind": "lever", "at": "b", "targets": ["m"]}])");
         l["palette"] = Json::parse(R"(["#ff0000"])");
       },
       "$.palette: has 1 colours for 2 switches"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new copy for each row, so that changes do not add up over the table.
    Json level = BaseLevel();
    c.breakIt(level);
    game::ContentErrors errors;
    EXPECT_FALSE(LevelLoader::FromJson(level, "broken.json", errors).has_value());
    // A load that yields nothing must also say why.
    ASSERT_FALSE(errors.empty());
    bool found = false;
    for (const game::ContentError& e : errors.all()) {
      EXPECT_EQ(e.file, "broken.json");
      // Searching backwards from position 0 can only match at the very start, which makes this a
      // prefix test on "path: message".
      found = found || (e.jsonPath + ": " + e.message).rfind(c.expected, 0) == 0;
    }
    EXPECT_TRUE(found) << "expected \"" << c.expected << "\" in:\n" << errors.ToString();
    // One mistake, one message: no rule repeats what another already said.
    EXPECT_EQ(errors.all().size(), 1u) << errors.ToString();
  }
}

TEST(LevelLoaderTest, EveryProblemOfAFileIsReportedAtOnce) {
  game::ContentErrors errors;
  const std::string file = kFixtures + "/levels/broken.json";
  EXPECT_FALSE(LevelLoader::Load(file, errors).has_value());
  ASSERT_EQ(errors.all().size(), 3u) << errors.ToString();
  // The full text of an error is the file, the path and the message, joined by colons.
  EXPECT_EQ(errors.all()[0].ToString(), file +
                                            ": $.waypoints[1].at: is off the whole-unit grid: x and z must be "
                                            "whole numbers, not (0.5, 0, 0)");
  // Errors come in the order waypoints, heroes, enemies. The broken position in the first does not
  // keep the others from being checked.
  EXPECT_EQ(errors.all()[1].jsonPath, "$.heroes[0].class");
  EXPECT_EQ(errors.all()[2].jsonPath, "$.enemies[0].at");
  EXPECT_EQ(errors.all()[2].message, "refers to unknown waypoint \"nowhere\"");
}

// Mistakes that do not depend on each other all come out in one run, each once: a designer never fixes
// one round only to be shown the next.
TEST(LevelLoaderTest, IndependentMistakesComeOutInOneRun) {
  const struct {
    const char* name;
    std::function<void(Json&)> breakIt;
    // Paths are enough here, since the table above covers the messages.
    std::vector<std::string> expected;  // paths, in order
  } cases[] = {
      {"an unreadable id and a reference to a missing waypoint",
       [](Json& l) {
         // c loses its id, but a and b keep theirs, so "zz" can still be recognised as unknown.
         // Giving up on references after one bad waypoint would hide the second mistake.
         l["waypoints"][2].erase("id");
         l["heroes"][0]["at"] = "zz";
       },
       {"$.waypoints[2].id", "$.heroes[0].at"}},
      {"a waypoint that is not an object and a reference to a missing waypoint",
       [](Json& l) {
         // Even an entry that is no object at all leaves the other waypoints usable for checking
         // references.
         l["waypoints"][2] = 7;
         l["collectibles"] = Json::parse(R"(["zz"])");
       },
       {"$.waypoints[2]", "$.collectibles[0]"}},
      {"a mover with a broken destination is still a known switch target",
       [](Json& l) {
         // Only the destination is off the grid. The id m is readable and must stay known, or the
         // switch would draw a second error that vanishes once the first is corrected.
         l["movers"] = Json::parse(R"([{"id": "m", "waypoint": "c", "to": [0.5, 0, 2]}])");
         l["switches"] = Json::parse(R"([{"kind": "floor", "at": "a", "targets": ["m"]}])");
       },
       {"$.movers[0].to"}},
      {"a turntable on a missing waypoint is still a known switch target",
       [](Json& l) {
         // As with the mover above, t counts as a target although its waypoint does not exist.
         l["turntables"] = Json::parse(R"([{"id": "t", "at": "zz"}])");
         l["switches"] = Json::parse(R"([{"kind": "lever", "at": "a", "targets": ["t"]}])");
       },
       {"$.turntables[0].at"}},
      {"a second mover on one waypoint that also slides onto another",
       [](Json& l) {
         // n breaks two separate rules: c already has the mover m, and (1, 0, 0) is where b
         // stands. Neither error may swallow the other.
         l["movers"] = Json::parse(R"([{"id": "m", "waypoint": "c", "to": [0, 0, 2]},
                                      {"id": "n", "waypoint": "c", "to": [1, 0, 0]}])");
       },
       {"$.movers[1].waypoint", "$.movers[1].to"}},
      {"a mover with a bad id that slides onto a waypoint",
       [](Json& l) { l["movers"] = Json::parse(R"([{"id": "", "waypoint": "c", "to": [1, 0, 0]}])"); },
       {"$.movers[0].id", "$.movers[0].to"}},
      {"two turntables on one waypoint, the first with a bad id",
       [](Json& l) { l["turntables"] = Json::parse(R"([{"id": 5, "at": "b"}, {"id": "u", "at": "b"}])"); },
       {"$.turntables[0].id", "$.turntables[1].at"}},
      {"several heroes, none marked, one of them with a bad class",
       [](Json& l) { l["heroes"].push_back(Json::parse(R"({"class": "Paladin", "at": "c"})")); },
       {"$.heroes[1].class", "$.heroes"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json level = BaseLevel();
    c.breakIt(level);
    game::ContentErrors errors;
    EXPECT_FALSE(LevelLoader::FromJson(level, "broken.json", errors).has_value());
    std::vector<std::string> paths;
    for (const game::ContentError& e : errors.all()) {
      paths.push_back(e.jsonPath);
    }
    // Comparing whole lists checks the order as well, and fails on any extra error.
    EXPECT_EQ(paths, c.expected) << errors.ToString();
  }
}

TEST(LevelLoaderTest, AHeroMarkedWithAnUnreadableFlagIsNotAlsoReportedUnmarked) {
  Json level = BaseLevel();
  // "yes" is not a boolean, but it shows that somebody meant to mark this hero. A second error
  // about no hero being marked would repeat the same mistake in other words.
  level["heroes"].push_back(Json::parse(R"({"class": "Thief", "at": "c", "startHero": "yes"})"));
  game::ContentErrors errors;
  EXPECT_FALSE(LevelLoader::FromJson(level, "broken.json", errors).has_value());
  ASSERT_EQ(errors.all().size(), 1u) << errors.ToString();
  EXPECT_EQ(errors.all()[0].jsonPath, "$.heroes[1].startHero");
}

// Linking by adjacency on big boards: every neighbour pair once, in the order of the pairs in the file.
TEST(LevelLoaderTest, AdjacencyLinksEveryNeighbourPairOfABigBoardOnce) {
  // Size 1 is the edge case with no neighbours at all; size 40 gives 1600 waypoints and 3120
  // links.
  for (const int size : {1, 2, 7, 40}) {
    SCOPED_TRACE(size);
    Json waypoints = Json::array();
    // Rows from the far side, so that file order and position order differ, around the origin.
    const int shift = size / 2;
    for (int z = size - 1; z >= 0; --z) {
      for (int x = 0; x < size; ++x) {
        // Ids use the unshifted numbers while positions are centred: for size 7 the shift is 3 and
        // x and z run from -3 to 3, so negative coordinates are covered too. The id "0,0" exists
        // at every size, and the hero relies on that.
        waypoints.push_back(
            Json{{"id", std::to_string(x) + "," + std::to_string(z)}, {"at", {x - shift, 0, z - shift}}});
      }
    }
    // On the board of size 1 this is also the hero's waypoint, so a hero may start on the goal.
    waypoints[0]["goal"] = true;
    Json level = {{"waypoints", waypoints}, {"heroes", Json::parse(R"([{"class": "Knight", "at": "0,0"}])")}};
    game::ContentErrors errors;
    const auto loaded = LevelLoader::FromJson(level, "big.json", errors);
    ASSERT_TRUE(loaded.has_value()) << errors.ToString();
    const auto n = static_cast<std::size_t>(size);
    // Each of the n rows has n - 1 pairs along x, and each of the n columns has as many along z.
    // That makes 0, 4, 84 and 3120 links for the four sizes.
    ASSERT_EQ(loaded->links.size(), 2 * n * (n - 1));
    std::optional<std::pair<std::size_t, std::size_t>> previous;
    for (const LevelData::LinkData& link : loaded->links) {
      // Links run from the earlier waypoint in the file to the later one. For size 2 the pairs are
      // (0, 1), (0, 2), (1, 3) and (2, 3), and since the far row comes first, (0, 2) points Down.
      ASSERT_LT(link.from, link.to);
      const auto pair = std::make_pair(link.from, link.to);
      if (previous) {
        // Pairs compare by from and then by to. Strictly rising pairs prove the order and also
        // rule out duplicates.
        ASSERT_LT(*previous, pair);
      }
      previous = pair;
      const engine::Vector3 step = loaded->waypoints[link.to].at - loaded->waypoints[link.from].at;
      // The difference must be exactly the unit vector of the stored direction, so each link joins
      // true neighbours. With no duplicates and the right count, no pair can be missing.
      ASSERT_EQ(step, game::DirectionUtils::GetDirectionVector(link.direction));
    }
  }
}

TEST(LevelLoaderTest, AMissingFileAndBadJsonAreProblemsToo) {
  game::ContentErrors errors;
  EXPECT_FALSE(LevelLoader::Load(kFixtures + "/levels/no-such-level.json", errors).has_value());
  // The text ends inside the list, so parsing fails before any rule about levels applies.
  EXPECT_FALSE(LevelLoader::LoadFromText("{\"waypoints\": [", "cut.json", errors).has_value());
  // Both loads report into the same object, and the second adds its error behind the first.
  ASSERT_EQ(errors.all().size(), 2u);
  EXPECT_EQ(errors.all()[0].message, "cannot be opened");
  // Text has no file of its own, so the name passed by the caller stands in the error.
  EXPECT_EQ(errors.all()[1].file, "cut.json");
}

TEST(LevelLoaderTest, HostileNumbersAndNestingAreErrorsNotCrashes) {
  // The formats need four levels of nesting; eight are allowed, and nothing deeper is ever built.
  const std::string nine = "{\"title\": " + std::string(8, '[') + std::string(8, ']') + "}";
  // Far beyond the limit, to show that the depth is refused on the way down and not after the
  // whole value has been built.
  const std::string deep = "{\"title\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // The string nine holds one object with eight lists inside it, which makes nine levels, one more
  // than allowed.
  const Case cases[] = {
      {"a title too large for a double", R"({"title": 1e400})", "number overflow"},
      {"a coordinate too large for a double", R"({"waypoints": [{"id": "a", "at": [1e400, 0, 0]}]})",
       "number overflow"},
      {"nine levels", nine, "nested deeper than 8 levels"},
      {"a hundred thousand levels", deep, "nested deeper than 8 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::ContentErrors errors;
    EXPECT_FALSE(LevelLoader::LoadFromText(c.text, "hostile.json", errors).has_value());
    // These texts also lack heroes, yet only one error appears: a failure while reading ends the
    // load before the level rules are checked.
    ASSERT_EQ(errors.all().size(), 1u) << errors.ToString();
    EXPECT_EQ(errors.all()[0].file, "hostile.json");
    EXPECT_NE(errors.all()[0].message.find(c.message), std::string::npos) << errors.ToString();
  }
}

}  // namespace
