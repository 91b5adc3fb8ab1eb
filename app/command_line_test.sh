#!/bin/sh
# The garrison executable on lines a tester may type: exit codes and what it
# says. Usage: command_line_test.sh GARRISON ASSETS_DIR
set -u
garrison=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# check NAME WANTED_EXIT PATTERN ARGS...: runs garrison with ARGS, wants the
# exit code and PATTERN (grep -E) somewhere in its output.
check() {
    name=$1 want=$2 pattern=$3
    shift 3
    "$garrison" "$@" >"$work/out" 2>&1
    got=$?
    if [ "$got" -ne "$want" ]; then
        echo "FAIL $name: exit $got, wanted $want"; sed 's/^/    /' "$work/out" | tail -5; failed=1
    elif ! grep -Eq -- "$pattern" "$work/out"; then
        echo "FAIL $name: no \"$pattern\" in the output"; sed 's/^/    /' "$work/out" | tail -5; failed=1
    else
        echo "ok   $name"
    fi
}

# A copy of the assets with one file changed by a sed expression.
broken() {
    rm -rf "$work/assets"
    cp -r "$assets" "$work/assets"
    sed -i "$2" "$work/assets/$1"
}

data="$work/data"
check FramesZeroRunsNoFrame 0 'frames=0 ' --headless --frames 0 --data-dir "$data"
check SecondsZeroRunsNoFrame 0 'frames=0 ' --headless --seconds 0 --data-dir "$data"
check HugeFrameCountIsRefused 2 'from 0 to 9223372036854775807' --headless --frames 9223372036854775808
check InputFolderIsAUsageError 2 'is a folder, not an input timeline file' --headless --frames 1 --input "$work" --data-dir "$data"
check EmptyDataDirIsAUsageError 2 '--data-dir needs a value, not an empty string' --headless --frames 1 --data-dir ""

check DumpSceneWritesTheObjects 0 'scene=level_1' --headless --seconds 3 --data-dir "$data" --dump-scene "$work/scene.json"
if ! grep -q '"UnlockerZone"' "$work/scene.json" 2>/dev/null; then
    echo "FAIL DumpSceneWritesTheObjects: no UnlockerZone in the dump"; failed=1
fi

# A level that does not load ends the run with its message and exit 1.
broken scenes/level_1.json '$d'
check TruncatedLevelStopsTheRun 1 'Loading scene 1 failed' --headless --seconds 3 --assets "$work/assets" --data-dir "$data"
broken scenes/level_1.json '0,/"_requiredMoneyCount": 50/s//"_requiredMoneyCount": "fifty"/'
check StringForANumberStopsTheRun 1 'Loading scene 1 failed.*_requiredMoneyCount' --headless --seconds 3 --assets "$work/assets" --data-dir "$data"
broken scenes/level_1.json 's/"_connectedObject": "@barracks"/"_connectedObject": "@nowhere"/'
check DanglingReferenceStopsTheRun 1 'Loading scene 1 failed.*nowhere' --headless --seconds 3 --assets "$work/assets" --data-dir "$data"
broken prefabs/stations/storage.json '$d'
check TruncatedPrefabStopsTheRun 1 'Loading scene 1 failed' --headless --seconds 3 --assets "$work/assets" --data-dir "$data"

exit $failed
