#!/usr/bin/env bash
# Shows that the README's two commands set a fresh Debian 12 up from nothing. Builds a minimal
# bookworm root with debootstrap from Debian's registry (git only added, to clone with), puts a
# clean clone of this repository's HEAD into it, and inside it runs, as a new user would:
#   1. bash tools/run-app.sh, under a virtual display, until the application has started;
#   2. bash tools/test-all.sh (skipped with --setup-only).
# Prints the time of each step. Needs root. Not part of the test command: it takes an hour or more.
#   bash tools/fresh-debian-check.sh [--setup-only] [--keep] [--reuse] [FOLDER]   (default /var/tmp/vudi-fresh-debian)
# --keep leaves the root in place afterwards; --reuse takes a root an earlier --keep run left
# (with whatever its set-up installed) instead of making a new one, and clones afresh into it.
set -euo pipefail
cd "$(dirname "$0")/.."

setup_only=0 keep=0 reuse=0 root=/var/tmp/vudi-fresh-debian
for arg in "$@"; do
  case "$arg" in
    --setup-only) setup_only=1 ;;
    --keep) keep=1 ;;
    --reuse) reuse=1 ;;
    -*) echo "usage: $0 [--setup-only] [--keep] [--reuse] [FOLDER]" >&2; exit 2 ;;
    *) root=$arg ;;
  esac
done
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian-check: needs root (debootstrap and chroot)" >&2; exit 2; }

started=$SECONDS
step() { echo "== $1 ($((SECONDS - started)) s)"; }

if ! command -v debootstrap >/dev/null; then
  apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends debootstrap
fi

mirror=http://deb.debian.org/debian
mounts=(proc sys dev dev/pts dev/shm run tmp)
unmount_all() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    mountpoint -q "$root/${mounts[i]}" && umount -l "$root/${mounts[i]}"
  done
  return 0
}
# Never deletes through a mount: the root's /tmp is this machine's own.
remove_root() {
  if grep -q " $root/" /proc/mounts; then
    echo "fresh-debian-check: something is still mounted under $root; left in place" >&2
    return 0
  fi
  rm -rf "$root"
}
cleanup() {
  unmount_all
  if [ "$keep" = 0 ]; then remove_root; fi
}
trap cleanup EXIT

unmount_all
if [ "$reuse" = 1 ] && [ -x "$root/usr/bin/apt-get" ]; then
  step "reusing the root in $root"
  rm -rf "$root/root/pellax-vudi"
else
  # A new root: what an earlier run installed must not help this one.
  remove_root
  [ ! -e "$root" ] || exit 1
  step "debootstrap bookworm into $root"
  debootstrap --variant=minbase --include=git bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -20 "$root.debootstrap.log"; exit 1; }
fi
cat >"$root/etc/apt/sources.list" <<LIST
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
LIST
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The network's own trust, as every machine of this workplace has it: extra certificate
# authorities (which Debian's ca-certificates takes in when the set-up installs it), npm's
# settings naming them, and the variables that point programs at the bundle.
mkdir -p "$root/usr/local/share/ca-certificates"
cp -a /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/" 2>/dev/null || true
[ -f /etc/npmrc ] && cp /etc/npmrc "$root/etc/npmrc"
trust_env=()
for name in NODE_EXTRA_CA_CERTS SSL_CERT_FILE SSL_CERT_DIR CURL_CA_BUNDLE GIT_SSL_CAINFO; do
  [ -n "${!name:-}" ] && trust_env+=("$name=${!name}")
done

mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mount -t tmpfs -o size=4g tmpfs "$root/dev/shm"
mount -t tmpfs tmpfs "$root/run"
# The machine's own /tmp: the root shares this machine's network and with it the abstract X
# sockets, so a virtual display started inside must see the lock files of the displays already
# running outside, or `xvfb-run -a` picks a busy number and the application reaches a stranger's
# display.
mount --bind /tmp "$root/tmp"

step "clone $(git rev-parse --short HEAD) into the new root"
git clone -q --no-hardlinks "$PWD" "$root/root/pellax-vudi"
git -C "$root/root/pellax-vudi" checkout -q "$(git rev-parse HEAD)"

# A shell of the new root, with none of this machine's environment but its network trust.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 ${trust_env[@]+"${trust_env[@]}"} \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/pellax-vudi && $1"
}

step "the run command: bash tools/run-app.sh"
rm -rf /tmp/vudi-fresh-state /tmp/vudi-fresh-run-app.log /tmp/vudi-fresh-run-app-2.log
set_up_started=$SECONDS
# The run command sets up, builds, installs and starts the application; it has started once its
# lifecycle log says so. A virtual display comes from Debian's xvfb, which the set-up installs,
# so the first pass stops at the display and the second starts the application under one.
in_root 'bash tools/run-app.sh >/tmp/vudi-fresh-run-app.log 2>&1; echo "run command ended with $?" >>/tmp/vudi-fresh-run-app.log' || true
tail -5 "$root/tmp/vudi-fresh-run-app.log"
command_line='export XDG_STATE_HOME=/tmp/vudi-fresh-state; dbus-run-session -- xvfb-run -a timeout 300 bash tools/run-app.sh >/tmp/vudi-fresh-run-app-2.log 2>&1 & pid=$!
  for _ in $(seq 300); do grep -qs " started" /tmp/vudi-fresh-state/*/lifecycle.log && break; sleep 1; done
  grep -s "" /tmp/vudi-fresh-state/*/lifecycle.log | head -5; kill $pid 2>/dev/null; wait $pid 2>/dev/null
  grep -qs " started" /tmp/vudi-fresh-state/*/lifecycle.log'
if in_root "$command_line"; then
  step "the application started (set-up, build and start: $((SECONDS - set_up_started)) s)"
else
  tail -30 "$root/tmp/vudi-fresh-run-app-2.log"
  step "FAILED: the application did not start"
  exit 1
fi

[ "$setup_only" = 1 ] && { step "done (set-up only)"; exit 0; }

step "the test command: bash tools/test-all.sh"
tests_started=$SECONDS
status=0
in_root 'bash tools/test-all.sh' >"$root.test-all.log" 2>&1 || status=1
grep -E '^time: |tests passed|passed|failed' "$root.test-all.log" | tail -40
step "test command ended: $([ $status = 0 ] && echo green || echo RED) in $((SECONDS - tests_started)) s"
exit $status
