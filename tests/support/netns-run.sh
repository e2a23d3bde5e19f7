#!/usr/bin/env bash
# Runs a command inside a network namespace of its own: loopback up, IPv6 off, and a veth pair
# whose end jv0 carries 127.0.0.2 (Janus leaves loopback interfaces out of ICE, so media needs an
# address on a non-loopback interface). Nothing reaches the machine's own network.
# A process with threads cannot enter a new user namespace, so this runs before the test binary.
set -euo pipefail
# GStreamer and GLib keep allocations for the life of the process: the suppressions apply to a
# plain ctest run too, not only under scripts/test.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")/.." && pwd)/lsan.supp:print_suppressions=0}"
if [ "${KV_IN_NETNS:-}" != 1 ]; then
  exec env KV_IN_NETNS=1 unshare -rn -- "$0" "$@"
fi
ip link set lo up
sysctl -q -w net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1
ip link add jv0 type veth peer name jv1
ip addr add 127.0.0.2/32 dev jv0
ip link set jv0 up
ip link set jv1 up
exec "$@"
