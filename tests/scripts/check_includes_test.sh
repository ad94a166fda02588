#!/usr/bin/env bash
# scripts/check_includes passes on a copy of the tree as it is, and fails on a copy where the
# model includes the presentation or its library links a drawing library.
# Usage: check_includes_test.sh SOURCE_ROOT BUILD_DIR
set -euo pipefail
source_root=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
failures=0

mkdir -p "$tree"
cp -r "$source_root/src" "$source_root/scripts" "$tree/"
# Each case changes a file or two of the copy; they are put back before the next.
changed=()
fresh() {
  for file in "${changed[@]}"; do
    cp "$source_root/$file" "$tree/$file"
  done
  changed=()
}
append() {
  changed+=("$1")
  cat >>"$tree/$1"
}
check() { bash "$tree/scripts/check_includes" "$@" "$tree" >"$work/out" 2>&1; }
expect_pass() {
  if ! check "${@:2}"; then
    echo "FAILED: $1: check_includes failed:" && cat "$work/out"
    failures=$((failures + 1))
  fi
}
# The report must name what it found.
expect_fail() {
  if check; then
    echo "FAILED: $1: check_includes passed"
    failures=$((failures + 1))
  elif ! grep -qF -- "$2" "$work/out"; then
    echo "FAILED: $1: the report does not name $2:" && cat "$work/out"
    failures=$((failures + 1))
  fi
}
add_include() { append "$1" <<<"#include $2"; }

fresh
expect_pass "the tree as it is, with its configured build" --build "$build"

fresh
add_include src/engine/date.cpp '"ui/video.h"'
expect_fail "a model file includes the video front" 'src/engine/date.cpp "ui/video.h"'

fresh
add_include src/net/client.cpp '<SDL2/SDL.h>'
expect_fail "a model file includes SDL" 'src/net/client.cpp <SDL2/SDL.h>'

fresh
add_include src/world/workforce.h '<GL/gl.h>'
expect_fail "a model header includes GL" 'src/world/workforce.h <GL/gl.h>'

fresh
add_include src/platform/win32/threads.cpp '"platform/shell/game_window.h"'
expect_fail "the platform's services include the shell" \
  'src/platform/win32/threads.cpp "platform/shell/game_window.h"'

fresh
add_include src/platform/support/logging.cpp '"platform/host/clock.h"'
expect_pass "the platform's services include a host file without SDL"

fresh
add_include src/platform/support/logging.cpp '"platform/host/window.h"'
expect_fail "the platform's services include the host's window" \
  'src/platform/support/logging.cpp "platform/host/window.h"'

fresh
add_include src/ui/video.cpp '"platform/host/window.h"'
expect_fail "a game folder includes the host layer" 'src/ui/video.cpp "platform/host/window.h"'

fresh
append src/CMakeLists.txt <<<'target_link_libraries(qzsim PUBLIC PkgConfig::SDL2)'
expect_fail "the model's library links SDL" "PkgConfig::SDL2"

fresh
append src/CMakeLists.txt <<<'target_link_libraries(qzsimplatform PUBLIC OpenGL::GL)'
expect_fail "the platform's services link GL" "OpenGL::GL"

if [ "$failures" -gt 0 ]; then
  echo "$failures of the checks failed"
  exit 1
fi
echo "check_includes: every case as expected"
