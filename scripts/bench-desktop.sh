# Sourced by the benchmark scripts inside their private desktop: a throw-away data home, a window
# manager when there is one, the environment that keeps the program apart from any other Kestrova,
# and a clean-up that ends every process recorded in PIDS.
DATA_HOME="$(mktemp -d)"
PIDS=()
cleanup() {
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$DATA_HOME"
}
trap cleanup EXIT

# A desktop of the caller's may have its window manager already.
if command -v openbox >/dev/null && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; then
    openbox >/dev/null 2>&1 &
    PIDS+=($!)
    sleep 0.5
fi
