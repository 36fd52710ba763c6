// Crash-safe file replacement (temporary file, fsync, rename) and moving a damaged file aside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace engine {

class AtomicFile {
 public:
  // Replaces the file at path with exactly these bytes. The bytes go to "<name>.tmp" in the same directory,
  // are flushed to the disk, and the temporary file is then renamed over the target, so a reader sees
  // either the old file or the new one, never a part of either. On any failure the old file is left as it
  // was, the temporary file is removed, false is returned and *error (when given) says what failed.
  // A file that is only a copy of what the game can make again (a screenshot) can skip the flushes with
  // RenameOnly: a reader still sees either the old or the new file, but a power cut may lose the new one.
  enum class Flush { ToDisk, RenameOnly };
  static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string* error = nullptr, Flush flush = Flush::ToDisk);
  // Write, with the bytes handed over piece by piece so that a large file need not be held whole:
  // `produce` gives each piece in order to its sink, which answers false when the piece could not be
  // written; `produce` then returns false, and so does WriteStreamed, leaving the old file as it was.
  using Sink = std::function<bool(std::span<const std::uint8_t>)>;
  static bool WriteStreamed(const std::filesystem::path& path, const std::function<bool(const Sink&)>& produce,
                            std::string* error = nullptr, Flush flush = Flush::ToDisk);

  // Renames a file that could not be used to "<name>.corrupt-<UTC time>" (with a counter when that name is
  // taken) so that it can still be examined after a fresh file replaces it. Returns the new path, or
  // nothing when the rename failed (*error says why).
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                        std::string* error = nullptr);

  // A directory that is deleted when the run that made it ends (a headless replay's private data
  // directory): files written under it need not survive a power cut, so their writes skip the flushes to
  // the disk. The rename stays, so a reader still sees either the old or the new file. Every other
  // directory, the player's own data directory first of all, keeps every flush. Registrations nest and
  // may come from several threads.
  static void AddScratchDirectory(const std::filesystem::path& dir);
  static void RemoveScratchDirectory(const std::filesystem::path& dir);
  // How many flushes to the disk Write has asked for in this process (files and directories).
  static std::uint64_t SyncCount();

  // Test seam. CrashBeforeRename makes Write stop as a killed process would: after the temporary file is
  // written and flushed, before the rename, leaving the temporary file behind and returning false.
  enum class FaultForTests { None, CrashBeforeRename };
  static void SetFaultForTests(FaultForTests fault);
};

}  // namespace engine
