#!/usr/bin/env bash
# Installs the Debian packages Kestrova needs to build, run and test. Safe to run again:
# only missing packages are installed.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config clang-format clang-14 libclang-rt-14-dev llvm-14 ccache
    qtbase5-dev qtdeclarative5-dev qtdeclarative5-dev-tools libqt5svg5-dev
    qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
    qml-module-qtquick-layouts qml-module-qtgraphicaleffects qml-module-qttest
    qt5-qmltooling-plugins libqt5svg5
    libqt5charts5-dev qml-module-qtcharts qml-module-qt-labs-platform python3-icalendar
    fonts-roboto-unhinted
    xvfb xauth dbus dbus-x11 libgl1-mesa-dri trayer xdotool imagemagick libxcb1-dev
    desktop-file-utils appstream lintian dpkg-dev file
    librsvg2-bin stress-ng
    libcanberra-dev libcanberra0 sound-theme-freedesktop
    qttools5-dev qttools5-dev-tools
    python3 at-spi2-core python3-pyatspi
    qtwayland5 libkf5windowsystem-dev kwayland-integration libkf5idletime-dev libkf5notifications-dev python3-dbusmock
    qtwayland5-private-dev qtwayland5-dev-tools qtbase5-private-dev qtdeclarative5-private-dev wayland-protocols
    libwayland-dev libwayland-bin
    sway
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        SUDO=(sudo)
    else
        echo "Missing packages (${missing[*]}) and no sudo to install them; run as root." >&2
        exit 1
    fi
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
