#!/usr/bin/env bash
# Installs the build into a temporary root, then from a folder without content/ of its own:
# the checker finds the installed content and passes it, a headless scenario plays on it, and
# the desktop entry, the icon and the software-centre metadata are where a desktop looks.
set -euo pipefail
build=$1
root=$(mktemp -d "${TMPDIR:-/tmp}/velorin-install-XXXXXX")
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
cd "$root"
unset VELORIN_CONTENT
velorin="$root/usr/bin/velorin"
# The window program is what velorin starts from its own folder to open the window.
[[ -x "$root/usr/bin/velorin-window" ]] || { echo "no window program installed beside velorin"; exit 1; }

checked=$("$velorin" check)
[[ $checked == ok:* ]] || { echo "check of the installed content said: $checked"; exit 1; }

cat >first_launch.scn <<'SCN'
load start
at 0.1 expect shown Start/privscypnl
at 2 press Start/privscypnl/accept
at 5 expect scene mainmenu
SCN
"$velorin" sim first_launch.scn --trace trace.jsonl
grep -q '"ev":"load","scene":"mainmenu"' trace.jsonl

share="$root/usr/share"
id=example.velorin.Velorin
grep -qx "Exec=velorin" "$share/applications/$id.desktop"
grep -qx "Icon=$id" "$share/applications/$id.desktop"
grep -q "<svg" "$share/icons/hicolor/scalable/apps/$id.svg"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null
