# Shared set-up of scripts/run and scripts/test: the packages the project needs, then configure.
# Sourced, not run.

# ntfs-3g, exfat-fuse and exfatprogs: the FUSE file systems that the rename tests mount from images.
KESTRAND_PACKAGES="cmake ninja-build g++ qt6-base-dev libgl-dev fonts-dejavu-core xauth xvfb desktop-file-utils appstream ntfs-3g exfat-fuse exfatprogs"

kestrand_missing_packages() {
    local missing=""
    for p in $KESTRAND_PACKAGES "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    echo "$missing"
}

# Installs what is missing when root; otherwise names the one command to run and stops.
kestrand_install() {
    local missing
    missing=$(kestrand_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing:$missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing
    else
        echo "Kestrand needs these packages. Run once:"
        echo "  sudo apt-get install -y$missing"
        exit 1
    fi
}

# kestrand_configure BUILD_DIR [cmake options...]
kestrand_configure() {
    local dir=$1
    shift
    cmake -S "$KESTRAND_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}
