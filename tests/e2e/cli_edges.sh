#!/usr/bin/env bash
# Command-line edge cases through the real binary, as a table: each row is a name, the exit
# status it must end with, a fragment its standard error must hold ("" for none), the standard
# output it must print exactly ("*" for anything), and the command line after the binary.
set -u
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
check() {
    local name="$1" status="$2" errpart="$3" expected_out="$4"
    shift 4
    "$@" >"$dir/out" 2>"$dir/err"
    local got=$?
    if [ "$got" -ne "$status" ]; then
        echo "FAIL $name: exit $got, expected $status; stderr: $(head -c 400 "$dir/err")"; failures=$((failures + 1)); return
    fi
    if [ -n "$errpart" ] && ! grep -qF -- "$errpart" "$dir/err"; then
        echo "FAIL $name: stderr lacks '$errpart': $(head -c 400 "$dir/err")"; failures=$((failures + 1)); return
    fi
    if [ "$expected_out" != "*" ] && [ "$(cat "$dir/out")" != "$expected_out" ]; then
        echo "FAIL $name: stdout '$(cat "$dir/out")', expected '$expected_out'"; failures=$((failures + 1)); return
    fi
    echo "ok   $name"
}

d="$dir/data"
long_component="$dir/$(printf 'x%.0s' $(seq 300))"
deep="$dir"; while [ ${#deep} -lt 5000 ]; do deep="$deep/abcdefgh"; done
mkdir -p "$dir/scripts"
printf '\xEF\xBB\xBFprint scene\n' >"$dir/bom.txt"
printf 'print scene\nwait 0.6\n' >"$dir/trailing_wait.txt"

# --help (and -h) print the usage on standard output, nothing on standard error, and exit 0.
for flag in --help -h; do
  "$bin" "$flag" --frames x >"$dir/out" 2>"$dir/err"
  got=$?
  if [ "$got" -ne 0 ] || ! head -1 "$dir/out" | grep -q '^usage: roadmorph ' || ! grep -qF -- '--autopilot' "$dir/out" ||
     [ -s "$dir/err" ]; then
    echo "FAIL $flag: exit $got, stdout '$(head -c 200 "$dir/out")', stderr '$(head -c 200 "$dir/err")'"; failures=$((failures + 1))
  else
    echo "ok   $flag"
  fi
done
check "window past 32 bits"        2 "out of range" "" "$bin" --headless --data-dir "$d" --window 4294967936x480 --frames 1
check "window too small"           2 "out of range" "" "$bin" --headless --data-dir "$d" --window 10x480 --frames 1
check "window signed side"         2 "whole number" "" "$bin" --headless --data-dir "$d" --window +640x480 --frames 1
check "empty scene"                2 "--scene needs a value" "" "$bin" --headless --data-dir "$d" --scene "" --frames 1
check "empty data dir"             2 "--data-dir needs a value" "" "$bin" --headless --data-dir "" --frames 1
check "empty data dir, progress"   2 "--data-dir needs a value" "" "$bin" --data-dir "" progress list
check "unknown scene"              2 "Nowhere" "" "$bin" --headless --data-dir "$d" --scene Nowhere --frames 1
check "script is a directory"      2 "is a directory" "" "$bin" --headless --data-dir "$d" --script "$dir/scripts"
check "script missing"             2 "cannot read script" "" "$bin" --headless --data-dir "$d" --script "$dir/none.txt"
check "script with byte-order mark" 0 "" "Start_menu" "$bin" --headless --data-dir "$d" --fixed-dt 0.02 --scene Start_menu --script "$dir/bom.txt"
check "screenshot on a full device" 1 "No space left on device" "" "$bin" --headless --data-dir "$d" --frames 2 --screenshot /dev/full
check "log on a full device"       1 "cannot write log file /dev/full" "" "$bin" --headless --data-dir "$d" --frames 2 --log /dev/full
check "data dir component too long" 1 "too long" "" "$bin" --headless --data-dir "$long_component" --frames 1
check "progress, component too long" 1 "too long" "" "$bin" --data-dir "$long_component" progress list
check "progress, path too long"    1 "too long" "" "$bin" --data-dir "$deep" progress list
check "progress, empty key"        2 "key must not be empty" "" "$bin" --data-dir "$d" progress set "" 5
check "progress, empty key to get" 2 "key must not be empty" "" "$bin" --data-dir "$d" progress get ""
check "progress, env path too long" 1 "too long" "" env ROADMORPH_DATA_DIR="$deep" "$bin" progress get LevelNo

# A trailing real-time wait is waited for: the run lasts at least its length.
start=$(date +%s%N)
check "trailing wait"              0 "" "Start_menu" "$bin" --headless --data-dir "$d" --scene Start_menu --script "$dir/trailing_wait.txt"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
if [ "$elapsed_ms" -lt 550 ]; then echo "FAIL trailing wait: the run ended after ${elapsed_ms} ms"; failures=$((failures + 1)); fi

[ "$failures" -eq 0 ] || { echo "cli_edges: $failures failed"; exit 1; }
echo "cli_edges: all checks passed"
