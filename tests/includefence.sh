#!/bin/sh
# The model's layers include downwards only: format includes no document, services or exchange
# header, and document no exchange header (its undo, clipboard and settings members are the one
# allowed use of services). Lists every include that breaks this; fails when there is one.
#   tests/includefence.sh MODEL-FOLDER
model=${1:?usage: includefence.sh MODEL-FOLDER}
status=0

# layer, then the layers whose headers it must not include
check() {
    layer=$1
    shift
    names=""
    for other in "$@"; do
        for header in "$model/$other"/*.h; do
            [ -f "$header" ] && names="$names|$(basename "$header" | sed 's/\./\\./g')"
        done
    done
    [ -n "$names" ] || return 0
    if grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]([^>\"]*/)?(${names#|})[>\"]" \
        "$model/$layer"/*.cpp "$model/$layer"/*.h; then
        echo "$layer may not include headers of: $*"
        status=1
    fi
}

check format document services exchange
check document exchange
exit $status
