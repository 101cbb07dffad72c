#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Quorvale need; with --bench or
# --tidy, also what only `make bench` or `make tidy` needs.
# Idempotent: apt is only touched when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  clang clang-format libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-l10n-tools libqt6opengl6-dev
  qt6-declarative-dev qt6-declarative-dev-tools qt6-shadertools-dev libqt6quicktest6
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-shapes qml6-module-qtquick-templates qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-qtcharts qml6-module-qtquick-dialogs
  qml6-module-qt-labs-folderlistmodel qt6-xdgdesktopportal-platformtheme
  qml6-module-qt-labs-qmlmodels
  qt6-charts-dev qt6-websockets-dev qt6-multimedia-dev qt6-svg-dev qt6-httpserver-dev
  qtkeychain-qt6-dev qcoro-qt6-dev libsqlite3-dev libical-dev libxcb1-dev
  libgtest-dev libgmock-dev
  # Google Benchmark and the X Damage extension's library, with which bench_realstart watches the
  # real program: the test build compiles every benchmark.
  libbenchmark-dev libxcb-damage0-dev
  xvfb xauth fonts-material-design-icons-iconfont fonts-noto-color-emoji tzdata dbus-daemon
  desktop-file-utils xdg-utils appstream dpkg-dev
  python3 at-spi2-core python3-gi gir1.2-atspi-2.0 orca
  radicale vdirsyncer
  qt6-wayland sway xwayland trayer x11-utils x11-xserver-utils openbox xdotool
  mutter kwin-wayland
  postgresql libpq-dev
  # The sync walk (scripts/walk-sync-clocks-apart.sh): libfaketime sets a copy's clock apart, and
  # the copies keep their sign-in in a Secret Service of the walk's own.
  faketime gnome-keyring
)
# Taskwarrior, which bench_taskwarrior compares with.
bench_packages=(taskwarrior)
[ "${1:-}" != "--bench" ] || packages+=("${bench_packages[@]}")
# The analysers `make tidy` runs.
tidy_packages=(clang-tidy clazy)
[ "${1:-}" != "--tidy" ] || packages+=("${tidy_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
