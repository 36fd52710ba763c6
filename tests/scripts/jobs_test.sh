#!/usr/bin/env bash
# scripts/play, scripts/test and scripts/fuzz build (and test) with JOBS jobs, else one per core, and refuse
# a JOBS that is not a count. Each script runs from a copy of scripts/ whose set-up does nothing, against a
# cmake and a ctest that only write down how they were called (ctest then fails, which ends scripts/test
# before its sanitizer build).
set -euo pipefail
source_scripts="$(cd "$(dirname "$0")/../../scripts" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root/scripts" "$work/bin"
cp "$source_scripts"/play "$source_scripts"/test "$source_scripts"/fuzz "$source_scripts"/jobs.sh "$work/root/scripts/"
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/root/scripts/setup"
printf '#!/usr/bin/env bash\necho "cmake $*" >>"%s/calls"\n' "$work" >"$work/bin/cmake"
printf '#!/usr/bin/env bash\necho "ctest $*" >>"%s/calls"\nexit 1\n' "$work" >"$work/bin/ctest"
chmod +x "$work/bin/cmake" "$work/bin/ctest"

cores="$(nproc 2>/dev/null || echo 2)"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# script (and its arguments) | JOBS ("-" for unset) | the -j every build and test call must carry
cases=(
  "play|-|$cores"
  "play|1|1"
  "play|7|7"
  "test|-|$cores"
  "test|1|1"
  "test|7|7"
  "fuzz 1 fuzz_level_loader|1|1"
  "fuzz 1 fuzz_level_loader|7|7"
)
for c in "${cases[@]}"; do
  IFS='|' read -r script jobs expected <<<"$c"
  rm -f "$work/calls"
  if [ "$jobs" = "-" ]; then
    env -u JOBS PATH="$work/bin:$PATH" bash $work/root/scripts/$script >/dev/null 2>&1 || true
  else
    JOBS="$jobs" PATH="$work/bin:$PATH" bash $work/root/scripts/$script >/dev/null 2>&1 || true
  fi
  parallel="$(grep -E '^(cmake --build|ctest)' "$work/calls" 2>/dev/null || true)"
  if [ -z "$parallel" ]; then
    fail "$script with JOBS=$jobs ran no build"
    continue
  fi
  while IFS= read -r call; do
    [[ " $call " == *" -j $expected "* ]] || fail "$script with JOBS=$jobs: '$call' should have -j $expected"
  done <<<"$parallel"
done
# scripts/test runs its tests with the same count.
rm -f "$work/calls"
JOBS=4 PATH="$work/bin:$PATH" bash "$work/root/scripts/test" >/dev/null 2>&1 || true
grep -q '^ctest --preset ci -j 4$' "$work/calls" || fail "scripts/test with JOBS=4 did not run ctest -j 4"

# Anything but a count is refused before a build starts.
for script in play test "fuzz 1 fuzz_level_loader"; do
  for bad in 0 abc -2 "3 4"; do
    rm -f "$work/calls"
    status=0
    message="$(JOBS="$bad" PATH="$work/bin:$PATH" bash $work/root/scripts/$script 2>&1 >/dev/null)" || status=$?
    [ "$status" -eq 2 ] || fail "$script with JOBS='$bad' exited $status, not 2"
    [[ "$message" == *"JOBS must be a whole number of jobs, 1 or more, not '$bad'"* ]] ||
      fail "$script with JOBS='$bad' said: $message"
    ! grep -q -- '--build' "$work/calls" 2>/dev/null || fail "$script with JOBS='$bad' still built"
  done
done

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "every script builds with the jobs asked for"
