#!/usr/bin/env bash
# tools/run hands the program a relative PATH as the caller meant it: resolved against the
# caller's folder, not against the checkout the script moves into. Runs the real script in a
# copy of the checkout whose setup, cmake and program only report what they were given.
set -euo pipefail
SRC="$(cd "$(dirname "$0")/.." && pwd)"
T="$(mktemp -d)"
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/checkout/tools" "$T/checkout/build/Ordwell.app/Contents/MacOS" "$T/bin" "$T/caller/sub"
cp "$SRC/tools/run" "$T/checkout/tools/run"
printf '#!/bin/sh\nexit 0\n' > "$T/checkout/tools/setup"
printf '#!/bin/sh\nexit 0\n' > "$T/bin/cmake"
printf '#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a"; done\n' > "$T/checkout/build/Ordwell.app/Contents/MacOS/Ordwell"
chmod +x "$T/bin/cmake" "$T/checkout/build/Ordwell.app/Contents/MacOS/Ordwell"

fail=0
check() {  # argument expected
  local got
  got="$(cd "$T/caller" && PATH="$T/bin:$PATH" bash ../checkout/tools/run "$1")"
  if [ "$got" != "$2" ]; then echo "tools/run '$1': got '$got', expected '$2'"; fail=1; fi
}
check sub "pathToScan:$T/caller/sub"
check ./sub "pathToScan:$T/caller/./sub"
check "$T/caller/sub" "pathToScan:$T/caller/sub"
got="$(cd "$T/caller" && PATH="$T/bin:$PATH" bash ../checkout/tools/run)"
if [ -n "$got" ]; then echo "tools/run without PATH passed '$got'"; fail=1; fi
[ "$fail" -eq 0 ] && echo "tools/run: relative, dotted, absolute and no PATH handed over as meant"
exit "$fail"
