#!/bin/bash
# The bash completion of velq-convert, as bash runs it at a Tab: each row is the words of a
# command line, the last one being completed, and the replies expected, one a line.
#   tests/cli/completiontest.sh COMPLETION-FILE FOLDER-OF-VELQ-CONVERT
# Ends with 77 (skipped) when bash-completion is not installed.
set -u

framework=/usr/share/bash-completion/bash_completion
[ -r "$framework" ] || { echo "bash-completion is not installed"; exit 77; }
# shellcheck disable=SC1090
. "$framework"
# shellcheck disable=SC1090
. "$1"
PATH=$2:$PATH

failures=0
check() {
    local expected=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _velq_convert velq-convert "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}")
    if [ "$got" != "$expected" ]; then
        printf 'FAILED: %s<Tab>\n  expected: %s\n  got:      %s\n' "$COMP_LINE" \
            "${expected//$'\n'/ | }" "${got//$'\n'/ | }"
        failures=$((failures + 1))
    fi
}

check '--version' velq-convert --v
check 'Temperature' velq-convert Te
check $'Volume\nVelocity' velq-convert --list V
check 'Mile\(s\)/Hour' velq-convert Velocity Mi
check 'Mile\(s\)/Hour' velq-convert velocity 'Kilometer(s)/Hour' M
check 'Mile(s)/Hour' velq-convert Velocity "'Mi"
check 'Mile(s)/Hour' velq-convert Velocity '"Mile('
check $'Square\\ Millimeter\\(s\\)\nSquare\\ Mile\\(s\\)' velq-convert Area 'Square\ Mil'
check $'Square\\ Millimeter\\(s\\)\nSquare\\ Meter\\(s\\)\nSquare\\ Mile\\(s\\)' \
    velq-convert Area 'Square\ M'
check 'Kilogram\(s\)' velq-convert -- Mass Kilo
check '' velq-convert --batch M
check '' velq-convert Mass 'Gram(s)' 'Kilogram(s)' 1
check '' velq-convert Speed M

[ "$failures" -eq 0 ] && echo "all completions as expected"
exit $((failures > 0))
