# Shared by scripts/run, scripts/test and scripts/bench. Sourced, not run.

KV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the build, the tests and the client need; named one by one because
# --no-install-recommends brings nothing along.
KV_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-multimedia-dev qt6-svg-dev qt6-httpserver-dev
  qt6-translations-l10n qt6-qpa-plugins qt6-image-formats-plugins
  qcoro-qt6-dev qtkeychain-qt6-dev librlottie-dev zlib1g-dev libssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev libgstreamer-plugins-bad1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-nice janus
  gstreamer1.0-libav gstreamer1.0-tools
  g++-mingw-w64-x86-64-posix clang libclang-rt-14-dev
  dbus gnome-keyring util-linux iproute2 procps fonts-noto-cjk fonts-noto-color-emoji fonts-dejavu-core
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

kv_jobs() { echo "${KV_JOBS:-$(nproc 2>/dev/null || echo 4)}"; }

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

# Every library in a Janus folder but the ones kept, as a "disable" list.
kv_janus_disable_all_but() {
  local folder="/usr/lib/x86_64-linux-gnu/janus/$1" keep="${2:-}" f names=()
  for f in "$folder"/*.so; do
    [ -e "$f" ] || continue
    f="$(basename "$f")"
    [ "$f" = "$keep" ] || names+=("$f")
  done
  (IFS=,; echo "${names[*]}")
}

# A private Janus configuration in folder $1: copies of Debian's files with the WebSocket
# transport on 127.0.0.1:$2 and nothing else, admin and HTTP off, VideoRoom the only plugin, no
# loggers or event handlers, no STUN/TURN. $3, when given, is the only address ICE may use.
kv_janus_config() {
  local dir="$1" port="$2" enforce="${3:-}"
  local plugins transports loggers events
  plugins="$(kv_janus_disable_all_but plugins libjanus_videoroom.so)"
  transports="$(kv_janus_disable_all_but transports libjanus_websockets.so)"
  loggers="$(kv_janus_disable_all_but loggers)"
  events="$(kv_janus_disable_all_but events)"
  local nat=$'\tignore_mdns = true'
  [ -n "$enforce" ] && nat+=$'\n\t'"ice_enforce_list = \"$enforce\""
  awk -v dir="$dir" -v nat="$nat" -v plugins="$plugins" -v transports="$transports" \
      -v loggers="$loggers" -v events="$events" '
    /^[ \t]*admin_secret[ \t]*=/ { next }
    { sub(/configs_folder[ \t]*=[ \t]*"[^"]*"/, "configs_folder = \"" dir "\"") }
    { print }
    /^nat:[ \t]*\{/ { print nat }
    /^plugins:[ \t]*\{/ { print "\tdisable = \"" plugins "\"" }
    /^transports:[ \t]*\{/ { print "\tdisable = \"" transports "\"" }
    /^loggers:[ \t]*\{/ { print "\tdisable = \"" loggers "\"" }
    /^events:[ \t]*\{/ { print "\tbroadcast = false"; print "\tdisable = \"" events "\"" }
  ' /etc/janus/janus.jcfg >"$dir/janus.jcfg"
  awk -v port="$port" '
    { sub(/ws_port[ \t]*=[ \t]*[0-9]+/, "ws_port = " port) }
    { sub(/admin_ws[ \t]*=[ \t]*true/, "admin_ws = false") }
    { print }
    /^general:[ \t]*\{/ { print "\tws_ip = \"127.0.0.1\"" }
  ' /etc/janus/janus.transport.websockets.jcfg >"$dir/janus.transport.websockets.jcfg"
  # The demo rooms are left out: the stand-in makes each room's own.
  awk '/^room-/ { exit } { print }' /etc/janus/janus.plugin.videoroom.jcfg >"$dir/janus.plugin.videoroom.jcfg"
}

# Starts a private Janus on 127.0.0.1:$1 (config in a new temporary folder); sets janus_pid and
# janus_dir. Returns non-zero when it did not come up.
kv_start_janus() {
  local port="$1" enforce="${2:-}"
  command -v janus >/dev/null || { echo "janus is not installed"; return 1; }
  janus_dir="$(mktemp -d)"
  kv_janus_config "$janus_dir" "$port" "$enforce"
  janus -C "$janus_dir/janus.jcfg" -F "$janus_dir" -o -d 4 >"$janus_dir/log" 2>&1 &
  janus_pid=$!
  local _
  for _ in $(seq 100); do
    grep -qi 'server started (port' "$janus_dir/log" && return 0
    kill -0 "$janus_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

kv_stop_janus() {
  [ -n "${janus_pid:-}" ] && kill "$janus_pid" 2>/dev/null && wait "$janus_pid" 2>/dev/null || true
  [ -n "${janus_dir:-}" ] && rm -rf "$janus_dir"
  janus_pid=""
}
