# What ./play, ./test, ./bench and CI share. Sourced; leaves the working folder at the root of the checkout.

cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Installs the packages of packages.txt that this machine lacks. On a system that is not Debian it does nothing,
# and configuring names the missing libraries.
install_packages() {
  grep -qx 'ID=debian' /etc/os-release 2>/dev/null || return 0
  local wanted installed missing sudo=()
  wanted=$(grep -vE '^(#|$)' packages.txt)
  installed=$(dpkg-query -W -f '${Package} ${db:Status-Status}\n' $wanted 2>/dev/null | sed -n 's/ installed$//p') || true
  missing=$(grep -vxF "$installed" <<<"$wanted") || return 0
  echo "Installing:" $missing
  [ "$(id -u)" = 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# build <preset> [<target>...] brings the targets up to date.
build() {
  local preset=$1
  shift
  if [ ! -f "build/$preset/build.ninja" ]; then
    echo "Setting up the $preset build. The first build takes a few minutes."
    cmake --preset "$preset" --log-level=WARNING >/dev/null
  fi
  if [ -t 1 ]; then
    ninja -C "build/$preset" "$@"
  else
    ninja -C "build/$preset" --quiet "$@"
  fi
}

# run_tests <preset> [<ctest option>...]
run_tests() {
  local preset=$1
  shift
  ctest --test-dir "build/$preset" --parallel "$(nproc)" --progress --output-on-failure --no-tests=error "$@"
}
