#!/usr/bin/env bash
# scripts/build, scripts/run and scripts/test end with a non-zero status and show the
# compiler's error when the build fails, with the Makefile and the Ninja generators.
# Runs them on a tiny project laid out like ours, so it takes a few seconds.
set -euo pipefail
SRC=$(cd "${1:?source dir}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/proj/scripts" "$work/proj/src/app"
cp "$SRC/scripts/build" "$SRC/scripts/run" "$SRC/scripts/test" "$work/proj/scripts/"
# Nothing to install and no server: only the build's status is under test.
printf '#!/usr/bin/env bash\nexit 0\n' > "$work/proj/scripts/deps"
chmod +x "$work/proj/scripts/"*
cat > "$work/proj/CMakeLists.txt" <<'CM'
cmake_minimum_required(VERSION 3.25)
project(tiny CXX)
add_executable(kestrom src/app/main.cpp)
enable_testing()
CM
good='int main() { return 0; }'
bad='int main() { return undeclared_name; }'

fail=0
check() { # what, expected status (0 or nonzero), log, [text that must show]
  local what=$1 want=$2 rc=$3 log=$4 text=${5:-}
  if { [ "$want" = 0 ] && [ "$rc" != 0 ]; } || { [ "$want" != 0 ] && [ "$rc" = 0 ]; }; then
    echo "FAIL: $what: status $rc"; sed 's/^/  | /' "$log"; fail=1; return
  fi
  if [ -n "$text" ] && ! grep -q "$text" "$log"; then
    echo "FAIL: $what: '$text' not shown"; sed 's/^/  | /' "$log"; fail=1; return
  fi
  echo "ok: $what (status $rc)"
}

for gen in "Unix Makefiles" Ninja; do
  if [ "$gen" = Ninja ] && ! command -v ninja >/dev/null; then
    echo "skip: ninja is not installed"; continue
  fi
  rm -rf "$work/proj/build"
  echo "$good" > "$work/proj/src/app/main.cpp"
  cmake -S "$work/proj" -B "$work/proj/build" -G "$gen" >/dev/null
  cd "$work/proj"
  set +e; scripts/build >"$work/log" 2>&1; rc=$?; set -e
  check "$gen: a good build" 0 $rc "$work/log"
  [ -x build/kestrom ] || { echo "FAIL: $gen: the good build made no program"; fail=1; }
  echo "$bad" > src/app/main.cpp
  set +e; scripts/build >"$work/log" 2>&1; rc=$?; set -e
  check "$gen: scripts/build on a broken source" 1 $rc "$work/log" undeclared_name
  set +e; KESTROM_ROOT="$work/root" scripts/run >"$work/log" 2>&1; rc=$?; set -e
  check "$gen: scripts/run on a broken source" 1 $rc "$work/log" undeclared_name
  set +e; KESTROM_WITH_SERVER=0 scripts/test >"$work/log" 2>&1; rc=$?; set -e
  check "$gen: scripts/test on a broken source" 1 $rc "$work/log" undeclared_name
done
exit $fail
