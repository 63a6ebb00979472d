# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion for lettora-cli. The commands, their options and the choices of an option
# are read from the program's own --help, so they always match the installed version.

# The commands of `lettora-cli --help`: the first word of each line below "Subcommands:".
_lettora_cli_commands() {
    "$1" --help 2>/dev/null | sed -n '/^Subcommands:/,$s/^  \([a-z][a-z-]*\) .*/\1/p'
}

# The options of `lettora-cli COMMAND --help`, each of "-h,--help" on its own.
_lettora_cli_options() {
    "$1" "$2" --help 2>/dev/null | sed -n 's/^ *\(-[^ ]*\).*/\1/p' | tr ',' '\n'
}

# The choices an option lists in braces, as "--kind TEXT:{oe,folder,mbox,eml}".
_lettora_cli_choices() {
    "$1" "$2" --help 2>/dev/null |
        sed -n "s/^ *$3 [^{ ]*{\([^}]*\)}.*/\1/p" | tr ',' '\n'
}

_lettora_cli() {
    local cur prev words cword
    _init_completion || return

    local program=${words[0]} command="" i
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} != -* ]]; then
            command=${words[i]}
            break
        fi
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$(_lettora_cli_commands "$program")" -- "$cur"))
        fi
        return
    fi

    case $prev in
        --to)
            # A folder, or the mailbox file of --mode mbox.
            if [[ " ${words[*]} " == *" --mode mbox "* ]]; then
                _filedir
            else
                _filedir -d
            fi
            return
            ;;
        --profile)
            _filedir -d
            return
            ;;
        --*)
            local choices
            choices=$(_lettora_cli_choices "$program" "$command" "$prev")
            if [[ -n $choices ]]; then
                COMPREPLY=($(compgen -W "$choices" -- "$cur"))
                return
            fi
            # An option with a value of its own: nothing to offer but the typed text.
            if "$program" "$command" --help 2>/dev/null | grep -q -- "^ *$prev [A-Z]"; then
                return
            fi
            ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_lettora_cli_options "$program" "$command")" -- "$cur"))
    else
        # A store is a file or a folder.
        _filedir
    fi
}
complete -F _lettora_cli lettora-cli
