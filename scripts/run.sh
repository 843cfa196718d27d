#!/usr/bin/env bash
# Installs what is missing, builds and starts Kestrova. Arguments are passed to the program.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$here/scripts/setup.sh"
"$here/scripts/build.sh"

program="${KESTROVA_BUILD_DIR:-$here/build}/src/kestrova"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Kestrova under a virtual X server (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$program" "$@"
fi
exec "$program" "$@"
