# Shared set-up for the scripts: makes sure the Debian packages of some lists are installed,
# installing them when running as root, then configures one build tree and builds what a
# script needs of it.
# The lists: packages.txt builds and runs the program, test-packages.txt is what the tests add,
# fuzz-packages.txt what fuzzing adds to both.
# Sourced, not run: it defines functions only.

KAVRIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$KAVRIN_ROOT/scripts/paths.sh"

# kavrin_install_packages [LIST...]: the packages of each LIST, one a line (default
# packages.txt).
kavrin_install_packages() {
  local lists=("$@")
  [ ${#lists[@]} -gt 0 ] || lists=("$KAVRIN_ROOT/scripts/packages.txt")
  local missing=()
  local package
  while read -r package; do
    [ -n "$package" ] || continue
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done < <(cat "${lists[@]}")
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing Debian packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "These Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}

# kavrin_install_test_packages: what builds the program and what the tests add.
kavrin_install_test_packages() {
  kavrin_install_packages "$KAVRIN_ROOT/scripts/packages.txt" \
    "$KAVRIN_ROOT/scripts/test-packages.txt"
}

# kavrin_configure DIR [cmake options...]
kavrin_configure() {
  local dir=$1
  shift
  cmake -S "$KAVRIN_ROOT" -B "$KAVRIN_ROOT/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# kavrin_configure_program DIR: a new build tree gets the program without the tests, which need
# packages of their own; a tree that has the tests keeps them.
kavrin_configure_program() {
  local dir=$1
  if [ -f "$KAVRIN_ROOT/$dir/CMakeCache.txt" ]; then
    kavrin_configure "$dir"
  else
    kavrin_configure "$dir" -DBUILD_TESTING=OFF
  fi
}

# kavrin_build DIR [TARGET...]: the targets named (default: all of them).
kavrin_build() {
  local dir=$1
  shift
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --build "$KAVRIN_ROOT/$dir" -j "$(nproc)" "${targets[@]}"
}
