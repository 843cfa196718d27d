#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole test suite headless.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$here/scripts/setup.sh"
"$here/scripts/build.sh" -DKESTROVA_WERROR=ON -DKESTROVA_BUILD_TESTS=ON

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${KESTROVA_BUILD_DIR:-$here/build}" --output-on-failure -j"$(nproc)"
