# bash completion for velq-convert: its options, the category names, and the unit names of the
# category on the line, which it asks velq-convert --list for so that they never drift apart.
# Unit names hold parentheses, slashes and blanks, so they are offered quoted for the shell.

_velq_convert()
{
    # shellcheck disable=SC2034 # _init_completion sets prev as well
    local cur prev words cword
    # Parentheses and the like are part of a unit name, not places to split the line.
    _init_completion -n '()=:' || return

    # What has been typed of the word, without its shell quoting; inside an open quote the
    # names go in as they are, elsewhere with backslashes before the special characters.
    local quote="" typed=$cur
    case $cur in
        \'* | \"*) quote=${cur:0:1} typed=${cur:1} ;;
        *) typed=${cur//\\/} ;;
    esac

    local first=1
    [[ ${words[1]-} == -- ]] && first=2

    local names
    if ((cword == 1)) && [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--list --batch --help --version --' -- "$cur")
        return
    elif ((cword == first)) || { ((cword == 2)) && [[ ${words[1]} == --list ]]; }; then
        names=$(velq-convert --list 2>/dev/null)
    elif ((cword == first + 1 || cword == first + 2)) && [[ ${words[first]} != -* ]]; then
        local category=${words[first]//[\'\"\\]/}
        names=$(velq-convert --list "$category" 2>/dev/null)
    else
        return
    fi

    COMPREPLY=()
    local name reply IFS=$'\n'
    for name in $names; do
        [[ $name == "$typed"* ]] || continue
        if [[ $quote ]]; then
            COMPREPLY+=("$name")
        else
            printf -v reply '%q' "$name"
            COMPREPLY+=("$reply")
        fi
    done
} &&
    complete -F _velq_convert velq-convert

# ex: filetype=sh
