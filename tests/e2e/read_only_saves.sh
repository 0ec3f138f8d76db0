#!/usr/bin/env bash
# Saved progress where it cannot be written, through the real binary on a small tmpfs of our own:
# the write-ahead log left by an unclean exit is read on a read-only copy; `progress list` as a
# player who may not write the file leaves nothing less writable behind; a change that failed on
# a full disk is saved at exit once there is room, and reported at exit when there is none.
# Skips (77) where no tmpfs can be mounted or no other user can be taken on (not root).
set -u
. "$(dirname "$0")/lib/setup.sh"
mnt="$dir/mnt"
mkdir -p "$mnt"
trap 'umount "$mnt" 2>/dev/null; rm -rf "$dir"' EXIT
if ! mount -t tmpfs -o size=512k tmpfs "$mnt" 2>/dev/null || ! command -v setpriv >/dev/null; then
    echo "read_only_saves: cannot mount a tmpfs or change user here; skipped"
    exit 77
fi
chmod 755 "$dir"

# Runs the game on data dir $1 with script $2 (real time, so `wait` lasts), stdout to $dir/out;
# returns once the game has printed a line, leaving its pid in $game.
start_game() {
    : >"$dir/out"
    "$bin" --headless --data-dir "$1" --scene Settings --script "$2" >"$dir/out" 2>"$dir/game_err" &
    game=$!
    for _ in $(seq 200); do [ -s "$dir/out" ] && return 0; sleep 0.05; done
    fail "the game printed nothing: $(cat "$dir/game_err")"
}
printf 'frames 2\ntap OnMusicDown\nprint setting Settings.MusicVolume\nwait 30\n' >"$dir/change.txt"
printf 'frames 2\ntap OnMusicDown\nprint setting Settings.MusicVolume\nwait 1\n' >"$dir/change_and_quit.txt"

# 1. An unclean exit right after a change leaves it in the write-ahead log; a read-only copy of
# the data directory still shows it.
"$bin" --data-dir "$dir/d1" progress set TotalCash 1000 || fail "seeding exited $?"
start_game "$dir/d1" "$dir/change.txt"
volume=$(cat "$dir/out")
kill -9 "$game"; wait "$game" 2>/dev/null
[ -s "$dir/d1/progress.db-wal" ] || fail "the kill left no write-ahead log to read"
cp -a "$dir/d1" "$mnt/copy"
mount -o remount,ro "$mnt" || fail "cannot remount read-only"
out=$("$bin" --data-dir "$mnt/copy" progress get Settings.MusicVolume 2>"$dir/err") || fail "get on a read-only copy: $(cat "$dir/err")"
[ "$out" = "$volume" ] || fail "a read-only copy read $out, the game had saved $volume"
printf 'frames 2\nprint setting Settings.MusicVolume\n' >"$dir/read.txt"
out=$("$bin" --headless --fixed-dt 0.02 --data-dir "$mnt/copy" --scene Settings --script "$dir/read.txt" 2>"$dir/err")
[ "$out" = "$volume" ] || fail "the game on a read-only copy read '$out', expected $volume: $(cat "$dir/err")"
mount -o remount,rw "$mnt"
rm -rf "$mnt/copy"

# 2. A file its player may not write: listing it makes no read-only -shm or -wal that would
# refuse every save once the file is writable again.
"$bin" --data-dir "$dir/d2" progress set TotalCash 5 || fail "seeding exited $?"
chown -R nobody "$dir/d2"
chmod 444 "$dir/d2/progress.db"
as_player() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$bin" --data-dir "$dir/d2" "$@"; }
[ "$(as_player progress list 2>"$dir/err")" = "TotalCash 5" ] || fail "list of a read-only file: $(cat "$dir/err")"
as_player progress set TotalCash 6 2>"$dir/err"; [ $? -eq 1 ] || fail "set on a read-only file must exit 1"
grep -q "read-only (Permission denied)" "$dir/err" || fail "the cause must be given: $(cat "$dir/err")"
chmod 644 "$dir/d2/progress.db"
as_player progress set TotalCash 7 2>"$dir/err" || fail "set once the file is writable again: $(cat "$dir/err")"
[ "$(as_player progress get TotalCash)" = "7" ] || fail "the save after the file became writable was lost"
# Sidecars an older build left read-only beside a writable file are given the file's permissions.
for side in -shm -wal; do : >"$dir/d2/progress.db$side"; chown nobody "$dir/d2/progress.db$side"; chmod 444 "$dir/d2/progress.db$side"; done
as_player progress set TotalCash 8 2>"$dir/err" || fail "set beside read-only sidecars: $(cat "$dir/err")"
[ "$(as_player progress get TotalCash)" = "8" ] || fail "the save beside read-only sidecars was lost"

# 3. A change that failed on a full disk is saved at exit once there is room again.
d="$mnt/data"
"$bin" --data-dir "$d" progress set TotalCash 400 || fail "seeding exited $?"
dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null
start_game "$d" "$dir/change_and_quit.txt"
volume=$(cat "$dir/out")
rm -f "$mnt/filler"  # room again before the game quits
wait "$game" || fail "the game exited $?: $(cat "$dir/game_err")"
[ "$("$bin" --data-dir "$d" progress get Settings.MusicVolume)" = "$volume" ] ||
    fail "the change made on a full disk was lost at exit: $(cat "$dir/game_err")"

# 4. No room at exit either: the loss is reported.
dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null
start_game "$d" "$dir/change_and_quit.txt"
wait "$game"
grep -q "could not be saved to .* before the game ended (the disk is full)" "$dir/game_err" ||
    fail "an unsaved change at exit must be reported: $(cat "$dir/game_err")"
echo "read_only_saves: all checks passed"
