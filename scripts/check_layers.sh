#!/usr/bin/env bash
# Fails on an #include that goes against the layers' direction: each folder
# may include only its own headers and those of the layers beneath it
# (docs/architecture.md). resources/ holds no code, only the identifiers and
# texts that every layer shares. A layer's tests/ may also use the engine and
# the generator, to build the boards they start from. bench/ and fuzz/ may use
# any layer.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
    [platform]="platform resources"
    [engine]="engine platform"
    [generator]="generator engine platform"
    [game]="game generator engine platform resources"
    [page]="page game platform resources"
    [tools]="tools page game generator engine platform resources"
    [ui]="ui page game platform resources"
)

failed=0
for layer in "${!allowed[@]}"; do
    while IFS= read -r hit; do
        file="${hit%%:*}"
        included="$(sed -E 's/.*#[[:space:]]*include[[:space:]]+"([^/"]+)\/.*/\1/' <<<"$hit")"
        permitted="${allowed[$layer]}"
        if [[ "$file" == */tests/* ]]; then
            permitted+=" engine generator"
        fi
        if [[ " $permitted " != *" $included "* ]]; then
            echo "$hit: $layer/ may not include $included/"
            failed=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^/"]+/' "$layer" \
        --include='*.cpp' --include='*.h' || true)
done
exit "$failed"
