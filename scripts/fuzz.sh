#!/usr/bin/env bash
# Builds the fuzz targets of the game's loaders with clang's libFuzzer (and
# AddressSanitizer + UBSan) and runs each for SECONDS (default 60) on a seed
# corpus the game's own writers make. A crash stops the script and leaves the
# input that caused it in build/fuzz/.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
bash scripts/install-deps.sh
if ! command -v clang++ >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang
fi

out=build/fuzz
mkdir -p "$out"
flags=(-std=c++20 -I. -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined)
libs=(-lpugixml -lsqlite3)
# Each target with the sources it reads.
declare -A sources=(
  [prefs_store]="platform/Prefs.cpp platform/Log.cpp"
  [pairs_binary]="pairs/MissionsFile.cpp platform/Static.cpp"
  [pairs_xml]="pairs/MissionsFile.cpp platform/Static.cpp"
  [stored_date]="platform/DateTime.cpp"
  [command_line]="app/Options.cpp"
)
declare -A mains=(
  [prefs_store]=fuzz/prefs_store_fuzz.cpp [pairs_binary]=fuzz/pairs_save_fuzz.cpp
  [pairs_xml]="fuzz/pairs_save_fuzz.cpp -DCARWASH_FUZZ_XML" [stored_date]=fuzz/stored_date_fuzz.cpp
  [command_line]=fuzz/command_line_fuzz.cpp
)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(prefs_store pairs_binary pairs_xml stored_date command_line)

# The seed maker needs no fuzzer: a plain build of the same writers.
clang++ -std=c++20 -I. -O1 fuzz/make_seeds.cpp pairs/MissionsFile.cpp platform/Static.cpp \
  platform/Prefs.cpp platform/Log.cpp "${libs[@]}" -o "$out/make_seeds"
"$out/make_seeds" "$out/seeds"

pids=()
for t in "${targets[@]}"; do
  # shellcheck disable=SC2086
  clang++ "${flags[@]}" ${mains[$t]} ${sources[$t]} "${libs[@]}" -o "$out/$t" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done

# The store target writes a file per run: in memory when the system has a
# memory file system, so the disk's flushes do not set the pace.
tmp="${TMPDIR:-/tmp}"
[ -d /dev/shm ] && [ -w /dev/shm ] && tmp=/dev/shm
status=0
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t"
  if ! (cd "$out" && TMPDIR="$tmp" ./"$t" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 "corpus/$t" "seeds/$t" 2>"$t.log"); then
    echo "fuzz: $t failed; see $out/$t.log and the crash-* file beside it" >&2
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$' || echo 0)
  echo "fuzz: $t runs=$runs seconds=$seconds"
done
exit $status
