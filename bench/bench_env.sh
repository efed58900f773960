# Set-up shared by the bench scripts (sourced, not run): a display, and cvlc as a user it
# accepts. The caller has made $scratch (mode 755, with a home/ writable by all) and set xvfb=
# for its cleanup.

# Starts a virtual display of its own when there is none; its pid goes to $xvfb.
bench_display() {
  [ -n "${DISPLAY:-}" ] && return
  . "$(dirname "${BASH_SOURCE[0]}")/../scripts/virtual_display.sh"
  virtual_display_start 1280x800x24
  xvfb=$virtual_display_pid
}

# cvlc refuses to run as root: the array cvlc_user is the command prefix that runs a program as
# an unprivileged user, with a home of its own and the display (a display that asks for a key,
# as xvfb-run's does, gets a copy that user can read).
bench_cvlc_user() {
  local as_user=() xauth=()
  if [ "$(id -u)" = 0 ]; then
    if command -v setpriv >/dev/null; then
      as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    else
      as_user=(runuser -u nobody --)
    fi
  fi
  if [ -n "${XAUTHORITY:-}" ] && [ -r "$XAUTHORITY" ]; then
    install -m 644 "$XAUTHORITY" "$scratch/xauthority"
    xauth=(XAUTHORITY="$scratch/xauthority")
  fi
  cvlc_user=("${as_user[@]}" env HOME="$scratch/home" DISPLAY="$DISPLAY" "${xauth[@]}")
}
