#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang and runs each of them for a
# bounded time. Any finding (crash, sanitizer report, failed check, leak,
# timeout) fails the run; the input is kept under BUILD_DIR/artifacts.
#
#   tools/fuzz.sh            about 90 s in all, for CI
#   tools/fuzz.sh --long     10 minutes per target
#   tools/fuzz.sh SECONDS    SECONDS in all, shared by the targets
#   tools/fuzz.sh ... TARGET...   only the named targets (fuzz_date fuzz_words)
#
# Environment: BUILD_DIR (default build/fuzz), CXX (default clang++),
# FUZZ_JOBS (default 1: parallel workers per target).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$root/build/fuzz}")
compiler=${CXX:-clang++}
total=90
per_target=
targets=()
for arg in "$@"; do
    case $arg in
        --long) per_target=600 ;;
        ''|*[!0-9]*) targets+=("$arg") ;;
        *) total=$arg ;;
    esac
done

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
cmake --build "$build"

if [ ${#targets[@]} -eq 0 ]; then
    for source in "$root"/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
if [ -z "$per_target" ]; then
    per_target=$(( total / ${#targets[@]} ))
    [ "$per_target" -ge 1 ] || per_target=1
fi

mkdir -p "$build/artifacts"
failed=()
for target in "${targets[@]}"; do
    # New inputs go to a scratch corpus in the build folder; the seeds under
    # fuzz/corpus stay as they are in the repository.
    work="$build/corpus/$target"
    seeds="$root/fuzz/corpus/$target"
    # With FUZZ_JOBS, libFuzzer writes each worker's log (fuzz-N.log) where
    # it runs: there, in the build folder too.
    jobs_dir="$build/jobs/$target"
    mkdir -p "$work" "$seeds" "$jobs_dir"
    echo "== $target: ${per_target}s"
    if ! (cd "$jobs_dir" && "$build/$target" "$work" "$seeds" \
            -max_total_time="$per_target" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
            -print_final_stats=0 -artifact_prefix="$build/artifacts/$target-" \
            ${FUZZ_JOBS:+-jobs=$FUZZ_JOBS -workers=$FUZZ_JOBS} \
            >"$build/$target.log" 2>&1); then
        tail -n 40 "$build/$target.log" "$jobs_dir"/fuzz-*.log 2>/dev/null
        failed+=("$target")
    else
        grep -E '^(#[0-9]+ +DONE|Done)' "$build/$target.log" | tail -n 1 || true
    fi
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz findings in: ${failed[*]} (inputs in $build/artifacts)" >&2
    exit 1
fi
echo "fuzz: ${#targets[@]} targets, no findings"
