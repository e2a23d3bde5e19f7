# Shared by scripts/run, scripts/test and scripts/bench. Sourced, not run.

KV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the build, the tests and the client need; named one by one because
# --no-install-recommends brings nothing along.
KV_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-multimedia-dev qt6-svg-dev qt6-httpserver-dev
  qt6-translations-l10n qt6-qpa-plugins
  qcoro-qt6-dev qtkeychain-qt6-dev libmpv-dev librlottie-dev zlib1g-dev libssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev libgstreamer-plugins-bad1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-nice janus
  g++-mingw-w64-x86-64-posix clang libclang-rt-14-dev
  dbus gnome-keyring util-linux iproute2 procps fonts-noto-cjk fonts-noto-color-emoji
)

kv_install_packages() {
  local missing=()
  local p
  for p in "${KV_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# ccache hits across fresh clones in other folders.
kv_ccache_env() {
  export CCACHE_BASEDIR="$KV_ROOT"
  export CCACHE_NOHASHDIR=1
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
}

kv_jobs() { nproc 2>/dev/null || echo 4; }

# Compile-checks every raw Win32 file with mingw-w64, so a broken Windows path fails here.
kv_windows_check() {
  local cxx=x86_64-w64-mingw32-g++-posix
  command -v "$cxx" >/dev/null || cxx=x86_64-w64-mingw32-g++
  local files
  mapfile -t files < <(cd "$KV_ROOT" && find src -path '*/win/*' -name '*.cpp' | sort)
  local f failed=0
  for f in "${files[@]}"; do
    if ! "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -D_WIN32_WINNT=0x0A00 -I"$KV_ROOT/src" "$KV_ROOT/$f"; then
      echo "Windows compile check FAILED: $f"
      failed=1
    fi
  done
  [ $failed -eq 0 ] && echo "Windows compile check: ${#files[@]} file(s) ok"
  return $failed
}
