#!/usr/bin/env bash
# Installs what is missing, builds, and runs the saver. Until the saver program exists this
# runs the scene tracer instead: kavrin-trace SEED WIDTH HEIGHT FRAMES.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
kavrin_install_packages
kavrin_build build >/dev/null
echo "The saver itself is not built yet; running the scene tracer kavrin-trace instead." >&2
if [ $# -eq 0 ]; then set -- 1 640 480 20; fi
exec "$KAVRIN_ROOT/build/tools/trace/kavrin-trace" "$@"
