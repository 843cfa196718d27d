#!/usr/bin/env bash
# Builds the Debian package of Kestrova into build-package/ (or $KESTROVA_PACKAGE_DIR) and prints
# its path. Extra arguments go to cmake.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${KESTROVA_PACKAGE_DIR:-$here/build-package}"

"$here/scripts/setup.sh"

# Debian's optimisation and full hardening flags, as a Debian build would use them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"

cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DKESTROVA_BUILD_TESTS=OFF "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "$@" >/dev/null
cmake --build "$build_dir" -- -j"$(nproc)"
rm -f "$build_dir"/kestrova_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
ls "$build_dir"/kestrova_*.deb
