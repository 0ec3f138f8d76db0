# Sourced by the end-to-end scripts: fail on error lines the game's rules do not ask for.
# The list of those lines is tests/support/rule_error_lines.txt, shared with the unit tests.

rule_error_lines="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../support" && pwd)/rule_error_lines.txt"

# undeclared_error_lines FILE...: prints the "[error]" lines of the files (standard error of the
# game) that match no pattern of the shared list; returns 1 when there is any.
undeclared_error_lines() {
  local patterns found
  patterns=$(grep -v -e '^#' -e '^$' "$rule_error_lines")
  found=$(sed -n 's/^\[error\] //p' "$@" | grep -E -v -e "$patterns")
  [ -z "$found" ] && return 0
  printf '%s\n' "$found" | sort | uniq -c | sort -rn | head -20
  return 1
}

# check_error_lines WHAT FILE...: ends the script with a failure naming WHAT when the files hold
# error lines the rules do not ask for.
check_error_lines() {
  local what="$1" found
  shift
  if ! found=$(undeclared_error_lines "$@"); then
    echo "FAIL: $what logged error lines no rule asks for:"
    printf '%s\n' "$found"
    exit 1
  fi
}
