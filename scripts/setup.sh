# Shared set-up for run.sh, test.sh and fuzz.sh: makes sure the Debian packages of a list
# (packages.txt unless told) are installed, installing them when running as root, then
# configures and builds one build tree.
# Sourced, not run: it defines functions only.

KAVRIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# kavrin_install_packages [LIST]: the packages of LIST, one a line (default packages.txt).
kavrin_install_packages() {
  local list=${1:-$KAVRIN_ROOT/scripts/packages.txt}
  local missing=()
  local package
  while read -r package; do
    [ -n "$package" ] || continue
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done < "$list"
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

# kavrin_build DIR [cmake options...]
kavrin_build() {
  local dir=$1
  shift
  cmake -S "$KAVRIN_ROOT" -B "$KAVRIN_ROOT/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
    cmake --build "$KAVRIN_ROOT/$dir" -j "$(nproc)"
}
