#!/bin/sh
# The folders' includes run one way, system <- puzzle <- photos, view <- shell,
# as docs/architecture.md's table says: each folder of src/ includes only the
# game's headers of its row, and the puzzle no Allegro. Names every include
# that breaks its row.
# Usage: check_includes.sh (from anywhere)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root/src"
failed=0
checked=""

row() { # folder, then the patterns its includes may match; "!" first refuses
    folder=$1
    shift
    checked="$checked $folder"
    grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$folder" |
        sed -E 's/^([^:]*:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"]).*/\1 \2/' \
            >"$includes"
    while read -r where include; do
        for pattern in "$@"; do
            # shellcheck disable=SC2254
            case $pattern in
            !*) case $include in ${pattern#!}) break ;; esac ;;
            *) case $include in $pattern) continue 2 ;; esac ;;
            esac
        done
        echo "FAIL: src/$where includes $include, which src/$folder may not"
        failed=1
    done <"$includes"
}

includes=$(mktemp)
trap 'rm -f "$includes"' EXIT
row system '"system/*' '<*>'
row puzzle '!<allegro*' '"puzzle/*' '<*>'
row photos '"puzzle/*' '"photos/*' '"system/platform.h"' '<*>'
row view '"puzzle/*' '"view/*' '"system/platform.h"' '<*>'
row shell '"*' '<*>'

# A new folder needs a row of its own.
for folder in */; do
    case " $checked " in *" ${folder%/} "*) ;; *)
        echo "FAIL: src/$folder has no row here"
        failed=1
        ;;
    esac
done

[ "$failed" = 0 ] || exit 1
echo PASS
