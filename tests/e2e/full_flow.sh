#!/usr/bin/env bash
# A first run from the consent screen through the menus, the showroom, level selection and the
# briefing into level 1, then pause and back to the start menu: every scene change a player makes.
set -u
. "$(dirname "$0")/lib/setup.sh"

cat >"$dir/flow.txt" <<'SCRIPT'
frames 10
print scene
tap OnClickYes
wait 2.5
print scene
tap play
wait 1
print scene
tap selectButton
wait 1
print scene
tap missionBtnContent0
wait 1
tap levelBtn0
wait 2
print scene
print setting LevelNo
wait 6
tap OnButtonOK
wait 2
print scene
print label remainiingEnemies
tap OnButtonPause
print active PausePanel
tap OnButtonMainMenu
wait 1
print scene
print timescale
print setting TermsShown
print setting userConsent
SCRIPT
"$bin" --headless --fixed-dt 0.02 --data-dir "$dir/d" --script "$dir/flow.txt" >"$dir/out" 2>"$dir/err" \
  || fail "flow exited $?: $(tail -5 "$dir/err")"
check_error_lines "the flow" "$dir/err"
expected=$(printf 'Consent\nStart_menu\nVehicle\nLevel_Selection\nObjective_Scene\n1\nGame_Play\nRemaining Enemies : 0/ 2\n1\nStart_menu\n1\n1\n1')
[ "$(cat "$dir/out")" = "$expected" ] || fail "unexpected flow:
$(cat "$dir/out")
expected:
$expected"

# A second start skips the question: the stored answer leads straight on.
printf 'wait 4\nprint scene\n' >"$dir/again.txt"
"$bin" --headless --fixed-dt 0.02 --data-dir "$dir/d" --script "$dir/again.txt" >"$dir/out" 2>"$dir/err" \
  || fail "second start exited $?"
check_error_lines "the second start" "$dir/err"
[ "$(cat "$dir/out")" = "Start_menu" ] || fail "a stored answer must skip the consent screen: $(cat "$dir/out")"
echo "full_flow: all checks passed"
