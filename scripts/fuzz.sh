#!/usr/bin/env bash
# Builds the loaders' libFuzzer targets with clang into build-fuzz/ and runs each one for a while,
# seeded from the shipped assets. A finding stops the run with the fuzzer's report; the input that
# caused it is kept in build-fuzz/findings/.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]    5 seconds each by default, every target by default
#
# Installs clang and libFuzzer (libclang-rt-14-dev) from Debian's packages when they are missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KESTRANE_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-5}"
shift || true

"$root/scripts/setup.sh" clang libclang-rt-14-dev

# Each target with the shipped files (and fuzz/seeds/ folders) it starts from.
declare -A seeds=(
  [fuzz_settings]="assets/settings.json fuzz/seeds/settings"
  [fuzz_string_tables]="assets/localization"
  [fuzz_sound_recipes]="assets/audio"
  [fuzz_animation_clips]="assets/clips"
  [fuzz_scene_data]="assets/scenes assets/project.json"
  [fuzz_templates]="assets/templates"
  [fuzz_replays]="fuzz/seeds/replays"
)
if [ $# -gt 0 ]; then targets=("$@"); else targets=("${!seeds[@]}"); fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKESTRANE_FUZZ=ON -DKESTRANE_BUILD_TESTS=OFF -DKESTRANE_BUILD_BENCH=OFF
fi
cmake --build "$build" -j "${KESTRANE_JOBS:-$(nproc)}" --target "${targets[@]}"

mkdir -p "$build/findings"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  for seed in ${seeds[$target]}; do
    find "$root/$seed" -type f \( -name '*.json' -o -name '*.kreplay' \) | while read -r file; do
      cp "$file" "$corpus/seed-$(sha1sum < "$file" | cut -c1-16)"
    done
  done
  echo "== $target: $seconds s"
  # A limit on each input's time and memory turns a hang or a runaway allocation into a finding;
  # the loaders' warnings are silenced (the fuzzer's own report still shows).
  ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=2 -dict="$root/fuzz/json.dict" -artifact_prefix="$build/findings/$target-" -print_final_stats=1 "$corpus"
done
