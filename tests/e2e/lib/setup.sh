# Sourced first by the end-to-end scripts that take the game binary as their one argument: sets
# `bin`, a scratch directory `dir` removed on exit, `fail MESSAGE`, and the error-line checks.
. "$(dirname "${BASH_SOURCE[0]}")/error_lines.sh"
bin="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
