# Sourced by the scripts that build: sets `jobs`, the number of build and test jobs run side by side, from
# JOBS (a whole number, 1 or more; e.g. JOBS=3 scripts/test on a shared machine), else the number of cores.
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "$(basename "$0"): JOBS must be a whole number of jobs, 1 or more, not '$jobs'" >&2
  exit 2
fi
