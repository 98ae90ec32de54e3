#!/usr/bin/env bash
# Keeps the layers as they are meant to be: toolkit and system headers only
# in platform/ sources, includes pointing one way, no source file over 600
# lines. Prints every breach and fails when there is one.
set -uo pipefail
cd "$(dirname "$0")/.."

max_lines=600
failures=0
breach() {
    echo "layer check: $1"
    failures=$((failures + 1))
}

sources() { git ls-files -- "$@" | grep -E '\.(cpp|h)$'; }

# Includes of a file, as written between the quotes or angle brackets.
includes() { sed -n -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/p' "$1"; }

system_header='^(Q[A-Za-z]*|qt[a-z]*/.*|alsa/.*|X11/.*|xcb/.*|pulse/.*|glib.*)$'
# Toolkit and system types as a header would name them, forward
# declarations included: Qt's classes, alsa-lib's, libpulse's, X11's and
# xcb's, and the poll record.
system_type='\b(Q[A-Z][A-Za-z]+|_?snd_[a-z_]+|pa_[a-z_]+|xcb_[a-z_]+|_?XDisplay|Display|XEvent|pollfd|GDBus[A-Za-z]*)\b'

# A file's code without its comments and string literals.
code_of() { sed -E 's#//.*$##; s#"([^"\\]|\\.)*"#""#g' "$1"; }

# folder: the folders its code must not include.
declare -A forbidden=(
    [platform]='main window options free mixer hook'
    [hook]='main window options free mixer'
    [mixer]='main window options free'
    [window]='main options free'
    [options]='main free'
    [free]='main options'
)

for folder in "${!forbidden[@]}"; do
    for file in $(sources "$folder/"); do
        for included in $(includes "$file"); do
            top=${included%%/*}
            for banned in ${forbidden[$folder]}; do
                [ "$top" = "$banned" ] && breach "$file includes $included ($folder/ must not know $banned/)"
            done
            if [ "$folder" = platform ] && [[ "$file" == *.h ]] && [[ "$included" =~ $system_header ]]; then
                breach "$file includes $included (platform headers stay free of toolkit and system headers)"
            fi
            if [ "$folder" != platform ] && [[ "$included" =~ $system_header ]]; then
                breach "$file includes $included (only platform/ talks to the toolkit and the system)"
            fi
        done
    done
done

for header in $(git ls-files -- 'platform/*.h'); do
    named=$(code_of "$header" | grep -oE "$system_type" | sort -u | tr '\n' ' ')
    [ -n "$named" ] && breach "$header names $named(platform headers declare no toolkit or system type)"
done

for file in $(git ls-files | grep -E '\.(cpp|h|sh|py)$'); do
    lines=$(wc -l < "$file")
    [ "$lines" -gt "$max_lines" ] && breach "$file has $lines lines (at most $max_lines)"
done

[ "$failures" -eq 0 ] && echo "layer check: clean"
[ "$failures" -eq 0 ]
