// The play mode of bracken-marches: the campaign in a window (or headless with --headless).
#pragma once

#include "app/CommandLine.h"
#include "game/content/Campaign.h"

namespace app {

class PlayMode {
 public:
  // Returns the process exit code.
  static int Run(const PlayOptions& options);

 private:
  // Resolves the data directory (option, environment, per-user folder), then opens the log file and the
  // preference store inside it. False when the directory cannot be made.
  static bool PrepareDataDirectory(const PlayOptions& options);
  static int RunHeadless(const PlayOptions& options, const game::Campaign& campaign, int level);
};

}  // namespace app
