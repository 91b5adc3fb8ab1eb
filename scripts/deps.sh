#!/bin/sh
# Installs the Debian packages Garrison needs, skipping the ones already present.
# Safe to run again and again; uses sudo when not run as root.
set -eu

PACKAGES="
g++
clang
libclang-rt-14-dev
cmake
make
pkg-config
libgtest-dev
libgmock-dev
libbenchmark-dev
nlohmann-json3-dev
libfmt-dev
libglm-dev
libcurl4-openssl-dev
libcpp-httplib-dev
libsdl2-dev
libx11-dev
libgl-dev
libegl-dev
xvfb
libegl-mesa0
libglx-mesa0
libgl1-mesa-dri
libstb-dev
librecast-dev
fonts-dejavu-core
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "deps: installing$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y -q --no-install-recommends $missing; then
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends $missing
fi
