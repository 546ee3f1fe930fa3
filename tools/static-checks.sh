#!/usr/bin/env bash
# Static checks: clang-tidy (.clang-tidy) over the portable sources as the
# native build compiles them, cppcheck over common/, setup/, installer/ and
# tests/native, and clang-format over every tracked C++ file. Runs all three
# and exits non-zero when any of them has a finding.
#
#   tools/static-checks.sh
#
# Environment: BUILD_DIR (default build/native; configured with the native
# preset when it has no compile_commands.json), CLANG_TIDY_JOBS.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${BUILD_DIR:-build/native}
failed=()

tool()
{
    # The unversioned name, or Debian's clang 14 name.
    command -v "$1" || command -v "$1-14" || { echo "missing tool: $1" >&2; return 1; }
}

if [ ! -f "$build/compile_commands.json" ]; then
    cmake --preset native -B "$build" >/dev/null || exit 1
fi

echo "== clang-tidy"
# The portable library (not the *_win.cpp twins), the setup tool's core and
# the uninstaller's shortcut reader.
portable='common/[a-z]+/[a-z0-9_]+(?<!_win)\.cpp$|setup/(entry|procedure|shortcuts)\.cpp$|installer/(link_target|shortcut_removal|package_action)\.cpp$'
if run_tidy=$(tool run-clang-tidy) && clang_tidy=$(tool clang-tidy); then
    if ! "$run_tidy" -quiet -clang-tidy-binary "$clang_tidy" -p "$build" \
            ${CLANG_TIDY_JOBS:+-j "$CLANG_TIDY_JOBS"} "$portable" >"$build/clang-tidy.log" 2>&1 ||
        grep -qE '(warning|error):' "$build/clang-tidy.log"; then
        grep -E -A3 '(warning|error):' "$build/clang-tidy.log"
        failed+=(clang-tidy)
    fi
else
    failed+=(clang-tidy)
fi

echo "== cppcheck"
# Without --library=windows: its configuration declares the output buffers of
# calls such as GetModuleFileNameA as inputs, which reads as uninitialised use.
if ! cppcheck --quiet --std=c++20 --language=c++ --enable=warning,performance,portability \
        --inline-suppr --error-exitcode=1 -I . --library=googletest \
        --suppress=missingIncludeSystem --suppress=missingInclude -j "$(nproc)" \
        common setup installer tests/native; then
    failed+=(cppcheck)
fi

echo "== clang-format"
if clang_format=$(tool clang-format); then
    if ! git ls-files -z '*.cpp' '*.h' | xargs -0 "$clang_format" --dry-run --Werror; then
        failed+=(clang-format)
    fi
else
    failed+=(clang-format)
fi

if [ ${#failed[@]} -ne 0 ]; then
    echo "static checks failed: ${failed[*]}" >&2
    exit 1
fi
echo "static checks: no findings"
